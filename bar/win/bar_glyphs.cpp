/*
 * Turns a target rectangle into button glyphs, the program's picture and an icon, using plain GDI
 * calls and integer arithmetic. Most shapes are measured from a centred square worked out first,
 * with minimum sizes so that small rectangles still give visible strokes. A scoped drawing object
 * supplies pen and brush and puts the device context's earlier ones back when it ends. The icon is
 * made by running the same picture routine on a memory bitmap, with a mask cut to the same square.
 */
#include "bar/win/bar_glyphs.h"

#include "forms/handles.h"

#include <algorithm>

namespace {

// Drawing tools of one colour, selected while the object lives.
class TInk {
  public:
    TInk(HDC dc, COLORREF color, int penWidth)
        : dc_(dc), pen_(CreatePen(PS_SOLID, penWidth, color)), brush_(CreateSolidBrush(color)) {
        oldPen_ = SelectObject(dc_, pen_.Get());
        oldBrush_ = SelectObject(dc_, brush_.Get());
    }
    // The body runs before the members are destroyed, so the pen and brush are out of the device
    // context by the time their handles are deleted.
    ~TInk() {
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
    }
    TInk(const TInk&) = delete;
    TInk& operator=(const TInk&) = delete;
    void Line(int x0, int y0, int x1, int y1) {
        MoveToEx(dc_, x0, y0, nullptr);
        LineTo(dc_, x1, y1);
    }
    // The right and bottom edges are exclusive, and the pen plays no part, so penWidth has no
    // effect here.
    void Fill(int l, int t, int r, int b) {
        RECT rc{l, t, r, b};
        FillRect(dc_, &rc, brush_.Get());
    }
    // The outline is one unit thick whatever penWidth is, because FrameRect draws with the brush.
    void Frame(int l, int t, int r, int b) {
        RECT rc{l, t, r, b};
        FrameRect(dc_, &rc, brush_.Get());
    }
    void Polygon(const POINT* p, int n) { ::Polygon(dc_, p, n); }

