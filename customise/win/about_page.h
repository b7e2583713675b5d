#pragma once
// Page "About": the program's name, version and credit, and the help button.
#include "customise/win/customise_page.h"
#include "forms/controls.h"
#include "forms/push_button.h"
#include "forms/tab_page.h"

#include <functional>

class TAboutPage {
  public:
    explicit TAboutPage(TCustomiseContext& context) : context_(context) {}
    void Build(forms::TTabPage& page, HICON icon);

    forms::TPanel aboutPanel;
    forms::TLabel iconLabel, nameLabel, versionLabel, creditLabel;
    forms::TPushButton helpButton;

  private:
    TCustomiseContext& context_;
    forms::TFont nameFont_;
};
