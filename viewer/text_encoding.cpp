/*
 * Picks an encoding from a file's first bytes and turns bytes into UTF-16 without cutting a
 * character between two pieces. Detection, cutting and decoding of UTF-8 all rest on
 * Utf8SequenceAt, so they agree on what is well formed. The calls go in order: detect, skip
 * BomLength bytes, then for each piece take DecodableLength and decode that many bytes. Nothing is
 * kept between calls, so the caller holds the encoding and puts the undecoded rest in front of the
 * next input.
 */
#include "viewer/text_encoding.h"

#include "common/ansi_text.h"

namespace {

// Length of the well-formed UTF-8 sequence at s[i], 0 when malformed, or -1 when
// the sequence is cut off by the end of s.
int Utf8SequenceAt(std::string_view s, std::size_t i) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would compare as negative.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80)
        return 1;
    int n = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    // 0x80 to 0xBF only continue a sequence, and 0xC0 and 0xC1 could only start overlong forms, so
    // all of them end in the return of 0.
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        // The second byte's range is narrowed for four lead bytes: E0 and F0 would otherwise allow
        // overlong forms, ED the surrogates D800 to DFFF, and F4 values above U+10FFFF.
        if (c == 0xE0)
            lo = 0xA0;
        if (c == 0xED)
            hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            lo = 0x90;
        if (c == 0xF4)
            hi = 0x8F;
    } else
        return 0;
    for (int k = 1; k < n; ++k) {
        // Reached only when the bytes present all fit, so a wrong byte before the end gives 0, not
        // -1.
        if (i + static_cast<std::size_t>(k) >= s.size())
            return -1;
        const unsigned char t = b(i + static_cast<std::size_t>(k));
        if (t < (k == 1 ? lo : 0x80) || t > (k == 1 ? hi : 0xBF))
            return 0;
    }
    return n;
}

bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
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
        const int n = Utf8SequenceAt(head, i);
        if (n == 0 || (n < 0 && complete))
            return TTextEncoding::Ansi;
        if (n < 0) { // cut off by the end of the head: a valid start so far
            nonAscii = true;
            break;
        }
        nonAscii = nonAscii || n > 1;
        i += static_cast<std::size_t>(n);
    }
    // Pure ASCII reads the same as UTF-8, so it stays with the code page.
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
        // Walked from the front, because a trail byte can have the value of a lead byte and can't
        // be told apart from behind.
        std::size_t i = 0;
        while (i < n) {
            const std::size_t w = ansi::IsLeadByte(static_cast<unsigned char>(bytes[i])) ? 2 : 1;
            if (i + w > n)
                break;
            i += w;
        }
        n = i;
        // A CR at the end waits, since its LF may come next. A lone CR therefore gives 0, and the
        // caller must add input or set last to get past it.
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
        // Only an unfinished sequence is held back; a malformed one is taken and decoded to
        // U+FFFD. For 41 E3 81, start steps back to 1, the sequence there is cut off, and 1 is
        // returned.
        if (start < n && Utf8SequenceAt(bytes, start) < 0)
            n = start;
        if (n > 0 && bytes[n - 1] == '\r')
            --n;
        return n;
    }
    case TTextEncoding::Utf16Le:
    case TTextEncoding::Utf16Be: {
        // Drops an odd last byte, which is half a code unit.
        n &= ~std::size_t{1};
        const bool le = e == TTextEncoding::Utf16Le;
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
    if (e == TTextEncoding::Utf16Le || e == TTextEncoding::Utf16Be) {
        const bool le = e == TTextEncoding::Utf16Le;
        out.reserve(out.size() + bytes.size() / 2);
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            out.push_back(static_cast<char16_t>(le ? (a | (b << 8)) : ((a << 8) | b)));
        }
        return;
    }
    out.reserve(out.size() + bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const int n = Utf8SequenceAt(bytes, i);
        if (n <= 0) {
            // One replacement for each byte skipped, so reading resumes at the very next byte; a
            // cut-off E3 81 at the end gives two.
            out.push_back(u'\xFFFD');
            ++i;
            continue;
        }
        const auto b = [&](std::size_t k) {
            return static_cast<char32_t>(static_cast<unsigned char>(bytes[i + k]));
        };
        char32_t cp = 0;
        switch (n) {
        case 1:
            cp = b(0);
            break;
        case 2:
            cp = ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
            break;
        case 3:
            cp = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
            break;
        default:
            cp = ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) |
                 (b(3) & 0x3F);
        }
        if (cp >= 0x10000) {
            // Twenty bits remain, ten for each surrogate: U+1F600 becomes 0xF600, giving D83D and
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<std::size_t>(n);
    }
}

bool LooksLikeRtf(std::string_view head) {
    return StartsWith(head, "{\\rtf") || StartsWith(head, "{\\urtf");
}
