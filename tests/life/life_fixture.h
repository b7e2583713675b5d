#pragma once
// A group's life over the in-memory desktop: the bar a window of it, window
// A's and B's programs opening their windows (or not) as they are started,
// and a shell that records what the life asks of the bar.
#include "life/group_life.h"
#include "tests/support/fake_desktop.h"

#include <functional>
#include <string>
#include <vector>

namespace life_test {

// How a started program's window comes.
struct TArrival {
    bool Comes = true;
    std::uint32_t AfterMs = 30;
    TFakeWindow Options{};
    // A splash window: it goes this long after it came (0: it stays), and the
    // program's main window comes MainAfterMs after it went.
    std::uint32_t GoesAfterMs = 0;
    std::uint32_t MainAfterMs = 0;
};

class TRecordingShell : public ILifeShell {
  public:
    explicit TRecordingShell(TFakeDesktop& desk) : desk_(desk) {}
    void SaveSettings() override {
        ++Saves;
        if (OnSave)
            OnSave();
    }
    void Tell(const std::string& text) override {
        Told.push_back(text);
        if (OnTell)
            OnTell();
    }
    void EndNestedLoops() override { ++EndNested; }
    void EndBar() override {
        ++Ended;
        if (desk_.Exists(Bar))
            desk_.Close(Bar);
        desk_.Ending = true; // the bar's window has gone: the quit message comes
    }
    void PhaseChanged(TLifePhase phase) override {
        Phases.push_back(phase);
        if (OnPhase)
            OnPhase(phase);
    }
    void MinimizeApplication() override { ++Minimised; }
    void WatchLaunches() override { Watching = true; }

    THandle Bar = 0;
    int Saves = 0, Ended = 0, EndNested = 0, Minimised = 0;
    bool Watching = false; // the timer that calls FollowLaunches runs
    std::vector<std::string> Told;
    std::vector<TLifePhase> Phases;
    std::function<void()> OnTell, OnSave;
    std::function<void(TLifePhase)> OnPhase;

  private:
    TFakeDesktop& desk_;
};

// Window A's program is "Viewer", B's "Notes"; each start opens a window with
// its keyword as the next arrival says.
struct TLifeRig {
    TLifeRig() {
        shared.AFile = u"C:\\Apps\\Viewer.EXE";
        shared.BFile = u"C:\\Apps\\Notes.EXE";
        shared.AKey = u"Viewer";
        shared.BKey = u"Notes";
        desk.Files = {u"C:\\Apps\\Viewer.EXE", u"C:\\Apps\\Notes.EXE"};
        set.AppA = TWindowProgram::UserProgram1;
        set.AppB = TWindowProgram::UserProgram2;
        // The bar is shown at its place before the start-up, as the bar form shows it.
        TFakeWindow bar;
        bar.Rect = {100, 50, 700, 76};
        set.BarSlot = {desk.Open("Wingbar", bar), TShowState::Normal, 100, 50, 700, 76};
        set.SlotA = {0, TShowState::Normal, 100, 76, 700, 400};
        set.SlotB = {0, TShowState::Normal, 100, 400, 700, 700};
        set.GroupRight = 700;
        set.GroupBottom = 700;
        set.WinNum = TWindowChoice::Both;
        shell.Bar = set.BarSlot.Handle;
        desk.OnStart = [this](const TShellCall& call) {
            const bool viewer = call.File.find(u"Viewer") != std::u16string::npos;
            const TArrival arrival = NextArrival ? NextArrival(viewer) : TArrival{};
            if (!arrival.Comes)
                return;
            const std::string caption =
                std::string(viewer ? "Viewer " : "Notes ") + std::to_string(++opened);
            // The window is the started process's own, unless the arrival says whose.
            TFakeWindow window = arrival.Options;
            if (window.Process == 0)
                window.Process = desk.LastProcess;
            const std::uint32_t at = desk.TickCount() + arrival.AfterMs;
            desk.AtDesktopChange(at, [this, caption, window, arrival, at] {
                const THandle w = desk.Open(caption, window);
                if (arrival.GoesAfterMs == 0)
                    return;
                const std::uint32_t goes = at + arrival.GoesAfterMs;
                desk.AtDesktopChange(goes, [this, w] {
                    if (desk.Exists(w))
                        desk.Close(w);
                });
                desk.AtDesktopChange(goes + arrival.MainAfterMs, [this, caption, window] {
                    desk.Open(caption + " main", window);
                });
            });
        };
        options.LimitMs = 1000;
    }
    // Schedules action as a message at ms from now.
    void At(std::uint32_t ms, std::function<void()> action) {
        desk.AtMessage(desk.TickCount() + ms, std::move(action));
    }

    TFakeDesktop desk;
    TBarState shared;
    TWinSet& set = shared.WinSet;
    TPairEngine engine{desk, shared};
    TRecordingShell shell{desk};
    TGroupLife life{engine, shared, shell};
    TWaitOptions options;
    std::function<TArrival(bool viewer)> NextArrival;
    int opened = 0;
};

} // namespace life_test
