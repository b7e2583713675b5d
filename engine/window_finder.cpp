// Finding the windows of A and B: starting their programs, the search for a
// window that came since the launch and the wait that follows a launch; and
// closing a bound window before its program is started again or at the end.
#include "engine/pair_engine.h"

#include "common/ansi_text.h"
#include "common/code_page.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Caption keywords.
constexpr std::u16string_view BrowserCaption = u"ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ";
constexpr std::u16string_view ExplorerHalfWidth = u"ｴｸｽﾌﾟﾛｰﾗ";
constexpr std::u16string_view ExplorerFullWidth = u"エクスプローラ";

// Window classes of file manager windows: today's, older systems', Wine's.
bool IsFileManagerClass(std::string_view name) {
    return name == "CabinetWClass" || name == "ExploreWClass" || name == "ExplorerWClass";
}

// A case-sensitive substring of the caption, both as they are (UTF-16), so no
// stand-in "?" or best-fit letter can match. An empty keyword never matches.
bool CaptionHolds(std::u16string_view caption, std::u16string_view key) {
    return !key.empty() && caption.find(key) != std::u16string_view::npos;
}

// The keyword test of the window search; the half-width Explorer keyword also
// accepts the full-width spelling.
bool CaptionMatches(std::u16string_view caption, std::u16string_view key) {
    return CaptionHolds(caption, key) ||
           (key == ExplorerHalfWidth && CaptionHolds(caption, ExplorerFullWidth));
}

// The caption names the folder: its last name (a drive's "C:" for a root)
// appears in the caption, in any ASCII capitals.
bool CaptionNamesFolder(std::u16string_view caption, std::u16string_view folder) {
    while (!folder.empty() && (folder.back() == u'\\' || folder.back() == u'/'))
        folder.remove_suffix(1);
    const std::size_t cut = folder.find_last_of(u"\\/");
    const std::u16string_view name =
        cut == std::u16string_view::npos ? folder : folder.substr(cut + 1);
    if (name.empty() || name.size() > caption.size())
        return false;
    auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    };
    for (std::size_t i = 0; i + name.size() <= caption.size(); ++i) {
        std::size_t k = 0;
        while (k < name.size() && lower(caption[i + k]) == lower(name[k]))
            ++k;
        if (k == name.size())
            return true;
    }
    return false;
}

} // namespace

// --- discovery and launch

std::u16string TPairEngine::AppCommand(TWindowId window) const {
    const bool isA = window == TWindowId::A;
    switch (isA ? shared_.WinSet.AppA : shared_.WinSet.AppB) {
    case TWindowProgram::Explorer: {
        const std::u16string& folder = isA ? shared_.Adir : shared_.Bdir;
        return folder.empty() ? shared_.ExplorerExe : shared_.ExplorerExe + u" /n,/e," + folder;
    }
    case TWindowProgram::UserProgram1:
        return shared_.AFile;
    case TWindowProgram::UserProgram2:
        return shared_.BFile;
    default:
        return {};
    }
}

std::string TPairEngine::LaunchApp(TWindowId window) {
    const bool isA = window == TWindowId::A;
    std::u16string& key = isA ? shared_.CurKeyA : shared_.CurKeyB;
    switch (isA ? shared_.WinSet.AppA : shared_.WinSet.AppB) {
    case TWindowProgram::Explorer:
        key = shared_.ExplorerKey;
        break;
    case TWindowProgram::UserProgram1:
        key = shared_.AKey;
        break;
    case TWindowProgram::UserProgram2:
        key = shared_.BKey;
        break;
    default:
        return {};
    }
    return RunCommand(AppCommand(window), ShowNoActivate);
}

TWindowWatch TPairEngine::WatchFromNow() {
    TWindowWatch watch;
    // Reports first, so that no window comes between the listing and them.
    watch.Reports = TNewWindowReports(sys_);
    const std::vector<THandle> windows = sys_.TopLevelWindows();
    watch.Before.insert(windows.begin(), windows.end());
    watch.LastListing = sys_.TickCount();
    return watch;
}

