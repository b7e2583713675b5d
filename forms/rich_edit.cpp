#include "forms/rich_edit.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace forms {

namespace {

struct TStreamSource {
    const char* data;
    std::size_t size;
    std::size_t pos;
};

DWORD CALLBACK ReadSource(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
    auto* s = reinterpret_cast<TStreamSource*>(cookie);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(wanted), s->size - s->pos);
    std::memcpy(buffer, s->data + s->pos, n);
    s->pos += n;
    *got = static_cast<LONG>(n);
    return 0;
}

// UTF-16 text handed out in whole characters, never ending a block between
// the CR and the LF of a line break (the box would see two breaks) or between
// the halves of a surrogate pair.
DWORD CALLBACK ReadUtf16Source(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
    auto* s = reinterpret_cast<TStreamSource*>(cookie);
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(wanted), s->size - s->pos);
    n &= ~std::size_t{1};
    if (n >= 4 && s->pos + n < s->size) {
        char16_t last;
        std::memcpy(&last, s->data + s->pos + n - 2, 2);
        if (last == u'\r' || (last >= 0xD800 && last <= 0xDBFF))
            n -= 2;
    }
    std::memcpy(buffer, s->data + s->pos, n);
    s->pos += n;
    *got = static_cast<LONG>(n);
    return 0;
}

CHARFORMAT2A CharFormatOf(const TFont& f) {
    CHARFORMAT2A cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE |
                CFM_STRIKEOUT | CFM_CHARSET;
    const std::string face = f.Name().substr(0, LF_FACESIZE - 1);
    std::strncpy(cf.szFaceName, face.c_str(), LF_FACESIZE - 1);
    cf.yHeight = f.Size() * 20; // twips
    cf.crTextColor = f.Color();
    cf.bCharSet = DEFAULT_CHARSET;
    const unsigned s = f.Style();
    cf.dwEffects = ((s & fsBold) ? CFE_BOLD : 0u) | ((s & fsItalic) ? CFE_ITALIC : 0u) |
                   ((s & fsUnderline) ? CFE_UNDERLINE : 0u) |
                   ((s & fsStrikeOut) ? CFE_STRIKEOUT : 0u);
    return cf;
}

} // namespace

bool TRichEdit::Create(HWND parent, const TCreateParams& params) {
    static const HMODULE lib = LoadLibraryA("riched20.dll");
    if (!lib)
        return false;
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | ES_MULTILINE | ES_NOHIDESEL | ES_SAVESEL;
    if (!CreateSystem("RichEdit20W", p)) // other programs read its text in either form
        return false;
    params_ = p;
    SendMessageA(Handle(), EM_EXLIMITTEXT, 0, 0x7FFFFFFE); // no limit of its own
    SendMessageA(Handle(), EM_SETTARGETDEVICE, 0, 0);      // lines wrap at the right edge
    WrapAtClientWidth();
    if (p.style & ES_READONLY)
        SendMessageA(Handle(), EM_SETUNDOLIMIT, 0, 0); // nothing to undo: no copy of loaded text
    return true;
}

// The box's own text area is measured without its vertical scroll bar, so the
// last characters of wrapped lines would lie under the bar: the text area is
// set to the client area beside the bars, at creation and at every new size.
void TRichEdit::WrapAtClientWidth() {
    RECT r{};
    GetClientRect(Handle(), &r);
    SendMessageA(Handle(), EM_SETRECT, 0, reinterpret_cast<LPARAM>(&r));
}

LRESULT TRichEdit::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (onCopy) {
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        const bool copyKey = msg == WM_KEYDOWN && ctrl && (wp == 'C' || wp == VK_INSERT);
        if (msg == WM_COPY || copyKey) {
            onCopy();
            return 0;
        }
    }
    const LRESULT result = TWindow::WndProc(msg, wp, lp);
    if (msg == WM_SIZE)
        WrapAtClientWidth();
    return result;
}

void TRichEdit::SetFont(const TFont& font) {
    font_ = font;
    if (!Handle())
        return;
    CHARFORMAT2A cf = CharFormatOf(font_);
    SendMessageA(Handle(), EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    ApplyFontToAll();
}

TFont TRichEdit::ShownFont() const {
    TFont shown = font_;
    HDC dc = GetDC(Handle());
    HGDIOBJ old = SelectObject(dc, font_.Handle());
    char face[LF_FACESIZE] = {};
    if (GetTextFaceA(dc, LF_FACESIZE, face) > 0)
        shown.SetName(face);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    return shown;
}

void TRichEdit::ApplyFontToAll() {
    if (!plain_)
        return;
    CHARFORMAT2A cf = CharFormatOf(font_);
    SendMessageA(Handle(), EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));
}

