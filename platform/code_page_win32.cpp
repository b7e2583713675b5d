/*
 * Converts text between the system's ANSI code page and UTF-16, appending or returning the result;
 * text that cannot be converted adds nothing.
 */
#include "common/code_page.h"

#include <windows.h>

namespace codepage {

void AppendUtf16FromAnsi(std::string_view ansi, std::u16string& out) {
    if (ansi.empty())
        return;
    // Never more UTF-16 units than bytes: one call converts.
    const std::size_t at = out.size();
    out.resize(at + ansi.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                                      reinterpret_cast<wchar_t*>(out.data() + at),
                                      static_cast<int>(ansi.size()));
    // Cuts off the spare units: 3 held before plus 4 bytes that make 2 units go from 7 to 5, and a
    // failed call leaves just the earlier 3.
    out.resize(at + static_cast<std::size_t>(n > 0 ? n : 0));
}

std::u16string Utf16FromAnsi(std::string_view ansi) {
    std::u16string out;
    AppendUtf16FromAnsi(ansi, out);
    return out;
}

std::string AnsiFromUtf16(std::u16string_view utf16) {
    if (utf16.empty())
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(utf16.data());
    const int size = static_cast<int>(utf16.size());
    // Without a buffer this only counts the bytes; no terminator is counted, as the length is
    // given explicitly.
    const int n = WideCharToMultiByte(CP_ACP, 0, wide, size, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, size, out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace codepage
