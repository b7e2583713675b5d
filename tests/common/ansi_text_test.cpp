#include "common/ansi_text.h"

#include <gtest/gtest.h>

using namespace ansi;

TEST(AnsiText, CutBytesDropsAStraddlingDoubleByteCharacter) {
    EXPECT_EQ(CutBytes("abcdef", 4), "abcd");
    EXPECT_EQ(CutBytes("abc", 16), "abc");
    EXPECT_EQ(CutBytes("a電卓", 2), "a"); // 電 would straddle the limit
    EXPECT_EQ(CutBytes("a電卓", 3), "a電");
    EXPECT_EQ(CutBytes("ｴｸｽﾌﾟﾛｰﾗ", 4), "ｴｸｽﾌ"); // half-width katakana take one byte
    EXPECT_EQ(CutBytes(std::string(15, 'x') + "\x81", 16), std::string(15, 'x') + "\x81");
}
