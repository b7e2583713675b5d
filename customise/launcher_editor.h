#pragma once
// The launcher menu editor without its windows: the eight main entries, the
// sub-menu of the one being edited, and every register, delete and move, all
// working on the shared tables at once. The page copies what it shows from
// here after each step and hands typed texts in.
#include "common/program_command.h"
#include "customise/customise_drafts.h"
#include "engine/win_set.h"

#include <array>
#include <string>
#include <utility>

// The command to store for a box that shows the program name and arguments of
// working (CmdNameArgs): working whole while the box shows it unchanged,
// nothing for a box left empty, otherwise the box's text behind the folder
// of working's program.
std::u16string CommittedCommand(const std::u16string& working, const std::u16string& boxText,
                                const TProgramPlaces& places);

class TLauncherEditor {
  public:
    // places: where the commands' programs are found, for the split of each
    // command into its box and its folder.
    TLauncherEditor(TBarState& shared, TCustomiseDrafts& drafts, TProgramPlaces places)
        : shared_(shared), drafts_(drafts), places_(std::move(places)) {}

    // What the page shows.
    std::array<std::string, LauncherEntries> mainItems; // the main list's items
    std::string mainNameText;                           // the main list's edit field
    std::u16string mainCommandText; // program name and arguments of the main entry
    bool isTitle = false;           // the main entry is shown as a sub-menu title
    std::array<std::string, LauncherEntries> subItems;
    std::string subNameText;
    std::u16string subCommandText;

    int MainEntry() const { return drafts_.mainEntry; }
    int SubEntry() const { return drafts_.subEntry; }

    // Shows the tables: main entry 0 and sub-entry 0 of its sub-menu.
    void Fill();
    // Shows the stored title state of the main entry (the check box is only a view).
    void ShowTitleState();
    void SelectMain(int entry);
    void SelectSub(int entry);
    // Stores the texts of the page as the entry being edited.
    void RegisterMain();
    void DeleteMain();
    void RegisterSub();
    void DeleteSub();
    // Exchange with the neighbour, a main entry together with its sub-menu.
    void MoveMainUp();
    void MoveMainDown();
    void MoveSubUp();
    void MoveSubDown();
    // A picked file for the entry: kept whole, shown as name and arguments.
    void PickMainCommand(const std::u16string& command);
    void PickSubCommand(const std::u16string& command);

  private:
    void ShowSubMenu();
    void ExchangeMain(int upper); // entries upper and upper + 1
    void ExchangeSub(int upper);
    int SubRow() const { return drafts_.mainEntry + 1; }

    TBarState& shared_;
    TCustomiseDrafts& drafts_;
    TProgramPlaces places_;
};
