// Random sequences of what a user and the system can do, over the in-memory
// desktop, at any moment: at the top of the message loop or as a message
// taken inside a wait, a pause or the customise dialog. After every step the
// invariants of the group's life are checked. WINGBAR_LIFE_SEED and
// WINGBAR_LIFE_STEPS choose the sequence and its length; a failure names the
// seed and the last steps, so it replays.
#include "life/group_life.h"
#include "tests/life/life_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <string>

using namespace life_test;

namespace {

// The group's normal place: the bar's slot and the group's outer edges, from
// which the slots of A and B follow.
struct TFrame {
    TRect Bar;
    std::int32_t Right, Bottom;
    friend bool operator==(const TFrame&, const TFrame&) = default;
};

TFrame FrameOf(const TWinSet& set) {
    return {{set.BarSlot.Left, set.BarSlot.Top, set.BarSlot.Right, set.BarSlot.Bottom},
            set.GroupRight,
            set.GroupBottom};
}

std::string Text(const TFrame& f) {
    return std::to_string(f.Bar.Left) + "," + std::to_string(f.Bar.Top) + "-" +
           std::to_string(f.Bar.Right) + "," + std::to_string(f.Bar.Bottom) + " to " +
           std::to_string(f.Right) + "," + std::to_string(f.Bottom);
}

std::uint32_t EnvNumber(const char* name, std::uint32_t otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : otherwise;
}

class TRandomRun {
  public:
    explicit TRandomRun(std::uint32_t seed) : rng_(seed) {}

    // Runs steps steps, sequence after sequence (each from start-up to its end).
    void Run(std::uint32_t steps) {
        while (steps_ < steps && !::testing::Test::HasFailure()) {
            StartSequence();
            while (steps_ < steps && rig_->life.Phase() != TLifePhase::Ended &&
                   !::testing::Test::HasFailure()) {
                Step();
                Check();
            }
            if (!::testing::Test::HasFailure() && rig_->life.Phase() != TLifePhase::Ended) {
                Note("close at the end of the run");
                Close(0);
                Check();
            }
            ++sequences_;
        }
    }
    std::uint32_t Steps() const { return steps_; }
    int Sequences() const { return sequences_; }
    std::string Trail() const {
        std::string text;
        for (const std::string& line : trail_)
            text += "  " + line + "\n";
        return text;
    }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    void Note(const std::string& what) {
        trail_.push_back(std::to_string(steps_) + " @" + std::to_string(rig_->desk.TickCount()) +
                         " " + PhaseName(rig_->life.Phase()) + ": " + what);
        if (trail_.size() > 40)
            trail_.pop_front();
    }
    static const char* PhaseName(TLifePhase p) {
        static const char* const names[] = {"Starting",    "AwaitingA", "PauseAB",
                                            "AwaitingB",   "Running",   "Hiding",
                                            "Customising", "Closing",   "Ended"};
        return names[static_cast<int>(p)];
    }

    void StartSequence() {
        rig_ = std::make_unique<TLifeRig>();
        closeAsked_ = false;
        everBound_.clear();
        rig_->set.WinNum = static_cast<TWindowChoice>(Pick(3));
        rig_->NextArrival = [this](bool) {
            TArrival arrival;
            const int kind = Pick(10);
            arrival.Comes = kind != 0;                           // a window that never comes
            arrival.AfterMs = kind == 1 ? 1500 : 10 + Pick(300); // one that comes too late
            arrival.Options.Hung = Pick(8) == 0; // one that hangs when asked to close
            if (kind == 2) {                     // a splash window, its main window after it
                arrival.GoesAfterMs = 1 + static_cast<std::uint32_t>(Pick(3000));
                arrival.MainAfterMs = static_cast<std::uint32_t>(Pick(1500));
            }
            return arrival;
        };
        rig_->shell.OnTell = [this] { Messages(); };
        rig_->shell.OnSave = [this] { CheckSavedPlace(); };
        normal_ = FrameOf(rig_->set);
        mayBeOff_ = false;
        // Things happen inside the start-up's waits and pause as well.
        for (int i = Pick(4); i > 0; --i)
            Schedule();
        Note("start-up");
        rig_->life.StartUp(rig_->options);
        NoteBound();
        ++steps_;
    }

