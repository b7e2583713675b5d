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
// asked to close is hidden after it, none is left hidden), a restore there
// wins and the group is shown whole.
TEST(GroupLife, TheHideYieldsToACloseAndToARestore) {
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "close" : "restore");
        TLifeRig rig;
        ASSERT_TRUE(rig.life.StartUp(rig.options));
        const THandle a = rig.set.SlotA.Handle, b = rig.set.SlotB.Handle;
        rig.desk.Window(a).Hung = true; // asked to close, it stays
        rig.At(TGroupLife::PauseMs + 50, [&] {
            EXPECT_EQ(rig.life.Phase(), TLifePhase::Hiding);
            if (close)
                rig.life.RequestClose();
            else
                rig.life.Restore();
        });
        rig.life.Minimize();
        EXPECT_TRUE(rig.desk.IsVisible(a));
        EXPECT_EQ(rig.desk.IsVisible(b), !close) << "B closed, or shown again";
        if (close) {
            EXPECT_EQ(rig.life.Phase(), TLifePhase::Ended);
            EXPECT_EQ(rig.shell.Saves, 1);
        } else {
            EXPECT_EQ(rig.life.Phase(), TLifePhase::Running);
            EXPECT_EQ(rig.set.GroupState, TGroupState::Normal);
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

} // namespace
