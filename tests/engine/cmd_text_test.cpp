// The customise dialog's split of a command: the same table the start passes
// (program_command_test.cpp), so the folder a box keeps is the folder of the
// program that runs.
#include "engine/cmd_text.h"

#include "common/code_page.h"
#include "tests/support/command_cases.h"

#include <gtest/gtest.h>

TEST(CmdText, BoxShowsWhatFollowsTheFolderOfTheProgramThatStarts) {
    const command_cases::TDisk disk;
    for (const command_cases::TCase& c : command_cases::Cases) {
        SCOPED_TRACE(codepage::AnsiFromUtf16(c.command));
        const std::u16string shown = CmdNameArgs(c.command, disk.Places());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(CmdDir(c.command, disk.Places()) + shown, c.command);
    }
}

TEST(CmdText, ThousandCharacterTextIsSplitWhole) {
    command_cases::TDisk disk;
    const std::u16string folder = u"C:\\" + std::u16string(600, u'd') + u"\\";
    const std::u16string args = u" " + std::u16string(390, u'a');
    const std::u16string text = folder + u"p.exe" + args;
    disk.files.insert(folder + u"p.exe");
    ASSERT_GT(text.size(), 999u);
    EXPECT_EQ(CmdNameArgs(text, disk.Places()), u"p.exe" + args);
    EXPECT_EQ(CmdDir(text, disk.Places()), folder);
}
