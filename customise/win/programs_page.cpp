/*
 * Builds and runs the page that assigns a program to each of the two windows: a fixed Explorer row
 * and two user programs, with one column of radios for window A and one for window B. Load fills
 * the controls and the command drafts from the shared state, and a browse button updates a draft
 * together with its edit. Commit writes everything back, after which the dialog compares the
 * program choices with the old ones to decide which windows to relaunch.
 */
#include "customise/win/programs_page.h"

#include "customise/launcher_editor.h"
#include "customise/win/customise_ids.h"
#include "engine/cmd_text.h"

namespace ids = customise_ids;

namespace {
// Rows of the three programs, top of each row on the page.
constexpr int RowTop[3] = {40, 74, 108};
// Top of both group boxes on the page. The radios are children of those boxes, so this is
// subtracted from their row positions.
constexpr int GroupTop = 16;
} // namespace

void TProgramsPage::Build(forms::TTabPage& page) {
    const HWND p = page.Handle();
    windowAGroup.Create(p, At(ids::WindowAGroup, 6, GroupTop, 38, 122, "窓Ａ"));
    windowBGroup.Create(p, At(ids::WindowBGroup, 276, GroupTop, 38, 122, "窓Ｂ"));
    forms::TRadioButton* aRadios[3] = {&aExplorerRadio, &aUserProgram1Radio, &aUserProgram2Radio};
    forms::TRadioButton* bRadios[3] = {&bExplorerRadio, &bUserProgram1Radio, &bUserProgram2Radio};
    const char* rowHints[3] = {"ｴｸｽﾌﾟﾛｰﾗ指定", "ﾕｰｻﾞ指定1", "ﾕｰｻﾞ指定2"};
    for (int row = 0; row < 3; ++row) {
        // Turns a page position into one inside the group box, 2 lower than the row's top to line
        // up with the text: the rows give 26, 60 and 94, and the first lands at 16 + 26 = 42 on
        // the page, level with explorerKeyLabel.
        const int y = RowTop[row] - GroupTop + 2;
        // The ids are counted up from the Explorer radio, so each window's three radio ids must
        // stay consecutive and in row order in customise_ids.h.
        aRadios[row]->Create(windowAGroup.Handle(), At(ids::AExplorerRadio + row, 12, y, 16, 16));
        bRadios[row]->Create(windowBGroup.Handle(), At(ids::BExplorerRadio + row, 12, y, 16, 16));
        // Adding in row order makes a radio's index equal its row, which Load and Commit cast to
        // and from TWindowProgram.
        windowAPrograms.Add(*aRadios[row]);
        windowBPrograms.Add(*bRadios[row]);
        context_.hints.Add(aRadios[row]->Handle(), rowHints[row]);
        context_.hints.Add(bRadios[row]->Handle(), rowHints[row]);
    }
    keyHeading.Create(p, At(0, 50, 20, 80, 16, "ｷｰﾜｰﾄﾞ"), context_.font);
    commandHeading.Create(p, At(0, 136, 20, 100, 16, "実行ﾌｧｲﾙ"), context_.font);
    explorerKeyLabel.Create(p, At(ids::ExplorerKeyLabel, 50, RowTop[0] + 2, 82, 16), context_.font);
    explorerExeLabel.Create(
        p, At(ids::ExplorerExeLabel, 136, RowTop[0] + 2, 132, 16, "explorer.exe"), context_.font);
    userProgram1KeyEdit.Create(p, At(ids::UserProgram1KeyEdit, 48, RowTop[1], 84, 21));
    userProgram1CommandEdit.Create(p, At(ids::UserProgram1CommandEdit, 136, RowTop[1], 110, 21));
    userProgram1BrowseButton.Create(
        p, At(ids::UserProgram1BrowseButton, 248, RowTop[1], 22, 21, "..."));
    userProgram2KeyEdit.Create(p, At(ids::UserProgram2KeyEdit, 48, RowTop[2], 84, 21));
    userProgram2CommandEdit.Create(p, At(ids::UserProgram2CommandEdit, 136, RowTop[2], 110, 21));
    userProgram2BrowseButton.Create(
        p, At(ids::UserProgram2BrowseButton, 248, RowTop[2], 22, 21, "..."));
    inetCheck.Create(p, At(ids::InetCheck, 10, 148, 290, 18, "ｲﾝﾀｰﾈｯﾄｴｸｽﾌﾟﾛｰﾗは管理外"));

    context_.hints.Add(windowAGroup.Handle(), "窓Ａ指定");
    context_.hints.Add(windowBGroup.Handle(), "窓Ｂ指定");
    context_.hints.Add(userProgram1KeyEdit.Handle(), "ｷｰﾜｰﾄﾞ1");
    context_.hints.Add(userProgram1CommandEdit.Handle(), "実行指定1");
    context_.hints.Add(userProgram1BrowseButton.Handle(), "参照1");
    context_.hints.Add(userProgram2KeyEdit.Handle(), "ｷｰﾜｰﾄﾞ2");
    context_.hints.Add(userProgram2CommandEdit.Handle(), "実行指定2");
    context_.hints.Add(userProgram2BrowseButton.Handle(), "参照2");
    context_.hints.Add(inetCheck.Handle(), "IEを制御対象から外す");

    userProgram1BrowseButton.onClick = [this] {
        // The callback runs only once a file has been chosen, so a cancelled picker leaves both
        // draft and edit as they were. The draft takes the whole path, the edit only the display
        // text made from it.
        context_.browse(false, [this](const std::u16string& file) {
            context_.drafts.userProgram1Command = file;
            userProgram1CommandEdit.SetWideText(CmdNameArgs(file, context_.engine.CommandPlaces()));
        });
    };
    userProgram2BrowseButton.onClick = [this] {
        context_.browse(false, [this](const std::u16string& file) {
            context_.drafts.userProgram2Command = file;
            userProgram2CommandEdit.SetWideText(CmdNameArgs(file, context_.engine.CommandPlaces()));
        });
    };
}

