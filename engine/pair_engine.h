#pragma once
// The window pair engine: starts the programs of windows A and B, finds their
// new windows by caption keyword (or a file manager's class), polls their states and lays the group
// out under the bar. Apart from the watches of the last launches, kept until the start-up or the
// relaunch is over, it keeps no state of its own: everything lives in the shared record and in the
// window set passed in, and every window-system call goes through IWindowSystem, so tests drive it
// against an in-memory desktop.
#include "engine/win_set.h"
#include "engine/window_system.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

// How a wait for a launched window behaves.
struct TWaitOptions {
    // Longest sleep between two passes when no message arrives. 0 turns the
    // sleep off: the loop then spins, pass after pass (kept for comparison).
    std::uint32_t PauseMs = 20;
    // Give up after this many milliseconds; 0 waits without limit.
    std::uint32_t LimitMs = 60000;
    // The longest sleep where the system reports new windows (a report wakes
    // the sleep): while no window has come since the launch, or none is due
    // to be looked at again sooner.
    std::uint32_t QuietPauseMs = 250;
};

// How a wait ended.
enum class TWaitEnd {
    Bound,      // the awaited window is bound
    Stopped,    // RunPhase was set to StopWait: the user stopped it
    Ending,     // the program is ending (its quit message came)
    TimedOut,   // the limit passed with nothing found
    NotStarted, // the program could not be started: nothing was awaited
};

// Why the finder passed a window over; Eligible: it may be bound.
enum class TPassedOver {
    Eligible,
    ThereBefore, // on the desktop before the launch
    Hidden,
    NoCaption,
    Owned,   // has a parent or an owner
    Browser, // a browser window, while Inet says never to bind one
    NoMatch, // neither the keyword in its caption nor (for Explorer) a file manager class
    Taken,   // already bound as the other window
    Untied,  // not tied to the launch, while a window that is may still come
};

// While it lives, the window system collects the top-level windows created
// since it began, where the system can (Reporting() says so).
class TNewWindowReports {
  public:
    TNewWindowReports() = default;
    explicit TNewWindowReports(IWindowSystem& system)
        : sys_(system.StartNewWindowReports() ? &system : nullptr) {}
    TNewWindowReports(TNewWindowReports&& other) noexcept
        : sys_(std::exchange(other.sys_, nullptr)) {}
    TNewWindowReports& operator=(TNewWindowReports&& other) noexcept {
        if (this != &other) {
            Stop();
            sys_ = std::exchange(other.sys_, nullptr);
        }
        return *this;
    }
    ~TNewWindowReports() { Stop(); }
    bool Reporting() const { return sys_ != nullptr; }
    std::vector<THandle> Take() { return sys_ ? sys_->TakeNewWindows() : std::vector<THandle>{}; }

  private:
    void Stop() {
        if (sys_)
            sys_->StopNewWindowReports();
        sys_ = nullptr;
    }
    IWindowSystem* sys_ = nullptr;
};

// What a wait knows of the desktop: the windows there before the launch, which
// are never bound, and what it has read of the windows that came since.
struct TWindowWatch {
    struct TNote {
        int Owned = -1;       // read once: -1 not yet, 0 no, 1 yes
        int FileManager = -1; // read once, for Explorer windows only
        // A window passed over is looked at again less and less often: it can
        // only have been shown or captioned since. 0: not looked at yet.
        std::uint32_t LookAgainMs = 0;
        std::uint32_t NextLook = 0; // tick of its next look
        // Eligible but not tied to the launch: since when.
        bool Untied = false;
        std::uint32_t UntiedSince = 0;
    };
    std::unordered_set<THandle> Before;
    // What ties a window to the launch, where the system lets us tell: the
    // process started (0: none known), or for a file manager the folder it
    // was started in (its name is in the window's caption). With neither, the
    // first eligible window is bound.
    std::uint32_t Process = 0;
    std::u16string Folder;
    std::unordered_map<THandle, TNote> Notes;
    // Where the system reports new windows, a pass looks only at those; the
    // whole desktop is listed again only now and then, in case a report was lost.
    TNewWindowReports Reports;
    std::vector<THandle> Created;  // reported since the watch began, oldest first
    std::uint32_t LastListing = 0; // tick of the last whole listing
    // The earliest NextLook of the windows the last pass passed over.
    bool LookPending = false;
    std::uint32_t NextLook = 0;
};

