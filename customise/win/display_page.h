/*
 * Declares the page's controls, which the dialog and tests can reach, and its Build, Load and
 * Commit steps.
 */
#pragma once
// Page "窓表示": what the bar's mode label does, and the editor it opens files in.
#include "customise/win/customise_page.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/edit.h"
#include "forms/group_box.h"
#include "forms/push_button.h"
#include "forms/radio_button.h"
#include "forms/tab_page.h"

class TDisplayPage {
  public:
    explicit TDisplayPage(TCustomiseContext& context) : context_(context) {}
    void Build(forms::TTabPage& page);
    void Load();
    void Commit();

    forms::TGroupBox modeGroup;
    forms::TRadioButton editorModeRadio, styleToggleModeRadio, windowToggleModeRadio;
    // The order of adding in Build gives each radio its index, which is cast straight to
    // TModeAction.
    forms::TRadioGroup modeRadios;
    forms::TGroupBox editorGroup;
    forms::TLabel editorHeading, filterHeading, editorCommandPanel;
    forms::TPushButton editorBrowseButton;
    forms::TEdit editorFilterEdit;

  private:
    void ChooseMode();
    void BrowseEditor();
    // Held by reference, so the context has to outlive the page.
    TCustomiseContext& context_;
};
