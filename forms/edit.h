#pragma once
// A one-line edit box. It is a Unicode window: WideText and SetWideText hold
// any text, a path the code page cannot hold included.
#include "forms/window.h"

#include <functional>

namespace forms {

class TEdit : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p);
    std::function<void()> onChange; // the text was changed by the user or by code

  protected:
    bool Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

} // namespace forms
