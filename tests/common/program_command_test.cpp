#include "common/program_command.h"

#include "common/code_page.h"
#include "tests/support/command_cases.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using command_cases::Empty;
using command_cases::Missing;
using command_cases::None;
using command_cases::TDisk;
} // namespace

// The table the customise dialog's split passes too (cmd_text_test.cpp).
TEST(ProgramCommand, ProgramIsTheFileTheCommandNamesByOneRule) {
    const TDisk disk;
    for (const command_cases::TCase& c : command_cases::Cases) {
        SCOPED_TRACE(codepage::AnsiFromUtf16(c.command));
        const TProgramCall call = ResolveCommand(c.command, disk.Places());
        EXPECT_EQ(call.Fault, c.fault);
        EXPECT_EQ(call.Program, c.program);
        if (c.fault == None) {
            EXPECT_EQ(call.Args, c.args);
        }
        EXPECT_EQ(SplitCommand(c.command, disk.Places()).program, c.program);
    }
    // The message names the whole command.
    EXPECT_EQ(ResolveCommand(u"Z:\\nowhere\\calc.exe -x", disk.Places()).Missing,
              u"Z:\\nowhere\\calc.exe -x");
}

TEST(ProgramCommand, RelativeProgramsNeedTheSettingsFolderAtAnyLength) {
    TDisk disk;
    // Without a settings folder a relative program is found nowhere.
    disk.commandFolder.clear();
    EXPECT_EQ(ResolveCommand(u"tools\\ed.exe -n", disk.Places()).Fault, Missing);
    EXPECT_EQ(ResolveCommand(u".\\ed.exe", disk.Places()).Fault, Missing);
    // A settings folder far beyond MAX_PATH, on a share, with ".." steps.
    const std::u16string deep =
        u"C:\\" + std::u16string(300, u'd') + u"\\" + std::u16string(200, u'e');
    disk.commandFolder = deep;
    disk.files.insert(deep + u"\\tools\\ed.exe");
    disk.files.insert(u"C:\\" + std::u16string(300, u'd') + u"\\up.exe");
    EXPECT_EQ(ResolveCommand(u"tools\\ed.exe -n", disk.Places()).Program,
              deep + u"\\tools\\ed.exe");
    EXPECT_EQ(ResolveCommand(u"tools\\..\\..\\up.exe", disk.Places()).Program,
              u"C:\\" + std::u16string(300, u'd') + u"\\up.exe");
    disk.commandFolder = u"\\\\server\\share\\sets\\";
    disk.files.insert(u"\\\\server\\share\\ed.exe");
    EXPECT_EQ(ResolveCommand(u"..\\..\\..\\ed.exe", disk.Places()).Program,
              u"\\\\server\\share\\ed.exe");
    EXPECT_EQ(ResolveCommand(u"\\ed.exe", disk.Places()).Program, u"\\\\server\\share\\ed.exe");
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
    // A batch file's interpreter would expand "%NAME%" inside the quotes: such a
    // name is refused for it, with a message naming the file; any other editor
    // gets it as it is.
    for (const char16_t* batch : {u"C:\\bin\\run.bat", u"C:\\bin\\RUN.CMD -x"}) {
        TDisk withCmd = disk;
        withCmd.files.insert(u"C:\\bin\\RUN.CMD");
        const TProgramCall refused =
            EditorCall(batch, u"C:\\%USERNAME%\\a%b.txt", withCmd.Places());
        EXPECT_EQ(refused.Fault, TCommandFault::BatchFileName);
        EXPECT_NE(CommandFaultText(refused).find("%USERNAME%"), std::string::npos);
        EXPECT_TRUE(EditorCall(batch, u"C:\\docs\\a.txt", withCmd.Places()).Startable());
    }
    EXPECT_EQ(EditorCall(u"C:\\tools\\ed.exe", u"C:\\%USERNAME%.txt", disk.Places()).WideArgs(),
              u"\"C:\\%USERNAME%.txt\"");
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
    // The folder alone has 304 units, 3 for the drive, 300 letters and a backslash, which is
    // beyond the 260 of MAX_PATH.
    const std::u16string folder = u"C:\\" + std::u16string(300, u'd') + u"\\";
    disk.files.insert(folder + u"tool.exe");
    const std::u16string longFile = folder + std::u16string(200, u'r') + u"\\report.txt";
    const TProgramCall call = EditorCall(folder + u"tool.exe -q", longFile, disk.Places());
    // Stops here if the editor did not resolve, as the command line below would mean nothing.
    ASSERT_TRUE(call.Startable());
    EXPECT_EQ(call.WideCommandLine(), u"\"" + folder + u"tool.exe\" -q \"" + longFile + u"\"");

    // The command line u"\"program\" args" just at the limit starts; one unit more does not.
    const std::u16string program = u"C:\\tools\\ed.exe";
    // The built line has two quotes and a blank besides program and arguments, hence the 3. The
    // program has 15 units, so the arguments may take the limit less 18.
    const std::size_t room = MaxCommandLineUnits - (program.size() + 3);
    EXPECT_TRUE(
        ResolveCommand(program + u" " + std::u16string(room, u'a'), disk.Places()).Startable());
    const TProgramCall tooLong =
        ResolveCommand(program + u" " + std::u16string(room + 1, u'a'), disk.Places());
    EXPECT_EQ(tooLong.Fault, TCommandFault::TooLong);
    EXPECT_NE(CommandFaultText(tooLong).find("32766"), std::string::npos);
    // The file name of the same length fails because it gets quotes of its own: 15 + 3 + room + 2
    // is two units over the limit.
    EXPECT_EQ(EditorCall(program, std::u16string(room, u'f'), disk.Places()).Fault,
              TCommandFault::TooLong);
}

TEST(ProgramCommand, StartOrExplainStartsOnlyWhatResolved) {
    const TDisk disk;
    int started = 0;
    // Counts the call and then reports success through the comma operator.
    const auto start = [&](const TProgramCall&) { return ++started, true; };
    EXPECT_EQ(StartOrExplain(ResolveCommand(u"notepad.exe", disk.Places()), start), "");
    EXPECT_NE(StartOrExplain(ResolveCommand(u"spy.exe", disk.Places()), start), "");
    // The unresolved spy.exe must not have reached the callback, so the count stays at one.
    EXPECT_EQ(started, 1);
    const auto refuse = [](const TProgramCall&) { return false; };
    // A refusal by the callback also gives a message, and it names the full resolved path rather
    // than the bare name typed.
    EXPECT_NE(StartOrExplain(ResolveCommand(u"notepad.exe", disk.Places()), refuse)
                  .find("C:\\Windows\\system32\\notepad.exe"),
              std::string::npos);
}
