/*
 * Wraps the system button: a click comes back as a reflected WM_COMMAND and runs the same Click
 * that code can call.
 */
#include "forms/push_button.h"

#include "forms/parent_font.h"

namespace forms {

bool TPushButton::Create(HWND parent, const TCreateParams& params, bool isDefault) {
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (!CreateSystem("BUTTON", p))
        return false;
    UseParentFont(Handle());
    return true;
}

void TPushButton::Click() {
    if (onClick)
        onClick();
}

bool TPushButton::Reflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    // Other notifications return false and leave result untouched.
    if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED)
        return false;
    Click();
    result = 0;
    return true;
}

} // namespace forms
