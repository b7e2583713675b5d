// Launching, finding and waiting for windows A and B, on the in-memory desktop.
#include "engine/pair_engine.h"
#include "tests/support/fake_desktop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

class Discovery : public ::testing::Test {
  protected:
    void SetUp() override {
        shared.ExplorerExe = "explorer.exe";
        shared.ExplorerKey = "ｴｸｽﾌﾟﾛｰﾗ";
        shared.AFile = "C:\\Apps\\Viewer.EXE -v";
        shared.BFile = "C:\\Apps\\notes.bat today";
        shared.AKey = "Viewer";
        shared.BKey = "Notes";
        shared.Inet = 1;
        set.BarSlot.Handle = desk.Open("Wingbar");
        set.AppA = set.AppB = 1;
        watch = engine.WatchFromNow();
    }
    TFakeDesktop desk;
    TShared shared;
    TWinSet& set = shared.WinSet;
    TPairEngine engine{desk, shared};
    TWindowWatch watch; // the bar's launch: every window opened after it is new
};

// --- LaunchApp and RunProgram

TEST_F(Discovery, LaunchAppStartsTheChosenProgramAndSetsItsKeyword) {
    struct Row {
        int index, app;
        std::string adir, bdir;
        TShellCall call;
        std::string keyA, keyB;
    } rows[] = {
        {0,
         0,
         "C:\\Data",
         "",
         {0, "explorer.exe", " /n,/e,C:\\Data", "", ShowNoActivate},
         "ｴｸｽﾌﾟﾛｰﾗ",
         "old B"},
        {0, 0, "", "C:\\B", {0, "explorer.exe", "", "", ShowNoActivate}, "ｴｸｽﾌﾟﾛｰﾗ", "old B"},
        {1,
         0,
         "C:\\A",
         "E:\\B",
         {0, "explorer.exe", " /n,/e,E:\\B", "", ShowNoActivate},
         "old A",
         "ｴｸｽﾌﾟﾛｰﾗ"},
        // The keyword follows the program, not the window.
        {0, 2, "", "", {0, "notes.bat today", "", "", ShowNoActivate}, "Notes", "old B"},
        {1, 1, "", "", {0, "Viewer.EXE", " -v", "C:\\Apps\\", ShowNoActivate}, "old A", "Viewer"},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "index " << r.index << " app " << r.app);
        desk.Shell.clear();
        shared.CurKeyA = "old A", shared.CurKeyB = "old B";
        set.App(r.index) = r.app;
        shared.Adir = r.adir, shared.Bdir = r.bdir;
        engine.LaunchApp(r.index);
        r.call.Owner = set.BarSlot.Handle;
        ASSERT_EQ(desk.Shell.size(), 1u);
        EXPECT_EQ(desk.Shell[0], r.call);
        EXPECT_EQ(shared.CurKeyA, r.keyA);
        EXPECT_EQ(shared.CurKeyB, r.keyB);
    }
}

TEST_F(Discovery, LaunchAppWithUnknownChoiceDoesNothing) {
    shared.CurKeyA = "kept";
    set.AppA = 3;
    engine.LaunchApp(0);
    engine.LaunchApp(2); // no such window
    EXPECT_TRUE(desk.Shell.empty());
    EXPECT_EQ(shared.CurKeyA, "kept");
}

TEST_F(Discovery, LongTextsArePassedWhole) {
    const std::string folder(300, 'f');
    set.AppA = 0;
    shared.Adir = "C:\\" + folder;
    engine.LaunchApp(0);
    engine.RunProgram(std::string(120, 'p') + ".txt", "", "C:\\" + folder + "\\", ShowShow);
    ASSERT_EQ(desk.Shell.size(), 2u);
    EXPECT_EQ(desk.Shell[0].Params, " /n,/e,C:\\" + folder);
    EXPECT_EQ(desk.Shell[1], (TShellCall{set.BarSlot.Handle, std::string(120, 'p') + ".txt", "",
                                         "C:\\" + folder + "\\", ShowShow}));
}

// --- the finder

TFakeWindow Look(const std::string& windowClass, bool visible = true, bool owned = false) {
    TFakeWindow w;
    w.Class = windowClass;
    w.Visible = visible;
    w.Owned = owned;
    return w;
}

