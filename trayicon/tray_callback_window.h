#pragma once
// The hidden window that hears the shell for every tray icon of a list: a
// zero-size child of the form of the list's first icon, made once and gone
// with that form. The shell sends it CallbackMessage with the icon's number in
// wParam and the mouse message in lParam. It also watches its form for the
// shell's "TaskbarCreated" broadcast (which reaches top-level windows only), so
// that the icons come back when the taskbar restarts.
#include "forms/window.h"

class TTrayIconList;

class TTrayCallbackWindow : public forms::TWindow {
  public:
    static constexpr UINT CallbackMessage = 0x04C8; // WM_USER + 200

    explicit TTrayCallbackWindow(TTrayIconList& icons) : icons_(icons) {}
    // The window's handle, made as a child of owner when there is none yet (or
    // when the form it lived in is gone). Null when it cannot be made.
    HWND Ensure(HWND owner);

  protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    TTrayIconList& icons_;
};
