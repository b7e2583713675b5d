#pragma once
// What the customise dialog shows of a command and what it keeps behind the
// box: the program is found by the same rule that starts it (SplitCommand),
// so the folder kept is the folder of the program that runs. Texts are
// UTF-16, so a name the ANSI code page cannot hold is split like any other;
// no length limit applies.
#include "common/program_command.h"

#include <string>
#include <string_view>

// The folder written before the program's name, with its final "\" ("" for
// none); for a quoted program, with the opening quote.
std::u16string CmdDir(std::u16string_view text, const TProgramPlaces& places);
// What the dialog shows for a command: the program's name and everything
// after it, the arguments with their leading blank. CmdDir followed by
// CmdNameArgs is the text again.
std::u16string CmdNameArgs(std::u16string_view text, const TProgramPlaces& places);
