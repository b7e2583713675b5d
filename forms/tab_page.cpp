/*
 * Makes the child window that carries one tab's controls, paints it in the button-face colour, and
 * leaves reflection of the controls' notifications to TWindow::WndProc.
 */
#include "forms/tab_page.h"

#include "forms/parent_font.h"

namespace forms {

bool TTabPage::Create(HWND parent, const TCreateParams& params) {
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    p.exStyle |= WS_EX_CONTROLPARENT;
    return CreateOwn("FormsTabPage", p);
}

LRESULT TTabPage::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    // CreateOwn registers the class without a background brush, so default handling would leave
    // the surface unpainted.
    case WM_ERASEBKGND: {
        RECT r;
        GetClientRect(Handle(), &r);
        FillRect(reinterpret_cast<HDC>(wp), &r, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(ParentFont(GetParent(Handle())));
    default:
        break;
    }
    return TWindow::WndProc(msg, wp, lp);
}

} // namespace forms
