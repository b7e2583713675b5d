// Where a bare program name is found, and the start itself. A bare name is
// looked up where the system registers and keeps programs: the App Paths
// registration, the system folder, the Windows folder and the absolute folders
// of PATH. The starting program's own folder and the current folder are never
// searched, so a file planted beside the program or in a download folder is not
// taken for the program of the same name.
#include "common/program_command.h"
#include "common/wide_path.h"
#include "platform/long_path.h"

#include <windows.h>

#include <shellapi.h>

#include <vector>

namespace {

// The platform's wide text and ours hold the same UTF-16 units.
std::wstring Wide(std::u16string_view s) {
    return std::wstring(s.begin(), s.end());
}
std::u16string Utf16(std::wstring_view s) {
    return std::u16string(s.begin(), s.end());
}

// Any length: a settings folder deep enough gives programs beyond MAX_PATH.
DWORD Attributes(const std::wstring& path) {
    return path.empty() ? INVALID_FILE_ATTRIBUTES
                        : GetFileAttributesW(fileio::LongPathForm(path).c_str());
}

bool IsFile(const std::wstring& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const std::wstring& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring Expanded(const std::wstring& text) {
    const DWORD n = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (n == 0)
        return text;
    std::wstring out(n, L'\0');
    const DWORD got = ExpandEnvironmentStringsW(text.c_str(), out.data(), n);
    if (got == 0 || got > n)
        return text;
    out.resize(got - 1);
    return out;
}

std::wstring Unquoted(std::wstring s) {
    while (!s.empty() && (s.front() == L' ' || s.front() == L'"'))
        s.erase(0, 1);
    while (!s.empty() && (s.back() == L' ' || s.back() == L'"'))
        s.pop_back();
    return s;
}

std::wstring Environment(const wchar_t* name) {
    const DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
    if (n == 0)
        return {};
    std::wstring value(n, L'\0');
    const DWORD got = GetEnvironmentVariableW(name, value.data(), n);
    value.resize(got < n ? got : 0);
    return value;
}

std::vector<std::wstring> Split(const std::wstring& list) {
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(L';', start);
        if (end == std::wstring::npos)
            end = list.size();
        const std::wstring part = Unquoted(list.substr(start, end - start));
        if (!part.empty())
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

bool HasExtension(const std::wstring& name) {
    const std::size_t dot = name.find_last_of(L'.');
    return dot != std::wstring::npos && dot >= widepath::NameStart(std::wstring_view(name));
}

// The names to look for: the name itself when it has an extension, otherwise
// the name with each of the extensions the system starts (PATHEXT).
std::vector<std::wstring> Candidates(const std::wstring& name) {
    if (HasExtension(name))
        return {name};
    std::wstring extensions = Environment(L"PATHEXT");
    if (extensions.empty())
        extensions = L".COM;.EXE;.BAT;.CMD";
    std::vector<std::wstring> names;
    for (const std::wstring& ext : Split(extensions))
        names.push_back(name + ext);
    return names;
}

std::wstring RegisteredPath(HKEY root, const std::wstring& name) {
    const std::wstring key = L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + name;
    HKEY h = nullptr;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
        return {};
    wchar_t value[MAX_PATH * 2] = {};
    DWORD size = sizeof value - sizeof value[0];
    DWORD type = 0;
    const LONG got =
        RegQueryValueExW(h, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(h);
    if (got != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    const std::wstring path = Unquoted(Expanded(value));
    return IsFile(path) ? path : std::wstring();
}

// An absolute folder: a drive and a "\", or a network share. A relative PATH
// entry ("." or "bin") would search the current folder.
bool IsAbsoluteFolder(const std::wstring& folder) {
    return (folder.size() >= 3 && folder[1] == L':' && (folder[2] == L'\\' || folder[2] == L'/')) ||
           folder.rfind(L"\\\\", 0) == 0;
}

std::wstring InFolder(std::wstring folder, const std::wstring& name) {
    if (folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    return folder + name;
}

// The system folder or the Windows folder, whatever its length.
std::wstring SystemFolder(UINT(WINAPI* get)(LPWSTR, UINT)) {
    const UINT n = get(nullptr, 0);
    if (n == 0)
        return {};
    std::wstring dir(n, L'\0');
    const UINT got = get(dir.data(), n);
    dir.resize(got < n ? got : 0);
    return dir;
}

std::wstring FindBareName(const std::wstring& name) {
    if (name.empty() || name == L"." || name == L"..")
        return {};
    const std::vector<std::wstring> names = Candidates(name);
    for (const std::wstring& n : names)
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
            const std::wstring registered = RegisteredPath(root, n);
            if (!registered.empty())
                return registered;
        }
    std::vector<std::wstring> folders;
    for (const std::wstring& dir :
         {SystemFolder(GetSystemDirectoryW), SystemFolder(GetWindowsDirectoryW)})
        if (!dir.empty())
            folders.push_back(dir);
    for (const std::wstring& entry : Split(Environment(L"PATH"))) {
        const std::wstring folder = Expanded(entry);
        if (IsAbsoluteFolder(folder))
            folders.push_back(folder);
    }
    for (const std::wstring& folder : folders)
        for (const std::wstring& n : names)
            if (IsFile(InFolder(folder, n)))
                return InFolder(folder, n);
    return {};
}

// An executable the system starts itself (".exe" or ".com"), not a file the
// shell opens through its association.
bool IsProgramFile(const std::wstring& path) {
    const std::size_t dot = widepath::ExtensionDot(std::wstring_view(path));
    if (dot == std::wstring::npos)
        return false;
    const std::wstring extension = path.substr(dot);
    return lstrcmpiW(extension.c_str(), L".exe") == 0 || lstrcmpiW(extension.c_str(), L".com") == 0;
}

// A path of MAX_PATH characters or more in the short form the system gives
// it, which process creation and the shell take; shorter paths, and paths
// without a short form, as they are.
std::wstring Startable(const std::wstring& path) {
    if (path.size() < MAX_PATH)
        return path;
    const std::wstring prefixed = fileio::LongPathForm(path);
    const DWORD n = GetShortPathNameW(prefixed.c_str(), nullptr, 0);
    if (n == 0)
        return path;
    std::wstring shortPath(n, L'\0');
    shortPath.resize(GetShortPathNameW(prefixed.c_str(), shortPath.data(), n));
    if (shortPath.rfind(L"\\\\?\\", 0) == 0 && shortPath.size() - 4 < MAX_PATH)
        shortPath.erase(0, 4);
    return shortPath.empty() ? path : shortPath;
}

} // namespace

TProgramPlaces SystemProgramPlaces(const std::u16string& commandFolder) {
    return {[](const std::u16string& path) { return IsFile(Wide(path)); },
            [](const std::u16string& path) { return IsFolder(Wide(path)); },
            [](const std::u16string& name) { return Utf16(FindBareName(Wide(name))); },
            commandFolder};
}

bool StartProgramCall(std::uintptr_t owner, const TProgramCall& call, int showCommand,
                      std::uint32_t* processId) {
    if (processId)
        *processId = 0;
    if (!call.Startable())
        return false;
    const std::wstring program = Startable(Wide(call.Program));
    const std::wstring folder = widepath::FolderPart(std::wstring_view(program));
    // A program file is started directly: the shell would hand it to the same
    // process creation, after loading itself and its libraries (a good part of
    // a start under Wine). One that asks to run elevated needs the shell.
    if (IsProgramFile(program)) {
        std::wstring commandLine = Wide(call.WideCommandLine());
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(showCommand);
        PROCESS_INFORMATION started{};
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
            CloseHandle(started.hThread);
            CloseHandle(started.hProcess);
            if (processId)
                *processId = started.dwProcessId;
            return true;
        }
        constexpr DWORD ElevationRequired = 740; // ERROR_ELEVATION_REQUIRED
        if (GetLastError() != ElevationRequired)
            return false;
    }
    const std::wstring args = Wide(call.WideArgs());
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = reinterpret_cast<HWND>(owner);
    info.lpFile = program.c_str();
    info.lpParameters = args.empty() ? nullptr : args.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = showCommand;
    if (!ShellExecuteExW(&info))
        return false;
    if (info.hProcess) { // none when the file went to a program already running
        if (processId)
            *processId = GetProcessId(info.hProcess);
        CloseHandle(info.hProcess);
    }
    return true;
}
