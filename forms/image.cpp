/*
 * A window of our own class that fills its background, lets paint draw over it, and reports
 * presses through onMouseDown.
 */
#include "forms/image.h"

namespace forms {

bool TImage::Create(HWND parent, const TCreateParams& params) {
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD;
    return CreateOwn("FormsImage", p);
}

LRESULT TImage::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        // Claims the erase as done, since WM_PAINT fills the whole area; erasing here as well
        // would flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        RECT r;
        GetClientRect(Handle(), &r);
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
        if (paint)
            paint(dc, r);
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // The second press of a double click comes as a DBLCLK message and is reported too.
        // Without a handler, presses go to TWindow.
        if (onMouseDown) {
            onMouseDown(msg);
            return 0;
        }
        break;
    case WM_CONTEXTMENU:
        if (onMouseDown)
            return 0; // the press already opened what the picture offers
        break;
    default:
        break;
    }
    return TWindow::WndProc(msg, wp, lp);
}

} // namespace forms
