#pragma once
// Page "窓ｱﾌﾟﾘ": which of three programs runs as window A and which as window B,
// and the keywords and commands of the two user programs.
#include "customise/win/customise_page.h"
#include "forms/check_box.h"
#include "forms/controls.h"
#include "forms/edit.h"
#include "forms/group_box.h"
#include "forms/push_button.h"
#include "forms/radio_button.h"
#include "forms/tab_page.h"

class TProgramsPage {
  public:
    explicit TProgramsPage(TCustomiseContext& context) : context_(context) {}
    void Build(forms::TTabPage& page);
    void Load();
    void Commit();

    forms::TGroupBox windowAGroup, windowBGroup;
    forms::TRadioButton aExplorerRadio, aUserProgram1Radio, aUserProgram2Radio;
    forms::TRadioButton bExplorerRadio, bUserProgram1Radio, bUserProgram2Radio;
    forms::TRadioGroup windowAPrograms, windowBPrograms;
    forms::TLabel explorerKeyLabel, explorerExeLabel, keyHeading, commandHeading;
    forms::TEdit userProgram1KeyEdit, userProgram1CommandEdit;
    forms::TPushButton userProgram1BrowseButton;
    forms::TEdit userProgram2KeyEdit, userProgram2CommandEdit;
    forms::TPushButton userProgram2BrowseButton;
    forms::TCheckBox inetCheck;

  private:
    TCustomiseContext& context_;
};
