#pragma once
// What the system's rich-text reader can take safely. Its reader keeps a fixed
// stack of nested groups, a fixed buffer for one control word and one for a
// name of the font table or the style sheet: a document nested deeper, with a
// longer word or a longer name, brings the whole program down. It builds one
// nested table for every level a table-nesting word asks for, however many:
// a huge level freezes the program, and so does a paragraph mark right after
// a table row's end. Such a file is shown as plain text instead.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rich_text_guard {

// Deepest nesting of groups let through (the reader fails beyond 32).
constexpr int kMaxGroupDepth = 28;
// Longest control word (the format's own limit) and longest number after it.
constexpr std::size_t kMaxWordLetters = 32;
constexpr std::size_t kMaxParameterDigits = 10;
// Longest run of text inside a table of names (fonts, styles, colours, lists,
// revision authors and the like): names are short, and the reader's buffer
// for one holds 1,024 bytes.
constexpr std::size_t kMaxNameBytes = 255;
// Deepest table nesting (\itapN) let through: real documents nest a few levels.
constexpr std::int64_t kMaxTableNesting = 16;

// True when every group, control word, parameter, name and table nesting of
// the bytes stays within the limits above. The bytes after \binN count as
// syntax, as the platform's reader reads them.
bool IsSafe(std::string_view rtf);

// The reader loses a font table whose entries are wrapped in groups of their
// own ("{\fonttbl{{\f0 Arial;}}}"): it shows nothing of the document. Such
// wrapping groups (a group whose first content is another group) inside the
// font table are removed, leaving "{\fonttbl{\f0 Arial;}}"; the rest of the
// document is left as it is. Returns the number of bytes taken out.
std::size_t FlattenFontTable(std::string& rtf);

} // namespace rich_text_guard
