// The customise dialog end to end: what its pages show, what OK stores, saves,
// relaunches and arranges, and what Cancel, the keys and the waits do.
#include "common/code_page.h"
#include "common/ini_file.h"
#include "customise/win/customise_ids.h"
#include "tests/customise_wine/customise_fixture.h"
#include "tests/support/z_order.h"

#include <commctrl.h>

namespace ids = customise_ids;

namespace {

// Gives screen coordinates, so the result compares directly with the fixture's bar, which lies at
// 100, 50 to 500, 90. The rectangle starts zeroed, so a failed call does not hand back stray
// values.
RECT WindowRectOf(THandle w) {
    RECT r{};
    GetWindowRect(ToHwnd(w), &r);
    return r;
}

// A command text of 200 bytes and more.
const std::string& LongCommand() {
    // 190 + 5 + 20 = 215 bytes. The space ends the program name, and there is no backslash, so the
    // text carries no folder of its own.
    static const std::string text = std::string(190, 'x') + ".exe " + std::string(20, 'y');
    return text;
}

// Closes the next message box of this thread and keeps its text.
std::string messageBoxText;

// Called once for each top-level window of the thread. TRUE moves on to the next one; FALSE stops
// at the first dialog box, so one pass closes at most one.
BOOL CALLBACK CloseMessageBox(HWND w, LPARAM) {
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    // #32770 is the window class Windows gives its own dialog boxes, message boxes among them.
    if (std::string(cls) != "#32770")
        return TRUE;
    char text[512] = {};
    // A message box keeps its text in a static control whose id is 0xFFFF.
    GetDlgItemTextA(w, 0xFFFF, text, sizeof text);
    messageBoxText = text;
    // Posted, not sent: the box closes from its own message loop, after the enumeration has
    // returned.
    PostMessageA(w, WM_COMMAND, IDOK, 0);
    return FALSE;
}

// Runs from the message loop of the box itself, since a modal box still dispatches this thread's
// timers. It ticks again until a box has been found and its text kept, then stops its own timer. A
// box without text would leave it ticking.
void CALLBACK CloseMessageBoxSoon(HWND, UINT, UINT_PTR timer, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), CloseMessageBox, 0);
    if (!messageBoxText.empty())
        KillTimer(nullptr, timer);
}

} // namespace

TEST_F(CustomiseFixture, FormHasItsCaptionSizePagesAndOwner) {
    TCustomiseDialog& d = OpenDialog();
    EXPECT_EQ(d.Text(), "Wingbarｶｽﾀﾏｲｽﾞ");
    EXPECT_EQ(d.ClientWidth(), 330);
    EXPECT_EQ(d.ClientHeight(), 266);
    EXPECT_EQ(GetWindow(d.Handle(), GW_OWNER), app.Handle());
    const RECT tab = d.pagesTab.Bounds();
    EXPECT_EQ(tab.right - tab.left, 330);
    EXPECT_EQ(tab.bottom - tab.top, 225);
    ASSERT_EQ(d.pagesTab.PageCount(), 6);
    char text[32] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(d.pagesTab.Handle(), TCM_GETITEMA, 4, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, "PopUp");
    EXPECT_EQ(d.pagesTab.PageIndex(), 0);
    EXPECT_EQ(d.hints.Text(Control(ids::SplitScroll)), "窓比率");
    EXPECT_EQ(d.hints.Text(Control(ids::UserProgram1BrowseButton)), "参照1");
    EXPECT_EQ(d.HelpFile(), testing_util::Utf16Of(folder + "\\Wingbar.HLP"));
}

