#pragma once
// A picture drawn by its owner, stretched to the control's size, that reports
// mouse presses.
#include "forms/window.h"

#include <functional>

namespace forms {

class TImage : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p);
    std::function<void(HDC dc, const RECT& area)> paint;
    // Any mouse button pressed over the picture (the message: WM_LBUTTONDOWN ...).
    std::function<void(UINT message)> onMouseDown;

  protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

} // namespace forms
