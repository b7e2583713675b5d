#pragma once
// Wingbar's life as one state machine: the start-up with its waits for windows
// A and B and the pause between them, the running group and its commands, the
// hide with its pauses, the customise dialog, and the close sequence. Each
// phase says which commands it takes, defers or refuses; a close request is
// taken in every phase and always reaches the end. Portable: everything goes
// through the engine and IWindowSystem, and what only the program's windows
// can do (the settings file, notices, the bar's own look) through ILifeShell.
#include "engine/pair_engine.h"
#include "engine/win_set.h"

#include <cstdint>
#include <string>

enum class TLifePhase : int {
    Starting,    // the settings read, the bar shown, nothing launched yet
    AwaitingA,   // window A's program started, its window awaited
    PauseAB,     // the pause between binding A and launching B
    AwaitingB,   // window B's program started, its window awaited
    Running,     // the group is there: commands are taken
    Hiding,      // the pauses between hiding the bar, A and B
    Customising, // the customise dialog is open, its own waits included
    Closing,     // the close sequence runs
    Ended,       // the bar is gone
};

// What the user and the system ask of the group.
enum class TLifeCommand : int {
    Customise,    // the settings button
    Arrange,      // arrange and adjust
    ModeAction,   // the mode label
    WindowChoice, // both, only A, only B
    Swap,
    Minimize,
    Maximize,
    Restore,  // back to the normal or the maximised layout
    Drop,     // a file dropped on the bar: opened, then the group minimised
    Launcher, // a launcher menu entry
    Drag,     // the group dragged by the bar
    Layout,   // a change of resolution or of monitors: the group laid out again
    Close,
};

enum class TLifeAnswer {
    Taken,
    Deferred, // kept and carried out when the phase ends
    Refused,  // greyed where the user sees it
};

// What the life asks of the program around it.
class ILifeShell {
  public:
    virtual ~ILifeShell() = default;
    // Writes the settings file (and tells when it cannot).
    virtual void SaveSettings() = 0;
    // A notice to the user; it may run messages until it is dismissed.
    virtual void Tell(const std::string& text) = 0;
    // A close came while nested loops run (a notice, the customise dialog):
    // they are asked to end, so that the close can go on.
    virtual void EndNestedLoops() {}
    // Closes the bar's window: the program ends.
    virtual void EndBar() = 0;
    // The phase changed: commands are greyed or enabled again.
    virtual void PhaseChanged(TLifePhase /*phase*/) {}
    // The group was hidden (the tray then holds it alone) or shown again in
    // this state; the bar's own look and controls follow.
    virtual void GroupHidden() {}
    virtual void GroupShown(TGroupState /*state*/) {}
    // After the group was hidden: the application window is minimised.
    virtual void MinimizeApplication() {}
    // A window bound at a launch may still be sought again while the group
    // runs: the shell calls FollowLaunches every so often (a timer) until it
    // returns false.
    virtual void WatchLaunches() {}
};

class TGroupLife {
  public:
    TGroupLife(TPairEngine& engine, TBarState& shared, ILifeShell& shell)
        : engine_(engine), sys_(engine.System()), shared_(shared), shell_(shell) {}

    TLifePhase Phase() const { return phase_; }
    // The table: what each phase does with each command.
    static TLifeAnswer Answer(TLifePhase phase, TLifeCommand command);
    bool Takes(TLifeCommand command) const { return Answer(phase_, command) == TLifeAnswer::Taken; }

    // The pause between binding A and launching B, and between the steps of the hide.
    static constexpr std::uint32_t PauseMs = 200;
    // The start-up: the bar (bound already and shown) waits for A, pauses and
    // waits for B, then arranges the group. A window not found is told and
    // left out. False when a close came meanwhile: the close sequence has then
    // run.
    bool StartUp(const TWaitOptions& options);

    // --- the group's commands (each does nothing in a phase that refuses it)
    void ChooseWindows(TWindowChoice choice);
    void Swap();
    void ToggleStyle();
    // Arrange, Maximize and RestoreNormal tell whether they were carried out.
    bool Arrange();
    // Hides the group (the bar, then A, then B, a pause apart); a restore
    // meanwhile wins. Minimize also minimises the application window.
    void Hide();
    void Minimize();
    bool Maximize();
    bool RestoreNormal();
    void Restore();
    // The tray icon's double click: minimised or back.
    void TrayToggle();
    // After a drop: the group is minimised where the phase lets it.
    void AfterDrop();
    // The bar was moved by (dx, dy): A and B follow.
    void DragBy(int dx, int dy);
    // The monitors changed (one added or removed, a work area): the group's
    // place comes onto a monitor at once, and the bar, where it is shown, with
    // it; A and B are laid out again now or, in a phase that holds them, by the
    // arrange that ends it. True when the bar's window may have another size.
    bool FollowDisplayChange();
    // The bar's monitor has another resolution (oldDpi to newDpi) and the
    // system suggests the bar's window rectangle for it: the group's normal
    // place scales at once and the bar, where it is shown, takes its place at
    // the new size; A and B follow now or by the arrange that ends the phase.
    void ChangeResolution(int oldDpi, int newDpi, const TRect& suggested);
    // While a launch's time lasts, a window bound at it and gone since (a
    // splash window that goes late) is sought again, one look at a time, and
    // the group arranged once it is bound; not while the group is hidden or
    // held. True while a launch is still watched.
    bool FollowLaunches();
    // True when the maximised layout is in force (or comes back on restore).
    bool MaximisedLayout() const { return maximised_; }

    // --- the customise dialog: between these two calls the life is Customising.
    bool BeginCustomise();
    void EndCustomise();

    // --- the end
    // Any close request: the exit button, the tray's 終了, the taskbar, End
    // task. Outside nested loops the close sequence runs now; inside them the
    // loops are asked to end and the sequence runs as they return.
    void RequestClose();
    // The session ends: the process may end as soon as this returns, so the
    // close sequence runs now, even inside a wait (which then ends too).
    void SessionEnds();
    // The bar's window is gone: the close sequence runs if it has not.
    void BarGone();
    bool ClosePending() const { return closePending_; }

  private:
    class TNested;               // one nested loop on the stack: a wait, a pause, a dialog
    bool Ending() const;         // closing or ended
    bool GroupMinimised() const; // hidden, or being hidden
    void SetPhase(TLifePhase phase);
    // What a wait leaves, while its nested loop is still on the stack.
    TWaitEnd WaitEnded(TWaitEnd end, const std::string& notice);
    TWaitEnd Await(TWindowId window, const TWaitOptions& options);
    // Seeks again a window bound at start and gone since, while its launch's time lasts.
    void AwaitLost(const TWaitOptions& options);
    // Sleeps ms, handling messages; false when a close came meanwhile.
    bool Pause(std::uint32_t ms);
    void RunCloseSequence();
    // After a nested loop returned: a close that came meanwhile runs now.
    bool FinishPendingClose();
    // Shows the bar in the layout maximised_ keeps; the caller lays out the group.
    void ShowBarAgain();
    // Shows the bar in that layout, kept from now on, and lays out the group.
    void ShowInLayout(bool maximised);

    TPairEngine& engine_;
    IWindowSystem& sys_;
    TBarState& shared_;
    ILifeShell& shell_;
    TLifePhase phase_ = TLifePhase::Starting;
    int nested_ = 0;
    bool closePending_ = false;
    bool maximised_ = false;
};
