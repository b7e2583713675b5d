#include "forms/application.h"

#include "forms/form.h"
#include "forms/message_pump.h"
#include "forms/wide_paths.h"

#include <algorithm>

namespace forms {

TApplication::TApplication() = default;
TApplication::~TApplication() {
    pump::ClearHook(this);
    Destroy();
}

bool TApplication::Initialize(std::string_view title, HICON icon) {
    icon_ = icon;
    // Every loop and wait of the program shows its messages to onMessage.
    pump::SetHook(
        [this](MSG& msg, bool& handled) {
            if (onMessage)
                onMessage(msg, handled);
        },
        this);
    TCreateParams p;
    p.caption = std::string(title);
    // A captioned pop-up of no size: it is "shown" so that it carries the
    // taskbar button, yet nothing of it can be seen.
    p.style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
    const int cx = GetSystemMetrics(SM_CXSCREEN) / 2, cy = GetSystemMetrics(SM_CYSCREEN) / 2;
    p.x = cx;
    p.y = cy;
    if (!CreateOwn("FormsApplication", p, icon))
        return false;
    SetWindowPos(Handle(), nullptr, cx, cy, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    if (icon) {
        SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
    return true;
}

void TApplication::SetTitle(std::string_view title) {
    SetText(title);
}

bool TApplication::HandleMessage(bool waitForOne) {
    switch (pump::PumpOne(waitForOne)) {
    case pump::TPumped::None:
        return false;
    case pump::TPumped::Quit:
        terminated_ = true;
        return true;
    case pump::TPumped::Message:
        break;
    }
    return true;
}

void TApplication::ProcessMessages() {
    while (!terminated_ && HandleMessage(false)) {
    }
}

int TApplication::Run() {
    // Messages of other programs and of the user; not the box's own drawing.
    constexpr UINT kAsked = QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE;
    lastAsked_ = GetTickCount();
    DWORD lastIdle = lastAsked_;
    bool idleWork = static_cast<bool>(onIdle);
    unsigned seenAtIdle = MessagesDispatched();
    while (!terminated_) {
        if (HIWORD(GetQueueStatus(kAsked)))
            lastAsked_ = GetTickCount();
        const bool handled = HandleMessage(false);
        // Any message may bring new idle work, one that another thread sent
        // too: the peek answers it inside and then reports none.
        if (handled || MessagesDispatched() != seenAtIdle) {
            idleWork = static_cast<bool>(onIdle);
            seenAtIdle = MessagesDispatched();
        }
        if (handled)
            continue;
        if (!idleWork || !onIdle) {
            // Asleep until a message comes; one sent by another thread or
            // program is answered inside the next look at the queue.
            if (!terminated_)
                pump::WaitForMessage(INFINITE);
            continue;
        }
        const DWORD now = GetTickCount();
        const DWORD quiet = now - lastAsked_, sinceIdle = now - lastIdle;
        if (quiet < idleQuietMs && sinceIdle < idleMaxWaitMs) {
            MsgWaitForMultipleObjectsEx(0, nullptr,
                                        std::min(idleQuietMs - quiet, idleMaxWaitMs - sinceIdle),
                                        QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            continue;
        }
        idleWork = onIdle();
        seenAtIdle = MessagesDispatched(); // what the idle work itself sent counts not
        lastIdle = GetTickCount();
    }
    return 0;
}

void TApplication::Terminate() {
    if (!terminated_)
        PostQuitMessage(0);
}

bool TApplication::Minimized() const {
    return Handle() && IsIconic(Handle());
}

void TApplication::Minimize() {
    if (!Handle() || IsIconic(Handle()))
        return;
    // The forms the application window owns go out of sight with it.
    hiddenForms_.clear();
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
        if (GetWindow(w, GW_OWNER) == Handle() && IsWindowVisible(w)) {
            hiddenForms_.push_back(w);
        }
    for (HWND w : hiddenForms_)
        ShowWindow(w, SW_HIDE);
    ShowWindow(Handle(), SW_MINIMIZE);
    if (onMinimize)
        onMinimize();
}

void TApplication::SetTaskbarButtonVisible(bool visible) {
    if (Handle())
        ShowWindow(Handle(), visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void TApplication::Restore(bool raiseEvent) {
    if (!Handle() || (!IsIconic(Handle()) && IsWindowVisible(Handle())))
        return;
    ShowWindow(Handle(), SW_RESTORE);
    // Shown back in reverse order of the z-order walk, so they keep their stacking.
    for (auto it = hiddenForms_.rbegin(); it != hiddenForms_.rend(); ++it)
        if (IsWindow(*it))
            ShowWindow(*it, SW_SHOW);
    hiddenForms_.clear();
    if (mainForm_ && mainForm_->Handle())
        SetForegroundWindow(mainForm_->Handle());
    if (raiseEvent && onRestore)
        onRestore();
}

HWND TApplication::BoxOwner() const {
    // The active form, else the application window: a form that is still being
    // made or already going away is no owner for a box.
    HWND owner = GetActiveWindow();
    return owner ? owner : Handle();
}

int TApplication::ShowMessageBox(std::string_view text, std::string_view caption, UINT flags) {
    return ::MessageBoxA(BoxOwner(), std::string(text).c_str(), std::string(caption).c_str(),
                         flags);
}

void TApplication::ShowError(std::string_view text) {
    ShowMessageBox(text, Title(), MB_OK | MB_ICONERROR);
}

int TApplication::ShowMessageBox(std::wstring_view text, std::string_view caption, UINT flags) {
    return ::MessageBoxW(BoxOwner(), std::wstring(text).c_str(), WideFromAnsi(caption).c_str(),
                         flags);
}

void TApplication::ShowError(std::wstring_view text) {
    ShowMessageBox(text, Title(), MB_OK | MB_ICONERROR);
}

LRESULT TApplication::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SYSCOMMAND:
        switch (wp & 0xFFF0) {
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_RESTORE:
            Restore();
            return 0;
        case SC_CLOSE:
            if (mainForm_ && mainForm_->Handle())
                mainForm_->Close();
            return 0;
        default:
            break;
        }
        break;
    case WM_CLOSE:
        if (mainForm_ && mainForm_->Handle())
            mainForm_->Close();
        return 0;
    case WM_ACTIVATEAPP:
        // Handled from the queue: the call that changed the activation (the
        // program's own, or another's) finishes before the handlers run.
        PostMessageA(Handle(), kActivationEvent, wp, 0);
        break;
    case kActivationEvent:
        if (wp ? onActivate : onDeactivate)
            (wp ? onActivate : onDeactivate)();
        return 0;
    case WM_SETFOCUS:
        // The application window never keeps the focus: the main form takes it.
        if (mainForm_ && mainForm_->Visible() && !IsIconic(Handle()))
            SetFocus(mainForm_->Handle());
        return 0;
    default:
        break;
    }
    return TWindow::WndProc(msg, wp, lp);
}

} // namespace forms