// Follows one OK through its results in turn: the shared values, the host callbacks, the settings
// file and the real window positions. Both slots hold live windows, so that there is a group to
// arrange.
TEST_F(CustomiseFixture, OkStoresStyleSplitAndTraySavesThemAndArrangesTheGroup) {
    const THandle a = desk.Open("window A " + token);
    const THandle b = desk.Open("window B " + token);
    shared.WinSet.SlotA.Handle = a;
    shared.WinSet.SlotB.Handle = b;
    bool barDisabled = false;
    const int result = Run([&] {
        // Has to be read while the dialog is up, because the bar is enabled again by the time Run
        // returns.
        barDisabled = !IsWindowEnabled(bar->Handle());
        EXPECT_TRUE(SendMessageA(Control(ids::WideStyleRadio), BM_GETCHECK, 0, 0));
        Check(ids::TallStyleRadio);
        ScrollTo(ids::SplitScroll, 70);
        EXPECT_EQ(TextOf(ids::SplitValueLabel), "70");
        Check(ids::TrayCheck);
        Check(ids::BarFixCheck);
        PostClick(ids::OkButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(barDisabled) << "the bar is disabled while the dialog is shown";
    EXPECT_TRUE(IsWindowEnabled(bar->Handle()));
    EXPECT_EQ(shared.WinSet.Style, TLayoutStyle::SideBySide);
    EXPECT_EQ(shared.WinSet.Split, 70);
    EXPECT_EQ(shared.Tray, TTrayMode::On);
    EXPECT_EQ(shared.BarFix, TBarFrame::Fixed);
    // The fixture starts trayShown at -1 and layouts at 0, so a 1 here means that the callback
    // really ran, with the icon switched on.
    EXPECT_EQ(trayShown, 1);
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(IniInt("Mode", "Style"), 1);
    EXPECT_EQ(IniInt("Mode", "Split"), 70);
    EXPECT_EQ(IniInt("Mode", "Tray"), 1);
    EXPECT_EQ(IniInt("Mode", "Bar"), 1);
    // Side by side under the bar, A taking 70 % of the width.
    const RECT ra = WindowRectOf(a), rb = WindowRectOf(b);
    EXPECT_EQ(ra.top, 90);
    EXPECT_EQ(rb.top, 90);
    EXPECT_EQ(ra.left, 100);
    EXPECT_EQ(ra.right, rb.left);
    // The group runs from the bar's left edge at 100 to GroupRight at 500. 70 % of those 400
    // pixels is 280, so A ends at 380, where B begins.
    EXPECT_EQ(ra.right - ra.left, 280);
}

// OK saves by the exit's rule: a group whose place lies on no monitor (its
// monitor gone) does not store that place; the file keeps the last one.
TEST_F(CustomiseFixture, OkStoresNoPlaceOnNoMonitor) {
    const int beyond =
        GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN) + 1000;
    for (const bool onAMonitor : {true, false}) {
        SCOPED_TRACE(onAMonitor);
        TWinSet& set = shared.WinSet;
        const int left = onAMonitor ? 120 : beyond;
        set.BarSlot.Left = left, set.BarSlot.Right = left + 400;
        set.GroupRight = left + 400;
        EXPECT_EQ(Run([&] { PostClick(ids::OkButton); }), IDOK);
        EXPECT_EQ(IniInt("Pos", "Left"), 120) << "the last place on a monitor";
    }
}

TEST_F(CustomiseFixture, SplitOutsideTheScrollRangeIsShownAndStoredWithinIt) {
    // The range is 20 to 80: 10 is raised to 20 and 95 lowered to 80, while both ends and a value
    // between them stay as they are.
    const struct {
        int stored, shown;
    } cases[] = {{10, 20}, {95, 80}, {20, 20}, {80, 80}, {45, 45}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        shared.WinSet.Split = c.stored;
        std::string shown;
        // Run reuses a dialog that is already open, so each case opens a new one after setting its
        // stored value.
        OpenDialog();
        EXPECT_EQ(Run([&] {
                      shown = TextOf(ids::SplitValueLabel);
                      PostClick(ids::OkButton);
                  }),
                  IDOK);
        EXPECT_EQ(shown, std::to_string(c.shown));
        // OK alone changes the stored value here: nobody touched the scroll bar, yet a stored 95
        // comes back as 80.
        EXPECT_EQ(shared.WinSet.Split, c.shown);
        EXPECT_EQ(IniInt("Mode", "Split"), c.shown);
    }
}

// The folder kept behind a box is the folder of the program that starts: a
// batch file in a folder with a blank keeps it when its arguments change.
TEST_F(CustomiseFixture, CommandsAreShownWithoutTheirFolderAndStoredWithIt) {
    const std::string batchFolder = folder + "\\x y";
    CreateDirectoryA(batchFolder.c_str(), nullptr);
    testing_util::WriteAll(testing_util::WideOf(batchFolder + "\\run.bat"), "@echo off\r\n");
    const struct {
        std::string stored, shown, typed, committed;
    } cases[] = {
        {"C:\\Tools\\App.exe -x", "App.exe -x", "Other.exe -y", "C:\\Tools\\Other.exe -y"},
        {"C:\\bin\\run.bat", "run.bat", "run.bat", "C:\\bin\\run.bat"}, // untouched
        {"C:\\bin\\run.bat", "run.bat", "go.bat", "C:\\bin\\go.bat"},
        {batchFolder + "\\run.bat -x", "run.bat -x", "run.bat -y", batchFolder + "\\run.bat -y"},
        {"C:\\Tools\\App.exe -x", "App.exe -x", "", ""}, // emptied: no folder left to open
        {"", "", "New.exe", "New.exe"},
        {"C:\\Tools\\App.exe -x", "App.exe -x", LongCommand(), "C:\\Tools\\" + LongCommand()},
    };
    // Window A runs user program 1 and stays so: no window is closed or started.
    const THandle a = desk.Open("window A " + token);
    shared.WinSet.SlotA.Handle = a;
    shared.WinSet.AppA = TWindowProgram::UserProgram1;
    shared.AKey = u"window A";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        shared.AFile = testing_util::Utf16Of(c.stored);
        shared.BFile = testing_util::Utf16Of(c.stored);
        std::string shownA, shownB;
        OpenDialog();
        EXPECT_EQ(Run([&] {
                      shownA = TextOf(ids::UserProgram1CommandEdit);
                      shownB = TextOf(ids::UserProgram2CommandEdit);
                      Type(ids::UserProgram1CommandEdit, c.typed);
                      Type(ids::UserProgram1KeyEdit, "Key1");
                      PostClick(ids::OkButton);
                  }),
                  IDOK);
        EXPECT_EQ(shownA, c.shown);
        EXPECT_EQ(shownB, c.shown);
        EXPECT_EQ(shared.AFile, testing_util::Utf16Of(c.committed));
        EXPECT_EQ(shared.BFile, testing_util::Utf16Of(c.stored));
        EXPECT_EQ(shared.AKey, u"Key1");
        EXPECT_EQ(IniString("WinApp", "AFile"), c.committed);
        EXPECT_EQ(shared.WinSet.SlotA.Handle, a);
        EXPECT_TRUE(IsWindow(ToHwnd(a)));
    }
}

// Commands and folders the code page cannot hold: shown whole in their boxes,
// kept whole when left as shown or when typed, and saved whole.
TEST_F(CustomiseFixture, CommandsAndFoldersOutsideTheCodePageAreShownAndKeptWhole) {
    // Names outside the code page stay out of the assertions' own texts.
    const std::u16string tools = u"C:\\Tööls 한글 \U0001F600\\";
    const std::u16string program = u"éd.exe -x", editor = u"표.exe", entry = u"launch é.exe";
    const std::wstring typed = L"한 \U0001F600.exe -y", typedFolder = L"D:\\Ünï 한";
    shared.AFile = tools + program;
    shared.BFile = tools + program;
    shared.EditPath = tools + editor;
    shared.AppPath[0][0] = tools + entry;
    const auto wideText = [&](int id) {
        wchar_t buf[1024] = {};
        GetWindowTextW(Control(id), buf, 1024);
        return std::u16string(buf, buf + lstrlenW(buf));
    };
    const auto typeWide = [&](int id, const std::wstring& text) {
        SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    };
    std::u16string shownA, shownEditor, shownEntry;
    const int result = Run([&] {
        shownA = wideText(ids::UserProgram1CommandEdit);
        shownEditor = wideText(ids::EditorCommandPanel);
        shownEntry = wideText(ids::MainCommandEdit);
        typeWide(ids::UserProgram1CommandEdit, typed);
        typeWide(ids::StartFolderAEdit, typedFolder);
        PostClick(ids::OkButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shownA, program);
    EXPECT_EQ(shownEditor, editor);
    EXPECT_EQ(shownEntry, entry);
    EXPECT_EQ(shared.AFile, tools + std::u16string(typed.begin(), typed.end()));
    EXPECT_EQ(shared.BFile, tools + program);
    EXPECT_EQ(shared.Adir, std::u16string(typedFolder.begin(), typedFolder.end()));
    const TIniFile saved = TIniFile::Load(codepage::Utf16FromAnsi(folder + "\\Wingbar.INI"));
    EXPECT_EQ(saved.Encoding(), TTextEncoding::Utf16Le);
    EXPECT_EQ(saved.ReadWideString("WinApp", "AFile", u""), shared.AFile);
    EXPECT_EQ(saved.ReadWideString("WinApp", "Adir", u""), shared.Adir);
    EXPECT_EQ(saved.ReadWideString("Pop0", "AppPath0", u""), shared.AppPath[0][0]);
}

TEST_F(CustomiseFixture, ChangingWindowAsProgramClosesTheOldWindowAndBindsTheNewOne) {
    const THandle oldA = StartHelper("old A " + token);
    const THandle b = desk.Open("window B " + token);
    shared.WinSet.SlotA.Handle = oldA;
    shared.WinSet.SlotB.Handle = b;
    shared.WinSet.AppA = TWindowProgram::Explorer;
    shared.WinSet.AppB = TWindowProgram::UserProgram2;
    const std::string caption = "new A " + token;
    shared.AFile = testing_util::Utf16Of(HelperCommand("", caption));
    shared.AKey = codepage::Utf16FromAnsi(caption);
    const int result = Run([&] {
        Check(ids::AUserProgram1Radio);
        PostClick(ids::OkButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(IsWindow(ToHwnd(oldA))) << "the old window A is closed";
    const HWND helper = FindHelper(caption);
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(shared.WinSet.SlotA.Handle, FromHwnd(helper));
    EXPECT_EQ(shared.WinSet.SlotB.Handle, b) << "window B's program did not change";
    EXPECT_EQ(shared.CurKeyA, codepage::Utf16FromAnsi(caption));
    EXPECT_EQ(shared.WinSet.AppA, TWindowProgram::UserProgram1);
    EXPECT_EQ(shared.WinSet.RunPhase, TRunPhase::Running);
    EXPECT_EQ(IniInt("WinApp", "AppA"), 1);
    EXPECT_EQ(layouts, 1);
}

TEST_F(CustomiseFixture, ChangingBothProgramsClosesBothOldWindowsAndBindsANewPair) {
    const THandle oldA = StartHelper("old A " + token);
    const THandle oldB = StartHelper("old B " + token);
    shared.WinSet.SlotA.Handle = oldA;
    shared.WinSet.SlotB.Handle = oldB;
    const std::string captionA = "new A " + token, captionB = "new B " + token;
    shared.AFile = testing_util::Utf16Of(HelperCommand("", captionA));
    shared.AKey = codepage::Utf16FromAnsi(captionA);
    shared.BFile = testing_util::Utf16Of(HelperCommand("--delay=300", captionB));
    shared.BKey = codepage::Utf16FromAnsi(captionB);
    const int result = Run([&] {
        Check(ids::AUserProgram1Radio);
        Check(ids::BUserProgram2Radio);
        PostClick(ids::OkButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(IsWindow(ToHwnd(oldA)));
    EXPECT_FALSE(IsWindow(ToHwnd(oldB)));
    EXPECT_EQ(shared.WinSet.SlotA.Handle, FromHwnd(FindHelper(captionA)));
    EXPECT_EQ(shared.WinSet.SlotB.Handle, FromHwnd(FindHelper(captionB)));
    EXPECT_NE(shared.WinSet.SlotB.Handle, 0u);
    EXPECT_EQ(shared.WinSet.RunPhase, TRunPhase::Running);
    // Arranged stacked under the bar: A above B.
    const RECT ra = WindowRectOf(shared.WinSet.SlotA.Handle);
    const RECT rb = WindowRectOf(shared.WinSet.SlotB.Handle);
    EXPECT_EQ(ra.top, 90);
    EXPECT_EQ(ra.bottom, rb.top);
}

TEST_F(CustomiseFixture, HelpWithoutItsFileSaysSoInAMessageBox) {
    // Text left from an earlier box would make the timer stop at its first tick, perhaps before
    // the new box is up, and the box would then stay open.
    messageBoxText.clear();
    const int result = Run([&] {
        // The timer has to be set before the click: SendClick does not return until the box has
        // closed, and only the timer closes it.
        SetTimer(nullptr, 0, 10, CloseMessageBoxSoon);
        SendClick(Control(ids::HelpButton));
        // Reached once the box is gone; it ends the modal dialog and so lets Run return.
        PostClick(ids::CancelButton);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_NE(messageBoxText.find(folder + "\\Wingbar.HLP"), std::string::npos) << messageBoxText;
}

TEST_F(CustomiseFixture, CancelWhileACommitWaitsEndsTheWaitWithTheOkResult) {
    const THandle oldA = StartHelper("old A " + token);
    const THandle oldB = StartHelper("old B " + token);
    shared.WinSet.SlotA.Handle = oldA;
    shared.WinSet.SlotB.Handle = oldB;
    shared.WinSet.AppA = TWindowProgram::Explorer;
    shared.WinSet.AppB = TWindowProgram::Explorer;
    const std::string caption = "hidden " + token;
    shared.BFile = testing_util::Utf16Of(HelperCommand("--hidden", caption));
    shared.BKey = codepage::Utf16FromAnsi(caption);
    const int result = Run([&] {
        Check(ids::AUserProgram2Radio);
        Check(ids::BUserProgram2Radio);
        PostClick(ids::OkButton);
        PostClick(ids::OkButton);                 // ignored while the commit waits
        PostClick(ids::UserProgram1BrowseButton); // likewise
        PostClick(ids::CancelButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shared.WinSet.RunPhase, TRunPhase::Running);
    EXPECT_EQ(shared.WinSet.SlotA.Handle, 0u);
    EXPECT_EQ(shared.WinSet.SlotB.Handle, 0u);
    EXPECT_FALSE(IsWindow(ToHwnd(oldA))) << "both old windows go before anything starts";
    EXPECT_FALSE(IsWindow(ToHwnd(oldB)));
    EXPECT_EQ(shared.CurKeyB, u"") << "window B's program was never started";
    EXPECT_EQ(layouts, 0) << "the later steps of the commit do not run";
    EXPECT_EQ(IniInt("WinApp", "AppB"), 2) << "saved before the relaunch";
    EXPECT_TRUE(PumpUntil([&] { return FindHelper(caption) != nullptr; })) << "A was started";
}

// How the user ends OK's wait.
enum class TWaitStop { CancelButton, Escape, CloseBox };

// What a look during OK's wait found, once the started program's window
// (without the keyword) stood over the group, and how it then ends the wait.
struct TWaitLook {
    HWND dialog = nullptr, bar = nullptr;
    std::string strayCaption;
    TWaitStop stop = TWaitStop::CancelButton;
    bool looked = false, okEnabled = true, topmost = false, strayOverBar = false;
    std::string line;
};
// A timer callback takes no pointer of the caller's, so the look is handed over here. It points at
// a local of the test and is valid only while Run is under way.
TWaitLook* waitLook = nullptr;

// Looks once the wait has begun: a window awaited, and the dialog saying so.
void CALLBACK LookDuringTheWait(HWND, UINT, UINT_PTR timer, DWORD) {
    TWaitLook& look = *waitLook;
    HWND stray = FindHelper(look.strayCaption);
    if (!stray || !IsWindowVisible(stray))
        return; // not yet shown: the next tick looks again
    char text[64] = {};
    GetWindowTextA(ControlById(look.dialog, ids::WaitLabel), text, sizeof text);
    if (text[0] == '\0')
        return; // the wait line not yet shown
    KillTimer(nullptr, timer);
    // As a program that puts itself in front of everything.
    SetWindowPos(stray, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    look.strayOverBar = testing_util::IsAbove(stray, look.bar);
    look.looked = true;
    look.okEnabled = IsWindowEnabled(ControlById(look.dialog, ids::OkButton)) != 0;
    look.topmost = (GetWindowLongA(look.dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    look.line = text;
    switch (look.stop) {
    case TWaitStop::CancelButton: {
        HWND cancel = ControlById(look.dialog, ids::CancelButton);
        PostMessageA(look.dialog, WM_COMMAND, MAKEWPARAM(ids::CancelButton, BN_CLICKED),
                     reinterpret_cast<LPARAM>(cancel));
        break;
    }
    case TWaitStop::Escape:
        // Where the keyboard sends it: the window with the focus.
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        break;
    case TWaitStop::CloseBox:
        PostMessageA(look.dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
}

// While OK waits for a new window the dialog says which, greys OK and stays
// above every window; Cancel, Esc and the close box end the wait. The window
// awaited had its old one closed already and its slot stays empty: the group
// is shown by the window it still has (one hidden by the old choice too),
// filling the group, and the window the new program opened, which does not
// carry the keyword, stays open below the group.
TEST_F(CustomiseFixture, WhileOkWaitsTheDialogSaysSoAndAnEndOfTheWaitLeavesNoHole) {
    const struct {
        const char* what;
        TWaitStop stop;
        TWindowChoice before;
        bool bothChanged; // A relaunched and bound, then B awaited and stopped
    } cases[] = {
        {"Cancel", TWaitStop::CancelButton, TWindowChoice::Both, false},
        {"Esc", TWaitStop::Escape, TWindowChoice::OnlyA, false},
        {"close box", TWaitStop::CloseBox, TWindowChoice::Both, false},
        {"Cancel while B is awaited", TWaitStop::CancelButton, TWindowChoice::OnlyB, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string(c.what) + " " + token;
        TWinSet& set = shared.WinSet;
        const THandle oldA = StartHelper("old A " + name);
        const THandle oldB = c.bothChanged ? StartHelper("old B " + name) : 0;
        const THandle b = c.bothChanged ? oldB : desk.Open("window B " + name);
        set.SlotA.Handle = oldA;
        set.SlotB.Handle = b;
        set.WinNum = c.before;
        set.AppA = TWindowProgram::Explorer;
        set.AppB = TWindowProgram::Explorer;
        set.RunPhase = TRunPhase::Running;
        engine.ArrangeWindows(set); // the group as the bar shows it
        TWaitLook look;
        look.strayCaption = "stray " + name;
        look.stop = c.stop;
        look.bar = bar->Handle();
        waitLook = &look;
        const std::string newA = "new A " + name;
        const std::u16string stray = testing_util::Utf16Of(HelperCommand("", look.strayCaption));
        const std::u16string never = codepage::Utf16FromAnsi("never " + name);
        if (c.bothChanged) {
            shared.AFile = testing_util::Utf16Of(HelperCommand("", newA));
            shared.AKey = codepage::Utf16FromAnsi(newA);
            shared.BFile = stray;
            shared.BKey = never;
        } else {
            shared.AFile = stray;
            shared.AKey = never;
        }
        // Should the way out fail, the wait ends at its limit and says so,
        // and the test goes on.
        std::string notice;
        OpenDialog().waitOptions.LimitMs = 15000;
        dialog->showNotice = [&](const std::string& text) { notice = text; };
        UINT_PTR ticker = 0;
        const int result = Run([&] {
            look.dialog = dialog->Handle();
            Check(ids::AUserProgram1Radio);
            if (c.bothChanged)
                Check(ids::BUserProgram2Radio);
            SetFocus(Control(ids::OkButton)); // as the click on it does
            PostClick(ids::OkButton);
            ticker = SetTimer(nullptr, 0, 50, LookDuringTheWait);
        });
        if (!look.looked) // the wait never began
            KillTimer(nullptr, ticker);
        waitLook = nullptr;
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(notice, "") << "the wait was ended, not timed out";
        ASSERT_TRUE(look.looked);
        EXPECT_FALSE(look.okEnabled);
        EXPECT_TRUE(look.topmost);
        EXPECT_EQ(look.line, c.bothChanged ? "窓Ｂを待っています…" : "窓Ａを待っています…");
        EXPECT_TRUE(look.strayOverBar);
        EXPECT_EQ(set.RunPhase, TRunPhase::Running);
        EXPECT_TRUE(IsWindowEnabled(ControlById(dialog->Handle(), ids::OkButton)));
        EXPECT_FALSE(GetWindowLongA(dialog->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
        // What is bound, and the choice that shows it.
        EXPECT_FALSE(IsWindow(ToHwnd(oldA)));
        THandle kept = b;
        if (c.bothChanged) {
            EXPECT_FALSE(IsWindow(ToHwnd(oldB)));
            kept = FromHwnd(FindHelper(newA));
            EXPECT_EQ(set.SlotA.Handle, kept);
            EXPECT_EQ(set.SlotB.Handle, 0u);
            EXPECT_EQ(set.WinNum, TWindowChoice::OnlyA);
        } else {
            EXPECT_EQ(set.SlotA.Handle, 0u);
            EXPECT_EQ(set.SlotB.Handle, b);
            EXPECT_EQ(set.WinNum, TWindowChoice::OnlyB);
        }
        ASSERT_NE(kept, 0u);
        EXPECT_EQ(IniInt("WinApp", "AppA"), 1) << "saved before the relaunch";
        HWND strayWindow = FindHelper(look.strayCaption);
        ASSERT_NE(strayWindow, nullptr);
        EXPECT_TRUE(IsWindowVisible(strayWindow)) << "the stray window stays open";
        EXPECT_TRUE(testing_util::IsAbove(bar->Handle(), strayWindow)) << "no longer over the bar";
        // The bar lays the group out after the dialog, by the window choice.
        engine.ArrangeWindows(set);
        EXPECT_TRUE(IsWindowVisible(ToHwnd(kept)));
        const RECT r = WindowRectOf(kept);
        EXPECT_EQ(r.left, set.BarSlot.Left);
        EXPECT_EQ(r.top, set.BarSlot.Bottom);
        EXPECT_EQ(r.right, set.GroupRight);
        EXPECT_EQ(r.bottom, set.GroupBottom);
        EXPECT_TRUE(testing_util::IsAbove(ToHwnd(kept), strayWindow));
        if (!c.bothChanged)
            desk.Close(b);
    }
}

std::function<void()> strayLook;
void CALLBACK LookAtTheStray(HWND, UINT, UINT_PTR, DWORD) {
    if (strayLook)
        strayLook();
}

// The new program's window does not carry the keyword and comes over the
// dialog (to the front, even into the topmost band): the dialog takes its
// place above it again while it waits, and the notice that nothing was found
// comes above the dialog. After the notice the group is shown by the window
// it still has (no hole where A stood), and the stray window stays open where
// its program put it, below the group.
TEST_F(CustomiseFixture, TheWaitingDialogStaysAboveANewWindowAndItsNoticeAboveIt) {
    const std::string caption = "stray " + token;
    shared.AFile = testing_util::Utf16Of(HelperCommand("", caption));
    shared.AKey = codepage::Utf16FromAnsi("never " + token);
    shared.WinSet.AppA = TWindowProgram::Explorer;
    shared.WinSet.SlotA.Handle = 0;
    const THandle b = desk.Open("window B " + token);
    shared.WinSet.SlotB.Handle = b;
    shared.WinSet.WinNum = TWindowChoice::Both;
    OpenDialog().waitOptions.LimitMs = 2500;
    bool dialogTopmostAtNotice = true, coveredFirst = false, aboveAgain = false;
    RECT strayAtFirst{};
    std::string notice;
    dialog->showNotice = [&](const std::string& text) {
        notice = text;
        dialogTopmostAtNotice =
            (GetWindowLongA(dialog->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    };
    // Looks from timers, which the wait's own loop runs.
    strayLook = [&] {
        HWND stray = FindHelper(caption);
        if (!stray)
            return; // not yet shown: the next tick looks again
        if (!coveredFirst) {
            SetWindowPos(stray, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            coveredFirst = testing_util::IsAbove(stray, dialog->Handle());
            GetWindowRect(stray, &strayAtFirst);
        } else if (testing_util::IsAbove(dialog->Handle(), stray)) {
            aboveAgain = true;
        }
    };
    const UINT_PTR ticker = SetTimer(nullptr, 0, 100, LookAtTheStray);
    const int result = Run([&] {
        Check(ids::AUserProgram1Radio);
        PostClick(ids::OkButton);
    });
    KillTimer(nullptr, ticker);
    strayLook = nullptr;
    HWND stray = FindHelper(caption);
    ASSERT_NE(stray, nullptr);
    const bool groupAboveStray =
        testing_util::IsAbove(bar->Handle(), stray) && testing_util::IsAbove(ToHwnd(b), stray);
    const RECT strayAfter = WindowRectOf(FromHwnd(stray));
    SetWindowPos(stray, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(coveredFirst) << "the stray window came over the dialog";
    EXPECT_TRUE(aboveAgain) << "and the waiting dialog above it again";
    EXPECT_NE(notice, "");
    EXPECT_FALSE(dialogTopmostAtNotice) << "the notice is not hidden under the dialog";
    // No hole: B alone fills the group under the bar, and the choice says so.
    const TWinSet& set = shared.WinSet;
    EXPECT_EQ(set.SlotA.Handle, 0u);
    EXPECT_EQ(set.WinNum, TWindowChoice::OnlyB);
    const RECT rb = WindowRectOf(b);
    EXPECT_TRUE(IsWindowVisible(ToHwnd(b)));
    EXPECT_EQ(rb.left, set.BarSlot.Left);
    EXPECT_EQ(rb.top, set.BarSlot.Bottom);
    EXPECT_EQ(rb.right, set.GroupRight);
    EXPECT_EQ(rb.bottom, set.GroupBottom);
    // The stray stays open, shown and where it was, but no longer over the group.
    EXPECT_TRUE(IsWindowVisible(stray));
    EXPECT_TRUE(EqualRect(&strayAfter, &strayAtFirst)) << "the stray window was not moved";
    EXPECT_TRUE(groupAboveStray) << "the bar and B lie above the stray window";
}

// Both programs changed, and Cancel comes in the pause after A's wait, before
// B is started: whether A's window was found or its wait ran out, B's program
// is not started and the commit ends with OK.
TEST_F(CustomiseFixture, CancelInThePauseBeforeBStartsNoB) {
    for (const bool aFound : {true, false}) {
        SCOPED_TRACE(aFound ? "A found" : "A not found");
        const std::string name = std::string(aFound ? "found " : "not found ") + token;
        const THandle oldA = StartHelper("old A " + name);
        const THandle oldB = StartHelper("old B " + name);
        TWinSet& set = shared.WinSet;
        set.SlotA.Handle = oldA;
        set.SlotB.Handle = oldB;
        set.AppA = TWindowProgram::Explorer;
        set.AppB = TWindowProgram::Explorer;
        set.WinNum = TWindowChoice::Both;
        set.RunPhase = TRunPhase::Running;
        shared.CurKeyB = u"";
        const std::string newA = "new A " + name, newB = "new B " + name;
        shared.AFile = testing_util::Utf16Of(HelperCommand(aFound ? "" : "--hidden", newA));
        shared.AKey = codepage::Utf16FromAnsi(newA);
        shared.BFile = testing_util::Utf16Of(HelperCommand("", newB));
        shared.BKey = codepage::Utf16FromAnsi(newB);
        std::string notice;
        OpenDialog().waitOptions.LimitMs = aFound ? 15000 : 1500;
        dialog->showNotice = [&](const std::string& text) { notice = text; };
        bool inThePause = false;
        // The pause: A's wait over (its window bound, or the notice told), its
        // wait line gone, B still to come.
        strayLook = [&] {
            if (inThePause || (aFound ? set.SlotA.Handle == 0 : notice.empty()))
                return;
            char text[64] = {};
            GetWindowTextA(ControlById(dialog->Handle(), ids::WaitLabel), text, sizeof text);
            if (text[0] != '\0')
                return;
            inThePause = true;
            PostClick(ids::CancelButton);
        };
        const UINT_PTR ticker = SetTimer(nullptr, 0, 10, LookAtTheStray);
        const int result = Run([&] {
            Check(ids::AUserProgram1Radio);
            Check(ids::BUserProgram2Radio);
            PostClick(ids::OkButton);
        });
        KillTimer(nullptr, ticker);
        strayLook = nullptr;
        ASSERT_TRUE(inThePause);
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(set.RunPhase, TRunPhase::Running);
        EXPECT_FALSE(IsWindow(ToHwnd(oldA)));
        EXPECT_FALSE(IsWindow(ToHwnd(oldB)));
        EXPECT_EQ(set.SlotA.Handle, aFound ? FromHwnd(FindHelper(newA)) : 0u);
        EXPECT_EQ(set.SlotB.Handle, 0u);
        EXPECT_EQ(shared.CurKeyB, u"") << "window B's program was never started";
        if (aFound) {
            EXPECT_EQ(set.WinNum, TWindowChoice::OnlyA);
        }
        EXPECT_EQ(layouts, 0) << "the later steps of the commit do not run";
        EXPECT_EQ(IniInt("WinApp", "AppB"), 2) << "saved before the relaunch";
    }
}

TEST_F(CustomiseFixture, SystemLikeHeightStaysAfterCancelWhileOtherChangesAreDropped) {
    shared.WinSet.Style = TLayoutStyle::Stacked;
    const int result = Run([&] {
        Check(ids::TallStyleRadio);
        Type(ids::EditorFilterEdit, "changed");
        PostClick(ids::SystemHeightButton);
        PostClick(ids::CancelButton);
    });
    EXPECT_EQ(result, IDCANCEL);
    const int height = GetSystemMetrics(SM_CYCAPTION) + 4;
    EXPECT_EQ(bar->Bounds().bottom - bar->Bounds().top, height);
    EXPECT_EQ(shared.WinSet.BarSlot.Bottom, 50 + height);
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(shared.WinSet.Style, TLayoutStyle::Stacked);
    EXPECT_EQ(shared.EditFilter, u".txt;.ini");
    EXPECT_EQ(GetFileAttributesA((folder + "\\Wingbar.INI").c_str()), INVALID_FILE_ATTRIBUTES)
        << "Cancel writes nothing";
    // Cancel put the pages back.
    EXPECT_TRUE(SendMessageA(Control(ids::WideStyleRadio), BM_GETCHECK, 0, 0));
    EXPECT_EQ(TextOf(ids::EditorFilterEdit), ".txt;.ini");
}

TEST_F(CustomiseFixture, EnterPressesOkEscAndTheCloseBoxCancel) {
    const struct {
        const char* what;
        UINT msg;
        WPARAM key;
        int result;
    } cases[] = {
        {"Enter", WM_KEYDOWN, VK_RETURN, IDOK},
        {"Esc", WM_KEYDOWN, VK_ESCAPE, IDCANCEL},
        {"close box", WM_CLOSE, 0, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back for each case, because the Enter case stores Both and a later Cancel could not
        // be told from it.
        shared.Boot = TBootWindows::AsAtExit;
        OpenDialog();
        EXPECT_EQ(Run([&] {
                      Check(ids::BootBothRadio);
                      // The same radio button is checked in each case, so only the message posted
                      // here decides whether the choice is kept.
                      PostMessageA(dialog->Handle(), c.msg, c.key, 0);
                  }),
                  c.result);
        EXPECT_EQ(shared.Boot, c.result == IDOK ? TBootWindows::Both : TBootWindows::AsAtExit);
    }
}

TEST_F(CustomiseFixture, EveryPageCommitsWhatItShows) {
    shared.Boot = TBootWindows::Both;
    shared.EditMode = TModeAction::OpenEditor;
    shared.Adir = u"C:\\Old";
    shared.Bdir = u"D:\\Old";
    std::string editorShown;
    bool editorGroupShown = false, editorGroupHidden = false;
    const int result = Run([&] {
        editorShown = TextOf(ids::EditorCommandPanel);
        editorGroupShown = GetWindowLongA(Control(ids::EditorGroup), GWL_STYLE) & WS_VISIBLE;
        Check(ids::WindowToggleModeRadio);
        editorGroupHidden = !(GetWindowLongA(Control(ids::EditorGroup), GWL_STYLE) & WS_VISIBLE);
        Type(ids::EditorFilterEdit, ".log");
        Type(ids::StartFolderAEdit, "C:\\Typed");
        Check(ids::BootAOnlyRadio);
        Check(ids::InetCheck, false);
        PostClick(ids::OkButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(editorShown, "Ed.exe");
    EXPECT_TRUE(editorGroupShown);
    EXPECT_TRUE(editorGroupHidden);
    EXPECT_EQ(shared.EditMode, TModeAction::ToggleOnlyAOrBoth);
    EXPECT_EQ(shared.EditPath, u"C:\\Editors\\Ed.exe");
    EXPECT_EQ(shared.EditFilter, u".log");
    EXPECT_EQ(shared.Adir, u"C:\\Typed") << "typed start folders are kept";
    EXPECT_EQ(shared.Bdir, u"D:\\Old");
    EXPECT_EQ(shared.Boot, TBootWindows::OnlyA);
    EXPECT_EQ(shared.Inet, TBrowserWindows::Bound);
    EXPECT_EQ(drafts.explorerFolderA, u"C:\\Typed");
    EXPECT_EQ(IniString("WinApp", "Adir"), "C:\\Typed");
    EXPECT_EQ(IniInt("Edit", "EditMode"), 2);
}

TEST_F(CustomiseFixture, LauncherPageEditsTheTablesAtOnceEvenWhenCancelled) {
    std::string panel, subShown, subPanel;
    bool subGroupVisible = false;
    const int result = Run([&] {
        SelectItem(ids::MainNameCombo, 2);
        panel = TextOf(ids::MainNumberLabel);
        subShown = TextOf(ids::SubNameCombo);
        subGroupVisible = GetWindowLongA(Control(ids::SubMenuGroup), GWL_STYLE) & WS_VISIBLE;
        SendMessageA(Control(ids::MainNameCombo), WM_SETTEXT, 0,
                     reinterpret_cast<LPARAM>("ABCDEFGHIJKLMNOPQRST"));
        PostClick(ids::MainRegisterButton);
        PostClick(ids::MainUpButton);
        PostClick(ids::CancelButton);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(panel, "2");
    EXPECT_EQ(subShown, "sub2.0");
    EXPECT_TRUE(subGroupVisible);
    // Registered as entry 2 (16 bytes kept), then moved up with its sub-menu.
    EXPECT_EQ(shared.AppName[0][1].Str(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(shared.AppName[0][2].Str(), "main1");
    EXPECT_EQ(shared.AppMode[1], TLauncherEntryKind::SubMenu);
    EXPECT_EQ(shared.AppName[2][0].Str(), "sub2.0");
    EXPECT_EQ(shared.AppPath[0][1], u"C:\\Main\\m2.exe");
    EXPECT_EQ(TextOf(ids::MainNumberLabel), "1");
    EXPECT_EQ(drafts.mainEntry, 1);
    EXPECT_EQ(dialog->launcherPage.mainNameCombo.Item(1), "ABCDEFGHIJKLMNOP");
}
