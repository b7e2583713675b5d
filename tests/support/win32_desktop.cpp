/*
 * Makes real windows in the test process, pumps their messages and looks up windows of the
 * separate helper program. The driver records the windows it creates in opened_, so that its
 * destructor can destroy those still left, and it pumps after opening and closing so that the
 * messages this caused are handled before the test goes on. The searches pass a small struct
 * through the LPARAM of an enumeration callback, which ends the walk at the first match by
 * returning FALSE.
 */
#include "tests/support/win32_desktop.h"

#include "common/code_page.h"

#include <algorithm>

std::function<void()> TWin32Driver::OnApp;

namespace {

constexpr const char* ClassName = "WingbarEngineTest";

LRESULT CALLBACK TestWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    // With no OnApp set the message goes to the default procedure; calling an empty std::function
    // would throw.
    if (msg == WM_APP && TWin32Driver::OnApp) {
        TWin32Driver::OnApp();
        return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

// Registers the window class once; a second call finds it there.
void Register(const char* name) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = TestWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
}

void RegisterOnce() {
    // A local static is initialised once per process, so further drivers skip the registration;
    // the comma expression only supplies a value for it.
    static const bool done = (Register(ClassName), true);
    (void)done;
}

} // namespace

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    TWin32WindowSystem sys;
    for (;;) {
        sys.ProcessMessages();
        if (done())
            return true;
        // done() has run at least once by here, even with a timeout of 0. The unsigned difference
        // stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (GetTickCount() - start >= timeoutMs)
            return false;
        // The wait is short because done() may depend on another process, whose changes need not
        // send a message here.
        sys.WaitForMessage(5);
    }
}

void PumpIdle() {
    TWin32WindowSystem sys;
    MSG msg;
    // The peek leaves the message for ProcessMessages to take. The limit of 50 rounds ends the
    // loop when handling messages keeps causing new ones.
    for (int round = 0; round < 50 && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); ++round)
        sys.ProcessMessages();
}

std::string TestWinPath() {
    std::string path = TESTWIN_EXE;
    // For example, /build/testwin.exe becomes \build\testwin.exe here and Z:\build\testwin.exe
    // below; a path with a drive letter only has its slashes turned.
    std::replace(path.begin(), path.end(), '/', '\\');
    if (!path.empty() && path[0] == '\\')
        path = "Z:" + path; // a Unix path of the build tree, seen through Wine's Z: drive
    return path;
}

namespace {

struct THelperSearch {
    const std::string* caption;
    HWND found;
};

BOOL CALLBACK MatchHelper(HWND w, LPARAM lp) {
    auto* search = reinterpret_cast<THelperSearch*>(lp);
    char cls[64] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) != "WingbarTestWin" || GetWindow(w, GW_OWNER) != nullptr)
        return TRUE;
    // The captions are compared as UTF-16, so the wanted one is converted from the ANSI code page
    // first.
    TWin32WindowSystem sys;
    if (sys.Caption(FromHwnd(w)) != codepage::Utf16FromAnsi(*search->caption))
        return TRUE;
    search->found = w;
    return FALSE;
}

} // namespace

namespace {
struct TIdSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchId(HWND w, LPARAM lp) {
    auto* search = reinterpret_cast<TIdSearch*>(lp);
    if (GetDlgCtrlID(w) != search->id)
        return TRUE;
    search->found = w;
    return FALSE;
}
} // namespace

HWND ControlById(HWND form, int id) {
    TIdSearch search{id, nullptr};
    // EnumChildWindows also visits children of children, which GetDlgItem would not reach.
    EnumChildWindows(form, MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindHelper(const std::string& caption) {
    THelperSearch search{&caption, nullptr};
    EnumWindows(MatchHelper, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

TWin32Driver::TWin32Driver() {
    RegisterOnce();
}

TWin32Driver::~TWin32Driver() {
    // Destroying an owner destroys its owned windows too, and a test may have closed some itself,
    // so a recorded handle can already be dead.
    for (HWND w : opened_)
        if (IsWindow(w))
            DestroyWindow(w);
    PumpIdle();
}

THandle TWin32Driver::Open(const std::string& caption, bool visible, THandle owner) {
    // For an overlapped window the parent argument names the owner; 0 gives a window without one.
    HWND w = CreateWindowExA(0, ClassName, caption.c_str(), WS_OVERLAPPEDWINDOW, 40, 40, 320, 240,
                             ToHwnd(owner), nullptr, GetModuleHandleA(nullptr), nullptr);
    opened_.push_back(w);
    if (visible)
        ShowWindow(w, SW_SHOWNORMAL);
    PumpIdle();
    return FromHwnd(w);
}

THandle TWin32Driver::OpenOfClass(const std::string& caption, const std::string& windowClass) {
    Register(windowClass.c_str());
    HWND w = CreateWindowExA(0, windowClass.c_str(), caption.c_str(), WS_OVERLAPPEDWINDOW, 40, 40,
                             320, 240, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    opened_.push_back(w);
    ShowWindow(w, SW_SHOWNORMAL);
    PumpIdle();
    return FromHwnd(w);
}

std::string TWin32Driver::ClassOfOpened() {
    return ClassName;
}

void TWin32Driver::Close(THandle w) {
    DestroyWindow(ToHwnd(w));
    PumpIdle();
}

void TWin32Driver::Minimize(THandle w) {
    // Nothing is pumped here or in Maximize, so a test calls Settle before it reads the state.
    ShowWindow(ToHwnd(w), SW_MINIMIZE);
}
void TWin32Driver::Maximize(THandle w) {
    ShowWindow(ToHwnd(w), SW_MAXIMIZE);
}

bool TWin32Driver::IsTopMost(THandle w) {
    return (GetWindowLongA(ToHwnd(w), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}