// Emptying a full box takes the system's box time that grows with the square
// of its text; a fresh box in the same place, z-order, font and focus does not.
void TRichEdit::RenewIfFilled() {
    HWND old = Handle();
    if (!old || TextLength() == 0)
        return;
    TCreateParams p = params_;
    const RECT r = Bounds();
    p.x = r.left;
    p.y = r.top;
    p.width = r.right - r.left;
    p.height = r.bottom - r.top;
    p.style =
        (p.style & ~static_cast<DWORD>(WS_VISIBLE)) | (IsWindowVisible(old) ? WS_VISIBLE : 0u);
    const bool focused = GetFocus() == old;
    HWND above = GetWindow(old, GW_HWNDPREV);
    Destroy();
    if (!Create(p.parent, p))
        return;
    // The box's place among its siblings, its font and its focus.
    SetWindowPos(Handle(), above ? above : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetFont(font_);
    if (focused)
        SetFocus(Handle());
    if (onRenewed)
        onRenewed(old);
}

void TRichEdit::Clear() {
    RenewIfFilled();
    plain_ = true;
}

void TRichEdit::SetLines(const std::vector<std::u16string>& lines) {
    std::u16string text;
    for (const auto& line : lines)
        text += line + u"\r\n";
    RenewIfFilled();
    SETTEXTEX st{ST_DEFAULT, 1200}; // UTF-16
    SendMessageW(Handle(), EM_SETTEXTEX, reinterpret_cast<WPARAM>(&st),
                 reinterpret_cast<LPARAM>(text.c_str()));
    plain_ = true;
    ApplyFontToAll();
}

std::string TRichEdit::TextA() const {
    const long n = TextLength();
    std::vector<char> buf(static_cast<std::size_t>(n) * 2 + 2, '\0');
    GETTEXTEX gt{};
    gt.cb = static_cast<DWORD>(buf.size());
    gt.flags = GT_USECRLF;
    gt.codepage = CP_ACP;
    SendMessageA(Handle(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&gt),
                 reinterpret_cast<LPARAM>(buf.data()));
    return buf.data();
}

bool TRichEdit::LoadRtf(std::string_view rtf) {
    RenewIfFilled();
    TStreamSource src{rtf.data(), rtf.size(), 0};
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
    es.pfnCallback = ReadSource;
    // An empty document is valid rich text that shows nothing: only the box's
    // error says the bytes were not rich text.
    SendMessageA(Handle(), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&es));
    if (es.dwError != 0) {
        Clear();
        return false;
    }
    plain_ = false;
    return true;
}

void TRichEdit::AppendText(std::u16string_view text, bool replace) {
    TStreamSource src{reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t),
                      0};
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
    es.pfnCallback = ReadUtf16Source;
    if (replace) {
        RenewIfFilled();
        SendMessageA(Handle(), EM_STREAMIN, SF_TEXT | SF_UNICODE, reinterpret_cast<LPARAM>(&es));
        plain_ = true;
        return;
    }
    StreamAt(es, SF_TEXT | SF_UNICODE, -1);
}

bool TRichEdit::AppendRtf(std::string_view rtf, bool replace) {
    TStreamSource src{rtf.data(), rtf.size(), 0};
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
    es.pfnCallback = ReadSource;
    if (replace) {
        RenewIfFilled();
        plain_ = false;
    }
    // Into the selection even when the box is empty: a document streamed over
    // the whole box loses its last paragraph mark.
    StreamAt(es, SF_RTF, -1);
    return es.dwError == 0;
}

void TRichEdit::InsertTextAtStart(std::u16string_view text) {
    TStreamSource src{reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t),
                      0};
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&src);
    es.pfnCallback = ReadUtf16Source;
    StreamAt(es, SF_TEXT | SF_UNICODE, 0);
    InvalidateRect(Handle(), nullptr, FALSE);
}

