#pragma once
// Splitting a UTF-16 path (std::u16string or, on Windows, std::wstring) at its
// last "\" or ":", its extension, and its capitals A to Z. Every unit is a
// character of its own here: no second byte of a double-byte character can
// pass for a separator.
#include <string>
#include <string_view>

namespace widepath {

// Where the name starts: just after the last separator, 0 when there is none.
template <typename Char> std::size_t NameStart(std::basic_string_view<Char> path) {
    const Char separators[] = {Char('\\'), Char(':'), Char(0)};
    const std::size_t at = path.find_last_of(separators);
    return at == std::basic_string_view<Char>::npos ? 0 : at + 1;
}

// The path with A to Z in lower case, as file names are matched without
// regard to those capitals.
template <typename Char> std::basic_string<Char> LowerAZ(std::basic_string_view<Char> path) {
    std::basic_string<Char> out(path);
    for (Char& c : out)
        if (c >= Char('A') && c <= Char('Z'))
            c = static_cast<Char>(c - Char('A') + Char('a'));
    return out;
}

// Everything up to and including the last separator ("" when there is none).
template <typename Char> std::basic_string<Char> FolderPart(std::basic_string_view<Char> path) {
    return std::basic_string<Char>(path.substr(0, NameStart(path)));
}
// Everything after the last separator (the whole text when there is none).
template <typename Char> std::basic_string<Char> NamePart(std::basic_string_view<Char> path) {
    return std::basic_string<Char>(path.substr(NameStart(path)));
}

// Where the extension's dot is: the last "." of the name, npos when it has none.
template <typename Char> std::size_t ExtensionDot(std::basic_string_view<Char> path) {
    const std::size_t dot = path.rfind(Char('.'));
    return dot != std::basic_string_view<Char>::npos && dot >= NameStart(path)
               ? dot
               : std::basic_string_view<Char>::npos;
}
// The path with its extension replaced by newExt ("x\\a.exe" -> "x\\a.INI"); a
// name without an extension gets newExt appended.
template <typename Char>
std::basic_string<Char> ChangeExtension(std::basic_string_view<Char> path,
                                        std::basic_string_view<Char> newExt) {
    const std::size_t dot = ExtensionDot(path);
    std::basic_string<Char> out(dot == std::basic_string_view<Char>::npos ? path
                                                                          : path.substr(0, dot));
    out += newExt;
    return out;
}

} // namespace widepath
