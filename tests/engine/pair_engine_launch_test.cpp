// Launching, finding and waiting for windows A and B, on the in-memory desktop.
#include "engine/pair_engine.h"
#include "tests/support/fake_desktop.h"

#include <gtest/gtest.h>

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
        shared.Inet = TBrowserWindows::Skipped;
        set.BarSlot.Handle = desk.Open("Wingbar");
    }
    TFakeDesktop desk;
    TShared shared;
    TWinSet& set = shared.WinSet;
    TPairEngine engine{desk, shared};
};

// --- LaunchApp and RunProgram

TEST_F(Discovery, LaunchAppStartsTheChosenProgramAndSetsItsKeyword) {
    struct Row {
        TWindowId window;
        TWindowProgram app;
        std::string adir, bdir;
        TShellCall call;
        std::string keyA, keyB;
    } rows[] = {
        {TWindowId::A,
         TWindowProgram::Explorer,
         "C:\\Data",
         "",
         {0, "explorer.exe", " /n,/e,C:\\Data", "", ShowNoActivate},
         "ｴｸｽﾌﾟﾛｰﾗ",
         "old B"},
        {TWindowId::A,
         TWindowProgram::Explorer,
         "",
         "C:\\B",
         {0, "explorer.exe", "", "", ShowNoActivate},
         "ｴｸｽﾌﾟﾛｰﾗ",
         "old B"},
        {TWindowId::B,
         TWindowProgram::Explorer,
         "C:\\A",
         "E:\\B",
         {0, "explorer.exe", " /n,/e,E:\\B", "", ShowNoActivate},
         "old A",
         "ｴｸｽﾌﾟﾛｰﾗ"},
        // The keyword follows the program, not the window.
        {TWindowId::A,
         TWindowProgram::UserProgram2,
         "",
         "",
         {0, "notes.bat today", "", "", ShowNoActivate},
         "Notes",
         "old B"},
        {TWindowId::B,
         TWindowProgram::UserProgram1,
         "",
         "",
         {0, "Viewer.EXE", " -v", "C:\\Apps\\", ShowNoActivate},
         "old A",
         "Viewer"},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "window " << static_cast<int>(r.window) << " app "
                                        << static_cast<int>(r.app));
        desk.Shell.clear();
        shared.CurKeyA = "old A", shared.CurKeyB = "old B";
        set.App(r.window) = r.app;
        shared.Adir = r.adir, shared.Bdir = r.bdir;
        engine.LaunchApp(r.window);
        r.call.Owner = set.BarSlot.Handle;
        ASSERT_EQ(desk.Shell.size(), 1u);
        EXPECT_EQ(desk.Shell[0], r.call);
        EXPECT_EQ(shared.CurKeyA, r.keyA);
        EXPECT_EQ(shared.CurKeyB, r.keyB);
    }
}

TEST_F(Discovery, LaunchAppWithUnknownChoiceDoesNothing) {
    shared.CurKeyA = "kept";
    set.AppA = static_cast<TWindowProgram>(3);
    engine.LaunchApp(TWindowId::A);
    EXPECT_TRUE(desk.Shell.empty());
    EXPECT_EQ(shared.CurKeyA, "kept");
}

TEST_F(Discovery, LongTextsArePassedWhole) {
    const std::string folder(300, 'f');
    set.AppA = TWindowProgram::Explorer;
    shared.Adir = "C:\\" + folder;
    engine.LaunchApp(TWindowId::A);
    engine.RunProgram(std::string(120, 'p') + ".txt", "", "C:\\" + folder + "\\", ShowShow);
    ASSERT_EQ(desk.Shell.size(), 2u);
    EXPECT_EQ(desk.Shell[0].Params, " /n,/e,C:\\" + folder);
    EXPECT_EQ(desk.Shell[1], (TShellCall{set.BarSlot.Handle, std::string(120, 'p') + ".txt", "",
                                         "C:\\" + folder + "\\", ShowShow}));
}

// --- FindAppWindows

