// What the bar starts besides windows A and B: the launcher menu's entries and
// files dropped on the bar; and the tray icon that stands for the group.
#include "bar/launcher_entries.h"
#include "bar/win/bar_form.h"
#include "bar/win/bar_glyphs.h"
#include "bar/win/bar_ids.h"
#include "forms/application.h"
#include "forms/wide_paths.h"

void TBarForm::MakeLauncherMenu() {
    // Sixteen top-level items: each main entry as a direct item and as a
    // sub-menu title; building the menu chooses which of the two is shown.
    for (int k = 0; k < LauncherEntries; ++k) {
        const int tag = k + 1;
        forms::TMenuItem& direct = launcherMenu.Add(
            "", static_cast<UINT>(tag), [this, tag] { LaunchEntry(LauncherEntryOfTag(tag)); });
        direct.tag = tag;
        forms::TMenuItem& title = launcherMenu.Add("", 0);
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

void TBarForm::BuildLauncherMenu() {
    const TLauncherMenuModel model = ::BuildLauncherMenu(shared_);
    auto& items = launcherMenu.Items();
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

void TBarForm::LaunchEntry(int entry) {
    // The command is read now, so one registered since the menu was built is used.
    const std::u16string command = LauncherCommand(shared_, entry);
    if (command.empty())
        return;
    ReportLaunchFault(engine_.RunCommand(command, SW_SHOWNORMAL));
}

void TBarForm::ReportLaunchFault(const std::string& message) {
    if (!message.empty())
        showNotice(message);
}

void TBarForm::OpenDroppedFile(HDROP drop) {
    // Only the first file counts, taken whole as it is named.
    const std::wstring path = forms::DroppedPath(drop);
    DragFinish(drop);
    if (!path.empty())
        ReportLaunchFault(engine_.OpenPath(std::u16string(path.begin(), path.end()), SW_SHOW));
    // Then the group is minimised, where the phase lets it: not while a
    // window is awaited, when the group is shown.
    life_.AfterDrop();
}

// --- the tray icon

void TBarForm::MakeTrayIcon() {
    try {
        trayIcon = std::make_unique<TTrayIcon>(trayIcons, *this);
    } catch (const TTrayError& e) {
        Application().ShowError(e.what());
        return;
    }
    trayPicture_.Reset(MakeProgramIcon(GetSystemMetrics(SM_CXSMICON)));
    trayIcon->SetIcon(trayPicture_.Get());
    trayIcon->SetTipHelp("Wingbar");
    trayIcon->leftMenu = &systemMenu;
    trayIcon->rightMenu = &launcherMenu;
    trayIcon->onDblClick = [this] { TrayDoubleClick(); };
}

void TBarForm::ShowTrayIcon(bool visible) {
    if (!trayIcon)
        return;
    try {
        trayIcon->SetVisible(visible);
    } catch (const TTrayError& e) {
        Application().ShowError(e.what());
    }
}

void TBarForm::TrayDoubleClick() {
    life_.TrayToggle();
}
