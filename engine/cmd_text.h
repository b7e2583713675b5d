#pragma once
// A command text is a program path, normally ending in ".exe", optionally
// followed by arguments. These split it the way the launcher, the window
// programs and the customise dialog all expect. Texts are byte strings in the
// ANSI code page; no length limit applies.
#include <string>
#include <string_view>

// The program up to and including ".exe", without its folder; without ".exe",
// the whole text without its folder.
std::string CmdFileName(std::string_view text);
// Everything after ".exe", unchanged (a leading blank stays); "" without ".exe".
std::string CmdParams(std::string_view text);
// The folder of the program, with its final "\"; "" without ".exe".
std::string CmdDir(std::string_view text);
// What the dialog shows for a command: the program name and its arguments.
std::string CmdNameArgs(std::string_view text);
