// The command-text splitters: folder, program and arguments join again to the
// command when it names a program ending in ".exe".
#include "engine/cmd_text.h"

#include "common/ansi_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string file = CmdFileName(text);
    const std::string params = CmdParams(text);
    const std::string dir = CmdDir(text);
    const std::string shown = CmdNameArgs(text);
    if (shown != file + params)
        std::abort();
    const bool hasExe = ansi::LowerAZ(text).find(".exe") != std::string::npos;
    if (hasExe && dir + file + params != text)
        std::abort();
    if (!hasExe && (!params.empty() || !dir.empty() || file != ansi::NamePart(text)))
        std::abort();
    return 0;
}
