#include "common/file_io.h"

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

bool WriteInPlaceKeepingACopy(const std::string& path, std::string_view bytes);

} // namespace

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    const std::string temp = path + ".~new";
    // Left over from a save that was cut short.
    SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(temp.c_str());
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
    if (!ok) {
        SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(temp.c_str());
    }
    return ok;
}

namespace {

std::string TempFolder() {
    char dir[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathA(MAX_PATH, dir);
    return n == 0 || n > MAX_PATH ? std::string(".\\") : std::string(dir, n);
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

} // namespace

std::string SaveBackupPath(const std::string& path) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a of the name, any capitals
    for (const char c : ansi::LowerAZ(path))
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    char name[40];
    std::snprintf(name, sizeof name, "settings-save-%016llx.bak",
                  static_cast<unsigned long long>(hash));
    return TempFolder() + name;
}

void RecoverInterruptedSave(const std::string& path) {
    const std::string temp = path + ".~new";
    if (GetFileAttributesA(temp.c_str()) != INVALID_FILE_ATTRIBUTES) {
        SetFileAttributesA(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(temp.c_str());
    }
    const std::string backup = SaveBackupPath(path);
    const auto old = ReadWholeFile(backup);
    if (old && WriteInPlace(path, *old))
        DeleteFileA(backup.c_str());
}

namespace {
// An in-place save: the old file's copy in the temporary folder until the new
// content is complete, so the next start can put it back.
bool WriteInPlaceKeepingACopy(const std::string& path, std::string_view bytes) {
    const auto old = ReadWholeFile(path);
    const std::string backup = SaveBackupPath(path);
    if (!old || !WriteNewFile(backup, *old))
        return false;
    const bool ok = WriteInPlace(path, bytes);
    // After a failed write the old file is put back at once; failing that, the
    // copy stays for the next start.
    if (ok || WriteInPlace(path, *old))
        DeleteFileA(backup.c_str());
    return ok;
}
} // namespace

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