// The finder's filter, one row a rule: why a window is passed over as window A.
TEST_F(Discovery, FilterRules) {
    using P = TPassedOver;
    struct Row {
        const char* name;
        std::string caption, keyA;
        TFakeWindow window;
        std::int32_t app; // program choice of A
        int inet;
        P verdict;
    } rows[] = {
        {"keyword inside the caption", "C:\\ - Viewer - 1", "Viewer", Look(""), 1, 1, P::Eligible},
        {"case-sensitive", "viewer", "Viewer", Look(""), 1, 1, P::NoMatch},
        {"empty keyword never matches", "anything", "", Look(""), 1, 1, P::NoMatch},
        {"browser excluded", "ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ - Viewer", "Viewer", Look(""), 1, 1, P::Browser},
        {"browser allowed", "ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ - Viewer", "Viewer", Look(""), 1, 0, P::Eligible},
        {"full-width for the Explorer keyword", "エクスプローラ - C:\\", "ｴｸｽﾌﾟﾛｰﾗ", Look(""), 0, 1,
         P::Eligible},
        {"full-width only for that keyword", "エクスプローラ - C:\\", "ｴｸｽﾌﾟ", Look(""), 1, 1,
         P::NoMatch},
        {"half-width keyword in its own spelling", "ｴｸｽﾌﾟﾛｰﾗ - C:\\", "ｴｸｽﾌﾟﾛｰﾗ", Look(""), 0, 1,
         P::Eligible},
        {"hidden", "Viewer", "Viewer", Look("", false), 1, 1, P::Hidden},
        {"owned", "Viewer", "Viewer", Look("", true, true), 1, 1, P::Owned},
        {"no caption", "", "Viewer", Look(""), 1, 1, P::NoCaption},
        {"today's file manager, for Explorer", "Documents", "ｴｸｽﾌﾟﾛｰﾗ", Look("CabinetWClass"), 0, 1,
         P::Eligible},
        {"older systems' file manager", "C:\\", "ｴｸｽﾌﾟﾛｰﾗ", Look("ExploreWClass"), 0, 1,
         P::Eligible},
        {"Wine's file manager", "デスクトップ", "ｴｸｽﾌﾟﾛｰﾗ", Look("ExplorerWClass"), 0, 1,
         P::Eligible},
        {"a file manager's class binds only for Explorer", "Documents", "Viewer",
         Look("CabinetWClass"), 1, 1, P::NoMatch},
        {"another class for Explorer", "Documents", "ｴｸｽﾌﾟﾛｰﾗ", Look("Notepad"), 0, 1, P::NoMatch},
        {"an owned file manager window", "Documents", "ｴｸｽﾌﾟﾛｰﾗ", Look("CabinetWClass", true, true),
         0, 1, P::Owned},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const THandle w = desk.Open(r.caption, r.window);
        shared.CurKeyA = r.keyA;
        set.AppA = r.app;
        shared.Inet = r.inet;
        set.SlotA.Handle = 0;
        EXPECT_EQ(engine.JudgeWindow(w, 0, set, watch), r.verdict);
        engine.FindAppWindows(1, set, watch);
        EXPECT_EQ(set.SlotA.Handle, r.verdict == P::Eligible ? w : 0);
        desk.Close(w);
    }
}

TEST_F(Discovery, OnlyWindowsThatCameSinceTheLaunchOldestFirst) {
    const THandle before = desk.Open("Viewer opened earlier");
    watch = engine.WatchFromNow();
    const THandle first = desk.Open("Viewer 1");
    desk.Open("Viewer 2");
    desk.Activate(before); // an old window brought forward is still old
    desk.Activate(set.BarSlot.Handle);
    shared.CurKeyA = "Viewer";
    EXPECT_EQ(engine.JudgeWindow(before, 0, set, watch), TPassedOver::ThereBefore);
    engine.FindAppWindows(1, set, watch);
    EXPECT_EQ(set.SlotA.Handle, first);
}

