#pragma once
// Where windows lie in the z-order of the desktop.
#include <windows.h>

namespace testing_util {

// True when window upper lies above window lower.
inline bool IsAbove(HWND upper, HWND lower) {
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == upper)
            return true;
        if (w == lower)
            return false;
    }
    return false;
}

} // namespace testing_util
