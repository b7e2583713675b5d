/*
 * Cuts small rich text documents with TRichTextPieces and compares the result with hand-written
 * pieces or with limits on size and count. Next is called until it returns false, and the pieces
 * also go through the tokenizer, which shows whether a piece's own group closes too early. A later
 * piece repeats the formatting in force where it starts, so the pieces together can be longer than
 * the document. Progress is therefore read from Taken, which counts bytes of the source.
 */
#include "viewer/rich_text_pieces.h"
#include "viewer/rich_text_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> Pieces(const std::string& rtf, std::size_t minBytes) {
    TRichTextPieces pieces(rtf);
    std::vector<std::string> out;
    std::string piece;
    while (pieces.Next(minBytes, piece)) {
        // Read as the box's reader reads it, the piece's own group closes at its
        // end, never before: the rest of a piece would not be shown.
        rich_text::TTokenizer tokens(piece);
        rich_text::TToken t;
        int depth = 0;
        while (piece[0] == '{' && tokens.Next(t)) {
            // The opening brace is itself met at depth 0, and t.start > 0 lets it pass. After it,
            // depth 0 means the group has closed, and only line ends may follow, like the \r\n
            // behind a document's last brace.
            EXPECT_FALSE(depth == 0 && t.start > 0 && t.kind != rich_text::TTokenKind::LineEnd)
                << "the piece's group closed before " << t.start << " in " << piece;
            depth += t.kind == rich_text::TTokenKind::GroupOpen    ? 1
                     : t.kind == rich_text::TTokenKind::GroupClose ? -1
                                                                   : 0;
        }
        out.push_back(piece);
    }
    EXPECT_EQ(pieces.Taken(), rtf.size());
    return out;
}
using Expected = std::vector<std::string>;
} // namespace

// The smallest pieces: a piece ends wherever one may.
TEST(RichTextPieces, EndsOnlyAfterWholeParagraphsAndCarriesTheFormatting) {
    // In the first case the third piece carries \b0 and not \b: a word's later value replaces the
    // earlier one. In the reset case \pard is carried behind \qc, because ahead of it the
    // paragraph would come out centred again.
    const struct {
        const char* name;
        std::string rtf;
        // A piece cut before the document's end gets a closing brace of its own, and a blank ends
        // the last carried word. Hence the two blanks before C in the \bin case: one is that
        // blank, the other the document's.
        Expected pieces;
    } cases[] = {
        {"tables and formatting of the document's level",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 A\\par B\\b bold\\b0\\par C}",
         {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 A\\par }",
          "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 B\\b bold\\b0\\par }",
          "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\b0 C}"}},
        {"the code page before the tables, formatting after",
         "{\\rtf1{\\colortbl;\\red9\\green0\\blue0;}\\cf1\\ansi\\ansicpg932 A\\par B}",
         {"{\\rtf1{\\colortbl;\\red9\\green0\\blue0;}\\cf1\\ansi\\ansicpg932 A\\par }",
          "{\\rtf1\\ansi\\ansicpg932{\\colortbl;\\red9\\green0\\blue0;}\\cf1 B}"}},
        {"a reset keeps its place among the words",
         "{\\rtf1\\qc A\\par\\pard\\li20 B\\par C}",
         {"{\\rtf1\\qc A\\par}", "{\\rtf1\\qc \\pard\\li20 B\\par }",
          "{\\rtf1\\qc\\pard\\li20 C}"}},
        {"paragraph marks inside groups end a piece after the group",
         "{\\rtf1 {\\b A\\par}{\\i B\\par }C}",
         {"{\\rtf1 {\\b A\\par}}", "{\\rtf1 {\\i B\\par }}", "{\\rtf1 C}"}},
        {"text after the mark inside the group: not a paragraph's end",
         "{\\rtf1 {A\\par B}C\\par D}",
         {"{\\rtf1 {A\\par B}C\\par }", "{\\rtf1 D}"}},
        {"never inside a table",
         "{\\rtf1\\trowd\\cellx100\\intbl A\\par B\\cell\\row\\pard C\\par D}",
         {"{\\rtf1\\trowd\\cellx100\\intbl A\\par B\\cell\\row\\pard C\\par }",
          "{\\rtf1\\pard D}"}},
        {"a paragraph in a cell opened without a row",
         "{\\rtf1\\intbl A\\par B\\cell\\pard C\\par D}",
         {"{\\rtf1\\intbl A\\par B\\cell\\pard C\\par }", "{\\rtf1\\pard D}"}},
        {"a backslash before a line end is a paragraph mark",
         "{\\rtf1 A\\\nB}",
         {"{\\rtf1 A\\\n}", "{\\rtf1 B}"}},
        // The box's reader reads the bytes after \\binN as syntax, and so does the cutter.
        {"the bytes after \\bin are syntax",
         "{\\rtf1 A\\bin3 {\\b B\\par} C\\par D}",
         {"{\\rtf1 A\\bin3 {\\b B\\par}}", "{\\rtf1  C\\par }", "{\\rtf1 D}"}},
        {"a table's word at the document's level: the rest is that table",
         "{\\rtf1 A\\par\\fonttbl B\\par C\\par}",
         {"{\\rtf1 A\\par}", "{\\rtf1 \\fonttbl B\\par C\\par}"}},
        {"escaped braces and symbols are text",
         "{\\rtf1 A\\par\\{\\'82\\par}",
         {"{\\rtf1 A\\par}", "{\\rtf1 \\{\\'82\\par}"}},
        {"a cut document: the rest as it is",
         "{\\rtf1 A\\par B",
         {"{\\rtf1 A\\par }", "{\\rtf1 B"}},
        {"the end brace and what follows it go with the last piece",
         "{\\rtf1 A\\par}\r\n",
         {"{\\rtf1 A\\par}\r\n"}},
        {"no paragraph mark: one piece", "{\\rtf1 {\\b all}}", {"{\\rtf1 {\\b all}}"}},
        {"the empty document", "{\\rtf1}", {"{\\rtf1}"}},
        {"not rich text at all", "plain words\\par more", {"plain words\\par more"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pieces(c.rtf, 1), c.pieces) << c.name;
}

