/*
 * Takes the shell's notifications and the left-click timers of the tray icons through one child
 * window, and hands each to the icon whose number is in wParam. A subclass on the top-level window
 * above it tells the listed icons when the taskbar was created anew. Ensure must succeed before an
 * icon can register, since the handle it returns goes into the icon's notification record.
 */
#include "trayicon/tray_callback_window.h"

#include "trayicon/tray_icon.h"
#include "trayicon/tray_icon_list.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kTaskbarWatchId = 0x54524159; // any fixed number of ours

UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageA("TaskbarCreated");
    return message;
}

LRESULT CALLBACK WatchTaskbar(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR) {
    // RegisterWindowMessageA returns 0 when it fails, and 0 is also WM_NULL: without the second
    // test a plain WM_NULL would then add the icons again.
    if (msg == TaskbarCreatedMessage() && msg != 0)
        TTrayIconList::ForEach([](TTrayIcon& icon) { icon.ShellRestarted(); });
    else if (msg == WM_NCDESTROY)
        RemoveWindowSubclass(hwnd, WatchTaskbar, kTaskbarWatchId);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

TTrayCallbackWindow& TheWindow() {
    static TTrayCallbackWindow window;
    return window;
}

} // namespace

HWND TTrayCallbackWindow::Ensure(HWND owner) {
    TTrayCallbackWindow& window = TheWindow();
    if (window.HandleAllocated())
        return window.Handle();
    if (!owner)
        return nullptr;
    forms::TCreateParams p;
    p.style = WS_CHILD;
    p.parent = owner;
    if (!window.CreateOwn("TrayIconCallback", p))
        return nullptr;
    SetWindowSubclass(GetAncestor(owner, GA_ROOT), WatchTaskbar, kTaskbarWatchId, 0);
    return window.Handle();
}

LRESULT TTrayCallbackWindow::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == CallbackMessage) {
        if (TTrayIcon* icon = TTrayIconList::Find(wp))
            icon->ShellMouseMessage(static_cast<UINT>(lp));
        return 0;
    }
    if (msg == WM_TIMER) { // an icon's left click has settled: its number is the timer's
        if (TTrayIcon* icon = TTrayIconList::Find(wp))
            icon->LeftClickSettled();
        else
            KillTimer(Handle(), wp);
        return 0;
    }
    return TWindow::WndProc(msg, wp, lp);
}
