/*
 * Picks an encoding from a file's first bytes and turns the bytes into UTF-16 piece by piece. A
 * reader detects once, skips the byte-order mark, then takes the prefix DecodableLength allows and
 * gives it to AppendUtf16. Nothing is kept here between calls, so the reader carries the bytes
 * left over to the front of its next piece.
 */
#include "viewer/text_encoding.h"

#include "common/ansi_text.h"
#include "common/text_codec.h"

#include <cstdint>
#include <cstring>

namespace {

using text_codec::Utf8SequenceAt;

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

// The end of the run of ASCII bytes that starts at s[i], taken eight at a time:
// most text is ASCII, and the whole of what is shown is judged before its
// first screen.
std::size_t AsciiRunEnd(std::string_view s, std::size_t i) {
    // The mask is the same in each byte, so the test works in either byte order. The byte loop
    // below then finds the exact place within the word, or walks a tail shorter than eight.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, sizeof word);
        if (word & kHighBits)
            break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

TTextEncoding DetectEncoding(std::string_view head, bool complete) {
    if (StartsWith(head, "\xEF\xBB\xBF"))
        return TTextEncoding::Utf8Bom;
    if (StartsWith(head, "\xFF\xFE"))
        return TTextEncoding::Utf16Le;
    if (StartsWith(head, "\xFE\xFF"))
        return TTextEncoding::Utf16Be;
    bool nonAscii = false;
    for (std::size_t i = 0; i < head.size();) {
        i = AsciiRunEnd(head, i);
        if (i == head.size())
            break;
        const int n = Utf8SequenceAt(head, i);
        // A head ending in E3 81 is ANSI when it is the whole file, but still counts as UTF-8 when
        // more may follow.
        if (n == 0 || (n < 0 && complete))
            return TTextEncoding::Ansi;
        if (n < 0) { // cut off by the end of the head: a valid start so far
            nonAscii = true;
            break;
        }
        nonAscii = nonAscii || n > 1;
        i += static_cast<std::size_t>(n);
    }
    // Pure ASCII reads the same in both, so it stays ANSI.
    return nonAscii ? TTextEncoding::Utf8 : TTextEncoding::Ansi;
}

std::size_t BomLength(TTextEncoding e) {
    switch (e) {
    case TTextEncoding::Utf8Bom:
        return 3;
    case TTextEncoding::Utf16Le:
    case TTextEncoding::Utf16Be:
        return 2;
    default:
        return 0;
    }
}

std::size_t DecodableLength(TTextEncoding e, std::string_view bytes, bool last) {
    if (last)
        return bytes.size();
    std::size_t n = bytes.size();
    switch (e) {
    case TTextEncoding::Ansi: {
        std::size_t i = 0;
        while (i < n) {
            // Walked from the start, since a trail byte can have the value of a lead byte and
            // looking back would misjudge it. In code page 932, 83 5C 83 gives 2: the last 83
            // waits for its partner.
            const std::size_t w = ansi::IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
            if (i + w > n)
                break;
            i += w;
        }
        n = i;
        if (n > 0 && bytes[n - 1] == '\r')
            --n;
        return n;
    }
    case TTextEncoding::Utf8:
    case TTextEncoding::Utf8Bom: {
        // Back off to the start of a sequence that may be unfinished.
        std::size_t start = n;
        for (int k = 0; k < 4 && start > 0; ++k) {
            const auto c = static_cast<unsigned char>(bytes[start - 1]);
            --start;
            if ((c & 0xC0) != 0x80)
                break;
        }
        // Only an unfinished sequence waits: 61 E3 81 gives 1. A malformed one is let through to
        // become U+FFFD, as more input would never complete it.
        if (start < n && Utf8SequenceAt(bytes, start) < 0)
            n = start;
        if (n > 0 && bytes[n - 1] == '\r')
            --n;
        return n;
    }
    case TTextEncoding::Utf16Le:
    case TTextEncoding::Utf16Be:
    case TTextEncoding::Utf16LeNoBom:
    case TTextEncoding::Utf16BeNoBom: {
        n &= ~std::size_t{1};
        const bool le = !text_codec::IsBigEndian(e);
        // Repeats because dropping one unit can expose another: "A", CR and a high surrogate
        // shrink from 6 bytes to 2.
        while (n >= 2) {
            const auto a = static_cast<unsigned char>(bytes[n - 2]);
            const auto b = static_cast<unsigned char>(bytes[n - 1]);
            const unsigned unit = le ? (a | (b << 8)) : ((a << 8) | b);
            if ((unit >= 0xD800 && unit <= 0xDBFF) || unit == '\r')
                n -= 2; // a high surrogate or a CR waits for what follows
            else
                break;
        }
        return n;
    }
    }
    return n;
}

void AppendUtf16(TTextEncoding e, std::string_view bytes, std::u16string& out) {
    switch (e) {
    case TTextEncoding::Ansi:
        text_codec::AppendFromAnsi(bytes, out);
        return;
    case TTextEncoding::Utf16Le:
    case TTextEncoding::Utf16Be:
    case TTextEncoding::Utf16LeNoBom:
    case TTextEncoding::Utf16BeNoBom:
        text_codec::AppendFromUtf16Bytes(bytes, text_codec::IsBigEndian(e), out);
        return;
    case TTextEncoding::Utf8:
    case TTextEncoding::Utf8Bom:
        text_codec::AppendFromUtf8(bytes, out);
        return;
    }
}

bool LooksLikeRtf(std::string_view head) {
    return StartsWith(head, "{\\rtf") || StartsWith(head, "{\\urtf");
}
