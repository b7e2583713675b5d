// Launching, finding and waiting for windows A and B, on the in-memory desktop.
#include "engine/pair_engine.h"

#include "common/code_page.h"
#include "tests/engine/engine_on_desk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

namespace {

class Discovery : public TEngineOnDesk {
  protected:
    void SetUp() override {
        TEngineOnDesk::SetUp();
        UsePrograms(u"C:\\Apps\\Viewer.EXE -v", u"C:\\Apps\\notes.bat today",
                    TWindowProgram::UserProgram1);
        shared.Inet = TBrowserWindows::Skipped;
        watch = engine.WatchFromNow();
    }
    TWindowWatch watch; // the bar's launch: every window opened after it is new
};

// --- LaunchApp, RunCommand and OpenPath

TEST_F(Discovery, LaunchAppStartsTheChosenProgramAndSetsItsKeyword) {
    const std::u16string explorer = u"C:\\windows\\explorer.exe";
    struct Row {
        TWindowId window;
        TWindowProgram app;
        std::u16string adir, bdir;
        TShellCall call;
        std::string keyA, keyB;
    } rows[] = {
        {TWindowId::A,
         TWindowProgram::Explorer,
         u"C:\\Data",
         u"",
         {0, explorer, u"/n,/e,C:\\Data", u"C:\\windows\\", ShowNoActivate},
         "ｴｸｽﾌﾟﾛｰﾗ",
         "old B"},
        {TWindowId::A,
         TWindowProgram::Explorer,
         u"",
         u"C:\\B",
         {0, explorer, u"", u"C:\\windows\\", ShowNoActivate},
         "ｴｸｽﾌﾟﾛｰﾗ",
         "old B"},
        {TWindowId::B,
         TWindowProgram::Explorer,
         u"C:\\A",
         u"E:\\B",
         {0, explorer, u"/n,/e,E:\\B", u"C:\\windows\\", ShowNoActivate},
         "old A",
         "ｴｸｽﾌﾟﾛｰﾗ"},
        // The keyword follows the program, not the window. A program of any
        // kind keeps its folder, arguments or not.
        {TWindowId::A,
         TWindowProgram::UserProgram2,
         u"",
         u"",
         {0, u"C:\\Apps\\notes.bat", u"today", u"C:\\Apps\\", ShowNoActivate},
         "Notes",
         "old B"},
        {TWindowId::B,
         TWindowProgram::UserProgram1,
         u"",
         u"",
         {0, u"C:\\Apps\\Viewer.EXE", u"-v", u"C:\\Apps\\", ShowNoActivate},
         "old A",
         "Viewer"},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "window " << static_cast<int>(r.window) << " app "
                                        << static_cast<int>(r.app));
        desk.Shell.clear();
        shared.CurKeyA = u"old A", shared.CurKeyB = u"old B";
        set.App(r.window) = r.app;
        shared.Adir = r.adir, shared.Bdir = r.bdir;
        EXPECT_EQ(engine.LaunchApp(r.window), "");
        r.call.Owner = set.BarSlot.Handle;
        ASSERT_EQ(desk.Shell.size(), 1u);
        EXPECT_EQ(desk.Shell[0], r.call);
        EXPECT_EQ(shared.CurKeyA, codepage::Utf16FromAnsi(r.keyA));
        EXPECT_EQ(shared.CurKeyB, codepage::Utf16FromAnsi(r.keyB));
    }
}

