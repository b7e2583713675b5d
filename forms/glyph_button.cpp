/*
 * An owner-drawn system button: Reflected receives both its click and its WM_DRAWITEM, and leaves
 * the picture to paintGlyph.
 */
#include "forms/glyph_button.h"

namespace forms {

bool TGlyphButton::Create(HWND parent, const TCreateParams& params) {
    TCreateParams p = params;
    p.parent = parent;
    // No tab stop: the bar's buttons never take the keyboard focus from the group.
    p.style |= WS_CHILD | BS_PUSHBUTTON | BS_OWNERDRAW;
    return CreateSystem("BUTTON", p);
}

void TGlyphButton::Click() {
    if (onClick)
        onClick();
}

bool TGlyphButton::Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
        Click();
        result = 0;
        return true;
    }
    if (msg != WM_DRAWITEM)
        return false;
    const auto& d = *reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
    RECT r = d.rcItem;
    const bool pushed = (d.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(d.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0u));
    RECT face = d.rcItem;
    // Leaves two pixels for the frame; when pushed, the face moves one pixel right and down. A 20
    // by 20 button gives a face from 2 to 18, or 3 to 19 pushed.
    InflateRect(&face, -2, -2);
    if (pushed)
        OffsetRect(&face, 1, 1);
    // A button too small to have a face gets only its frame.
    if (paintGlyph && face.right > face.left && face.bottom > face.top)
        paintGlyph(d.hDC, face, (d.itemState & ODS_DISABLED) == 0);
    result = TRUE;
    return true;
}

} // namespace forms