bool TPairEngine::TakeReports(TWindowWatch& watch) {
    return NoteReports(watch, watch.Reports.Take());
}

bool TPairEngine::NoteReports(TWindowWatch& watch, const std::vector<THandle>& told) {
    for (THandle w : told) {
        if (watch.Before.count(w) != 0)
            continue; // never bound, whatever it does
        const auto note = watch.Notes.find(w);
        if (note != watch.Notes.end()) // shown or captioned since: looked at next
            note->second.LookAgainMs = 0;
        if (std::find(watch.Created.begin(), watch.Created.end(), w) == watch.Created.end())
            watch.Created.push_back(w);
    }
    return !told.empty();
}

std::vector<THandle> TPairEngine::WindowsToJudge(TWindowWatch& watch) {
    TakeReports(watch);
    const std::uint32_t now = sys_.TickCount();
    if (watch.Reports.Reporting() && now - watch.LastListing < ListingEveryMs)
        return watch.Created;
    // The whole desktop, from the bottom of the z-order up; the reported
    // windows that are gone are forgotten.
    watch.LastListing = now;
    std::vector<THandle> windows = sys_.TopLevelWindows();
    std::reverse(windows.begin(), windows.end());
    const std::unordered_set<THandle> listed(windows.begin(), windows.end());
    std::erase_if(watch.Created, [&](THandle w) { return listed.count(w) == 0; });
    return windows;
}

bool TPairEngine::TiedToLaunch(THandle w, const TWindowWatch& watch) {
    if (watch.Process == 0 && watch.Folder.empty())
        return true; // nothing ties a window: the first eligible one is bound
    return (watch.Process != 0 && sys_.WindowProcess(w) == watch.Process) ||
           (!watch.Folder.empty() && CaptionNamesFolder(sys_.Caption(w), watch.Folder));
}

TPassedOver TPairEngine::JudgeWindow(THandle w, TWindowId window, const TWinSet& set,
                                     TWindowWatch& watch) {
    if (watch.Before.count(w) != 0)
        return TPassedOver::ThereBefore;
    const bool isA = window == TWindowId::A;
    const THandle other = isA ? set.SlotB.Handle : set.SlotA.Handle;
    if (w == other)
        return TPassedOver::Taken;
    // Visibility and caption may come late, so they are read at every look;
    // the owner and the class are read once.
    if (const auto known = watch.Notes.find(w);
        known != watch.Notes.end() && known->second.Owned == 1)
        return TPassedOver::Owned;
    if (!sys_.IsVisible(w))
        return TPassedOver::Hidden;
    const std::u16string caption = sys_.Caption(w);
    if (caption.empty())
        return TPassedOver::NoCaption;
    if (shared_.Inet != TBrowserWindows::Bound && CaptionHolds(caption, BrowserCaption))
        return TPassedOver::Browser;
    TWindowWatch::TNote& note = watch.Notes[w];
    if (!CaptionMatches(caption, isA ? shared_.CurKeyA : shared_.CurKeyB)) {
        if ((isA ? set.AppA : set.AppB) != TWindowProgram::Explorer)
            return TPassedOver::NoMatch;
        if (note.FileManager < 0)
            note.FileManager = IsFileManagerClass(sys_.ClassName(w)) ? 1 : 0;
        if (note.FileManager == 0)
            return TPassedOver::NoMatch;
    }
    if (note.Owned < 0)
        note.Owned = sys_.HasParentOrOwner(w) ? 1 : 0;
    return note.Owned == 1 ? TPassedOver::Owned : TPassedOver::Eligible;
}

