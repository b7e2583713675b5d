/*
 * Puts a CR LF into text wherever a line outgrows the bound, and takes those breaks out again when
 * text is copied from the box. Apply carries the open line's length, a trailing CR and the box
 * position from one piece to the next, so pieces must arrive in text order. The positions it
 * records are what FileTextOf skips.
 */
#include "viewer/line_bound.h"

#include <algorithm>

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
            // The box makes one paragraph mark of CR LF.
            if (!(c == u'\n' && afterCr_))
                ++boxChars_;
            // Kept across calls, so a CR LF split between two pieces still counts as one box
            // character.
            afterCr_ = c == u'\r';
            lineChars_ = 0;
            lineBroken_ = false;
            continue;
        }
        afterCr_ = false;
        // The low half of a pair stays with its high half, one past the bound.
        if (lineChars_ >= maxChars_ && !IsLowSurrogate(c)) {
            if (!changed) {
                out.reserve(piece.size() + piece.size() / maxChars_ * 2 + 2);
                changed = true;
            }
            out.append(piece, copied, i - copied);
            out += u"\r\n";
            copied = i;
            if (!lineBroken_)
                ++brokenLines_;
            lineBroken_ = true;
            lineChars_ = 0;
            // The break itself takes one box character: with a bound of 4, "abcdef" becomes
            // "abcd", CR LF, "ef", position 4 is recorded and boxChars_ ends at 7.
            inserted_.push_back(boxChars_++);
        }
        ++lineChars_;
        ++boxChars_;
    }
    if (changed) {
        out.append(piece, copied, std::u16string::npos);
        piece = std::move(out);
    }
}

std::u16string FileTextOf(std::u16string_view boxText, std::uint64_t from,
                          const std::vector<std::uint64_t>& insertedBreaks) {
    std::u16string out;
    out.reserve(boxText.size() + boxText.size() / 16);
    // Breaks before the copied part are passed over; the binary search relies on ascending order.
    auto next = std::lower_bound(insertedBreaks.begin(), insertedBreaks.end(), from);
    for (std::size_t i = 0; i < boxText.size(); ++i) {
        if (next != insertedBreaks.end() && *next == from + i) {
            ++next;
            continue;
        }
        if (boxText[i] == u'\r')
            out += u"\r\n";
        else
            out += boxText[i];
    }
    return out;
}
