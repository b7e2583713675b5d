#include "customise/launcher_editor.h"

#include "engine/cmd_text.h"

#include <algorithm>
#include <utility>

namespace {
// Brings an index into the tables' range: -1, as from a list with no selection, becomes 0.
int Entry(int n) {
    return std::clamp(n, 0, LauncherEntries - 1);
}
} // namespace

std::u16string CommittedCommand(const std::u16string& working, const std::u16string& boxText,
                                const TProgramPlaces& places) {
    if (boxText == CmdNameArgs(working, places))
        return working;
    if (boxText.find_first_not_of(u" \t") == std::u16string::npos)
        return {};
    return CmdDir(working, places) + boxText;
}

void TLauncherEditor::Fill() {
    for (int i = 0; i < LauncherEntries; ++i)
        mainItems[i] = shared_.AppName[0][i].Str();
    mainNameText = mainItems[0];
    drafts_.mainEntry = 0;
    mainCommandText = CmdNameArgs(shared_.AppPath[0][0], places_);
    drafts_.mainEntryCommand = shared_.AppPath[0][0];
    ShowTitleState();
    ShowSubMenu();
}

void TLauncherEditor::ShowTitleState() {
    isTitle = shared_.AppMode[Entry(drafts_.mainEntry)] != TLauncherEntryKind::Program;
}

void TLauncherEditor::ShowSubMenu() {
    const int row = SubRow();
    for (int j = 0; j < LauncherEntries; ++j)
        subItems[j] = shared_.AppName[row][j].Str();
    subNameText = subItems[0];
    drafts_.subEntry = 0;
    subCommandText = CmdNameArgs(shared_.AppPath[row][0], places_);
    drafts_.subEntryCommand = shared_.AppPath[row][0];
}

void TLauncherEditor::SelectMain(int entry) {
    const int i = drafts_.mainEntry = Entry(entry);
    mainNameText = mainItems[i];
    mainCommandText = CmdNameArgs(shared_.AppPath[0][i], places_);
    drafts_.mainEntryCommand = shared_.AppPath[0][i];
    ShowTitleState();
    ShowSubMenu();
}

void TLauncherEditor::SelectSub(int entry) {
    const int j = drafts_.subEntry = Entry(entry);
    subNameText = subItems[j];
    subCommandText = CmdNameArgs(shared_.AppPath[SubRow()][j], places_);
    drafts_.subEntryCommand = shared_.AppPath[SubRow()][j];
}

void TLauncherEditor::RegisterMain() {
    const int i = Entry(drafts_.mainEntry);
    mainItems[i] = mainNameText; // shown whole; the table keeps 16 bytes
    shared_.AppName[0][i] = mainNameText;
    shared_.AppPath[0][i] = CommittedCommand(drafts_.mainEntryCommand, mainCommandText, places_);
    shared_.AppMode[i] = isTitle ? TLauncherEntryKind::SubMenu : TLauncherEntryKind::Program;
}

// Empties the entry in place. The later entries do not move up, so each keeps its index and with
// it its sub-menu row.
void TLauncherEditor::DeleteMain() {
    const int i = Entry(drafts_.mainEntry);
    mainItems[i].clear();
    mainNameText.clear();
    shared_.AppName[0][i] = "";
    shared_.AppPath[0][i].clear();
    mainCommandText.clear();
}

void TLauncherEditor::RegisterSub() {
    const int j = Entry(drafts_.subEntry);
    subItems[j] = subNameText;
    shared_.AppName[SubRow()][j] = subNameText;
    shared_.AppPath[SubRow()][j] =
        CommittedCommand(drafts_.subEntryCommand, subCommandText, places_);
}

void TLauncherEditor::DeleteSub() {
    const int j = Entry(drafts_.subEntry);
    subItems[j].clear();
    subNameText.clear();
    shared_.AppName[SubRow()][j] = "";
    shared_.AppPath[SubRow()][j].clear();
    subCommandText.clear();
}

// upper must be below the last entry, which the callers check. With upper = 2, main entries 2 and
// 3 change places together with their kinds, and so do rows 3 and 4.
void TLauncherEditor::ExchangeMain(int upper) {
    const int lower = upper + 1;
    mainItems[upper] = shared_.AppName[0][lower].Str();
    mainItems[lower] = shared_.AppName[0][upper].Str();
    std::swap(shared_.AppName[0][upper], shared_.AppName[0][lower]);
    std::swap(shared_.AppPath[0][upper], shared_.AppPath[0][lower]);
    std::swap(shared_.AppMode[upper], shared_.AppMode[lower]);
    // The two sub-menus change places through the scratch row.
    const int rowA = upper + 1, rowB = lower + 1;
    // Row A has to be saved before row B is copied over it, or both sub-menus would end up the
    // same.
    shared_.AppName[LauncherScratchRow] = shared_.AppName[rowA];
    shared_.AppPath[LauncherScratchRow] = shared_.AppPath[rowA];
    shared_.AppName[rowA] = shared_.AppName[rowB];
    shared_.AppPath[rowA] = shared_.AppPath[rowB];
    shared_.AppName[rowB] = shared_.AppName[LauncherScratchRow];
    shared_.AppPath[rowB] = shared_.AppPath[LauncherScratchRow];
}

void TLauncherEditor::MoveMainUp() {
    const int i = Entry(drafts_.mainEntry);
    if (i == 0)
        return;
    ExchangeMain(i - 1);
    // The selection follows the moved entry and reloads the texts from the exchanged tables, so
    // this must come after the exchange.
    SelectMain(i - 1);
}

void TLauncherEditor::MoveMainDown() {
    const int i = Entry(drafts_.mainEntry);
    if (i == LauncherEntries - 1)
        return;
    ExchangeMain(i);
    SelectMain(i + 1);
}

// The shown items are swapped, not read again from the table, so a name shown longer than the
// table keeps stays whole.
void TLauncherEditor::ExchangeSub(int upper) {
    const int row = SubRow(), lower = upper + 1;
    std::swap(shared_.AppName[row][upper], shared_.AppName[row][lower]);
    std::swap(shared_.AppPath[row][upper], shared_.AppPath[row][lower]);
    std::swap(subItems[upper], subItems[lower]);
}

void TLauncherEditor::MoveSubUp() {
    const int j = Entry(drafts_.subEntry);
    if (j == 0)
        return;
    ExchangeSub(j - 1);
    SelectSub(j - 1);
}

void TLauncherEditor::MoveSubDown() {
    const int j = Entry(drafts_.subEntry);
    if (j == LauncherEntries - 1)
        return;
    ExchangeSub(j);
    SelectSub(j + 1);
}

void TLauncherEditor::PickMainCommand(const std::u16string& command) {
    drafts_.mainEntryCommand = command;
    mainCommandText = CmdNameArgs(command, places_);
}

void TLauncherEditor::PickSubCommand(const std::u16string& command) {
    drafts_.subEntryCommand = command;
    subCommandText = CmdNameArgs(command, places_);
}
