#pragma once
// System controls take the font of the window they stand on: the nearest
// ancestor that answers WM_GETFONT, or the form's own font.
#include <windows.h>

namespace forms {

// The font a child of parent should use, or null for the system font (borrowed).
HFONT ParentFont(HWND parent);
// Gives a freshly made control the font of its parent.
void UseParentFont(HWND control);

} // namespace forms
