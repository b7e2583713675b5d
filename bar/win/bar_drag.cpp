#include "bar/win/bar_drag.h"

bool TBarDrag::ExactlyLeftButton(WPARAM keys) {
    const WPARAM buttonsAndKeys =
        MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL | MK_XBUTTON1 | MK_XBUTTON2;
    return (keys & buttonsAndKeys) == MK_LBUTTON && GetKeyState(VK_MENU) >= 0;
}

void TBarDrag::MouseDown(HWND bar, WPARAM keys, int x, int y, bool doubleClick) {
    if (set_.GroupState == TGroupState::Maximized || doubleClick || !ExactlyLeftButton(keys))
        return;
    dragging_ = true;
    x_ = x;
    y_ = y;
    SetCapture(bar);
}

void TBarDrag::MouseMove(WPARAM keys, int x, int y) {
    if (set_.GroupState == TGroupState::Maximized || !ExactlyLeftButton(keys) || !dragging_)
        return;
    life_.DragBy(x - x_, y - y_);
}

void TBarDrag::MouseUp(HWND bar) {
    if (set_.GroupState == TGroupState::Maximized)
        return;
    dragging_ = false;
    if (GetCapture() == bar)
        ReleaseCapture();
}
