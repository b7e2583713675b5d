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
    if (msg == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(Handle(), &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    return TWindow::WndProc(msg, wp, lp);
}

} // namespace forms
