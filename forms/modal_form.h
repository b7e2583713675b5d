#pragma once
// A form shown modally: the other windows of the thread are disabled while it
// runs its own message loop, Enter presses the default button and Esc the
// cancel button, and the close box ends it with IDCANCEL.
#include "form.h"
#include "push_button.h"

#include <functional>

namespace forms {

class TModalForm : public TForm {
public:
    explicit TModalForm(TApplication& app);

    // Makes the window when needed, shows it in front and returns the modal
    // result once one is set (or the application is ending: IDCANCEL).
    int ShowModal();
    // Setting a non-zero result ends ShowModal's loop.
    int modalResult = 0;

    TPushButton* defaultButton = nullptr; // borrowed: pressed by Enter
    TPushButton* cancelButton = nullptr;  // borrowed: pressed by Esc
    // Runs once the form is shown, before its loop takes the first message.
    std::function<void()> onShown;

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    // True when the message was a dialog key and has been handled.
    bool DialogKey(const MSG& msg);
};

} // namespace forms
