#pragma once
// An in-memory desktop behind IWindowSystem for the engine's native tests:
// top-level windows in a z-order with a topmost band, captions, show states and
// rectangles; a clock that moves only while the engine sleeps; scheduled events
// standing in for messages and for other programs' windows appearing; monitors
// with their work areas, and windows with invisible borders.
#include "engine/window_system.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct TFakeWindow {
    std::u16string Caption;
    std::string Class;
    bool Owned = false;
    bool Visible = true;
    bool Minimized = false;
    bool Maximized = false;
    bool TopMost = false;
    bool Hung = false;       // answers no message: a close request times out
    TRect Rect{};            // the window rectangle, invisible borders included
    TFrameMargins Margins{}; // what FrameMargins answers, sane or not
    // Its creation and changes are not reported, as if the reports were lost.
    bool Unreported = false;
    std::uint32_t Process = 0; // the process that made it; 0: another program's
};

struct TShellCall {
    THandle Owner;
    std::u16string File, Params, Dir;
    int Show;
    friend bool operator==(const TShellCall&, const TShellCall&) = default;
};

struct TMoveCall {
    THandle Window;
    int X, Y, Width, Height;
    friend bool operator==(const TMoveCall&, const TMoveCall&) = default;
};

class TFakeDesktop : public IWindowSystem {
  public:
    // Opens a top-level window on top of the normal band.
    // Opens a top-level window on top of the normal band; a caption of the code
    // page, or one as UTF-16.
    THandle Open(const std::string& caption, TFakeWindow options = {});
    THandle Open(const std::u16string& caption, TFakeWindow options = {});
    void Close(THandle w);
    // Gives w another caption, told as a change where reports are on (a
    // caption set on Window(w) directly is not told, as if the report were lost).
    void Retitle(THandle w, const std::u16string& caption);
    TFakeWindow& Window(THandle w) { return windows_.at(w); }
    // The windows from the bottom of the z-order to the top.
    const std::vector<THandle>& ZOrder() const { return zorder_; }

    // Runs action at tick `at`. A message wakes a sleeping WaitForMessage and
    // runs in ProcessMessages; a desktop change (another program's window
    // appearing) runs when the clock reaches it and wakes nobody.
    void AtMessage(std::uint32_t at, std::function<void()> action);
    void AtDesktopChange(std::uint32_t at, std::function<void()> action);
    void SetClock(std::uint32_t now) { now_ = now; }

    // Programs started: the full path, its arguments and its folder.
    std::vector<TShellCall> Shell;
    // Runs as each program is started (it may open the program's window).
    std::function<void(const TShellCall&)> OnStart;
    // The disk as the programs see it: existing files and folders, and the
    // system's places for bare names (name -> full path).
    std::set<std::u16string> Files, Folders;
    std::map<std::u16string, std::u16string> SystemPrograms;
    std::vector<std::u16string> OpenedPaths; // by ShellOpenPath
    std::vector<TMoveCall> Moves;
    std::vector<std::pair<THandle, std::uint32_t>> CloseRequests; // window, limit
    std::vector<std::pair<THandle, int>> Shows;
    std::vector<THandle> CaptionReads;
    int ProcessCalls = 0;
    bool Ending = false; // the program's quit message has come
    int WaitCalls = 0;
    int Listings = 0;             // calls of TopLevelWindows
    bool CanReportWindows = true; // what StartNewWindowReports answers
    int ScreenW = 1280, ScreenH = 1024;
    int Dpi = 96;                  // what ScreenDpi answers
    std::uint32_t LastProcess = 0; // of the last StartProgram
    // The monitors, the first one primary; none makes every monitor query fail.
    std::vector<TMonitor> Monitors{{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}}};

    // IWindowSystem
    std::vector<THandle> TopLevelWindows() override {
        ++Listings;
        return {zorder_.rbegin(), zorder_.rend()};
    }
    bool StartNewWindowReports() override;
    std::vector<THandle> TakeNewWindows() override;
    void StopNewWindowReports() override;
    std::string ClassName(THandle w) override { return Exists(w) ? windows_.at(w).Class : ""; }
    std::u16string Caption(THandle w) override;
    bool HasParentOrOwner(THandle w) override;
    bool IsVisible(THandle w) override;
    bool IsMinimized(THandle w) override;
    bool IsMaximized(THandle w) override;
    bool Exists(THandle w) override { return windows_.count(w) != 0; }
    TRect WindowRect(THandle w) override;
    TFrameMargins FrameMargins(THandle w) override;
    bool MonitorOfWindow(THandle w, TMonitor& monitor) override;
    bool MonitorOfRect(const TRect& r, TMonitor& monitor, bool& onAMonitor) override;
    int ScreenDpi() override { return Dpi; }
    int ScreenWidth() override { return ScreenW; }
    int ScreenHeight() override { return ScreenH; }
    void Show(THandle w, int showCommand) override;
    void Move(THandle w, int x, int y, int width, int height) override;
    void SetTopMostFlag(THandle w, bool topMost) override;
    void Activate(THandle w) override { Raise(w); }
    // Closes w, or (Hung) leaves it and answers false.
    bool AskToClose(THandle w, std::uint32_t limitMs) override;
    TProgramPlaces ProgramPlaces() override;
    // Each start is a process of its own, numbered from 1 (LastProcess).
    bool StartProgram(THandle owner, const TProgramCall& call, int showCommand) override;
    std::uint32_t StartedProcess() override { return LastProcess; }
    std::uint32_t WindowProcess(THandle w) override {
        return Exists(w) ? windows_.at(w).Process : 0;
    }
    // Opens path when it is one of Files or Folders (in the code page).
    bool ShellOpenPath(THandle owner, const std::u16string& path, int showCommand) override;
    std::uint32_t TickCount() override;
    bool ProcessMessages() override;
    void WaitForMessage(std::uint32_t maxMs) override;

  private:
    struct TEvent {
        std::uint32_t At;
        bool Wakes;
        std::function<void()> Action;
    };
    void Raise(THandle w);
    void RunDesktopChanges();
    static bool Due(std::uint32_t at, std::uint32_t now) {
        return static_cast<std::int32_t>(now - at) >= 0;
    }

    std::map<THandle, TFakeWindow> windows_;
    std::vector<THandle> zorder_;
    std::vector<TEvent> events_;
    THandle next_ = 0x100;
    int reportReaders_ = 0;
    std::vector<THandle> created_;
    std::uint32_t now_ = 1000;
};
