// The wait for a launched window among many others, on the in-memory desktop:
// what it looks at, how often, and which window it binds.
#include "engine/pair_engine.h"

#include "tests/engine/engine_on_desk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

class Wait : public TEngineOnDesk {
  protected:
    void SetUp() override {
        TEngineOnDesk::SetUp();
        UsePrograms(u"C:\\Apps\\Viewer.EXE", u"C:\\Apps\\Notes.EXE", TWindowProgram::UserProgram2);
        desk.SetClock(1000);
    }
    // How often each window's caption was read.
    std::map<THandle, int> Reads() const {
        std::map<THandle, int> n;
        for (THandle w : desk.CaptionReads)
            ++n[w];
        return n;
    }
};

// 1,000 windows of another program open just after the launch and stand; the
// awaited window comes 5 s later, hidden, and is shown 100 ms after. The
// standing windows are looked at less and less often (at most a dozen times
// each in those 5 s, not at every pass), the wait sleeps between the looks due,
// and the awaited window is still bound within 250 ms of being shown.
TEST_F(Wait, StandingNewWindowsAreLookedAtLessAndLessOften) {
    TWindowWatch watch = engine.WatchFromNow();
    shared.CurKeyA = u"Viewer";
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
    shared.CurKeyA = u"Viewer";
    THandle late = 0;
    desk.AtDesktopChange(1010, [&] { late = desk.Open("loading"); });
    desk.AtDesktopChange(9000, [&] { desk.Window(late).Caption = u"Viewer - a.txt"; });
    EXPECT_EQ(engine.AwaitWindow(TWindowId::A, set, watch, {20, 0}), TWaitEnd::Bound);
    EXPECT_EQ(set.SlotA.Handle, late);
    EXPECT_GE(desk.TickCount(), 9000u);
    EXPECT_LE(desk.TickCount(), 9000u + TPairEngine::LookAgainAtMostMs);
}

