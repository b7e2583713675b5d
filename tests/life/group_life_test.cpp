// The group's life over the in-memory desktop: a close in every step reaches
// the end, commands that would disturb a wait are refused, the hide yields to
// a close and to a restore.
#include "life/group_life.h"
#include "tests/life/life_fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace life_test;

namespace {

// A close request in any step of the start-up ends the program before the
// start-up returns: saved once, the bar ended once, B's program not started
// after it, and the window bound so far asked to close.
TEST(GroupLife, ACloseInEveryStepOfTheStartUpReachesTheEnd) {
    enum class TWay { Request, SessionEnd };
    const struct {
        const char* step;
        TLifePhase during; // the close comes 10 ms after this phase begins
        bool aComes;
        TWay way;
        std::size_t started; // programs started in all
    } cases[] = {
        {"A's wait", TLifePhase::AwaitingA, true, TWay::Request, 1},
        {"the pause", TLifePhase::PauseAB, true, TWay::Request, 1},
        {"the notice", TLifePhase::Starting, false, TWay::Request, 1},
        {"B's wait", TLifePhase::AwaitingB, true, TWay::Request, 2},
        {"the session's end in B's wait", TLifePhase::AwaitingB, true, TWay::SessionEnd, 2},
        {"the session's end in the pause", TLifePhase::PauseAB, true, TWay::SessionEnd, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        TLifeRig rig;
        rig.NextArrival = [&](bool viewer) {
            TArrival arrival;
            arrival.Comes = viewer ? c.aComes : true;
            arrival.AfterMs = viewer ? 100 : 400;
            return arrival;
        };
        const auto close = [&] {
            if (c.way == TWay::Request)
                rig.life.RequestClose();
            else
                rig.life.SessionEnds();
        };
        if (c.during == TLifePhase::Starting)
            rig.shell.OnTell = close; // while the notice that A was not found is open
        else
            rig.shell.OnPhase = [&](TLifePhase phase) {
                if (phase == c.during)
                    rig.At(10, close);
            };
        EXPECT_FALSE(rig.life.StartUp(rig.options));
        EXPECT_EQ(rig.life.Phase(), TLifePhase::Ended);
        EXPECT_EQ(rig.shell.Saves, 1);
        EXPECT_EQ(rig.shell.Ended, 1);
        EXPECT_EQ(rig.desk.Shell.size(), c.started);
        EXPECT_EQ(rig.set.RunPhase, TRunPhase::Idle);
        if (rig.set.SlotA.Handle != 0) {
            EXPECT_FALSE(rig.desk.Exists(rig.set.SlotA.Handle)) << "A was asked to close";
        }
        rig.life.RequestClose(); // a later request finds nothing to do
        EXPECT_EQ(rig.shell.Saves, 1);
        EXPECT_EQ(rig.shell.Ended, 1);
    }
}

// While B is awaited, the commands that would move, show or exchange windows
// are refused: B's own window is bound into B's slot, A and B keep their
// programs, and the group is not marked minimised by a drop.
TEST(GroupLife, CommandsThatWouldDisturbAWaitAreRefused) {
    TLifeRig rig;
    rig.NextArrival = [](bool viewer) {
        TArrival arrival;
        arrival.AfterMs = viewer ? 10 : 300;
        return arrival;
    };
    rig.shell.OnPhase = [&](TLifePhase phase) {
        if (phase != TLifePhase::AwaitingB)
            return;
        rig.At(50, [&] {
            EXPECT_EQ(TGroupLife::Answer(rig.life.Phase(), TLifeCommand::Swap),
                      TLifeAnswer::Refused);
            rig.life.Swap();
            rig.life.ChooseWindows(TWindowChoice::OnlyB);
            rig.life.AfterDrop();
            rig.life.Maximize();
            rig.life.ToggleStyle();
            EXPECT_FALSE(rig.life.BeginCustomise());
        });
    };
    ASSERT_TRUE(rig.life.StartUp(rig.options));
    EXPECT_EQ(rig.desk.Caption(rig.set.SlotA.Handle), u"Viewer 1");
    EXPECT_EQ(rig.desk.Caption(rig.set.SlotB.Handle), u"Notes 2");
    EXPECT_EQ(rig.set.AppA, TWindowProgram::UserProgram1);
    EXPECT_EQ(rig.set.AppB, TWindowProgram::UserProgram2);
    EXPECT_EQ(rig.set.WinNum, TWindowChoice::Both);
    EXPECT_EQ(rig.set.Style, TLayoutStyle::Stacked);
    EXPECT_EQ(rig.set.GroupState, TGroupState::Normal);
    EXPECT_EQ(rig.shell.Minimised, 0);
    EXPECT_TRUE(rig.desk.IsVisible(rig.set.BarSlot.Handle));
    // Running now: the same commands are taken.
    rig.life.Swap();
    EXPECT_EQ(rig.desk.Caption(rig.set.SlotA.Handle), u"Notes 2");
    EXPECT_EQ(rig.set.AppA, TWindowProgram::UserProgram2);
}

// The hide's pauses handle messages: a close there ends the hide (no window
// asked to close is hidden after it, none is left hidden), a restore or a
// maximise there wins and the group is shown whole, in the layout asked.
TEST(GroupLife, TheHideYieldsToACloseAndToARestore) {
    enum class TCut { Close, Restore, Maximise };
    for (const TCut cut : {TCut::Close, TCut::Restore, TCut::Maximise}) {
        const bool close = cut == TCut::Close;
        SCOPED_TRACE(close ? "close" : cut == TCut::Restore ? "restore" : "maximise");
        TLifeRig rig;
        ASSERT_TRUE(rig.life.StartUp(rig.options));
        const THandle a = rig.set.SlotA.Handle, b = rig.set.SlotB.Handle;
        rig.desk.Window(a).Hung = true; // asked to close, it stays
        rig.At(TGroupLife::PauseMs + 50, [&] {
            EXPECT_EQ(rig.life.Phase(), TLifePhase::Hiding);
            if (close)
                rig.life.RequestClose();
            else if (cut == TCut::Restore)
                rig.life.Restore();
            else
                rig.life.Maximize();
        });
        rig.life.Minimize();
        EXPECT_TRUE(rig.desk.IsVisible(a));
        EXPECT_EQ(rig.desk.IsVisible(b), !close) << "B closed, or shown again";
        if (close) {
            EXPECT_EQ(rig.life.Phase(), TLifePhase::Ended);
            EXPECT_EQ(rig.shell.Saves, 1);
        } else {
            EXPECT_EQ(rig.life.Phase(), TLifePhase::Running);
            const bool maximised = cut == TCut::Maximise;
            EXPECT_EQ(rig.set.GroupState, maximised ? TGroupState::Maximized : TGroupState::Normal);
            EXPECT_EQ(rig.life.MaximisedLayout(), maximised);
            EXPECT_TRUE(rig.desk.IsVisible(rig.set.BarSlot.Handle));
            EXPECT_EQ(rig.shell.Minimised, 0) << "restored while it was being hidden";
        }
    }
}

// A close while the customise dialog is open is kept: the dialog's loops are
// asked to end, and the close sequence runs as the dialog returns.
TEST(GroupLife, ACloseDuringTheCustomiseDialogRunsAsItReturns) {
    TLifeRig rig;
    ASSERT_TRUE(rig.life.StartUp(rig.options));
    ASSERT_TRUE(rig.life.BeginCustomise());
    EXPECT_EQ(TGroupLife::Answer(rig.life.Phase(), TLifeCommand::Minimize), TLifeAnswer::Refused);
    rig.life.RequestClose();
    EXPECT_EQ(rig.shell.EndNested, 1);
    EXPECT_EQ(rig.shell.Saves, 0) << "not inside the dialog's loop";
    rig.life.EndCustomise();
    EXPECT_EQ(rig.life.Phase(), TLifePhase::Ended);
    EXPECT_EQ(rig.shell.Saves, 1);
}

// A monitor removed with the group on it while A and B are held (B awaited,
// the customise dialog open): the bar comes onto the monitor left at once
// (the user sees it), A is not moved meanwhile, and the arrange that ends the
// phase lays A and B out on the monitor left.
TEST(GroupLife, AMonitorRemovedWhileTheGroupIsHeldMovesTheBarAtOnceAndTheGroupAfter) {
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "the customise dialog" : "B's wait");
        TLifeRig rig;
        const TMonitor primary{{0, 0, 1280, 1024}, {0, 0, 1280, 984}};
        rig.desk.Monitors = {primary, {{1280, 0, 2560, 1024}, {1280, 0, 2560, 984}}};
        for (TWinSlot* slot : {&rig.set.BarSlot, &rig.set.SlotA, &rig.set.SlotB})
            slot->Left += 1500, slot->Right += 1500;
        rig.set.GroupRight += 1500;
        rig.desk.Window(rig.set.BarSlot.Handle).Rect = {1600, 50, 2200, 76};
        rig.set.Split = 50;
        rig.NextArrival = [](bool viewer) {
            TArrival arrival;
            arrival.AfterMs = viewer ? 10 : 300;
            return arrival;
        };
        TRect aDuring{}, aAfter{}, barAfter{};
        const auto removeMonitor = [&] {
            aDuring = rig.desk.WindowRect(rig.set.SlotA.Handle);
            rig.desk.Monitors = {primary};
            EXPECT_TRUE(rig.life.FollowDisplayChange());
            aAfter = rig.desk.WindowRect(rig.set.SlotA.Handle);
            barAfter = rig.desk.WindowRect(rig.set.BarSlot.Handle);
        };
        if (!dialog)
            rig.shell.OnPhase = [&](TLifePhase phase) {
                if (phase == TLifePhase::AwaitingB)
                    rig.At(50, removeMonitor);
            };
        ASSERT_TRUE(rig.life.StartUp(rig.options));
        if (dialog) {
            ASSERT_TRUE(rig.life.BeginCustomise());
            removeMonitor();
            rig.life.EndCustomise();
        }
        EXPECT_EQ(barAfter, (TRect{680, 50, 1280, 76})) << "the bar at once";
        EXPECT_EQ(aAfter, aDuring) << "A is held";
        EXPECT_EQ(rig.desk.WindowRect(rig.set.SlotA.Handle), (TRect{680, 76, 1280, 388}));
        EXPECT_EQ(rig.desk.WindowRect(rig.set.SlotB.Handle), (TRect{680, 388, 1280, 700}));
    }
}

