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

LRESULT CALLBACK WatchTaskbar(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR list) {
    if (msg == TaskbarCreatedMessage() && msg != 0)
        reinterpret_cast<TTrayIconList*>(list)->ForEach(
            [](TTrayIcon& icon) { icon.ShellRestarted(); });
    else if (msg == WM_NCDESTROY)
        RemoveWindowSubclass(hwnd, WatchTaskbar, kTaskbarWatchId);
    return DefSubclassProc(hwnd, msg, wp, lp);
}

} // namespace

HWND TTrayCallbackWindow::Ensure(HWND owner) {
    if (HandleAllocated())
        return Handle();
    if (!owner)
        return nullptr;
    forms::TCreateParams p;
    p.style = WS_CHILD;
    p.parent = owner;
    if (!CreateOwn("TrayIconCallback", p))
        return nullptr;
    SetWindowSubclass(GetAncestor(owner, GA_ROOT), WatchTaskbar, kTaskbarWatchId,
                      reinterpret_cast<DWORD_PTR>(&icons_));
    return Handle();
}

LRESULT TTrayCallbackWindow::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == CallbackMessage) {
        if (TTrayIcon* icon = icons_.Find(wp))
            icon->ShellMouseMessage(static_cast<UINT>(lp));
        return 0;
    }
    if (msg == WM_TIMER) { // an icon's left click has settled: its number is the timer's
        if (TTrayIcon* icon = icons_.Find(wp))
            icon->LeftClickSettled();
        else
            KillTimer(Handle(), wp);
        return 0;
    }
    return TWindow::WndProc(msg, wp, lp);
}
