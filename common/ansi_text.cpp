/*
 * Cuts, lowers, searches and compares byte strings; no function keeps state between calls.
 */
#include "common/ansi_text.h"

namespace ansi {

std::string CutBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return std::string(text);
    std::size_t end = 0;
    // text is longer than maxBytes here, so text[end] stays in range. For the bytes 82 A0 82 A2
    // and a limit of 3, the second character would end at 4, so end stays 2.
    while (end < maxBytes) {
        const std::size_t width = IsLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
        if (end + width > maxBytes)
            break;
        end += width;
    }
    return std::string(text.substr(0, end));
}

std::string LowerAZ(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool Contains(std::string_view haystack, std::string_view needle) {
    // find would report an empty needle at position 0, hence the separate test.
    return !needle.empty() && haystack.find(needle) != std::string_view::npos;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    // Equal lengths keep b[i] in range below.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace ansi
