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
};

// Why nothing started: no program given, no such file, a command line longer
// than the platform takes, or the platform refused to start it.
enum class TCommandFault { None, Empty, Missing, TooLong, Refused };

// A program to start: the full path of an existing file and its arguments.
struct TProgramCall {
    std::u16string Program;
    std::u16string Args;
    TCommandFault Fault = TCommandFault::None;
    // What was looked for (Missing) or refused to start (Refused), for the message.
    std::u16string Missing;
    // A file given whole in UTF-16 as the last, quoted argument ("" for none).
    std::u16string File;

    bool Startable() const { return Fault == TCommandFault::None; }
    // The arguments as the platform gets them: Args, then the quoted file.
    std::u16string WideArgs() const;
    // The command line the platform builds: the program quoted, then the arguments.
    std::u16string WideCommandLine() const;
    // The same in the code page, for messages (a name it cannot hold is changed).
    std::string CommandLine() const;
};

// The longest command line the platform starts, in UTF-16 units (32767 with
// the terminating zero).
constexpr std::size_t MaxCommandLineUnits = 32766;

// The program of a command:
// - in quotes: exactly the quoted text, the arguments after it;
// - with a folder: the whole text up to the first blank (or its end) that
//   leaves the name of an existing file ("C:\My Tools\ed.exe -n" is ed.exe
//   with "-n", even beside a "C:\My.exe"); failing that, the whole text as an
//   existing folder; failing that, nothing;
// - a bare name (up to the first blank): found only through the system's own
//   places, never in the starting program's folder or the current folder.
TProgramCall ResolveCommand(std::u16string_view command, const TProgramPlaces& places);

// One existing file or folder opened as it is (a dropped file): its path is
// never split at a blank.
TProgramCall ResolvePath(std::u16string_view path, const TProgramPlaces& places);

// The editor command with a file: the editor's program and arguments, then the
// file whole as one quoted argument. Empty editor: nothing to start.
TProgramCall EditorCall(std::u16string_view editPath, std::u16string_view file,
                        const TProgramPlaces& places);

// "" for a startable call, otherwise a message saying why nothing started, in
// the code page (a name it cannot hold is shown with stand-ins).
std::string CommandFaultText(const TProgramCall& call);

// Starts a startable call through start (the platform's start, or a test's)
// and answers "" when it started, otherwise the message saying why not.
std::string StartOrExplain(const TProgramCall& call,
                           const std::function<bool(const TProgramCall&)>& start);

// The system's places and the start itself, implemented per platform.
TProgramPlaces SystemProgramPlaces();
// Starts a startable call (the program's folder as the working folder), owned
// by the window owner (0 for none). False when the platform refused it. The id
// of the process started goes to *processId when given: 0 when none is known
// (the shell handed the file to a program already running).
bool StartProgramCall(std::uintptr_t owner, const TProgramCall& call, int showCommand,
                      std::uint32_t* processId = nullptr);
