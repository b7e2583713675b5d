#include "forms/group_box.h"

#include "forms/parent_font.h"

namespace forms {

bool TGroupBox::Create(HWND parent, const TCreateParams& params) {
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | WS_CLIPCHILDREN | BS_GROUPBOX;
    p.exStyle |= WS_EX_CONTROLPARENT; // the dialog keys reach the controls inside
    if (!CreateSystem("BUTTON", p))
        return false;
    UseParentFont(Handle());
    return true;
}

LRESULT TGroupBox::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(Handle(), &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_NCHITTEST:
        // The system's group box lets the mouse through to its parent, so its
        // hint would never show; its controls are its children and still get
        // the mouse over them.
        return HTCLIENT;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
        return 0; // a click on the frame takes no focus
    default:
        break;
    }
    return TWindow::WndProc(msg, wp, lp);
}

} // namespace forms
