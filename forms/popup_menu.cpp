#include "forms/popup_menu.h"

#include <commctrl.h>

namespace forms {

namespace {

// The command item with this id; shownOnly skips hidden items and everything
// under a hidden sub-menu title, as the user would see the menu.
TMenuItem* FindIn(std::deque<TMenuItem>& items, UINT id, bool shownOnly) {
    for (auto& item : items) {
        if (shownOnly && !item.visible)
            continue;
        if (item.items.empty() && item.id == id && item.caption != "-")
            return &item;
        if (TMenuItem* sub = FindIn(item.items, id, shownOnly))
            return sub;
    }
    return nullptr;
}

HMENU BuildMenu(const std::deque<TMenuItem>& items) {
    HMENU menu = CreatePopupMenu();
    for (const auto& item : items) {
        if (!item.visible)
            continue;
        if (item.caption == "-") {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING | (item.checked ? MF_CHECKED : 0u) | (item.enabled ? 0u : MF_GRAYED);
        if (!item.items.empty())
            AppendMenuA(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(BuildMenu(item.items)),
                        item.caption.c_str());
        else
            AppendMenuA(menu, flags, item.id, item.caption.c_str());
    }
    return menu;
}

} // namespace

TMenuItem& TPopupMenu::Add(std::string caption, UINT id, std::function<void()> onClick) {
    TMenuItem item;
    item.caption = std::move(caption);
    item.id = id;
    item.onClick = std::move(onClick);
    items_.push_back(std::move(item));
    return items_.back();
}

TMenuItem* TPopupMenu::Find(UINT id) {
    return FindIn(items_, id, false);
}

TUniqueMenu TPopupMenu::Build() const {
    return TUniqueMenu(BuildMenu(items_));
}

namespace {
// A tool tip shown for the control that opened the menu would cover its first
// items until it times out: the program's tool tips close as a menu opens.
BOOL CALLBACK CloseToolTip(HWND window, LPARAM) {
    char cls[32] = {};
    GetClassNameA(window, cls, sizeof cls);
    if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0)
        SendMessageA(window, TTM_POP, 0, 0);
    return TRUE;
}
} // namespace

UINT TPopupMenu::Popup(HWND owner, POINT screen) {
    EnumThreadWindows(GetCurrentThreadId(), CloseToolTip, 0);
    TUniqueMenu menu = Build();
    // The owner must be in front, or the menu would not close on a click elsewhere.
    SetForegroundWindow(owner);
    const UINT id = static_cast<UINT>(
        TrackPopupMenu(menu.Get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                       screen.x, screen.y, 0, owner, nullptr));
    PostMessageA(owner, WM_NULL, 0, 0);
    if (id != 0)
        Select(id);
    return id;
}

bool TPopupMenu::Select(UINT id) {
    TMenuItem* item = FindIn(items_, id, true);
    if (!item || !item->enabled)
        return false;
    if (item->onClick) {
        // Copy: the handler may change the menu it belongs to.
        const auto handler = item->onClick;
        handler();
    }
    return true;
}

} // namespace forms
