#include "viewer/info_sheet.h"

#include "common/code_page.h"

#include <gtest/gtest.h>

namespace {

// Facts held in fields; formats as a Japanese locale would give them.
class FakeFacts : public TFileFacts {
  public:
    std::optional<std::uint32_t> attrs = 0x20;
    std::optional<TStamp> written = TStamp{2024, 3, 5, 14, 7, 9};
    std::optional<std::uint64_t> length = 1234567;

    std::optional<std::uint32_t> Attributes(const std::u16string&) override { return attrs; }
    std::optional<TStamp> LastWrite(const std::u16string&) override { return written; }
    std::optional<std::uint64_t> Length(const std::u16string&) override { return length; }
    std::string FormatDate(const TStamp& t) override {
        char b[32];
        std::snprintf(b, sizeof b, "%04d/%02d/%02d", t.year, t.month, t.day);
        return b;
    }
    std::string FormatTime(const TStamp& t) override {
        char b[32];
        std::snprintf(b, sizeof b, "%d:%02d:%02d", t.hour, t.minute, t.second);
        return b;
    }
    TDigitGrouping grouping; // a Japanese locale's: "," and "3;0"
    TDigitGrouping AmountGrouping() override { return grouping; }
};

// The sheet of a path given in the code page, its lines read back in it.
struct TAnsiSheet {
    std::vector<std::string> lines;
    bool complete = false;
};
TAnsiSheet Sheet(std::string_view path, TFileFacts& facts) {
    const TInfoSheet sheet = BuildInfoSheet(codepage::Utf16FromAnsi(path), facts);
    TAnsiSheet s{{}, sheet.complete};
    for (const auto& line : sheet.lines)
        s.lines.push_back(codepage::AnsiFromUtf16(line));
    return s;
}

} // namespace

TEST(InfoSheet, FullSheetByteExact) {
    FakeFacts f;
    // Archive (0x20) and read-only (0x01), which fill the first and the last cell under the
    // legend.
    f.attrs = 0x21;
    const TAnsiSheet s = Sheet("C:\\文書\\表.txt", f);
    ASSERT_TRUE(s.complete);
    // The fake's time is 14:07:09, but the sheet shows 14:07:08, because DOS time counts seconds
    // in twos. The length comes without the currency sign that FormatCurrency puts before it.
    const std::vector<std::string> want = {
        "C:\\文書\\表.txt",
        "--------------",
        "ﾊﾟｽ名        ：C:\\文書\\",
        "ﾌｧｲﾙ名       ：表.txt",
        "ﾌｧｲﾙ属性     ：a:d:v:s:h:r:",
        "               a - - - - r ",
        "ﾀｲﾑｽﾀﾝﾌﾟ     ：2024/03/05 14:07:08",
        "ﾌｧｲﾙ長       ：1,234,567 Bytes",
    };
    EXPECT_EQ(s.lines, want);
    // Every label is 15 bytes in the code page, so values start in column 16.
    for (int i : {2, 3, 4, 6, 7})
        EXPECT_EQ(s.lines[static_cast<std::size_t>(i)].find("：") + 2, 15u) << i;
}

