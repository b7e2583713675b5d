// The wait for a launched window among many others, on the in-memory desktop:
// what it looks at, how often, and which window it binds.
#include "engine/pair_engine.h"

#include "tests/support/fake_desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class Wait : public ::testing::Test {
  protected:
    void SetUp() override {
        shared.AFile = u"C:\\Apps\\Viewer.EXE";
        shared.BFile = u"C:\\Apps\\Notes.EXE";
        shared.AKey = "Viewer";
        shared.BKey = "Notes";
        shared.ExplorerExe = u"explorer.exe";
        shared.ExplorerKey = "ｴｸｽﾌﾟﾛｰﾗ";
        set.AppA = TWindowProgram::UserProgram1;
        set.AppB = TWindowProgram::UserProgram2;
        desk.Files = {u"C:\\Apps\\Viewer.EXE", u"C:\\Apps\\Notes.EXE"};
        desk.SystemPrograms = {{u"explorer.exe", u"C:\\windows\\explorer.exe"}};
        set.BarSlot.Handle = desk.Open("Wingbar");
        desk.SetClock(1000);
    }
    // How often each window's caption was read.
    std::map<THandle, int> Reads() const {
        std::map<THandle, int> n;
        for (THandle w : desk.CaptionReads)
            ++n[w];
        return n;
    }
    TFakeDesktop desk;
    TBarState shared;
    TWinSet& set = shared.WinSet;
    TPairEngine engine{desk, shared};
};

// 1,000 windows of another program open just after the launch and stand; the
// awaited window comes 5 s later, hidden, and is shown 100 ms after. The
// standing windows are looked at less and less often (at most a dozen times
// each in those 5 s, not at every pass), the wait sleeps between the looks due,
// and the awaited window is still bound within 250 ms of being shown.
TEST_F(Wait, StandingNewWindowsAreLookedAtLessAndLessOften) {
    TWindowWatch watch = engine.WatchFromNow();
    shared.CurKeyA = "Viewer";
    std::vector<THandle> standing;
    desk.AtDesktopChange(1010, [&] {
        for (int i = 0; i < 1000; ++i)
            standing.push_back(desk.Open("other " + std::to_string(i)));
    });
    TFakeWindow hidden;
    hidden.Visible = false;
    THandle awaited = 0;
    desk.AtDesktopChange(6000, [&] { awaited = desk.Open("Viewer - a.txt", hidden); });
    desk.AtDesktopChange(6100, [&] { desk.Window(awaited).Visible = true; });
    EXPECT_EQ(engine.AwaitWindow(TWindowId::A, set, watch, {20, 0}), TWaitEnd::Bound);
    EXPECT_EQ(set.SlotA.Handle, awaited);
    EXPECT_LE(desk.TickCount(), 6100u + 250u);

    const std::map<THandle, int> reads = Reads();
    int most = 0;
    for (THandle w : standing)
        most = std::max(most, reads.count(w) ? reads.at(w) : 0);
    EXPECT_GE(most, 5) << "a standing window is still looked at now and then";
    EXPECT_LE(most, 12);
    EXPECT_LE(desk.ProcessCalls, 60) << "the wait sleeps until a look is due";
}

// A window given its caption or shown late is seen within the longest
// interval between two looks, however long it stood unseen before.
TEST_F(Wait, AWindowCaptionedLateIsSeenWithinTheLongestInterval) {
    TWindowWatch watch = engine.WatchFromNow();
    shared.CurKeyA = "Viewer";
    THandle late = 0;
    desk.AtDesktopChange(1010, [&] { late = desk.Open("loading"); });
    desk.AtDesktopChange(9000, [&] { desk.Window(late).Caption = u"Viewer - a.txt"; });
    EXPECT_EQ(engine.AwaitWindow(TWindowId::A, set, watch, {20, 0}), TWaitEnd::Bound);
    EXPECT_EQ(set.SlotA.Handle, late);
    EXPECT_GE(desk.TickCount(), 9000u);
    EXPECT_LE(desk.TickCount(), 9000u + TPairEngine::LookAgainAtMostMs);
}

} // namespace
