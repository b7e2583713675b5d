#include "common/program_command.h"

#include "common/code_page.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// A small disk: a planted u"C:\My.exe" beside u"C:\My Tools", programs in and
// out of the system's places, a folder, and a path with a double-byte
// character whose second byte is "\" (表).
struct TDisk {
    std::set<std::u16string> files = {
        u"C:\\My Tools\\ed.exe",
        u"C:\\My.exe",
        u"C:\\tools\\ed.exe",
        u"C:\\tools\\ed.com",
        u"C:\\elsewhere\\tool.bat",
        u"C:\\表\\ed.exe",
        u"C:\\Tööls 한글 ✓\\éd \U0001F600.exe",
        u"C:\\Windows\\system32\\notepad.exe",
        u"C:\\Windows\\system32\\calc.exe",
    };
    std::set<std::u16string> folders = {u"C:\\My Tools", u"C:\\Data"};
    std::map<std::u16string, std::u16string> system = {
        {u"notepad.exe", u"C:\\Windows\\system32\\notepad.exe"},
        {u"calc.exe", u"C:\\Windows\\system32\\calc.exe"},
    };
    TProgramPlaces Places() const {
        return {[this](const std::u16string& p) { return files.count(p) > 0; },
                [this](const std::u16string& p) { return folders.count(p) > 0; },
                [this](const std::u16string& n) {
                    const auto it = system.find(n);
                    return it == system.end() ? std::u16string() : it->second;
                }};
    }
};

struct TCase {
    const char16_t* command;
    const char16_t* program;
    const char16_t* args;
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
        {u"C:\\My Tools\\ed.exe", u"C:\\My Tools\\ed.exe", u"", None},
        {u" C:\\My Tools\\ed.exe -n ", u"C:\\My Tools\\ed.exe", u"-n", None},
        {u"C:\\tools\\ed.exe -n", u"C:\\tools\\ed.exe", u"-n", None},
        {u"C:\\tools\\ed.com -x", u"C:\\tools\\ed.com", u"-x", None},
        {u"\"C:\\My Tools\\ed.exe\" -n", u"C:\\My Tools\\ed.exe", u"-n", None},
        {u"\"C:\\tools\\ed.exe\"-n", u"C:\\tools\\ed.exe", u"-n", None},
        {u"C:\\表\\ed.exe a", u"C:\\表\\ed.exe", u"a", None},
        // Names the code page cannot hold are found and kept whole.
        {u"C:\\Tööls 한글 ✓\\éd \U0001F600.exe -n", u"C:\\Tööls 한글 ✓\\éd \U0001F600.exe", u"-n",
         None},
        {u"\"C:\\Tööls 한글 ✓\\éd \U0001F600.exe\"", u"C:\\Tööls 한글 ✓\\éd \U0001F600.exe", u"",
         None},
        {u"C:\\Tööls 한글 ✓\\ed \U0001F600.exe", u"", u"", Missing},
        // Programs of any kind keep their folder, with and without arguments.
        {u"C:\\elsewhere\\tool.bat", u"C:\\elsewhere\\tool.bat", u"", None},
        {u"C:\\elsewhere\\tool.bat today", u"C:\\elsewhere\\tool.bat", u"today", None},
        // A folder is opened as it is.
        {u"C:\\Data", u"C:\\Data", u"", None},
        // A missing file with a folder starts nothing, whatever has its name elsewhere.
        {u"Z:\\nowhere\\testwin.exe", u"", u"", Missing},
        {u"Z:\\nowhere\\calc.exe -x", u"", u"", Missing},
        {u"\"C:\\My Tools\\none.exe\" -n", u"", u"", Missing},
        {u"C:\\Data\\notes.txt", u"", u"", Missing},
        // Bare names: only the system's places.
        {u"notepad.exe", u"C:\\Windows\\system32\\notepad.exe", u"", None},
        {u"calc.exe  /x", u"C:\\Windows\\system32\\calc.exe", u"/x", None},
        {u"\"notepad.exe\" a", u"C:\\Windows\\system32\\notepad.exe", u"a", None},
        {u"spy.exe", u"", u"", Missing},
        {u"ed.exe -n", u"", u"", Missing},
        // Nothing given.
        {u"", u"", u"", Empty},
        {u"   ", u"", u"", Empty},
        {u"\"\"", u"", u"", Empty},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(codepage::AnsiFromUtf16(c.command));
        ExpectCall(ResolveCommand(c.command, disk.Places()), c);
    }
    EXPECT_EQ(ResolveCommand(u"Z:\\nowhere\\testwin.exe", disk.Places()).Missing,
              u"Z:\\nowhere\\testwin.exe");
}

TEST(ProgramCommand, DroppedPathIsOneFileNeverSplit) {
    TDisk disk;
    disk.files.insert(u"C:\\My Tools\\a b.txt");
    const TCase cases[] = {
        {u"C:\\My Tools\\a b.txt", u"C:\\My Tools\\a b.txt", u"", None},
        {u"C:\\Data", u"C:\\Data", u"", None},
        {u"C:\\My Tools\\ed.exe -n", u"", u"", Missing},
        {u"", u"", u"", Empty},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(codepage::AnsiFromUtf16(c.command));
        ExpectCall(ResolvePath(c.command, disk.Places()), c);
    }
}

