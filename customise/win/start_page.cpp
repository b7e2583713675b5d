/*
 * Lets the user choose which windows open at start-up and the start folders of A and B. Build
 * creates the controls and wires their handlers, and has to run before Load and Commit use them.
 * Load copies the shared settings into the radios, the drafts and the edits. Typing and browsing
 * then change only the drafts in the context, and the shared settings stay as they were until
 * Commit writes them.
 */
#include "customise/win/start_page.h"

#include "customise/win/customise_ids.h"

namespace ids = customise_ids;

void TStartPage::Build(forms::TTabPage& page) {
    const HWND p = page.Handle();
    bootPanel.bevelOuter = forms::TBevel::Lowered;
    bootPanel.Create(p, At(ids::BootPanel, 8, 8, 304, 82));
    // The radios are children of the panel, so their positions count from its corner: 12, 8 here
    // is 20, 16 on the page.
    const HWND b = bootPanel.Handle();
    bootAsAtExitRadio.Create(b, At(ids::BootAsAtExitRadio, 12, 8, 280, 18, "終了時の窓状態で起動"));
    bootAOnlyRadio.Create(b, At(ids::BootAOnlyRadio, 12, 32, 280, 18, "常にＡ窓のみで起動"));
    bootBothRadio.Create(b, At(ids::BootBothRadio, 12, 56, 280, 18, "常に両窓で起動"));
    // The order of these calls gives each radio its index, which Load and Commit cast from and to
    // TBootWindows.
    bootRadios.Add(bootAsAtExitRadio);
    bootRadios.Add(bootAOnlyRadio);
    bootRadios.Add(bootBothRadio);
    folderAHeading.Create(p, At(0, 10, 100, 200, 16, "起動ﾃﾞｨﾚｸﾄﾘ Ａ"), context_.font);
    startFolderAEdit.Create(p, At(ids::StartFolderAEdit, 8, 118, 276, 21));
    startFolderABrowseButton.Create(p, At(ids::StartFolderABrowseButton, 288, 118, 24, 21, "..."));
    folderBHeading.Create(p, At(0, 10, 146, 200, 16, "起動ﾃﾞｨﾚｸﾄﾘ Ｂ"), context_.font);
    startFolderBEdit.Create(p, At(ids::StartFolderBEdit, 8, 164, 276, 21));
    startFolderBBrowseButton.Create(p, At(ids::StartFolderBBrowseButton, 288, 164, 24, 21, "..."));

    context_.hints.Add(bootPanel.Handle(), "起動時の窓の指定");
    context_.hints.Add(startFolderAEdit.Handle(), "起動ﾃﾞｨﾚｸﾄﾘＡ");
    context_.hints.Add(startFolderABrowseButton.Handle(), "参照Ａ");
    context_.hints.Add(startFolderBEdit.Handle(), "起動ﾃﾞｨﾚｸﾄﾘＢ");
    context_.hints.Add(startFolderBBrowseButton.Handle(), "参照Ｂ");

    // The handlers capture this, so the page must stay at its address while they can run.
    startFolderABrowseButton.onClick = [this] {
        context_.browse(true, [this](const std::u16string& folder) {
            // Set here directly, so the draft does not depend on SetWideText raising onChange.
            context_.drafts.explorerFolderA = folder;
            startFolderAEdit.SetWideText(folder);
        });
    };
    startFolderBBrowseButton.onClick = [this] {
        context_.browse(true, [this](const std::u16string& folder) {
            context_.drafts.explorerFolderB = folder;
            startFolderBEdit.SetWideText(folder);
        });
    };
    // What is typed is what a user expects to be kept.
    startFolderAEdit.onChange = [this] {
        context_.drafts.explorerFolderA = startFolderAEdit.WideText();
    };
    startFolderBEdit.onChange = [this] {
        context_.drafts.explorerFolderB = startFolderBEdit.WideText();
    };
}

void TStartPage::Load() {
    const TBarState& s = context_.shared;
    // The radios stand in the codes' order; the settings hold only these codes.
    bootRadios.SetItemIndex(static_cast<int>(s.Boot));
    context_.drafts.explorerFolderA = s.Adir;
    context_.drafts.explorerFolderB = s.Bdir;
    startFolderAEdit.SetWideText(context_.drafts.explorerFolderA);
    startFolderBEdit.SetWideText(context_.drafts.explorerFolderB);
}

void TStartPage::Commit() {
    TBarState& s = context_.shared;
    s.Boot = static_cast<TBootWindows>(bootRadios.ItemIndex()); // one is always chosen
    s.Adir = context_.drafts.explorerFolderA;
    s.Bdir = context_.drafts.explorerFolderB;
}
