#include "viewer/command_line.h"

#include "common/ansi_text.h"

std::optional<std::string> FirstArgument(std::string_view commandLine) {
    std::size_t i = 0;
    // The program name: up to the closing quote, or up to the first blank.
    if (i < commandLine.size() && commandLine[i] == '"') {
        const std::size_t close = commandLine.find('"', 1);
        i = close == std::string_view::npos ? commandLine.size() : close + 1;
    } else {
        while (i < commandLine.size() && commandLine[i] != ' ' && commandLine[i] != '\t')
            i += ansi::IsLeadByte(static_cast<unsigned char>(commandLine[i])) ? 2 : 1;
    }
    while (i < commandLine.size() && (commandLine[i] == ' ' || commandLine[i] == '\t'))
        ++i;
    if (i >= commandLine.size())
        return std::nullopt;
    // One argument: quotes group blanks and are removed; a double-byte character
    // is copied whole so its second byte is never taken for a quote or blank.
    std::string arg;
    bool quoted = false;
    while (i < commandLine.size()) {
        const char c = commandLine[i];
        if (!quoted && (c == ' ' || c == '\t'))
            break;
        if (c == '"') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (ansi::IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < commandLine.size()) {
            arg.append(commandLine.substr(i, 2));
            i += 2;
            continue;
        }
        arg += c;
        ++i;
    }
    return arg;
}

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
