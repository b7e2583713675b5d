/*
 * Declares a dialog page whose controls are loaded from the shared window set and bar settings and
 * stored again by Commit.
 */
#pragma once
// Page "窓ｽﾀｲﾙ": how the windows stand, the split between them, the bar's height
// and the tray icon.
#include "customise/win/customise_page.h"
#include "forms/check_box.h"
#include "forms/controls.h"
#include "forms/group_box.h"
#include "forms/push_button.h"
#include "forms/radio_button.h"
#include "forms/scroll_bar.h"
#include "forms/tab_page.h"

class TStylePage {
  public:
    explicit TStylePage(TCustomiseContext& context) : context_(context) {}
    void Build(forms::TTabPage& page);
    void Load();
    void Commit();

    forms::TGroupBox styleGroup;
    forms::TRadioButton wideRadio, tallRadio;
    forms::TRadioGroup styleRadios;
    forms::TScrollBar splitScroll;
    forms::TLabel splitCaptionLabel, splitValueLabel, percentLabel, aEndLabel, bEndLabel;
    forms::TCheckBox barFixCheck;
    forms::TPushButton systemHeightButton;
    forms::TCheckBox trayCheck;

  private:
    // Keeps the number beside the scroll bar equal to its position, both after Load and while the
    // user scrolls.
    void ShowSplit();
    // Changes the shared bar slot and the real windows immediately, before any Commit.
    void UseSystemLikeBarHeight();
    TCustomiseContext& context_;
};
