/*
 * Drives a system scroll bar as a slider. Each reflected WM_HSCROLL is turned into a wanted
 * position, which SetPosition clamps, shows and reports if it differs from the current one. The
 * range is also kept in fields, so it can be set before the window exists; Create then applies it.
 */
#include "forms/scroll_bar.h"

#include <algorithm>

namespace forms {

bool TScrollBar::Create(HWND parent, const TCreateParams& params) {
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | WS_TABSTOP | SBS_HORZ;
    if (!CreateSystem("SCROLLBAR", p))
        return false;
    SetRange(min_, max_);
    return true;
}

void TScrollBar::SetRange(int minimum, int maximum) {
    min_ = minimum;
    max_ = std::max(minimum, maximum);
    if (Handle()) {
        // Narrowing 0..100 to 0..50 with the thumb at 80 moves it to 50, without running onChange.
        const int pos = std::clamp(Position(), min_, max_);
        SetScrollRange(Handle(), SB_CTL, min_, max_, FALSE);
        SetScrollPos(Handle(), SB_CTL, pos, TRUE);
    }
}

int TScrollBar::Position() const {
    return Handle() ? GetScrollPos(Handle(), SB_CTL) : min_;
}

void TScrollBar::SetPosition(int position) {
    position = std::clamp(position, min_, max_);
    if (!Handle() || position == Position())
        return;
    SetScrollPos(Handle(), SB_CTL, position, TRUE);
    if (onChange)
        onChange();
}

bool TScrollBar::Reflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_HSCROLL)
        return false;
    int pos = Position();
    switch (LOWORD(wp)) {
    case SB_LINELEFT:
        pos -= smallChange;
        break;
    case SB_LINERIGHT:
        pos += smallChange;
        break;
    case SB_PAGELEFT:
        pos -= largeChange;
        break;
    case SB_PAGERIGHT:
        pos += largeChange;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The message carries 16 bits of position; the cast keeps the sign, so 0xFFFF is read as
        // -1.
        pos = static_cast<short>(HIWORD(wp));
        break;
    case SB_LEFT:
        pos = min_;
        break;
    case SB_RIGHT:
        pos = max_;
        break;
    // Other codes, such as SB_ENDSCROLL, keep pos, so SetPosition returns early.
    default:
        break;
    }
    SetPosition(pos);
    result = 0;
    return true;
}

} // namespace forms
