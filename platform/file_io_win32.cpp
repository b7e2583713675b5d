#include "common/file_io.h"
#include "common/file_io_parts.h"

#include "common/wide_path.h"
#include "platform/long_path.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace fileio {

std::wstring LongPathForm(std::wstring_view path) {
    if (path.size() < MAX_PATH || path.substr(0, 4) == L"\\\\?\\")
        return std::wstring(path);
    // The prefix turns off the system's tidying of the path: the full path is
    // made first, with "." and ".." resolved and "/" turned into "\".
    const std::wstring given(path);
    const DWORD size = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return given;
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(given.c_str(), size, full.data(), nullptr));
    if (full.size() > 2 && full[1] == L':' && full[2] == L'\\')
        return L"\\\\?\\" + full;
    if (full.substr(0, 2) == L"\\\\" && full.substr(0, 4) != L"\\\\.\\")
        return L"\\\\?\\UNC\\" + full.substr(2);
    return full;
}

namespace {

// A path as the wide file calls take it.
std::wstring Wide(const std::u16string& path) {
    return LongPathForm(std::wstring(path.begin(), path.end()));
}

} // namespace

namespace {

// Opens path for reading, as others may read and write it meanwhile, and tells
// what it found; h is INVALID_HANDLE_VALUE unless the status is Read. A device
// name is never opened: a port or a console may wait for good.
TReadStatus OpenToRead(const std::u16string& path, HANDLE& h) {
    h = INVALID_HANDLE_VALUE;
    if (IsDeviceName(path))
        return TReadStatus::NotAFile;
    const std::wstring wide = Wide(path);
    h = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_INVALID_NAME)
            return TReadStatus::Missing;
        // A folder cannot be opened so; anything else is there but not readable
        // now (held open by another program without sharing, no right, a share
        // that does not answer).
        const DWORD attributes = GetFileAttributesW(wide.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                   ? TReadStatus::NotAFile
                   : TReadStatus::Unreadable;
    }
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
        return TReadStatus::NotAFile;
    }
    return TReadStatus::Read;
}

} // namespace

TFileContents ReadWholeFile(const std::u16string& path) {
    TFileContents contents;
    HANDLE h = INVALID_HANDLE_VALUE;
    contents.status = OpenToRead(path, h);
    if (contents.status != TReadStatus::Read)
        return contents;
    char buf[65536];
    DWORD n = 0;
    bool ok = true;
    while ((ok = ReadFile(h, buf, sizeof buf, &n, nullptr) != 0) && n > 0)
        contents.bytes.append(buf, n);
    CloseHandle(h);
    if (!ok)
        contents = {TReadStatus::Unreadable, {}};
    return contents;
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

std::u16string TempFolder() {
    wchar_t dir[MAX_PATH + 1] = {};
    const DWORD n = GetTempPathW(MAX_PATH + 1, dir);
    return n == 0 || n > MAX_PATH ? std::u16string(u".\\") : std::u16string(dir, dir + n);
}

} // namespace

// The file itself rewritten: for a folder that lets us change the file but not
// add one beside it. Written over the old bytes first and cut to length last.
bool WriteInPlace(const std::u16string& path, std::string_view bytes) {
    HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool ok = WriteAll(h, bytes) && SetEndOfFile(h) != 0 && FlushFileBuffers(h) != 0;
    ok = CloseHandle(h) != 0 && ok;
    return ok;
}

// The whole of bytes in one write, to a file made anew.
bool WriteNewFile(const std::u16string& path, std::string_view bytes) {
    HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool ok = WriteAll(h, bytes) && FlushFileBuffers(h) != 0;
    ok = CloseHandle(h) != 0 && ok;
    return ok;
}

void RemoveFile(const std::u16string& path) {
    const std::wstring wide = Wide(path);
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(wide.c_str());
}

bool ReplaceFileContents(const std::u16string& path, std::string_view bytes) {
    if (IsDeviceName(path))
        return false;
    const std::u16string temp = path + u".~new";
    RemoveFile(temp); // left over from a save that was cut short
    const std::wstring widePath = Wide(path), wideTemp = Wide(temp);
    // A read-only settings file is the user's word: it stays as it is; a folder
    // is never written over.
    const DWORD attributes = GetFileAttributesW(widePath.c_str());
    const bool existed = attributes != INVALID_FILE_ATTRIBUTES;
    if (existed && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    HANDLE h = CreateFileW(wideTemp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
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
        ok =
            SetFileAttributesW(wideTemp.c_str(), (attributes & kept) | FILE_ATTRIBUTE_ARCHIVE) != 0;
    ok = ok && MoveFileExW(wideTemp.c_str(), widePath.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok)
        RemoveFile(temp);
    return ok;
}

std::u16string SaveBackupPath(const std::u16string& path) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a of the name's units, any capitals
    for (const char16_t c : widepath::LowerAZ(std::u16string_view(path)))
        hash = (hash ^ c) * 1099511628211ull;
    std::u16string name = u"settings-save-0123456789abcdef.bak";
    for (std::size_t i = 0; i < 16; ++i) // the hash in 16 lower-case hex digits
        name[14 + i] = u"0123456789abcdef"[(hash >> (60 - 4 * i)) & 0xF];
    return TempFolder() + name;
}

std::u16string ResolveProfileName(const std::u16string& name) {
    if (name.empty() || name.find_first_of(u"\\/:") != std::u16string::npos)
        return name;
    wchar_t dir[MAX_PATH + 1] = {};
    const UINT n = GetWindowsDirectoryW(dir, MAX_PATH + 1);
    if (n == 0 || n > MAX_PATH)
        return name;
    std::u16string full(dir, dir + n);
    if (full.back() != u'\\')
        full += u'\\';
    return full + name;
}

} // namespace fileio
