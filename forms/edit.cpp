/*
 * Wraps the system's EDIT control and turns its EN_CHANGE notification, which arrives through
 * Reflected, into a call of onChange.
 */
#include "forms/edit.h"

#include "forms/parent_font.h"

namespace forms {

bool TEdit::Create(HWND parent, const TCreateParams& params) {
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL;
    p.exStyle |= WS_EX_CLIENTEDGE;
    p.unicode = true; // a path typed or shown keeps every character
    if (!CreateSystem("EDIT", p))
        return false;
    UseParentFont(Handle());
    return true;
}

bool TEdit::Reflected(UINT msg, WPARAM wp, LPARAM, LRESULT& result) {
    // Other notifications return false and leave result as it was.
    if (msg != WM_COMMAND || HIWORD(wp) != EN_CHANGE)
        return false;
    if (onChange)
        onChange();
    result = 0;
    return true;
}

} // namespace forms
