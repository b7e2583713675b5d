#include "viewer/rich_text_guard.h"

#include <gtest/gtest.h>

#include <string>

using rich_text_guard::FlattenFontTable;
using rich_text_guard::IsSafe;
using rich_text_guard::kMaxGroupDepth;

namespace {
// Nested(3) gives "{\rtf1 {{deep}}}". The depth must be at least 1, because depth - 1 is cast to
// an unsigned size.
std::string Nested(int depth) { // the document's own group counts as one
    return "{\\rtf1 " + std::string(static_cast<std::size_t>(depth - 1), '{') + "deep" +
           std::string(static_cast<std::size_t>(depth - 1), '}') + "}";
}
std::string Repeated(const std::string& part, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += part;
    return s;
}
} // namespace

TEST(RichTextGuard, Table) {
    const struct {
        const char* name;
        std::string rtf;
        bool safe;
    } cases[] = {
        {"ordinary", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello \\b bold\\b0\\par}", true},
        {"empty document", "{\\rtf1}", true},
        {"deepest let through", Nested(kMaxGroupDepth), true},
        {"one group deeper", Nested(kMaxGroupDepth + 1), false},
        {"crashing depth", Nested(101), false},
        {"deep but in sequence",
         "{\\rtf1 " + std::string(20, '{') + std::string(20, '}') + std::string(20, '{') +
             std::string(20, '}') + "}",
         true},
        {"escaped braces are text", "{\\rtf1 " + Repeated("\\{", 100) + "}", true},
        {"unbalanced closing", "{\\rtf1 x}}}}}}", true},
        {"32-letter word", "{\\rtf1 \\" + std::string(32, 'a') + " x}", true},
        {"33-letter word", "{\\rtf1 \\" + std::string(33, 'a') + " x}", false},
        {"2000-letter word", "{\\rtf1 \\" + std::string(2000, 'a') + " x}", false},
        {"10-digit parameter", "{\\rtf1 \\fs-1234567890 x}", true},
        {"11-digit parameter", "{\\rtf1 \\fs12345678901 x}", false},
        // The platform's reader reads the bytes after \\binN as syntax, not as data:
        // 32 braces there brought it down.
        {"braces after binary data's word", "{\\rtf1 {\\bin40 " + std::string(40, '{') + "}}",
         false},
        {"crashing braces after \\bin", "{\\rtf1 \\bin5 " + std::string(32, '{') + "x}", false},
        {"a long word after \\bin", "{\\rtf1 \\bin40 \\" + std::string(40, 'a') + "}", false},
        {"binary data cut short", "{\\rtf1 \\bin99999 {{{", true},
        {"backslash at the end", "{\\rtf1 x\\", true},
        {"\\' takes the two bytes after it", "{\\rtf1 \\'{{x}", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafe(c.rtf), c.safe) << c.name;
}

// The reader copies a name of the font table or the style sheet into a buffer of
// 1,024 bytes without a bound: 4,000 letters brought it down, whether written
// as letters, as \\'hh or across line ends. A run of text in a table of names
// is bounded; long text elsewhere, pictures' data among it, is not.
TEST(RichTextGuard, NamesInTablesOfNamesAreBounded) {
    const std::string longest(rich_text_guard::kMaxNameBytes, 'A');
    const std::string tooLong = longest + "A";
    const std::string font = "{\\fonttbl{\\f0 Arial;}}";
    const struct {
        const char* name;
        std::string rtf;
        bool safe;
    } cases[] = {
        {"longest font name", "{\\rtf1{\\fonttbl{\\f0 " + longest + ";}}x}", true},
        {"font name a byte longer", "{\\rtf1{\\fonttbl{\\f0 " + tooLong + ";}}x}", false},
        {"4000-letter font name", "{\\rtf1{\\fonttbl{\\f0 " + std::string(4000, 'A') + ";}}x}",
         false},
        {"font name of escaped bytes", "{\\rtf1{\\fonttbl{\\f0 " + Repeated("\\'41", 256) + ";}}x}",
         false},
        {"font name across line ends",
         "{\\rtf1{\\fonttbl{\\f0 " + Repeated("AAAAAAAAAAAAAAAAAAAA\r\n", 20) + ";}}x}", false},
        {"font name straight in the table", "{\\rtf1{\\fonttbl " + tooLong + ";}x}", false},
        {"long name in a group inside an entry",
         "{\\rtf1{\\fonttbl{\\f0{\\*\\falt " + tooLong + "}Arial;}}x}", false},
        {"many short names", "{\\rtf1{\\fonttbl" + Repeated("{\\f0 " + longest + ";}", 20) + "}x}",
         true},
        {"a name split by words",
         "{\\rtf1{\\fonttbl{\\f0 " + Repeated(longest + "\\b ", 8) + ";}}x}", true},
        {"4000-letter style name",
         "{\\rtf1" + font + "{\\stylesheet{\\s0 " + std::string(4000, 'A') + ";}}x}", false},
        {"colour table", "{\\rtf1{\\colortbl;" + tooLong + ";}x}", false},
        {"list name", "{\\rtf1{\\*\\listtable{\\list{\\listname " + tooLong + ";}}}x}", false},
        {"generator", "{\\rtf1{\\*\\generator " + tooLong + ";}x}", false},
        {"after the table: body text", "{\\rtf1" + font + std::string(4000, 'A') + "}", true},
        {"a group of body text", "{\\rtf1" + font + "{\\b " + std::string(4000, 'A') + "}}", true},
        {"picture data", "{\\rtf1" + font + "{\\pict\\pngblip " + std::string(4000, '0') + "}}",
         true},
        {"field result", "{\\rtf1{\\field{\\*\\fldinst x}{\\fldrslt " + tooLong + "}}}", true},
        {"document information", "{\\rtf1{\\info{\\title " + tooLong + "}}}", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafe(c.rtf), c.safe) << c.name;
}

// The reader of the font table and the style sheet leaves a table of another
// shape late and reads the document's text after it as names: each of these,
// followed by 4,000 letters, brought it down; the same tables in their usual
// shape did not.
TEST(RichTextGuard, FontTablesAndStyleSheetsOfTheUsualShapeOnly) {
    const struct {
        const char* name;
        const char* table;
        bool safe;
    } cases[] = {
        {"entries", "{\\fonttbl{\\f0 A;}{\\f1 B;}}", true},
        {"line ends between entries", "{\\fonttbl{\\f0 A;}\r\n{\\f1 B;}\r\n}", true},
        {"the word's blank before the first", "{\\fonttbl {\\f0 A;}}", true},
        {"a name without its \";\"", "{\\fonttbl{\\f0 A}}", true},
        {"entries without groups", "{\\fonttbl\\f0 A;\\f1 B;}", true},
        {"an entry with groups of its own", "{\\fonttbl{\\f0 A;}{\\f1{\\*\\falt C}B;}}", true},
        {"a blank between entries", "{\\fonttbl{\\f0 A;} {\\f1 B;}}", false},
        {"a blank before the end", "{\\fonttbl{\\f0 A;}{\\f1 B;} }", false},
        {"text after the entries", "{\\fonttbl{\\f0 A;}x}", false},
        {"a word after the entries", "{\\fonttbl{\\f0 A;}\\f1 x;}", false},
        {"an empty entry", "{\\fonttbl{\\f0 A;}{}}", false},
        {"an entry of words only", "{\\fonttbl{\\f0 A;}{\\b}}", false},
        {"an entry of a group only", "{\\fonttbl{\\f0{\\*\\panose 02}}}", false},
        {"styles", "{\\stylesheet{\\s0 A;}\r\n{\\*\\cs1 B;}}", true},
        {"a style without its \";\"", "{\\stylesheet{\\s0 A}}", false},
        {"an empty style", "{\\stylesheet{\\s0 A;}{}}", false},
        {"a blank between styles", "{\\stylesheet{\\s0 A;} {\\s1 B;}}", false},
        {"a font table without groups, its last \";\" missing", "{\\fonttbl\\f0 A;\\f1 B}", true},
        {"... its last entry ending in a word", "{\\fonttbl\\f0 A;\\f1 B\\b}", false},
        {"an entry's name followed by a word", "{\\fonttbl{\\f0 A\\b}}", false},
        {"an entry's \";\" followed by a word", "{\\fonttbl{\\f0 A;\\b}}", true},
        {"... a group after its last \";\"", "{\\fonttbl\\f0 A;{\\f1 B;}}", false},
        {"... a word before the first group", "{\\fonttbl\\li3 {\\f0 Arial;}}", false},
        {"a style sheet without groups", "{\\stylesheet\\s0 A;}", false},
        {"... without its \";\"", "{\\stylesheet\\s0 A}", false},
    };
    for (const auto& c : cases) {
        const std::string rtf = "{\\rtf1" + std::string(c.table) + std::string(4000, 'A') + "}";
        EXPECT_EQ(IsSafe(rtf), c.safe) << c.name;
    }
}

// The reader builds one nested table for each level \\itap asks for: a 62-byte
// document asking for 2,147,483,647 froze it for good, 20,000 for minutes.
TEST(RichTextGuard, TableNestingIsBounded) {
    const auto nested = [](std::int64_t level) {
        return "{\\rtf1\\ansi\\itap" + std::to_string(level) +
               "\\intbl a\\nestcell\\nestrow\\cell\\row}";
    };
    EXPECT_TRUE(IsSafe(nested(1)));
    EXPECT_TRUE(IsSafe(nested(rich_text_guard::kMaxTableNesting)));
    for (const std::int64_t level : {rich_text_guard::kMaxTableNesting + 1, std::int64_t{9999},
                                     std::int64_t{20000}, std::int64_t{2147483647}})
        EXPECT_FALSE(IsSafe(nested(level))) << level;
    EXPECT_TRUE(IsSafe("{\\rtf1\\itap-5 x}"));
}

// A paragraph mark right after a table row's end, with nothing but formatting
// and groups between, never lets the reader finish (each of the refused ones
// froze it); a character or a \\pard between them, as word processors write,
// and it reads on.
TEST(RichTextGuard, NoParagraphMarkRightAfterARow) {
    const struct {
        const char* after;
        bool safe;
    } cases[] = {
        {"\\par", false},         {"\\sect", false},       {"\\page", false},
        {"\\\n", false},          {"\\plain\\par", false}, {"\\b\\par", false},
        {"{\\b}\\par", false},    {"}{\\par", false},      {"\\pard\\par", true},
        {"}\\pard\\par", true},   {"{\\pard}\\par", true}, {" x\\par", true},
        {"\\line\\par", true},    {"\\~\\par", true},      {"\\u65?\\par", true},
        {"\\intbl b\\par", true},
    };
    for (const auto& c : cases) {
        const std::string rtf =
            "{\\rtf1\\ansi{\\trowd\\cellx1000\\intbl a\\cell\\row" + std::string(c.after) + "}}";
        EXPECT_EQ(IsSafe(rtf), c.safe) << c.after;
    }
    EXPECT_TRUE(IsSafe("{\\rtf1\\ansi\\itap2\\intbl a\\nestcell\\nestrow\\par}"));
}

// Groups that only wrap font-table entries are taken out; every other group,
// inside the table or after it, stays.
TEST(RichTextGuard, FlattenFontTableRemovesOnlyWrappingGroups) {
    struct TCase {
        const char* name;
        std::string rtf, flat;
    };
    const std::vector<TCase> cases = {
        {"wrapped entry", "{\\rtf1{\\fonttbl{{{\\f0 Arial;}}}}\\f0 x\\par}",
         "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 x\\par}"},
        {"wrapped entries, blank between", "{\\rtf1{\\fonttbl{ {\\f0 A;}}{{\\f1 B;}}}{{text}}}",
         "{\\rtf1{\\fonttbl {\\f0 A;}{\\f1 B;}}{{text}}}"},
        {"plain table", "{\\rtf1{\\fonttbl{\\f0 Arial;}}x}", "{\\rtf1{\\fonttbl{\\f0 Arial;}}x}"},
        {"entry with its own groups",
         "{\\rtf1{\\fonttbl{\\f0{\\*\\panose 020b}Arial{\\*\\falt Y};}}x}",
         "{\\rtf1{\\fonttbl{\\f0{\\*\\panose 020b}Arial{\\*\\falt Y};}}x}"},
        {"no font table", "{\\rtf1{{x}}}", "{\\rtf1{{x}}}"},
        {"the word as escaped text", "{\\rtf1 \\\\fonttbl{{x}}}", "{\\rtf1 \\\\fonttbl{{x}}}"},
        {"table never closed", "{\\rtf1{\\fonttbl{{\\f0 A;}", "{\\rtf1{\\fonttbl{\\f0 A;}"},
    };
    for (auto c : cases) {
        const std::size_t before = c.rtf.size();
        EXPECT_EQ(FlattenFontTable(c.rtf), before - c.flat.size()) << c.name;
        EXPECT_EQ(c.rtf, c.flat) << c.name;
    }
}
