#pragma once
// Test windows of this process on the real desktop, and the helpers the Windows
// tests share: pumping messages until a condition holds, the helper program.
#include "platform/win32_window_system.h"
#include "tests/support/window_system_contract.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Processes messages until done() holds; true when it did. timeoutMs is only a
// last guard, which a busy machine does not reach.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 60000);
// Processes the messages pending now, and those they cause.
void PumpIdle();

// A control of a form by its id, at any depth (on whichever page it is), or nullptr.
HWND ControlById(HWND form, int id);

// The test helper program as a Windows path.
std::string TestWinPath();
// A top-level window of the test helper, shown or not, with exactly this
// caption and no owner, or nullptr.
HWND FindHelper(const std::string& caption);

class TWin32Driver : public TDesktopDriver {
  public:
    TWin32Driver();
    ~TWin32Driver() override;
    IWindowSystem& System() override { return sys_; }
    THandle Open(const std::string& caption, bool visible = true, THandle owner = 0) override;
    THandle OpenOfClass(const std::string& caption, const std::string& windowClass) override;
    std::string ClassOfOpened() override;
    void Close(THandle w) override;
    void Minimize(THandle w) override;
    void Maximize(THandle w) override;
    bool IsTopMost(THandle w) override;
    void Settle() override { PumpIdle(); }

    // Called for WM_APP sent or posted to any window opened here.
    static std::function<void()> OnApp;

  private:
    TWin32WindowSystem sys_;
    std::vector<HWND> opened_;
};
