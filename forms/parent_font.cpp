/*
 * Walks from a window up through its parents until one supplies a font, and hands that font to a
 * new control.
 */
#include "forms/parent_font.h"

#include "forms/form.h"

namespace forms {

HFONT ParentFont(HWND parent) {
    for (HWND w = parent; w; w = GetParent(w)) {
        if (auto* form = dynamic_cast<TForm*>(TWindow::FromHandle(w)))
            return form->font.Handle();
        if (auto font = reinterpret_cast<HFONT>(SendMessageA(w, WM_GETFONT, 0, 0)))
            return font;
        // GetParent of a top-level window returns its owner, so the walk must end here.
        if (!(GetWindowLongA(w, GWL_STYLE) & WS_CHILD))
            break;
    }
    return nullptr;
}

void UseParentFont(HWND control) {
    if (HFONT font = ParentFont(GetParent(control)))
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

} // namespace forms