// The columns run from bit 0x20 down to bit 0x01, so 0x22 fills the first and the fifth cell. 0x80
// lies outside the six bits and shows the same dashes as 0.
TEST(InfoSheet, AttributeCellsLineUpWithTheLegend) {
    struct Case {
        std::uint32_t attrs;
        const char* cells;
    } cases[] = {
        {0x00, "- - - - - - "}, {0x10, "- d - - - - "}, {0x04, "- - - s - - "},
        {0x3F, "a d v s h r "}, {0x22, "a - - - h - "}, {0x80, "- - - - - - "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sheet::AttributeCells(c.attrs), c.cells) << c.attrs;
}

// Seconds are rounded down to an even number first, and the time is left out when the rounded
// result is midnight. That is why 0:00:01 shows the date alone and 0:00:02 does not.
TEST(InfoSheet, StampAtDosResolutionAndDateOnlyAtMidnight) {
    struct Case {
        TStamp t;
        const char* text;
    } cases[] = {
        {{2020, 1, 2, 0, 0, 0}, "2020/01/02"},
        {{2020, 1, 2, 0, 0, 1}, "2020/01/02"}, // one second past is 0:00:00 in DOS time
        {{2020, 1, 2, 0, 0, 2}, "2020/01/02 0:00:02"},
        {{2020, 1, 2, 23, 59, 59}, "2020/01/02 23:59:58"},
        {{2020, 1, 2, 12, 0, 0}, "2020/01/02 12:00:00"},
    };
    for (const auto& c : cases) {
        FakeFacts f;
        f.written = c.t;
        EXPECT_EQ(Sheet("a.txt", f).lines[6], std::string("ﾀｲﾑｽﾀﾝﾌﾟ     ：") + c.text);
    }
}

// 4294967296 is the first length that would wrap to 0 in 32 bits, and 6442450944 would wrap to
// 2147483648.
TEST(InfoSheet, LengthBeyondThirtyTwoBitsAndZero) {
    struct Case {
        std::uint64_t length;
        const char* text;
    } cases[] = {
        {0, "0 Bytes"},
        {999, "999 Bytes"},
        {4294967295ull, "4,294,967,295 Bytes"},
        {4294967296ull, "4,294,967,296 Bytes"},
        {6442450944ull, "6,442,450,944 Bytes"},
    };
    for (const auto& c : cases) {
        FakeFacts f;
        f.length = c.length;
        EXPECT_EQ(Sheet("a", f).lines[7], std::string("ﾌｧｲﾙ長       ：") + c.text);
    }
}

TEST(InfoSheet, FailureKeepsTheLinesBeforeIt) {
    // A full sheet has eight lines. Five come before the attribute cells, six before the time
    // stamp and seven before the length, so the count tells which query stopped it.
    struct Case {
        bool attrs, stamp, length;
        std::size_t lines;
    } cases[] = {
        {false, true, true, 5}, // attributes unreadable: legend is the last line
        {true, false, true, 6}, // a folder: it cannot be opened for its time stamp
        {true, true, false, 7},
    };
    for (const auto& c : cases) {
        FakeFacts f;
        if (!c.attrs)
            f.attrs.reset();
        if (!c.stamp)
            f.written.reset();
        if (!c.length)
            f.length.reset();
        const TAnsiSheet s = Sheet("C:\\dir", f);
        EXPECT_FALSE(s.complete);
        EXPECT_EQ(s.lines.size(), c.lines);
    }
}

TEST(InfoSheet, PathSplitNeverTakesATrailByte) {
    FakeFacts f;
    const TAnsiSheet s = Sheet("ソ表", f); // both end in byte 0x5C
    // With no real separator in the path, the folder line is the bare label and the whole path is
    // the file name.
    EXPECT_EQ(s.lines[2], "ﾊﾟｽ名        ：");
    EXPECT_EQ(s.lines[3], "ﾌｧｲﾙ名       ：ソ表");
}

TEST(InfoSheet, NameOutsideTheCodePageShownAsItIs) {
    FakeFacts f;
    // Kept out of the test macros, which spell their arguments in the code page.
    const std::u16string folder = u"C:\\Résumé 한글\\", name = u"note \U0001F600.txt";
    // Calls BuildInfoSheet directly, since Sheet would pass the text through the code page, which
    // cannot hold these characters.
    const TInfoSheet s = BuildInfoSheet(folder + name, f);
    ASSERT_TRUE(s.complete);
    EXPECT_EQ(s.lines[0], folder + name);
    EXPECT_EQ(s.lines[2], codepage::Utf16FromAnsi("ﾊﾟｽ名        ：") + folder);
    EXPECT_EQ(s.lines[3], codepage::Utf16FromAnsi("ﾌｧｲﾙ名       ：") + name);
}

// The length is grouped as the locale groups an amount, whatever form that
// takes; the Japanese one gives threes with ",".
TEST(InfoSheet, LengthGroupedAsTheLocaleGroupsAnAmount) {
    const struct {
        const char* separator;
        const char* groups;
        std::uint64_t n;
        const char* text;
    } cases[] = {
        {",", "3;0", 10485783, "10,485,783"},
        {",", "3;0", 1234567, "1,234,567"},
        {",", "3;0", 123456, "123,456"},
        {",", "3;0", 100, "100"},
        {",", "3;0", 18446744073709551615ull, "18,446,744,073,709,551,615"},
        {",", "3", 10485783, "10485,783"},         // one group of three, the rest whole
        {",", "3;2;0", 123456789, "12,34,56,789"}, // three, then twos
        {".", "3;0", 1234567, "1.234.567"},
        {"\x81\x41", "3;0", 1234,
         "1\x81\x41"
         "234"}, // a double-byte separator
        {",", "0", 1234567, "1234567"},
        {",", "", 1234567, "1234567"},
        {",", "3;0", 0, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sheet::GroupedNumber(c.n, {c.separator, c.groups}), c.text)
            << c.groups << " " << c.n;
    }
    FakeFacts f;
    f.length = 10485783;
    EXPECT_EQ(Sheet("a", f).lines[7], "ﾌｧｲﾙ長       ：10,485,783 Bytes");
}