// A window reported shown or captioned is looked at again at once, however
// long its next look would have been.
TEST_F(Wait, AWindowToldShownOrCaptionedIsLookedAtAtOnce) {
    TFakeWindow hidden;
    hidden.Visible = false;
    const struct {
        const char* name;
        std::function<void(THandle)> change;
    } cases[] = {
        {"shown", [&](THandle w) { desk.Show(w, ShowRestore); }},
        {"captioned", [&](THandle w) { desk.Retitle(w, u"Viewer - a.txt"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set.SlotA.Handle = 0;
        TWindowWatch watch = engine.WatchFromNow();
        shared.CurKeyA = u"Viewer";
        const std::uint32_t t = desk.TickCount();
        THandle late = 0;
        desk.AtDesktopChange(
            t + 10, [&] { late = desk.Open(c.name[0] == 's' ? "Viewer" : "loading", hidden); });
        if (c.name[0] == 'c')
            desk.AtDesktopChange(t + 20, [&] { desk.Window(late).Visible = true; });
        desk.AtDesktopChange(t + 7000, [&] { c.change(late); });
        EXPECT_EQ(engine.AwaitWindow(TWindowId::A, set, watch, {20, 0}), TWaitEnd::Bound);
        EXPECT_EQ(set.SlotA.Handle, late);
        EXPECT_EQ(desk.TickCount(), t + 7000);
        desk.Close(late);
    }
}

// A window that carries the keyword and goes at once (a splash window) is
// bound first; once the start-up's waits are over, the window that came since
// that launch is bound in its place: during B's wait or after it.
TEST_F(Wait, AWindowBoundAndGoneAtOnceIsSoughtAgain) {
    struct Case {
        const char* name;
        std::uint32_t mainAt; // A's main window opens this long after the launch
    } cases[] = {{"during B's wait", 400}, {"after B's wait", 1500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set.SlotA.Handle = set.SlotB.Handle = 0;
        set.RunPhase = TRunPhase::Awaiting;
        const std::uint32_t t = desk.TickCount();
        TFakeWindow ofA, ofB; // windows of the processes started for A and B
        ofA.Process = desk.LastProcess + 1;
        ofB.Process = desk.LastProcess + 2;
        THandle splash = 0, main = 0, notes = 0;
        desk.AtDesktopChange(t + 50, [&] { splash = desk.Open("Viewer", ofA); });
        desk.AtDesktopChange(t + 300, [&] { desk.Close(splash); });
        desk.AtDesktopChange(t + c.mainAt, [&] { main = desk.Open("Viewer - a.txt", ofA); });
        desk.AtDesktopChange(t + 600, [&] { notes = desk.Open("Notes", ofB); });
        std::vector<std::string> told;
        auto tell = [&](const std::string& text) { told.push_back(text); };
        const TWaitOptions options{20, 5000};
        EXPECT_EQ(engine.Relaunch(TWindowId::A, set, options, tell), TWaitEnd::Bound);
        EXPECT_EQ(set.SlotA.Handle, splash);
        engine.WaitTicks(200);
        EXPECT_EQ(engine.Relaunch(TWindowId::B, set, options, tell), TWaitEnd::Bound);
        EXPECT_EQ(set.SlotB.Handle, notes);
        EXPECT_EQ(engine.AwaitLostWindows(set, options, tell), TWaitEnd::Bound);
        EXPECT_EQ(set.SlotA.Handle, main);
        EXPECT_EQ(set.SlotB.Handle, notes);
        EXPECT_TRUE(told.empty());
        desk.Close(main);
        desk.Close(notes);
    }
}

// A splash window with the keyword bound as A that goes only after the
// start-up's waits: while the group runs, looks without a wait (a timer's)
// bind A's main window when it comes within the launch's time, within one
// look of coming; after that time nothing more is sought and the watches end.
TEST_F(Wait, ABoundWindowThatGoesAfterTheWaitsIsSoughtAgainWhileItsLaunchLasts) {
    struct Case {
        const char* name;
        std::uint32_t mainAt; // after the launch of A
        bool bound;
    } cases[] = {{"within the launch's time", 2500, true}, {"after it", 5500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set.SlotA.Handle = set.SlotB.Handle = 0;
        set.RunPhase = TRunPhase::Awaiting;
        const std::uint32_t t = desk.TickCount();
        TFakeWindow ofA, ofB;
        ofA.Process = desk.LastProcess + 1;
        ofB.Process = desk.LastProcess + 2;
        THandle splash = 0, main = 0, notes = 0;
        desk.AtDesktopChange(t + 50, [&] { splash = desk.Open("Viewer", ofA); });
        desk.AtDesktopChange(t + 300, [&] { notes = desk.Open("Notes", ofB); });
        desk.AtDesktopChange(t + 2000, [&] { desk.Close(splash); });
        desk.AtDesktopChange(t + c.mainAt, [&] { main = desk.Open("Viewer - a.txt", ofA); });
        std::vector<std::string> told;
        auto tell = [&](const std::string& text) { told.push_back(text); };
        const TWaitOptions options{20, 5000};
        ASSERT_EQ(engine.Relaunch(TWindowId::A, set, options, tell), TWaitEnd::Bound);
        engine.WaitTicks(200);
        ASSERT_EQ(engine.Relaunch(TWindowId::B, set, options, tell), TWaitEnd::Bound);
        EXPECT_EQ(engine.AwaitLostWindows(set, options, tell), TWaitEnd::Bound);
        EXPECT_EQ(set.SlotA.Handle, splash) << "nothing was lost yet";
        set.RunPhase = TRunPhase::Running;
        std::uint32_t boundAt = 0;
        while (engine.WatchingLaunches() && desk.TickCount() < t + 8000) {
            if (engine.SeekLostWindows(set))
                boundAt = desk.TickCount();
            engine.WaitTicks(100);
        }
        EXPECT_FALSE(engine.WatchingLaunches());
        EXPECT_LE(desk.TickCount(), t + 5500) << "the watches end with the launches' time";
        EXPECT_EQ(set.SlotA.Handle, c.bound ? main : 0u);
        if (c.bound) {
            EXPECT_GE(boundAt, t + c.mainAt);
            EXPECT_LE(boundAt, t + c.mainAt + 150);
        }
        EXPECT_EQ(set.SlotB.Handle, notes);
        EXPECT_TRUE(told.empty());
        for (THandle w : {main, notes})
            if (w != 0)
                desk.Close(w);
    }
}

// Nothing lost: nothing is waited for. A lost window whose program shows no
// other within the rest of the limit is told, as a wait that found nothing.
TEST_F(Wait, AwaitLostWindowsWaitsOnlyForWhatWasLost) {
    std::vector<std::string> told;
    auto tell = [&](const std::string& text) { told.push_back(text); };
    const TWaitOptions options{20, 3000};
    TFakeWindow launched; // a window of the process started
    launched.Process = desk.LastProcess + 1;
    desk.AtDesktopChange(desk.TickCount() + 50, [&] { desk.Open("Viewer", launched); });
    EXPECT_EQ(engine.Relaunch(TWindowId::A, set, options, tell), TWaitEnd::Bound);
    const std::uint32_t bound = desk.TickCount();
    EXPECT_EQ(engine.AwaitLostWindows(set, options, tell), TWaitEnd::Bound);
    EXPECT_EQ(desk.TickCount(), bound);

    desk.Close(set.SlotA.Handle); // the program is changed: its old window goes first
    set.SlotA.Handle = 0;
    const std::uint32_t started = desk.TickCount();
    launched.Process = desk.LastProcess + 1;
    desk.AtDesktopChange(started + 50, [&] { desk.Open("Viewer splash", launched); });
    EXPECT_EQ(engine.Relaunch(TWindowId::A, set, options, tell), TWaitEnd::Bound);
    desk.Close(set.SlotA.Handle);
    EXPECT_EQ(engine.AwaitLostWindows(set, options, tell), TWaitEnd::TimedOut);
    EXPECT_EQ(set.SlotA.Handle, 0u);
    EXPECT_GE(desk.TickCount(), started + 3000);
    EXPECT_LT(desk.TickCount(), started + 3100) << "the rest of the launch's limit";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], engine.NotFoundNotice(TWindowId::A, options));
}

// The window bound is tied to the launch where the system lets us tell: a
// window of the process started, or a file manager window whose caption names
// the folder it was started in. Another window with the keyword that opens
// meanwhile (one the user opens) is bound only when no tied one has come
// within UntiedGraceMs; with nothing to tie (no folder named), the first
// eligible window is bound as ever.
TEST_F(Wait, TheWindowTiedToTheLaunchIsBound) {
    constexpr std::uint32_t Grace = TPairEngine::UntiedGraceMs;
    struct Case {
        const char* name;
        TWindowProgram app;
        std::u16string folder;
        std::u16string otherCaption, launchedCaption; // "" opens none
        bool launchedBound;
        std::uint32_t boundAfter; // the launch
    } cases[] = {
        {"the user's file manager window first", TWindowProgram::Explorer, u"C:\\Work\\",
         u"デスクトップ", u"c:\\work", true, 600},
        {"another program's window first", TWindowProgram::UserProgram1, u"", u"Viewer - b.txt",
         u"Viewer - a.txt", true, 600},
        {"no folder named: the first one", TWindowProgram::Explorer, u"", u"デスクトップ",
         u"C:\\Work", false, 100},
        {"nothing tied comes", TWindowProgram::UserProgram1, u"", u"Viewer - b.txt", u"", false,
         100 + Grace},
        {"the folder's name nowhere", TWindowProgram::Explorer, u"C:\\Work", u"ドキュメント", u"",
         false, 100 + Grace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set.AppA = c.app;
        shared.Adir = c.folder;
        set.SlotA.Handle = 0;
        TFakeWindow other, launched;
        other.Class = launched.Class = "ExplorerWClass";
        launched.Process = desk.LastProcess + 1;
        const std::uint32_t t = desk.TickCount();
        THandle otherWindow = 0, launchedWindow = 0;
        desk.AtDesktopChange(t + 100, [&] { otherWindow = desk.Open(c.otherCaption, other); });
        if (!c.launchedCaption.empty())
            desk.AtDesktopChange(t + 600,
                                 [&] { launchedWindow = desk.Open(c.launchedCaption, launched); });
        EXPECT_EQ(engine.LaunchAndAwait(TWindowId::A, set, {20, 5000}), TWaitEnd::Bound);
        EXPECT_EQ(set.SlotA.Handle, c.launchedBound ? launchedWindow : otherWindow);
        EXPECT_EQ(desk.TickCount(), t + c.boundAfter);
        desk.SetClock(desk.TickCount() + 1000); // the launched window, if it is to come
        desk.ProcessMessages();
        desk.Close(otherWindow);
        if (launchedWindow != 0)
            desk.Close(launchedWindow);
    }
    // The notice of a wait that found nothing says what is bound then.
    shared.Adir = u"C:\\Work";
    EXPECT_NE(
        engine.NotFoundNotice(TWindowId::A).find("1.5 秒待っても無ければ、起動後に開いたほかの窓"),
        std::string::npos);
    shared.Adir.clear();
    EXPECT_NE(engine.NotFoundNotice(TWindowId::A).find("起動後に開いた窓でｷｰﾜｰﾄﾞを含む最初のもの"),
              std::string::npos);
}

} // namespace
