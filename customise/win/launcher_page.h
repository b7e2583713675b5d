#pragma once
// Page "PopUp": the launcher menu editor's controls over TLauncherEditor.
#include "customise/launcher_editor.h"
#include "customise/win/customise_page.h"
#include "forms/check_box.h"
#include "forms/combo_box.h"
#include "forms/controls.h"
#include "forms/edit.h"
#include "forms/group_box.h"
#include "forms/push_button.h"
#include "forms/tab_page.h"

#include <functional>

class TLauncherPage {
  public:
    explicit TLauncherPage(TCustomiseContext& context)
        : editor(context.shared, context.drafts, context.engine.CommandPlaces()),
          context_(context) {}
    void Build(forms::TTabPage& page);
    // Fills the lists from the tables unless they are filled already.
    void Load();

    forms::TGroupBox mainMenuGroup;
    forms::TCheckBox titleCheck;
    forms::TLabel mainNumberLabel;
    forms::TComboBox mainNameCombo;
    forms::TPushButton mainUpButton, mainDownButton, mainRegisterButton, mainDeleteButton;
    forms::TEdit mainCommandEdit;
    forms::TPushButton mainBrowseButton;
    forms::TGroupBox subMenuGroup;
    forms::TLabel subNumberLabel;
    forms::TComboBox subNameCombo;
    forms::TPushButton subUpButton, subDownButton, subRegisterButton, subDeleteButton;
    forms::TEdit subCommandEdit;
    forms::TPushButton subBrowseButton;

    TLauncherEditor editor;

  private:
    // Hands the page's texts to the editor, runs step and shows the outcome.
    void Run(const std::function<void()>& step);
    void TakeTexts();
    void ShowAll();
    void ShowTitleState();
    TCustomiseContext& context_;
    forms::TFont numberFont_;
};
