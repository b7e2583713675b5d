#pragma once
// The editor's command line. (The viewer's own is split by the platform:
// forms::FirstArgument.)
#include <cstddef>
#include <string>
#include <string_view>

// The editor's command line: the editor in quotes, a blank and the file in
// quotes, so that a path with blanks stays one program and one argument (an
// unquoted "C:\My Tools\ed.exe" would start "C:\My.exe"); without a file only
// the editor. An editor already in quotes is taken as it is. Empty when no
// editor is set. Cut to maxBytes, never in the middle of a double-byte character.
std::string EditorCommand(std::string_view editPath, std::string_view file,
                          std::size_t maxBytes = 255);