void TPairEngine::FindAppWindows(TSought sought, TWinSet& set, TWindowWatch& watch) {
    for (TWinSlot* slot : {&set.SlotA, &set.SlotB})
        if (slot->Handle != 0 && !sys_.Exists(slot->Handle))
            slot->Handle = 0;
    const bool seekA = sought == TSought::OnlyA && set.SlotA.Handle == 0;
    const bool seekB = sought == TSought::OnlyB && set.SlotB.Handle == 0;
    if (!seekA && !seekB)
        return;
    // Only the windows new since the launch are asked about, oldest first: the
    // one shown first is bound first. A window passed over before is asked
    // about again only when its next look is due.
    const std::uint32_t now = sys_.TickCount();
    watch.LookPending = false;
    auto due = [now](std::uint32_t at) { return static_cast<std::int32_t>(now - at) >= 0; };
    for (const THandle w : WindowsToJudge(watch)) {
        if (watch.Before.count(w) != 0)
            continue;
        TWindowWatch::TNote& note = watch.Notes[w];
        if (note.LookAgainMs != 0 && !due(note.NextLook)) {
            if (!watch.LookPending || static_cast<std::int32_t>(note.NextLook - watch.NextLook) < 0)
                watch.NextLook = note.NextLook;
            watch.LookPending = true;
            continue;
        }
        // An eligible window not tied to the launch waits a while for one that is.
        auto judge = [&](TWindowId window) {
            const TPassedOver verdict = JudgeWindow(w, window, set, watch);
            if (verdict != TPassedOver::Eligible || TiedToLaunch(w, watch))
                return verdict;
            if (!note.Untied) {
                note.Untied = true;
                note.UntiedSince = now;
            }
            return now - note.UntiedSince >= UntiedGraceMs ? TPassedOver::Eligible
                                                           : TPassedOver::Untied;
        };
        // A first; one window never becomes both.
        TPassedOver a = TPassedOver::Taken, b = TPassedOver::Taken;
        if (seekA && set.SlotA.Handle == 0 && (a = judge(TWindowId::A)) == TPassedOver::Eligible)
            set.SlotA.Handle = w;
        else if (seekB && set.SlotB.Handle == 0 &&
                 (b = judge(TWindowId::B)) == TPassedOver::Eligible)
            set.SlotB.Handle = w;
        if ((!seekA || set.SlotA.Handle != 0) && (!seekB || set.SlotB.Handle != 0))
            return;
        if (a == TPassedOver::Taken && b == TPassedOver::Taken)
            continue; // the other window's: asked about again as cheaply as now
        if (a == TPassedOver::Untied || b == TPassedOver::Untied) {
            note.LookAgainMs = LookAgainFirstMs;
            note.NextLook = note.UntiedSince + UntiedGraceMs;
        } else {
            note.LookAgainMs = note.LookAgainMs == 0
                                   ? LookAgainFirstMs
                                   : std::min(note.LookAgainMs * 2, LookAgainAtMostMs);
            note.NextLook = now + note.LookAgainMs;
        }
        if (!watch.LookPending || static_cast<std::int32_t>(note.NextLook - watch.NextLook) < 0)
            watch.NextLook = note.NextLook;
        watch.LookPending = true;
    }
}

TProgramPlaces TPairEngine::CommandPlaces() const {
    TProgramPlaces places = sys_.ProgramPlaces();
    places.commandFolder = shared_.CommandFolder;
    return places;
}

std::string TPairEngine::RunCommand(const std::u16string& command, int showCommand) {
    return StartCall(ResolveCommand(command, CommandPlaces()), showCommand);
}

std::string TPairEngine::StartCall(const TProgramCall& call, int showCommand) {
    return StartOrExplain(call, [&](const TProgramCall& c) {
        return sys_.StartProgram(shared_.WinSet.BarSlot.Handle, c, showCommand);
    });
}

std::string TPairEngine::OpenPath(const std::u16string& path, int showCommand) {
    TProgramCall call;
    if (path.empty())
        call.Fault = TCommandFault::Empty;
    else if (!sys_.ShellOpenPath(shared_.WinSet.BarSlot.Handle, path, showCommand)) {
        call.Fault = TCommandFault::Refused;
        call.Missing = path;
    }
    return CommandFaultText(call);
}

