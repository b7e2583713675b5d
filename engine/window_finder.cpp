// Finding the windows of A and B: starting their programs, the window search
// by caption keyword and the wait that follows a launch.
#include "engine/pair_engine.h"

#include "common/ansi_text.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace {

// Caption keywords, as Shift-JIS bytes.
constexpr std::string_view BrowserCaption = "ｲﾝﾀｰﾈｯﾄ ｴｸｽﾌﾟﾛｰﾗ";
constexpr std::string_view ExplorerHalfWidth = "ｴｸｽﾌﾟﾛｰﾗ";
constexpr std::string_view ExplorerFullWidth = "エクスプローラ";

// The keyword test of the window search: a byte-wise, case-sensitive substring;
// the half-width Explorer keyword also accepts the full-width spelling.
bool CaptionMatches(std::string_view caption, std::string_view key) {
    return ansi::Contains(caption, key) ||
           (key == ExplorerHalfWidth && ansi::Contains(caption, ExplorerFullWidth));
}

} // namespace

// --- discovery and launch

std::string TPairEngine::LaunchApp(int index) {
    if (index != 0 && index != 1)
        return {};
    const bool isA = index == 0;
    std::string& key = isA ? shared_.CurKeyA : shared_.CurKeyB;
    std::string command;
    switch (isA ? shared_.WinSet.AppA : shared_.WinSet.AppB) {
    case 0: {
        key = shared_.ExplorerKey;
        const std::string& folder = isA ? shared_.Adir : shared_.Bdir;
        command = folder.empty() ? shared_.ExplorerExe : shared_.ExplorerExe + " /n,/e," + folder;
        break;
    }
    case 1:
        key = shared_.AKey;
        command = shared_.AFile;
        break;
    case 2:
        key = shared_.BKey;
        command = shared_.BFile;
        break;
    default:
        return {};
    }
    return RunCommand(command, ShowNoActivate);
}

void TPairEngine::FindAppWindows(int mode, TWinSet& set) {
    if (set.SlotA.Handle != 0 && set.SlotB.Handle != 0)
        return;
    const std::string keyA = shared_.CurKeyA;
    const std::string keyB = shared_.CurKeyB;
    const bool seekA = mode == 0 || mode == 1;
    const bool seekB = mode == 0 || mode == 2;
    // Only windows above the bar, nearest first: a window launched after the
    // bar exists lies above it, one that was open before lies below.
    for (THandle w = sys_.WindowAbove(set.BarSlot.Handle); w != 0; w = sys_.WindowAbove(w)) {
        const std::string caption = sys_.Caption(w);
        if (caption.empty() || sys_.HasParentOrOwner(w) || !sys_.IsVisible(w))
            continue;
        if (shared_.Inet != 0 && ansi::Contains(caption, BrowserCaption))
            continue;
        if (seekA && set.SlotA.Handle == 0 && w != set.SlotB.Handle &&
            CaptionMatches(caption, keyA)) {
            set.SlotA.Handle = w;
            if (set.SlotB.Handle != 0)
                return;
        }
        // Compared with the A binding just made, so one window never becomes both.
        if (seekB && set.SlotB.Handle == 0 && w != set.SlotA.Handle &&
            CaptionMatches(caption, keyB)) {
            set.SlotB.Handle = w;
            if (set.SlotA.Handle != 0)
                return;
        }
    }
}

// What a wait has read of the windows above the bar, so that most passes ask
// the window system about a few windows only, however many the desktop holds.
struct TPairEngine::TWindowNotes {
    struct TNote {
        std::string Caption; // "" for a window that cannot be bound
        std::uint32_t FirstSeen = 0;
        // Read once, and only when needed: -1 not read yet, 0 no, 1 yes.
        int TopMost = -1;
        int Owned = -1;
    };
    std::unordered_map<THandle, TNote> Windows;
    std::uint32_t FullAt = 0;
    bool Started = false;
};

