/*
 * Splits overlong lines in one scan, and rebuilds the piece only when a break is needed. The open
 * line's length and its broken mark carry over between calls, so one object must get a text's
 * pieces in order.
 */
#include "viewer/line_bound.h"

namespace {
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
} // namespace

void TLineBound::Apply(std::u16string& piece) {
    std::u16string out;
    bool changed = false;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char16_t c = piece[i];
        if (c == u'\r' || c == u'\n') {
            lineChars_ = 0;
            lineBroken_ = false;
            continue;
        }
        // The low half of a pair stays with its high half, one past the bound.
        if (lineChars_ >= maxChars_ && !IsLowSurrogate(c)) {
            if (!changed) {
                out.reserve(piece.size() + piece.size() / maxChars_ * 2 + 2);
                changed = true;
            }
            // With a bound of 4, "abcdefghij" becomes "abcd", "efgh" and "ij", and counts as one
            // broken line.
            out.append(piece, copied, i - copied);
            out += u"\r\n";
            copied = i;
            if (!lineBroken_)
                ++brokenLines_;
            lineBroken_ = true;
            lineChars_ = 0;
        }
        ++lineChars_;
    }
    if (changed) {
        out.append(piece, copied, std::u16string::npos);
        piece = std::move(out);
    }
}
