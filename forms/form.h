#pragma once
// A top-level form, owned by the application window. Creation parameters can be
// changed by a derived form (a borderless bar, a dialog frame) before the window
// is made.
#include "forms/font.h"
#include "forms/hints.h"
#include "forms/window.h"

#include <functional>
#include <memory>

namespace forms {

class TApplication;
class TPopupMenu;

class TForm : public TWindow {
  public:
    explicit TForm(TApplication& app);
    ~TForm() override;

    // Makes the window (hidden); caption, bounds and style come from CreateParams.
    bool Create();
    void Show(int showCommand = SW_SHOW);
    void Close(); // asks onCloseQuery, then destroys the window

    TApplication& Application() const { return app_; }

    // Puts the form into the topmost band (or out of it) with SetWindowPos and
    // the given flags, the owner of the form left as it is.
    void SetTopMost(bool on, UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    bool TopMost() const;

    // Sets the bounds; a place where the window would lie on no monitor (one
    // since removed, a smaller screen) comes onto the nearest monitor's work
    // area instead, its size kept where it fits. A place on a monitor is kept.
    void SetBoundsOnAMonitor(int x, int y, int w, int h);
    // The bounds the window had when it was last not minimised: where a
    // restore puts it back (after a maximise, the maximised bounds). While it
    // is not minimised, its bounds.
    RECT RestoredBounds() const;

    std::string caption;
    int left = CW_USEDEFAULT, top = CW_USEDEFAULT, width = 320, height = 240;
    DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    DWORD exStyle = 0;
    TFont font; // the form's font, inherited by its controls
    COLORREF color = GetSysColor(COLOR_BTNFACE);
    TPopupMenu* popupMenu = nullptr; // borrowed: opened on a right click
    THints hints;                    // tool tips of the form and its controls

    // Events. onMessage sees every message sent or posted to the form before it
    // is handled, as a message map would; setting handled stops it there.
    std::function<void()> onDestroy, onResize;
    std::function<bool()> onCloseQuery;
    std::function<void(UINT msg, WPARAM wp, LPARAM lp, bool& handled)> onMessage;

  protected:
    virtual void CreateParams(TCreateParams& p);
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    TApplication& app_;
    TUniqueBrush background_;
    RECT restored_{}; // the bounds before the window was minimised
};

} // namespace forms
