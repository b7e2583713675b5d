#include "forms/form.h"

#include "common/window_place.h"
#include "forms/application.h"
#include "forms/popup_menu.h"

#include <windowsx.h>

namespace forms {

TForm::TForm(TApplication& app) : font("System", 19), app_(app) {}

TForm::~TForm() {
    Destroy();
}

void TForm::CreateParams(TCreateParams& p) {
    p.caption = caption;
    p.style = style;
    p.exStyle = exStyle;
    p.x = left;
    p.y = top;
    p.width = width;
    p.height = height;
    p.parent = app_.Handle(); // the owner: the taskbar button stays the application's
}

bool TForm::Create() {
    TCreateParams p;
    CreateParams(p);
    p.style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (!CreateOwn("FormsForm", p, app_.Icon()))
        return false;
    if (app_.Icon()) {
        SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(app_.Icon()));
        SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(app_.Icon()));
    }
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Handle()), FALSE);
    hints.Attach(Handle());
    GetWindowRect(Handle(), &restored_);
    return true;
}

void TForm::Show(int showCommand) {
    if (Handle())
        ShowWindow(Handle(), showCommand);
}

void TForm::Close() {
    if (!Handle())
        return;
    // A false answer keeps the window; without a handler it is destroyed at once.
    if (onCloseQuery && !onCloseQuery())
        return;
    DestroyWindow(Handle());
}

bool TForm::TopMost() const {
    return Handle() && (GetWindowLongA(Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

void TForm::SetTopMost(bool on, UINT flags) {
    if (!Handle())
        return;
    // These flags make SetWindowPos ignore the zero position and size passed below.
    flags |= SWP_NOMOVE | SWP_NOSIZE;
    HWND after = on ? HWND_TOPMOST : HWND_NOTOPMOST;
    SetWindowPos(Handle(), after, 0, 0, 0, 0, flags);
    HWND owner = GetWindow(Handle(), GW_OWNER);
    if (!owner || TopMost() == on)
        return;
    // Some window managers keep an owned window stacked right above its owner
    // and so refuse it the change; made for a moment without owner, it moves.
    SetWindowLongPtrA(Handle(), GWLP_HWNDPARENT, 0);
    SetWindowPos(Handle(), after, 0, 0, 0, 0, flags);
    SetWindowLongPtrA(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

void TForm::SetBoundsOnAMonitor(int x, int y, int w, int h) {
    TWindowPlace place{x, y, w, h};
    const TScreenArea asked = AskedArea(place);
    const RECT r{asked.Left, asked.Top, asked.Right, asked.Bottom};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!MonitorFromRect(&r, MONITOR_DEFAULTTONULL) &&
        GetMonitorInfoA(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        place = PlaceInsideArea(place, {work.left, work.top, work.right, work.bottom});
    }
    SetBounds(place.Left, place.Top, place.Width, place.Height);
}

RECT TForm::RestoredBounds() const {
    if (!Handle() || !IsIconic(Handle()))
        return Bounds();
    return restored_;
}

LRESULT TForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    // A minimised window's bounds are its icon's place: the last others are kept.
    if (msg == WM_WINDOWPOSCHANGED && !IsIconic(Handle()))
        GetWindowRect(Handle(), &restored_);
    if (onMessage) {
        bool handled = false;
        onMessage(msg, wp, lp, handled);
        if (handled)
            return 0;
    }
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(Handle(), &r);
        if (!background_)
            background_.Reset(CreateSolidBrush(color));
        FillRect(reinterpret_cast<HDC>(wp), &r, background_.Get());
        return 1;
    }
    case WM_SIZE:
        if (onResize)
            onResize();
        return 0;
    case WM_CONTEXTMENU:
        if (popupMenu) {
            POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
            if (pt.x == -1 && pt.y == -1) { // from the keyboard: at the form's corner
                pt = {0, 0};
                ClientToScreen(Handle(), &pt);
            }
            popupMenu->Popup(Handle(), pt);
            return 0;
        }
        break;
    case WM_COMMAND:
        // A menu command (no control handle): the item of the form's menu.
        if (lp == 0 && HIWORD(wp) == 0 && popupMenu && popupMenu->Select(LOWORD(wp)))
            return 0;
        break;
    case WM_SYSCOMMAND:
        if ((wp & 0xFFF0) == SC_MINIMIZE && app_.MainForm() == this) {
            app_.Minimize();
            return 0;
        }
        break;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_DESTROY:
        if (onDestroy)
            onDestroy();
        if (app_.MainForm() == this)
            app_.Terminate();
        return 0;
    default:
        break;
    }
    return TWindow::WndProc(msg, wp, lp);
}

} // namespace forms
