#include "viewer/rich_text_guard.h"

#include "viewer/rich_text_tokens.h"

#include <algorithm>
#include <array>
#include <vector>

namespace rich_text_guard {

using rich_text::TToken;
using rich_text::TTokenizer;
using rich_text::TTokenKind;

// Where a word of rich_text::IsNameTable stands, the group it stands in is
// such a table, with every group inside it.
using rich_text::IsNameTable;

namespace {
// The reader of the font table and the style sheet expects the table's usual
// shape, one group an entry, each ending in ";": a table it reads otherwise it
// may leave late, reading the document's text after it as names. What it takes:
// - entries in groups, nothing but line ends between them (a blank between
//   two entries already makes it read on past the table's end);
// - a font entry that has a ";" of its own, or ends in its name;
// - a style entry that has a ";" of its own;
// - a font table without groups whose last entry ends in its name or ";".
// A style sheet without groups it never leaves right.
class TEntryTableCheck {
  public:
    // Whether the table begun by word is one of the two.
    static bool Begins(std::string_view word) { return word == "fonttbl" || word == "stylesheet"; }
    void Start(int depth, std::string_view word) {
        *this = TEntryTableCheck{};
        depth_ = depth;
        fonts_ = word == "fonttbl";
    }
    bool Open() const { return depth_ > 0; }
    // False when the token shows the reader would leave the table late.
    bool Take(const TToken& t, int depth, std::string_view rtf) {
        if (t.kind == TTokenKind::LineEnd) // the reader never sees line ends
            return true;
        const bool text = IsText(t);
        if (depth == depth_ && t.kind == TTokenKind::GroupClose) { // the table's end
            depth_ = 0;
            return !(format_ == TFormat::Loose && pending_);
        }
        if (depth == depth_ + 1 && t.kind == TTokenKind::GroupClose) { // an entry's end
            const bool whole = entrySemicolon_ || (fonts_ && entryEndsInName_);
            entrySemicolon_ = entryEndsInName_ = false;
            return whole;
        }
        if (depth == depth_) { // an entry's start, or a word, symbol or text of the table's own
            if (format_ == TFormat::Unknown)
                format_ = t.kind == TTokenKind::GroupOpen ? TFormat::Grouped : TFormat::Loose;
            if (format_ == TFormat::Grouped)
                return t.kind == TTokenKind::GroupOpen;
            if (!fonts_)
                return false;
            pending_ = !text; // the last entry must end in a name or ";"
            return true;
        }
        if (depth == depth_ + 1) { // inside an entry
            entryEndsInName_ = text;
            if (t.kind == TTokenKind::Text &&
                rtf.substr(t.start, t.Length()).find(';') != std::string_view::npos)
                entrySemicolon_ = true;
        }
        return true;
    }

    // At the end of the bytes, with the table still open: true when closing
    // its open groups there would be taken.
    bool EndsWell(int depth, std::string_view rtf) {
        TToken close;
        close.kind = TTokenKind::GroupClose;
        for (; Open() && depth >= depth_; --depth)
            if (!Take(close, depth, rtf))
                return false;
        return true;
    }

  private:
    // Text, and the symbols the reader reads as text.
    static bool IsText(const TToken& t) {
        return t.kind == TTokenKind::Text ||
               (t.kind == TTokenKind::Symbol &&
                (t.name == "'" || t.name == "\\" || t.name == "{" || t.name == "}"));
    }

