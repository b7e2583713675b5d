#pragma once
// A captioned frame that holds controls: they are its children, so hiding the
// frame hides them, and it passes their notifications on to them.
#include "forms/window.h"

namespace forms {

class TGroupBox : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p);

  protected:
    // The system's group box leaves its inside to its parent, which does not
    // paint under a child: the box fills it itself.
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

} // namespace forms
