#pragma once
// File names the ANSI code page cannot hold (and one it can, with a 0x5C
// second byte), a path over MAX_PATH characters, and a real drop of such a file
// on a window by the X drag-and-drop protocol (tools/xdnd-drop), which Wine
// hands to the program as WM_DROPFILES. The test program defines XDND_DROP_TOOL.
#include "tests/support/test_files.h"

#include <string>
#include <vector>

namespace testing_util {

struct TOutsideName {
    const char* what;
    std::wstring relative; // below a test folder; folders in it are made too
};

inline std::vector<TOutsideName> OutsideNames() {
    const std::wstring longFolder(100, L'x');
    return {
        {"accented Latin", L"Résumé ünïcödé.txt"},
        {"Hangul", L"한글 파일.txt"},
        {"outside the basic plane", L"note \U0001F600 \U00020B9F.txt"},
        {"Shift-JIS, 0x5C second bytes", L"表示ソ.txt"},
        {"path over MAX_PATH",
         longFolder + L"\\" + longFolder + L"\\长 \u00e9 " + longFolder + L".txt"},
    };
}

// Writes bytes to dir\relative, its folders made first; returns the full path.
inline std::wstring WriteOutside(const TTempDir& dir, const std::wstring& relative,
                                 std::string_view bytes) {
    const std::wstring full = WideOf(dir.Path()) + L"\\" + relative;
    const std::wstring prefixed = L"\\\\?\\" + full;
    for (std::size_t at = prefixed.find(L'\\', WideOf(dir.Path()).size() + 5);
         at != std::wstring::npos; at = prefixed.find(L'\\', at + 1))
        CreateDirectoryW(prefixed.substr(0, at).c_str(), nullptr);
    WriteAll(prefixed, bytes);
    return full;
}

// The Linux path of a Windows path (Wine's own conversion), in UTF-8.
inline std::string UnixPathOf(const std::wstring& path) {
    using Convert = char*(CDECL*)(LPCWSTR);
    const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert)
        return {};
    char* unix = convert((L"\\\\?\\" + path).c_str());
    if (!unix)
        return {};
    std::string out = unix;
    HeapFree(GetProcessHeap(), 0, unix);
    return out;
}

inline std::wstring WideOfUtf8(const std::string& utf8) {
    return WideOf(utf8, CP_UTF8);
}

// Drops file on the middle of a shown window, as a file manager's drag does;
// true when the window took it. Wine starts the Linux tool without
// a process handle to wait on: the shell around it leaves its exit code in a file.
inline bool XdndDrop(const TTempDir& dir, HWND target, const std::wstring& file) {
    const std::string done = dir.File("xdnd-done");
    DeleteFileA(done.c_str());
    RECT r{};
    GetWindowRect(target, &r);
    const std::string at =
        std::to_string((r.left + r.right) / 2) + "," + std::to_string((r.top + r.bottom) / 2);
    const auto quoted = [](const std::string& utf8) { return L" \"" + WideOfUtf8(utf8) + L"\""; };
    std::wstring command =
        L"/bin/sh -c \"python3 \\\"$0\\\" --at \\\"$1\\\" \\\"$2\\\"; echo $? > \\\"$3\\\"\"" +
        quoted(XDND_DROP_TOOL) + quoted(at) + quoted(UnixPathOf(file)) +
        quoted(UnixPathOf(WideOf(done)));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    std::string code;
    WaitFor([&] { return !(code = ReadAll(done)).empty() && code.back() == '\n'; }, 20000);
    return code == "0\n";
}

} // namespace testing_util
