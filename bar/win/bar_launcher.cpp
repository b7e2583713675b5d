// What the bar starts besides windows A and B: the launcher menu's entries and
// files dropped on the bar.
#include "bar/win/bar_launcher.h"

#include "bar/launcher_entries.h"
#include "forms/application.h"
#include "forms/wide_paths.h"

void TBarLauncher::MakeMenu() {
    // Sixteen top-level items: each main entry as a direct item and as a
    // sub-menu title; building the menu chooses which of the two is shown.
    for (int k = 0; k < LauncherEntries; ++k) {
        const int tag = k + 1;
        forms::TMenuItem& direct = menu_.Add("", static_cast<UINT>(tag),
                                             [this, tag] { LaunchEntry(LauncherEntryOfTag(tag)); });
        direct.tag = tag;
        forms::TMenuItem& title = menu_.Add("", 0);
        for (int e = 0; e < LauncherEntries; ++e) {
            const int subTag = 8 * (k + 1) + e + 1;
            forms::TMenuItem item;
            item.id = static_cast<UINT>(subTag);
            item.tag = subTag;
            item.onClick = [this, subTag] { LaunchEntry(LauncherEntryOfTag(subTag)); };
            title.items.push_back(std::move(item));
        }
    }
}

void TBarLauncher::BuildMenu() {
    const TLauncherMenuModel model = ::BuildLauncherMenu(shared_);
    auto& items = menu_.Items();
    for (int k = 0; k < LauncherEntries; ++k) {
        const TLauncherMainEntry& entry = model[k];
        forms::TMenuItem& direct = items[2 * k];
        forms::TMenuItem& title = items[2 * k + 1];
        direct.caption = entry.Direct.Caption;
        direct.visible = entry.Direct.Visible;
        title.caption = entry.SubMenuCaption;
        title.visible = entry.SubMenuVisible;
        for (int e = 0; e < LauncherEntries; ++e) {
            title.items[e].caption = entry.SubItems[e].Caption;
            title.items[e].visible = entry.SubItems[e].Visible;
        }
    }
}

void TBarLauncher::LaunchEntry(int entry) {
    // The command is read now, so one registered since the menu was built is used.
    const std::u16string command = LauncherCommand(shared_, entry);
    if (command.empty())
        return;
    ReportFault(engine_.RunCommand(command, SW_SHOWNORMAL));
}

void TBarLauncher::ReportFault(const std::string& message) {
    if (!message.empty())
        tell_(message);
}

void TBarLauncher::OpenDroppedFile(HDROP drop) {
    // Only the first file counts, taken whole as it is named.
    const std::wstring path = forms::DroppedPath(drop);
    DragFinish(drop);
    if (!path.empty())
        ReportFault(engine_.OpenPath(std::u16string(path.begin(), path.end()), SW_SHOW));
    // Then the group is minimised, where the phase lets it: not while a
    // window is awaited, when the group is shown.
    life_.AfterDrop();
}
