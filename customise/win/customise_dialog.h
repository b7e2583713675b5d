#pragma once
// "Wingbarｶｽﾀﾏｲｽﾞ": the settings on six pages. OK stores them, saves the
// settings file, starts and binds a new program for a window whose program was
// changed and arranges the group again; Cancel puts the pages back.
#include "customise/win/about_page.h"
#include "customise/win/customise_page.h"
#include "customise/win/display_page.h"
#include "customise/win/launcher_page.h"
#include "customise/win/picker_form.h"
#include "customise/win/programs_page.h"
#include "customise/win/start_page.h"
#include "customise/win/style_page.h"
#include "forms/modal_form.h"
#include "forms/push_button.h"
#include "forms/tab_control.h"

#include <functional>
#include <string>

// The dialog's working copies, kept between openings.
TCustomiseWork& CustomiseWork();

class TCustomiseDialog : public forms::TModalForm {
  public:
    TCustomiseDialog(forms::TApplication& app, TShared& shared, TPairEngine& engine,
                     std::string programPath, TCustomiseHost host);
    // Shown at (x, y) on the screen until OK or Cancel: IDOK or IDCANCEL.
    int ShowModal(int x, int y);
    // Every page from the shared values (the launcher page only the first time).
    void Load();

    // The help file: the program's path with the extension ".HLP".
    std::string HelpFile() const;
    // Runs while a picker opened by a browse button is shown.
    std::function<void(TPickerForm&)> onPickerShown;

  private:
    void ResolutionChanged(int oldDpi, int newDpi) override;
    void Commit();
    void CancelChanges();
    void CloseForRelaunch(TWinSlot& slot);
    bool LaunchAndAwait(TWindowId window);
    void Browse(bool folderMode, const std::function<void(const std::string&)>& apply);
    void ShowHelp();
    void CloseHelp();
    POINT BarTopLeft() const;

    TShared& shared_;
    TPairEngine& engine_;
    const std::string programPath_;
    const TCustomiseHost host_;
    TCustomiseContext context_;
    bool helpOpen_ = false;

  public:
    forms::TTabControl pagesTab;
    TStylePage stylePage{context_};
    TProgramsPage programsPage{context_};
    TDisplayPage displayPage{context_};
    TStartPage startPage{context_};
    TLauncherPage launcherPage{context_};
    TAboutPage aboutPage{context_};
    forms::TPushButton okButton, cancelButton;
};
