#include "forms/message_pump.h"

#include <utility>

namespace forms::pump {

namespace {
THook& Hook() {
    static THook hook;
    return hook;
}
const void*& HookOwner() {
    static const void* owner = nullptr;
    return owner;
}
TDialogScope*& Innermost() {
    static TDialogScope* scope = nullptr;
    return scope;
}
} // namespace

void SetHook(THook hook, const void* owner) {
    Hook() = std::move(hook);
    HookOwner() = owner;
}

void ClearHook(const void* owner) {
    if (HookOwner() != owner)
        return;
    Hook() = nullptr;
    HookOwner() = nullptr;
}

TDialogScope::TDialogScope(HWND dialog, std::function<bool(const MSG&)> keys)
    : dialog_(dialog), keys_(std::move(keys)), outer_(Innermost()) {
    Innermost() = this;
}

TDialogScope::~TDialogScope() {
    // Scopes end in the reverse order of their start; one ending out of turn
    // is taken out wherever it stands.
    for (TDialogScope** at = &Innermost(); *at; at = &(*at)->outer_)
        if (*at == this) {
            *at = outer_;
            break;
        }
}

bool TakeDialogKeys(MSG& msg) {
    for (TDialogScope* scope = Innermost(); scope; scope = scope->outer_) {
        if (!IsWindow(scope->dialog_) || !IsWindowVisible(scope->dialog_))
            continue;
        if (msg.hwnd != scope->dialog_ && !IsChild(scope->dialog_, msg.hwnd))
            return false; // not the dialog's message: dispatched as it is
        if (scope->keys_ && scope->keys_(msg))
            return true;
        return IsDialogMessageA(scope->dialog_, &msg) != 0;
    }
    return false;
}

namespace {
void Handle(MSG& msg) {
    bool handled = false;
    if (Hook())
        Hook()(msg, handled);
    if (handled || TakeDialogKeys(msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}
} // namespace

TPumped PumpOne(bool wait, int* exitCode) {
    MSG msg;
    if (wait) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (exitCode)
                *exitCode = got == 0 ? static_cast<int>(msg.wParam) : 0;
            return TPumped::Quit;
        }
    } else if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        return TPumped::None;
    } else if (msg.message == WM_QUIT) {
        if (exitCode)
            *exitCode = static_cast<int>(msg.wParam);
        return TPumped::Quit;
    }
    Handle(msg);
    return TPumped::Message;
}

bool PumpWaiting() {
    for (;;) {
        int code = 0;
        switch (PumpOne(false, &code)) {
        case TPumped::None:
            return true;
        case TPumped::Quit:
            PostQuitMessage(code);
            return false;
        case TPumped::Message:
            break;
        }
    }
}

void WaitForMessage(DWORD maxMs) {
    MsgWaitForMultipleObjectsEx(0, nullptr, maxMs, QS_ALLINPUT, 0);
}

} // namespace forms::pump
