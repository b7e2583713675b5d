#pragma once
// The window pair engine: starts the programs of windows A and B, finds their
// windows by caption keyword, polls their states and lays the group out under
// the bar. It keeps no state of its own: everything lives in the shared record
// and in the window set passed in, and every window-system call goes through
// IWindowSystem, so tests drive it against an in-memory desktop.
#include "engine/win_set.h"
#include "engine/window_system.h"

#include <cstdint>
#include <string>

// How a wait for a launched window behaves.
struct TWaitOptions {
    // Longest sleep between two passes when no message arrives. 0 turns the
    // sleep off: the loop then spins, pass after pass (kept for comparison).
    std::uint32_t PauseMs = 15;
    // Give up after this many milliseconds; 0 waits without limit.
    std::uint32_t LimitMs = 0;
};

class TPairEngine {
  public:
    TPairEngine(IWindowSystem& system, TShared& shared) : sys_(system), shared_(shared) {}

    // --- discovery and launch

    // Starts the program chosen for window A (index 0) or B (index 1) and sets
    // the keyword its window is to be found by. "" when it started (or no
    // program is chosen), otherwise the message saying why nothing started.
    std::string LaunchApp(int index);
    // One pass up the z-order from the bar: binds window A (mode 0 or 1) and
    // window B (mode 0 or 2) by their keywords.
    void FindAppWindows(int mode, TWinSet& set);
    // Starts a command (a program and its arguments, see ResolveCommand), owned
    // by the bar. "" when it started, otherwise the message saying why not.
    std::string RunCommand(const std::string& command, int showCommand);
    // Opens one existing file or folder as it stands (a dropped file); the same
    // answer as RunCommand.
    std::string OpenPath(const std::string& path, int showCommand);
    // Starts a resolved call, or says why it cannot start; the same answer.
    std::string StartCall(const TProgramCall& call, int showCommand);
    // Returns after more than ms milliseconds, processing messages meanwhile
    // (at least once) and sleeping while none arrive.
    void WaitTicks(std::uint32_t ms);
    // The wait that follows a launch: FindAppWindows(mode) and one round of
    // message processing per pass, until the awaited window (A for mode 1, B
    // for mode 2, both for mode 0) is bound, or RunPhase has become 3 (then set
    // back to 2), or the limit passes. Between passes the thread sleeps until a
    // message arrives or the pause ends. True when the awaited window is bound.
    bool AwaitWindow(int mode, TWinSet& set, const TWaitOptions& options = {});

    // --- layout and placement

    // Polls the show state of the bar, A and B; drops handles of A and B whose
    // windows are gone.
    void GetWinStates(TWinSet& set);
    // Copies the actual rectangle of a normal-state window into its slot.
    void GetSlotRect(int n, TWinSet& set);
    // Places a normal-state window at its slot rectangle.
    void MoveSlot(int n, TWinSet& set);
    // After the bar has been moved: shifts the slots and the group edges by the
    // bar's movement and moves A and B with it.
    void FollowBar(TWinSet& set);
    // Shows and hides A and B by WinNum and places the group, in the normal or
    // the maximised layout.
    void ArrangeWindows(TWinSet& set);
    // Sets (flag non-zero) or clears the topmost attribute of B, A and the bar,
    // leaving them in that order from the top: bar, A, B.
    void SetTopMost(TWinSet& set, int flag);
    // Takes the bar position and the reference window's outer edges over from
    // the actual windows and derives both slots again with Split.
    void AdjustLayout(TWinSet& set);

    // The share of length n that window A receives at percentage percent: the
    // integer nearest n * percent / 100, an exact half to the even neighbour,
    // saturated to i32. Computed in whole numbers: the 32-bit and the 64-bit
    // builds give the same result for every input.
    static std::int32_t Share(std::int32_t n, std::int32_t percent);

    // Free strip left at the bottom of the screen by the maximised layout, at
    // 96 pixels per inch; it grows with the screen's resolution.
    static constexpr std::int32_t MaxBottomStrip = 28;

    // A wait reads every window above the bar at its first pass and again every
    // FullPassMs (4 ms a window on a desktop of more than 500); the passes
    // between look only at the top of the z-order, where new windows appear,
    // and at windows younger than YoungWindowMs (a new window is often shown or
    // takes its caption late).
    static constexpr std::uint32_t FullPassMs = 2000;
    static constexpr std::uint32_t YoungWindowMs = 2000;

  private:
    struct TWindowNotes;
    // FindAppWindows for a wait: the same binding, but a window judged at an
    // earlier pass of the wait is asked again only as TWindowNotes says.
    void FindAppWindowsNoted(int mode, TWinSet& set, TWindowNotes& notes);
    bool Awaited(int mode, const TWinSet& set) const;
    void MaximisedLayout(TWinSet& set);
    // Divides the area (left, top)-(right, bottom) between A and B by Style and Split.
    void SplitArea(TWinSet& set, std::int64_t left, std::int64_t top, std::int32_t right,
                   std::int32_t bottom);

    IWindowSystem& sys_;
    TShared& shared_;
};
