#pragma once
// The few file operations the portable core needs, implemented once for POSIX
// (native tests) and once for Win32 (the programs). Paths are ANSI byte strings.
#include <optional>
#include <string>
#include <string_view>

namespace fileio {

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes bytes to a new file beside path ("<path>.~new") and then puts it in
// path's place, so that a failure at any point leaves the previous file exactly
// as it was. The new file keeps the old one's attributes (permissions and owner
// as far as allowed; hidden and system on Windows). A "<path>.~new" left by a
// save that was cut short is cleared first. A read-only file is not written.
// When the folder refuses the new file but the file itself may be written, the
// file is rewritten in place instead. Returns false when nothing was written.
bool ReplaceFileContents(const std::string& path, std::string_view bytes);

// A settings file name without any folder is looked up in the Windows folder,
// as the platform's profile functions do; other names are returned unchanged.
std::string ResolveProfileName(const std::string& name);

} // namespace fileio
