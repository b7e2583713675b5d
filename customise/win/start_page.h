/*
 * Declares a dialog page that owns its controls as members: Build creates them, Load fills them
 * from the shared settings and Commit writes the choices back.
 */
#pragma once
// Page "起動設定": which windows the bar opens with, and the Explorer start folders.
#include "customise/win/customise_page.h"
#include "forms/controls.h"
#include "forms/edit.h"
#include "forms/push_button.h"
#include "forms/radio_button.h"
#include "forms/tab_page.h"

class TStartPage {
  public:
    explicit TStartPage(TCustomiseContext& context) : context_(context) {}
    void Build(forms::TTabPage& page);
    void Load();
    void Commit();

    forms::TPanel bootPanel;
    forms::TRadioButton bootAsAtExitRadio, bootAOnlyRadio, bootBothRadio;
    forms::TRadioGroup bootRadios;
    forms::TLabel folderAHeading, folderBHeading;
    forms::TEdit startFolderAEdit, startFolderBEdit;
    forms::TPushButton startFolderABrowseButton, startFolderBBrowseButton;

  private:
    // Held by reference, so the context must outlive the page and the handlers that Build
    // installs.
    TCustomiseContext& context_;
};
