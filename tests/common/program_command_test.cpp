#include "common/program_command.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// A small disk: a planted "C:\My.exe" beside "C:\My Tools", programs in and
// out of the system's places, a folder, and a path with a double-byte
// character whose second byte is "\" (表).
struct TDisk {
    std::set<std::string> files = {
        "C:\\My Tools\\ed.exe",
        "C:\\My.exe",
        "C:\\tools\\ed.exe",
        "C:\\tools\\ed.com",
        "C:\\elsewhere\\tool.bat",
        "C:\\表\\ed.exe",
        "C:\\Windows\\system32\\notepad.exe",
        "C:\\Windows\\system32\\calc.exe",
    };
    std::set<std::string> folders = {"C:\\My Tools", "C:\\Data"};
    std::map<std::string, std::string> system = {
        {"notepad.exe", "C:\\Windows\\system32\\notepad.exe"},
        {"calc.exe", "C:\\Windows\\system32\\calc.exe"},
    };
    TProgramPlaces Places() const {
        return {[this](const std::string& p) { return files.count(p) > 0; },
                [this](const std::string& p) { return folders.count(p) > 0; },
                [this](const std::string& n) {
                    const auto it = system.find(n);
                    return it == system.end() ? std::string() : it->second;
                }};
    }
};

struct TCase {
    const char* command;
    const char* program;
    const char* args;
    TCommandFault fault;
};

void ExpectCall(const TProgramCall& call, const TCase& c) {
    EXPECT_EQ(call.Fault, c.fault);
    if (c.fault == TCommandFault::None) {
        EXPECT_EQ(call.Program, c.program);
        EXPECT_EQ(call.Args, c.args);
    }
}

constexpr auto None = TCommandFault::None;
constexpr auto Missing = TCommandFault::Missing;
constexpr auto Empty = TCommandFault::Empty;

} // namespace

TEST(ProgramCommand, ProgramIsAnExistingFileFoundOnlyWhereTheCommandSays) {
    const TDisk disk;
    const TCase cases[] = {
        // A blank in the folder: the first prefix naming a file, never C:\My.exe.
        {"C:\\My Tools\\ed.exe", "C:\\My Tools\\ed.exe", "", None},
        {" C:\\My Tools\\ed.exe -n ", "C:\\My Tools\\ed.exe", "-n", None},
        {"C:\\tools\\ed.exe -n", "C:\\tools\\ed.exe", "-n", None},
        {"C:\\tools\\ed.com -x", "C:\\tools\\ed.com", "-x", None},
        {"\"C:\\My Tools\\ed.exe\" -n", "C:\\My Tools\\ed.exe", "-n", None},
        {"\"C:\\tools\\ed.exe\"-n", "C:\\tools\\ed.exe", "-n", None},
        {"C:\\表\\ed.exe a", "C:\\表\\ed.exe", "a", None},
        // Programs of any kind keep their folder, with and without arguments.
        {"C:\\elsewhere\\tool.bat", "C:\\elsewhere\\tool.bat", "", None},
        {"C:\\elsewhere\\tool.bat today", "C:\\elsewhere\\tool.bat", "today", None},
        // A folder is opened as it is.
        {"C:\\Data", "C:\\Data", "", None},
        // A missing file with a folder starts nothing, whatever has its name elsewhere.
        {"Z:\\nowhere\\testwin.exe", "", "", Missing},
        {"Z:\\nowhere\\calc.exe -x", "", "", Missing},
        {"\"C:\\My Tools\\none.exe\" -n", "", "", Missing},
        {"C:\\Data\\notes.txt", "", "", Missing},
        // Bare names: only the system's places.
        {"notepad.exe", "C:\\Windows\\system32\\notepad.exe", "", None},
        {"calc.exe  /x", "C:\\Windows\\system32\\calc.exe", "/x", None},
        {"\"notepad.exe\" a", "C:\\Windows\\system32\\notepad.exe", "a", None},
        {"spy.exe", "", "", Missing},
        {"ed.exe -n", "", "", Missing},
        // Nothing given.
        {"", "", "", Empty},
        {"   ", "", "", Empty},
        {"\"\"", "", "", Empty},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.command);
        ExpectCall(ResolveCommand(c.command, disk.Places()), c);
    }
    EXPECT_EQ(ResolveCommand("Z:\\nowhere\\testwin.exe", disk.Places()).Missing,
              "Z:\\nowhere\\testwin.exe");
}

