#pragma once
// The one codec of the programs: UTF-8, UTF-16 in either byte order and the
// ANSI code page (Shift-JIS, code page 932) to UTF-16. The code page itself is
// converted by the platform (common/code_page.h); everything else here.
#include <cstddef>
#include <string>
#include <string_view>

// How a file's bytes hold its text. UTF-16 without a byte-order mark is told
// by its zero bytes alone; a file written again keeps the form it was read in.
enum class TTextEncoding { Ansi, Utf8, Utf8Bom, Utf16Le, Utf16Be, Utf16LeNoBom, Utf16BeNoBom };

namespace text_codec {

// UTF-16 in either byte order, with or without its mark.
inline bool IsUtf16(TTextEncoding e) {
    return e == TTextEncoding::Utf16Le || e == TTextEncoding::Utf16Be ||
           e == TTextEncoding::Utf16LeNoBom || e == TTextEncoding::Utf16BeNoBom;
}
inline bool IsBigEndian(TTextEncoding e) {
    return e == TTextEncoding::Utf16Be || e == TTextEncoding::Utf16BeNoBom;
}

// The length of the well-formed UTF-8 sequence at s[i]: 1 to 4, 0 when it is
// malformed (an overlong form, a surrogate, beyond U+10FFFF, a stray byte), or
// -1 when a sequence that is valid so far is cut off by the end of s.
int Utf8SequenceAt(std::string_view s, std::size_t i);

// Appends the UTF-16 text of UTF-8 bytes; each byte that starts no well-formed
// sequence becomes U+FFFD.
void AppendFromUtf8(std::string_view utf8, std::u16string& out);
std::u16string FromUtf8(std::string_view utf8);

// Appends UTF-16 code units given as bytes, two a unit; an odd last byte is left out.
void AppendFromUtf16Bytes(std::string_view bytes, bool bigEndian, std::u16string& out);

// Appends the UTF-16 text of bytes in the ANSI code page.
void AppendFromAnsi(std::string_view ansi, std::u16string& out);

} // namespace text_codec
