/*
 * Checks how raw file bytes become UTF-16 text: the encoding is detected from the bytes, a length
 * that can be decoded is found, and that much is converted. A file read in parts depends on the
 * last two together, since a character split between two reads must wait for its other bytes. A
 * flag in both detection and length tells whether more bytes may follow, and it changes the answer
 * for a sequence cut at the end.
 */
#include "viewer/text_encoding.h"

#include <gtest/gtest.h>

using E = TTextEncoding;

TEST(TextEncoding, Detection) {
    struct Case {
        const char* name;
        // Bytes that contain a NUL are built with an explicit length, as the literal alone would
        // end at the first one.
        std::string bytes;
        // False means the bytes are only the head of a file. "a\xE6\x97" is then UTF-8 whose last
        // character goes on, while in a complete file the same bytes are malformed and count as
        // ANSI.
        bool complete;
        E want;
    } cases[] = {
        {"empty", "", true, E::Ansi},
        {"ascii", "plain text\r\n", true, E::Ansi},
        {"shift-jis", "日本語のﾃｷｽﾄ", true, E::Ansi}, // literals are Shift-JIS bytes
        {"utf-8 no mark", "\xE6\x97\xA5\xE6\x9C\xAC", true, E::Utf8},
        {"utf-8 mark", "\xEF\xBB\xBFhi", true, E::Utf8Bom},
        {"utf-8 mark only", "\xEF\xBB\xBF", true, E::Utf8Bom},
        {"utf-16 le", std::string("\xFF\xFEh\0i\0", 6), true, E::Utf16Le},
        {"utf-16 be", std::string("\xFE\xFF\0h\0i", 6), true, E::Utf16Be},
        {"one byte", "\x82", true, E::Ansi},
        {"utf-8 cut by the end of the file", "a\xE6\x97", true, E::Ansi},
        {"utf-8 cut by the end of the head", "a\xE6\x97", false, E::Utf8},
        {"binary with nul", std::string("\0\x01\x02\x90\xFF\0", 6), true, E::Ansi},
        {"ascii with nul", std::string("a\0b", 3), true, E::Ansi},
        {"overlong utf-8", "\xC0\xAF", true, E::Ansi},
        {"surrogate in utf-8", "\xED\xA0\x80", true, E::Ansi},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes, c.complete), c.want) << c.name;
}

// Runs of ASCII are passed over several bytes at a time: whatever follows a
// run, at any offset, still decides, up to the last byte.
TEST(TextEncoding, DetectionAfterLongAsciiRuns) {
    const std::string kanji = "\xE6\x97\xA5";
    // The lengths lie on and next to multiples of 8, so the deciding byte falls at the start,
    // inside and at the end of a block.
    for (std::size_t run : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 4096u}) {
        const std::string ascii(run, 'a');
        EXPECT_EQ(DetectEncoding(ascii, true), E::Ansi) << run;
        EXPECT_EQ(DetectEncoding(ascii + kanji, true), E::Utf8) << run;
        EXPECT_EQ(DetectEncoding(ascii + kanji + ascii, true), E::Utf8) << run;
        // A Shift-JIS byte after UTF-8 text, at the very end or inside a run.
        EXPECT_EQ(DetectEncoding(kanji + ascii + "\x82", true), E::Ansi) << run;
        // 0x82 cannot start a UTF-8 sequence, so this one byte overrules the well-formed character
        // before the run.
        EXPECT_EQ(DetectEncoding(kanji + ascii + "\x82\xA0" + ascii, true), E::Ansi) << run;
        EXPECT_EQ(DetectEncoding(ascii + "\xE6\x97", false), E::Utf8) << run;
        EXPECT_EQ(DetectEncoding(ascii + "\xE6\x97", true), E::Ansi) << run;
    }
}

