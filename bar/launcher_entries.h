#pragma once
// The launcher menu as the settings' launcher tables make it: eight main
// entries, each a program of its own or the title of a sub-menu of eight
// programs. Kept apart from any window so it can be checked as data.
#include "engine/win_set.h"

#include <array>
#include <string>

// One launching item. Its tag numbers the 72 items: tags 1 to 8 start the main
// entries, tags 8k + 1 to 8k + 8 the entries of sub-menu k.
struct TLauncherItem {
    int Tag = 0;
    std::string Caption;
    bool Visible = false;
};

// Main entry k: either its direct item or its sub-menu title is visible.
struct TLauncherMainEntry {
    TLauncherItem Direct;
    std::string SubMenuCaption;
    bool SubMenuVisible = false;
    std::array<TLauncherItem, LauncherEntries> SubItems;
};

using TLauncherMenuModel = std::array<TLauncherMainEntry, LauncherEntries>;

// Captions and visibility from the names and modes; the commands are read only
// when an item is chosen, so an item with a name and no command is offered.
TLauncherMenuModel BuildLauncherMenu(const TBarState& shared);

// Flat entry number (row * 8 + entry) of the item with this tag, or -1.
int LauncherEntryOfTag(int tag);

// The command of flat entry n (0..71), as stored; "" when the entry has none
// or n is out of range.
std::u16string LauncherCommand(const TBarState& shared, int entry);
