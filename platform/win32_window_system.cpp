#include "platform/win32_window_system.h"

#include "forms/message_pump.h"

#include "common/wide_path.h"
#include "forms/wide_paths.h"

#include <windows.h>

#include <utility>
#include <vector>

HWND ToHwnd(THandle w) {
    return reinterpret_cast<HWND>(w);
}
THandle FromHwnd(HWND w) {
    return reinterpret_cast<THandle>(w);
}

namespace {

TRect FromRect(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// DwmGetWindowAttribute, looked up once: systems before Vista have no dwmapi.
using TDwmGetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
TDwmGetWindowAttribute DwmAttributeReader() {
    static const TDwmGetWindowAttribute reader = [] {
        HMODULE dwm = LoadLibraryA("dwmapi.dll");
        return dwm ? reinterpret_cast<TDwmGetWindowAttribute>(
                         reinterpret_cast<void*>(GetProcAddress(dwm, "DwmGetWindowAttribute")))
                   : nullptr;
    }();
    return reader;
}
constexpr DWORD ExtendedFrameBounds = 9; // DWMWA_EXTENDED_FRAME_BOUNDS

// Whether a call that waits for w's answer (a move, a show, a change of its
// place in the z-order) returns soon: always for a window of this thread;
// for another program's window when it answers a null message within the
// limit. A window that does not is moved and shown without waiting, so a
// hung program never holds the bar.
constexpr UINT AnswerLimitMs = 250;
bool AnswersSoon(HWND w) {
    if (GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId())
        return true;
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(w, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, AnswerLimitMs,
                               &answer) != 0;
}

void MoveWithoutWaiting(HWND w, int x, int y, int width, int height) {
    SetWindowPos(w, nullptr, x, y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
}

bool ReadMonitor(HMONITOR handle, TMonitor& monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!handle || !GetMonitorInfoA(handle, &info))
        return false;
    monitor = {FromRect(info.rcMonitor), FromRect(info.rcWork)};
    return true;
}

// EnumWindows' callback (stdcall on 32-bit Windows, so no lambda): adds w to the list.
BOOL CALLBACK AddWindow(HWND w, LPARAM list) {
    reinterpret_cast<std::vector<THandle>*>(list)->push_back(FromHwnd(w));
    return TRUE;
}

} // namespace

namespace {
// The windows told of by the hooks: created, shown or given another caption.
// Out-of-context events come to the thread that set the hooks, while it takes
// its messages, so one list serves.
std::vector<THandle> createdWindows;
HWINEVENTHOOK creationHook = nullptr; // creation to showing (destruction between them)
HWINEVENTHOOK captionHook = nullptr;
int creationReaders = 0;

void CALLBACK NoteCreatedWindow(HWINEVENTHOOK, DWORD event, HWND w, LONG object, LONG child, DWORD,
                                DWORD) {
    const bool told = event == EVENT_OBJECT_CREATE || event == EVENT_OBJECT_SHOW ||
                      event == EVENT_OBJECT_NAMECHANGE;
    if (told && object == OBJID_WINDOW && child == CHILDID_SELF && w &&
        GetAncestor(w, GA_PARENT) == GetDesktopWindow())
        createdWindows.push_back(FromHwnd(w));
}
} // namespace

bool TWin32WindowSystem::StartNewWindowReports() {
    if (creationReaders == 0) {
        createdWindows.clear();
        creationHook = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, nullptr,
                                       NoteCreatedWindow, 0, 0, WINEVENT_OUTOFCONTEXT);
        if (!creationHook)
            return false;
        // Without caption reports a window captioned late is still seen, later.
        captionHook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                      NoteCreatedWindow, 0, 0, WINEVENT_OUTOFCONTEXT);
    }
    ++creationReaders;
    return true;
}

std::vector<THandle> TWin32WindowSystem::TakeNewWindows() {
    return std::exchange(createdWindows, {});
}

void TWin32WindowSystem::StopNewWindowReports() {
    if (creationReaders > 0 && --creationReaders == 0) {
        UnhookWinEvent(creationHook);
        creationHook = nullptr;
        if (captionHook)
            UnhookWinEvent(captionHook);
        captionHook = nullptr;
        createdWindows.clear();
    }
}

