#pragma once
// IWindowSystem on user32 and shell32, for the calling (user-interface) thread.
#include "engine/window_system.h"

#include <vector>

class TWin32WindowSystem : public IWindowSystem {
  public:
    std::vector<THandle> TopLevelWindows() override;
    std::string ClassName(THandle w) override;
    std::string Caption(THandle w) override;
    bool HasParentOrOwner(THandle w) override;
    bool IsVisible(THandle w) override;
    bool IsMinimized(THandle w) override;
    bool IsMaximized(THandle w) override;
    bool Exists(THandle w) override;
    TRect WindowRect(THandle w) override;
    TFrameMargins FrameMargins(THandle w) override;
    bool MonitorOfWindow(THandle w, TMonitor& monitor) override;
    bool MonitorOfRect(const TRect& r, TMonitor& monitor, bool& onAMonitor) override;
    int ScreenDpi() override;
    int ScreenWidth() override;
    int ScreenHeight() override;
    void Show(THandle w, int showCommand) override;
    void Move(THandle w, int x, int y, int width, int height) override;
    void SetTopMostFlag(THandle w, bool topMost) override;
    void Activate(THandle w) override;
    void SendSysCommand(THandle w, TSysCommand command) override;
    TProgramPlaces ProgramPlaces() override;
    bool StartProgram(THandle owner, const TProgramCall& call, int showCommand) override;
    std::uint32_t TickCount() override;
    // Translates and dispatches every pending message. A quit message is put
    // back for the message loop that owns it, and the answer is false.
    bool ProcessMessages() override;
    // Sleeps until a message newer than the last look at the queue arrives, or
    // maxMs pass.
    void WaitForMessage(std::uint32_t maxMs) override;

    // Moves made between these two calls are applied together, in one
    // deferred-position batch, so no frame shows some windows moved and others
    // not; meanwhile WindowRect answers with a window's pending rectangle.
    void BeginMoveBatch();
    void EndMoveBatch();

  private:
    struct TPendingMove {
        THandle Window;
        TRect Rect;
    };
    void* batch_ = nullptr; // HDWP while a batch is open
    std::vector<TPendingMove> pending_;
};

// Conversions between the portable handle and the platform's.
struct HWND__;
HWND__* ToHwnd(THandle w);
THandle FromHwnd(HWND__* w);