void TPairEngine::WaitTicks(std::uint32_t ms) {
    const std::uint32_t end = sys_.TickCount() + ms;
    for (;;) {
        if (!sys_.ProcessMessages())
            return;
        // Measured as a difference, so the wait holds across the wrap of the
        // 32-bit tick count.
        const auto left = static_cast<std::int32_t>(end - sys_.TickCount());
        if (left < 0)
            return;
        sys_.WaitForMessage(static_cast<std::uint32_t>(left) + 1);
    }
}

TWaitEnd TPairEngine::AwaitWindow(TWindowId window, TWinSet& set, TWindowWatch& watch,
                                  const TWaitOptions& options) {
    const std::uint32_t start = sys_.TickCount();
    const TWinSlot& awaited = window == TWindowId::A ? set.SlotA : set.SlotB;
    for (;;) {
        FindAppWindows(Only(window), set, watch);
        if (awaited.Handle != 0)
            return TWaitEnd::Bound;
        const bool going = sys_.ProcessMessages();
        if (set.RunPhase == TRunPhase::StopWait) {
            set.RunPhase = TRunPhase::Running;
            return TWaitEnd::Stopped;
        }
        if (!going)
            return TWaitEnd::Ending;
        if (options.LimitMs != 0 && sys_.TickCount() - start >= options.LimitMs)
            return TWaitEnd::TimedOut;
        if (options.PauseMs != 0)
            sys_.WaitForMessage(PauseAfterPass(watch, options));
    }
}

std::uint32_t TPairEngine::PauseAfterPass(TWindowWatch& watch, const TWaitOptions& options) {
    // A window that came may be shown or given its caption later, which sends
    // us nothing: its next look bounds how late that is seen. The report of a
    // window's creation wakes the wait, which sleeps until the next look is
    // due, or the next whole listing. Where nothing is reported, only a
    // listing finds new windows: every pause is the short one.
    const bool reported = TakeReports(watch);
    if (!watch.Reports.Reporting() || reported)
        return options.PauseMs;
    const std::uint32_t longest = std::max(options.PauseMs, options.QuietPauseMs);
    const std::uint32_t now = sys_.TickCount();
    auto until = [now](std::uint32_t at) {
        const auto left = static_cast<std::int32_t>(at - now);
        return left < 0 ? 0u : static_cast<std::uint32_t>(left);
    };
    std::uint32_t pause = std::min(longest, until(watch.LastListing + ListingEveryMs));
    if (watch.LookPending)
        pause = std::min(pause, until(watch.NextLook));
    return std::max(pause, options.PauseMs);
}

TWaitEnd TPairEngine::LaunchAndAwait(TWindowId window, TWinSet& set, const TWaitOptions& options,
                                     std::string* whyNotStarted) {
    if (set.RunPhase == TRunPhase::StopWait) { // stopped before the launch: nothing starts
        set.RunPhase = TRunPhase::Running;
        return TWaitEnd::Stopped;
    }
    TLaunchWatch& launch = launches_[window == TWindowId::A ? 0 : 1];
    launch = {};
    launch.Watch = WatchFromNow();
    launch.Start = sys_.TickCount();
    launch.LimitMs = options.LimitMs;
    const std::string fault = LaunchApp(window);
    if (!fault.empty()) {
        launch = {};
        if (whyNotStarted)
            *whyNotStarted = fault;
        return TWaitEnd::NotStarted;
    }
    // A file manager started again mostly hands its window to one already
    // running: its folder ties the window, not its process.
    const bool isA = window == TWindowId::A;
    if ((isA ? shared_.WinSet.AppA : shared_.WinSet.AppB) == TWindowProgram::Explorer)
        launch.Watch.Folder = isA ? shared_.Adir : shared_.Bdir;
    else
        launch.Watch.Process = sys_.StartedProcess();
    const TWaitEnd end = AwaitWindow(window, set, launch.Watch, options);
    // Kept after a bind, in case the window bound goes at once.
    launch.Kept = end == TWaitEnd::Bound;
    if (!launch.Kept)
        launch = {};
    return end;
}

