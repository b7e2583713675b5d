/*
 * Keeps simulated windows as records in a map plus a vector of handles ordered bottom to top, and
 * answers window queries from them. Calls that act on windows or start programs are also logged,
 * so a test can compare what was asked with what changed. Handles of opened, retitled or restored
 * windows collect in one shared list while at least one reader has reports on. Time is a plain
 * counter: sleeping moves it to the next due event, and scheduled actions run from the clock,
 * sleep and message calls, on the caller's own stack.
 */
#include "tests/support/fake_desktop.h"

#include "common/code_page.h"
#include "common/wide_path.h"

#include <algorithm>
#include <utility>

THandle TFakeDesktop::Open(const std::string& caption, TFakeWindow options) {
    return Open(codepage::Utf16FromAnsi(caption), std::move(options));
}

// The handle is first pushed on the very top, then SetTopMostFlag stores the flag and lets Raise
// find its place. With A normal and T topmost, opening a normal B gives A, T, B and then A, B, T.
// Handles go up by 4 and are not reused after Close.
THandle TFakeDesktop::Open(const std::u16string& caption, TFakeWindow options) {
    const THandle w = next_;
    next_ += 4;
    options.Caption = caption;
    const bool topMost = options.TopMost;
    options.TopMost = false;
    windows_[w] = options;
    zorder_.push_back(w);
    SetTopMostFlag(w, topMost);
    if (reportReaders_ > 0 && !options.Unreported)
        created_.push_back(w);
    return w;
}

void TFakeDesktop::Retitle(THandle w, const std::u16string& caption) {
    windows_.at(w).Caption = caption;
    if (reportReaders_ > 0 && !windows_.at(w).Unreported)
        created_.push_back(w);
}

bool TFakeDesktop::StartNewWindowReports() {
    if (!CanReportWindows)
        return false;
    // Readers are counted: only the first one clears old entries, so a second reader does not wipe
    // what the first has yet to take.
    if (reportReaders_++ == 0)
        created_.clear();
    return true;
}

// Hands over the list and leaves it empty for all readers, so each entry is delivered once. A
// handle in it may already be closed, as Close does not remove it from here.
std::vector<THandle> TFakeDesktop::TakeNewWindows() {
    return std::exchange(created_, {});
}

void TFakeDesktop::StopNewWindowReports() {
    if (reportReaders_ > 0 && --reportReaders_ == 0)
        created_.clear();
}

void TFakeDesktop::Close(THandle w) {
    windows_.erase(w);
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), w), zorder_.end());
}

// Puts w on top of its band: topmost windows stay above every other.
void TFakeDesktop::Raise(THandle w) {
    // Needed because windows_[w] below would create a default window for an unknown handle.
    if (!Exists(w))
        return;
    zorder_.erase(std::remove(zorder_.begin(), zorder_.end(), w), zorder_.end());
    auto at = zorder_.end();
    // A normal window goes just under the first topmost one. This relies on the topmost windows
    // forming one unbroken run at the end of zorder_.
    if (!windows_[w].TopMost)
        at = std::find_if(zorder_.begin(), zorder_.end(),
                          [&](THandle o) { return windows_[o].TopMost; });
    zorder_.insert(at, w);
}

std::u16string TFakeDesktop::Caption(THandle w) {
    // The read is logged even when the window no longer exists.
    CaptionReads.push_back(w);
    return Exists(w) ? windows_[w].Caption : std::u16string();
}

bool TFakeDesktop::HasParentOrOwner(THandle w) {
    return Exists(w) && windows_[w].Owned;
}
bool TFakeDesktop::IsVisible(THandle w) {
    return Exists(w) && windows_[w].Visible;
}
bool TFakeDesktop::IsMinimized(THandle w) {
    return Exists(w) && windows_[w].Minimized;
}
bool TFakeDesktop::IsMaximized(THandle w) {
    return Exists(w) && windows_[w].Maximized;
}
TRect TFakeDesktop::WindowRect(THandle w) {
    return Exists(w) ? windows_[w].Rect : TRect{};
}

TFrameMargins TFakeDesktop::FrameMargins(THandle w) {
    return Exists(w) ? windows_[w].Margins : TFrameMargins{};
}