std::vector<THandle> TWin32WindowSystem::TopLevelWindows() {
    std::vector<THandle> windows;
    EnumWindows(AddWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string TWin32WindowSystem::ClassName(THandle w) {
    char name[256];
    const int got = w == 0 ? 0 : GetClassNameA(ToHwnd(w), name, sizeof name);
    return std::string(name, static_cast<std::size_t>(got > 0 ? got : 0));
}

std::u16string TWin32WindowSystem::Caption(THandle w) {
    if (w == 0)
        return {};
    const auto text = [](const wchar_t* s, int n) {
        return std::u16string(s, s + (n > 0 ? n : 0));
    };
    // Most captions fit a small buffer. Reading another program's caption asks
    // the system, not the program; asking its length first would send the
    // program a message and wait for its answer, which costs far more.
    wchar_t small[256];
    const int capacity = static_cast<int>(std::size(small));
    const int got = GetWindowTextW(ToHwnd(w), small, capacity);
    if (got < capacity - 1)
        return text(small, got);
    // The copy reports what it wrote: a caption that grows between the two
    // calls is read cut, never overrun.
    const int length = GetWindowTextLengthW(ToHwnd(w));
    if (length <= 0)
        return {};
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1);
    return text(buffer.data(), GetWindowTextW(ToHwnd(w), buffer.data(), length + 1));
}

bool TWin32WindowSystem::HasParentOrOwner(THandle w) {
    // GetParent names the owner only of pop-up windows; an owned overlapped
    // window answers to GW_OWNER alone.
    return w != 0 && (GetParent(ToHwnd(w)) != nullptr || GetWindow(ToHwnd(w), GW_OWNER) != nullptr);
}

bool TWin32WindowSystem::IsVisible(THandle w) {
    return w != 0 && IsWindowVisible(ToHwnd(w));
}
bool TWin32WindowSystem::IsMinimized(THandle w) {
    return w != 0 && IsIconic(ToHwnd(w));
}
bool TWin32WindowSystem::IsMaximized(THandle w) {
    return w != 0 && IsZoomed(ToHwnd(w));
}
bool TWin32WindowSystem::Exists(THandle w) {
    return w != 0 && IsWindow(ToHwnd(w));
}

TRect TWin32WindowSystem::WindowRect(THandle w) {
    for (const TPendingMove& m : pending_)
        if (m.Window == w)
            return m.Rect;
    RECT r{};
    if (w == 0 || !GetWindowRect(ToHwnd(w), &r))
        return {};
    return {r.left, r.top, r.right, r.bottom};
}

TFrameMargins TWin32WindowSystem::FrameMargins(THandle w) {
    const TDwmGetWindowAttribute read = DwmAttributeReader();
    RECT window{}, frame{};
    if (w == 0 || !read || !GetWindowRect(ToHwnd(w), &window) ||
        read(ToHwnd(w), ExtendedFrameBounds, &frame, sizeof frame) != S_OK)
        return {};
    return {frame.left - window.left, frame.top - window.top, window.right - frame.right,
            window.bottom - frame.bottom};
}

bool TWin32WindowSystem::MonitorOfWindow(THandle w, TMonitor& monitor) {
    return w != 0 && ReadMonitor(MonitorFromWindow(ToHwnd(w), MONITOR_DEFAULTTONEAREST), monitor);
}

bool TWin32WindowSystem::MonitorOfRect(const TRect& r, TMonitor& monitor, bool& onAMonitor) {
    const RECT rect{r.Left, r.Top, r.Right, r.Bottom};
    onAMonitor = MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) != nullptr;
    return ReadMonitor(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), monitor);
}

int TWin32WindowSystem::ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

int TWin32WindowSystem::ScreenWidth() {
    return GetSystemMetrics(SM_CXSCREEN);
}
int TWin32WindowSystem::ScreenHeight() {
    return GetSystemMetrics(SM_CYSCREEN);
}

void TWin32WindowSystem::Show(THandle w, int showCommand) {
    if (w == 0)
        return;
    if (AnswersSoon(ToHwnd(w)))
        ShowWindow(ToHwnd(w), showCommand);
    else
        ShowWindowAsync(ToHwnd(w), showCommand);
}