void TPairEngine::EndLaunchWatches() {
    for (TLaunchWatch& launch : launches_)
        launch = {};
}

TWaitEnd TPairEngine::AwaitLostWindows(TWinSet& set, const TWaitOptions& options,
                                       const std::function<void(const std::string&)>& tell) {
    TWaitEnd overall = TWaitEnd::Bound;
    for (const TWindowId window : {TWindowId::A, TWindowId::B}) {
        TLaunchWatch& launch = launches_[window == TWindowId::A ? 0 : 1];
        TWinSlot& slot = window == TWindowId::A ? set.SlotA : set.SlotB;
        const bool over = overall == TWaitEnd::Stopped || overall == TWaitEnd::Ending;
        if (!launch.Kept || over || (slot.Handle != 0 && sys_.Exists(slot.Handle)))
            continue;
        slot.Handle = 0;
        // The other window's wait may have taken this one's reports: the first
        // pass lists the whole desktop.
        const std::uint32_t now = sys_.TickCount();
        launch.Watch.LastListing = now - ListingEveryMs;
        TWaitOptions rest = options;
        const std::uint32_t spent = now - launch.Start;
        rest.LimitMs = launch.LimitMs == 0      ? 0
                       : spent < launch.LimitMs ? launch.LimitMs - spent
                                                : 1;
        const TWaitEnd end = AwaitWindow(window, set, launch.Watch, rest);
        if (end == TWaitEnd::TimedOut)
            tell(NotFoundNotice(window, {options.PauseMs, launch.LimitMs, options.QuietPauseMs}));
        if (end != TWaitEnd::Bound)
            overall = end;
    }
    // A watch goes on while its window is bound: it may still go late.
    for (const TWindowId window : {TWindowId::A, TWindowId::B}) {
        TLaunchWatch& launch = launches_[window == TWindowId::A ? 0 : 1];
        const THandle bound = (window == TWindowId::A ? set.SlotA : set.SlotB).Handle;
        if (overall == TWaitEnd::Stopped || overall == TWaitEnd::Ending || bound == 0)
            launch = {};
    }
    return overall;
}

void TPairEngine::EndPastLaunches() {
    const std::uint32_t now = sys_.TickCount();
    for (TLaunchWatch& launch : launches_) {
        const std::uint32_t limit = launch.LimitMs != 0 ? launch.LimitMs : TWaitOptions{}.LimitMs;
        if (launch.Kept && now - launch.Start >= limit)
            launch = {};
    }
}

bool TPairEngine::SeekLostWindows(TWinSet& set) {
    EndPastLaunches();
    // The system's reports are one queue: every watch kept is told them all.
    std::vector<THandle> told;
    for (TLaunchWatch& launch : launches_)
        if (launch.Kept)
            for (const THandle w : launch.Watch.Reports.Take())
                told.push_back(w);
    const std::uint32_t now = sys_.TickCount();
    bool found = false;
    for (const TWindowId window : {TWindowId::A, TWindowId::B}) {
        TLaunchWatch& launch = launches_[window == TWindowId::A ? 0 : 1];
        if (!launch.Kept)
            continue;
        NoteReports(launch.Watch, told);
        TWinSlot& slot = window == TWindowId::A ? set.SlotA : set.SlotB;
        if (slot.Handle != 0 && sys_.Exists(slot.Handle))
            continue;
        if (!launch.Lost) {
            // The other window's wait may have taken this one's reports: the
            // first look lists the whole desktop.
            launch.Lost = true;
            launch.Watch.LastListing = now - ListingEveryMs;
        }
        FindAppWindows(Only(window), set, launch.Watch);
        if (slot.Handle != 0)
            launch.Lost = false;
        found |= slot.Handle != 0;
    }
    return found;
}

