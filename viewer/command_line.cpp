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
