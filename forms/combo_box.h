#pragma once
// A drop-down list, with an edit field of its own (editable) or without.
#include "forms/window.h"

#include <functional>
#include <string>
#include <string_view>

namespace forms {

class TComboBox : public TWindow {
  public:
    // p.height is the height with the list dropped down.
    bool Create(HWND parent, const TCreateParams& p, bool editable);
    void Clear();
    void Add(std::string_view text);
    // Puts text in place of item index, keeping the item's place.
    void SetItem(int index, std::string_view text);
    std::string Item(int index) const;
    int Count() const;
    int ItemIndex() const; // -1 when none is selected
    void SetItemIndex(int index);
    std::function<void()> onSelect; // the user chose an item from the list

  protected:
    bool Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
};

} // namespace forms
