// The settings file named on the command line: taken whole or not at all, and
// only with the extension ".ini"; the file in force is named either way.
#include "common/ansi_text.h"
#include "settings/bar_settings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string argument(reinterpret_cast<const char*>(data), size);
    const std::string path = IniPathFromArgument(argument);
    if (!path.empty() && path != argument)
        std::abort();
    if (!path.empty() && ansi::LowerAZ(path.substr(ansi::ExtensionDot(path))) != ".ini")
        std::abort();
    TBarState g;
    g.IniPath = path;
    if (IniFileName(g, "C:\\Program\\Wingbar.exe").empty())
        std::abort();
    return 0;
}