// A program that is not where its command says starts nothing, even when a
// program of its name exists in the system's places, and the caller is told.
TEST_F(Discovery, MissingProgramStartsNothingAndSaysSo) {
    // Decoys: programs of the same names that the system would find. The commands below carry a
    // folder, so falling back to these would be wrong.
    desk.SystemPrograms[u"testwin.exe"] = u"C:\\windows\\testwin.exe";
    desk.SystemPrograms[u"spy.exe"] = u"C:\\windows\\spy.exe";
    shared.AFile = u"Z:\\nowhere\\testwin.exe";
    set.AppA = TWindowProgram::UserProgram1;
    const std::string message = engine.LaunchApp(TWindowId::A);
    EXPECT_NE(message.find("Z:\\nowhere\\testwin.exe"), std::string::npos);
    EXPECT_NE(engine.RunCommand(u"C:\\Apps\\spy.exe", ShowShow), "");
    EXPECT_NE(engine.OpenPath(u"C:\\Apps\\gone.txt", ShowShow), "");
    // The wait that follows a launch ends at once, with the same message.
    std::string why;
    // The limits are the pause between passes and the longest wait, both in milliseconds.
    EXPECT_EQ(engine.LaunchAndAwait(TWindowId::A, set, {10, 1000}, &why), TWaitEnd::NotStarted);
    EXPECT_EQ(why, message);
    EXPECT_EQ(desk.TickCount(), 1000u); // no wait: the clock never moved
    EXPECT_TRUE(desk.Shell.empty());
    // A bare name is the system's program, whatever lies elsewhere.
    EXPECT_EQ(engine.RunCommand(u"spy.exe -x", ShowShow), "");
    ASSERT_EQ(desk.Shell.size(), 1u);
    EXPECT_EQ(desk.Shell[0].File, u"C:\\windows\\spy.exe");
}

// A program with a relative folder is the one in the settings file's folder,
// for windows A and B and the launcher alike; a copy elsewhere is not asked about.
TEST_F(Discovery, RelativeProgramStartsFromTheSettingsFolder) {
    desk.Files.insert(u"C:\\sets\\tools\\ed.exe");
    desk.Files.insert(u"tools\\ed.exe"); // what a lookup in the current folder would find
    shared.CommandFolder = u"C:\\sets\\";
    shared.AFile = u"tools\\ed.exe -n";
    set.AppA = TWindowProgram::UserProgram1;
    EXPECT_EQ(engine.LaunchApp(TWindowId::A), "");
    EXPECT_EQ(engine.RunCommand(u".\\tools\\ed.exe", ShowShow), "");
    ASSERT_EQ(desk.Shell.size(), 2u);
    EXPECT_EQ(desk.Shell[0].File, u"C:\\sets\\tools\\ed.exe");
    EXPECT_EQ(desk.Shell[0].Params, u"-n");
    EXPECT_EQ(desk.Shell[0].Dir, u"C:\\sets\\tools\\");
    EXPECT_EQ(desk.Shell[1].File, u"C:\\sets\\tools\\ed.exe");
}

TEST_F(Discovery, LaunchAppWithUnknownChoiceDoesNothing) {
    shared.CurKeyA = u"kept";
    set.AppA = static_cast<TWindowProgram>(3);
    EXPECT_EQ(engine.LaunchApp(TWindowId::A), "");
    EXPECT_TRUE(desk.Shell.empty());
    EXPECT_EQ(shared.CurKeyA, u"kept");
}

