#pragma once
// A standard push button in the font of the window it stands on; the default
// button of a dialog is drawn with the heavier frame.
#include "forms/window.h"

#include <functional>

namespace forms {

class TPushButton : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p, bool isDefault = false);
    void Click(); // as if pressed
    std::function<void()> onClick;

  protected:
    bool Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

} // namespace forms
