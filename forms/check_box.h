#pragma once
// A check box that checks and unchecks itself when clicked.
#include "forms/window.h"

#include <functional>

namespace forms {

class TCheckBox : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p);
    bool Checked() const;
    void SetChecked(bool checked);
    std::function<void()> onClick; // after the check has changed

  protected:
    bool Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

} // namespace forms
