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

TEST(AnsiText, LowerAZTouchesOnlyAsciiCapitals) {
    // "Ａ" is 0x82 0x60; its second byte must not be lowered.
    EXPECT_EQ(LowerAZ("C:\\PROG\\APP.EXE"), "c:\\prog\\app.exe");
    EXPECT_EQ(LowerAZ("Ａ"), "Ａ");
    // Byte-wise: a second byte that looks like a capital is lowered too.
    EXPECT_EQ(LowerAZ("\x82\x41"), "\x82\x61");
}

TEST(AnsiText, ContainsIsCaseSensitiveAndAnEmptyNeedleNeverMatches) {
    EXPECT_TRUE(Contains("ｴｸｽﾌﾟﾛｰﾗ - C:\\", "ｴｸｽﾌﾟﾛｰﾗ"));
    EXPECT_FALSE(Contains("notepad", "Notepad"));
    EXPECT_FALSE(Contains("anything", ""));
    EXPECT_FALSE(Contains("", ""));
}

TEST(AnsiText, EqualsNoCaseIgnoresTheCapitalsOfAToZ) {
    EXPECT_TRUE(EqualsNoCase("WinApp", "winapp"));
    EXPECT_FALSE(EqualsNoCase("WinApp", "WinAp"));
}
