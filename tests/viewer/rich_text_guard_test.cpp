/*
 * Checks the scan that decides whether a document may go to the platform's rich text reader, and
 * the rewrite that takes needless groups out of its font table. IsSafe refuses groups nested
 * deeper than kMaxGroupDepth, control words of more than 32 letters and parameters of more than 10
 * digits. The cases stand on both sides of these limits.
 */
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
    // What counts is the depth at one moment, not the number of groups: two runs of 20 groups, one
    // closed before the other opens, pass. A minus sign is not counted among the ten digits.
    // Surplus closing braces and a document that breaks off are let through, as neither goes past
    // a limit.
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
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafe(c.rtf), c.safe) << c.name;
}

// Groups that only wrap font-table entries are taken out; every other group,
// inside the table or after it, stays.
TEST(RichTextGuard, FlattenFontTableRemovesOnlyWrappingGroups) {
    // Inside the table, a group that opens onto another group, with at most a blank between, is a
    // wrapper and loses both its braces; the blank stays. A group that begins with a word such as
    // \f0 is an entry, and the groups within it are kept. Wrappers are removed even when the table
    // is never closed.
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
    // Takes a copy of each case, because FlattenFontTable rewrites its argument in place and the
    // list is const.
    for (auto c : cases) {
        FlattenFontTable(c.rtf);
        EXPECT_EQ(c.rtf, c.flat) << c.name;
    }
}
