#pragma once
// The window-system operations Wingbar relies on, in one place. The engine calls
// nothing of user32 or shell32 directly: the programs pass the Win32
// implementation, the native tests an in-memory desktop.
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

// A monitor: its whole rectangle and its work area (the whole less the
// taskbar and other reserved bands).
struct TMonitor {
    TRect Bounds{};
    TRect WorkArea{};
    friend bool operator==(const TMonitor&, const TMonitor&) = default;
};

// How far each edge of a window's rectangle lies outside the frame the user
// sees (invisible resize borders): all zero for a window without them.
struct TFrameMargins {
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    friend bool operator==(const TFrameMargins&, const TFrameMargins&) = default;
};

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
    // The window rectangle less the visible frame (DwmGetWindowAttribute with
    // DWMWA_EXTENDED_FRAME_BOUNDS); all zero when the system cannot tell.
    virtual TFrameMargins FrameMargins(THandle w) = 0;
    // MonitorFromWindow(w, MONITOR_DEFAULTTONEAREST) and GetMonitorInfo: the
    // monitor holding most of the window; false when the query fails.
    virtual bool MonitorOfWindow(THandle w, TMonitor& monitor) = 0;
    // MonitorFromRect: the monitor holding most of r, or the nearest one when r
    // lies on none (onAMonitor false then); false when the query fails.
    virtual bool MonitorOfRect(const TRect& r, TMonitor& monitor, bool& onAMonitor) = 0;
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

    // ShellExecute(owner, default verb, file, params, dir, show); the result is not used.
    virtual void ShellOpen(THandle owner, const std::string& file, const std::string& params,
                           const std::string& dir, int showCommand) = 0;
    // WinExec(commandLine, show); the result is not used.
    virtual void WinExec(const std::string& commandLine, int showCommand) = 0;

    // GetTickCount: milliseconds since system start, wrapping at 32 bits.
    virtual std::uint32_t TickCount() = 0;
    // Processes every pending message of this thread and returns.
    virtual void ProcessMessages() = 0;
    // Sleeps until a message arrives for this thread or maxMs pass, whichever is first.
    virtual void WaitForMessage(std::uint32_t maxMs) = 0;
};