  private:
    HDC dc_;
    forms::TUniqueHandle<HPEN, forms::GdiTraits> pen_;
    forms::TUniqueBrush brush_;
    HGDIOBJ oldPen_, oldBrush_;
};

// The largest square centred in rect, a little inside it.
RECT Square(const RECT& r) {
    const int w = r.right - r.left, h = r.bottom - r.top;
    // A 20 x 16 rectangle gives s = 16 - 3 = 13, placed 3 from the left and 1 from the top. The
    // minimum of 3 can exceed a tiny rectangle.
    const int s = std::max(3, std::min(w, h) - std::min(w, h) / 5);
    const int l = r.left + (w - s) / 2, t = r.top + (h - s) / 2;
    return {l, t, l + s, t + s};
}

// A small window outline with a thick title strip.
void Window(TInk& ink, int l, int t, int r, int b, int thick) {
    ink.Frame(l, t, r, b);
    ink.Fill(l, t, r, t + thick);
}

void Letter(HDC dc, const RECT& r, const char* text, COLORREF color) {
    // The negative height passed below asks for character height, not cell height. DT_NOCLIP lets
    // the letter overrun the rectangle instead of being cut.
    const int h = std::max(6, static_cast<int>(r.bottom - r.top + 1));
    forms::TUniqueFont font(CreateFontA(-h, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                        NONANTIALIASED_QUALITY, 0, "Arial"));
    HGDIOBJ old = SelectObject(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT rc = r;
    DrawTextA(dc, text, 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    SelectObject(dc, old);
}

} // namespace

void PaintGlyph(HDC dc, const RECT& rect, TGlyph glyph, bool enabled) {
    const COLORREF color = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    const RECT q = Square(rect);
    const int s = q.right - q.left;
    const int thick = std::max(1, s / 8);
    TInk ink(dc, color, thick);
    const int l = q.left, t = q.top, r = q.right, b = q.bottom;
    switch (glyph) {
    case TGlyph::Arrange: // a group squared up: bar on top, two panes below
        ink.Fill(l, t, r, t + thick + 1);
        // With s = 16 and thick = 2, the bar covers rows 0 to 2, the frame starts at row 4 and the
        // divider fills rows 10 and 11.
        ink.Frame(l, t + s / 4, r, b);
        ink.Fill(l, t + s / 4 + (s * 3 / 4) / 2, r, t + s / 4 + (s * 3 / 4) / 2 + thick);
        break;
    case TGlyph::Both: { // two windows, one above the other, in the button's whole height
        const int inset = std::max(1, static_cast<int>(rect.right - rect.left) / 6);
        const int top = rect.top + inset, bottom = rect.bottom - inset;
        // Bottom edges are exclusive, so ending at mid - 1 and starting at mid + 1 leaves two
        // empty rows between the windows.
        const int mid = top + (bottom - top) / 2;
        Window(ink, l, top, r, mid - 1, thick);
        Window(ink, l, mid + 1, r, bottom, thick);
        break;
    }
    case TGlyph::OnlyA:
        Letter(dc, rect, "A", color);
        break;
    case TGlyph::OnlyB:
        Letter(dc, rect, "B", color);
        break;
    case TGlyph::Swap: { // an arrow up beside an arrow down
        const int head = std::max(2, s / 3);
        const int x1 = l + s / 4, x2 = r - s / 4 - 1;
        const POINT up[] = {{x1 - head / 2 - 1, t + head}, {x1, t}, {x1 + head / 2 + 1, t + head}};
        const POINT down[] = {
            {x2 - head / 2 - 1, b - head}, {x2, b}, {x2 + head / 2 + 1, b - head}};
        ink.Polygon(up, 3);
        ink.Polygon(down, 3);
        ink.Line(x1, t + head, x1, b);
        ink.Line(x2, t, x2, b - head);
        break;
    }
    case TGlyph::Minimize:
        ink.Fill(l + s / 6, b - thick - 1, r - s / 6, b - 1);
        break;
    case TGlyph::Maximize:
        Window(ink, l + 1, t + 1, r - 1, b - 1, thick + 1);
        break;
    case TGlyph::Restore: {
        const int o = std::max(2, s / 4);
        // The back window goes first; the front one's area is then cleared to the button face
        // colour so the back outline doesn't show through it.
        Window(ink, l + o, t + 1, r - 1, b - o, thick);
        RECT front{l + 1, t + o + 1, r - o, b - 1};
        FillRect(dc, &front, GetSysColorBrush(COLOR_BTNFACE));
        Window(ink, front.left, front.top, front.right, front.bottom, thick);
        break;
    }
    case TGlyph::Exit: {
        const int m = s / 5;
        ink.Line(l + m, t + m, r - m, b - m);
        // LineTo leaves out its end point, hence the shift by one: with s = 15 both strokes span
        // columns 3 to 11.
        ink.Line(r - m - 1, t + m, l + m - 1, b - m);
        break;
    }
    }
}

void PaintProgramPicture(HDC dc, const RECT& rect) {
    const RECT q = Square(rect);
    const int s = q.right - q.left;
    const int bar = std::max(2, s / 4);
    const int gap = std::max(1, s / 16);
    {
        // The block ends this object before the next selects its own tools.
        TInk frame(dc, RGB(0, 0, 0), 1);
        frame.Fill(q.left, q.top, q.right, q.bottom);
    }
    TInk caption(dc, GetSysColor(COLOR_ACTIVECAPTION), 1);
    caption.Fill(q.left + gap, q.top + gap, q.right - gap, q.top + bar);
    TInk pane(dc, RGB(255, 255, 255), 1);
    const int top = q.top + bar + gap;
    const int mid = top + (q.bottom - gap - top) / 2;
    // Halving gap down here and up below keeps the space between panes exactly gap: for s = 32,
    // gap is 2 and the panes cover rows 10 to 18 and 21 to 29.
    pane.Fill(q.left + gap, top, q.right - gap, mid - gap / 2);
    pane.Fill(q.left + gap, mid + (gap + 1) / 2, q.right - gap, q.bottom - gap);
}

HICON MakeProgramIcon(int size) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, since a new memory context holds a monochrome bitmap and
    // would give a colourless one.
    HBITMAP color = CreateCompatibleBitmap(screen, size, size);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, mask);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))); // transparent
    const RECT q = Square(all);
    FillRect(dc, &q, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); // opaque
    SelectObject(dc, color);
    // Pixels outside the square must be black: where the mask is white, the colour is XORed with
    // the screen, and black leaves it unchanged.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    PaintProgramPicture(dc, all);
    // Both bitmaps must be out of the context before the icon is built from them.
    SelectObject(dc, old);
    DeleteDC(dc);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask;
    info.hbmColor = color;
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies the bitmaps, so these are still ours to delete.
    DeleteObject(color);
    DeleteObject(mask);
    return icon;
}