void TPairEngine::FindAppWindowsNoted(int mode, TWinSet& set, TWindowNotes& notes) {
    if (set.SlotA.Handle != 0 && set.SlotB.Handle != 0)
        return;
    const std::uint32_t now = sys_.TickCount();
    // The caption of a visible window; whether it has an owner is asked only
    // when the caption matters, since most windows are never candidates.
    auto read = [&](THandle w, TWindowNotes::TNote& note) {
        note.Caption = note.Owned != 1 && sys_.IsVisible(w) ? sys_.Caption(w) : std::string();
    };
    auto readNew = read;
    // The pass that reads every window comes less often on a crowded desktop.
    const std::uint32_t fullPassMs =
        std::max<std::uint32_t>(FullPassMs, static_cast<std::uint32_t>(notes.Windows.size()) * 4);
    // The windows to match this pass, nearest the bar first.
    std::vector<std::pair<THandle, const std::string*>> candidates;
    if (!notes.Started || now - notes.FullAt >= fullPassMs) {
        // Every window above the bar, read anew; windows gone are forgotten.
        std::unordered_map<THandle, TWindowNotes::TNote> seen;
        for (THandle w = sys_.WindowAbove(set.BarSlot.Handle); w != 0; w = sys_.WindowAbove(w)) {
            const auto known = notes.Windows.find(w);
            auto& note = seen[w];
            if (known != notes.Windows.end()) {
                note = known->second;
                read(w, note);
            } else {
                // The windows there before the wait began are not young.
                note.FirstSeen = notes.Started ? now : now - YoungWindowMs;
                readNew(w, note);
            }
            candidates.emplace_back(w, &note.Caption);
        }
        notes.Windows = std::move(seen);
        for (auto& c : candidates) // the map was moved: point into it again
            c.second = &notes.Windows[c.first].Caption;
        notes.FullAt = now;
        notes.Started = true;
    } else {
        // New windows come on top of their band: walk down from the top, past
        // the topmost band, until three known windows in a row (the full pass
        // catches whatever lies deeper).
        std::vector<THandle> fresh;
        int knownInARow = 0;
        for (THandle w = sys_.TopWindow(); w != 0 && w != set.BarSlot.Handle && knownInARow < 3;
             w = sys_.WindowBelow(w)) {
            const auto known = notes.Windows.find(w);
            if (known != notes.Windows.end()) {
                int& topMost = known->second.TopMost;
                if (topMost < 0)
                    topMost = sys_.IsTopMost(w) ? 1 : 0;
                knownInARow += topMost == 1 ? 0 : 1;
            } else {
                knownInARow = 0;
                fresh.push_back(w);
            }
        }
        for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) {
            auto& note = notes.Windows[*it];
            note.FirstSeen = now;
            readNew(*it, note);
            candidates.emplace_back(*it, &note.Caption);
        }
        for (auto& [w, note] : notes.Windows)
            if (now - note.FirstSeen < YoungWindowMs && note.FirstSeen != now) {
                read(w, note);
                candidates.emplace_back(w, &note.Caption);
            }
    }

    const bool seekA = mode == 0 || mode == 1;
    const bool seekB = mode == 0 || mode == 2;
    for (const auto& [w, caption] : candidates) {
        if (caption->empty())
            continue;
        if (shared_.Inet != 0 && ansi::Contains(*caption, BrowserCaption))
            continue;
        const bool forA = seekA && set.SlotA.Handle == 0 && w != set.SlotB.Handle &&
                          CaptionMatches(*caption, shared_.CurKeyA);
        const bool forB = seekB && set.SlotB.Handle == 0 && w != set.SlotA.Handle &&
                          CaptionMatches(*caption, shared_.CurKeyB);
        if (!forA && !forB)
            continue;
        int& owned = notes.Windows[w].Owned;
        if (owned < 0)
            owned = sys_.HasParentOrOwner(w) ? 1 : 0;
        if (owned == 1)
            continue;
        if (forA) {
            set.SlotA.Handle = w;
            if (set.SlotB.Handle != 0)
                return;
        }
        if (forB && w != set.SlotA.Handle) { // one window never becomes both
            set.SlotB.Handle = w;
            if (set.SlotA.Handle != 0)
                return;
        }
    }
}

std::string TPairEngine::RunCommand(const std::string& command, int showCommand) {
    return StartCall(ResolveCommand(command, sys_.ProgramPlaces()), showCommand);
}

std::string TPairEngine::OpenPath(const std::string& path, int showCommand) {
    return StartCall(ResolvePath(path, sys_.ProgramPlaces()), showCommand);
}

std::string TPairEngine::StartCall(const TProgramCall& call, int showCommand) {
    return StartOrExplain(call, [&](const TProgramCall& c) {
        return sys_.StartProgram(shared_.WinSet.BarSlot.Handle, c, showCommand);
    });
}

void TPairEngine::WaitTicks(std::uint32_t ms) {
    const std::uint32_t end = sys_.TickCount() + ms;
    for (;;) {
        sys_.ProcessMessages();
        // Measured as a difference, so the wait holds across the wrap of the
        // 32-bit tick count.
        const auto left = static_cast<std::int32_t>(end - sys_.TickCount());
        if (left < 0)
            return;
        sys_.WaitForMessage(static_cast<std::uint32_t>(left) + 1);
    }
}

bool TPairEngine::Awaited(int mode, const TWinSet& set) const {
    switch (mode) {
    case 0:
        return set.SlotA.Handle != 0 && set.SlotB.Handle != 0;
    case 1:
        return set.SlotA.Handle != 0;
    case 2:
        return set.SlotB.Handle != 0;
    default:
        return false;
    }
}

bool TPairEngine::AwaitWindow(int mode, TWinSet& set, const TWaitOptions& options) {
    if (mode < 0 || mode > 2)
        return false; // nothing would ever be bound
    const std::uint32_t start = sys_.TickCount();
    TWindowNotes notes;
    for (;;) {
        FindAppWindowsNoted(mode, set, notes);
        if (Awaited(mode, set))
            return true;
        sys_.ProcessMessages();
        if (set.RunPhase == PhaseStopWait) {
            set.RunPhase = PhaseRunning;
            return false;
        }
        if (options.LimitMs != 0 && sys_.TickCount() - start >= options.LimitMs)
            return false;
        // A new window sends us no message: the pause bounds how late it is seen.
        if (options.PauseMs != 0)
            sys_.WaitForMessage(options.PauseMs);
    }
}
