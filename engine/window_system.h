#pragma once
// The window-system operations Wingbar relies on, in one place. The engine calls
// nothing of user32 or shell32 directly: the programs pass the Win32
// implementation, the native tests an in-memory desktop.
#include "common/program_command.h"

#include <cstdint>
#include <string>
#include <vector>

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

    // EnumWindows: every top-level window, from the top of the z-order down,
    // in one call however many there are.
    virtual std::vector<THandle> TopLevelWindows() = 0;
    // From StartNewWindowReports until StopNewWindowReports, the system tells of
    // every top-level window created, and of one shown or given another caption
    // where it can (SetWinEventHook, EVENT_OBJECT_CREATE, _SHOW, _NAMECHANGE,
    // out of context), so a wait need not list the whole desktop at every pass
    // nor look at every window again. Start is false where the system cannot
    // tell; TakeNewWindows returns the windows told of since its last call,
    // oldest first (a window may be told of again).
    virtual bool StartNewWindowReports() { return false; }
    virtual std::vector<THandle> TakeNewWindows() { return {}; }
    virtual void StopNewWindowReports() {}
    // GetClassName: the window's class name ("" for none).
    virtual std::string ClassName(THandle w) = 0;
    // GetWindowTextLengthW + GetWindowTextW: the whole caption as UTF-16, so no
    // character the code page lacks turns into "?" ("" for none).
    virtual std::u16string Caption(THandle w) = 0;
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
    // GetSystemMetrics(SM_CXSCREEN), (SM_CYSCREEN).
    // Pixels per inch of the screen (GetDeviceCaps LOGPIXELSY); 96 is 100 %.
    virtual int ScreenDpi() { return 96; }
    virtual int ScreenWidth() = 0;
    virtual int ScreenHeight() = 0;

    // ShowWindow with ShowRestore or ShowHide.
    virtual void Show(THandle w, int showCommand) = 0;
    // MoveWindow(w, x, y, width, height, TRUE).
    virtual void Move(THandle w, int x, int y, int width, int height) = 0;
    // Moves made between these two calls are applied together (one
    // deferred-position batch), so no frame shows some windows moved and
    // others not; meanwhile WindowRect answers with a window's pending
    // rectangle. Without batches every move is applied at once.
    virtual void BeginMoveBatch() {}
    virtual void EndMoveBatch() {}
    // SetWindowPos(HWND_TOPMOST / HWND_NOTOPMOST, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE).
    virtual void SetTopMostFlag(THandle w, bool topMost) = 0;
    // SetActiveWindow, then SetForegroundWindow.
    virtual void Activate(THandle w) = 0;
    // SendMessageTimeout(w, WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_ABORTIFHUNG,
    // limitMs): asks w to close and waits at most limitMs for its answer.
    // False when it did not answer in time (it may be hung); the window may
    // also have answered by refusing.
    virtual bool AskToClose(THandle w, std::uint32_t limitMs) = 0;

    // Where programs are found (files, folders, the system's places for bare names).
    virtual TProgramPlaces ProgramPlaces() = 0;
    // Starts a resolved program call owned by owner (ShellExecute of its full
    // path, its folder as the working folder); false when the platform refused.
    virtual bool StartProgram(THandle owner, const TProgramCall& call, int showCommand) = 0;
    // The id of the process the last StartProgram started; 0 when none is
    // known (the shell handed the file to a program already running).
    virtual std::uint32_t StartedProcess() { return 0; }
    // GetWindowThreadProcessId: the id of the process that made w; 0 for none.
    virtual std::uint32_t WindowProcess(THandle) { return 0; }

    // ShellExecuteW(owner, default verb, path, no parameters, the path's folder,
    // show): a file or program named by a path the code page may not hold.
    // False when the path names nothing or the shell refused it.
    virtual bool ShellOpenPath(THandle owner, const std::u16string& path, int showCommand) = 0;

    // GetTickCount: milliseconds since system start, wrapping at 32 bits.
    virtual std::uint32_t TickCount() = 0;
    // Processes every pending message of this thread and returns; false when
    // the program is ending (its quit message came, and is kept for the loop
    // that owns it).
    virtual bool ProcessMessages() = 0;
    // Sleeps until a message arrives for this thread or maxMs pass, whichever is first.
    virtual void WaitForMessage(std::uint32_t maxMs) = 0;
};
