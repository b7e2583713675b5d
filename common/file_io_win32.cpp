/*
 * Reads and replaces whole files, and puts bare file names into the Windows folder. A replacement
 * is written, flushed and closed under a second name before it takes the target's name, so a
 * failure before that step leaves the old content alone.
 */
#include "file_io.h"

#include "ansi_text.h"

#include <windows.h>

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
    // A successful read of 0 bytes is the end of the file; a failed one clears ok, and the partial
    // data is dropped.
    while ((ok = ReadFile(h, buf, sizeof buf, &n, nullptr) != 0) && n > 0)
        data.append(buf, n);
    CloseHandle(h);
    if (!ok)
        return std::nullopt;
    return data;
}

bool ReplaceFileContents(const std::string& path, std::string_view bytes) {
    // A read-only settings file is the user's word: it stays as it is.
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    const std::string temp = path + ".~new";
    HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        // The cap of 1 MiB keeps the cast to DWORD lossless; 2.5 MiB goes out as 1, 1 and 0.5.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        ok = WriteFile(h, bytes.data() + done, chunk, &written, nullptr) != 0 && written == chunk;
        done += written;
    }
    ok = ok && FlushFileBuffers(h) != 0;
    // CloseHandle stands first so that it runs even after a failure; the handle shares nothing, so
    // the move needs it closed.
    ok = CloseHandle(h) != 0 && ok;
    ok = ok && MoveFileExA(temp.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok)
        DeleteFileA(temp.c_str());
    return ok;
}

std::string ResolveProfileName(const std::string& name) {
    if (name.empty() || ansi::LastSeparator(name) != std::string::npos ||
        name.find('/') != std::string::npos)
        return name;
    char dir[MAX_PATH + 1] = {};
    const UINT n = GetWindowsDirectoryA(dir, MAX_PATH);
    // A result above MAX_PATH is the size needed, not a length written, so dir holds no usable
    // path.
    if (n == 0 || n > MAX_PATH)
        return name;
    std::string full(dir, n);
    if (full.back() != '\\')
        full += '\\';
    return full + name;
}

} // namespace fileio
