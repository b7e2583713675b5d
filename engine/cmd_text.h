#pragma once
// A command text is a program path, normally ending in ".exe", optionally
// followed by arguments. These split it the way the launcher, the window
// programs and the customise dialog all expect. Texts are UTF-16, so a name
// the ANSI code page cannot hold is split like any other; no length limit
// applies.
#include <string>
#include <string_view>

// The program up to and including ".exe", without its folder; without ".exe",
// the whole text without its folder.
std::u16string CmdFileName(std::u16string_view text);
// Everything after ".exe", unchanged (a leading blank stays); "" without ".exe".
std::u16string CmdParams(std::u16string_view text);
// The folder of the program, with its final "\"; "" without ".exe".
std::u16string CmdDir(std::u16string_view text);
// What the dialog shows for a command: the program name and its arguments.
std::u16string CmdNameArgs(std::u16string_view text);
