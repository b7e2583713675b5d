// The launcher menu editor on the shared tables: what each step stores and what
// the page is left showing.
#include "customise/launcher_editor.h"

#include "tests/support/command_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The text of a number, in UTF-16.
std::u16string Number(int n) {
    // Decimal digits are ASCII, so each char widens to the same UTF-16 unit.
    const std::string digits = std::to_string(n);
    return std::u16string(digits.begin(), digits.end());
}

// Tables where every name and path says where it stands: "m3" / "C:\m3\m3.exe"
// for main entry 3, "s3.5" / "C:\s3\s5.exe -5" for entry 5 of its sub-menu.
class LauncherEditorTest : public ::testing::Test {
  protected:
    // Row 0 of the tables is the main menu and row i + 1 the sub-menu of main entry i: entry 5
    // under main entry 3 is AppName[4][5], "s3.5". Even main entries are programs and odd ones
    // sub-menu titles, so neighbours differ in mode and an exchange of modes shows.
    void SetUp() override {
        for (int i = 0; i < LauncherEntries; ++i) {
            shared.AppName[0][i] = "m" + std::to_string(i);
            shared.AppPath[0][i] = u"C:\\m" + Number(i) + u"\\m" + Number(i) + u".exe";
            shared.AppMode[i] =
                i % 2 == 0 ? TLauncherEntryKind::Program : TLauncherEntryKind::SubMenu;
            for (int j = 0; j < LauncherEntries; ++j) {
                shared.AppName[i + 1][j] = "s" + std::to_string(i) + "." + std::to_string(j);
                shared.AppPath[i + 1][j] =
                    u"C:\\s" + Number(i) + u"\\s" + Number(j) + u".exe -" + Number(j);
            }
        }
        // Fill comes last because it loads the page from the tables as they stand at that moment.
        editor.Fill();
    }
    std::string Name(int row, int entry) const { return shared.AppName[row][entry].Str(); }

    // The editor is built from the three members above it, and members are initialised in order of
    // declaration, so it has to stay last.
    TBarState shared;
    TCustomiseDrafts work;
    const command_cases::TDisk disk;
    TLauncherEditor editor{shared, work, disk.Places()};
};