void TWin32WindowSystem::Move(THandle w, int x, int y, int width, int height) {
    if (w == 0)
        return;
    if (!AnswersSoon(ToHwnd(w))) { // never in the batch: its end waits for every window
        MoveWithoutWaiting(ToHwnd(w), x, y, width, height);
        return;
    }
    if (!batch_) {
        MoveWindow(ToHwnd(w), x, y, width, height, TRUE);
        return;
    }
    batch_ = DeferWindowPos(static_cast<HDWP>(batch_), ToHwnd(w), nullptr, x, y, width, height,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    if (!batch_) { // the batch is lost: place its windows one by one instead
        for (const TPendingMove& m : pending_)
            MoveWindow(ToHwnd(m.Window), m.Rect.Left, m.Rect.Top, m.Rect.Right - m.Rect.Left,
                       m.Rect.Bottom - m.Rect.Top, TRUE);
        pending_.clear();
        MoveWindow(ToHwnd(w), x, y, width, height, TRUE);
        return;
    }
    const TRect r{x, y, static_cast<std::int32_t>(std::int64_t{x} + width),
                  static_cast<std::int32_t>(std::int64_t{y} + height)};
    for (TPendingMove& m : pending_)
        if (m.Window == w) {
            m.Rect = r;
            return;
        }
    pending_.push_back({w, r});
}

void TWin32WindowSystem::BeginMoveBatch() {
    if (!batch_)
        batch_ = BeginDeferWindowPos(3);
    pending_.clear();
}

void TWin32WindowSystem::EndMoveBatch() {
    if (batch_)
        EndDeferWindowPos(static_cast<HDWP>(batch_));
    batch_ = nullptr;
    pending_.clear();
}

void TWin32WindowSystem::SetTopMostFlag(THandle w, bool topMost) {
    if (w != 0)
        SetWindowPos(ToHwnd(w), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE |
                         (AnswersSoon(ToHwnd(w)) ? 0 : SWP_ASYNCWINDOWPOS));
}

void TWin32WindowSystem::Activate(THandle w) {
    if (w == 0)
        return;
    SetActiveWindow(ToHwnd(w));
    SetForegroundWindow(ToHwnd(w));
}

bool TWin32WindowSystem::AskToClose(THandle w, std::uint32_t limitMs) {
    // Sent, so the window has closed (or refused) before the caller goes on; a
    // program that does not answer is not waited for without end.
    DWORD_PTR answer = 0;
    return w != 0 && SendMessageTimeoutA(ToHwnd(w), WM_SYSCOMMAND, SC_CLOSE, 0,
                                         SMTO_NORMAL | SMTO_ABORTIFHUNG, limitMs, &answer) != 0;
}

TProgramPlaces TWin32WindowSystem::ProgramPlaces() {
    return SystemProgramPlaces({});
}

bool TWin32WindowSystem::StartProgram(THandle owner, const TProgramCall& call, int showCommand) {
    return StartProgramCall(owner, call, showCommand, &startedProcess_);
}

std::uint32_t TWin32WindowSystem::WindowProcess(THandle w) {
    DWORD process = 0;
    if (w == 0 || GetWindowThreadProcessId(ToHwnd(w), &process) == 0)
        return 0;
    return process;
}

namespace {
// The shell starts nothing from a path of MAX_PATH characters or more: such a
// path is given in its short form (the 8.3 names the file system keeps), when
// it has one and that is shorter than the limit; else as it is.
std::wstring ShortFormOf(const std::wstring& path) {
    const std::wstring prefixed = forms::LongPathForm(path);
    std::wstring shortForm(32768, L'\0');
    shortForm.resize(GetShortPathNameW(prefixed.c_str(), shortForm.data(),
                                       static_cast<DWORD>(shortForm.size())));
    if (shortForm.rfind(L"\\\\?\\UNC\\", 0) == 0)
        shortForm = L"\\\\" + shortForm.substr(8);
    else if (shortForm.rfind(L"\\\\?\\", 0) == 0)
        shortForm = shortForm.substr(4);
    return !shortForm.empty() && shortForm.size() < MAX_PATH ? shortForm : path;
}
} // namespace

bool TWin32WindowSystem::ShellOpenPath(THandle owner, const std::u16string& path, int showCommand) {
    std::wstring file(path.begin(), path.end());
    if (GetFileAttributesW(forms::LongPathForm(file).c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    if (file.size() >= MAX_PATH)
        file = ShortFormOf(file);
    const std::wstring folder = widepath::FolderPart(std::wstring_view(file));
    const auto started = reinterpret_cast<INT_PTR>(
        ShellExecuteW(ToHwnd(owner), nullptr, file.c_str(), nullptr,
                      folder.empty() ? nullptr : folder.c_str(), showCommand));
    return started > 32;
}

std::uint32_t TWin32WindowSystem::TickCount() {
    return GetTickCount();
}

bool TWin32WindowSystem::ProcessMessages() {
    return forms::pump::PumpWaiting();
}

void TWin32WindowSystem::WaitForMessage(std::uint32_t maxMs) {
    forms::pump::WaitForMessage(maxMs);
}