// A change of resolution (96 to 144 pixels per inch) inside a phase that holds
// A and B: the hide's pause, and the customise dialog while maximised. A and
// B are not moved or shown meanwhile; the bar takes its place at the new size
// where it is shown; the slots keep the normal place, scaled about its corner
// when maximised; once the phase is over the group is laid out at the new size.
TEST(GroupLife, AResolutionChangeInAPhaseThatHoldsTheGroupWaitsForItsEnd) {
    const struct {
        const char* name;
        bool maximised;
        TRect suggested; // the bar's window rectangle the system suggests
        TRect barAtOnce; // the bar's window right after the change
    } cases[] = {
        {"the hide's pause", false, {100, 50, 1000, 89}, {100, 50, 1000, 89}},
        {"the dialog, maximised", true, {0, 0, 1280, 39}, {0, 0, 1280, 39}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLifeRig rig;
        rig.set.Split = 50;
        ASSERT_TRUE(rig.life.StartUp(rig.options));
        if (c.maximised)
            rig.life.Maximize();
        const THandle bar = rig.set.BarSlot.Handle, a = rig.set.SlotA.Handle;
        const TRect aBefore = rig.desk.WindowRect(a);
        const auto change = [&] {
            rig.desk.Shows.clear();
            rig.life.ChangeResolution(96, 144, c.suggested);
            EXPECT_EQ(rig.desk.WindowRect(a), aBefore) << "A is held";
            EXPECT_TRUE(rig.desk.Shows.empty());
            if (!c.maximised) {
                EXPECT_FALSE(rig.desk.IsVisible(bar)) << "the bar stays hidden";
                rig.desk.Window(bar).Rect = c.suggested; // the system's suggestion, applied
            }
            EXPECT_EQ(rig.desk.WindowRect(bar), c.barAtOnce);
        };
        if (c.maximised) {
            ASSERT_TRUE(rig.life.BeginCustomise());
            change();
            rig.life.EndCustomise();
            EXPECT_EQ(rig.desk.WindowRect(a), (TRect{0, 39, 1280, 517}));
        } else {
            rig.At(TGroupLife::PauseMs / 2, change);
            rig.life.Minimize();
            EXPECT_FALSE(rig.desk.IsVisible(a));
            rig.life.Restore();
        }
        EXPECT_EQ((TRect{rig.set.BarSlot.Left, rig.set.BarSlot.Top, rig.set.BarSlot.Right,
                         rig.set.BarSlot.Bottom}),
                  (TRect{100, 50, 1000, 89}))
            << "the normal place, scaled";
        EXPECT_EQ(rig.set.GroupRight, 1000);
        EXPECT_EQ(rig.set.GroupBottom, 1025);
        rig.life.RestoreNormal();
        EXPECT_EQ(rig.desk.WindowRect(bar), (TRect{100, 50, 1000, 89}));
        EXPECT_EQ(rig.desk.WindowRect(rig.set.SlotB.Handle).Bottom, 1025);
    }
}

// Window A's program shows a splash window with the keyword, bound at once,
// which goes a second after the start-up is over; its main window comes after
// that. The bar's timer, while the launch's time lasts, binds the main window
// as A and arranges the group; B stays bound, and the timer then stops.
TEST(GroupLife, ASplashWindowThatGoesAfterTheStartUpGivesWayToTheMainWindow) {
    TLifeRig rig;
    rig.set.Split = 50;
    rig.options.LimitMs = 5000;
    rig.NextArrival = [](bool viewer) {
        TArrival arrival;
        arrival.AfterMs = viewer ? 10 : 300;
        if (viewer) {
            arrival.GoesAfterMs = 1500;
            arrival.MainAfterMs = 500;
        }
        return arrival;
    };
    ASSERT_TRUE(rig.life.StartUp(rig.options));
    const THandle splash = rig.set.SlotA.Handle, b = rig.set.SlotB.Handle;
    EXPECT_EQ(rig.desk.Caption(splash), u"Viewer 1");
    ASSERT_TRUE(rig.shell.Watching);
    // The bar's message loop: its timer every 100 ms, until the life says stop.
    while (rig.shell.Watching && rig.desk.TickCount() < 20000) {
        rig.desk.WaitForMessage(100);
        rig.desk.ProcessMessages();
        rig.shell.Watching = rig.life.FollowLaunches();
    }
    EXPECT_FALSE(rig.shell.Watching) << "the timer stops with the launch's time";
    const THandle a = rig.set.SlotA.Handle;
    EXPECT_EQ(rig.desk.Caption(a), u"Viewer 1 main");
    EXPECT_EQ(rig.set.SlotB.Handle, b);
    EXPECT_EQ(rig.desk.WindowRect(a), (TRect{100, 76, 700, 388})) << "arranged into the group";
    EXPECT_TRUE(rig.shell.Told.empty());
    EXPECT_EQ(rig.life.Phase(), TLifePhase::Running);
}

// The group hidden on a second monitor that is then removed: its place comes
// onto the monitor left, while the hidden bar's window stays where it was. A
// change of resolution then suggests a rectangle there; the group keeps its
// new corner and scales, and is shown on the monitor left.
TEST(GroupLife, AResolutionChangeWhileHiddenKeepsThePlaceAMonitorChangeGave) {
    TLifeRig rig;
    const TMonitor primary{{0, 0, 1280, 1024}, {0, 0, 1280, 984}};
    rig.desk.Monitors = {primary, {{1280, 0, 2560, 1024}, {1280, 0, 2560, 984}}};
    rig.set.Split = 50;
    ASSERT_TRUE(rig.life.StartUp(rig.options));
    rig.life.DragBy(1400, 0);
    rig.life.Minimize();
    const THandle bar = rig.set.BarSlot.Handle;
    ASSERT_FALSE(rig.desk.IsVisible(bar));
    rig.desk.Monitors = {primary};
    rig.life.FollowDisplayChange();
    ASSERT_TRUE(rig.engine.GroupOnAMonitor(rig.set));
    const TRect r = rig.desk.WindowRect(bar); // still on the monitor removed
    rig.life.ChangeResolution(96, 144, {r.Left, r.Top, r.Left + 900, r.Top + 39});
    EXPECT_TRUE(rig.engine.GroupOnAMonitor(rig.set));
    rig.life.Restore();
    EXPECT_EQ(rig.desk.WindowRect(bar), (TRect{680, 50, 1580, 89})) << "its corner kept";
    EXPECT_EQ(rig.desk.WindowRect(rig.set.SlotB.Handle).Bottom, 1025);
}

} // namespace
