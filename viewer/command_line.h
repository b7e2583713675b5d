#pragma once
// The viewer's own command line: its first argument.
#include <optional>
#include <string>
#include <string_view>

// The first argument after the program name in a full command line, with the
// platform's quoting rules for the program name and quoted arguments; nullopt
// when there is none.
std::optional<std::string> FirstArgument(std::string_view commandLine);
