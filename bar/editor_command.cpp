#include "bar/editor_command.h"

#include "common/ansi_text.h"
#include "engine/cmd_text.h"

namespace {
std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}
} // namespace

std::string EditorCommandLine(std::string_view editorSetting, std::string_view file) {
    std::string program;
    if (!editorSetting.empty() && editorSetting.front() == '"')
        program = std::string(editorSetting); // quoted by the user: taken as it stands
    else if (ansi::LowerAZ(editorSetting).find(".exe") != std::string::npos)
        // The program up to ".exe", then its arguments as they stand.
        program =
            Quoted(CmdDir(editorSetting) + CmdFileName(editorSetting)) + CmdParams(editorSetting);
    else
        program = Quoted(editorSetting);
    return program + " " + Quoted(file);
}
