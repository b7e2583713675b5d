#pragma once
// A tab control with its pages: the pages are children of the tab control, laid
// over its display area, and only the selected one is shown.
#include "forms/tab_page.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace forms {

class TTabControl : public TWindow {
  public:
    bool Create(HWND parent, const TCreateParams& p);
    // Every tab this wide (0: as wide as its caption); set before pages are added.
    void SetTabWidth(int width, int height);
    // A new page at the end, with its tab; owned by the tab control.
    TTabPage& AddPage(std::string_view caption);
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabPage& Page(int index) { return *pages_[static_cast<std::size_t>(index)]; }
    int PageIndex() const;
    // Selects the tab and shows its page (onChange does not run).
    void SetPageIndex(int index);
    std::function<void()> onChange; // the user chose another tab

  protected:
    bool Reflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    RECT PageRect() const;
    void ShowSelectedPage();
    std::vector<std::unique_ptr<TTabPage>> pages_;
};

} // namespace forms
