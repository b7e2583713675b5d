#pragma once
// One table of commands that the start (ResolveCommand) and the customise
// dialog's split (CmdDir, CmdNameArgs) both pass, on a small disk: a planted
// extensionless "C:\Program" beside "C:\Program Files", a planted "C:\My.exe"
// beside "C:\My Tools", a settings folder "C:\sets\" with programs of its own,
// a path with a double-byte character whose second byte is "\" (表), and names
// the code page cannot hold.
#include "common/program_command.h"

#include <map>
#include <set>
#include <string>

namespace command_cases {

struct TDisk {
    std::set<std::u16string> files = {
        u"C:\\Program",
        u"C:\\Program Files\\x y\\a.exe",
        u"C:\\Program Files\\x y\\b.bat",
        u"C:\\My Tools\\ed.exe",
        u"C:\\My.exe",
        u"C:\\tools\\ed.exe",
        u"C:\\tools\\ed.com",
        u"C:\\Tools\\app.exe",
        u"C:\\Tools\\Edit.EXE",
        u"C:\\bin\\run.bat",
        u"C:\\my.exe.d\\tool.exe",
        u"C:\\sets\\tools\\ed.exe",
        u"C:\\sets\\ed.exe",
        u"C:\\top.exe",
        u"C:\\表\\ed.exe",
        u"C:\\Tööls 한글 ✓\\éd \U0001F600.exe",
        u"C:\\Windows\\system32\\notepad.exe",
        u"C:\\Windows\\system32\\calc.exe",
        u"C:\\Windows\\explorer.exe",
    };
    std::set<std::u16string> folders = {u"C:\\My Tools", u"C:\\Data", u"C:\\my.exe.d"};
    std::map<std::u16string, std::u16string> system = {
        {u"notepad.exe", u"C:\\Windows\\system32\\notepad.exe"},
        {u"notepad", u"C:\\Windows\\system32\\notepad.exe"},
        {u"calc.exe", u"C:\\Windows\\system32\\calc.exe"},
        {u"explorer.exe", u"C:\\Windows\\explorer.exe"},
    };
    std::u16string commandFolder = u"C:\\sets\\";

