/*
 * Turns the launcher tables into menu data, and a chosen tag back into its stored command. Row 0
 * holds the main entries, row k + 1 the sub-menu of main entry k.
 */
#include "bar/launcher_entries.h"

TLauncherMenuModel BuildLauncherMenu(const TBarState& shared) {
    TLauncherMenuModel menu;
    for (int k = 0; k < LauncherEntries; ++k) {
        TLauncherMainEntry& main = menu[k];
        const std::string name = shared.AppName[0][k].Str();
        const bool isTitle = shared.AppMode[k] != TLauncherEntryKind::Program;
        main.Direct = {k + 1, name, !name.empty() && !isTitle};
        main.SubMenuCaption = name;
        main.SubMenuVisible = isTitle; // even with no name and no entries
        for (int e = 0; e < LauncherEntries; ++e) {
            const std::string sub = shared.AppName[k + 1][e].Str();
            // For k = 2 and e = 2 the tag is 27; LauncherEntryOfTag makes it 26, which
            // LauncherCommand reads as row 3, column 2.
            main.SubItems[e] = {8 * (k + 1) + e + 1, sub, !sub.empty()};
        }
    }
    return menu;
}

int LauncherEntryOfTag(int tag) {
    return tag >= 1 && tag <= LauncherStoredRows * LauncherEntries ? tag - 1 : -1;
}

std::u16string LauncherCommand(const TBarState& shared, int entry) {
    if (entry < 0 || entry >= LauncherStoredRows * LauncherEntries)
        return {};
    return shared.AppPath[entry / LauncherEntries][entry % LauncherEntries];
}
