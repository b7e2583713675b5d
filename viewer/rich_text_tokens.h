#pragma once
// The tokens of a rich-text document as the platform's reader reads them: the
// one reading shared by the safety check, the piece cutter and the font-table
// flattening, so no two of them can disagree on where a group or a word ends.
//
// As that reader does, the bytes after \binN are read as syntax, not skipped as
// data, and \' takes the two bytes after it whatever they are.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rich_text {

enum class TTokenKind {
    GroupOpen,  // {
    GroupClose, // }
    Word,       // a control word: letters, an optional number, the blank that ends it
    Symbol,     // a backslash and one character (\' with its two hex digits)
    Text,       // a run of other bytes, no line end among them
    LineEnd,    // a run of CR and LF bytes, which mean nothing in the source
};

struct TToken {
    TTokenKind kind = TTokenKind::Text;
    std::size_t start = 0, end = 0; // the token's bytes in the document
    std::string_view name;          // Word: its letters; Symbol: the character
    bool hasValue = false;          // Word: digits follow the letters
    std::size_t valueDigits = 0;    // Word: how many
    std::int64_t value = 0;         // Word: the number, saturated far beyond any real one
    std::size_t Length() const { return end - start; }
};

class TTokenizer {
  public:
    explicit TTokenizer(std::string_view rtf, std::size_t at = 0) : rtf_(rtf), at_(at) {}
    // The next token; false at the end of the document.
    bool Next(TToken& token);
    std::size_t Position() const { return at_; }

  private:
    std::string_view rtf_;
    std::size_t at_;
};

// Where the first bytes of a longer document may end so the reader takes them:
// after the last token that is whole in them. Never inside \' and its two hex
// digits, inside a control word, its number or the blank that ends it (a word
// at the very end may go on past it), nor inside the bytes a \binN says follow
// it (the cut then goes in front of the \bin). Text and line ends may end
// anywhere.
std::size_t WholeTokensEnd(std::string_view start);

// The groups still open at the end of the bytes: the reader reports an error
// for a document that ends before its groups do, though it shows what it read.
int OpenGroups(std::string_view rtf);

// Words that begin a table whose text the reader reads as names (fonts,
// styles, colours, lists, revision authors and the like).
bool IsNameTable(std::string_view word);

} // namespace rich_text
