/*
 * Cuts a command at the nameStart SplitCommand finds; one beyond the text's end would make
 * CmdNameArgs throw.
 */
#include "engine/cmd_text.h"

std::u16string CmdDir(std::u16string_view text, const TProgramPlaces& places) {
    return std::u16string(text.substr(0, SplitCommand(text, places).nameStart));
}

std::u16string CmdNameArgs(std::u16string_view text, const TProgramPlaces& places) {
    return std::u16string(text.substr(SplitCommand(text, places).nameStart));
}