TEST(TextEncoding, DecodesUtf8AndUtf16) {
    struct Case {
        E e;
        std::string bytes;
        std::u16string want;
    } cases[] = {
        {E::Utf8, "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80", u"a\u00E9\u65E5\U0001F600"},
        {E::Utf8, "x\xFFy", u"x\uFFFDy"},
        {E::Utf16Le, std::string("h\0\xE5\x65", 4), u"h\u65E5"},
        {E::Utf16Be, std::string("\0h\x65\xE5", 4), u"h\u65E5"},
        // Each byte that starts no well-formed sequence stands alone as U+FFFD.
        {E::Utf8, "\xC0\xAF", u"\uFFFD\uFFFD"},                     // an overlong "/"
        {E::Utf8, "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {E::Utf8, "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {E::Utf8,
         "\xE6\x97"
         "a",
         u"\uFFFD\uFFFDa"}, // cut by a letter
        {E::Utf8Bom, "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        // The ANSI code page, Shift-JIS.
        {E::Ansi, "a\x93\xfa\x96\x7b\xb1", u"a\u65E5\u672C\uFF71"},
    };
    for (const auto& c : cases) {
        std::u16string out;
        // The text is appended to what out already holds, so each case starts with an empty
        // string.
        AppendUtf16(c.e, c.bytes, out);
        EXPECT_EQ(out, c.want);
    }
}

// While more bytes may follow, an unfinished character at the end is left out: "a\xE6\x97" gives
// 1. A final CR is held back too, so that a CR LF pair is not split. Shift-JIS has to be walked
// from the front, because 0x5C after 0x95 is the second half of a character and not a backslash.
TEST(TextEncoding, PiecesEndOnCharacterBoundaries) {
    struct Case {
        const char* name;
        E e;
        std::string bytes;
        std::size_t want;
    } cases[] = {
        {"ansi lead byte at end", E::Ansi, "ab\x93", 2},
        {"ansi trail byte 0x5C not a lead", E::Ansi, "\x95\x5C", 2},
        {"ansi half-width kana", E::Ansi, "\xB1\xB2", 2},
        {"ansi CR waits for LF", E::Ansi, "ab\r", 2},
        {"utf-8 complete", E::Utf8, "a\xE6\x97\xA5", 4},
        {"utf-8 two of three", E::Utf8, "a\xE6\x97", 1},
        {"utf-8 four-byte lead only", E::Utf8, "ab\xF0", 2},
        {"utf-16 odd byte", E::Utf16Le, std::string("a\0b", 3), 2},
        {"utf-16 high surrogate", E::Utf16Le, std::string("a\0\x3D\xD8", 4), 2},
        {"utf-16 be CR", E::Utf16Be, std::string("\0a\0\r", 4), 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodableLength(c.e, c.bytes, false), c.want) << c.name;
        // With nothing more to come, waiting is pointless and even a broken tail is handed over.
        EXPECT_EQ(DecodableLength(c.e, c.bytes, true), c.bytes.size()) << c.name;
    }
}

TEST(TextEncoding, SplitDecodingEqualsWholeDecoding) {
    // Any cut, carried over as the reader does, gives the same text as no cut.
    const std::string text = "日本\xE6\x97\xA5\r\n\xF0\x9F\x98\x80x\xC3\xA9";
    std::u16string whole;
    AppendUtf16(E::Utf8, text, whole);
    // Both ends are included, so either part may be empty.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        std::string pending = text.substr(0, cut);
        std::u16string out;
        const std::size_t n = DecodableLength(E::Utf8, pending, false);
        AppendUtf16(E::Utf8, std::string_view(pending).substr(0, n), out);
        // The bytes held back go in front of the rest. With a cut at 5, only the 0xE6 of the third
        // character has arrived: n is 4, and that byte is decoded together with the 0x97 0xA5 that
        // follow.
        pending = pending.substr(n) + text.substr(cut);
        AppendUtf16(E::Utf8, pending, out);
        EXPECT_EQ(out, whole) << cut;
    }
}

TEST(TextEncoding, RtfHead) {
    // The brace and backslash must be the very first bytes; even one blank before them is refused.
    EXPECT_TRUE(LooksLikeRtf("{\\rtf1\\ansi hi}"));
    EXPECT_FALSE(LooksLikeRtf(" {\\rtf1"));
    EXPECT_FALSE(LooksLikeRtf("{rtf1"));
    EXPECT_FALSE(LooksLikeRtf(""));
}
