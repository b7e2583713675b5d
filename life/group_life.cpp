#include "life/group_life.h"

#include <algorithm>
#include <initializer_list>

namespace {

using C = TLifeCommand;
using A = TLifeAnswer;

// A phase that holds the group (a wait, the hide's pauses, the dialog) takes
// only the commands listed; a change of resolution or of monitors moves only
// the bar, and A and B follow by the arrange that ends every such phase (or
// as a hidden group is shown again); everything else is refused.
A WhileHeld(C c, std::initializer_list<C> taken) {
    if (std::find(taken.begin(), taken.end(), c) != taken.end())
        return A::Taken;
    return c == C::Layout ? A::Deferred : A::Refused;
}

// The waits of the start-up take the close and what starts other programs (a
// launcher entry, a dropped file): anything else would move, show or exchange
// windows the wait is about to bind.
constexpr std::initializer_list<C> kWhileStarting = {C::Close, C::Launcher, C::Drop, C::Drag};
// The pauses of the hide: a restore or a maximise wins and ends the hide.
constexpr std::initializer_list<C> kWhileHiding = {C::Close, C::Launcher, C::Restore, C::Maximize};
// The customise dialog holds the bar disabled; its own waits follow the same rule.
constexpr std::initializer_list<C> kWhileCustomising = {C::Close, C::Launcher};

// A wait on the stack, asked to give up or not.
bool WaitOnStack(const TWinSet& set) {
    return set.RunPhase == TRunPhase::Awaiting || set.RunPhase == TRunPhase::StopWait;
}

} // namespace

TLifeAnswer TGroupLife::Answer(TLifePhase phase, TLifeCommand command) {
    switch (phase) {
    case TLifePhase::Starting:
    case TLifePhase::AwaitingA:
    case TLifePhase::PauseAB:
    case TLifePhase::AwaitingB:
        return WhileHeld(command, kWhileStarting);
    case TLifePhase::Running:
        return A::Taken;
    case TLifePhase::Hiding:
        return WhileHeld(command, kWhileHiding);
    case TLifePhase::Customising:
        return WhileHeld(command, kWhileCustomising);
    case TLifePhase::Closing:
    case TLifePhase::Ended:
        return command == C::Close ? A::Taken : A::Refused;
    }
    return A::Refused;
}

// One nested loop on the stack. A close that comes while one runs is kept
// and carried out once the outermost has returned.
class TGroupLife::TNested {
  public:
    explicit TNested(TGroupLife& life) : life_(life) { ++life_.nested_; }
    // The last nested loop of an ended life leaves nothing awaited.
    ~TNested() {
        if (--life_.nested_ == 0 && life_.Ending())
            life_.shared_.WinSet.RunPhase = TRunPhase::Idle;
    }
    TNested(const TNested&) = delete;
    TNested& operator=(const TNested&) = delete;

  private:
    TGroupLife& life_;
};

void TGroupLife::SetPhase(TLifePhase phase) {
    if (phase_ == phase)
        return;
    phase_ = phase;
    shell_.PhaseChanged(phase);
}

bool TGroupLife::Ending() const {
    return phase_ == TLifePhase::Closing || phase_ == TLifePhase::Ended;
}

// --- start-up

TWaitEnd TGroupLife::WaitEnded(TWaitEnd end, const std::string& notice) {
    if (end == TWaitEnd::Ending)
        closePending_ = true; // the program's quit message came
    // The notice is told once the wait is over; a close meanwhile ends it.
    if (!notice.empty() && !closePending_)
        shell_.Tell(notice);
    if (Ending())
        shared_.WinSet.RunPhase = TRunPhase::Idle;
    return end;
}

TWaitEnd TGroupLife::Await(TWindowId window, const TWaitOptions& options) {
    SetPhase(window == TWindowId::A ? TLifePhase::AwaitingA : TLifePhase::AwaitingB);
    TNested nested(*this);
    std::string notice;
    const TWaitEnd end = engine_.Relaunch(window, shared_.WinSet, options,
                                          [&](const std::string& text) { notice = text; });
    return WaitEnded(end, notice);
}