// What the group's layout is computed from besides the window set: the
// monitor of the bar (the nearest one when it lies on none), the screen, and
// its resolution.
struct TLayoutDesktop {
    bool HasMonitor = false; // false when the system cannot tell: the screen is used
    TMonitor Monitor{};
    std::int32_t ScreenWidth = 0, ScreenHeight = 0;
    int Dpi = 96;
};

// Where one window of the group goes: its visible frame.
struct TPlace {
    bool Placed = false; // false: the window is left where it is
    std::int64_t Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const TPlace&, const TPlace&) = default;
};

// The group's layout: where the bar, A and B go, and the normal places the
// slots of A and B hold afterwards (the maximised places are never stored).
struct TGroupPlaces {
    TPlace Bar, A, B;
    TRect SlotA{}, SlotB{};
};

class TPairEngine {
  public:
    TPairEngine(IWindowSystem& system, TBarState& shared) : sys_(system), shared_(shared) {}

    // The window system the engine works through, for the forms that drive it.
    IWindowSystem& System() { return sys_; }

    // --- discovery and launch

    // Starts the program chosen for the window and sets the keyword its window
    // is to be found by. "" when it started (or no program is chosen),
    // otherwise the message saying why nothing started.
    std::string LaunchApp(TWindowId window);
    // The windows on the desktop now: a wait that follows binds none of them.
    TWindowWatch WatchFromNow();
    // One pass over the windows that came since the watch began, oldest first:
    // binds the windows sought. A slot whose window no longer exists is
    // cleared first. A window passed over is asked about again only when its
    // next look is due (see LookAgainFirstMs); an eligible window not tied to
    // the launch (TiedToLaunch) only after UntiedGraceMs with no tied one.
    void FindAppWindows(TSought sought, TWinSet& set, TWindowWatch& watch);
    // The finder's filter: why window w is not bound as the window, or
    // Eligible. A window matches by its caption keyword; an Explorer window
    // (program choice Explorer) also by a file manager's class.
    TPassedOver JudgeWindow(THandle w, TWindowId window, const TWinSet& set, TWindowWatch& watch);
    // How often a wait with reports of new windows still lists the whole
    // desktop, in case a report was lost: rarely, since a listing costs about
    // 0.1 ms a window under Wine.
    static constexpr std::uint32_t ListingEveryMs = 20000;
    // A window passed over is looked at again after LookAgainFirstMs, then
    // after twice as long each time, up to LookAgainAtMostMs, and at once when
    // the system tells it was shown or captioned: where that report is lost
    // or never sent, a window shown or captioned late is still seen within
    // LookAgainAtMostMs, and windows that stand cost little however many they are.
    static constexpr std::uint32_t LookAgainFirstMs = 20;
    // An eligible window not tied to the launch is bound only when it has
    // stood this long with no tied window come meanwhile (a program that
    // hands its window to a process of its own, or a caption that names no
    // folder, still binds).
    static constexpr std::uint32_t UntiedGraceMs = 1500;
    // Whether w is tied to the launch watch was made for (see TWindowWatch);
    // true when nothing can tie a window.
    bool TiedToLaunch(THandle w, const TWindowWatch& watch);
    static constexpr std::uint32_t LookAgainAtMostMs = 4000;
    // The command that starts the window's program.
    std::u16string AppCommand(TWindowId window) const;
    // Where the programs of commands are found: the system's places, and the
    // settings file's folder for a program with a relative folder.
    TProgramPlaces CommandPlaces() const;
    // Starts a command (a program and its arguments, see ResolveCommand), owned
    // by the bar. "" when it started, otherwise the message saying why not.
    std::string RunCommand(const std::u16string& command, int showCommand);
    // Opens one existing file or folder named by its whole path, which the code
    // page may not hold (a dropped file), in its own folder; the same answer as
    // RunCommand.
    std::string OpenPath(const std::u16string& path, int showCommand);
    // Starts a resolved call, or says why it cannot start; the same answer.
    std::string StartCall(const TProgramCall& call, int showCommand);
    // Returns after more than ms milliseconds, processing messages meanwhile
    // (at least once) and sleeping while none arrive; at once when the program
    // is ending.
    void WaitTicks(std::uint32_t ms);
    // The wait that follows a launch: FindAppWindows(Only(window)) and one
    // round of message processing per pass, until the window is bound, or
    // RunPhase has become StopWait (then set back to Running), or the program is
    // ending, or the limit passes. Between passes the thread sleeps until a
    // message arrives (a report of a new or changed window among them) or the
    // pause ends: PauseMs, or where the system reports new windows until the
    // next look or listing is due (QuietPauseMs at most).
    TWaitEnd AwaitWindow(TWindowId window, TWinSet& set, TWindowWatch& watch,
                         const TWaitOptions& options = {});
    // Starts the window's program and waits for its window: one that was not on
    // the desktop before the launch. A stop asked for before the launch ends it
    // at once: nothing is started. A program that cannot start ends it as
    // NotStarted, with the message saying why in *whyNotStarted when given.
    TWaitEnd LaunchAndAwait(TWindowId window, TWinSet& set, const TWaitOptions& options = {},
                            std::string* whyNotStarted = nullptr);
    // After the waits of a start-up or a relaunch: a window bound at its
    // launch and gone since (a splash window that carried the keyword) is
    // sought again among the windows that came since that launch, for the
    // rest of that wait's limit (told as NotFoundNotice when none comes).
    // The watch of a launch whose window is bound goes on for the rest of its
    // time (SeekLostWindows); the others end. The same ends as AwaitWindow;
    // Bound when nothing was lost.
    TWaitEnd AwaitLostWindows(TWinSet& set, const TWaitOptions& options,
                              const std::function<void(const std::string&)>& tell);
    // While the group runs, without waiting: one look for each window bound
    // at a launch and gone since (a splash window that goes late), among the
    // windows that came since that launch, while the launch's time lasts (its
    // wait's limit from the launch, TWaitOptions' default where it had none).
    // A watch whose time is over ends. True when a window was bound.
    bool SeekLostWindows(TWinSet& set);
    // Ends the watches of launches whose time is over.
    void EndPastLaunches();
    // Whether a launch is still watched: SeekLostWindows has work left.
    bool WatchingLaunches() const { return launches_[0].Kept || launches_[1].Kept; }
    // Ends the watches LaunchAndAwait keeps after a bind.
    void EndLaunchWatches();
    // Windows A and B were exchanged: so are the watches of their launches
    // and the keywords they are found by.
    void SwapLaunches();
    // What the user is told when a wait for the window found nothing within its
    // limit.
    std::string NotFoundNotice(TWindowId window, const TWaitOptions& options = {}) const;
    // Starts the window's program and binds its new window, as at start-up and
    // after the window's program was changed: RunPhase is Awaiting meanwhile (a
    // stop asked for already is kept, and nothing starts). A program that
    // could not start, or a wait that found nothing, is told to tell (why it
    // did not start, or what NotFoundNotice says) once RunPhase is Running
    // again, and the caller goes on without the window; a wait stopped or
    // ended by the program's end leaves RunPhase Running.
    TWaitEnd Relaunch(TWindowId window, TWinSet& set, const TWaitOptions& options,
                      const std::function<void(const std::string&)>& tell);

