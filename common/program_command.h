#pragma once
// Commands that start programs: a launcher entry, the program of window A or
// B, the editor. A command names a program, perhaps in quotes, and its
// arguments. It is turned into the full path of one existing file and the
// arguments that go with it, or into the reason nothing may start; nothing is
// ever left to a search that could find a program of the same name elsewhere.
// Commands, paths and the file handed to a program are UTF-16: a name the ANSI
// code page cannot hold is carried whole from the settings to the start.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Where programs are looked up: supplied by the platform, or by a test.
struct TProgramPlaces {
    // True for an existing file (never a folder).
    std::function<bool(const std::u16string& path)> isFile;
    // True for an existing folder.
    std::function<bool(const std::u16string& path)> isFolder;
    // The full path of a bare program name ("notepad.exe", "calc") found in the
    // system's own places, or "" when it is in none of them.
    std::function<std::u16string(const std::u16string& name)> findBareName;
    // The folder a program written with a relative folder ("tools\ed.exe",
    // ".\ed.exe") is found in: the settings file's folder. Empty: such a
    // program is found nowhere (never in the current folder).
    std::u16string commandFolder;
};

// Why nothing started: no program given, no such file, a command line longer
// than the platform takes, a file name a batch file would expand, or the
// platform refused to start it.
enum class TCommandFault { None, Empty, Missing, TooLong, BatchFileName, Refused };

// A program to start: the full path of an existing file and its arguments.
struct TProgramCall {
    std::u16string Program;
    std::u16string Args;
    TCommandFault Fault = TCommandFault::None;
    // What was looked for (Missing), refused to start (Refused) or the file
    // refused (BatchFileName), for the message.
    std::u16string Missing;
    // A file given whole in UTF-16 as the last, quoted argument ("" for none).
    std::u16string File;

    bool Startable() const { return Fault == TCommandFault::None; }
    // The arguments as the platform gets them: Args, then the quoted file.
    std::u16string WideArgs() const;
    // The command line the platform builds: the program quoted, then the arguments.
    std::u16string WideCommandLine() const;
};

// The longest command line the platform starts, in UTF-16 units (32767 with
// the terminating zero).
constexpr std::size_t MaxCommandLineUnits = 32766;

// Where the program of a command lies in the text as written, and which file
// it is. The program is:
// - in quotes: exactly the quoted text, the arguments after it;
// - otherwise the text up to the first ".exe" or ".com" (in any capitals)
//   followed by a blank, a "/" or the end that names an existing program
//   ("C:\Program Files\x y\a.exe -n" is a.exe even beside a file
//   "C:\Program"; "explorer.exe/e,C:\" is explorer.exe with "/e,C:\");
// - failing that, the text up to the first blank (or the end) that leaves an
//   existing file with an extension; a file without one is never the program;
// - failing that, the whole text as an existing folder.
// A name without a folder is found only through the system's own places; one
// with a relative folder only in places.commandFolder.
// When nothing exists the split still says where the program would end (the
// first such ".exe" or ".com", else the first blank), so the folder written
// before it stays with the command, and program is "".
struct TCommandSplit {
    std::size_t nameStart = 0; // the program's name starts here: the folder written ends here
    std::size_t argsStart = 0; // the arguments start here (after a closing quote)
    std::u16string program;    // the full path of the existing file or folder, or ""
};
TCommandSplit SplitCommand(std::u16string_view command, const TProgramPlaces& places);

// The program and arguments of a command (see SplitCommand), or why nothing
// may start.
TProgramCall ResolveCommand(std::u16string_view command, const TProgramPlaces& places);

// The editor command with a file: the editor's program and arguments, then the
// file whole as one quoted argument. Empty editor: nothing to start. A batch
// file (".bat", ".cmd") is run by the command interpreter, which expands
// "%NAME%" even inside quotes: a file name holding "%" is refused for it.
TProgramCall EditorCall(std::u16string_view editPath, std::u16string_view file,
                        const TProgramPlaces& places);

// "" for a startable call, otherwise a message saying why nothing started, in
// the code page (a name it cannot hold is shown with stand-ins).
std::string CommandFaultText(const TProgramCall& call);

// Starts a startable call through start (the platform's start, or a test's)
// and answers "" when it started, otherwise the message saying why not.
std::string StartOrExplain(const TProgramCall& call,
                           const std::function<bool(const TProgramCall&)>& start);

// The system's places and the start itself, implemented per platform;
// commandFolder is the settings file's folder (see TProgramPlaces).
TProgramPlaces SystemProgramPlaces(const std::u16string& commandFolder);
// Starts a startable call (the program's folder as the working folder), owned
// by the window owner (0 for none); a program path of MAX_PATH characters or
// more is started by its short form. False when the platform refused it. The
// id of the process started goes to *processId when given: 0 when none is
// known (the shell handed the file to a program already running).
bool StartProgramCall(std::uintptr_t owner, const TProgramCall& call, int showCommand,
                      std::uint32_t* processId = nullptr);
