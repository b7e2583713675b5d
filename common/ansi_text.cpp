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

} // namespace ansi