void TGroupLife::AwaitLost(const TWaitOptions& options) {
    SetPhase(TLifePhase::AwaitingB);
    TNested nested(*this);
    std::string notice;
    const TWaitEnd end = engine_.AwaitLostWindows(shared_.WinSet, options,
                                                  [&](const std::string& text) { notice = text; });
    WaitEnded(end, notice);
}

bool TGroupLife::Pause(std::uint32_t ms) {
    TNested nested(*this);
    const std::uint32_t end = sys_.TickCount() + ms;
    for (;;) {
        if (!sys_.ProcessMessages())
            closePending_ = true; // the program's quit message came
        if (closePending_ || Ending())
            return false;
        // A difference, so the pause holds across the wrap of the tick count.
        const auto left = static_cast<std::int32_t>(end - sys_.TickCount());
        if (left < 0)
            return true;
        sys_.WaitForMessage(static_cast<std::uint32_t>(left) + 1);
    }
}

bool TGroupLife::StartUp(const TWaitOptions& options) {
    TWinSet& set = shared_.WinSet;
    SetPhase(TLifePhase::Starting);
    if (!closePending_)
        Await(TWindowId::A, options);
    if (!closePending_ && !Ending()) {
        sys_.Activate(set.BarSlot.Handle);
        SetPhase(TLifePhase::PauseAB);
        Pause(PauseMs);
    }
    if (!closePending_ && !Ending()) {
        Await(TWindowId::B, options);
        if (!closePending_)
            sys_.Activate(set.BarSlot.Handle);
    }
    // A window bound and gone since (a splash window) is sought again.
    if (!closePending_ && !Ending())
        AwaitLost(options);
    if (closePending_ || Ending()) {
        FinishPendingClose();
        return false;
    }
    set.RunPhase = TRunPhase::Running;
    SetPhase(TLifePhase::Running);
    engine_.ArrangeWindows(set); // lays out a change of monitors that came meanwhile too
    if (engine_.WatchingLaunches())
        shell_.WatchLaunches();
    return true;
}

// --- the group's commands

bool TGroupLife::GroupMinimised() const {
    return shared_.WinSet.GroupState == TGroupState::Minimized;
}

void TGroupLife::ChooseWindows(TWindowChoice choice) {
    // Not while the group is hidden: an arrange would show its windows.
    if (!Takes(TLifeCommand::WindowChoice) || GroupMinimised())
        return;
    shared_.WinSet.WinNum = choice;
    engine_.ArrangeWindows(shared_.WinSet);
}

void TGroupLife::Swap() {
    // Only while no window is awaited: a wait binds into the slot of its
    // window, which a swap would move.
    if (!Takes(TLifeCommand::Swap) || GroupMinimised())
        return;
    TWinSet& set = shared_.WinSet;
    std::swap(set.SlotA, set.SlotB);
    std::swap(set.AppA, set.AppB);
    engine_.SwapLaunches();
    engine_.ArrangeWindows(set);
}

void TGroupLife::ToggleStyle() {
    if (!Takes(TLifeCommand::ModeAction) || GroupMinimised())
        return;
    TWinSet& set = shared_.WinSet;
    set.Style =
        set.Style == TLayoutStyle::Stacked ? TLayoutStyle::SideBySide : TLayoutStyle::Stacked;
    engine_.ArrangeWindows(set);
}

bool TGroupLife::Arrange() {
    if (!Takes(TLifeCommand::Arrange) || shared_.WinSet.GroupState != TGroupState::Normal)
        return false;
    engine_.AdjustLayout(shared_.WinSet);
    engine_.ArrangeWindows(shared_.WinSet);
    return true;
}

