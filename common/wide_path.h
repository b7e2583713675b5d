#pragma once
// Splitting a UTF-16 path (std::u16string or, on Windows, std::wstring) at its
// last "\" or ":". Every unit is a character of its own here: no second byte
// of a double-byte character can pass for a separator.
#include <string>
#include <string_view>

namespace widepath {

// Where the name starts: just after the last separator, 0 when there is none.
template <typename Char> std::size_t NameStart(std::basic_string_view<Char> path) {
    const Char separators[] = {Char('\\'), Char(':'), Char(0)};
    const std::size_t at = path.find_last_of(separators);
    return at == std::basic_string_view<Char>::npos ? 0 : at + 1;
}

// Everything up to and including the last separator ("" when there is none).
template <typename Char> std::basic_string<Char> FolderPart(std::basic_string_view<Char> path) {
    return std::basic_string<Char>(path.substr(0, NameStart(path)));
}
// Everything after the last separator (the whole text when there is none).
template <typename Char> std::basic_string<Char> NamePart(std::basic_string_view<Char> path) {
    return std::basic_string<Char>(path.substr(NameStart(path)));
}

} // namespace widepath
