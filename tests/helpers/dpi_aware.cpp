// Linked into every Windows test program and the test helper: the process reads
// and sets window rectangles in the screen's own pixels at any resolution. A
// process that does not say so is scaled by the system on Windows, and reads
// other programs' windows (which are aware of the resolution) at 96/dpi of their
// real size. Made once, before main, through the newest call the system has.
#include <windows.h>

#include <initializer_list>

namespace {

bool MakeProcessDpiAware() {
    using TSetContext = BOOL(WINAPI*)(HANDLE);
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    const auto setContext = reinterpret_cast<TSetContext>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    if (setContext) {
        // Per monitor, second version (-4); else per monitor (-3).
        for (const INT_PTR context : {INT_PTR{-4}, INT_PTR{-3}})
            if (setContext(reinterpret_cast<HANDLE>(context)))
                return true;
        if (GetLastError() == ERROR_ACCESS_DENIED)
            return true; // already set, by a manifest or the system
    }
    return SetProcessDPIAware() != FALSE;
}

const bool dpiAware = MakeProcessDpiAware();

} // namespace
