#pragma once
// The command line that opens a file in the configured editor.
#include <string>
#include <string_view>

// The editor setting (a program, perhaps with arguments) followed by the file.
// The program is quoted when the setting does not quote it, so a blank in its
// folder never lets another program start in its place; the file is quoted,
// so a blank in its name never splits it.
std::string EditorCommandLine(std::string_view editorSetting, std::string_view file);
