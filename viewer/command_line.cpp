#include "viewer/command_line.h"

#include "common/ansi_text.h"

std::optional<std::string> FirstArgument(std::string_view cl) {
    std::size_t i = 0;
    // The program name: up to the closing quote, or up to the first blank.
    if (i < cl.size() && cl[i] == '"') {
        const std::size_t close = cl.find('"', 1);
        i = close == std::string_view::npos ? cl.size() : close + 1;
    } else {
        while (i < cl.size() && cl[i] != ' ' && cl[i] != '\t')
            i += ansi::IsLeadByte(static_cast<unsigned char>(cl[i])) ? 2 : 1;
    }
    while (i < cl.size() && (cl[i] == ' ' || cl[i] == '\t'))
        ++i;
    if (i >= cl.size())
        return std::nullopt;
    // One argument: quotes group blanks and are removed; a double-byte character
    // is copied whole so its second byte is never taken for a quote or blank.
    std::string arg;
    bool quoted = false;
    while (i < cl.size()) {
        const char c = cl[i];
        if (!quoted && (c == ' ' || c == '\t'))
            break;
        if (c == '"') {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (ansi::IsLeadByte(static_cast<unsigned char>(c)) && i + 1 < cl.size()) {
            arg.append(cl.substr(i, 2));
            i += 2;
            continue;
        }
        arg += c;
        ++i;
    }
    return arg;
}
