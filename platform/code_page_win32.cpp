/*
 * Converts text between the system's ANSI code page and UTF-16, each way by asking the system for
 * the length first and then filling a string of exactly that size.
 */
#include "common/code_page.h"

#include <windows.h>

namespace codepage {

std::u16string Utf16FromAnsi(std::string_view ansi) {
    if (ansi.empty())
        return {};
    const int size = static_cast<int>(ansi.size());
    // The explicit length keeps embedded nulls and counts no terminator.
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    if (n <= 0)
        return {};
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, reinterpret_cast<wchar_t*>(out.data()), n);
    return out;
}

std::string AnsiFromUtf16(std::u16string_view utf16) {
    if (utf16.empty())
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(utf16.data());
    const int size = static_cast<int>(utf16.size());
    // Counts bytes, not characters: "é" is one unit but two bytes under UTF-8. A character the
    // code page lacks becomes its default one.
    const int n = WideCharToMultiByte(CP_ACP, 0, wide, size, nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide, size, out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace codepage
