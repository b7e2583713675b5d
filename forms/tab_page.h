#pragma once
// One page of a tab control: a plain surface for the page's controls.
#include "forms/window.h"

namespace forms {

class TTabPage : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p);

  protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
};

} // namespace forms
