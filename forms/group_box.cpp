#include "group_box.h"

#include "parent_font.h"

namespace forms {

bool TGroupBox::Create(HWND parent, const TCreateParams& params) {
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | WS_CLIPCHILDREN | BS_GROUPBOX;
    p.exStyle |= WS_EX_CONTROLPARENT; // the dialog keys reach the controls inside
    if (!CreateSystem("BUTTON", p))
        return false;
    UseParentFont(Handle());
    return true;
}

} // namespace forms