namespace {

// Length shared by two ranges: 0..100 and 60..200 give 40. Disjoint ranges are clamped to 0, since
// two negative lengths would multiply to a positive area.
std::int64_t Overlap(std::int32_t lo1, std::int32_t hi1, std::int32_t lo2, std::int32_t hi2) {
    return std::max<std::int64_t>(0, std::int64_t{std::min(hi1, hi2)} - std::max(lo1, lo2));
}

// How far apart two ranges lie along one axis (0 when they touch or overlap).
std::int64_t Gap(std::int32_t lo1, std::int32_t hi1, std::int32_t lo2, std::int32_t hi2) {
    return std::max<std::int64_t>({0, std::int64_t{lo2} - hi1, std::int64_t{lo1} - hi2});
}

} // namespace

// As the platform chooses: the monitor sharing the largest area with r; when
// r touches none, the nearest one.
bool TFakeDesktop::MonitorOfRect(const TRect& r, TMonitor& monitor, bool& onAMonitor) {
    if (Monitors.empty())
        return false;
    const TMonitor* best = nullptr;
    std::int64_t bestArea = 0;
    for (const TMonitor& m : Monitors) {
        const std::int64_t area = Overlap(r.Left, r.Right, m.Bounds.Left, m.Bounds.Right) *
                                  Overlap(r.Top, r.Bottom, m.Bounds.Top, m.Bounds.Bottom);
        // The strict comparison keeps the earlier monitor on a tie, and leaves best null when no
        // area is shared.
        if (area > bestArea)
            best = &m, bestArea = area;
    }
    onAMonitor = best != nullptr;
    if (!best) {
        // Squared distances are enough for ranking: gaps of 30 and 40 give 2500, which beats 60
        // and 0 with 3600. They are doubles because the square of a 32-bit span can exceed 64
        // signed bits.
        double bestDistance = 0;
        for (const TMonitor& m : Monitors) {
            const double dx =
                static_cast<double>(Gap(r.Left, r.Right, m.Bounds.Left, m.Bounds.Right));
            const double dy =
                static_cast<double>(Gap(r.Top, r.Bottom, m.Bounds.Top, m.Bounds.Bottom));
            if (!best || dx * dx + dy * dy < bestDistance)
                best = &m, bestDistance = dx * dx + dy * dy;
        }
    }
    monitor = *best;
    return true;
}

bool TFakeDesktop::MonitorOfWindow(THandle w, TMonitor& monitor) {
    bool onAMonitor = false;
    // The on-a-monitor answer is dropped, so a window wholly off screen still gets its nearest
    // monitor.
    return Exists(w) && MonitorOfRect(windows_[w].Rect, monitor, onAMonitor);
}

void TFakeDesktop::Show(THandle w, int showCommand) {
    Shows.emplace_back(w, showCommand);
    if (!Exists(w))
        return;
    TFakeWindow& win = windows_[w];
    if (showCommand == ShowHide) {
        win.Visible = false;
    } else if (showCommand == ShowNoActivate || showCommand == ShowShow) {
        win.Visible = true;
    } else if (showCommand == ShowRestore) {
        // Tested before Visible is set, because only a hidden window that becomes visible is
        // reported.
        if (!win.Visible && reportReaders_ > 0 && !win.Unreported)
            created_.push_back(w); // shown: told as a change
        win.Visible = true;
        win.Minimized = win.Maximized = false;
        Raise(w); // restoring activates the window
    }
}

void TFakeDesktop::Move(THandle w, int x, int y, int width, int height) {
    Moves.push_back({w, x, y, width, height});
    // Right and bottom are edges, not sizes: x 100 with width 300 stores 400. The sums are made in
    // 64 bits so that they cannot overflow int.
    if (Exists(w))
        windows_[w].Rect = {x, y, static_cast<std::int32_t>(std::int64_t{x} + width),
                            static_cast<std::int32_t>(std::int64_t{y} + height)};
}

void TFakeDesktop::SetTopMostFlag(THandle w, bool topMost) {
    if (!Exists(w))
        return;
    // Must precede Raise, which reads the flag to pick the band; clearing it drops w to the top of
    // the normal band.
    windows_[w].TopMost = topMost;
    Raise(w);
}

