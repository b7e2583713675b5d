#include "forms/dpi.h"

#include "forms/parent_font.h"
#include "forms/window.h"

#include <windows.h>

#include <vector>

namespace forms {

namespace {

struct TControlPlace {
    HWND control;
    RECT rect; // in its parent's client area
};

BOOL CALLBACK CollectOurControl(HWND w, LPARAM lp) {
    if (!TWindow::FromHandle(w))
        return TRUE;
    RECT r{};
    char cls[16] = {};
    GetClassNameA(w, cls, sizeof cls);
    // A combo box is sized with its list; its window rectangle is the closed box.
    if (lstrcmpiA(cls, "ComboBox") != 0 ||
        !SendMessageA(w, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&r)))
        GetWindowRect(w, &r);
    MapWindowPoints(nullptr, GetParent(w), reinterpret_cast<POINT*>(&r), 2);
    reinterpret_cast<std::vector<TControlPlace>*>(lp)->push_back({w, r});
    return TRUE;
}

} // namespace

void ScaleControls(HWND parent, int oldDpi, int newDpi) {
    if (oldDpi <= 0 || newDpi <= 0)
        return;
    // Every place is read before any is changed: a control that lays out its
    // own children when resized (a tab control its pages) cannot scale them twice.
    std::vector<TControlPlace> places;
    EnumChildWindows(parent, CollectOurControl, reinterpret_cast<LPARAM>(&places));
    auto scaled = [&](LONG v) { return MulDiv(v, newDpi, oldDpi); };
    for (const TControlPlace& p : places) {
        const RECT& r = p.rect;
        SetWindowPos(p.control, nullptr, scaled(r.left), scaled(r.top), scaled(r.right - r.left),
                     scaled(r.bottom - r.top), SWP_NOZORDER | SWP_NOACTIVATE);
        // Parents come before their children, so a parent's font is made first.
        if (!TWindow::FromHandle(p.control)->ScaleOwnFont(oldDpi, newDpi))
            if (HFONT font = ParentFont(GetParent(p.control)))
                SendMessageA(p.control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}

int ScreenDpi() {
    HDC dc = GetDC(nullptr);
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc)
        ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

} // namespace forms