TEST_F(Discovery, KeywordMatchingRules) {
    struct Row {
        const char* name;
        std::string caption, keyA;
        TBrowserWindows inet;
        bool bound;
    } rows[] = {
        {"keyword inside the caption", "C:\\ - Viewer - 1", "Viewer", TBrowserWindows::Skipped,
         true},
        {"case-sensitive", "viewer", "Viewer", TBrowserWindows::Skipped, false},
        {"empty keyword never matches", "anything", "", TBrowserWindows::Skipped, false},
        {"browser excluded", "ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ - Viewer", "Viewer", TBrowserWindows::Skipped,
         false},
        {"browser allowed", "ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ - Viewer", "Viewer", TBrowserWindows::Bound, true},
        {"full-width for the Explorer keyword", "エクスプローラ - C:\\", "ｴｸｽﾌﾟﾛｰﾗ",
         TBrowserWindows::Skipped, true},
        {"full-width only for that keyword", "エクスプローラ - C:\\", "ｴｸｽﾌﾟ",
         TBrowserWindows::Skipped, false},
        {"half-width keyword in its own spelling", "ｴｸｽﾌﾟﾛｰﾗ - C:\\", "ｴｸｽﾌﾟﾛｰﾗ",
         TBrowserWindows::Skipped, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const THandle w = desk.Open(r.caption);
        shared.CurKeyA = r.keyA;
        shared.Inet = r.inet;
        set.SlotA.Handle = 0;
        engine.FindAppWindows(TSought::OnlyA, set);
        EXPECT_EQ(set.SlotA.Handle, r.bound ? w : 0);
        desk.Close(w);
    }
}

TEST_F(Discovery, SkipsWindowsThatCannotBeBound) {
    shared.CurKeyA = "Viewer";
    TFakeWindow owned, hidden;
    owned.Owned = true;
    hidden.Visible = false;
    desk.Open("Viewer owned", owned);
    desk.Open("Viewer hidden", hidden);
    desk.Open("");
    engine.FindAppWindows(TSought::OnlyA, set);
    EXPECT_EQ(set.SlotA.Handle, 0u);
}

TEST_F(Discovery, OnlyWindowsAboveTheBarNearestFirst) {
    desk.Close(set.BarSlot.Handle);
    const THandle before = desk.Open("Viewer opened earlier");
    set.BarSlot.Handle = desk.Open("Wingbar");
    const THandle first = desk.Open("Viewer 1");
    desk.Open("Viewer 2");
    shared.CurKeyA = "Viewer";
    engine.FindAppWindows(TSought::OnlyA, set);
    EXPECT_EQ(set.SlotA.Handle, first);
    EXPECT_NE(set.SlotA.Handle, before);
}

TEST_F(Discovery, ModesAndDoubleBinding) {
    struct Row {
        const char* name;
        TSought sought;
        std::string keyA, keyB;
        bool expectA, expectB; // bound to the window "Viewer Notes" / "Notes"
    } rows[] = {
        {"both: a window matching both keywords becomes A", TSought::Both, "Viewer", "Notes", true,
         true},
        {"A only", TSought::OnlyA, "Viewer", "Notes", true, false},
        {"B only, even the window A would take", TSought::OnlyB, "Viewer", "Notes", false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const THandle both = desk.Open("Viewer Notes");
        const THandle notes = desk.Open("Notes");
        shared.CurKeyA = r.keyA, shared.CurKeyB = r.keyB;
        set.SlotA.Handle = set.SlotB.Handle = 0;
        engine.FindAppWindows(r.sought, set);
        // Nearest first: "Viewer Notes" lies just above the bar, "Notes" above it.
        EXPECT_EQ(set.SlotA.Handle, r.expectA ? both : 0);
        EXPECT_EQ(set.SlotB.Handle, r.expectB ? (r.sought == TSought::OnlyB ? both : notes) : 0);
        EXPECT_TRUE(set.SlotA.Handle == 0 || set.SlotA.Handle != set.SlotB.Handle);
        desk.Close(both);
        desk.Close(notes);
    }
}

TEST_F(Discovery, WindowAlreadyBoundAsBIsNotTakenAsA) {
    const THandle w = desk.Open("Viewer");
    shared.CurKeyA = "Viewer";
    set.SlotB.Handle = w;
    engine.FindAppWindows(TSought::OnlyA, set);
    EXPECT_EQ(set.SlotA.Handle, 0u);
}

TEST_F(Discovery, PassEndsAsSoonAsBothAreBound) {
    shared.CurKeyA = "Viewer", shared.CurKeyB = "Notes";
    const THandle b = desk.Open("Notes");
    const THandle a = desk.Open("Viewer");
    const THandle beyond = desk.Open("Viewer again");
    set.SlotB.Handle = b;
    engine.FindAppWindows(TSought::Both, set);
    EXPECT_EQ(set.SlotA.Handle, a);
    EXPECT_EQ(std::count(desk.CaptionReads.begin(), desk.CaptionReads.end(), beyond), 0);

    // Seeking A only: once found, the walk runs on to the top binding nothing else.
    set.SlotA.Handle = set.SlotB.Handle = 0;
    desk.CaptionReads.clear();
    engine.FindAppWindows(TSought::OnlyA, set);
    EXPECT_EQ(set.SlotA.Handle, a);
    EXPECT_EQ(set.SlotB.Handle, 0u);
    EXPECT_EQ(desk.CaptionReads.back(), beyond);

    // With both bound nothing is read at all.
    set.SlotB.Handle = b;
    desk.CaptionReads.clear();
    engine.FindAppWindows(TSought::Both, set);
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
    set.RunPhase = TRunPhase::Awaiting;
    EXPECT_TRUE(engine.AwaitWindow(TWindowId::A, set, {10, 0}));
    EXPECT_EQ(set.SlotA.Handle, late);
    EXPECT_EQ(desk.TickCount(), 1700u) << "seen at the first pass after it appeared";
    EXPECT_EQ(set.RunPhase, TRunPhase::Awaiting);
    // 700 ms at 10 ms a pause: about 70 passes, each one sleeping.
    EXPECT_LE(desk.ProcessCalls, 71);
    EXPECT_EQ(desk.WaitCalls, desk.ProcessCalls);
}

TEST_F(Discovery, AwaitAmongManyWindowsReadsFewCaptionsAndStillSeesEveryChange) {
    // 200 windows above the bar, three of them topmost; an owned window of
    // the awaited program's caption opens at 1250; its main window is opened
    // hidden at 1300, shown at 1450 and given its
    // caption at 1600 (as programs often do), while another old window is
    // renamed at 1200 to a caption that matches only B's keyword.
    std::vector<THandle> old;
    TFakeWindow topMost, hidden, owned;
    topMost.TopMost = true;
    hidden.Visible = false;
    owned.Owned = true;
    for (int i = 0; i < 200; ++i)
        old.push_back(desk.Open("window " + std::to_string(i), i < 3 ? topMost : TFakeWindow{}));
    shared.CurKeyA = "Viewer", shared.CurKeyB = "Notes";
    THandle late = 0;
    desk.AtDesktopChange(1200, [&] { desk.Window(old[100]).Caption = "Notes"; });
    desk.AtDesktopChange(1250, [&] { desk.Open("Viewer options", owned); }); // never bound
    desk.AtDesktopChange(1300, [&] { late = desk.Open("", hidden); });
    desk.AtDesktopChange(1450, [&] { desk.Window(late).Visible = true; });
    desk.AtDesktopChange(1600, [&] { desk.Window(late).Caption = "Viewer - a.txt"; });
    desk.SetClock(1000);
    EXPECT_TRUE(engine.AwaitWindow(TWindowId::A, set, {10, 0}));
    EXPECT_EQ(set.SlotA.Handle, late);
    EXPECT_EQ(desk.TickCount(), 1600u) << "bound at the first pass after its caption came";
    // The first pass reads every window; the next 59 read the new one only.
    EXPECT_LE(desk.CaptionReads.size(), 200u + 20u);

    // B's keyword was given to an old window: the pass that reads every
    // window again, at most a second later, binds it.
    set.SlotA.Handle = 0;
    desk.CaptionReads.clear();
    const std::uint32_t start = desk.TickCount();
    EXPECT_TRUE(engine.AwaitWindow(TWindowId::B, set, {10, 0}));
    EXPECT_EQ(set.SlotB.Handle, old[100]);
    EXPECT_EQ(desk.TickCount(), start) << "the first pass of a wait reads every window";

    // A window that opens beneath the topmost band is found at once too.
    set.SlotB.Handle = 0;
    shared.CurKeyB = "Below";
    THandle below = 0;
    desk.AtDesktopChange(start + 300, [&] { below = desk.Open("Below the topmost ones"); });
    EXPECT_TRUE(engine.AwaitWindow(TWindowId::B, set, {10, 0}));
    EXPECT_EQ(set.SlotB.Handle, below);
    EXPECT_EQ(desk.TickCount(), start + 300);
}

TEST_F(Discovery, AwaitEndsWhenTheUserStopsIt) {
    shared.CurKeyB = "never shown";
    desk.SetClock(1000);
    desk.AtMessage(1333, [&] { set.RunPhase = TRunPhase::StopWait; });
    set.RunPhase = TRunPhase::Awaiting;
    EXPECT_FALSE(engine.AwaitWindow(TWindowId::B, set));
    EXPECT_EQ(set.RunPhase, TRunPhase::Running);
    EXPECT_EQ(desk.TickCount(), 1333u) << "a message wakes the sleeping wait at once";
    EXPECT_EQ(set.SlotB.Handle, 0u);
}

TEST_F(Discovery, AwaitGivesUpAtItsLimit) {
    shared.CurKeyA = "never shown";
    desk.SetClock(1000);
    set.RunPhase = TRunPhase::Awaiting;
    EXPECT_FALSE(engine.AwaitWindow(TWindowId::A, set, {5, 3000}));
    EXPECT_GE(desk.TickCount(), 4000u);
    EXPECT_LT(desk.TickCount(), 4010u);
    EXPECT_EQ(set.RunPhase, TRunPhase::Awaiting);
}

TEST_F(Discovery, AwaitAlreadyBoundReturnsWithoutWaiting) {
    set.SlotA.Handle = desk.Open("bound before");
    EXPECT_TRUE(engine.AwaitWindow(TWindowId::A, set));
    EXPECT_EQ(desk.WaitCalls, 0);
}

} // namespace
