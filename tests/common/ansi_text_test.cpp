#include "common/ansi_text.h"

#include <gtest/gtest.h>

using namespace ansi;

// "表" is 0x95 0x5C and "ソ" is 0x83 0x5C: their second byte is the code of "\".
TEST(AnsiText, PathSplitNeverTakesASecondByteForASeparator) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\dir\\file.txt", "C:\\dir\\", "file.txt"},
        {"file.txt", "", "file.txt"},
        {"C:file.txt", "C:", "file.txt"},
        {"C:\\表\\ソフト.exe", "C:\\表\\", "ソフト.exe"},
        {"C:\\dir\\表", "C:\\dir\\", "表"},
        {"表ソ", "", "表ソ"},
        {"C:\\dir\\", "C:\\dir\\", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(NamePart(c.path), c.name) << c.path;
    }
}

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
