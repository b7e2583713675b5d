#pragma once
// Byte-string helpers for the Japanese ANSI code page (Shift-JIS, code page 932).
// Every text of the programs is such a byte string: lengths count bytes, a
// double-byte character takes two, and its second byte may look like "\" (0x5C),
// so a cut must walk the string character by character. Paths are UTF-16
// (common/wide_path.h), where no such second byte exists.
#include <cstddef>
#include <string>
#include <string_view>

namespace ansi {

// True when b starts a double-byte character in code page 932.
constexpr bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The first maxBytes bytes; a double-byte character that would straddle the
// limit is dropped whole.
std::string CutBytes(std::string_view text, std::size_t maxBytes);

} // namespace ansi
