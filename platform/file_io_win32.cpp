#include "common/file_io.h"
#include "common/file_io_parts.h"

#include "common/ansi_text.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace fileio {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string data;
    char buf[65536];
    DWORD n = 0;
    bool ok = true;
    while ((ok = ReadFile(h, buf, sizeof buf, &n, nullptr) != 0) && n > 0)
        data.append(buf, n);
    CloseHandle(h);
    if (!ok)
        return std::nullopt;
    return data;
}

namespace {

// The whole of bytes in one call, so a kill cannot leave part of it written
// between two calls; a settings file is far below the 4 GB one call takes.
bool WriteAll(HANDLE h, std::string_view bytes) {
    if (bytes.size() > 0xFFFFFFFFu)
        return false;
    const auto size = static_cast<DWORD>(bytes.size());
    DWORD written = 0;
    return WriteFile(h, bytes.data(), size, &written, nullptr) != 0 && written == size;
}

std::string TempFolder() {
    char dir[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathA(MAX_PATH, dir);
    return n == 0 || n > MAX_PATH ? std::string(".\\") : std::string(dir, n);
}

} // namespace

// The file itself rewritten: for a folder that lets us change the file but not
// add one beside it. Written over the old bytes first and cut to length last.
bool WriteInPlace(const std::string& path, std::string_view bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool ok = WriteAll(h, bytes) && SetEndOfFile(h) != 0 && FlushFileBuffers(h) != 0;
    ok = CloseHandle(h) != 0 && ok;
    return ok;
}

// The whole of bytes in one write, to a file made anew.
bool WriteNewFile(const std::string& path, std::string_view bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool ok = WriteAll(h, bytes) && FlushFileBuffers(h) != 0;
    ok = CloseHandle(h) != 0 && ok;
    return ok;
}

void RemoveFile(const std::string& path) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".~new";
    RemoveFile(temp); // left over from a save that was cut short
    // A read-only settings file is the user's word: it stays as it is.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
    if (existed && (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // The folder refuses the new file, or its name stays taken by something
        // we may not clear: the file itself may still be writable.
        const DWORD error = GetLastError();
        const bool refused = error == ERROR_ACCESS_DENIED || error == ERROR_FILE_EXISTS ||
                             error == ERROR_ALREADY_EXISTS;
        return existed && refused && WriteInPlaceKeepingACopy(path, bytes);
    }
    bool ok = WriteAll(h, bytes);
    ok = ok && FlushFileBuffers(h) != 0;
    ok = CloseHandle(h) != 0 && ok;
    // The new file takes the old one's attributes (hidden, system, not indexed);
    // being new content, it is marked for archiving as any changed file.
    constexpr DWORD kept =
        FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    if (ok && existed && (attributes & kept) != 0)
        ok = SetFileAttributesA(temp.c_str(), (attributes & kept) | FILE_ATTRIBUTE_ARCHIVE) != 0;
    ok = ok && MoveFileExA(temp.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok)
        RemoveFile(temp);
    return ok;
}

std::string SaveBackupPath(const std::string& path) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a of the name, any capitals
    for (const char c : ansi::LowerAZ(path))
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char name[40];
    std::snprintf(name, sizeof name, "settings-save-%016llx.bak",
                  static_cast<unsigned long long>(hash));
    return TempFolder() + name;
}

std::string ResolveProfileName(const std::string& name) {
    if (name.empty() || ansi::LastSeparator(name) != std::string::npos ||
        name.find('/') != std::string::npos)
        return name;
    char dir[MAX_PATH + 1] = {};
    const UINT n = GetWindowsDirectoryA(dir, MAX_PATH);
    if (n == 0 || n > MAX_PATH)
        return name;
    std::string full(dir, n);
    if (full.back() != '\\')
        full += '\\';
    return full + name;
}

} // namespace fileio
