/*
 * Wraps the system's COMBOBOX control. The items and the selection live in the window, and the
 * methods read or change them by message, so nothing here can fall out of step with it. Indices
 * count from 0.
 */
#include "forms/combo_box.h"

#include "forms/parent_font.h"

namespace forms {

bool TComboBox::Create(HWND parent, const TCreateParams& params, bool editable) {
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | WS_TABSTOP | WS_VSCROLL | (editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST) |
               CBS_AUTOHSCROLL;
    if (!CreateSystem("COMBOBOX", p))
        return false;
    UseParentFont(Handle());
    return true;
}

void TComboBox::Clear() {
    SendMessageA(Handle(), CB_RESETCONTENT, 0, 0);
}

void TComboBox::Add(std::string_view text) {
    const std::string s(text);
    SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
}

// The control has no message to change an item's text, so the item is deleted and a new one
// inserted at the same index. An index outside the list is ignored.
void TComboBox::SetItem(int index, std::string_view text) {
    if (index < 0 || index >= Count())
        return;
    const std::string s(text);
    // Read before the delete, because deleting the selected item clears the selection; it is set
    // again below.
    const int selected = ItemIndex();
    SendMessageA(Handle(), CB_DELETESTRING, static_cast<WPARAM>(index), 0);
    SendMessageA(Handle(), CB_INSERTSTRING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(s.c_str()));
    if (selected == index)
        SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

std::string TComboBox::Item(int index) const {
    const LRESULT n = SendMessageA(Handle(), CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (n == CB_ERR)
        return {};
    // CB_GETLBTEXT also writes a terminating null, so a text of 3 characters needs 4 places; the
    // resize drops the extra one.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    SendMessageA(Handle(), CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(s.data()));
    s.resize(static_cast<std::size_t>(n));
    return s;
}

int TComboBox::Count() const {
    const LRESULT n = SendMessageA(Handle(), CB_GETCOUNT, 0, 0);
    return n == CB_ERR ? 0 : static_cast<int>(n);
}

int TComboBox::ItemIndex() const {
    const LRESULT i = SendMessageA(Handle(), CB_GETCURSEL, 0, 0);
    return i == CB_ERR ? -1 : static_cast<int>(i);
}

// An index of -1 clears the selection. CB_SETCURSEL sends no CBN_SELCHANGE, so onSelect does not
// run for a choice made by the program.
void TComboBox::SetItemIndex(int index) {
    SendMessageA(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

bool TComboBox::Reflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND || HIWORD(wp) != CBN_SELCHANGE)
        return false;
    if (onSelect)
        onSelect();
    result = 0;
    return true;
}

} // namespace forms