    // One step: an action now, or one scheduled as a message for a later
    // loop to take; then the message loop runs a while.
    void Step() {
        if (Pick(2) == 0)
            Act(Pick(ActionCount));
        else
            Schedule();
        const std::uint32_t idle = static_cast<std::uint32_t>(Pick(250));
        rig_->desk.WaitForMessage(idle);
        Messages();
        Timer();
        NoteBound();
        ++steps_;
    }
    void Schedule() {
        const int action = Pick(ActionCount);
        rig_->At(static_cast<std::uint32_t>(Pick(400)), [this, action] {
            Act(action);
            NoteBound();
        });
    }
    bool Ending() const {
        const TLifePhase p = rig_->life.Phase();
        return p == TLifePhase::Closing || p == TLifePhase::Ended;
    }
    void Messages() { rig_->desk.ProcessMessages(); }
    // The bar's timer, while the life watches a launch.
    void Timer() {
        if (rig_->shell.Watching)
            rig_->shell.Watching = rig_->life.FollowLaunches();
    }
    void NoteBound() {
        for (const THandle w : {rig_->set.SlotA.Handle, rig_->set.SlotB.Handle})
            if (w != 0)
                everBound_.insert(w);
    }

    static constexpr int ActionCount = 24;
    void Act(int action) {
        Do(action);
        CheckSlots();
    }
    void Do(int action) {
        TGroupLife& life = rig_->life;
        TWinSet& set = rig_->set;
        TFakeDesktop& desk = rig_->desk;
        switch (action) {
        case 0:
        case 1: {
            const auto choice = static_cast<TWindowChoice>(Pick(3));
            Note("window choice " + std::to_string(static_cast<int>(choice)));
            life.ChooseWindows(choice);
            break;
        }
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11: {
            // Commands that take nothing; restore comes twice as often.
            static constexpr struct {
                const char* Name;
                void (*Command)(TGroupLife&);
            } commands[] = {
                {"swap", [](TGroupLife& l) { l.Swap(); }},
                {"style", [](TGroupLife& l) { l.ToggleStyle(); }},
                {"arrange", [](TGroupLife& l) { l.Arrange(); }},
                {"minimise", [](TGroupLife& l) { l.Minimize(); }},
                {"maximise", [](TGroupLife& l) { l.Maximize(); }},
                {"restore normal", [](TGroupLife& l) { l.RestoreNormal(); }},
                {"restore", [](TGroupLife& l) { l.Restore(); }},
                {"restore", [](TGroupLife& l) { l.Restore(); }},
                {"tray double click", [](TGroupLife& l) { l.TrayToggle(); }},
                {"drop", [](TGroupLife& l) { l.AfterDrop(); }},
            };
            const auto& command = commands[action - 2];
            Note(command.Name);
            command.Command(life);
            break;
        }
        case 12: {
            // Now and then across to where the second monitor is (or was).
            const int across = Pick(3) != 0 ? 0 : set.BarSlot.Left < 1280 ? 1280 : -1280;
            const int dx = across + Pick(101) - 50, dy = Pick(101) - 50;
            Note("drag " + std::to_string(dx) + "," + std::to_string(dy));
            life.DragBy(dx, dy);
            mayBeOff_ = !rig_->engine.GroupOnAMonitor(set);
            break;
        }
        case 13:
        case 14:
            Customise(Pick(5));
            break;
        case 15:
            if (life.Phase() == TLifePhase::Customising && set.RunPhase == TRunPhase::Awaiting) {
                Note("the dialog's Cancel during its wait");
                set.RunPhase = TRunPhase::StopWait;
            }
            break;
        case 16: {
            const THandle w = Pick(2) == 0 ? set.SlotA.Handle : set.SlotB.Handle;
            if (w != 0 && desk.Exists(w)) {
                Note("a bound window closes");
                desk.Close(w);
            }
            break;
        }
        case 17: {
            const THandle w = Pick(2) == 0 ? set.SlotA.Handle : set.SlotB.Handle;
            if (w != 0 && desk.Exists(w)) {
                Note("a bound window hangs");
                desk.Window(w).Hung = true;
            }
            break;
        }
        case 18:
            ChangeMonitors();
            break;
        case 19:
            ChangeResolution();
            break;
        case 20:
            Note("another window opens");
            desk.Open(Pick(2) == 0 ? "Other" : "Viewer stray");
            break;
        case 21:
            if (Pick(6) == 0)
                Close(Pick(3));
            break;
        case 22:
            if (rig_->shell.Watching) {
                Note("the bar's timer");
                Timer();
            }
            break;
        default:
            Note("nothing");
            break;
        }
    }
    // A second monitor right of the first added, or removed: the group that
    // stood on it comes onto the one left at once, whatever the phase.
    void ChangeMonitors() {
        TFakeDesktop& desk = rig_->desk;
        TWinSet& set = rig_->set;
        if (desk.Monitors.size() == 1) {
            Note("a monitor added");
            desk.Monitors.push_back({{1280, 0, 2560, 1024}, {1280, 0, 2560, 984}});
        } else {
            Note("a monitor removed");
            desk.Monitors.resize(1);
        }
        const bool wasOn = OnAMonitor(normal_);
        rig_->life.FollowDisplayChange();
        if (Ending())
            return;
        ASSERT_TRUE(rig_->engine.GroupOnAMonitor(set)) << Text(FrameOf(set));
        mayBeOff_ = false;
        const TFrame now = FrameOf(set);
        if (wasOn) {
            ASSERT_EQ(now, normal_) << "a group on a monitor stays: " << Text(now);
        } else {
            // Brought across with its size where it fits.
            const TRect& area = desk.Monitors[0].WorkArea;
            if (normal_.Right - normal_.Bar.Left <= area.Right - area.Left) {
                ASSERT_EQ(now.Right - now.Bar.Left, normal_.Right - normal_.Bar.Left);
            }
            normal_ = now;
        }
    }
    // The bar's monitor changes between 96 and 144 pixels per inch; the system
    // suggests the bar's window at its corner, scaled. The normal place
    // follows: shown in the normal layout it is the suggested place and the
    // group scales about it; maximised or hidden (where the bar's window may
    // stand elsewhere) it keeps its corner and scales.
    void ChangeResolution() {
        TFakeDesktop& desk = rig_->desk;
        const int from = desk.Dpi, to = from == 96 ? 144 : 96;
        Note("resolution " + std::to_string(from) + " to " + std::to_string(to));
        desk.Dpi = to;
        const TRect r = desk.WindowRect(rig_->set.BarSlot.Handle);
        auto scaled = [&](std::int64_t n) { return static_cast<std::int32_t>(n * to / from); };
        const TRect suggested{r.Left, r.Top, r.Left + scaled(std::int64_t{r.Right} - r.Left),
                              r.Top + scaled(std::int64_t{r.Bottom} - r.Top)};
        if (!Ending()) {
            TFrame& f = normal_;
            const std::int32_t left = f.Bar.Left, top = f.Bar.Top;
            const bool keepCorner =
                rig_->life.MaximisedLayout() || rig_->set.GroupState == TGroupState::Minimized;
            const TRect bar = keepCorner ? TRect{left, top, left + scaled(f.Bar.Right - left),
                                                 top + (suggested.Bottom - suggested.Top)}
                                         : suggested;
            f = {bar, bar.Left + scaled(std::int64_t{f.Right} - left),
                 bar.Top + scaled(std::int64_t{f.Bottom} - top)};
        }
        rig_->life.ChangeResolution(from, to, suggested);
    }
    bool OnAMonitor(const TFrame& f) {
        TMonitor m;
        bool on = true;
        const TRect r{f.Bar.Left, f.Bar.Top, std::max(f.Right, f.Bar.Left + 1),
                      std::max(f.Bottom, f.Bar.Top + 1)};
        return !rig_->desk.MonitorOfRect(r, m, on) || on;
    }
    // The slots hold the normal geometry: shown normally, what they hold is
    // the normal place; maximised or hidden, only a change of resolution or of
    // monitors changes it, as modelled above. A's and B's slots lie within it,
    // B's reaching the group's bottom (what the settings file stores), never
    // a maximised place.
    void CheckSlots() {
        if (Ending() || ::testing::Test::HasFatalFailure())
            return;
        const TWinSet& set = rig_->set;
        const TFrame now = FrameOf(set);
        if (set.GroupState == TGroupState::Normal)
            normal_ = now;
        else
            ASSERT_EQ(now, normal_)
                << "the normal place changed while "
                << (set.GroupState == TGroupState::Maximized ? "maximised" : "minimised") << ": "
                << Text(now) << " for " << Text(normal_);
        // On a monitor, unless a drag took it off every one.
        if (!mayBeOff_) {
            ASSERT_TRUE(rig_->engine.GroupOnAMonitor(set)) << Text(now);
        }
        for (const TWinSlot* slot : {&set.SlotA, &set.SlotB}) {
            ASSERT_GE(slot->Left, now.Bar.Left);
            ASSERT_GE(slot->Top, now.Bar.Bottom);
            ASSERT_LE(slot->Right, now.Right);
            ASSERT_LE(slot->Bottom, now.Bottom);
            ASSERT_LE(slot->Left, slot->Right);
            ASSERT_LE(slot->Top, slot->Bottom);
        }
        ASSERT_EQ(set.SlotB.Bottom, now.Bottom);
    }
    // At every save the place stored lies on a monitor of the desktop then,
    // unless a drag took the group off every monitor (the file then keeps the
    // place it had).
    void CheckSavedPlace() {
        if (!mayBeOff_) {
            ASSERT_TRUE(rig_->engine.GroupOnAMonitor(rig_->set))
                << "saved on no monitor: " << Text(FrameOf(rig_->set));
        }
    }

