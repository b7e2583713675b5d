/*
 * Wraps the system's BUTTON control as a check box that keeps no state of its own: the check lives
 * in the window, so before Create succeeds it reads as unchecked and SetChecked does nothing.
 */
#include "forms/check_box.h"

#include "forms/parent_font.h"

namespace forms {

bool TCheckBox::Create(HWND parent, const TCreateParams& params) {
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX;
    if (!CreateSystem("BUTTON", p))
        return false;
    UseParentFont(Handle());
    return true;
}

bool TCheckBox::Checked() const {
    return Handle() && SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// BM_SETCHECK sends no BN_CLICKED, so a change made here does not run onClick.
void TCheckBox::SetChecked(bool checked) {
    if (Handle())
        SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TCheckBox::Reflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED)
        return false;
    if (onClick)
        onClick();
    result = 0;
    return true;
}

} // namespace forms
