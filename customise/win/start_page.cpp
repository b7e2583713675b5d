#include "customise/win/start_page.h"

#include "customise/win/customise_ids.h"

#include <algorithm>

namespace ids = customise_ids;

void TStartPage::Build(forms::TTabPage& page) {
    const HWND p = page.Handle();
    bootPanel.bevelOuter = forms::TBevel::Lowered;
    bootPanel.Create(p, At(ids::BootPanel, 8, 8, 304, 82));
    const HWND b = bootPanel.Handle();
    bootAsAtExitRadio.Create(b, At(ids::BootAsAtExitRadio, 12, 8, 280, 18, "終了時の窓状態で起動"));
    bootAOnlyRadio.Create(b, At(ids::BootAOnlyRadio, 12, 32, 280, 18, "常にＡ窓のみで起動"));
    bootBothRadio.Create(b, At(ids::BootBothRadio, 12, 56, 280, 18, "常に両窓で起動"));
    bootRadios.Add(bootAsAtExitRadio);
    bootRadios.Add(bootAOnlyRadio);
    bootRadios.Add(bootBothRadio);
    folderAHeading.Create(p, At(0, 10, 100, 200, 16, "起動ﾃﾞｨﾚｸﾄﾘ Ａ"), c_.font);
    startFolderAEdit.Create(p, At(ids::StartFolderAEdit, 8, 118, 276, 21));
    startFolderABrowseButton.Create(p, At(ids::StartFolderABrowseButton, 288, 118, 24, 21, "..."));
    folderBHeading.Create(p, At(0, 10, 146, 200, 16, "起動ﾃﾞｨﾚｸﾄﾘ Ｂ"), c_.font);
    startFolderBEdit.Create(p, At(ids::StartFolderBEdit, 8, 164, 276, 21));
    startFolderBBrowseButton.Create(p, At(ids::StartFolderBBrowseButton, 288, 164, 24, 21, "..."));

    c_.hints.Add(bootPanel.Handle(), "起動時の窓の指定");
    c_.hints.Add(startFolderAEdit.Handle(), "起動ﾃﾞｨﾚｸﾄﾘＡ");
    c_.hints.Add(startFolderABrowseButton.Handle(), "参照Ａ");
    c_.hints.Add(startFolderBEdit.Handle(), "起動ﾃﾞｨﾚｸﾄﾘＢ");
    c_.hints.Add(startFolderBBrowseButton.Handle(), "参照Ｂ");

    startFolderABrowseButton.onClick = [this] {
        c_.browse(true, [this](const std::string& folder) {
            c_.work.explorerFolderA = folder;
            startFolderAEdit.SetText(folder);
        });
    };
    startFolderBBrowseButton.onClick = [this] {
        c_.browse(true, [this](const std::string& folder) {
            c_.work.explorerFolderB = folder;
            startFolderBEdit.SetText(folder);
        });
    };
    // What is typed is what a user expects to be kept.
    startFolderAEdit.onChange = [this] { c_.work.explorerFolderA = startFolderAEdit.Text(); };
    startFolderBEdit.onChange = [this] { c_.work.explorerFolderB = startFolderBEdit.Text(); };
}

void TStartPage::Load() {
    const TShared& s = c_.shared;
    // The radios stand in the codes' order.
    const auto code = static_cast<std::int32_t>(s.Boot);
    bootRadios.SetItemIndex(code >= 0 && code <= 2 ? code : 0);
    c_.work.explorerFolderA = s.Adir;
    c_.work.explorerFolderB = s.Bdir;
    startFolderAEdit.SetText(c_.work.explorerFolderA);
    startFolderBEdit.SetText(c_.work.explorerFolderB);
}

void TStartPage::Commit() {
    TShared& s = c_.shared;
    s.Boot = static_cast<TBootWindows>(std::max(bootRadios.ItemIndex(), 0));
    s.Adir = c_.work.explorerFolderA;
    s.Bdir = c_.work.explorerFolderB;
}