    // The ways to the end: the exit button or the tray's 終了, the taskbar's
    // close (the same request), the session's end.
    void Close(int way) {
        closeAsked_ = true;
        if (way == 2) {
            Note("session ends");
            rig_->life.SessionEnds();
        } else {
            Note("close request");
            rig_->life.RequestClose();
        }
    }
    // The customise dialog as its OK does: both old windows closed before
    // either new program starts, each new window awaited, then the group
    // arranged; Cancel changes nothing.
    void Customise(int kind) {
        TGroupLife& life = rig_->life;
        TWinSet& set = rig_->set;
        Note("customise " + std::to_string(kind));
        if (!life.BeginCustomise())
            return;
        Messages(); // the dialog's own loop
        const bool changeA = kind == 2 || kind == 4, changeB = kind == 3 || kind == 4;
        if (!life.ClosePending() && life.Phase() == TLifePhase::Customising &&
            (changeA || changeB)) {
            auto other = [](TWindowProgram p) {
                return p == TWindowProgram::UserProgram1 ? TWindowProgram::UserProgram2
                                                         : TWindowProgram::UserProgram1;
            };
            if (changeA)
                set.AppA = other(set.AppA);
            if (changeB)
                set.AppB = other(set.AppB);
            set.RunPhase = TRunPhase::Awaiting;
            for (TWinSlot* slot : {changeA ? &set.SlotA : nullptr, changeB ? &set.SlotB : nullptr})
                if (slot) {
                    rig_->engine.CloseBoundWindow(slot->Handle, set);
                    slot->Handle = 0;
                }
            bool stopped = false;
            for (const TWindowId w : {TWindowId::A, TWindowId::B}) {
                if ((w == TWindowId::A ? !changeA : !changeB) || stopped)
                    continue;
                const TWaitEnd end =
                    rig_->engine.Relaunch(w, set, rig_->options,
                                          [&](const std::string& text) { rig_->shell.Tell(text); });
                NoteBound();
                stopped = end == TWaitEnd::Stopped || end == TWaitEnd::Ending;
                if (!stopped && w == TWindowId::A && changeB) {
                    set.RunPhase = TRunPhase::Awaiting;
                    rig_->engine.WaitTicks(TGroupLife::PauseMs);
                }
            }
            if (!stopped && life.Phase() == TLifePhase::Customising)
                set.RunPhase = TRunPhase::Running;
        }
        life.EndCustomise();
    }

