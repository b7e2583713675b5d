#pragma once
// A horizontal scroll bar control used as a slider: its position stays within
// its range whatever the scroll messages ask for.
#include "forms/window.h"

#include <functional>

namespace forms {

class TScrollBar : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p);
    void SetRange(int minimum, int maximum);
    int Minimum() const { return min_; }
    int Maximum() const { return max_; }
    int largeChange = 1;
    int smallChange = 1;
    int Position() const;
    // Held to the range; onChange runs when the position changes.
    void SetPosition(int position);
    std::function<void()> onChange;

  protected:
    bool Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    int min_ = 0, max_ = 100;
};

} // namespace forms
