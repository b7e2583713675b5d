#pragma once
// The window-system operations Wingbar relies on, in one place. The engine calls
// nothing of user32 or shell32 directly: the programs pass the Win32
// implementation, the native tests an in-memory desktop.
#include "common/program_command.h"

#include <cstdint>
#include <string>

// A top-level window; 0 is no window.
using THandle = std::uintptr_t;

struct TRect {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

// Show commands, with the platform's values.
enum : int {
    ShowHide = 0,        // SW_HIDE
    ShowNormal = 1,      // SW_SHOWNORMAL
    ShowMinimized = 2,   // SW_SHOWMINIMIZED
    ShowMaximized = 3,   // SW_SHOWMAXIMIZED
    ShowNoActivate = 4,  // SW_SHOWNOACTIVATE
    ShowShow = 5,        // SW_SHOW
    ShowMinimize = 6,    // SW_MINIMIZE
    ShowMinNoActive = 7, // SW_SHOWMINNOACTIVE
    ShowRestore = 9,     // SW_RESTORE
};

enum class TSysCommand { Close, Minimize };

class IWindowSystem {
  public:
    virtual ~IWindowSystem() = default;

    // GetWindow(w, GW_HWNDPREV): the next window above w in the z-order, or 0.
    virtual THandle WindowAbove(THandle w) = 0;
    // GetTopWindow(0): the top window of the z-order; GetWindow(w, GW_HWNDNEXT):
    // the next window below w, or 0.
    virtual THandle TopWindow() = 0;
    virtual THandle WindowBelow(THandle w) = 0;
    // The window's topmost attribute (WS_EX_TOPMOST); false for 0.
    virtual bool IsTopMost(THandle w) = 0;
    // GetWindowTextLength + GetWindowText: the whole caption ("" for none).
    virtual std::string Caption(THandle w) = 0;
    // GetParent, and the owner: true for windows with a parent or an owner.
    virtual bool HasParentOrOwner(THandle w) = 0;
    // IsWindowVisible, IsIconic, IsZoomed, IsWindow: all false for 0.
    virtual bool IsVisible(THandle w) = 0;
    virtual bool IsMinimized(THandle w) = 0;
    virtual bool IsMaximized(THandle w) = 0;
    virtual bool Exists(THandle w) = 0;
    // GetWindowRect.
    virtual TRect WindowRect(THandle w) = 0;
    // GetSystemMetrics(SM_CYCAPTION), (SM_CXSCREEN), (SM_CYSCREEN).
    virtual int CaptionHeight() = 0;
    // Pixels per inch of the screen (GetDeviceCaps LOGPIXELSY); 96 is 100 %.
    virtual int ScreenDpi() { return 96; }
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;

    // ShowWindow with ShowRestore or ShowHide.
    virtual void Show(THandle w, int showCommand) = 0;
    // MoveWindow(w, x, y, width, height, TRUE).
    virtual void Move(THandle w, int x, int y, int width, int height) = 0;
    // SetWindowPos(HWND_TOPMOST / HWND_NOTOPMOST, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE).
    virtual void SetTopMostFlag(THandle w, bool topMost) = 0;
    // SetActiveWindow, then SetForegroundWindow.
    virtual void Activate(THandle w) = 0;
    // SendMessage(w, WM_SYSCOMMAND, SC_CLOSE or SC_MINIMIZE, 0).
    virtual void SendSysCommand(THandle w, TSysCommand command) = 0;

    // Where programs are found (files, folders, the system's places for bare names).
    virtual TProgramPlaces ProgramPlaces() = 0;
    // Starts a resolved program call owned by owner (ShellExecute of its full
    // path, its folder as the working folder); false when the platform refused.
    virtual bool StartProgram(THandle owner, const TProgramCall& call, int showCommand) = 0;

    // GetTickCount: milliseconds since system start, wrapping at 32 bits.
    virtual std::uint32_t TickCount() = 0;
    // Processes every pending message of this thread and returns.
    virtual void ProcessMessages() = 0;
    // Sleeps until a message arrives for this thread or maxMs pass, whichever is first.
    virtual void WaitForMessage(std::uint32_t maxMs) = 0;
};
