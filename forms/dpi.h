#pragma once
// Lengths designed at 96 pixels per inch, made for the screen's resolution.
#include "common/dpi_scale.h"

#include <windows.h>

namespace forms {

// The screen's pixels per inch (96 when it cannot be read).
int ScreenDpi();

// A length in pixels at 96 pixels per inch, for dpi (rounded to the nearest pixel).
inline int ScaledFor(int px96, int dpi) {
    return ScaledFrom96(px96, dpi);
}
// The same for the screen's resolution: exactly px96 at 96 pixels per inch.
inline int Scaled(int px96) {
    return ScaledFor(px96, ScreenDpi());
}

// After a change of resolution from oldDpi to newDpi: every control of ours
// below parent takes its place and size scaled by newDpi / oldDpi, and its font
// for the new resolution (its own, or its parent's, which must already be made).
// Windows that system controls make for themselves are left to them.
void ScaleControls(HWND parent, int oldDpi, int newDpi);

} // namespace forms