void TRichEdit::StreamAt(EDITSTREAM& es, UINT format, long at) {
    HWND h = Handle();
    // Text added below the view changes only the scroll bar; the text is
    // drawn again only when the end was in view.
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    const bool endInView = !GetScrollInfo(h, SB_VERT, &si) || si.nPage == 0 ||
                           si.nPos + static_cast<int>(si.nPage) > si.nMax;
    // Not drawn while the selection goes to the end and back: drawn, the box
    // would paint itself at the end and again at the user's place for every
    // piece, which costs more than the piece.
    SendMessageA(h, WM_SETREDRAW, FALSE, 0);
    CHARRANGE keep{};
    SendMessageA(h, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&keep));
    POINT scroll{};
    SendMessageA(h, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    // The end as "-1": the box finds it at once, where an offset is searched
    // from the start of its text.
    const long before = at < 0 ? 0 : TextLength();
    CHARRANGE place{at, at};
    SendMessageA(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&place));
    SendMessageA(h, EM_STREAMIN, format | SFF_SELECTION, reinterpret_cast<LPARAM>(&es));
    if (at >= 0) {
        const long added = TextLength() - before;
        if (keep.cpMin >= at)
            keep.cpMin += added;
        if (keep.cpMax >= at)
            keep.cpMax += added;
    }
    SendMessageA(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&keep));
    SendMessageA(h, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    SendMessageA(h, WM_SETREDRAW, TRUE, 0);
    // Drawing the scroll bar costs about as much as the text: while the end is
    // out of view it is drawn a few times a second, and once by Refresh.
    const DWORD now = GetTickCount();
    if (endInView) {
        RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        frameDrawnAt_ = now;
    } else if (now - frameDrawnAt_ >= kFrameInterval) {
        RECT r{};
        GetClientRect(h, &r);
        const RECT outside{r.right, r.top, r.right + 1000, r.bottom + 1000}; // the scroll bars
        RedrawWindow(h, &outside, nullptr, RDW_INVALIDATE | RDW_FRAME);
        frameDrawnAt_ = now;
    }
}

void TRichEdit::Refresh() {
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void TRichEdit::RemoveTrailingBreak() {
    HWND h = Handle();
    const long n = TextLength();
    if (n <= 0)
        return;
    wchar_t last[2] = {};
    TEXTRANGEW range{{n - 1, n}, last};
    SendMessageW(h, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    if (last[0] != L'\r')
        return;
    CHARRANGE keep{};
    SendMessageA(h, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&keep));
    const bool readOnly = (GetWindowLongA(h, GWL_STYLE) & ES_READONLY) != 0;
    SendMessageA(h, EM_SETREADONLY, FALSE, 0);
    SetSelection(n - 1, n);
    SendMessageW(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
    SendMessageA(h, EM_SETREADONLY, readOnly, 0);
    SetSelection(std::min(keep.cpMin, n - 1), std::min(keep.cpMax, n - 1));
}

long TRichEdit::TextLength() const {
    GETTEXTLENGTHEX gl{GTL_NUMCHARS, 1200};
    return static_cast<long>(
        SendMessageA(Handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gl), 0));
}

void TRichEdit::SetSelection(long start, long end) {
    CHARRANGE r{start, end};
    SendMessageA(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

std::pair<long, long> TRichEdit::Selection() const {
    CHARRANGE r{};
    SendMessageA(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    return {r.cpMin, r.cpMax};
}

std::u16string TRichEdit::TextRange(long start, long end) const {
    if (end <= start)
        return {};
    std::u16string text(static_cast<std::size_t>(end - start) + 1, u'\0');
    TEXTRANGEW range{{start, end}, reinterpret_cast<wchar_t*>(text.data())};
    const LRESULT got =
        SendMessageW(Handle(), EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
    return text;
}

namespace {
DWORD CALLBACK WriteTarget(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer),
                                                   static_cast<std::size_t>(size));
    *done = size;
    return 0;
}
} // namespace

std::string TRichEdit::RtfOfRange(long start, long end) {
    std::string rtf;
    if (end <= start)
        return rtf;
    HWND h = Handle();
    SendMessageA(h, WM_SETREDRAW, FALSE, 0);
    CHARRANGE keep{};
    SendMessageA(h, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&keep));
    POINT scroll{};
    SendMessageA(h, EM_GETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    SetSelection(start, end);
    EDITSTREAM es{};
    es.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
    es.pfnCallback = WriteTarget;
    SendMessageA(h, EM_STREAMOUT, SF_RTF | SFF_SELECTION, reinterpret_cast<LPARAM>(&es));
    SendMessageA(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&keep));
    SendMessageA(h, EM_SETSCROLLPOS, 0, reinterpret_cast<LPARAM>(&scroll));
    SendMessageA(h, WM_SETREDRAW, TRUE, 0);
    if (es.dwError != 0)
        rtf.clear();
    return rtf;
}

} // namespace forms