    // --- closing

    // How long a window asked to close is waited for; one that does not answer
    // within it is left as it is.
    static constexpr std::uint32_t CloseLimitMs = 5000;
    // Shows bound window w when it is hidden, lays it over the whole group, so
    // that its program reopens it there, and asks it to close, waiting at most
    // CloseLimitMs for its answer. False when it did not answer in time. The
    // show and the move do not wait for a window that does not answer.
    bool CloseBoundWindow(THandle w, const TWinSet& set);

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
    // the maximised layout: GroupPlaces, then ApplyPlaces.
    void ArrangeWindows(TWinSet& set);
    // The whole layout as arithmetic: the places of the bar, A and B from the
    // settings (Style, Split, WinNum), the slots' normal geometry, the group's
    // state and show states (as GetWinStates read them) and the desktop. The
    // normal layout places only windows in the normal state; the maximised
    // one places them whatever their state. The slots get the normal places
    // in every state: maximised places are never stored.
    static TGroupPlaces GroupPlaces(const TWinSet& set, const TLayoutDesktop& desktop);
    // What GroupPlaces needs to know of the desktop now.
    TLayoutDesktop LayoutDesktop(const TWinSet& set);
    // Stores the slots' normal places and moves the windows, in one batch:
    // A, B, then the bar in the normal layout; the bar first when maximised.
    void ApplyPlaces(TWinSet& set, const TGroupPlaces& places);
    // After the screen's resolution changed from oldDpi to newDpi while the
    // bar's window was given the rectangle suggested: where the bar stands at
    // its normal place it takes that place and the group's size scales with
    // it; otherwise (keepCorner: the maximised layout, whose bar the suggested
    // rectangle is, or a hidden group, whose bar may stand where a monitor was)
    // the normal place keeps its corner and only its sizes scale. The caller
    // lays the group out next.
    void ChangeResolution(TWinSet& set, int oldDpi, int newDpi, const TRect& suggested,
                          bool keepCorner);
    // After the monitors changed (one removed, another resolution): a group
    // whose place lies on no monitor any more comes onto the nearest one
    // (BringOntoMonitor). With arrange, a shown group is arranged again when
    // it was moved or is maximised (the work area may have changed); without
    // (A and B are held by a wait, the hide or a dialog), only the bar takes
    // its place. A minimised group only keeps its new place. True when the
    // bar's window may have another size now.
    bool FollowDisplayChange(TWinSet& set, bool arrange);
    // Moves the bar alone to its place in the group's layout, when it is shown.
    void PlaceBar(const TWinSet& set);
    // Sets or clears the topmost attribute of B, A and the bar,
    // leaving them in that order from the top: bar, A, B.
    void SetTopMost(TWinSet& set, bool topMost);
    // Takes the bar position and the reference window's outer edges over from
    // the actual windows and derives both slots again with Split.
    void AdjustLayout(TWinSet& set);
    // The group's place as it is about to be shown: when the bar's left and top
    // and the group edges lie on no monitor any more, they move onto the
    // nearest monitor's work area, keeping their size where it fits. True when
    // the place was moved.
    bool BringOntoMonitor(TWinSet& set);
    // Whether the group's place lies on some monitor, as BringOntoMonitor asks;
    // true when the system cannot tell.
    bool GroupOnAMonitor(const TWinSet& set);