TEST_F(Discovery, ModesAndDoubleBinding) {
    struct Row {
        const char* name;
        int mode;
        bool expectA, expectB; // bound to the window "Viewer Notes" / "Notes"
    } rows[] = {
        {"mode 0: a window matching both keywords becomes A", 0, true, true},
        {"mode 1 binds A only", 1, true, false},
        {"mode 2 binds B only, even the window A would take", 2, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const THandle both = desk.Open("Viewer Notes");
        const THandle notes = desk.Open("Notes");
        shared.CurKeyA = "Viewer", shared.CurKeyB = "Notes";
        set.SlotA.Handle = set.SlotB.Handle = 0;
        engine.FindAppWindows(r.mode, set, watch);
        // Oldest first: "Viewer Notes" came first, "Notes" after it.
        EXPECT_EQ(set.SlotA.Handle, r.expectA ? both : 0);
        EXPECT_EQ(set.SlotB.Handle, r.expectB ? (r.mode == 2 ? both : notes) : 0);
        EXPECT_TRUE(set.SlotA.Handle == 0 || set.SlotA.Handle != set.SlotB.Handle);
        desk.Close(both);
        desk.Close(notes);
    }
}

TEST_F(Discovery, WindowAlreadyBoundAsBIsNotTakenAsA) {
    const THandle w = desk.Open("Viewer");
    shared.CurKeyA = "Viewer";
    set.SlotB.Handle = w;
    EXPECT_EQ(engine.JudgeWindow(w, 0, set, watch), TPassedOver::Taken);
    engine.FindAppWindows(1, set, watch);
    EXPECT_EQ(set.SlotA.Handle, 0u);
}

// A window that opened and closed at once, then a window B that lies beneath
// the bar: the dead window is unbound, B is found.
TEST_F(Discovery, ABoundWindowThatIsGoneIsNotBound) {
    shared.CurKeyA = "Viewer", shared.CurKeyB = "Notes";
    set.SlotA.Handle = desk.Open("Viewer");
    desk.Close(set.SlotA.Handle);
    const THandle b = desk.Open("Notes");
    desk.Activate(set.BarSlot.Handle);
    engine.FindAppWindows(2, set, watch);
    EXPECT_EQ(set.SlotA.Handle, 0u);
    EXPECT_EQ(set.SlotB.Handle, b);
}

TEST_F(Discovery, PassReadsOnlyNewWindowsAndEndsAsSoonAsBothAreBound) {
    shared.CurKeyA = "Viewer", shared.CurKeyB = "Notes";
    desk.Close(set.BarSlot.Handle);
    std::vector<THandle> old;
    for (int i = 0; i < 50; ++i)
        old.push_back(desk.Open("Viewer old " + std::to_string(i)));
    set.BarSlot.Handle = desk.Open("Wingbar");
    watch = engine.WatchFromNow();
    const THandle b = desk.Open("Notes");
    const THandle a = desk.Open("Viewer");
    const THandle beyond = desk.Open("Viewer again");
    set.SlotB.Handle = b;
    engine.FindAppWindows(0, set, watch);
    EXPECT_EQ(set.SlotA.Handle, a);
    EXPECT_EQ(std::count(desk.CaptionReads.begin(), desk.CaptionReads.end(), beyond), 0);
    for (THandle w : old)
        EXPECT_EQ(std::count(desk.CaptionReads.begin(), desk.CaptionReads.end(), w), 0);

    // With both bound nothing is read at all.
    desk.CaptionReads.clear();
    engine.FindAppWindows(0, set, watch);
    EXPECT_TRUE(desk.CaptionReads.empty());
}

// --- waits

TEST_F(Discovery, WaitTicksProcessesMessagesAndSleepsUntilPast) {
    desk.SetClock(5000);
    int handled = 0;
    desk.AtMessage(5050, [&] { ++handled; });
    engine.WaitTicks(200);
    EXPECT_GT(desk.TickCount(), 5200u);
    EXPECT_EQ(handled, 1);
    EXPECT_LE(desk.WaitCalls, 3) << "the pause must sleep, not spin";

    const int before = desk.ProcessCalls;
    engine.WaitTicks(0);
    EXPECT_GT(desk.ProcessCalls, before) << "messages are processed at least once";
}

TEST_F(Discovery, WaitTicksHoldsAcrossTheTickCountWrap) {
    for (std::uint32_t start : {0x7FFFFFF0u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(start);
        desk.SetClock(start);
        engine.WaitTicks(200);
        EXPECT_GT(static_cast<std::int32_t>(desk.TickCount() - start), 200);
    }
}

TEST_F(Discovery, AwaitBindsTheWindowAtTheFirstPassThatCanSeeIt) {
    shared.CurKeyA = "Viewer";
    THandle late = 0;
    desk.AtDesktopChange(1700, [&] { late = desk.Open("Viewer"); });
    desk.SetClock(1000);
    set.RunPhase = PhaseAwaiting;
    EXPECT_EQ(engine.AwaitWindow(1, set, watch, {10, 0}), TWaitEnd::Bound);
    EXPECT_EQ(set.SlotA.Handle, late);
    EXPECT_EQ(desk.TickCount(), 1700u) << "seen at the first pass after it appeared";
    EXPECT_EQ(set.RunPhase, PhaseAwaiting);
    // 700 ms at 10 ms a pause: about 70 passes, each one sleeping.
    EXPECT_LE(desk.ProcessCalls, 71);
    EXPECT_EQ(desk.WaitCalls, desk.ProcessCalls);
}

TEST_F(Discovery, AwaitAmongManyWindowsReadsOnlyNewOnesAndSeesEveryChange) {
    // 200 windows there before the launch, three of them topmost, one of them
    // given the awaited caption during the wait; an owned window of the awaited
    // program's caption opens at 1250; its main window is opened hidden at
    // 1300, shown at 1450 and given its caption at 1600 (as programs often
    // do); another new window opens at the bottom of the z-order.
    desk.Close(set.BarSlot.Handle);
    std::vector<THandle> old;
    TFakeWindow topMost, hidden, owned;
    topMost.TopMost = true;
    hidden.Visible = false;
    owned.Owned = true;
    for (int i = 0; i < 200; ++i)
        old.push_back(desk.Open("window " + std::to_string(i), i < 3 ? topMost : TFakeWindow{}));
    set.BarSlot.Handle = desk.Open("Wingbar");
    watch = engine.WatchFromNow();
    shared.CurKeyA = "Viewer", shared.CurKeyB = "Notes";
    THandle late = 0;
    desk.AtDesktopChange(1200, [&] { desk.Window(old[100]).Caption = "Viewer"; });
    desk.AtDesktopChange(1250, [&] { desk.Open("Viewer options", owned); }); // never bound
    desk.AtDesktopChange(1300, [&] { late = desk.Open("", hidden); });
    desk.AtDesktopChange(1450, [&] { desk.Window(late).Visible = true; });
    desk.AtDesktopChange(1600, [&] { desk.Window(late).Caption = "Viewer - a.txt"; });
    desk.SetClock(1000);
    EXPECT_EQ(engine.AwaitWindow(1, set, watch, {10, 0}), TWaitEnd::Bound);
    EXPECT_EQ(set.SlotA.Handle, late);
    EXPECT_EQ(desk.TickCount(), 1600u) << "bound at the first pass after its caption came";
    for (THandle w : old)
        EXPECT_EQ(std::count(desk.CaptionReads.begin(), desk.CaptionReads.end(), w), 0);

    // A new window at the bottom of the z-order is found at once too.
    shared.CurKeyB = "Below";
    THandle below = 0;
    const std::uint32_t start = desk.TickCount();
    desk.AtDesktopChange(start + 300, [&] {
        below = desk.Open("Below everything");
        desk.Show(below, ShowHide);
        for (THandle w : desk.TopLevelWindows())
            if (w != below)
                desk.Activate(w);
        desk.Window(below).Visible = true;
    });
    EXPECT_EQ(engine.AwaitWindow(2, set, watch, {10, 0}), TWaitEnd::Bound);
    EXPECT_EQ(set.SlotB.Handle, below);
    EXPECT_EQ(desk.TickCount(), start + 300);
}

TEST_F(Discovery, LaunchAndAwaitBindsAFileManagerWindowThatCameSinceTheLaunch) {
    set.AppA = 0;
    TFakeWindow fileManager;
    fileManager.Class = "ExplorerWClass";
    desk.Open("デスクトップ", fileManager); // an earlier file manager window stays free
    THandle opened = 0;
    desk.SetClock(1000);
    desk.AtDesktopChange(1400, [&] { opened = desk.Open("デスクトップ", fileManager); });
    EXPECT_EQ(engine.LaunchAndAwait(0, set, {10, 0}), TWaitEnd::Bound);
    EXPECT_EQ(desk.Shell.size(), 1u);
    EXPECT_EQ(shared.CurKeyA, "ｴｸｽﾌﾟﾛｰﾗ");
    EXPECT_EQ(set.SlotA.Handle, opened);
}

TEST_F(Discovery, AwaitEndsWhenTheUserStopsIt) {
    shared.CurKeyB = "never shown";
    desk.SetClock(1000);
    desk.AtMessage(1333, [&] { set.RunPhase = PhaseStopWait; });
    set.RunPhase = PhaseAwaiting;
    EXPECT_EQ(engine.AwaitWindow(2, set, watch), TWaitEnd::Stopped);
    EXPECT_EQ(set.RunPhase, PhaseRunning);
    EXPECT_EQ(desk.TickCount(), 1333u) << "a message wakes the sleeping wait at once";
    EXPECT_EQ(set.SlotB.Handle, 0u);
}

// The program's quit message ends the wait and the pause at once, without a
// pass more.
TEST_F(Discovery, WaitsEndWhenTheProgramIsEnding) {
    shared.CurKeyB = "never shown";
    desk.SetClock(1000);
    desk.AtMessage(1333, [&] { desk.Ending = true; });
    set.RunPhase = PhaseAwaiting;
    EXPECT_EQ(engine.AwaitWindow(2, set, watch), TWaitEnd::Ending);
    EXPECT_EQ(desk.TickCount(), 1333u);
    const int calls = desk.ProcessCalls;
    EXPECT_EQ(engine.AwaitWindow(2, set, watch), TWaitEnd::Ending);
    EXPECT_EQ(desk.ProcessCalls, calls + 1);
    engine.WaitTicks(200);
    EXPECT_EQ(desk.TickCount(), 1333u);
}

TEST_F(Discovery, AwaitGivesUpAtItsLimitAndTheNoticeNamesWhatItSought) {
    shared.CurKeyA = "never shown";
    desk.SetClock(1000);
    set.RunPhase = PhaseAwaiting;
    EXPECT_EQ(engine.AwaitWindow(1, set, watch, {5, 3000}), TWaitEnd::TimedOut);
    EXPECT_GE(desk.TickCount(), 4000u);
    EXPECT_LT(desk.TickCount(), 4010u);
    EXPECT_EQ(set.RunPhase, PhaseAwaiting);
    EXPECT_EQ(engine.AwaitWindow(7, set, watch, {5, 3000}), TWaitEnd::TimedOut)
        << "no such mode: nothing to wait for";
    EXPECT_EQ(engine.AwaitWindow(1, set, watch), TWaitEnd::TimedOut);
    EXPECT_GE(desk.TickCount(), 64000u) << "a minute by default";

    const std::string notice = engine.NotFoundNotice(0);
    for (const std::string part : {"窓Ａ", "60", "C:\\Apps\\Viewer.EXE -v", "never shown"})
        EXPECT_NE(notice.find(part), std::string::npos) << part;
    set.AppB = 0;
    shared.Bdir = "C:\\Work";
    shared.CurKeyB = "ｴｸｽﾌﾟﾛｰﾗ";
    const std::string forB = engine.NotFoundNotice(1);
    for (const std::string part : {"窓Ｂ", "explorer.exe /n,/e,C:\\Work", "ｴｸｽﾌﾟﾛｰﾗ"})
        EXPECT_NE(forB.find(part), std::string::npos) << part;
}

TEST_F(Discovery, AwaitAlreadyBoundReturnsWithoutWaiting) {
    set.SlotA.Handle = desk.Open("bound before");
    EXPECT_EQ(engine.AwaitWindow(1, set, watch), TWaitEnd::Bound);
    EXPECT_EQ(desk.WaitCalls, 0);
}

} // namespace
