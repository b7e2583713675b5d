// The customise dialog's split of a command against a disk the input
// describes (first line the command, then existing files, "*path" the
// settings file's folder): the folder kept and the text shown join again to
// the command, and the folder kept is the folder written before the program
// that starts.
#include "engine/cmd_text.h"

#include "common/wide_path.h"
#include "fuzz/input_lines.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TInputLines input(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::u16string text = input.Next();
    std::set<std::u16string> files;
    TProgramPlaces places{[&](const std::u16string& p) { return files.count(p) > 0; },
                          [](const std::u16string&) { return false; },
                          [](const std::u16string&) { return std::u16string(); },
                          {}};
    while (!input.Empty()) {
        const std::u16string line = input.Next();
        if (!line.empty() && line.front() == u'*')
            places.commandFolder = line.substr(1);
        else
            files.insert(line);
    }
    const std::u16string dir = CmdDir(text, places);
    const std::u16string shown = CmdNameArgs(text, places);
    if (dir + shown != text)
        std::abort();
    // Without a settings folder a program that starts is written whole, from
    // an absolute folder: the folder kept begins it.
    const TProgramCall call = ResolveCommand(text, places);
    if (call.Startable() && places.commandFolder.empty()) {
        const std::size_t lead = dir.find_first_not_of(u" \t");
        std::u16string written = lead == std::u16string::npos ? u"" : dir.substr(lead);
        if (!written.empty() && written.front() == u'"')
            written.erase(0, 1);
        if (call.Program.compare(0, written.size(), written) != 0)
            std::abort();
    }
    return 0;
}
