/*
 * Wraps the system's LISTBOX by sending it messages, so the items and the selection live in the
 * control and not in this class. The A messages carry code page text and the W messages UTF-16,
 * both for the same items. Selection and double click come back through Reflected.
 */
#include "forms/list_box.h"

#include "forms/parent_font.h"

namespace forms {

bool TListBox::Create(HWND parent, const TCreateParams& params) {
    TCreateParams p = params;
    p.parent = parent;
    // LBS_NOTIFY is needed for the notifications Reflected handles; LBS_NOINTEGRALHEIGHT keeps the
    // given height instead of cutting it to whole rows.
    p.style |= WS_CHILD | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
    p.exStyle |= WS_EX_CLIENTEDGE;
    p.unicode = true;
    if (!CreateSystem("LISTBOX", p))
        return false;
    UseParentFont(Handle());
    return true;
}

void TListBox::Clear() {
    SendMessageA(Handle(), LB_RESETCONTENT, 0, 0);
}

void TListBox::Add(std::string_view text) {
    // A string_view need not end in a null, which the message requires, so the text is copied.
    const std::string s(text);
    SendMessageA(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
}

void TListBox::AddWide(std::u16string_view text) {
    const std::u16string s(text);
    SendMessageW(Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
}

std::u16string TListBox::WideItem(int index) const {
    // An index out of range, such as -1 for no selection, gives LB_ERR and so an empty text.
    const LRESULT n = SendMessageW(Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n == LB_ERR)
        return {};
    // The length leaves out the final null that LB_GETTEXT writes; the extra place is cut off
    // again below.
    std::u16string s(static_cast<std::size_t>(n) + 1, u'\0');
    SendMessageW(Handle(), LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(n));
    return s;
}

std::string TListBox::Item(int index) const {
    const LRESULT n = SendMessageA(Handle(), LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n == LB_ERR)
        return {};
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    SendMessageA(Handle(), LB_GETTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(n));
    return s;
}

int TListBox::Count() const {
    const LRESULT n = SendMessageA(Handle(), LB_GETCOUNT, 0, 0);
    return n == LB_ERR ? 0 : static_cast<int>(n);
}

int TListBox::ItemIndex() const {
    const LRESULT i = SendMessageA(Handle(), LB_GETCURSEL, 0, 0);
    return i == LB_ERR ? -1 : static_cast<int>(i);
}

void TListBox::SetItemIndex(int index) {
    // An index of -1 clears the selection. The list box sends no LBN_SELCHANGE for this message,
    // so onSelect is not called.
    SendMessageA(Handle(), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool TListBox::Reflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND)
        return false;
    // A notification without a handler set is reported as not handled.
    if (HIWORD(wp) == LBN_SELCHANGE && onSelect)
        onSelect();
    else if (HIWORD(wp) == LBN_DBLCLK && onDoubleClick)
        onDoubleClick();
    else
        return false;
    result = 0;
    return true;
}

} // namespace forms
