#include "viewer/rich_text_tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using rich_text::TToken;
using rich_text::TTokenizer;
using rich_text::WholeTokensEnd;

std::vector<TToken> Tokens(std::string_view rtf) {
    std::vector<TToken> out;
    TTokenizer tokens(rtf);
    TToken t;
    while (tokens.Next(t))
        out.push_back(t);
    return out;
}
} // namespace

// The first bytes of a longer document, cut back to the end of their last
// whole token: "|" marks where the bytes were cut, "^" where they may end.
TEST(RichTextCut, EndsAfterTheLastWholeToken) {
    const struct {
        const char* name;
        std::string marked;
    } cases[] = {
        {"inside an escaped byte", "{\\rtf1 A^\\'8|2\\'a0}"},
        {"after the escape's backslash and quote", "{\\rtf1 A^\\'|82}"},
        {"after a lone backslash", "{\\rtf1 A^\\|{}"},
        {"a whole escape", "{\\rtf1 A\\'82^|\\'a0}"},
        {"inside a control word", "{\\rtf1 A^\\pa|rd B}"},
        {"a word that may go on", "{\\rtf1 A^\\par|d B}"},
        {"inside a word's number", "{\\rtf1 A^\\fs2|4 B}"},
        {"after a word's minus", "{\\rtf1 A^\\li-|20 B}"},
        {"before the blank that ends a word", "{\\rtf1 A^\\b| B}"},
        {"after the blank that ends a word", "{\\rtf1 A\\b ^|B}"},
        {"a word ended by the next one", "{\\rtf1 A\\b^\\i|0 B}"},
        {"a word ended by its group's end", "{\\rtf1 {A\\b}^|B}"},
        {"a symbol", "{\\rtf1 A\\~^|B}"},
        {"inside text", "{\\rtf1 {\\b Ab^|cd}}"},
        {"inside a group that never ends before the cut", "{\\rtf1 {\\fonttbl{\\f0 Ari^|al;}}}"},
        {"inside the bytes after \\bin", "{\\rtf1 A^\\bin4 ab|cd B}"},
        {"at the end of the bytes after \\bin", "{\\rtf1 A\\bin4 abcd^|B}"},
        {"a \\bin whose bytes hold another", "{\\rtf1 A^\\bin9 \\bin2 x|yzzz B}"},
        {"a \\bin beyond any file", "{\\rtf1 A^\\bin99999999999999 a|b}"},
        {"a \\bin of none", "{\\rtf1 A\\bin0 ^|B}"},
        {"nothing whole", "^\\rt|f1 A}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t cut = c.marked.find('|');
        const std::size_t end = c.marked.find('^');
        ASSERT_LT(end, cut);
        std::string bytes = c.marked.substr(0, cut);
        bytes.erase(end, 1);
        EXPECT_EQ(WholeTokensEnd(bytes), end) << bytes;
    }
}

// Cut anywhere, the bytes up to the cut point read as the same tokens as they
// do in the whole document.
TEST(RichTextCut, EveryCutReadsAsTheDocumentDoes) {
    const std::string rtf = "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fnil MS Gothic;}}\\f0\\fs20 "
                            "\\'82\\'a0 text\\par {\\b bold\\b0}\\li-120\\u12354?\\~end\\par\r\n}";
    const std::vector<TToken> whole = Tokens(rtf);
    for (std::size_t cut = 0; cut < rtf.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::size_t end = WholeTokensEnd(std::string_view(rtf).substr(0, cut));
        ASSERT_LE(end, cut);
        const std::vector<TToken> part = Tokens(std::string_view(rtf).substr(0, end));
        ASSERT_LE(part.size(), whole.size());
        for (std::size_t i = 0; i < part.size(); ++i) {
            EXPECT_EQ(part[i].kind, whole[i].kind);
            const bool run = part[i].kind == rich_text::TTokenKind::Text ||
                             part[i].kind == rich_text::TTokenKind::LineEnd;
            if (i + 1 < part.size() || !run) { // a run of text may end anywhere
                EXPECT_EQ(part[i].end, whole[i].end);
            }
            EXPECT_EQ(part[i].name, whole[i].name);
            EXPECT_EQ(part[i].value, whole[i].value);
        }
        // Nothing whole is given away: the next token of the document goes past the cut.
        if (part.size() < whole.size()) {
            EXPECT_GE(whole[part.size()].end, cut) << "cut back to " << end;
        }
    }
}

TEST(RichTextCut, CountsTheGroupsLeftOpen) {
    const struct {
        const char* rtf;
        int open;
    } cases[] = {
        {"{\\rtf1}", 0},        {"{\\rtf1 {\\i a", 2},
        {"{\\rtf1 {\\i a}", 1}, {"{\\rtf1 \\{\\}", 1}, // escaped braces are text
        {"{\\rtf1}}{", 1},                             // a stray close opens nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(rich_text::OpenGroups(c.rtf), c.open) << c.rtf;
}
