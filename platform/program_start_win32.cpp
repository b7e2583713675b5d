// Where a bare program name is found, and the start itself. A bare name is
// looked up where the system registers and keeps programs: the App Paths
// registration, the system folder, the Windows folder and the absolute folders
// of PATH. The starting program's own folder and the current folder are never
// searched, so a file planted beside the program or in a download folder is not
// taken for the program of the same name.
#include "common/ansi_text.h"
#include "common/code_page.h"
#include "common/program_command.h"
#include "common/wide_path.h"

#include <windows.h>

#include <shellapi.h>

#include <vector>

namespace {

DWORD Attributes(const std::string& path) {
    return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
}

bool IsFile(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsFolder(const std::string& path) {
    const DWORD a = Attributes(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string Expanded(const std::string& text) {
    const DWORD n = ExpandEnvironmentStringsA(text.c_str(), nullptr, 0);
    if (n == 0)
        return text;
    std::string out(n, '\0');
    const DWORD got = ExpandEnvironmentStringsA(text.c_str(), out.data(), n);
    if (got == 0 || got > n)
        return text;
    out.resize(got - 1);
    return out;
}

std::string Unquoted(std::string s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '"'))
        s.erase(0, 1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '"'))
        s.pop_back();
    return s;
}

std::string Environment(const char* name) {
    const DWORD n = GetEnvironmentVariableA(name, nullptr, 0);
    if (n == 0)
        return {};
    std::string value(n, '\0');
    const DWORD got = GetEnvironmentVariableA(name, value.data(), n);
    value.resize(got < n ? got : 0);
    return value;
}

std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string part = Unquoted(list.substr(start, end - start));
        if (!part.empty())
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// The names to look for: the name itself when it has an extension, otherwise
// the name with each of the extensions the system starts (PATHEXT).
std::vector<std::string> Candidates(const std::string& name) {
    if (ansi::ExtensionDot(name) != std::string::npos)
        return {name};
    std::string extensions = Environment("PATHEXT");
    if (extensions.empty())
        extensions = ".COM;.EXE;.BAT;.CMD";
    std::vector<std::string> names;
    for (const std::string& ext : Split(extensions))
        names.push_back(name + ext);
    return names;
}

std::string RegisteredPath(HKEY root, const std::string& name) {
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + name;
    HKEY h = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
        return {};
    char value[MAX_PATH * 2] = {};
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    const LONG got =
        RegQueryValueExA(h, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(h);
    if (got != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    const std::string path = Unquoted(Expanded(value));
    return IsFile(path) ? path : std::string();
}

// An absolute folder: a drive and a "\", or a network share. A relative PATH
// entry ("." or "bin") would search the current folder.
bool IsAbsoluteFolder(const std::string& folder) {
    return (folder.size() >= 3 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/')) ||
           folder.rfind("\\\\", 0) == 0;
}

std::string InFolder(std::string folder, const std::string& name) {
    if (folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder + name;
}

std::string FindBareName(const std::string& name) {
    if (name.empty() || name == "." || name == "..")
        return {};
    const std::vector<std::string> names = Candidates(name);
    for (const std::string& n : names)
        for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
            const std::string registered = RegisteredPath(root, n);
            if (!registered.empty())
                return registered;
        }
    std::vector<std::string> folders;
    char dir[MAX_PATH + 1] = {};
    UINT len = GetSystemDirectoryA(dir, MAX_PATH);
    if (len > 0 && len <= MAX_PATH)
        folders.emplace_back(dir, len);
    len = GetWindowsDirectoryA(dir, MAX_PATH);
    if (len > 0 && len <= MAX_PATH)
        folders.emplace_back(dir, len);
    for (const std::string& entry : Split(Environment("PATH"))) {
        const std::string folder = Expanded(entry);
        if (IsAbsoluteFolder(folder))
            folders.push_back(folder);
    }
    for (const std::string& folder : folders)
        for (const std::string& n : names)
            if (IsFile(InFolder(folder, n)))
                return InFolder(folder, n);
    return {};
}

} // namespace

TProgramPlaces SystemProgramPlaces() {
    return {IsFile, IsFolder, FindBareName};
}

bool StartProgramCall(std::uintptr_t owner, const TProgramCall& call, int showCommand) {
    if (!call.Startable())
        return false;
    // Started wide: the file argument may hold what the code page cannot.
    const std::u16string program = codepage::Utf16FromAnsi(call.Program);
    const std::u16string folder = widepath::FolderPart(std::u16string_view(program));
    const std::u16string args = call.WideArgs();
    const auto wide = [](const std::u16string& s) { return reinterpret_cast<LPCWSTR>(s.c_str()); };
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.hwnd = reinterpret_cast<HWND>(owner);
    info.lpFile = wide(program);
    info.lpParameters = args.empty() ? nullptr : wide(args);
    info.lpDirectory = folder.empty() ? nullptr : wide(folder);
    info.nShow = showCommand;
    return ShellExecuteExW(&info) != FALSE;
}
