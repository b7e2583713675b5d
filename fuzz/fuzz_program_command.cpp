// Program commands (launcher entries, windows A and B, the editor) against a
// disk the input describes. Input lines: the command, the file for the
// editor, then the disk: "name=path" a bare name the system finds, "*path" the
// settings file's folder, "path\" a folder, any other line an existing file.
// A call that may start names an existing file or folder, or what the system
// found for a bare name; unquoted, a file without an extension is never the
// program; the split that the customise dialog shows lies inside the command
// and finds the same program; the editor's file is its last argument, whole
// and quoted, never holding "%" for a batch file; no command line exceeds the
// platform's limit.
#include "common/program_command.h"

#include "common/wide_path.h"
#include "fuzz/input_lines.h"

#include <algorithm>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TInputLines input(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::u16string command = input.Next();
    const std::u16string file = input.Next();
    std::set<std::u16string> files, folders;
    std::map<std::u16string, std::u16string> bare;
    std::u16string commandFolder;
    while (!input.Empty()) {
        const std::u16string line = input.Next();
        const auto eq = line.find(u'=');
        if (line.empty())
            continue; // no file or folder has an empty name
        if (line.front() == u'*')
            commandFolder = line.substr(1);
        else if (eq != std::u16string::npos)
            bare[line.substr(0, eq)] = line.substr(eq + 1);
        else if (line.back() == u'\\' && line.size() > 1)
            folders.insert(line.substr(0, line.size() - 1));
        else
            files.insert(line);
    }
    std::set<std::u16string> found;
    for (const auto& [name, path] : bare)
        found.insert(path);
    const TProgramPlaces places{[&](const std::u16string& p) { return files.count(p) > 0; },
                                [&](const std::u16string& p) { return folders.count(p) > 0; },
                                [&](const std::u16string& n) {
                                    const auto it = bare.find(n);
                                    return it == bare.end() ? std::u16string() : it->second;
                                },
                                commandFolder};
    const auto check = [&](const TProgramCall& call) {
        if (CommandFaultText(call).empty() != call.Startable())
            std::abort();
        if (!call.Startable())
            return;
        if (!files.count(call.Program) && !folders.count(call.Program) &&
            !found.count(call.Program))
            std::abort();
        if (call.WideCommandLine().size() > MaxCommandLineUnits)
            std::abort();
    };
    const TProgramCall call = ResolveCommand(command, places);
    check(call);
    const TCommandSplit split = SplitCommand(command, places);
    if (split.nameStart > split.argsStart || split.argsStart > command.size())
        std::abort();
    if (call.Startable() && call.Program != split.program)
        std::abort();
    const std::size_t first = command.find_first_not_of(u" \t");
    const bool quoted = first != std::u16string::npos && command[first] == u'"';
    // (What the system found for a bare name is its own answer, whatever its name.)
    if (call.Startable() && !quoted && files.count(call.Program) && !found.count(call.Program) &&
        widepath::ExtensionDot(std::u16string_view(call.Program)) == std::u16string::npos)
        std::abort();
    const TProgramCall editor = EditorCall(command, file, places);
    check(editor);
    // The file is the last argument, whole, and never leaves its quotes.
    if (editor.Startable() && !file.empty() && editor.File.find(u'"') != std::u16string::npos)
        std::abort();
    if (editor.Startable() && editor.File.find(u'%') != std::u16string::npos) {
        const std::u16string ext = widepath::LowerAZ(
            std::u16string_view(editor.Program)
                .substr(std::min(editor.Program.size(), editor.Program.size() - 4)));
        if (ext == u".bat" || ext == u".cmd")
            std::abort();
    }
    return 0;
}
