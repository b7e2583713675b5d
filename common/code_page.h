#pragma once
// Conversions between the ANSI code page (Shift-JIS, code page 932) and UTF-16,
// done by the platform: Win32's own conversion in the programs, the C library's
// code page 932 in the native tests. A character that has no counterpart
// becomes "?" (or the platform's best fit); nothing is ever dropped silently
// beyond that.
#include <string>
#include <string_view>

namespace codepage {

std::u16string Utf16FromAnsi(std::string_view ansi);
// The same, appended to out.
void AppendUtf16FromAnsi(std::string_view ansi, std::u16string& out);
std::string AnsiFromUtf16(std::u16string_view utf16);

} // namespace codepage