    void Check() {
        TGroupLife& life = rig_->life;
        TWinSet& set = rig_->set;
        TFakeDesktop& desk = rig_->desk;
        const TRecordingShell& shell = rig_->shell;
        // A close request always ends the program within its step, saved once.
        if (closeAsked_) {
            ASSERT_EQ(life.Phase(), TLifePhase::Ended);
        }
        if (life.Phase() == TLifePhase::Ended) {
            ASSERT_EQ(shell.Saves, 1);
            ASSERT_EQ(shell.Ended, 1);
            ASSERT_EQ(set.RunPhase, TRunPhase::Idle);
            // No window that was bound is left hidden.
            for (const THandle w : everBound_) {
                if (desk.Exists(w)) {
                    ASSERT_TRUE(desk.IsVisible(w)) << "window " << w << " left hidden";
                }
            }
            return;
        }
        ASSERT_EQ(shell.Saves, 0);
        // Between messages no wait, pause or dialog is on the stack.
        ASSERT_EQ(life.Phase(), TLifePhase::Running);
        ASSERT_EQ(set.RunPhase, TRunPhase::Running);
        // No window is bound twice; a window that is gone is dropped at the next poll.
        rig_->engine.GetWinStates(set);
        const THandle a = set.SlotA.Handle, b = set.SlotB.Handle;
        if (a != 0 || b != 0) {
            ASSERT_NE(a, b);
        }
        for (const THandle w : {a, b}) {
            if (w != 0) {
                ASSERT_TRUE(desk.Exists(w));
            }
        }
        CheckSlots();
        // Shown normally, the bar stands at its slot.
        if (set.GroupState == TGroupState::Normal) {
            ASSERT_EQ(desk.WindowRect(set.BarSlot.Handle), FrameOf(set).Bar);
        }
        // What is visible matches the group's state and the window choice.
        const bool minimised = set.GroupState == TGroupState::Minimized;
        ASSERT_EQ(desk.IsVisible(set.BarSlot.Handle), !minimised);
        if (a != 0) {
            ASSERT_EQ(desk.IsVisible(a), !minimised && set.WinNum != TWindowChoice::OnlyB);
        }
        if (b != 0) {
            ASSERT_EQ(desk.IsVisible(b), !minimised && set.WinNum != TWindowChoice::OnlyA);
        }
        ASSERT_EQ(life.MaximisedLayout() && !minimised, set.GroupState == TGroupState::Maximized);
    }

    std::mt19937 rng_;
    std::unique_ptr<TLifeRig> rig_;
    bool closeAsked_ = false;
    TFrame normal_{};       // the group's normal place as the rig knows it
    bool mayBeOff_ = false; // a drag took the group off every monitor
    std::set<THandle> everBound_;
    std::deque<std::string> trail_;
    std::uint32_t steps_ = 0;
    int sequences_ = 0;
};

TEST(GroupLifeRandom, InvariantsHoldThroughRandomSequences) {
    const std::uint32_t seed = EnvNumber("WINGBAR_LIFE_SEED", 20270103);
    const std::uint32_t steps = EnvNumber("WINGBAR_LIFE_STEPS", 4000);
    TRandomRun run(seed);
    run.Run(steps);
    if (::testing::Test::HasFailure())
        ADD_FAILURE() << "replay with WINGBAR_LIFE_SEED=" << seed
                      << " WINGBAR_LIFE_STEPS=" << run.Steps() << "; the last steps:\n"
                      << run.Trail();
    std::printf("[ life     ] seed %u: %u steps in %d sequences\n", seed, run.Steps(),
                run.Sequences());
}

} // namespace