    enum class TFormat { Unknown, Grouped, Loose };
    int depth_ = 0; // the table's group, 0: no table open
    bool fonts_ = false;
    TFormat format_ = TFormat::Unknown;
    bool entrySemicolon_ = false, entryEndsInName_ = false;
    bool pending_ = false; // loose: the last entry does not end in a name or ";"
};

// Words that put a character into the text.
bool IsCharacterWord(std::string_view w) {
    static constexpr std::array<std::string_view, 13> words = {
        "line",    "tab",     "u",      "bullet", "emdash",    "endash",   "emspace",
        "enspace", "qmspace", "lquote", "rquote", "ldblquote", "rdblquote"};
    return std::find(words.begin(), words.end(), w) != words.end();
}
} // namespace

bool IsSafe(std::string_view rtf) {
    TTokenizer tokens(rtf);
    TToken t;
    int depth = 0;
    int nameTable = 0;   // the depth of the outermost table of names, 0 outside one
    std::size_t run = 0; // bytes of the run of text being read in such a table
    TEntryTableCheck entries;
    // A paragraph mark right after the end of a table row, with no character
    // and no \\pard between them, never lets the reader finish.
    bool rowJustEnded = false;
    while (tokens.Next(t)) {
        const bool paragraphMark =
            (t.kind == TTokenKind::Word &&
             (t.name == "par" || t.name == "sect" || t.name == "page")) ||
            (t.kind == TTokenKind::Symbol && (t.name == "\r" || t.name == "\n"));
        if (paragraphMark && rowJustEnded)
            return false;
        if (t.kind == TTokenKind::Word)
            rowJustEnded =
                t.name == "row" || (rowJustEnded && t.name != "pard" && !IsCharacterWord(t.name));
        else if (t.kind == TTokenKind::Text || (t.kind == TTokenKind::Symbol && t.name != "*"))
            rowJustEnded = false;
        if (entries.Open() && !entries.Take(t, depth, rtf))
            return false;
        switch (t.kind) {
        case TTokenKind::GroupOpen:
            if (++depth > kMaxGroupDepth)
                return false;
            run = 0;
            break;
        case TTokenKind::GroupClose:
            if (depth == nameTable)
                nameTable = 0;
            if (depth > 0)
                --depth;
            run = 0;
            break;
        case TTokenKind::Word:
            if (t.name.size() > kMaxWordLetters || t.valueDigits > kMaxParameterDigits)
                return false;
            if (t.name == "itap" && t.value > kMaxTableNesting)
                return false;
            if (nameTable == 0 && IsNameTable(t.name))
                nameTable = std::max(depth, 1);
            if (!entries.Open() && TEntryTableCheck::Begins(t.name))
                entries.Start(std::max(depth, 1), t.name);
            run = 0;
            break;
        case TTokenKind::Symbol: // \' \\ \{ and the like are a character of the name
            run += 1;
            break;
        case TTokenKind::Text: // a name ends at its ";"
            if (nameTable == 0)
                break;
            for (std::size_t i = t.start; i < t.end; ++i) {
                run = rtf[i] == ';' ? 0 : run + 1;
                if (run > kMaxNameBytes)
                    return false;
            }
            break;
        case TTokenKind::LineEnd: // line ends do not end a name
            run += t.Length();
            break;
        }
        if (nameTable != 0 && run > kMaxNameBytes)
            return false;
    }
    // A document cut inside such a table is judged as if it were closed there.
    return !entries.Open() || entries.EndsWell(depth, rtf);
}

namespace {
// The first character after i that is not a blank or a line break.
std::size_t NextContent(std::string_view rtf, std::size_t i) {
    while (i < rtf.size() && (rtf[i] == ' ' || rtf[i] == '\r' || rtf[i] == '\n'))
        ++i;
    return i;
}
} // namespace

std::size_t FlattenFontTable(std::string& rtf) {
    const std::string_view text = rtf;
    TTokenizer tokens(text);
    TToken t;
    int depth = 0;
    int tableDepth = 0;        // the depth of the font table's group, 0 outside it
    std::vector<bool> dropped; // per open group inside the table: a wrapper
    std::vector<std::size_t> removed;
    while (tokens.Next(t)) {
        if (t.kind == TTokenKind::GroupOpen) {
            ++depth;
            if (tableDepth > 0) {
                const std::size_t next = NextContent(text, t.end);
                const bool wrapper = next < text.size() && text[next] == '{';
                dropped.push_back(wrapper);
                if (wrapper)
                    removed.push_back(t.start);
            }
        } else if (t.kind == TTokenKind::GroupClose) {
            if (tableDepth > 0 && depth == tableDepth)
                break; // the table's end: the rest stays as it is
            if (tableDepth > 0 && !dropped.empty()) {
                if (dropped.back())
                    removed.push_back(t.start);
                dropped.pop_back();
            }
            if (depth > 0)
                --depth;
        } else if (t.kind == TTokenKind::Word && tableDepth == 0 && t.name == "fonttbl") {
            tableDepth = depth;
        }
    }
    if (removed.empty())
        return 0;
    std::string flat;
    flat.reserve(text.size() - removed.size());
    std::size_t from = 0;
    for (const std::size_t at : removed) { // in ascending order: each brace is seen once
        flat.append(text.substr(from, at - from));
        from = at + 1;
    }
    flat.append(text.substr(from));
    rtf = std::move(flat);
    return removed.size();
}

} // namespace rich_text_guard