void TPairEngine::SwapLaunches() {
    std::swap(launches_[0], launches_[1]);
    std::swap(shared_.CurKeyA, shared_.CurKeyB);
}

std::string TPairEngine::NotFoundNotice(TWindowId window, const TWaitOptions& options) const {
    const bool isA = window == TWindowId::A;
    const std::u16string& key = isA ? shared_.CurKeyA : shared_.CurKeyB;
    std::string text = std::string(isA ? "窓Ａ" : "窓Ｂ") + "が " +
                       std::to_string(options.LimitMs / 1000) + " 秒待っても見つかりません。\n\n" +
                       "ｺﾏﾝﾄﾞ: " + codepage::AnsiFromUtf16(AppCommand(window)) +
                       "\nｷｰﾜｰﾄﾞ: " + codepage::AnsiFromUtf16(key) + "\n";
    const bool explorer =
        (isA ? shared_.WinSet.AppA : shared_.WinSet.AppB) == TWindowProgram::Explorer;
    if (explorer)
        text += "(ｴｸｽﾌﾟﾛｰﾗの窓は、そのｸﾗｽでも見つけます)\n";
    // What is bound when nothing ties a window to the launch.
    const std::u16string& folder = isA ? shared_.Adir : shared_.Bdir;
    if (explorer && folder.empty())
        text += "起動ﾃﾞｨﾚｸﾄﾘが無いので、起動後に開いた窓でｷｰﾜｰﾄﾞを含む最初のものをとります。\n";
    else
        text += std::string(explorer ? "起動ﾃﾞｨﾚｸﾄﾘ名をﾀｲﾄﾙに含む窓" : "起動したﾌﾟﾛｸﾞﾗﾑの窓") +
                "を先にとり、" + std::to_string(UntiedGraceMs / 1000) + "." +
                std::to_string(UntiedGraceMs % 1000 / 100) +
                " 秒待っても無ければ、起動後に開いたほかの窓でもｷｰﾜｰﾄﾞを含めばとります。\n";
    return text + "\nｶｽﾀﾏｲｽﾞの「窓ｱﾌﾟﾘ」で、ｺﾏﾝﾄﾞとｷｰﾜｰﾄﾞを確かめてください。";
}

TWaitEnd TPairEngine::Relaunch(TWindowId window, TWinSet& set, const TWaitOptions& options,
                               const std::function<void(const std::string&)>& tell) {
    if (set.RunPhase != TRunPhase::StopWait)
        set.RunPhase = TRunPhase::Awaiting;
    std::string whyNotStarted;
    const TWaitEnd end = LaunchAndAwait(window, set, options, &whyNotStarted);
    // The wait is over before the user is told: a close request that comes
    // while the notice is open finds nothing awaited.
    if (end != TWaitEnd::Bound && set.RunPhase == TRunPhase::Awaiting)
        set.RunPhase = TRunPhase::Running;
    if (end == TWaitEnd::NotStarted)
        tell(whyNotStarted);
    if (end == TWaitEnd::TimedOut)
        tell(NotFoundNotice(window, options));
    if (end != TWaitEnd::Bound) // the caller goes on without seeking again
        EndLaunchWatches();
    return end;
}

bool TPairEngine::CloseBoundWindow(THandle w, const TWinSet& set) {
    if (w == 0 || !sys_.Exists(w))
        return true;
    // A window hidden with the group or by the window choice is shown first:
    // one that asks whether to save, or refuses, must not stay out of reach
    // once the bar has gone.
    if (!sys_.IsVisible(w))
        sys_.Show(w, ShowNoActivate);
    const TWinSlot& bar = set.BarSlot;
    PlaceVisible(w, bar.Left, bar.Top, std::int64_t{bar.Right} - bar.Left,
                 std::int64_t{set.GroupBottom} - bar.Top);
    return sys_.AskToClose(w, CloseLimitMs);
}