    // Every place the engine sets or reads is a window's visible frame: its
    // rectangle less the invisible borders the system draws around it.
    // The visible frame of w; its rectangle when the margins make no sense.
    TRect VisibleRect(THandle w);
    // Moves w so its visible frame lies at (x, y) with the given size.
    void PlaceVisible(THandle w, std::int64_t x, std::int64_t y, std::int64_t width,
                      std::int64_t height);
    // The margins of w's invisible borders, or zero when one is negative or they
    // leave no frame inside the window's rectangle.
    TFrameMargins SaneMargins(THandle w);

    // The share of length n that window A receives at percentage percent: the
    // integer nearest n * percent / 100, an exact half to the even neighbour,
    // saturated to i32. Computed in whole numbers: the 32-bit and the 64-bit
    // builds give the same result for every input.
    static std::int32_t Share(std::int32_t n, std::int32_t percent);

    // Free strip left at the bottom of the screen by the maximised layout, at
    // 96 pixels per inch; it grows with the screen's resolution. It is left
    // only when the monitor has no reserved band (a taskbar that hides itself),
    // so the taskbar can still be reached.
    static constexpr std::int32_t MaxBottomStrip = 28;

  private:
    // The monitor of the group's place (the nearest one when it lies on none);
    // false when the system cannot tell.
    bool GroupMonitor(const TWinSet& set, TMonitor& monitor, bool& onAMonitor);
    // The windows a pass asks about, oldest first: those reported since the
    // watch began, or now and then (and always where nothing is reported) the
    // whole desktop.
    std::vector<THandle> WindowsToJudge(TWindowWatch& watch);
    // Adds the windows reported since the last call to watch.Created; true
    // when one was new.
    bool TakeReports(TWindowWatch& watch);
    // Adds the windows told to watch.Created, as TakeReports does.
    bool NoteReports(TWindowWatch& watch, const std::vector<THandle>& told);
    // How long a wait sleeps after a pass, where the system reports new windows.
    std::uint32_t PauseAfterPass(TWindowWatch& watch, const TWaitOptions& options);
    static void MaximisedPlaces(const TWinSet& set, const TLayoutDesktop& desktop,
                                TGroupPlaces& places);
    // The slots of A and B from the bar's slot, the group's edges, Style, Split
    // and WinNum: the window chosen alone fills the area under the bar; the
    // other keeps its slot (keepOther, an arrange) or, once the group's place
    // was moved or scaled, takes its place in the split.
    static void DeriveSlots(TWinSet& set, bool keepOther);
    // Divides the area (left, top)-(right, bottom) between A and B by Style and Split.
    static void SplitArea(TWinSet& set, std::int64_t left, std::int64_t top, std::int32_t right,
                          std::int32_t bottom);

    // The watch of each window's last launch, kept after its window was bound
    // for the rest of the launch's time, or until EndLaunchWatches: the only
    // state of its own the engine holds.
    struct TLaunchWatch {
        bool Kept = false;
        TWindowWatch Watch;
        std::uint32_t Start = 0;
        std::uint32_t LimitMs = 0;
        bool Lost = false; // its window went while the group runs: sought again
    };
    TLaunchWatch launches_[2];

    IWindowSystem& sys_;
    TBarState& shared_;
};
