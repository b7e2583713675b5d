/*
 * Splits rich-text bytes into tokens and answers questions about a document by walking them. Each
 * token starts where the one before it ended and takes at least one byte, so a loop over Next
 * covers the input and comes to an end. Names are views into the input, which must outlive the
 * tokens.
 */
#include "viewer/rich_text_tokens.h"

#include <algorithm>
#include <array>

namespace rich_text {

namespace {
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
// Low enough that ten times it plus a digit still fits 64 bits, so a long number saturates instead
// of overflowing.
constexpr std::int64_t kValueCeiling = std::int64_t{1} << 40;
} // namespace

bool TTokenizer::Next(TToken& t) {
    const std::size_t n = rtf_.size();
    if (at_ >= n)
        return false;
    // Callers reuse one token, so a number or name left from the last one must be cleared.
    t = TToken{};
    t.start = at_;
    const char c = rtf_[at_];
    if (c == '{' || c == '}') {
        t.kind = c == '{' ? TTokenKind::GroupOpen : TTokenKind::GroupClose;
        t.end = ++at_;
        return true;
    }
    if (c != '\\') {
        const bool lineEnd = IsLineEnd(c);
        t.kind = lineEnd ? TTokenKind::LineEnd : TTokenKind::Text;
        while (at_ < n && rtf_[at_] != '{' && rtf_[at_] != '}' && rtf_[at_] != '\\' &&
               IsLineEnd(rtf_[at_]) == lineEnd)
            ++at_;
        t.end = at_;
        return true;
    }
    ++at_;
    // Its name stays empty and its length is 1, which WholeTokensEnd takes as unfinished.
    if (at_ >= n) { // a backslash at the very end
        t.kind = TTokenKind::Symbol;
        t.end = at_;
        return true;
    }
    if (!IsLetter(rtf_[at_])) {
        t.kind = TTokenKind::Symbol;
        t.name = rtf_.substr(at_, 1);
        ++at_;
        // Near the end fewer than two bytes may be left; the token is then shorter than 4.
        if (t.name == "'")
            at_ = std::min(n, at_ + 2);
        t.end = at_;
        return true;
    }
    t.kind = TTokenKind::Word;
    const std::size_t nameStart = at_;
    while (at_ < n && IsLetter(rtf_[at_]))
        ++at_;
    t.name = rtf_.substr(nameStart, at_ - nameStart);
    bool negative = false;
    if (at_ < n && rtf_[at_] == '-') {
        negative = true;
        ++at_;
    }
    const std::size_t digits = at_;
    while (at_ < n && IsDigit(rtf_[at_])) {
        t.value = std::min(kValueCeiling, t.value * 10 + (rtf_[at_] - '0'));
        ++at_;
    }
    // Counts every digit, leading zeros and those past the ceiling too.
    t.valueDigits = at_ - digits;
    t.hasValue = t.valueDigits > 0;
    if (negative)
        t.value = -t.value;
    if (at_ < n && rtf_[at_] == ' ')
        ++at_; // the blank that ends a word belongs to it
    t.end = at_;
    return true;
}

// Keeps the end of the last whole token, 0 if even the first is cut short. A word that touches the
// end without its blank is not whole: "\par" could still become "\pard".
std::size_t WholeTokensEnd(std::string_view start) {
    TTokenizer tokens(start);
    TToken t;
    std::size_t whole = 0;
    // The first \bin whose bytes go on past the token being read.
    std::size_t binStart = 0;
    std::uint64_t binEnd = 0;
    while (tokens.Next(t)) {
        bool ends = true;
        if (t.kind == TTokenKind::Symbol)
            ends = t.Length() == (t.name == "'" ? 4u : 2u);
        else if (t.kind == TTokenKind::Word)
            ends = t.end < start.size() || start[t.end - 1] == ' ';
        if (!ends)
            break; // only the last token can be short
        // The bytes after \bin are read as tokens too, so a \bin found among them must not replace
        // the outer one's range.
        if (t.kind == TTokenKind::Word && t.name == "bin" && t.value > 0 && t.start >= binEnd) {
            binStart = t.start;
            binEnd = t.end + static_cast<std::uint64_t>(t.value);
        }
        whole = t.end;
    }
    // For "ab\bin5 xyz" the data would run to 13 but only 11 bytes are there, so the cut falls at
    // 2, before the \bin.
    return binEnd > start.size() ? std::min(whole, binStart) : whole;
}

// A closing brace with no group open is ignored, so "}{" gives 1.
int OpenGroups(std::string_view rtf) {
    TTokenizer tokens(rtf);
    TToken t;
    int depth = 0;
    while (tokens.Next(t)) {
        if (t.kind == TTokenKind::GroupOpen)
            ++depth;
        else if (t.kind == TTokenKind::GroupClose && depth > 0)
            --depth;
    }
    return depth;
}

bool IsNameTable(std::string_view word) {
    static constexpr std::array<std::string_view, 9> words = {
        "fonttbl", "stylesheet", "colortbl", "listtable", "listoverridetable",
        "revtbl",  "rsidtbl",    "filetbl",  "generator"};
    return std::find(words.begin(), words.end(), word) != words.end();
}

} // namespace rich_text