// The box keeps the folder of the program that starts (C:\bin\run.bat exists).
TEST(CommittedCommandTest, BoxTextFollowsTheProgramsFolderAndAnUntouchedBoxKeepsTheCommand) {
    const command_cases::TDisk disk;
    const struct {
        // The stored command is the folder of the working command's program followed by the box
        // text: "C:\bin\run.bat -x" with "run.bat -y" gives "C:\bin\run.bat -y". Old arguments are
        // dropped, a relative folder such as "tools\" is kept, and spaces in the folder do not end
        // the program's name. A box with nothing but spaces counts as empty.
        const char16_t *working, *box, *stored;
    } cases[] = {
        {u"C:\\Tools\\App.exe -x", u"App.exe -x", u"C:\\Tools\\App.exe -x"},
        {u"C:\\Tools\\App.exe -x", u"Other.exe -y", u"C:\\Tools\\Other.exe -y"},
        {u"C:\\bin\\run.bat -x", u"run.bat -y", u"C:\\bin\\run.bat -y"},
        {u"C:\\bin\\run.bat", u"run.bat", u"C:\\bin\\run.bat"},
        {u"C:\\bin\\run.bat", u"go.bat", u"C:\\bin\\go.bat"},
        {u"C:\\Tools\\app.exe/x", u"app.exe/y", u"C:\\Tools\\app.exe/y"},
        {u"C:\\Program Files\\x y\\a.exe -n", u"a.exe -m", u"C:\\Program Files\\x y\\a.exe -m"},
        {u"tools\\ed.exe", u"ed.exe -n", u"tools\\ed.exe -n"},
        {u"", u"New.exe", u"New.exe"},
        // An emptied box empties the command: no folder is left behind to open.
        {u"C:\\Tools\\App.exe", u"", u""},
        {u"C:\\bin\\run.bat -x", u"  ", u""},
        // Names the code page cannot hold, in the folder and in the box.
        {u"C:\\Tööls 한글\\éd \U0001F600.exe -x", u"éd \U0001F600.exe -x",
         u"C:\\Tööls 한글\\éd \U0001F600.exe -x"},
        {u"C:\\Tööls 한글\\éd.exe", u"한 \U0001F600.exe", u"C:\\Tööls 한글\\한 \U0001F600.exe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommittedCommand(c.working, c.box, disk.Places()), c.stored);
}

TEST_F(LauncherEditorTest, FillShowsMainEntryZeroAndItsSubMenu) {
    EXPECT_EQ(editor.mainItems[7], "m7");
    EXPECT_EQ(editor.mainNameText, "m0");
    // The box leaves out the folder. The full command is held in the drafts, and registering takes
    // the folder from there.
    EXPECT_EQ(editor.mainCommandText, u"m0.exe");
    EXPECT_EQ(work.mainEntryCommand, u"C:\\m0\\m0.exe");
    EXPECT_FALSE(editor.isTitle);
    EXPECT_EQ(editor.subItems[7], "s0.7");
    EXPECT_EQ(editor.subCommandText, u"s0.exe -0");
    EXPECT_EQ(work.subEntryCommand, u"C:\\s0\\s0.exe -0");
    EXPECT_EQ(editor.MainEntry(), 0);
    EXPECT_EQ(editor.SubEntry(), 0);
}

TEST_F(LauncherEditorTest, SelectingAnotherMainEntryShowsSubEntryZeroOfItsSubMenu) {
    // Leaves sub-entry 0 first, so that the return to it below is seen.
    editor.SelectSub(4);
    editor.isTitle = false; // the check box changed but not registered
    editor.SelectMain(3);
    EXPECT_EQ(editor.MainEntry(), 3);
    EXPECT_EQ(editor.SubEntry(), 0);
    EXPECT_TRUE(editor.isTitle) << "the stored title state is shown again";
    EXPECT_EQ(shared.AppMode[3], TLauncherEntryKind::SubMenu);
    EXPECT_EQ(editor.subItems[0], "s3.0");
    EXPECT_EQ(editor.subNameText, "s3.0");
    // Entry 0 has the same box text in each sub-menu, so the folder in the working command is what
    // proves that the row of main entry 3 was read.
    EXPECT_EQ(editor.subCommandText, u"s0.exe -0");
    EXPECT_EQ(work.subEntryCommand, u"C:\\s3\\s0.exe -0");
    editor.SelectSub(6);
    EXPECT_EQ(editor.subCommandText, u"s6.exe -6");
    EXPECT_EQ(work.subEntryCommand, u"C:\\s3\\s6.exe -6");
}

TEST_F(LauncherEditorTest, RegisterKeepsSixteenBytesAndRebuildsThePathFromTheWorkingFolder) {
    struct Case {
        const char* what;
        std::string typed, stored;
    };
    // The limit is in bytes, but a double-byte character is not split. Fifteen letters and one
    // such character would need 17 bytes, so the character is dropped whole and 15 remain. Of ten
    // double-byte characters eight fit, exactly 16 bytes.
    const Case cases[] = {
        {"20 single-byte characters", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
        {"a double-byte character across byte 16", "ABCDEFGHIJKLMNO" + std::string("表示"),
         "ABCDEFGHIJKLMNO"},
        {"eight double-byte characters and more", "設定設定設定設定設定", "設定設定設定設定"},
        {"empty: a free entry", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Selecting again reloads the boxes and the working command from the table. After the
        // first round the path is C:\m2\Other.exe -y, whose folder is still C:\m2, so each round
        // expects the same path.
        editor.SelectMain(2);
        editor.mainNameText = c.typed;
        editor.mainCommandText = u"Other.exe -y";
        // Entry 2 starts as a program, so the mode checked below comes from this box at
        // registration.
        editor.isTitle = true;
        editor.RegisterMain();
        EXPECT_EQ(Name(0, 2), c.stored);
        EXPECT_EQ(editor.mainItems[2], c.typed) << "the list shows what was typed";
        EXPECT_EQ(shared.AppPath[0][2], u"C:\\m2\\Other.exe -y");
        EXPECT_EQ(shared.AppMode[2], TLauncherEntryKind::SubMenu);
    }
    // Unchanged texts register the entry unchanged, folder included.
    editor.SelectMain(4);
    editor.RegisterMain();
    EXPECT_EQ(shared.AppPath[0][4], u"C:\\m4\\m4.exe");
    EXPECT_EQ(shared.AppMode[4], TLauncherEntryKind::Program);
    // A sub-entry likewise, in the sub-menu row of the main entry.
    editor.SelectSub(5);
    editor.subNameText = "ABCDEFGHIJKLMNOPQRST";
    editor.subCommandText = u"";
    editor.RegisterSub();
    // Main entry 4 is selected, so its sub-menu is row 5.
    EXPECT_EQ(Name(5, 5), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(shared.AppPath[5][5], u"") << "an emptied box empties the command";
}

TEST_F(LauncherEditorTest, PickedFileReachesTheTableOnlyWhenRegistered) {
    editor.SelectMain(1);
    // Picking replaces the working command and the box text only. The table keeps the old path
    // until RegisterMain joins the picked folder with whatever the box then holds, here with " -z"
    // added.
    editor.PickMainCommand(u"D:\\Picked\\Tool.exe");
    EXPECT_EQ(editor.mainCommandText, u"Tool.exe");
    EXPECT_EQ(shared.AppPath[0][1], u"C:\\m1\\m1.exe");
    editor.mainCommandText += u" -z";
    editor.RegisterMain();
    EXPECT_EQ(shared.AppPath[0][1], u"D:\\Picked\\Tool.exe -z");
    editor.PickSubCommand(u"D:\\Sub\\S.exe");
    editor.RegisterSub();
    // Main entry 1 is still selected, and selecting it chose sub-entry 0, hence row 2, entry 0.
    EXPECT_EQ(shared.AppPath[2][0], u"D:\\Sub\\S.exe");
}

// Deleting clears the name and the command and nothing else. The entry stays a title and its row
// of sub-entries stays filled, so a new name can be registered over the same sub-menu.
TEST_F(LauncherEditorTest, DeletingASubMenuTitleKeepsItsModeAndItsSubMenu) {
    editor.SelectMain(3);
    editor.DeleteMain();
    EXPECT_EQ(Name(0, 3), "");
    EXPECT_EQ(shared.AppPath[0][3], u"");
    EXPECT_EQ(editor.mainItems[3], "");
    EXPECT_EQ(editor.mainNameText, "");
    EXPECT_EQ(editor.mainCommandText, u"");
    EXPECT_EQ(shared.AppMode[3], TLauncherEntryKind::SubMenu);
    EXPECT_EQ(Name(4, 7), "s3.7");
    editor.SelectSub(2);
    editor.DeleteSub();
    EXPECT_EQ(Name(4, 2), "");
    EXPECT_EQ(shared.AppPath[4][2], u"");
    EXPECT_EQ(editor.subItems[2], "");
    // The entries behind a deleted one do not close up: the slot stays empty and entry 3 keeps its
    // place.
    EXPECT_EQ(Name(4, 3), "s3.3");
}

// A main entry is spread over three places: its cell in row 0, its AppMode and its sub-menu row.
// All three have to be exchanged together, or a title would open its neighbour's sub-menu. Here
// entries 1 and 2 change places, and with them rows 2 and 3.
TEST_F(LauncherEditorTest, MovingMainEntryTwoUpTakesItsModeAndSubMenuAlong) {
    editor.SelectMain(2);
    editor.MoveMainUp();
    EXPECT_EQ(Name(0, 1), "m2");
    EXPECT_EQ(Name(0, 2), "m1");
    EXPECT_EQ(shared.AppPath[0][1], u"C:\\m2\\m2.exe");
    EXPECT_EQ(shared.AppMode[1], TLauncherEntryKind::Program);
    EXPECT_EQ(shared.AppMode[2], TLauncherEntryKind::SubMenu);
    for (int j = 0; j < LauncherEntries; ++j) {
        EXPECT_EQ(Name(2, j), "s2." + std::to_string(j));
        EXPECT_EQ(Name(3, j), "s1." + std::to_string(j));
        EXPECT_EQ(shared.AppPath[3][j], u"C:\\s1\\s" + Number(j) + u".exe -" + Number(j));
    }
    // The selection follows the moved entry, so repeated moves carry the same one along, and the
    // boxes and the sub-menu list still show it.
    EXPECT_EQ(editor.MainEntry(), 1);
    EXPECT_EQ(editor.mainItems[1], "m2");
    EXPECT_EQ(editor.mainItems[2], "m1");
    EXPECT_EQ(editor.mainNameText, "m2");
    EXPECT_FALSE(editor.isTitle);
    EXPECT_EQ(editor.subItems[0], "s2.0");
    // Down again puts everything back.
    editor.MoveMainDown();
    EXPECT_EQ(Name(0, 1), "m1");
    EXPECT_EQ(Name(2, 0), "s1.0");
    EXPECT_EQ(Name(3, 0), "s2.0");
    EXPECT_EQ(editor.MainEntry(), 2);
}

TEST_F(LauncherEditorTest, MovesBeyondTheEndsChangeNothing) {
    struct Case {
        const char* what;
        int mainEntry, subEntry;
        std::function<void(TLauncherEditor&)> move;
    };
    // Entries run from 0 to 7. The sub-menu cases use main entry 5, which has neighbours on both
    // sides, so a move that touched the main menu by mistake would show.
    const Case cases[] = {
        {"main 0 up", 0, 0, [](TLauncherEditor& e) { e.MoveMainUp(); }},
        {"main 7 down", 7, 0, [](TLauncherEditor& e) { e.MoveMainDown(); }},
        {"sub 0 up", 5, 0, [](TLauncherEditor& e) { e.MoveSubUp(); }},
        {"sub 7 down", 5, 7, [](TLauncherEditor& e) { e.MoveSubDown(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.SelectMain(c.mainEntry);
        // The order matters, since SelectMain goes back to sub-entry 0.
        editor.SelectSub(c.subEntry);
        // A copy of the whole state, taken after the selections, so any difference found below
        // comes from the move.
        const TBarState before = shared;
        c.move(editor);
        EXPECT_EQ(editor.MainEntry(), c.mainEntry);
        EXPECT_EQ(editor.SubEntry(), c.subEntry);
        EXPECT_EQ(shared.AppName, before.AppName);
        EXPECT_EQ(shared.AppPath, before.AppPath);
        EXPECT_EQ(shared.AppMode, before.AppMode);
    }
}

// Main entry 6 has its sub-menu in row 7. Moving down takes "s6.3" from entry 3 to 4. The first
// move up restores the order, and the second exchanges it with "s6.2", which leaves it at entry 2
// and "s6.2" at 3.
TEST_F(LauncherEditorTest, MovingASubEntryExchangesItWithItsNeighbour) {
    editor.SelectMain(6);
    editor.SelectSub(3);
    editor.MoveSubDown();
    EXPECT_EQ(Name(7, 3), "s6.4");
    EXPECT_EQ(Name(7, 4), "s6.3");
    // The command has to travel with the name, and the boxes go on showing the moved entry.
    EXPECT_EQ(shared.AppPath[7][4], u"C:\\s6\\s3.exe -3");
    EXPECT_EQ(editor.SubEntry(), 4);
    EXPECT_EQ(editor.subNameText, "s6.3");
    EXPECT_EQ(editor.subCommandText, u"s3.exe -3");
    editor.MoveSubUp();
    editor.MoveSubUp();
    EXPECT_EQ(Name(7, 2), "s6.3");
    EXPECT_EQ(Name(7, 3), "s6.2");
    EXPECT_EQ(editor.SubEntry(), 2);
    EXPECT_EQ(Name(0, 6), "m6") << "the main menu is left alone";
}

} // namespace