TEST_F(Discovery, LongPathsAndNamesOutsideTheCodePageArePassedWhole) {
    // 300 letters alone exceed the classic 260-character path limit, and the tail adds spaces,
    // Korean and a surrogate pair.
    const std::u16string folder = u"C:\\" + std::u16string(300, u'f') + u" Tööls 한글 \U0001F600";
    const std::u16string file = folder + u"\\" + std::u16string(120, u'p') + u".txt";
    const std::u16string program = folder + u"\\표 \u00e9d.exe";
    // Just these two paths exist, so a path shortened or changed on its way would not be found and
    // the launch would fail. The start folder is not listed, and Explorer is launched with it all
    // the same.
    desk.Files = {file, program};
    set.AppA = TWindowProgram::Explorer;
    shared.Adir = folder;
    set.AppB = TWindowProgram::UserProgram2;
    shared.BFile = program + u" -x";
    EXPECT_EQ(engine.LaunchApp(TWindowId::A), "");
    EXPECT_EQ(engine.LaunchApp(TWindowId::B), "");
    EXPECT_EQ(engine.OpenPath(file, ShowShow), "");
    // Two, not three: OpenPath is recorded in OpenedPaths, not among the shell calls.
    ASSERT_EQ(desk.Shell.size(), 2u);
    EXPECT_EQ(desk.Shell[0].Params, u"/n,/e," + folder);
    EXPECT_EQ(desk.Shell[1].File, program);
    EXPECT_EQ(desk.Shell[1].Params, u"-x");
    EXPECT_EQ(desk.Shell[1].Dir, folder + u"\\");
    EXPECT_EQ(desk.OpenedPaths, std::vector<std::u16string>{file});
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
    constexpr TWindowProgram Explorer = TWindowProgram::Explorer,
                             User = TWindowProgram::UserProgram1;
    constexpr TBrowserWindows Skip = TBrowserWindows::Skipped, Bind = TBrowserWindows::Bound;
    struct Row {
        const char* name;
        std::u16string caption;
        std::string keyA;
        TFakeWindow window;
        TWindowProgram app; // program choice of A
        TBrowserWindows inet;
        P verdict;
    } rows[] = {
        {"keyword inside the caption", u"C:\\ - Viewer - 1", "Viewer", Look(""), User, Skip,
         P::Eligible},
        {"case-sensitive", u"viewer", "Viewer", Look(""), User, Skip, P::NoMatch},
        {"empty keyword never matches", u"anything", "", Look(""), User, Skip, P::NoMatch},
        {"browser excluded", u"ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ - Viewer", "Viewer", Look(""), User, Skip,
         P::Browser},
        {"browser allowed", u"ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ - Viewer", "Viewer", Look(""), User, Bind,
         P::Eligible},
        {"full-width for the Explorer keyword", u"エクスプローラ - C:\\", "ｴｸｽﾌﾟﾛｰﾗ", Look(""),
         Explorer, Skip, P::Eligible},
        {"full-width only for that keyword", u"エクスプローラ - C:\\", "ｴｸｽﾌﾟ", Look(""), User,
         Skip, P::NoMatch},
        {"half-width keyword in its own spelling", u"ｴｸｽﾌﾟﾛｰﾗ - C:\\", "ｴｸｽﾌﾟﾛｰﾗ", Look(""),
         Explorer, Skip, P::Eligible},
        {"hidden", u"Viewer", "Viewer", Look("", false), User, Skip, P::Hidden},
        {"owned", u"Viewer", "Viewer", Look("", true, true), User, Skip, P::Owned},
        {"no caption", u"", "Viewer", Look(""), User, Skip, P::NoCaption},
        {"today's file manager, for Explorer", u"Documents", "ｴｸｽﾌﾟﾛｰﾗ", Look("CabinetWClass"),
         Explorer, Skip, P::Eligible},
        {"older systems' file manager", u"C:\\", "ｴｸｽﾌﾟﾛｰﾗ", Look("ExploreWClass"), Explorer, Skip,
         P::Eligible},
        {"Wine's file manager", u"デスクトップ", "ｴｸｽﾌﾟﾛｰﾗ", Look("ExplorerWClass"), Explorer, Skip,
         P::Eligible},
        {"a file manager's class binds only for Explorer", u"Documents", "Viewer",
         Look("CabinetWClass"), User, Skip, P::NoMatch},
        {"another class for Explorer", u"Documents", "ｴｸｽﾌﾟﾛｰﾗ", Look("Notepad"), Explorer, Skip,
         P::NoMatch},
        {"an owned file manager window", u"Documents", "ｴｸｽﾌﾟﾛｰﾗ",
         Look("CabinetWClass", true, true), Explorer, Skip, P::Owned},
        // Captions are compared as they are, never in the code page's stand-ins.
        {"a caption outside the code page", u"Résumé 한글 \U0001F600 - Viewer", "Viewer", Look(""),
         User, Skip, P::Eligible},
        {"no best-fit letter matches", u"Résumé - Viewer", "Resume", Look(""), User, Skip,
         P::NoMatch},
        {"no stand-in \"?\" matches", u"한글 - Viewer", "?", Look(""), User, Skip, P::NoMatch},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const THandle w = desk.Open(r.caption, r.window);
        shared.CurKeyA = codepage::Utf16FromAnsi(r.keyA);
        set.AppA = r.app;
        shared.Inet = r.inet;
        set.SlotA.Handle = 0;
        EXPECT_EQ(engine.JudgeWindow(w, TWindowId::A, set, watch), r.verdict);
        engine.FindAppWindows(TSought::OnlyA, set, watch);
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
    shared.CurKeyA = u"Viewer";
    EXPECT_EQ(engine.JudgeWindow(before, TWindowId::A, set, watch), TPassedOver::ThereBefore);
    engine.FindAppWindows(TSought::OnlyA, set, watch);
    EXPECT_EQ(set.SlotA.Handle, first);
}

TEST_F(Discovery, ModesAndDoubleBinding) {
    struct Row {
        const char* name;
        TSought sought;
        bool expectA, expectB; // bound to the window "Viewer Notes" / "Notes"
    } rows[] = {
        {"A only", TSought::OnlyA, true, false},
        {"B only, even the window A would take", TSought::OnlyB, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const THandle both = desk.Open("Viewer Notes");
        const THandle notes = desk.Open("Notes");
        shared.CurKeyA = u"Viewer", shared.CurKeyB = u"Notes";
        set.SlotA.Handle = set.SlotB.Handle = 0;
        engine.FindAppWindows(r.sought, set, watch);
        // Oldest first: "Viewer Notes" came first, "Notes" after it.
        EXPECT_EQ(set.SlotA.Handle, r.expectA ? both : 0);
        EXPECT_EQ(set.SlotB.Handle, r.expectB ? (r.sought == TSought::OnlyB ? both : notes) : 0);
        EXPECT_TRUE(set.SlotA.Handle == 0 || set.SlotA.Handle != set.SlotB.Handle);
        desk.Close(both);
        desk.Close(notes);
    }
}

TEST_F(Discovery, WindowAlreadyBoundAsBIsNotTakenAsA) {
    const THandle w = desk.Open("Viewer");
    shared.CurKeyA = u"Viewer";
    set.SlotB.Handle = w;
    EXPECT_EQ(engine.JudgeWindow(w, TWindowId::A, set, watch), TPassedOver::Taken);
    engine.FindAppWindows(TSought::OnlyA, set, watch);
    EXPECT_EQ(set.SlotA.Handle, 0u);
}

// A window that opened and closed at once, then a window B that lies beneath
// the bar: the dead window is unbound, B is found.
TEST_F(Discovery, ABoundWindowThatIsGoneIsNotBound) {
    shared.CurKeyA = u"Viewer", shared.CurKeyB = u"Notes";
    set.SlotA.Handle = desk.Open("Viewer");
    desk.Close(set.SlotA.Handle);
    const THandle b = desk.Open("Notes");
    desk.Activate(set.BarSlot.Handle);
    engine.FindAppWindows(TSought::OnlyB, set, watch);
    EXPECT_EQ(set.SlotA.Handle, 0u);
    EXPECT_EQ(set.SlotB.Handle, b);
}

TEST_F(Discovery, PassReadsOnlyNewWindowsAndEndsAsSoonAsBothAreBound) {
    shared.CurKeyA = u"Viewer", shared.CurKeyB = u"Notes";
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
    engine.FindAppWindows(TSought::OnlyA, set, watch);
    EXPECT_EQ(set.SlotA.Handle, a);
    EXPECT_EQ(std::count(desk.CaptionReads.begin(), desk.CaptionReads.end(), beyond), 0);
    for (THandle w : old)
        EXPECT_EQ(std::count(desk.CaptionReads.begin(), desk.CaptionReads.end(), w), 0);

    // With both bound nothing is read at all.
    desk.CaptionReads.clear();
    engine.FindAppWindows(TSought::OnlyA, set, watch);
    engine.FindAppWindows(TSought::OnlyB, set, watch);
    EXPECT_TRUE(desk.CaptionReads.empty());
}

// --- waits

TEST_F(Discovery, WaitTicksProcessesMessagesAndSleepsUntilPast) {
    desk.SetClock(5000);
    int handled = 0;
    desk.AtMessage(5050, [&] { ++handled; });
    engine.WaitTicks(200);
    // Strictly later: the pause lasts until the clock is past 5200, not until it reaches it.
    EXPECT_GT(desk.TickCount(), 5200u);
    EXPECT_EQ(handled, 1);
    EXPECT_LE(desk.WaitCalls, 3) << "the pause must sleep, not spin";

    const int before = desk.ProcessCalls;
    engine.WaitTicks(0);
    EXPECT_GT(desk.ProcessCalls, before) << "messages are processed at least once";
}

TEST_F(Discovery, WaitTicksHoldsAcrossTheTickCountWrap) {
    // Adding 200 takes the first start across the sign bit, to 0x800000B8, and the second round
    // through zero, to 0xB8. A plain comparison of end and now would break at one or the other.
    for (std::uint32_t start : {0x7FFFFFF0u, 0xFFFFFFF0u}) {
        SCOPED_TRACE(start);
        desk.SetClock(start);
        engine.WaitTicks(200);
        // The unsigned difference is right even when the count has wrapped; the cast then makes a
        // clock that went too little or backwards fail the check.
        EXPECT_GT(static_cast<std::int32_t>(desk.TickCount() - start), 200);
    }
}

TEST_F(Discovery, AwaitBindsTheWindowAtTheFirstPassThatCanSeeIt) {
    shared.CurKeyA = u"Viewer";
    THandle late = 0;
    desk.AtDesktopChange(1700, [&] { late = desk.Open("Viewer"); });
    desk.SetClock(1000);
    set.RunPhase = TRunPhase::Awaiting;
    EXPECT_EQ(engine.AwaitWindow(TWindowId::A, set, watch, {10, 0}), TWaitEnd::Bound);
    EXPECT_EQ(set.SlotA.Handle, late);
    EXPECT_EQ(desk.TickCount(), 1700u) << "seen at the first pass after it appeared";
    EXPECT_EQ(set.RunPhase, TRunPhase::Awaiting);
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
    shared.CurKeyA = u"Viewer", shared.CurKeyB = u"Notes";
    THandle late = 0;
    desk.AtDesktopChange(1200, [&] { desk.Window(old[100]).Caption = u"Viewer"; });
    desk.AtDesktopChange(1250, [&] { desk.Open("Viewer options", owned); }); // never bound
    desk.AtDesktopChange(1300, [&] { late = desk.Open("", hidden); });
    desk.AtDesktopChange(1450, [&] { desk.Window(late).Visible = true; });
    desk.AtDesktopChange(1600, [&] { desk.Window(late).Caption = u"Viewer - a.txt"; });
    desk.SetClock(1000);
    EXPECT_EQ(engine.AwaitWindow(TWindowId::A, set, watch, {10, 0}), TWaitEnd::Bound);
    EXPECT_EQ(set.SlotA.Handle, late);
    EXPECT_EQ(desk.TickCount(), 1600u) << "bound at the first pass after its caption came";
    for (THandle w : old)
        EXPECT_EQ(std::count(desk.CaptionReads.begin(), desk.CaptionReads.end(), w), 0);

    // A new window at the bottom of the z-order is found at once too.
    shared.CurKeyB = u"Below";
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
    EXPECT_EQ(engine.AwaitWindow(TWindowId::B, set, watch, {10, 0}), TWaitEnd::Bound);
    EXPECT_EQ(set.SlotB.Handle, below);
    EXPECT_EQ(desk.TickCount(), start + 300);
}

TEST_F(Discovery, WithReportsOfNewWindowsTheDesktopIsListedOnlyNowAndThen) {
    // 500 windows there before the launch. A reported window is bound as soon
    // as it came, with no listing; a window whose report is lost
    // is bound at the next whole listing. Where nothing is reported, every
    // pass lists the desktop and sees both at once.
    struct Case {
        bool reports;
        std::uint32_t lostFoundAt; // the window opened at 1600 whose report is lost
        bool listsEveryPass;
    };
    for (const Case c :
         {Case{true, 1000 + TPairEngine::ListingEveryMs, false}, Case{false, 1600, true}}) {
        SCOPED_TRACE(c.reports ? "reports" : "no reports");
        TFakeDesktop d;
        TBarState sh = shared;
        TPairEngine e{d, sh};
        TWinSet& s = sh.WinSet;
        d.CanReportWindows = c.reports;
        for (int i = 0; i < 500; ++i)
            d.Open("window " + std::to_string(i));
        d.SetClock(1000);
        TWindowWatch w = e.WatchFromNow();
        EXPECT_EQ(w.Reports.Reporting(), c.reports);
        sh.CurKeyA = u"Viewer", sh.CurKeyB = u"Notes";
        THandle a = 0, b = 0;
        d.AtDesktopChange(1300, [&] { a = d.Open("Viewer"); });
        const int listingsBefore = d.Listings;
        EXPECT_EQ(e.AwaitWindow(TWindowId::A, s, w, {10, 0}), TWaitEnd::Bound);
        EXPECT_EQ(s.SlotA.Handle, a);
        EXPECT_EQ(d.TickCount(), 1300u);
        // Reported: long sleeps until a window comes, whose report wakes the
        // wait; else a pass every 10 ms.
        EXPECT_EQ(d.WaitCalls, c.reports ? 2 : 30);
        EXPECT_EQ(d.Listings - listingsBefore, c.listsEveryPass ? d.ProcessCalls + 1 : 0);

        TFakeWindow lost;
        lost.Unreported = true;
        d.AtDesktopChange(1600, [&] { b = d.Open("Notes", lost); });
        EXPECT_EQ(e.AwaitWindow(TWindowId::B, s, w, {10, 0}), TWaitEnd::Bound);
        EXPECT_EQ(s.SlotB.Handle, b);
        EXPECT_EQ(d.TickCount(), c.lostFoundAt) << "the watch listed the desktop at 1000";
        if (c.reports) {
            EXPECT_EQ(d.Listings - listingsBefore, 1) << "one listing since the watch";
        }
    }
}

TEST_F(Discovery, LaunchAndAwaitBindsAFileManagerWindowThatCameSinceTheLaunch) {
    set.AppA = TWindowProgram::Explorer;
    TFakeWindow fileManager;
    fileManager.Class = "ExplorerWClass";
    desk.Open("デスクトップ", fileManager); // an earlier file manager window stays free
    THandle opened = 0;
    desk.SetClock(1000);
    desk.AtDesktopChange(1400, [&] { opened = desk.Open("デスクトップ", fileManager); });
    EXPECT_EQ(engine.LaunchAndAwait(TWindowId::A, set, {10, 0}), TWaitEnd::Bound);
    EXPECT_EQ(desk.Shell.size(), 1u);
    EXPECT_EQ(shared.CurKeyA, u"ｴｸｽﾌﾟﾛｰﾗ");
    EXPECT_EQ(set.SlotA.Handle, opened);
}

TEST_F(Discovery, AwaitEndsWhenTheUserStopsIt) {
    shared.CurKeyB = u"never shown";
    desk.SetClock(1000);
    desk.AtMessage(1333, [&] { set.RunPhase = TRunPhase::StopWait; });
    set.RunPhase = TRunPhase::Awaiting;
    EXPECT_EQ(engine.AwaitWindow(TWindowId::B, set, watch), TWaitEnd::Stopped);
    EXPECT_EQ(set.RunPhase, TRunPhase::Running);
    EXPECT_EQ(desk.TickCount(), 1333u) << "a message wakes the sleeping wait at once";
    EXPECT_EQ(set.SlotB.Handle, 0u);
}

// The program's quit message ends the wait and the pause at once, without a
// pass more.
TEST_F(Discovery, WaitsEndWhenTheProgramIsEnding) {
    shared.CurKeyB = u"never shown";
    desk.SetClock(1000);
    desk.AtMessage(1333, [&] { desk.Ending = true; });
    set.RunPhase = TRunPhase::Awaiting;
    EXPECT_EQ(engine.AwaitWindow(TWindowId::B, set, watch), TWaitEnd::Ending);
    EXPECT_EQ(desk.TickCount(), 1333u);
    const int calls = desk.ProcessCalls;
    EXPECT_EQ(engine.AwaitWindow(TWindowId::B, set, watch), TWaitEnd::Ending);
    EXPECT_EQ(desk.ProcessCalls, calls + 1);
    engine.WaitTicks(200);
    EXPECT_EQ(desk.TickCount(), 1333u);
}

TEST_F(Discovery, AwaitGivesUpAtItsLimitAndTheNoticeNamesWhatItSought) {
    shared.CurKeyA = u"never shown";
    desk.SetClock(1000);
    set.RunPhase = TRunPhase::Awaiting;
    EXPECT_EQ(engine.AwaitWindow(TWindowId::A, set, watch, {5, 3000}), TWaitEnd::TimedOut);
    EXPECT_GE(desk.TickCount(), 4000u);
    EXPECT_LT(desk.TickCount(), 4010u);
    EXPECT_EQ(set.RunPhase, TRunPhase::Awaiting);
    EXPECT_EQ(engine.AwaitWindow(TWindowId::A, set, watch), TWaitEnd::TimedOut);
    EXPECT_GE(desk.TickCount(), 64000u) << "a minute by default";

    const std::string notice = engine.NotFoundNotice(TWindowId::A);
    for (const std::string part : {"窓Ａ", "60", "C:\\Apps\\Viewer.EXE -v", "never shown"})
        EXPECT_NE(notice.find(part), std::string::npos) << part;
    set.AppB = TWindowProgram::Explorer;
    shared.Bdir = u"C:\\Work";
    shared.CurKeyB = u"ｴｸｽﾌﾟﾛｰﾗ";
    const std::string forB = engine.NotFoundNotice(TWindowId::B);
    for (const std::string part : {"窓Ｂ", "explorer.exe /n,/e,C:\\Work", "ｴｸｽﾌﾟﾛｰﾗ"})
        EXPECT_NE(forB.find(part), std::string::npos) << part;
}

// Start-up and the customise dialog relaunch a window the same way: how the
// wait ends decides the phase left behind and whether the user is told.
TEST_F(Discovery, RelaunchLeavesThePhaseAndTellsByHowTheWaitEnded) {
    const struct {
        const char* name;
        TRunPhase before;
        std::function<void()> during;
        TWaitEnd end;
        TRunPhase after;
        bool told;
        std::size_t started;
    } cases[] = {
        {"bound", TRunPhase::Running,
         [&] {
             TFakeWindow launched; // a window of the process started
             launched.Process = desk.LastProcess;
             desk.Open("Viewer - a.txt", launched);
         },
         TWaitEnd::Bound, TRunPhase::Awaiting, false, 1},
        {"nothing came", TRunPhase::Running, [] {}, TWaitEnd::TimedOut, TRunPhase::Running, true,
         1},
        {"stopped", TRunPhase::Running, [&] { set.RunPhase = TRunPhase::StopWait; },
         TWaitEnd::Stopped, TRunPhase::Running, false, 1},
        {"stopped before", TRunPhase::StopWait, [] {}, TWaitEnd::Stopped, TRunPhase::Running, false,
         0},
        {"program ending", TRunPhase::Running, [&] { desk.Ending = true; }, TWaitEnd::Ending,
         TRunPhase::Running, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        desk.Ending = false;
        desk.Shell.clear();
        set.SlotA.Handle = 0;
        set.RunPhase = c.before;
        TRunPhase phaseDuring = TRunPhase::Idle;
        desk.AtMessage(desk.TickCount() + 100, [&] {
            phaseDuring = set.RunPhase;
            c.during();
        });
        std::vector<std::string> told;
        const TWaitEnd end =
            engine.Relaunch(TWindowId::A, set, {10, 1000}, [&](const std::string& text) {
                // Told once the wait is over: a close request meanwhile finds nothing awaited.
                EXPECT_EQ(set.RunPhase, TRunPhase::Running);
                told.push_back(text);
            });
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(set.RunPhase, c.after);
        EXPECT_EQ(desk.Shell.size(), c.started);
        if (c.started != 0) {
            EXPECT_EQ(phaseDuring, TRunPhase::Awaiting) << "while it waits";
        }
        ASSERT_EQ(told.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(told[0], engine.NotFoundNotice(TWindowId::A, {10, 1000}));
        }
        desk.SetClock(desk.TickCount() + 2000); // the pending event of a wait not begun
        desk.ProcessMessages();
    }
}

// The one close of a bound window: laid over the group first, so that its
// program reopens it there, and asked with a time limit; a hung window is left.
TEST_F(Discovery, CloseBoundWindowLaysItOverTheGroupAndAsksWithALimit) {
    // The bar spans 100 to 700 across with its top at 50, and the group ends at 650. The rectangle
    // laid over both is therefore 600 wide (700 - 100) and 600 high (650 - 50), starting at the
    // bar's top.
    set.BarSlot = {set.BarSlot.Handle, TShowState::Normal, 100, 50, 700, 76};
    set.GroupBottom = 650;
    const THandle plain = desk.Open("plain");
    TFakeWindow hungOptions;
    hungOptions.Hung = true;
    const THandle hung = desk.Open("hung", hungOptions);
    EXPECT_TRUE(engine.CloseBoundWindow(plain, set));
    // False tells the caller that the window is still there. It has been moved all the same, since
    // the move comes before the request to close.
    EXPECT_FALSE(engine.CloseBoundWindow(hung, set));
    EXPECT_TRUE(engine.CloseBoundWindow(0, set)) << "no window: nothing asked";
    EXPECT_EQ(desk.Moves,
              (std::vector<TMoveCall>{{plain, 100, 50, 600, 600}, {hung, 100, 50, 600, 600}}));
    using TRequest = std::pair<THandle, std::uint32_t>;
    EXPECT_EQ(desk.CloseRequests, (std::vector<TRequest>{{plain, TPairEngine::CloseLimitMs},
                                                         {hung, TPairEngine::CloseLimitMs}}));
    EXPECT_FALSE(desk.Exists(plain));
    EXPECT_TRUE(desk.Exists(hung));
}

// A window hidden with the group (minimised to the tray) or by the window
// choice is shown before it is asked to close: one that asks whether to save,
// is told Cancel or answers late stays where the user can reach it. A window
// that is gone is not asked.
TEST_F(Discovery, CloseBoundWindowShowsAHiddenWindowBeforeAskingIt) {
    set.BarSlot = {set.BarSlot.Handle, TShowState::Normal, 100, 50, 700, 76};
    set.GroupBottom = 650;
    TFakeWindow hiddenHung;
    hiddenHung.Hung = true;
    hiddenHung.Visible = false;
    const THandle hidden = desk.Open("hidden", hiddenHung);
    const THandle shown = desk.Open("shown");
    const THandle gone = desk.Open("gone");
    desk.Close(gone);
    EXPECT_FALSE(engine.CloseBoundWindow(hidden, set));
    EXPECT_TRUE(engine.CloseBoundWindow(shown, set));
    EXPECT_TRUE(engine.CloseBoundWindow(gone, set));
    EXPECT_EQ(desk.Shows, (std::vector<std::pair<THandle, int>>{{hidden, ShowNoActivate}}));
    EXPECT_TRUE(desk.IsVisible(hidden)) << "left visible after it did not answer";
    ASSERT_EQ(desk.CloseRequests.size(), 2u);
    EXPECT_EQ(desk.CloseRequests[0].first, hidden);
    EXPECT_EQ(desk.CloseRequests[1].first, shown);
}

TEST_F(Discovery, AwaitAlreadyBoundReturnsWithoutWaiting) {
    // Neither caption nor keyword matters here: a filled slot whose window exists is enough to end
    // the wait before its first sleep.
    set.SlotA.Handle = desk.Open("bound before");
    EXPECT_EQ(engine.AwaitWindow(TWindowId::A, set, watch), TWaitEnd::Bound);
    EXPECT_EQ(desk.WaitCalls, 0);
}

} // namespace