    TProgramPlaces Places() const {
        return {[this](const std::u16string& p) { return files.count(p) > 0; },
                [this](const std::u16string& p) { return folders.count(p) > 0; },
                [this](const std::u16string& n) {
                    const auto it = system.find(n);
                    return it == system.end() ? std::u16string() : it->second;
                },
                commandFolder};
    }
};

struct TCase {
    std::u16string command;
    std::u16string program; // the file that starts, "" for none
    std::u16string args;    // its arguments
    std::u16string shown;   // what a command box shows; the rest is the folder kept
    TCommandFault fault;
};

constexpr auto None = TCommandFault::None;
constexpr auto Missing = TCommandFault::Missing;
constexpr auto Empty = TCommandFault::Empty;

inline const TCase Cases[] = {
    // ".exe" or ".com" followed by a blank, a "/" or the end comes first.
    {u"C:\\Program Files\\x y\\a.exe -n", u"C:\\Program Files\\x y\\a.exe", u"-n", u"a.exe -n",
     None},
    {u"C:\\Tools\\app.exe/x", u"C:\\Tools\\app.exe", u"/x", u"app.exe/x", None},
    {u"explorer.exe/e,C:\\", u"C:\\Windows\\explorer.exe", u"/e,C:\\", u"explorer.exe/e,C:\\",
     None},
    {u"explorer.exe /n,/e,C:\\Data", u"C:\\Windows\\explorer.exe", u"/n,/e,C:\\Data",
     u"explorer.exe /n,/e,C:\\Data", None},
    {u"C:\\Tools\\Edit.EXE readme.txt", u"C:\\Tools\\Edit.EXE", u"readme.txt",
     u"Edit.EXE readme.txt", None},
    {u"C:\\tools\\ed.com -x", u"C:\\tools\\ed.com", u"-x", u"ed.com -x", None},
    {u"C:\\my.exe.d\\tool.exe /q", u"C:\\my.exe.d\\tool.exe", u"/q", u"tool.exe /q", None},
    {u" C:\\My Tools\\ed.exe -n ", u"C:\\My Tools\\ed.exe", u"-n", u"ed.exe -n ", None},
    // Then the first blank that leaves an existing file with an extension; a
    // file without one ("C:\Program") is never the program.
    {u"C:\\Program Files\\x y\\b.bat -n", u"C:\\Program Files\\x y\\b.bat", u"-n", u"b.bat -n",
     None},
    {u"C:\\Program Files\\x y\\gone.exe -n", u"", u"", u"gone.exe -n", Missing},
    {u"C:\\Program", u"", u"", u"Program", Missing},
    {u"C:\\Program Files", u"", u"", u"Program Files", Missing},
    {u"C:\\bin\\run.bat -x", u"C:\\bin\\run.bat", u"-x", u"run.bat -x", None},
    {u"C:\\bin\\run.bat D:\\in", u"C:\\bin\\run.bat", u"D:\\in", u"run.bat D:\\in", None},
    // Quoted: as given.
    {u"\"C:\\My Tools\\ed.exe\" -n", u"C:\\My Tools\\ed.exe", u"-n", u"ed.exe\" -n", None},
    {u"\"C:\\tools\\ed.exe\"-n", u"C:\\tools\\ed.exe", u"-n", u"ed.exe\"-n", None},
    {u"\"notepad.exe\" a", u"C:\\Windows\\system32\\notepad.exe", u"a", u"notepad.exe\" a", None},
    {u"\"C:\\My Tools\\none.exe\" -n", u"", u"", u"none.exe\" -n", Missing},
    // A relative folder is the settings folder's, never the current folder.
    {u"tools\\ed.exe -n", u"C:\\sets\\tools\\ed.exe", u"-n", u"ed.exe -n", None},
    {u".\\ed.exe", u"C:\\sets\\ed.exe", u"", u"ed.exe", None},
    {u"..\\top.exe", u"C:\\top.exe", u"", u"top.exe", None},
    {u"\\tools\\ed.exe", u"C:\\tools\\ed.exe", u"", u"ed.exe", None},
    {u"D:prog.exe", u"", u"", u"prog.exe", Missing},
    // A bare name: only the system's places, never the settings folder.
    {u"notepad.exe", u"C:\\Windows\\system32\\notepad.exe", u"", u"notepad.exe", None},
    {u"notepad a.txt", u"C:\\Windows\\system32\\notepad.exe", u"a.txt", u"notepad a.txt", None},
    {u"calc.exe  /x", u"C:\\Windows\\system32\\calc.exe", u"/x", u"calc.exe  /x", None},
    {u"ed.exe -n", u"", u"", u"ed.exe -n", Missing},
    {u"spy.exe", u"", u"", u"spy.exe", Missing},
    // Folders with double-byte names and names outside the code page.
    {u"C:\\表\\ed.exe a", u"C:\\表\\ed.exe", u"a", u"ed.exe a", None},
    {u"C:\\Tööls 한글 ✓\\éd \U0001F600.exe -n", u"C:\\Tööls 한글 ✓\\éd \U0001F600.exe", u"-n",
     u"éd \U0001F600.exe -n", None},
    {u"C:\\Tööls 한글 ✓\\ed \U0001F600.exe", u"", u"", u"ed \U0001F600.exe", Missing},
    // A folder written whole is opened.
    {u"C:\\Data", u"C:\\Data", u"", u"Data", None},
    {u"Z:\\nowhere\\calc.exe -x", u"", u"", u"calc.exe -x", Missing},
    // Nothing given.
    {u"", u"", u"", u"", Empty},
    {u"   ", u"", u"", u"", Empty},
    {u"\"\"", u"", u"", u"\"", Empty},
};

} // namespace command_cases
