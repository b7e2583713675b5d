// The editor's command never exceeds its limit nor ends in half a character.
#include "viewer/command_line.h"

#include "common/ansi_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
    const std::string_view editor = input.substr(0, split);
    const std::string_view file = input.substr(split);
    const std::string full = EditorCommand(editor, file, std::string::npos);
    for (const std::size_t limit : {std::size_t{255}, std::size_t{16}, std::size_t{3}}) {
        const std::string command = EditorCommand(editor, file, limit);
        if (command.size() > limit || full.compare(0, command.size(), command) != 0)
            std::abort();
        if (command.size() == full.size())
            continue;
        std::size_t at = 0; // a cut command ends where a character ends
        while (at < command.size())
            at += ansi::IsLeadByte(static_cast<unsigned char>(full[at])) ? 2 : 1;
        if (at != command.size())
            std::abort();
    }
    return 0;
}
