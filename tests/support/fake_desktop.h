#pragma once
// An in-memory desktop behind IWindowSystem for the engine's native tests:
// top-level windows in a z-order with a topmost band, captions, show states and
// rectangles; a clock that moves only while the engine sleeps; scheduled events
// standing in for messages and for other programs' windows appearing.
#include "engine/window_system.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

struct TFakeWindow {
    std::string Caption;
    bool Owned = false;
    bool Visible = true;
    bool Minimized = false;
    bool Maximized = false;
    bool TopMost = false;
    TRect Rect{};
};

struct TShellCall {
    THandle Owner;
    std::string File, Params, Dir;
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
    THandle Open(const std::string& caption, TFakeWindow options = {});
    void Close(THandle w);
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
    // The disk as the programs see it: existing files and folders, and the
    // system's places for bare names (name -> full path).
    std::set<std::string> Files, Folders;
    std::map<std::string, std::string> SystemPrograms;
    std::vector<TMoveCall> Moves;
    std::vector<std::pair<THandle, int>> Shows;
    std::vector<THandle> CaptionReads;
    int ProcessCalls = 0;
    int WaitCalls = 0;
    int ScreenW = 1280, ScreenH = 1024;

    // IWindowSystem
    THandle WindowAbove(THandle w) override;
    THandle TopWindow() override;
    THandle WindowBelow(THandle w) override;
    bool IsTopMost(THandle w) override { return Exists(w) && windows_.at(w).TopMost; }
    std::string Caption(THandle w) override;
    bool HasParentOrOwner(THandle w) override;
    bool IsVisible(THandle w) override;
    bool IsMinimized(THandle w) override;
    bool IsMaximized(THandle w) override;
    bool Exists(THandle w) override { return windows_.count(w) != 0; }
    TRect WindowRect(THandle w) override;
    int CaptionHeight() override { return 19; }
    int ScreenWidth() override { return ScreenW; }
    int ScreenHeight() override { return ScreenH; }
    void Show(THandle w, int showCommand) override;
    void Move(THandle w, int x, int y, int width, int height) override;
    void SetTopMostFlag(THandle w, bool topMost) override;
    void Activate(THandle w) override { Raise(w); }
    void SendSysCommand(THandle w, TSysCommand command) override;
    TProgramPlaces ProgramPlaces() override;
    bool StartProgram(THandle owner, const TProgramCall& call, int showCommand) override;
    std::uint32_t TickCount() override;
    void ProcessMessages() override;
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
    std::uint32_t now_ = 1000;
};
