#pragma once
// The bar: a slim borderless form that stands in for the title bar shared by
// windows A and B. It starts their programs, binds and arranges them, offers
// the group's commands and window states, the launcher menu and the tray icon,
// and on exit saves the settings and closes both windows.
#include "bar/bar_layout.h"
#include "bar/win/bar_drag.h"
#include "bar/win/bar_launcher.h"
#include "bar/win/bar_tray.h"
#include "customise/customise_drafts.h"
#include "engine/pair_engine.h"
#include "engine/win_set.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/form.h"
#include "forms/glyph_button.h"
#include "forms/image.h"
#include "forms/popup_menu.h"
#include "life/group_life.h"

#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>

struct TStartIni;

// What the bar is started with.
struct TBarStart {
    std::u16string programPath;       // the executable, whose ".INI" is the default settings file
    std::u16string firstArgument;     // a settings file when it ends in ".ini"
    int showCommand = SW_SHOWDEFAULT; // the process's start-up show command
    const TStartIni* startIni = nullptr; // the file in force as read at start, if it was
};

class TCustomiseDialog;

// The bar is the Win32 shell of the group's life (TGroupLife): its controls,
// painting and messages come in here and go out as the life's commands; what
// only the bar's window can do, the life asks of it through ILifeShell.
class TBarForm : public forms::TForm, private ILifeShell {
  public:
    TBarForm(forms::TApplication& app, TBarState& shared, IWindowSystem& system, TBarStart start);
    ~TBarForm() override;

    // Makes the window (its frame from the settings beside the program) and its
    // controls, hooks the application's events and registers for dropped files.
    bool Build();
    // Reads the settings in force, shows the bar, launches and binds windows A
    // and B, arranges the group. A window not found within the wait's limit is
    // reported and left out. False when the program was closed during the
    // waits: the caller then runs ExitCommand.
    bool StartUp();
    // Shows the bar, then minimises or maximises the group as the process was
    // asked to start.
    void ApplyStartShowCommand();

    // --- commands (each returns at once where its guard fails)
    void OpenCustomise();
    void ArrangeAndAdjust();
    void RunModeAction(); // the window-mode label: editor, layout style or A/both
    void ShowBoth();
    void ShowOnlyA();
    void ShowOnlyB();
    void SwapWindows();
    void MinimizeGroup(); // hides the group, then minimises the application
    void MaximizeGroup(); // bar across the top of the screen, windows below
    void RestoreNormal(); // the normal layout, whatever the group was
    void RestoreGroup();  // back to the normal or the maximised layout it had
    void HideGroup();     // the bar, then A, then B hidden, 200 ms apart
    void ExitCommand();   // saves, closes A and B, closes the bar; during a wait, ends it

    // --- look and layout
    void LayOutControls(); // for the bar's client height and resolution
    // The bar has moved to a monitor of another resolution, or the scale
    // changed: the bar takes its place at the new resolution (the suggested
    // rectangle where it stands at its normal place), the group grows or
    // shrinks with it, the controls and fonts are made for the new
    // resolution, and A and B are laid out again now or, while the life holds
    // them (a wait, the hide, a dialog), after.
    void ChangeResolution(int dpi, const RECT& suggested);
    int Dpi() const { return dpi_; }
    void ShowActiveLook(bool active);
    void UpdateSystemMenu();
    void PopUpSystemMenu();

    // --- controls
    forms::TImage systemMenuImage;
    forms::TOwnerDrawnButton settingsButton;
    forms::TGlyphButton arrangeButton;
    forms::TLabel modeLabel;
    forms::TGlyphButton bothButton, onlyAButton, onlyBButton, swapButton;
    forms::TLabel activeStrip, inactiveStrip;
    forms::TGlyphButton restoreButton, minimizeButton, maximizeButton, exitButton;
    forms::TOpenDialog editorDialog;
    forms::TPopupMenu systemMenu;
    forms::TPopupMenu launcherMenu;
    TBarTray tray;

    TPairEngine& Engine() { return engine_; }
    TBarLauncher& Launcher() { return launcher_; } // the launcher menu and dropped files
    TGroupLife& Life() { return life_; }
    TBarState& Shared() { return shared_; }

    // Seams where the bar meets the user and other programs; tests replace them.
    std::function<void(const std::string& text)> showNotice; // a message box
    std::function<void(const std::wstring& text)> showError; // an error box
    // How the start-up waits for windows A and B.
    TWaitOptions waitOptions;

  private:
    void CreateParams(forms::TCreateParams& p) override;
    bool MakeControls();
    void ApplyLayout(const TBarLayout& layout);
    void SetModeCaption();
    void SetWindowChoice(TWindowChoice choice);
    // The system menu's window-state items: the one for the state the group is
    // in is greyed, and so is every one the life's phase refuses.
    void SetWindowStateItems(TGroupState groupState);
    // Greys the controls and items whose commands the phase refuses, and says
    // on the strip which window is awaited.
    void ShowPhase(TLifePhase phase);
    void OnBarMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled);
    bool CloseQuery();
    void BarDestroyed();
    // ILifeShell
    void SaveSettings() override;
    void Tell(const std::string& text) override;
    void EndNestedLoops() override;
    void EndBar() override;
    void PhaseChanged(TLifePhase phase) override;
    void GroupHidden() override;
    void GroupShown(TGroupState state) override;
    void MinimizeApplication() override;
    void WatchLaunches() override;
    void ApplicationActivated();
    void ApplicationDeactivated();
    void ApplicationMinimized();
    void ApplicationRestored();

    TBarState& shared_;
    IWindowSystem& system_;
    TPairEngine engine_;
    TGroupLife life_;
    TLifePhase shownPhase_ = TLifePhase::Starting; // the phase the controls show
    TBarDrag drag_{life_, shared_.WinSet};
    TCustomiseDrafts customiseDrafts_; // the customise dialog's, kept between openings
    TBarLauncher launcher_{shared_, engine_, life_, launcherMenu, showNotice};
    TBarStart start_;
    TBarLayout layout_ = DesignedBarLayout();
    int dpi_ = 96;             // the resolution the bar is drawn for
    int startShowCommand_ = 0; // cleared once applied
    // A minimised or maximised start, as activations carry it out.
    enum class TStartShowStep { Pending, RestoreNext, Done };
    TStartShowStep startShowStep_ = TStartShowStep::Pending;
    bool destroyed_ = false;
};
