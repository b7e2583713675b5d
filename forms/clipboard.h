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
// True when any data is on the clipboard.
bool HasData();

} // namespace forms::clipboard
