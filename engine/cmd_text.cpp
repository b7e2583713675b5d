/*
 * Splits a command text at the end of its first ".exe", which all the public functions find
 * through ProgramEnd.
 */
#include "engine/cmd_text.h"

#include "common/wide_path.h"

namespace {
// Length of the program part: up to and including the first ".exe" in any
// capitals, or npos when there is none.
std::size_t ProgramEnd(std::u16string_view text) {
    static constexpr std::u16string_view ext = u".exe";
    std::u16string lower(text);
    // Folding replaces one unit by one unit, so a position found in the copy is valid in the
    // original. For "notepad.EXE a.txt" the match is at 7 and the end is 11, which leaves " a.txt"
    // as the arguments.
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    const auto p = lower.find(ext);
    return p == std::u16string::npos ? p : p + ext.size();
}
} // namespace

std::u16string CmdFileName(std::u16string_view text) {
    const auto end = ProgramEnd(text);
    return widepath::NamePart(end == std::u16string_view::npos ? text : text.substr(0, end));
}

std::u16string CmdParams(std::u16string_view text) {
    const auto end = ProgramEnd(text);
    return end == std::u16string_view::npos ? std::u16string() : std::u16string(text.substr(end));
}

std::u16string CmdDir(std::u16string_view text) {
    const auto end = ProgramEnd(text);
    return end == std::u16string_view::npos ? std::u16string()
                                            : widepath::FolderPart(text.substr(0, end));
}

std::u16string CmdNameArgs(std::u16string_view text) {
    return CmdFileName(text) + CmdParams(text);
}
