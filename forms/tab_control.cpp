/*
 * Wraps the system tab control and keeps one page window for each tab added. Tab i in the control
 * and entry i in pages_ belong together, since AddPage appends to both. The control alone holds
 * the selection: SetPageIndex changes it from code, a user's choice arrives in Reflected as
 * TCN_SELCHANGE, and both lead to ShowSelectedPage.
 */
#include "forms/tab_control.h"

#include "forms/parent_font.h"

#include <commctrl.h>

#include <string>

namespace forms {

bool TTabControl::Create(HWND parent, const TCreateParams& params) {
    TCreateParams p = params;
    p.parent = parent;
    p.style |= WS_CHILD | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    // Lets dialog keyboard navigation go down into the pages to reach their controls.
    p.exStyle |= WS_EX_CONTROLPARENT;
    if (!CreateSystem(WC_TABCONTROLA, p))
        return false;
    UseParentFont(Handle());
    return true;
}

void TTabControl::SetTabWidth(int width, int height) {
    LONG_PTR style = GetWindowLongPtrA(Handle(), GWL_STYLE);
    style = width > 0 ? (style | TCS_FIXEDWIDTH) : (style & ~static_cast<LONG_PTR>(TCS_FIXEDWIDTH));
    SetWindowLongPtrA(Handle(), GWL_STYLE, style);
    SendMessageA(Handle(), TCM_SETITEMSIZE, 0, MAKELPARAM(width, height));
}

RECT TTabControl::PageRect() const {
    RECT r{};
    GetClientRect(Handle(), &r);
    TabCtrl_AdjustRect(Handle(), FALSE, &r);
    return r;
}

TTabPage& TTabControl::AddPage(std::string_view caption) {
    std::string text(caption);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    const int index = static_cast<int>(pages_.size());
    // The tab goes in before PageRect is asked, because the space left for a page depends on the
    // tabs. With two pages present, the new tab gets index 2.
    SendMessageA(Handle(), TCM_INSERTITEMA, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    auto page = std::make_unique<TTabPage>();
    const RECT r = PageRect();
    TCreateParams p;
    p.style = WS_CHILD | (index == PageIndex() ? WS_VISIBLE : 0u);
    p.x = r.left;
    p.y = r.top;
    p.width = r.right - r.left;
    p.height = r.bottom - r.top;
    page->Create(Handle(), p);
    pages_.push_back(std::move(page));
    return *pages_.back();
}

int TTabControl::PageIndex() const {
    return static_cast<int>(SendMessageA(Handle(), TCM_GETCURSEL, 0, 0));
}

void TTabControl::SetPageIndex(int index) {
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the pages are switched here.
    SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    ShowSelectedPage();
}

void TTabControl::ShowSelectedPage() {
    const int selected = PageIndex();
    // Hiding comes before showing, so two pages do not overlap on screen; with no selection (-1)
    // all pages are hidden.
    for (int i = 0; i < PageCount(); ++i)
        if (i != selected)
            Page(i).SetVisible(false);
    if (selected >= 0 && selected < PageCount())
        Page(selected).SetVisible(true);
}

bool TTabControl::Reflected(UINT msg, WPARAM, LPARAM lp, LRESULT& result) {
    if (msg != WM_NOTIFY || reinterpret_cast<NMHDR*>(lp)->code != TCN_SELCHANGE)
        return false;
    ShowSelectedPage();
    if (onChange)
        onChange();
    result = 0;
    return true;
}

} // namespace forms
