/*
 * Implements a panel that paints itself and two wrappers of system controls, an owner-drawn button
 * and a label. The panel works in its window procedure, while button and label answer the
 * notifications and drawing requests that reach them through Reflected. Both keep their own font
 * object and give the window its handle, so a new font has to be stored and sent with WM_SETFONT
 * together, as SetFont does.
 */
#include "forms/controls.h"

namespace forms {

namespace {
// Draws one bevel and shrinks r by a pixel on each side, so that the next bevel lands inside it:
// an area of 100 by 50 leaves 98 by 48. With None, r stays as it is and the inner bevel takes the
// outer one's place.
void DrawBevel(HDC dc, RECT& r, TBevel bevel) {
    if (bevel == TBevel::None)
        return;
    DrawEdge(dc, &r, bevel == TBevel::Raised ? BDR_RAISEDINNER : BDR_SUNKENINNER, BF_RECT);
    InflateRect(&r, -1, -1);
}
} // namespace

bool TPanel::Create(HWND parent, const TCreateParams& params) {
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | WS_CLIPCHILDREN | (singleBorder ? WS_BORDER : 0u);
    return CreateOwn("FormsPanel", p);
}

LRESULT TPanel::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        // Reports the background as erased: WM_PAINT fills the whole client area, and erasing it
        // first would only make it flicker.
        return 1;
    case WM_SIZE:
        // The bevel follows the edges: the lines drawn at the old ones go.
        InvalidateRect(Handle(), nullptr, FALSE);
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        RECT r;
        GetClientRect(Handle(), &r);
        TUniqueBrush brush(CreateSolidBrush(color));
        FillRect(dc, &r, brush.Get());
        DrawBevel(dc, r, bevelOuter);
        DrawBevel(dc, r, bevelInner);
        EndPaint(Handle(), &ps);
        return 0;
    }
    default:
        break;
    }
    return TWindow::WndProc(msg, wp, lp);
}

bool TOwnerDrawnButton::Create(HWND parent, const TCreateParams& params, const TFont& font) {
    // Stored before the window is made, since WM_SETFONT passes only a handle and the control
    // makes no copy of the font.
    font_ = font;
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON | BS_OWNERDRAW;
    if (!CreateSystem("BUTTON", p))
        return false;
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
    return true;
}

void TOwnerDrawnButton::SetFont(const TFont& font) {
    font_ = font;
    if (Handle())
        SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
}

// Scales from the present height, so a height of -12 going from 96 to 144 dpi becomes -18.
// Returning true tells ScaleControls not to send the parent's font over this one.
bool TOwnerDrawnButton::ScaleOwnFont(int oldDpi, int newDpi) {
    TFont scaled = font_;
    scaled.SetHeight(MulDiv(font_.Height(), newDpi, oldDpi));
    SetFont(scaled);
    return true;
}

void TOwnerDrawnButton::Click() {
    if (onClick)
        onClick();
}

bool TOwnerDrawnButton::Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
        Click();
        result = 0;
        return true;
    }
    if (msg == WM_DRAWITEM) {
        Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
        result = TRUE;
        return true;
    }
    return false;
}

void TOwnerDrawnButton::Draw(const DRAWITEMSTRUCT& d) {
    RECT r = d.rcItem;
    const bool pushed = (d.itemState & ODS_SELECTED) != 0;
    DrawFrameControl(d.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0u));
    const std::string caption = Text();
    HGDIOBJ old = SelectObject(d.hDC, font_.Handle());
    SetBkMode(d.hDC, TRANSPARENT);
    const bool disabled = (d.itemState & ODS_DISABLED) != 0;
    SetTextColor(d.hDC, disabled ? GetSysColor(COLOR_GRAYTEXT) : font_.Color());
    RECT text = r;
    // The caption moves a pixel right and down with the pushed frame; r itself stays put for the
    // focus rectangle.
    if (pushed)
        OffsetRect(&text, 1, 1);
    DrawTextA(d.hDC, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The device context is borrowed from the sender of WM_DRAWITEM, so its former font goes back;
    // a font still selected could not be deleted later.
    SelectObject(d.hDC, old);
    if (d.itemState & ODS_FOCUS) {
        InflateRect(&r, -3, -3);
        DrawFocusRect(d.hDC, &r);
    }
}

bool TLabel::Create(HWND parent, const TCreateParams& params, const TFont& font) {
    font_ = font;
    TCreateParams p = params;
    p.parent = parent;
    // SS_NOPREFIX shows an ampersand as itself instead of underlining the letter after it.
    p.style |= WS_CHILD | SS_NOPREFIX | (onClick ? SS_NOTIFY : 0u);
    if (!CreateSystem("STATIC", p))
        return false;
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
    return true;
}

void TLabel::SetFont(const TFont& font) {
    font_ = font;
    if (Handle())
        SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), TRUE);
}

bool TLabel::ScaleOwnFont(int oldDpi, int newDpi) {
    TFont scaled = font_;
    scaled.SetHeight(MulDiv(font_.Height(), newDpi, oldDpi));
    SetFont(scaled);
    return true;
}

void TLabel::SetColor(COLORREF c) {
    color = c;
    // The brush holds the old colour; dropping it makes the next WM_CTLCOLORSTATIC create a new
    // one. Assigning color directly would leave an existing brush in use.
    brush_.Reset();
    Invalidate();
}

bool TLabel::Reflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg == WM_COMMAND && HIWORD(wp) == STN_CLICKED && onClick) {
        onClick();
        result = 0;
        return true;
    }
    if (msg != WM_CTLCOLORSTATIC)
        return false;
    HDC dc = reinterpret_cast<HDC>(wp);
    SetTextColor(dc, font_.Color());
    if (transparent) {
        SetBkMode(dc, TRANSPARENT);
        // With a hollow brush the control paints no background, and what lies behind the text
        // stays. A stock object needs no deleting.
        result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    } else {
        SetBkColor(dc, color);
        // The control paints with this brush after the call has returned, so the label keeps it
        // alive and uses it again for later paints.
        if (!brush_)
            brush_.Reset(CreateSolidBrush(color));
        result = reinterpret_cast<LRESULT>(brush_.Get());
    }
    return true;
}

} // namespace forms