TEST(ProgramCommand, EditorGetsTheFileAsOneQuotedArgument) {
    const TDisk disk;
    const std::u16string file = u"C:\\My Docs\\a b.txt";
    struct Row {
        const char16_t* editPath;
        std::u16string commandLine;
        TCommandFault fault;
    } rows[] = {
        {u"C:\\My Tools\\ed.exe", u"\"C:\\My Tools\\ed.exe\" \"" + file + u"\"", None},
        {u"C:\\tools\\ed.exe -n", u"\"C:\\tools\\ed.exe\" -n \"" + file + u"\"", None},
        {u"C:\\tools\\ed.com -x", u"\"C:\\tools\\ed.com\" -x \"" + file + u"\"", None},
        {u"\"C:\\My Tools\\ed.exe\" -n", u"\"C:\\My Tools\\ed.exe\" -n \"" + file + u"\"", None},
        {u"notepad.exe", u"\"C:\\Windows\\system32\\notepad.exe\" \"" + file + u"\"", None},
        {u"", u"", Empty},
        {u"C:\\gone\\ed.exe", u"", Missing},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(codepage::AnsiFromUtf16(r.editPath));
        const TProgramCall call = EditorCall(r.editPath, file, disk.Places());
        EXPECT_EQ(call.Fault, r.fault);
        if (r.fault == None) {
            EXPECT_EQ(call.WideCommandLine(), r.commandLine);
        }
        EXPECT_EQ(CommandFaultText(call).empty(), r.fault == None);
    }
    // Without a file, only the editor; a crafted name cannot leave its quotes.
    EXPECT_EQ(EditorCall(u"notepad.exe", u"", disk.Places()).WideCommandLine(),
              u"\"C:\\Windows\\system32\\notepad.exe\"");
    EXPECT_EQ(EditorCall(u"notepad.exe", u"a\" /evil \"b", disk.Places()).WideArgs(),
              u"\"a /evil b\"");
    // A drive root or a folder ending in "\": its backslashes are doubled
    // before the closing quote, so the program reads the path, not a quote.
    EXPECT_EQ(EditorCall(u"notepad.exe", u"C:\\", disk.Places()).WideArgs(), u"\"C:\\\\\"");
    EXPECT_EQ(EditorCall(u"notepad.exe", u"C:\\a b\\", disk.Places()).WideArgs(),
              u"\"C:\\a b\\\\\"");
    // A UTF-16 name the code page cannot hold goes to the editor whole.
    const std::u16string wide = u"C:\\한글\\note \U0001F600.txt";
    EXPECT_EQ(EditorCall(u"C:\\tools\\ed.exe -n", wide, disk.Places()).WideCommandLine(),
              u"\"C:\\tools\\ed.exe\" -n \"" + wide + u"\"");
}

TEST(ProgramCommand, LongNamesPassWholeUpToThePlatformLimit) {
    TDisk disk;
    const std::u16string folder = u"C:\\" + std::u16string(300, u'd') + u"\\";
    disk.files.insert(folder + u"tool.exe");
    const std::u16string longFile = folder + std::u16string(200, u'r') + u"\\report.txt";
    const TProgramCall call = EditorCall(folder + u"tool.exe -q", longFile, disk.Places());
    ASSERT_TRUE(call.Startable());
    EXPECT_EQ(call.WideCommandLine(), u"\"" + folder + u"tool.exe\" -q \"" + longFile + u"\"");

    // The command line u"\"program\" args" just at the limit starts; one unit more does not.
    const std::u16string program = u"C:\\tools\\ed.exe";
    const std::size_t room = MaxCommandLineUnits - (program.size() + 3);
    EXPECT_TRUE(
        ResolveCommand(program + u" " + std::u16string(room, u'a'), disk.Places()).Startable());
    const TProgramCall tooLong =
        ResolveCommand(program + u" " + std::u16string(room + 1, u'a'), disk.Places());
    EXPECT_EQ(tooLong.Fault, TCommandFault::TooLong);
    EXPECT_NE(CommandFaultText(tooLong).find("32766"), std::string::npos);
    EXPECT_EQ(EditorCall(program, std::u16string(room, u'f'), disk.Places()).Fault,
              TCommandFault::TooLong);
}

TEST(ProgramCommand, StartOrExplainStartsOnlyWhatResolved) {
    const TDisk disk;
    int started = 0;
    const auto start = [&](const TProgramCall&) { return ++started, true; };
    EXPECT_EQ(StartOrExplain(ResolveCommand(u"notepad.exe", disk.Places()), start), "");
    EXPECT_NE(StartOrExplain(ResolveCommand(u"spy.exe", disk.Places()), start), "");
    EXPECT_EQ(started, 1);
    const auto refuse = [](const TProgramCall&) { return false; };
    EXPECT_NE(StartOrExplain(ResolveCommand(u"notepad.exe", disk.Places()), refuse)
                  .find("C:\\Windows\\system32\\notepad.exe"),
              std::string::npos);
}