void TGroupLife::Hide() {
    if (!Takes(TLifeCommand::Minimize))
        return;
    TWinSet& set = shared_.WinSet;
    SetPhase(TLifePhase::Hiding);
    set.GroupState = TGroupState::Minimized;
    sys_.Show(set.BarSlot.Handle, ShowHide);
    shell_.GroupHidden();
    // The pauses handle messages: a restore that arrives meanwhile (a second
    // click on the tray icon) has shown the group again and wins; a close
    // ends the hide, so no window asked to close is hidden after it.
    for (TWinSlot* slot : {&set.SlotA, &set.SlotB}) {
        if (slot->Handle == 0)
            continue;
        const bool paused = Pause(PauseMs);
        if (!paused || phase_ != TLifePhase::Hiding || set.GroupState != TGroupState::Minimized) {
            FinishPendingClose();
            return;
        }
        sys_.Show(slot->Handle, ShowHide);
    }
    SetPhase(TLifePhase::Running);
}

void TGroupLife::Minimize() {
    if (!Takes(TLifeCommand::Minimize))
        return;
    Hide();
    if (phase_ == TLifePhase::Running && shared_.WinSet.GroupState == TGroupState::Minimized)
        shell_.MinimizeApplication(); // its minimise event hides the group again
}

void TGroupLife::ShowBarAgain() {
    TWinSet& set = shared_.WinSet;
    SetPhase(TLifePhase::Running); // the arrange that follows lays out what came meanwhile
    sys_.Show(set.BarSlot.Handle, ShowRestore);
    set.GroupState = maximised_ ? TGroupState::Maximized : TGroupState::Normal;
    shell_.GroupShown(set.GroupState);
}

void TGroupLife::ShowInLayout(bool maximised) {
    maximised_ = maximised;
    ShowBarAgain();
    engine_.ArrangeWindows(shared_.WinSet);
}

bool TGroupLife::Maximize() {
    if (!Takes(TLifeCommand::Maximize))
        return false;
    ShowInLayout(true);
    return true;
}

bool TGroupLife::RestoreNormal() {
    if (!Takes(TLifeCommand::Restore))
        return false;
    ShowInLayout(false);
    return true;
}

void TGroupLife::Restore() {
    if (!Takes(TLifeCommand::Restore))
        return;
    TWinSet& set = shared_.WinSet;
    ShowBarAgain();
    if (set.SlotA.Handle != 0)
        sys_.Show(set.SlotA.Handle, ShowRestore);
    if (set.SlotB.Handle != 0 && set.WinNum != TWindowChoice::OnlyB)
        sys_.Show(set.SlotB.Handle, ShowRestore);
    engine_.ArrangeWindows(set);
}

void TGroupLife::TrayToggle() {
    switch (shared_.WinSet.GroupState) {
    case TGroupState::Normal:
    case TGroupState::Maximized:
        Minimize();
        break;
    case TGroupState::Minimized:
        Restore();
        break;
    default:
        break;
    }
}

void TGroupLife::AfterDrop() {
    // While windows are awaited the group stays as it is: it is shown, and a
    // hide would mark it minimised while the wait goes on.
    if (!Takes(TLifeCommand::Minimize))
        return;
    shell_.MinimizeApplication();
    Hide();
}

void TGroupLife::DragBy(int dx, int dy) {
    TWinSet& set = shared_.WinSet;
    if (!Takes(TLifeCommand::Drag) || set.GroupState != TGroupState::Normal || (dx == 0 && dy == 0))
        return;
    const TRect r = sys_.WindowRect(set.BarSlot.Handle);
    // The bar and both windows move in one batch: no frame shows them apart.
    sys_.BeginMoveBatch();
    sys_.Move(set.BarSlot.Handle, r.Left + dx, r.Top + dy, r.Right - r.Left, r.Bottom - r.Top);
    engine_.FollowBar(set);
    sys_.EndMoveBatch();
}

bool TGroupLife::FollowDisplayChange() {
    const TLifeAnswer answer = Answer(phase_, TLifeCommand::Layout);
    if (answer == TLifeAnswer::Refused)
        return false;
    return engine_.FollowDisplayChange(shared_.WinSet, answer == TLifeAnswer::Taken);
}

