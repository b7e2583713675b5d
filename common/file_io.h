#pragma once
// The few file operations the portable core needs, implemented once for POSIX
// (native tests) and once for Win32 (the programs). Paths are UTF-16, whatever
// the ANSI code page can hold: Win32 takes them with the wide calls (at any
// length), POSIX as UTF-8.
#include <string>
#include <string_view>

namespace fileio {

// How a file was found when it was read.
enum class TReadStatus {
    Read,       // read whole
    Missing,    // there is no such file (or no folder on its way)
    Unreadable, // it is there but could not be read: held open by another
                // program, a read error, no right to read it
    NotAFile,   // a device name (CON, AUX, NUL, COM1, LPT1, ... with any
                // extension), a device path, a folder or anything else that is
                // no plain file: refused without being opened, or closed at once
};

struct TFileContents {
    TReadStatus status = TReadStatus::Missing;
    std::string bytes; // the whole file when read, else empty
};

// The whole file. A name that is a device is refused before it is opened, so
// that no read can wait on a port or a console.
TFileContents ReadWholeFile(const std::u16string& path);

// Whether the path names a device rather than a file, by its name alone: its
// last part is CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM0 to COM9 or LPT0 to
// LPT9 (the superscript digits 1 to 3 too) in any capitals, with or without an
// extension and blanks before it; or it is in the device namespace ("\\.\",
// "\\?\" other than before a drive or "UNC\", "\??\").
bool IsDeviceName(std::u16string_view path);

// Writes bytes to a new file beside path ("<path>.~new") and then puts it in
// path's place, so that a failure at any point leaves the previous file exactly
// as it was. The new file keeps the old one's attributes (permissions and owner
// as far as allowed; hidden and system on Windows). A "<path>.~new" left by a
// save that was cut short is cleared first. A read-only file is not written,
// nor is a device name.
// When the folder refuses the new file but the file itself may be written, the
// file is rewritten in place instead: a copy of the old file goes first to the
// temporary folder (SaveBackupPath), with the length and check value of the
// old and of the new content, written and flushed before the file is touched;
// the new bytes are written in one call, and the copy is removed once the file
// is complete. Without the copy nothing is written. Returns false when nothing
// was written.
bool ReplaceFileContents(const std::u16string& path, std::string_view bytes);

// Where the copy of path is kept while path is rewritten in place: a file in
// the user's temporary folder, named after path.
std::u16string SaveBackupPath(const std::u16string& path);

// Run before a settings file is read: a new file ("<path>.~new") left by a
// save that was cut short is removed, and a copy left by an in-place save is
// dealt with. The copy is put back only when it is whole (its length and check
// value agree) and the file is damaged or cut as a cut-short write of that save
// leaves it: neither the old content nor the new one, of a length between the
// two, differing from the old content only where the new one was written. A
// copy that is not whole, or left after a save that completed (or never
// started), is removed and the file stays as it is. Nothing is done while the
// file cannot be read.
void RecoverInterruptedSave(const std::u16string& path);

// A settings file name without any folder is looked up in the Windows folder,
// as the platform's profile functions do; other names are returned unchanged.
std::u16string ResolveProfileName(const std::u16string& name);

} // namespace fileio
