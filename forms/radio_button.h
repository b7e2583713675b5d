#pragma once
// Radio buttons and the group that keeps one of them checked. The group is ours,
// not the system's: buttons of one group may stand on different windows and
// between other controls in any order.
#include "forms/window.h"

#include <functional>
#include <vector>

namespace forms {

class TRadioGroup;

class TRadioButton : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p);
    bool Checked() const;
    void SetChecked(bool checked);
    std::function<void()> onClick; // after the group has moved its check here

  protected:
    bool Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    friend class TRadioGroup;
    TRadioGroup* group_ = nullptr; // borrowed
};

class TRadioGroup {
  public:
    // The buttons in index order (borrowed; they outlive the group's use).
    void Add(TRadioButton& button);
    // The checked button's index, or -1.
    int ItemIndex() const;
    // Checks button index and unchecks the others; -1 unchecks all.
    void SetItemIndex(int index);
    std::function<void()> onChange; // a button was clicked

  private:
    friend class TRadioButton;
    void Clicked(TRadioButton& button);
    std::vector<TRadioButton*> buttons_;
};

} // namespace forms
