// The window-system contract against the Win32 implementation, with windows of
// this process on the real (Wine) desktop.
#include "tests/support/win32_desktop.h"

namespace {
std::unique_ptr<TDesktopDriver> MakeWin32() {
    return std::make_unique<TWin32Driver>();
}
} // namespace

WINGBAR_DESKTOP_CONTRACT(Win32, &MakeWin32);
