#include "engine/cmd_text.h"

#include "common/ansi_text.h"

namespace {
// Length of the program part: up to and including the first ".exe" in any
// capitals, or npos when there is none.
std::size_t ProgramEnd(std::string_view text) {
    static constexpr std::string_view ext = ".exe";
    const auto p = ansi::LowerAZ(text).find(ext);
    return p == std::string::npos ? p : p + ext.size();
}
} // namespace

std::string CmdFileName(std::string_view text) {
    const auto end = ProgramEnd(text);
    return ansi::NamePart(end == std::string_view::npos ? text : text.substr(0, end));
}

std::string CmdParams(std::string_view text) {
    const auto end = ProgramEnd(text);
    return end == std::string_view::npos ? std::string() : std::string(text.substr(end));
}

std::string CmdDir(std::string_view text) {
    const auto end = ProgramEnd(text);
    return end == std::string_view::npos ? std::string() : ansi::FolderPart(text.substr(0, end));
}

std::string CmdNameArgs(std::string_view text) {
    return CmdFileName(text) + CmdParams(text);
}
