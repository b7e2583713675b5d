#include "common/file_io.h"
#include "common/file_io_parts.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

namespace {

// A UTF-16 path as the system takes it (UTF-8); "" names no file, for a path
// no UTF-8 text spells (a lone surrogate).
std::string Utf8(const std::u16string& path) {
    try {
        return std::filesystem::path(path).native();
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

namespace {

// Opens path for reading without waiting (a FIFO would wait for a writer) and
// tells what it found; fd is -1 unless the status is Read.
TReadStatus OpenToRead(const std::u16string& path, int& fd) {
    fd = -1;
    if (IsDeviceName(path))
        return TReadStatus::NotAFile;
    const std::string name = Utf8(path);
    if (name.empty())
        return TReadStatus::Missing;
    fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG)
            return TReadStatus::Missing;
        return ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? TReadStatus::NotAFile
                                                                      : TReadStatus::Unreadable;
    }
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    if (!stated || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fd = -1;
        return stated ? TReadStatus::NotAFile : TReadStatus::Unreadable;
    }
    return TReadStatus::Read;
}

} // namespace

TFileContents ReadWholeFile(const std::u16string& path) {
    TFileContents contents;
    int fd = -1;
    contents.status = OpenToRead(path, fd);
    if (contents.status != TReadStatus::Read)
        return contents;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            contents = {TReadStatus::Unreadable, {}};
            break;
        }
        contents.bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return contents;
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w <= 0)
            return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

} // namespace

// The file itself rewritten: for a folder that lets us change the file but not
// add one beside it. Written over the old bytes first and cut to length last.
bool WriteInPlace(const std::u16string& path, std::string_view bytes) {
    const int fd = ::open(Utf8(path).c_str(), O_WRONLY);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

bool WriteNewFile(const std::u16string& path, std::string_view bytes) {
    const int fd = ::open(Utf8(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

void RemoveFile(const std::u16string& path) {
    ::unlink(Utf8(path).c_str());
}

std::u16string SaveBackupPath(const std::u16string& path) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a of the name's units
    for (const char16_t c : path)
        hash = (hash ^ c) * 1099511628211ull;
    char name[40];
    std::snprintf(name, sizeof name, "settings-save-%016llx.bak",
                  static_cast<unsigned long long>(hash));
    const char* tmp = std::getenv("TMPDIR");
    const std::string full = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name;
    return std::u16string(full.begin(), full.end()); // TMPDIR taken as ASCII
}

bool ReplaceFileContents(const std::u16string& path, std::string_view bytes) {
    if (IsDeviceName(path))
        return false;
    const std::u16string temp = path + u".~new";
    RemoveFile(temp); // left over from a save that was cut short
    const std::string target = Utf8(path), newFile = Utf8(temp);
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && (old.st_mode & S_IWUSR) == 0)
        return false; // a read-only file stays as it is, as on Windows (even for root)
    if (existed && !S_ISREG(old.st_mode))
        return false; // a folder or a device is never written over
    const int fd = ::open(newFile.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
        // The folder refuses the new file, or its name stays taken by something
        // we may not clear: the file itself may still be writable.
        const bool refused = errno == EACCES || errno == EPERM || errno == EEXIST;
        return existed && refused && WriteInPlaceKeepingACopy(path, bytes);
    }
    bool ok = WriteAll(fd, bytes);
    if (ok && existed) { // the new file takes the old one's permissions and owner
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
        if (ok && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
            (void)::fchown(fd, old.st_uid, old.st_gid); // only as far as we may
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(newFile.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(newFile.c_str());
    return ok;
}

std::u16string ResolveProfileName(const std::u16string& name) {
    return name;
}

} // namespace fileio
