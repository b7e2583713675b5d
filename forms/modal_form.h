#pragma once
// A form shown modally: the other windows of the thread are disabled while it
// runs its own message loop, Enter presses the default button and Esc the
// cancel button, and the close box ends it with IDCANCEL.
#include "forms/form.h"
#include "forms/push_button.h"

#include <functional>
#include <vector>

namespace forms {

// The modal windows this thread shows now, from the top of the z-order down:
// its modal forms and the system's dialogs (message boxes, file dialogs).
std::vector<HWND> ModalWindows();
// The one of them that takes input now (the innermost one shown), or none.
HWND InputModalWindow();
// Brings that form to the front and activates it; false when none is shown.
// A click on a window it disabled calls it, so the form is never lost behind
// other windows.
bool BringModalToFront();

class TModalForm : public TForm {
  public:
    explicit TModalForm(TApplication& app);

    // A fixed dialog frame with only the close box, sized for this client area
    // (pixels at 96 pixels per inch, made for the screen's resolution); call
    // before the window is made.
    void SetDialogFrame(int clientWidth, int clientHeight);

    // Makes the window when needed, shows it in front and returns the modal
    // result once one is set (or the application is ending: IDCANCEL).
    int ShowModal();
    // Setting a non-zero result ends ShowModal's loop.
    int modalResult = 0;

    // The buttons pressed by Enter and by Esc (borrowed).
    void SetDefaultButton(TPushButton& button) { defaultButton_ = &button; }
    void SetCancelButton(TPushButton& button) { cancelButton_ = &button; }
    // Runs once the form is shown, before its loop takes the first message.
    std::function<void()> onShown;

    // The resolution the form is laid out for. On WM_DPICHANGED the form keeps
    // its client area's designed size at the new resolution, placed at the
    // suggested rectangle's top left, and its font and controls are scaled.
    int Dpi() const { return dpi_; }

  protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    // After the controls are scaled: what a form lays out beyond them.
    virtual void ResolutionChanged(int /*oldDpi*/, int /*newDpi*/) {}

  private:
    // True when the message was a dialog key and has been handled.
    bool DialogKey(const MSG& msg);
    TPushButton* defaultButton_ = nullptr;
    TPushButton* cancelButton_ = nullptr;
    int dpi_;
    void ChangeResolution(int dpi, const RECT& suggested);
};

} // namespace forms
