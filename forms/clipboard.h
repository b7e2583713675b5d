#pragma once
// The clipboard, as far as the programs use it.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace forms::clipboard {

// Empties the clipboard; owner is the window that then owns it (borrowed).
bool Clear(HWND owner);
// The text on the clipboard in the ANSI code page, or nothing.
std::optional<std::string> Text();
bool SetText(HWND owner, std::string_view text);
// Replaces what the clipboard holds by text (UTF-16; the system gives it in
// the code page too) and, when rtf is not empty, the same as rich text.
bool SetTextAndRichText(HWND owner, std::u16string_view text, std::string_view rtf);
// True when any data is on the clipboard.
bool HasData();

} // namespace forms::clipboard
