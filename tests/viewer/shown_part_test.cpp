/*
 * Checks the Japanese notes that tell the user why a file is not shown in full or as it is, and
 * the digit grouping used in them.
 */
#include "viewer/shown_part.h"

#include <gtest/gtest.h>

TEST(ShownPart, NoteGivesTheRealAmounts) {
    // The amount shown is the first argument and the total the second, though the note names the
    // total first.
    EXPECT_EQ(ShownPartNote(5242880, 104857600),
              "(ﾌｧｲﾙが大きいため 104,857,600 ﾊﾞｲﾄのうち先頭 5,242,880 ﾊﾞｲﾄだけを表示しています)");
    const struct {
        std::uint64_t n;
        const char* text;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1,000"},
                 {16777216, "16,777,216"},
                 {18446744073709551615ull, "18,446,744,073,709,551,615"}};
    for (const auto& c : cases)
        EXPECT_EQ(GroupedDigits(c.n), c.text);
}

TEST(ShownPart, NotesOfLongLinesAndRefusedRichText) {
    EXPECT_EQ(LongLinesNote(1234, 16384),
              "(長い行 1,234 行を 16,384 文字ごとに区切って表示しています)");
    EXPECT_EQ(RichTextRefusedNote(),
              "(ﾘｯﾁﾃｷｽﾄとして読めないため、そのままﾃｷｽﾄとして表示しています)");
}
