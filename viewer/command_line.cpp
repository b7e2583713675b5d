#include "viewer/command_line.h"

#include "common/ansi_text.h"

namespace {
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}
} // namespace

std::string EditorCommand(std::string_view editPath, std::string_view file, std::size_t maxBytes) {
    const std::string_view editor = Trimmed(editPath);
    if (editor.empty() || editor == "\"\"")
        return {};
    std::string cmd;
    if (editor.front() == '"')
        cmd = editor; // quoted by the user, perhaps with arguments after it
    else
        cmd = "\"" + std::string(editor) + "\"";
    if (!file.empty()) {
        // A file name cannot hold a quote; one that does is not let out of its quotes.
        std::string name;
        for (char c : file)
            if (c != '"')
                name += c;
        cmd += " \"" + name + "\"";
    }
    return ansi::CutBytes(cmd, maxBytes);
}
