#pragma once
// Small helpers of the Windows tests: a temporary folder, files in it, and
// waiting for a condition with a bounded timeout.
#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_util {

// Text of the ANSI code page (or of codePage) as UTF-16.
inline std::wstring WideOf(const std::string& text, UINT codePage = CP_ACP) {
    const int n =
        MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

// The same as the portable core's UTF-16.
inline std::u16string Utf16Of(const std::string& ansi) {
    const std::wstring wide = WideOf(ansi);
    return std::u16string(wide.begin(), wide.end());
}

// Writes bytes as the whole of a file, made anew; a wide path may carry the
// "\\?\" prefix for any length.
inline void WriteAll(const std::wstring& path, std::string_view bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD n = 0;
    if (h != INVALID_HANDLE_VALUE) {
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
        CloseHandle(h);
    }
}

class TTempDir {
  public:
    TTempDir() {
        char base[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, base);
        static int counter = 0;
        path_ = std::string(base) + "pp_" + std::to_string(GetCurrentProcessId()) + "_" +
                std::to_string(GetTickCount()) + "_" + std::to_string(counter++);
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~TTempDir() { Remove(path_); }
    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "\\" + std::string(name); }

    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::string p = File(name);
        SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        WriteAll(WideOf(p), bytes);
        return p;
    }

  private:
    // Wide calls with the long-path prefix: the tests also make names outside
    // the code page and paths over MAX_PATH characters.
    static void Remove(const std::string& dir) { RemoveWide(L"\\\\?\\" + WideOf(dir)); }
    static void RemoveWide(const std::wstring& dir) {
        WIN32_FIND_DATAW fd;
        HANDLE f = FindFirstFileW((dir + L"\\*").c_str(), &fd);
        if (f != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = fd.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                const std::wstring p = dir + L"\\" + name;
                SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveWide(p);
                else
                    DeleteFileW(p.c_str());
            } while (FindNextFileW(f, &fd));
            FindClose(f);
        }
        RemoveDirectoryW(dir.c_str());
    }
    std::string path_;
};

// The bytes of a file ("" when it cannot be read); a wide path may carry the
// "\\?\" prefix for any length.
inline std::string ReadAll(const std::wstring& path) {
    std::string data;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return data;
    char buf[65536];
    DWORD n = 0;
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0)
        data.append(buf, n);
    CloseHandle(h);
    return data;
}

inline std::string ReadAll(const std::string& path) {
    return ReadAll(WideOf(path));
}

// Starts a program from its command line in folder, shown as showCommand when
// that is not negative; pi receives its handles.
inline bool StartProgramIn(const std::string& folder, std::wstring commandLine, int showCommand,
                           PROCESS_INFORMATION& pi) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (showCommand >= 0) {
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = static_cast<WORD>(showCommand);
    }
    return CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          WideOf(folder).c_str(), &si, &pi) != FALSE;
}
inline bool StartProgramIn(const std::string& folder, const std::string& commandLine,
                           int showCommand, PROCESS_INFORMATION& pi) {
    return StartProgramIn(folder, WideOf(commandLine), showCommand, pi);
}

// The limit of a wait on a condition: a last guard that only a fault reaches,
// however busy the machine is; a wait that holds returns as soon as it holds.
constexpr DWORD GuardMs = 60000;

// Polls cond until it holds or timeoutMs passed; pump runs between polls.
inline bool WaitFor(const std::function<bool()>& cond, DWORD timeoutMs = GuardMs,
                    const std::function<void()>& pump = {}) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (pump)
            pump();
        if (cond())
            return true;
        if (GetTickCount64() > end)
            return false;
        Sleep(10);
    }
}

// A path of the build machine (Linux) as Wine sees it.
inline std::string WinePath(std::string unixPath) {
    if (unixPath.size() > 1 && unixPath[1] == ':')
        return unixPath;
    for (char& c : unixPath)
        if (c == '/')
            c = '\\';
    return "Z:" + unixPath;
}

// Lines of a text, split at CR LF, CR or LF; a final line break adds no line.
template <class Char>
std::vector<std::basic_string<Char>> SplitLines(std::basic_string_view<Char> text) {
    std::vector<std::basic_string<Char>> lines;
    std::basic_string<Char> cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (c == Char('\r') || c == Char('\n')) {
            if (c == Char('\r') && i + 1 < text.size() && text[i + 1] == Char('\n'))
                ++i;
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        lines.push_back(cur);
    return lines;
}

inline std::vector<std::string> Lines(std::string_view text) {
    return SplitLines(text);
}

} // namespace testing_util
