#pragma once
// Paths from outside the program (command line, drops, dialogs) carried as
// UTF-16, whatever the ANSI code page can hold, and handed to the wide calls.
#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <string_view>

namespace forms {

// Text of the ANSI code page as UTF-16, and back; a character the code page
// cannot hold becomes the platform's stand-in ("?" or a best fit).
std::wstring WideFromAnsi(std::string_view ansi);
std::string AnsiFromWide(std::wstring_view wide);

// The platform's wide text and the portable core's UTF-16 hold the same units.
std::u16string Utf16FromWide(std::wstring_view wide);
std::wstring WideFromUtf16(std::u16string_view utf16);

// The first file of a drop, whole, however long; "" for none. Both programs
// take a dropped path this way: never cut, so never some other file.
std::wstring DroppedPath(HDROP drop);

// The first argument after the program name (the platform's own splitting of
// a command line); nullopt when there is none.
std::optional<std::wstring> FirstArgument(const std::wstring& commandLine);

// The form of a path the wide file calls take at any length: a path of
// MAX_PATH characters or more is made full (relative parts resolved) and gets
// the "\\?\" prefix ("\\?\UNC\" for a share); shorter paths are returned as they are.
std::wstring LongPathForm(std::wstring_view path);

} // namespace forms
