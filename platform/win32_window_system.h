#pragma once
// IWindowSystem on user32 and shell32, for the calling (user-interface) thread.
#include "engine/window_system.h"

#include <functional>
#include <vector>

struct tagMSG;

class TWin32WindowSystem : public IWindowSystem {
  public:
    std::vector<THandle> TopLevelWindows() override;
    bool StartNewWindowReports() override;
    std::vector<THandle> TakeNewWindows() override;
    void StopNewWindowReports() override;
    std::string ClassName(THandle w) override;
    std::u16string Caption(THandle w) override;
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
    void BeginMoveBatch() override;
    void EndMoveBatch() override;
    void SetTopMostFlag(THandle w, bool topMost) override;
    void Activate(THandle w) override;
    bool AskToClose(THandle w, std::uint32_t limitMs) override;
    TProgramPlaces ProgramPlaces() override;
    bool StartProgram(THandle owner, const TProgramCall& call, int showCommand) override;
    std::uint32_t StartedProcess() override { return startedProcess_; }
    std::uint32_t WindowProcess(THandle w) override;
    bool ShellOpenPath(THandle owner, const std::u16string& path, int showCommand) override;
    std::uint32_t TickCount() override;
    // Handles every pending message through the programs' one pump (the
    // application's hook, the keys of the dialog in front), so that the loops
    // of the waits treat messages as the program's own loops do. A quit
    // message is put back for the message loop that owns it, and the answer
    // is false.
    bool ProcessMessages() override;
    // Sleeps until a message newer than the last look at the queue arrives, or
    // maxMs pass.
    void WaitForMessage(std::uint32_t maxMs) override;

  private:
    struct TPendingMove {
        THandle Window;
        TRect Rect;
    };
    void* batch_ = nullptr; // HDWP while a batch is open
    std::vector<TPendingMove> pending_;

  private:
    std::uint32_t startedProcess_ = 0; // of the last StartProgram
};

// Conversions between the portable handle and the platform's.
struct HWND__;
HWND__* ToHwnd(THandle w);
THandle FromHwnd(HWND__* w);