TEST(RichTextPieces, PiecesHoldAtLeastWhatWasAskedUpToTheNextParagraphEnd) {
    std::string rtf = "{\\rtf1\\f0 ";
    for (int i = 0; i < 100; ++i)
        rtf += "line " + std::to_string(i) + "\\par\r\n";
    rtf += "}";
    // The document is 1301 bytes long, so 1000 still leaves a second piece and 100000 asks for
    // more than there is.
    for (const std::size_t min : {1u, 50u, 333u, 1000u, 100000u}) {
        TRichTextPieces pieces(rtf);
        std::string piece;
        std::size_t before = 0;
        while (pieces.Next(min, piece)) {
            const bool last = pieces.Done();
            // The last piece takes what is left and may be shorter. The carried prefix does not
            // count towards the minimum.
            EXPECT_TRUE(last || pieces.Taken() - before >= min) << min;
            // Each piece but the last ends right after a paragraph mark.
            if (!last) {
                EXPECT_EQ(rtf.substr(pieces.Taken() - 4, 4), "\\par") << min;
            }
            before = pieces.Taken();
        }
        EXPECT_EQ(before, rtf.size());
    }
    EXPECT_EQ(Pieces(rtf, rtf.size()), Expected{rtf});
}

// A hostile document must not make every piece carry a huge prefix.
TEST(RichTextPieces, StopsCuttingWhenThePrefixWouldGrowWithoutBound) {
    std::string manyWords = "{\\rtf1 A\\par ";
    for (int i = 0; i < 2000; ++i) {
        std::string name;
        // Spells i in base 26, lowest place first: 0 gives "a", 26 gives "ab". Digits would be
        // read as the number of one and the same word, and the prefix would not grow.
        for (int v = i; v > 0 || name.empty(); v /= 26)
            name += static_cast<char>('a' + v % 26);
        manyWords += "\\x" + name + " B\\par ";
    }
    manyWords += "}";
    const auto words = Pieces(manyWords, 1);
    ASSERT_GT(words.size(), 2u);
    EXPECT_LT(words.size(), 600u);
    // The last piece is the uncut rest and may be long, so the one before it is measured. The
    // assertion above keeps the index valid.
    EXPECT_LT(words[words.size() - 2].size(), 20000u);

    std::string manyTables = "{\\rtf1 A\\par ";
    for (int i = 0; i < 20000; ++i)
        manyTables += "{\\fonttbl{\\f0 Some font name;}}B\\par ";
    manyTables += "}";
    const auto tables = Pieces(manyTables, 4096);
    EXPECT_LT(tables.size(), 20000u);
    // Leaves out the last piece, which holds the rest. Comparing i + 1 avoids a wrapped size() - 1
    // on an empty list.
    for (std::size_t i = 0; i + 1 < tables.size(); ++i)
        EXPECT_LT(tables[i].size(), 300u * 1024);
}