void TProgramsPage::Load() {
    const TBarState& s = context_.shared;
    // AFile and AKey belong to user program 1 and BFile and BKey to user program 2, not to windows
    // A and B: either window can choose either program.
    context_.drafts.userProgram1Command = s.AFile;
    context_.drafts.userProgram2Command = s.BFile;
    explorerKeyLabel.SetWideText(s.ExplorerKey);
    const TProgramPlaces places = context_.engine.CommandPlaces();
    userProgram1CommandEdit.SetWideText(CmdNameArgs(context_.drafts.userProgram1Command, places));
    userProgram2CommandEdit.SetWideText(CmdNameArgs(context_.drafts.userProgram2Command, places));
    userProgram1KeyEdit.SetWideText(s.AKey);
    userProgram2KeyEdit.SetWideText(s.BKey);
    // The rows stand in the codes' order; the settings hold only these codes.
    windowAPrograms.SetItemIndex(static_cast<int>(s.WinSet.AppA));
    windowBPrograms.SetItemIndex(static_cast<int>(s.WinSet.AppB));
    // The box is worded as an exclusion, so it is checked when the browser's windows are not
    // bound. Commit turns it back the same way.
    inetCheck.SetChecked(s.Inet != TBrowserWindows::Bound);
}

// The dialog reads AppA and AppB before this call and again after it, and closes and relaunches a
// window only if its value differs. A new command or keyword for a program that stays chosen does
// not count as such a change.
void TProgramsPage::Commit() {
    TBarState& s = context_.shared;
    // One row of each group is always chosen: Load chose it.
    s.WinSet.AppA = static_cast<TWindowProgram>(windowAPrograms.ItemIndex());
    s.WinSet.AppB = static_cast<TWindowProgram>(windowBPrograms.ItemIndex());
    const TProgramPlaces places = context_.engine.CommandPlaces();
    // The edit holds only display text and may have been typed over, so the draft's full command
    // and the edit's text are both handed over to settle what is stored. The places are obtained
    // as they were for the display text, so the two can be compared on the same terms.
    s.AFile = CommittedCommand(context_.drafts.userProgram1Command,
                               userProgram1CommandEdit.WideText(), places);
    s.BFile = CommittedCommand(context_.drafts.userProgram2Command,
                               userProgram2CommandEdit.WideText(), places);
    s.AKey = userProgram1KeyEdit.WideText();
    s.BKey = userProgram2KeyEdit.WideText();
    s.Inet = inetCheck.Checked() ? TBrowserWindows::Skipped : TBrowserWindows::Bound;
}
