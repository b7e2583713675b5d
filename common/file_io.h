#pragma once
// The few file operations the portable core needs, implemented once for POSIX
// (native tests) and once for Win32 (the programs). Paths are UTF-16, whatever
// the ANSI code page can hold: Win32 takes them with the wide calls (at any
// length), POSIX as UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace fileio {

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::u16string& path);

// Writes bytes to a new file beside path ("<path>.~new") and then puts it in
// path's place, so that a failure at any point leaves the previous file exactly
// as it was. The new file keeps the old one's attributes (permissions and owner
// as far as allowed; hidden and system on Windows). A "<path>.~new" left by a
// save that was cut short is cleared first. A read-only file is not written.
// When the folder refuses the new file but the file itself may be written, the
// file is rewritten in place instead: a copy of the old file goes first to the
// temporary folder (SaveBackupPath), the new bytes are written in one call, and
// the copy is removed once the file is complete; without the copy nothing is
// written. Returns false when nothing was written.
bool ReplaceFileContents(const std::u16string& path, std::string_view bytes);

// Where the copy of path is kept while path is rewritten in place: a file in
// the user's temporary folder, named after path.
std::u16string SaveBackupPath(const std::u16string& path);

// Run before a settings file is read: a copy left by an in-place save that was
// cut short is put back in place of the file it may have damaged, and a new file
// ("<path>.~new") left by a save that was cut short is removed.
void RecoverInterruptedSave(const std::u16string& path);

// A settings file name without any folder is looked up in the Windows folder,
// as the platform's profile functions do; other names are returned unchanged.
std::u16string ResolveProfileName(const std::u16string& name);

} // namespace fileio
