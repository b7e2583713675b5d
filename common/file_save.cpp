// The steps of an in-place save and of the recovery after one that was cut
// short, over each platform's file primitives.
#include "common/file_io.h"
#include "common/file_io_parts.h"

namespace fileio {

bool WriteInPlaceKeepingACopy(const std::u16string& path, std::string_view bytes) {
    const auto old = ReadWholeFile(path);
    const std::u16string backup = SaveBackupPath(path);
    if (!old || !WriteNewFile(backup, *old))
        return false;
    const bool ok = WriteInPlace(path, bytes);
    // After a failed write the old file is put back at once; failing that, the
    // copy stays for the next start.
    if (ok || WriteInPlace(path, *old))
        RemoveFile(backup);
    return ok;
}

void RecoverInterruptedSave(const std::u16string& path) {
    RemoveFile(path + u".~new");
    const std::u16string backup = SaveBackupPath(path);
    const auto old = ReadWholeFile(backup);
    if (old && WriteInPlace(path, *old))
        RemoveFile(backup);
}

} // namespace fileio
