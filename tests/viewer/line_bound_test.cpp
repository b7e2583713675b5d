/*
 * Checks that lines longer than a bound are broken with an inserted CR LF, however the text is
 * divided on its way in. Bounded feeds one TLineBound piece after piece; the object carries its
 * place in the current line from one Apply to the next, so the result must not depend on the piece
 * size.
 */
#include "viewer/line_bound.h"

#include <gtest/gtest.h>

namespace {
// The text after the bound, fed in the given piece sizes.
std::u16string Bounded(const std::u16string& text, std::size_t bound, std::size_t pieceSize,
                       std::uint64_t* broken = nullptr) {
    TLineBound lines(bound);
    std::u16string out;
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        std::u16string piece = text.substr(at, pieceSize);
        lines.Apply(piece);
        out += piece;
    }
    if (broken)
        *broken = lines.BrokenLines();
    return out;
}
} // namespace

TEST(LineBound, LongLinesAreShownInSegmentsOfTheBound) {
    const std::u16string pair = u"\U0001F600"; // one character, two UTF-16 units
    const struct {
        const char* name;
        std::u16string text, shown;
        // Counts the long lines, not the breaks put into them: ten characters at a bound of 4
        // become three segments but count as 1.
        std::uint64_t broken;
    } cases[] = {
        {"short lines stay", u"abc\r\nde\r\n", u"abc\r\nde\r\n", 0},
        {"exactly the bound", u"abcd\r\nxy", u"abcd\r\nxy", 0},
        {"one over", u"abcde", u"abcd\r\ne", 1},
        {"several segments", u"abcdefghij\nk", u"abcd\r\nefgh\r\nij\nk", 1},
        {"two long lines", u"abcdef\r\n12345", u"abcd\r\nef\r\n1234\r\n5", 2},
        {"a lone CR ends a line", u"abc\rdefg", u"abc\rdefg", 0},
        {"a pair at the bound stays whole", u"abc" + pair + u"d", u"abc" + pair + u"\r\nd", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A size of 1 parts CR from LF and the two halves of the surrogate pair between calls of
        // Apply; 100 passes each text in one call.
        for (std::size_t pieceSize : {1u, 2u, 3u, 100u}) {
            SCOPED_TRACE(pieceSize);
            std::uint64_t broken = 0;
            EXPECT_TRUE(Bounded(c.text, 4, pieceSize, &broken) == c.shown);
            EXPECT_EQ(broken, c.broken);
        }
    }
}

TEST(LineBound, AMegabyteLineBecomesSegmentsOfTheDefaultBound) {
    const std::u16string line(1 << 20, u'x');
    std::uint64_t broken = 0;
    const std::u16string out = Bounded(line, kMaxLineChars, 64 * 1024 + 7, &broken);
    EXPECT_EQ(broken, 1u);
    std::size_t longest = 0, run = 0;
    for (char16_t c : out) {
        run = (c == u'\r' || c == u'\n') ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    EXPECT_EQ(longest, kMaxLineChars);
    // A line of n segments gets n - 1 breaks of two characters. The formula fits only while
    // kMaxLineChars divides 1 << 20.
    EXPECT_EQ(out.size(), line.size() + 2 * (line.size() / kMaxLineChars - 1));
}
