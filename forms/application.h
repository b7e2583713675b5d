#pragma once
// The application object: a hidden top-level window that stands for the program
// on the taskbar and owns the main form, the message loop with its message hook
// and idle work, and the program's minimise and restore.
#include "forms/window.h"

#include <functional>
#include <string>
#include <vector>

namespace forms {

class TForm;

class TApplication : public TWindow {
  public:
    TApplication();
    ~TApplication() override;

    // Makes the application window; title is the taskbar text.
    bool Initialize(std::string_view title, HICON icon = nullptr);
    void SetTitle(std::string_view title);
    std::string Title() const { return Text(); }
    HICON Icon() const { return icon_; } // borrowed: the program's resource

    // The form whose closing ends the message loop; it is owned by the
    // application window, which carries the taskbar button.
    void SetMainForm(TForm* form) { mainForm_ = form; }
    TForm* MainForm() const { return mainForm_; }

    // Sees every message the loop takes from the queue before it is dispatched,
    // in every loop and wait of the program (all take them through
    // forms/message_pump.h); setting handled keeps it from being dispatched.
    std::function<void(MSG& msg, bool& handled)> onMessage;
    // Runs while the queue is empty; returns true while more work remains.
    // While messages keep coming, it waits until none came for idleQuietMs, yet
    // never longer than idleMaxWaitMs after its last run: a caller is answered
    // at once, and the work still goes on under a steady stream of requests.
    std::function<bool()> onIdle;
    DWORD idleQuietMs = 20;
    DWORD idleMaxWaitMs = 100;
    // Milliseconds since the loop last saw a message from the user or another
    // program: idle work can do more at a time while nobody is asking.
    DWORD MsSinceAsked() const { return GetTickCount() - lastAsked_; }
    // onActivate and onDeactivate run from the queue after the change of the
    // active application, not inside the call that made it.
    std::function<void()> onActivate, onDeactivate, onMinimize, onRestore;

    // Runs the message loop until the main form is gone; returns the exit code.
    int Run();
    // Dispatches every message waiting in the queue, then returns.
    void ProcessMessages();
    // True when a message was handled (false: the queue was empty).
    bool HandleMessage(bool waitForOne);
    void Terminate();
    bool Terminated() const { return terminated_; }

    void Minimize();
    // Restores the application window and the forms it hid; raiseEvent false
    // when the program restores it itself and needs no onRestore.
    void Restore(bool raiseEvent = true);
    // Hides or shows the application window, and with it the taskbar button.
    void SetTaskbarButtonVisible(bool visible);
    bool Minimized() const;

    // The standard error box of the program, owned by the active form.
    void ShowError(std::string_view text);
    // The same, for a text that may hold characters outside the code page.
    void ShowError(std::wstring_view text);
    int ShowMessageBox(std::string_view text, std::string_view caption, UINT flags);
    int ShowMessageBox(std::wstring_view text, std::string_view caption, UINT flags);

  protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    // Posted to itself when the program becomes (wParam 1) or stops being the
    // active application.
    static constexpr UINT kActivationEvent = WM_APP + 0x100;
    HWND BoxOwner() const; // the window a message box belongs to
    TForm* mainForm_ = nullptr;
    HICON icon_ = nullptr;
    bool terminated_ = false;
    DWORD lastAsked_ = GetTickCount();
    std::vector<HWND> hiddenForms_; // forms hidden by Minimize, shown by Restore
};

} // namespace forms