TEST(ProgramCommand, DroppedPathIsOneFileNeverSplit) {
    TDisk disk;
    disk.files.insert("C:\\My Tools\\a b.txt");
    const TCase cases[] = {
        {"C:\\My Tools\\a b.txt", "C:\\My Tools\\a b.txt", "", None},
        {"C:\\Data", "C:\\Data", "", None},
        {"C:\\My Tools\\ed.exe -n", "", "", Missing},
        {"", "", "", Empty},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.command);
        ExpectCall(ResolvePath(c.command, disk.Places()), c);
    }
}

TEST(ProgramCommand, EditorGetsTheFileAsOneQuotedArgument) {
    const TDisk disk;
    const std::string file = "C:\\My Docs\\a b.txt";
    struct Row {
        const char* editPath;
        std::string commandLine;
        TCommandFault fault;
    } rows[] = {
        {"C:\\My Tools\\ed.exe", "\"C:\\My Tools\\ed.exe\" \"" + file + "\"", None},
        {"C:\\tools\\ed.exe -n", "\"C:\\tools\\ed.exe\" -n \"" + file + "\"", None},
        {"C:\\tools\\ed.com -x", "\"C:\\tools\\ed.com\" -x \"" + file + "\"", None},
        {"\"C:\\My Tools\\ed.exe\" -n", "\"C:\\My Tools\\ed.exe\" -n \"" + file + "\"", None},
        {"notepad.exe", "\"C:\\Windows\\system32\\notepad.exe\" \"" + file + "\"", None},
        {"", "", Empty},
        {"C:\\gone\\ed.exe", "", Missing},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.editPath);
        const TProgramCall call = EditorCall(r.editPath, file, disk.Places());
        EXPECT_EQ(call.Fault, r.fault);
        if (r.fault == None) {
            EXPECT_EQ(call.CommandLine(), r.commandLine);
        }
        EXPECT_EQ(CommandFaultText(call).empty(), r.fault == None);
    }
    // Without a file, only the editor; a crafted name cannot leave its quotes.
    EXPECT_EQ(EditorCall("notepad.exe", "", disk.Places()).CommandLine(),
              "\"C:\\Windows\\system32\\notepad.exe\"");
    EXPECT_EQ(EditorCall("notepad.exe", "a\" /evil \"b", disk.Places()).WideArgs(),
              u"\"a /evil b\"");
    // A UTF-16 name the code page cannot hold goes to the editor whole.
    const std::u16string wide = u"C:\\한글\\note \U0001F600.txt";
    EXPECT_EQ(EditorCall("C:\\tools\\ed.exe -n", wide, disk.Places()).WideCommandLine(),
              u"\"C:\\tools\\ed.exe\" -n \"" + wide + u"\"");
}

TEST(ProgramCommand, LongNamesPassWholeUpToThePlatformLimit) {
    TDisk disk;
    const std::string folder = "C:\\" + std::string(300, 'd') + "\\";
    disk.files.insert(folder + "tool.exe");
    const std::string longFile = folder + std::string(200, 'r') + "\\report.txt";
    const TProgramCall call = EditorCall(folder + "tool.exe -q", longFile, disk.Places());
    ASSERT_TRUE(call.Startable());
    EXPECT_EQ(call.CommandLine(), "\"" + folder + "tool.exe\" -q \"" + longFile + "\"");

    // The command line "\"program\" args" just at the limit starts; one unit more does not.
    const std::string program = "C:\\tools\\ed.exe";
    const std::size_t room = MaxCommandLineUnits - (program.size() + 3);
    EXPECT_TRUE(ResolveCommand(program + " " + std::string(room, 'a'), disk.Places()).Startable());
    const TProgramCall tooLong =
        ResolveCommand(program + " " + std::string(room + 1, 'a'), disk.Places());
    EXPECT_EQ(tooLong.Fault, TCommandFault::TooLong);
    EXPECT_NE(CommandFaultText(tooLong).find("32766"), std::string::npos);
    EXPECT_EQ(EditorCall(program, std::string(room, 'f'), disk.Places()).Fault,
              TCommandFault::TooLong);
}

TEST(ProgramCommand, StartOrExplainStartsOnlyWhatResolved) {
    const TDisk disk;
    int started = 0;
    const auto start = [&](const TProgramCall&) { return ++started, true; };
    EXPECT_EQ(StartOrExplain(ResolveCommand("notepad.exe", disk.Places()), start), "");
    EXPECT_NE(StartOrExplain(ResolveCommand("spy.exe", disk.Places()), start), "");
    EXPECT_EQ(started, 1);
    const auto refuse = [](const TProgramCall&) { return false; };
    EXPECT_NE(StartOrExplain(ResolveCommand("notepad.exe", disk.Places()), refuse)
                  .find("C:\\Windows\\system32\\notepad.exe"),
              std::string::npos);
}
