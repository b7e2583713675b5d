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

class TCustomiseDialog : public forms::TModalForm {
  public:
    TCustomiseDialog(forms::TApplication& app, TBarState& shared, TPairEngine& engine,
                     std::u16string programPath, TCustomiseHost host);
    // Shown at (x, y) on the screen until OK or Cancel: IDOK or IDCANCEL.
    int ShowModal(int x, int y);
    // Every page from the shared values (the launcher page only the first time).
    void Load();

    // The help file: the program's path with the extension ".HLP".
    std::u16string HelpFile() const;
    // Runs while a picker opened by a browse button is shown.
    std::function<void(TPickerForm&)> onPickerShown;
    // How OK waits for the window of a program that was changed, and how it
    // tells that the window was not found (a message box; tests replace it).
    TWaitOptions waitOptions;
    std::function<void(const std::string& text)> showNotice;

  private:
    void ResolutionChanged(int oldDpi, int newDpi) override;
    void Commit();
    void CancelChanges();
    void CloseForRelaunch(TWinSlot& slot);
    bool LaunchAndAwait(TWindowId window);
    // The windows that the program started for this window opened, none of
    // them found for it: they stay open, below every other window.
    void LowerStrayWindows(TWindowId window);
    // While OK waits for a new window: the dialog above every window, OK
    // greyed, the line that says what it waits for; Esc (the cancel button's
    // key, which the wait's loop hands the dialog) and the close box end the
    // wait as Cancel does.
    void ShowWaiting(TWindowId window);
    void EndWaiting();
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void Browse(bool folderMode, const std::function<void(const std::u16string&)>& apply);
    void ShowHelp();
    void CloseHelp();
    POINT BarTopLeft() const;

    TBarState& shared_;
    TPairEngine& engine_;
    const std::u16string programPath_;
    const TCustomiseHost host_;
    TCustomiseDrafts ownDrafts_; // when the host hands in none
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
    forms::TLabel waitLabel; // empty but while OK waits for a window
};
