/*
 * Checks the viewer's settings as they pass between INI text and TViewSettings, without touching a
 * file on disk. Reading fills in a default for a value that is absent or malformed, and writing
 * puts the values back under their sections. The face name and font size are limited by separate
 * functions, in between the stored value and the one used.
 */
#include "viewer/view_settings.h"

#include "common/ini_file.h"

#include <gtest/gtest.h>

// Only a dot in the last part of the path starts an extension, and only the last such dot counts:
// "a.b.exe" becomes "a.b.INI", while the dot in the folder "v1.2" is left alone and ".INI" is
// added.
TEST(ViewSettings, IniPathSitsBesideTheProgram) {
    EXPECT_EQ(ViewIniPath(u"C:\\Tools\\Peekpad.exe"), u"C:\\Tools\\Peekpad.INI");
    EXPECT_EQ(ViewIniPath(u"C:\\v1.2\\Peekpad"), u"C:\\v1.2\\Peekpad.INI");
    EXPECT_EQ(ViewIniPath(u"C:\\a.b.exe"), u"C:\\a.b.INI");
    // "表" ends in 0x5C: its second byte is no separator, the "." after it counts.
    EXPECT_EQ(ViewIniPath(u"C:\\表.d\\ﾋﾞｭｰ.exe"), u"C:\\表.d\\ﾋﾞｭｰ.INI");
    const std::u16string outside = u"C:\\Tööls 한글.d\\\U0001F600";
    EXPECT_EQ(ViewIniPath(outside + u".exe"), outside + u".INI");
}

TEST(ViewSettings, MissingFileGivesEveryDefault) {
    const TViewSettings s = ReadViewSettings(TIniFile(""));
    EXPECT_EQ(s.Left, 100);
    EXPECT_EQ(s.Top, 100);
    EXPECT_EQ(s.Width, 320);
    EXPECT_EQ(s.Height, 240);
    EXPECT_EQ(s.TopMost, 0);
    EXPECT_EQ(s.EditPath, u"notepad.exe");
    EXPECT_EQ(s.FontName, u"System");
    EXPECT_EQ(s.FontSize, 10);
}

// The window's default place and size grow with the screen's resolution; what
// the file holds is taken as it stands.
TEST(ViewSettings, DefaultGeometryScalesWithTheResolutionStoredDoesNot) {
    // Defaults are multiplied by dpi / 96: at 144 the left edge is 100 * 144 / 96 = 150 and the
    // width 480. A resolution of 0 counts as 96, so the window does not shrink to nothing.
    const struct {
        int dpi;
        std::int32_t left, width, height;
    } cases[] = {
        {96, 100, 320, 240}, {144, 150, 480, 360}, {120, 125, 400, 300}, {0, 100, 320, 240}};
    for (const auto& c : cases) {
        const TViewSettings s = ReadViewSettings(TIniFile(""), c.dpi);
        EXPECT_EQ(s.Left, c.left) << c.dpi;
        EXPECT_EQ(s.Top, c.left) << c.dpi;
        EXPECT_EQ(s.Width, c.width) << c.dpi;
        EXPECT_EQ(s.Height, c.height) << c.dpi;
        EXPECT_EQ(s.FontSize, 10) << c.dpi; // in points already
    }
    const TViewSettings stored =
        ReadViewSettings(TIniFile("[Pos]\r\nLeft=7\r\nTop=8\r\nWidth=300\r\nHeight=200\r\n"), 144);
    EXPECT_EQ(stored.Left, 7);
    EXPECT_EQ(stored.Top, 8);
    EXPECT_EQ(stored.Width, 300);
    EXPECT_EQ(stored.Height, 200);
}

// Both 0x and $ introduce hexadecimal, so 40 reads as 64. A number too large for 32 bits falls
// back to the default of 100 and is not clamped.
TEST(ViewSettings, ValueRules) {
    struct Case {
        const char* line; // under [Pos]
        std::int32_t left;
    } cases[] = {
        {"Left=0x40", 64}, {"Left=0X40", 64}, {"Left=$40", 64},          {"Left=abc", 100},
        {"Left=0x", 100},  {"Left=", 100},    {"Left=-12", -12},         {"Left= 7 ", 7},
        {"left=5", 5},     {"Top=5", 100},    {"Left=99999999999", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The section is in lower case and the line has no line end: names match in either case,
        // and the last line is still read.
        const TViewSettings s = ReadViewSettings(TIniFile(std::string("[pos]\r\n") + c.line));
        EXPECT_EQ(s.Left, c.left);
    }
}

TEST(ViewSettings, EmptyStringIsKeptAndOddTopMostWrittenBack) {
    TIniFile ini("[Pos]\r\nTopMost=2\r\n[Edit]\r\nEditPath=\r\n[Font]\r\nName=ＭＳ 明朝\r\n");
    const TViewSettings s = ReadViewSettings(ini);
    // A key that is present but empty differs from a missing one, which would give notepad.exe.
    EXPECT_EQ(s.EditPath, u"");
    EXPECT_EQ(s.FontName, u"ＭＳ 明朝");
    EXPECT_EQ(s.TopMost, 2);
    TIniFile out("");
    WriteViewSettings(out, s);
    // Values absent from the first text are written out as their defaults.
    EXPECT_EQ(out.Text(), "[Pos]\r\nLeft=100\r\nTop=100\r\nWidth=320\r\nHeight=240\r\nTopMost=2\r\n"
                          "[Edit]\r\nEditPath=\r\n[Font]\r\nName=ＭＳ 明朝\r\nSize=10\r\n");
}

TEST(ViewSettings, LongStringsAreReadWhole) {
    const std::string longPath(1500, 'x');
    const TViewSettings s = ReadViewSettings(TIniFile("[Edit]\r\nEditPath=" + longPath));
    EXPECT_EQ(s.EditPath, std::u16string(1500, u'x'));
}

TEST(ViewSettings, FaceNameTakesAtMost31Bytes) {
    EXPECT_EQ(EffectiveFaceName(u"System"), "System");
    EXPECT_EQ(EffectiveFaceName(std::u16string(40, u'A')), std::string(31, 'A'));
    // 15 double-byte characters and one more: the 16th would straddle byte 31.
    const std::string kanji = "亜亜亜亜亜亜亜亜亜亜亜亜亜亜亜亜";
    // Cutting at 31 would leave half a character, so the name stops at 30 bytes.
    EXPECT_EQ(EffectiveFaceName(u"亜亜亜亜亜亜亜亜亜亜亜亜亜亜亜亜"), kanji.substr(0, 30));
}

// Sizes below 0 become 0 and sizes above kMaxFontSize become that limit; 0 itself passes
// unchanged.
TEST(ViewSettings, FontSizeTheBoxIsGiven) {
    const struct {
        std::int32_t stored, applied;
    } cases[] = {{10, 10},
                 {1, 1},
                 {0, 0},
                 {-5, 0},
                 {kMaxFontSize, kMaxFontSize},
                 {kMaxFontSize + 1, kMaxFontSize},
                 {2147483647, kMaxFontSize}};
    for (const auto& c : cases)
        EXPECT_EQ(FontSizeToApply(c.stored), c.applied) << c.stored;
}
