#pragma once
// What the system's rich-text reader can take safely. Its reader keeps a fixed
// stack of nested groups and a fixed buffer for one control word: a document
// nested deeper, or with a longer word, brings the whole program down. Such a
// file is shown as plain text instead.
#include <cstddef>
#include <string>
#include <string_view>

namespace rich_text_guard {

// Deepest nesting of groups let through (the reader fails beyond 32).
constexpr int kMaxGroupDepth = 28;
// Longest control word (the format's own limit) and longest number after it.
constexpr std::size_t kMaxWordLetters = 32;
constexpr std::size_t kMaxParameterDigits = 10;

// True when every group, control word and parameter of the bytes stays within
// the limits above. The bytes after \binN count as syntax, as the platform's
// reader reads them.
bool IsSafe(std::string_view rtf);

// The reader loses a font table whose entries are wrapped in groups of their
// own ("{\fonttbl{{\f0 Arial;}}}"): it shows nothing of the document. Such
// wrapping groups (a group whose first content is another group) inside the
// font table are removed, leaving "{\fonttbl{\f0 Arial;}}"; the rest of the
// document is left as it is.
void FlattenFontTable(std::string& rtf);

} // namespace rich_text_guard
