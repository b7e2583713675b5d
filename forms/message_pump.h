#pragma once
// The one message pump of the programs. Every message loop and every wait
// takes its messages here, so a message is treated alike wherever it arrives:
// first the hook (the application's message event), then the keys of the
// dialog in front (Enter and Esc of a modal form, Tab and the arrows between
// its controls), then translation and dispatch. A wait that runs inside a
// dialog's handler (OK waiting for a window) so keeps the dialog's keys.
#include <windows.h>

#include <functional>

namespace forms::pump {

// Sees every message the pump takes, before anything else; setting handled
// keeps it from being dispatched. One at a time: the application sets it, and
// takes it away (owner: who set it; a later one stays).
using THook = std::function<void(MSG& msg, bool& handled)>;
void SetHook(THook hook, const void* owner);
void ClearHook(const void* owner);

// While it lives, the keys of a dialog are handled before dispatch: keys
// (Enter, Esc; true when it took the message), then the system's dialog
// navigation. Scopes nest: the innermost dialog in front has the keys.
class TDialogScope {
  public:
    TDialogScope(HWND dialog, std::function<bool(const MSG&)> keys);
    ~TDialogScope();
    TDialogScope(const TDialogScope&) = delete;
    TDialogScope& operator=(const TDialogScope&) = delete;

  private:
    friend bool TakeDialogKeys(MSG& msg);
    HWND dialog_;
    std::function<bool(const MSG&)> keys_;
    TDialogScope* outer_;
};

enum class TPumped {
    None,    // the queue was empty
    Message, // one message was handled
    Quit,    // the quit message was taken (its exit code in exitCode)
};

// Takes one message and handles it; wait: sleeps until one arrives.
TPumped PumpOne(bool wait, int* exitCode = nullptr);
// Handles every message waiting, then returns; false when the quit message
// was among them: it is put back for the loop that owns it.
bool PumpWaiting();
// Sleeps until a message newer than the last look at the queue arrives (a
// message sent by another thread or program too), or maxMs pass.
void WaitForMessage(DWORD maxMs);

} // namespace forms::pump