void TGroupLife::ChangeResolution(int oldDpi, int newDpi, const TRect& suggested) {
    const TLifeAnswer answer = Answer(phase_, TLifeCommand::Layout);
    if (answer == TLifeAnswer::Refused)
        return;
    TWinSet& set = shared_.WinSet;
    engine_.ChangeResolution(set, oldDpi, newDpi, suggested, maximised_ || GroupMinimised());
    if (GroupMinimised()) // laid out as it is shown again
        return;
    if (answer == TLifeAnswer::Taken)
        engine_.ArrangeWindows(set);
    else
        engine_.PlaceBar(set);
}

bool TGroupLife::FollowLaunches() {
    if (Ending()) {
        engine_.EndLaunchWatches();
        return false;
    }
    TWinSet& set = shared_.WinSet;
    if (phase_ != TLifePhase::Running || GroupMinimised())
        engine_.EndPastLaunches(); // sought again only where it can be shown
    else if (engine_.SeekLostWindows(set))
        engine_.ArrangeWindows(set);
    return engine_.WatchingLaunches();
}

// --- the customise dialog

bool TGroupLife::BeginCustomise() {
    // The settings button is on the bar: not while the group is hidden.
    if (!Takes(TLifeCommand::Customise) || GroupMinimised())
        return false;
    SetPhase(TLifePhase::Customising);
    ++nested_;
    return true;
}

void TGroupLife::EndCustomise() {
    --nested_;
    if (FinishPendingClose()) {
        if (nested_ == 0)
            shared_.WinSet.RunPhase = TRunPhase::Idle;
        return;
    }
    shared_.WinSet.RunPhase = TRunPhase::Running;
    SetPhase(TLifePhase::Running);
    // Whatever the dialog did (a window relaunched, its wait stopped half
    // way, the monitors changed), the group is shown again by the window choice.
    engine_.ArrangeWindows(shared_.WinSet);
    if (engine_.WatchingLaunches())
        shell_.WatchLaunches();
}

// --- the end

void TGroupLife::RequestClose() {
    if (Ending())
        return;
    TWinSet& set = shared_.WinSet;
    const bool waiting = WaitOnStack(set);
    if (nested_ > 0 || waiting) {
        closePending_ = true;
        if (waiting)
            set.RunPhase = TRunPhase::StopWait; // the wait gives up at its next pass
        shell_.EndNestedLoops();
        return;
    }
    RunCloseSequence();
}

void TGroupLife::SessionEnds() {
    if (Ending())
        return;
    TWinSet& set = shared_.WinSet;
    if (set.RunPhase == TRunPhase::Awaiting)
        set.RunPhase = TRunPhase::StopWait;
    RunCloseSequence();
}

void TGroupLife::BarGone() {
    SessionEnds();
}

bool TGroupLife::FinishPendingClose() {
    if (Ending())
        return true;
    if (!closePending_ || nested_ > 0)
        return false;
    RunCloseSequence();
    return true;
}

void TGroupLife::RunCloseSequence() {
    if (Ending())
        return;
    closePending_ = true;
    SetPhase(TLifePhase::Closing);
    TWinSet& set = shared_.WinSet;
    // A wait still on the stack must see that it is to give up.
    set.RunPhase = WaitOnStack(set) ? TRunPhase::StopWait : TRunPhase::Idle;
    shell_.SaveSettings();
    engine_.EndLaunchWatches();
    engine_.GetWinStates(set);
    // Each window that does not answer holds the end up for CloseLimitMs at most.
    for (const THandle w : {set.SlotA.Handle, set.SlotB.Handle})
        engine_.CloseBoundWindow(w, set);
    if (nested_ == 0)
        set.RunPhase = TRunPhase::Idle;
    SetPhase(TLifePhase::Ended);
    shell_.EndBar();
}
