#pragma once
// Hints shown as tool tips: one tool-tip window per form, one tool per control.
#include <windows.h>

#include <string_view>

namespace forms {

class THints {
  public:
    THints() = default;
    THints(const THints&) = delete;
    THints& operator=(const THints&) = delete;
    ~THints();

    void Attach(HWND form); // borrowed: the form that owns the tool tips
    // Shows text while the mouse rests on the window (the form or a control); a
    // label is made to hear the mouse for it.
    bool Add(HWND tool, std::string_view text);
    // Forgets the tool of a window (one that is gone or has no hint now).
    void Remove(HWND tool);
    void SetEnabled(bool on);
    HWND Handle() const { return tip_; }
    // The text registered for a window ("" when none).
    std::string Text(HWND tool) const;

  private:
    HWND form_ = nullptr;
    HWND tip_ = nullptr; // destroyed with its owner form, or here
};

} // namespace forms
