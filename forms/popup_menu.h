#pragma once
// A pop-up menu kept as data (captions, ids, check marks, handlers) and built
// into a system menu only when shown, so code and tests can read the items and
// select one without the modal menu loop.
#include "forms/handles.h"

#include <deque>
#include <functional>
#include <string>

namespace forms {

struct TMenuItem {
    std::string caption; // "-" makes a separator
    UINT id = 0;
    bool checked = false;
    bool enabled = true;
    bool visible = true; // a hidden item is left out of the menu, sub-menu and all
    int tag = 0;         // a number of the owner's, e.g. which entry the item starts
    std::function<void()> onClick;
    std::deque<TMenuItem> items; // a sub-menu when not empty (items keep their places)
};

class TPopupMenu {
  public:
    // The item added; it stays where it is while more items are added.
    TMenuItem& Add(std::string caption, UINT id, std::function<void()> onClick = {});
    std::deque<TMenuItem>& Items() { return items_; }
    const std::deque<TMenuItem>& Items() const { return items_; }
    TMenuItem* Find(UINT id);

    // The system menu for the items as they are now; owned by the caller.
    TUniqueMenu Build() const;
    // Shows the menu at a screen point and runs the chosen item's handler.
    // Returns the chosen id, 0 when the menu was dismissed.
    UINT Popup(HWND owner, POINT screen);
    // Runs the handler of the item with this id; false when there is none.
    bool Select(UINT id);

  private:
    std::deque<TMenuItem> items_;
};

} // namespace forms
