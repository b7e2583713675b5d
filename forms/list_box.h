#pragma once
// A single-choice list. Its items hold any UTF-16 text (a Unicode window);
// Item and Add speak the code page, WideItem and AddWide the whole text.
#include "forms/window.h"

#include <functional>
#include <string>
#include <string_view>

namespace forms {

class TListBox : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p);
    void Clear();
    void Add(std::string_view text);
    void AddWide(std::u16string_view text);
    std::string Item(int index) const;
    std::u16string WideItem(int index) const;
    int Count() const;
    int ItemIndex() const; // -1 when none is selected
    void SetItemIndex(int index);
    std::function<void()> onSelect, onDoubleClick;

  protected:
    bool Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

} // namespace forms
