// The steps of an in-place save and of the recovery after one that was cut
// short, over each platform's file primitives.
#include "common/file_io.h"
#include "common/file_io_parts.h"

#include <algorithm>
#include <cstring>

namespace fileio {

namespace {

constexpr std::string_view kCopyMark = "WGSAVE1\n";
constexpr std::size_t kHeaderSize = 48; // the mark, four figures and the header's check

void PutNumber(std::string& out, std::uint64_t n) {
    for (int i = 0; i < 8; ++i)
        out += static_cast<char>(n >> (8 * i) & 0xFF);
}

std::uint64_t NumberAt(std::string_view bytes, std::size_t at) {
    std::uint64_t n = 0;
    for (int i = 7; i >= 0; --i)
        n = n << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return n;
}

// What the copy of an in-place save holds, once it is found whole.
struct TSavedCopy {
    std::string_view oldBytes;
    std::uint64_t newSize = 0;
    std::uint64_t newCheck = 0;
};

// False when the copy is not whole: cut short while it was written, or made by
// no save of ours.
bool ReadCopy(std::string_view bytes, TSavedCopy& copy) {
    if (bytes.size() < kHeaderSize || bytes.substr(0, kCopyMark.size()) != kCopyMark ||
        NumberAt(bytes, 40) != ContentCheck(bytes.substr(0, 40)))
        return false;
    const std::uint64_t oldSize = NumberAt(bytes, 8);
    copy.oldBytes = bytes.substr(kHeaderSize);
    copy.newSize = NumberAt(bytes, 24);
    copy.newCheck = NumberAt(bytes, 32);
    return copy.oldBytes.size() == oldSize && ContentCheck(copy.oldBytes) == NumberAt(bytes, 16);
}

// Whether the file is as a write of the new content over the old one leaves it
// when cut short: the new bytes written from the start up to some point, the
// old ones after it, the length not yet set to the new one's.
bool CutShortBy(std::string_view file, const TSavedCopy& copy) {
    if (file.size() == copy.newSize && ContentCheck(file) == copy.newCheck)
        return false; // the save completed
    const std::string_view old = copy.oldBytes;
    if (file == old)
        return false; // it never started
    if (file.size() < old.size() || file.size() > std::max<std::uint64_t>(old.size(), copy.newSize))
        return false;
    std::size_t lastChanged = std::min(file.size(), old.size());
    while (lastChanged > 0 && file[lastChanged - 1] == old[lastChanged - 1])
        --lastChanged;
    return lastChanged <= copy.newSize;
}

} // namespace

std::uint64_t ContentCheck(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

std::string SaveBackupBytes(std::string_view oldBytes, std::string_view newBytes) {
    std::string out;
    out.reserve(kHeaderSize + oldBytes.size());
    out += kCopyMark;
    PutNumber(out, oldBytes.size());
    PutNumber(out, ContentCheck(oldBytes));
    PutNumber(out, newBytes.size());
    PutNumber(out, ContentCheck(newBytes));
    PutNumber(out, ContentCheck(out));
    out += oldBytes;
    return out;
}

bool WriteInPlaceKeepingACopy(const std::u16string& path, std::string_view bytes) {
    const TFileContents old = ReadWholeFile(path);
    if (old.status != TReadStatus::Read)
        return false;
    const std::u16string backup = SaveBackupPath(path);
    // The copy is on the disk, whole, before the file is touched.
    if (!WriteNewFile(backup, SaveBackupBytes(old.bytes, bytes))) {
        RemoveFile(backup);
        return false;
    }
    const bool ok = WriteInPlace(path, bytes);
    // After a failed write the old file is put back at once; failing that, the
    // copy stays for the next start.
    if (ok || WriteInPlace(path, old.bytes))
        RemoveFile(backup);
    return ok;
}

void RecoverInterruptedSave(const std::u16string& path) {
    if (IsDeviceName(path))
        return;
    RemoveFile(path + u".~new");
    const std::u16string backup = SaveBackupPath(path);
    const TFileContents copyFile = ReadWholeFile(backup);
    if (copyFile.status != TReadStatus::Read)
        return;
    const TFileContents file = ReadWholeFile(path);
    if (file.status == TReadStatus::Unreadable)
        return; // judged when the file can be read
    TSavedCopy copy;
    if (file.status == TReadStatus::Read && ReadCopy(copyFile.bytes, copy) &&
        CutShortBy(file.bytes, copy) && !WriteInPlace(path, copy.oldBytes))
        return; // the copy stays for the next start
    RemoveFile(backup);
}

} // namespace fileio