bool TFakeDesktop::AskToClose(THandle w, std::uint32_t limitMs) {
    CloseRequests.push_back({w, limitMs});
    // A hung window is refused at once; the clock does not advance by limitMs.
    if (!Exists(w) || windows_[w].Hung)
        return false;
    Close(w);
    return true;
}

bool TFakeDesktop::ShellOpenPath(THandle, const std::u16string& path, int) {
    if (Files.count(path) == 0 && Folders.count(path) == 0)
        return false;
    OpenedPaths.push_back(path);
    return true;
}

TProgramPlaces TFakeDesktop::ProgramPlaces() {
    // The lookups run when called, so later changes to the sets are seen, and the desktop must
    // outlive the returned object.
    return {[this](const std::u16string& p) { return Files.count(p) > 0; },
            [this](const std::u16string& p) { return Folders.count(p) > 0; },
            [this](const std::u16string& name) {
                const auto it = SystemPrograms.find(name);
                return it == SystemPrograms.end() ? std::u16string() : it->second;
            },
            {}};
}

bool TFakeDesktop::StartProgram(THandle owner, const TProgramCall& call, int showCommand) {
    Shell.push_back({owner, call.Program, call.WideArgs(),
                     widepath::FolderPart(std::u16string_view(call.Program)), showCommand});
    // Counted before OnStart runs, so the handler can give a window it opens the new process
    // number.
    ++LastProcess;
    if (OnStart)
        OnStart(Shell.back());
    return true;
}

void TFakeDesktop::AtMessage(std::uint32_t at, std::function<void()> action) {
    events_.push_back({at, true, std::move(action)});
}

void TFakeDesktop::AtDesktopChange(std::uint32_t at, std::function<void()> action) {
    events_.push_back({at, false, std::move(action)});
}

void TFakeDesktop::RunDesktopChanges() {
    for (std::size_t i = 0; i < events_.size();) {
        if (!events_[i].Wakes && Due(events_[i].At, now_)) {
            // Moved out and erased before the call, because the action may schedule events and
            // reallocate events_. The index stays, as the next event has slid into its place.
            auto action = std::move(events_[i].Action);
            events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(i));
            action();
        } else {
            ++i;
        }
    }
}

std::uint32_t TFakeDesktop::TickCount() {
    RunDesktopChanges();
    return now_;
}

bool TFakeDesktop::ProcessMessages() {
    ++ProcessCalls;
    RunDesktopChanges();
    for (std::size_t i = 0; i < events_.size();) {
        // Due takes a signed difference, so it works across the counter's wrap: at 0xFFFFFFF0, now
        // 0x10 is 32 ticks later.
        if (events_[i].Wakes && Due(events_[i].At, now_)) {
            auto action = std::move(events_[i].Action);
            events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(i));
            action();
            i = 0; // a handler may have scheduled more
        } else {
            ++i;
        }
    }
    return !Ending;
}

void TFakeDesktop::WaitForMessage(std::uint32_t maxMs) {
    ++WaitCalls;
    // The sleep ends at the limit or the earliest message, whichever is first; an overdue message
    // makes it now. The message itself is left for ProcessMessages.
    std::uint32_t wake = now_ + maxMs;
    for (const TEvent& e : events_)
        if (e.Wakes &&
            static_cast<std::int32_t>(e.At - now_) < static_cast<std::int32_t>(wake - now_))
            wake = Due(e.At, now_) ? now_ : e.At;
    // Desktop changes on the way run in turn; a window reported created wakes
    // the sleep, as the report is a message.
    for (;;) {
        // From 1000 with a limit of 500, a message at 1300 and a change at 1100, the clock stops
        // at 1100 to run the change. It returns there if a window was reported, otherwise it goes
        // on to 1300.
        std::uint32_t next = wake;
        for (const TEvent& e : events_)
            if (!e.Wakes &&
                static_cast<std::int32_t>(e.At - now_) < static_cast<std::int32_t>(next - now_))
                next = Due(e.At, now_) ? now_ : e.At;
        now_ = next;
        const std::size_t reported = created_.size();
        RunDesktopChanges();
        if (now_ == wake || created_.size() > reported)
            return;
    }
}
