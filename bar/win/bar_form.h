#pragma once
// The bar: a slim borderless form that stands in for the title bar shared by
// windows A and B. It starts their programs, binds and arranges them, offers
// the group's commands and window states, the launcher menu and the tray icon,
// and on exit saves the settings and closes both windows.
#include "bar/bar_layout.h"
#include "engine/pair_engine.h"
#include "engine/win_set.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/form.h"
#include "forms/glyph_button.h"
#include "forms/image.h"
#include "forms/popup_menu.h"
#include "trayicon/tray_icon.h"

#include <shellapi.h>

#include <functional>
#include <memory>
#include <string>

class TWin32WindowSystem;

// What the bar is started with.
struct TBarStart {
    std::string programPath;          // the executable, whose ".INI" is the default settings file
    std::string firstArgument;        // a settings file when it ends in ".ini"
    int showCommand = SW_SHOWDEFAULT; // the process's start-up show command
};

class TBarForm : public forms::TForm {
  public:
    TBarForm(forms::TApplication& app, TShared& shared, TWin32WindowSystem& system,
             TBarStart start);
    ~TBarForm() override;

    // Makes the window (its frame from the settings beside the program) and its
    // controls, hooks the application's events and registers for dropped files.
    bool Build();
    // Reads the settings in force, launches and binds windows A and B, arranges
    // the group. False when the user closed the program during the waits.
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
    void ExitCommand();   // saves, closes A and B, closes the bar
    void CloseGroupWindows();

    // --- look and layout
    void LayOutControls(); // for the bar's client height
    void ShowActiveLook(bool active);
    void UpdateSystemMenu();
    void PopUpSystemMenu();

    // --- launcher
    void BuildLauncherMenu();
    void LaunchEntry(int entry); // flat entry number 0 to 71
    void OpenDroppedFile(HDROP drop);
    // Shows why a program did not start; nothing for "".
    void ReportLaunchFault(const std::string& message);
    void TrayDoubleClick();

    // --- controls
    forms::TImage systemMenuImage;
    forms::TButton settingsButton;
    forms::TGlyphButton arrangeButton;
    forms::TLabel modeLabel;
    forms::TGlyphButton bothButton, onlyAButton, onlyBButton, swapButton;
    forms::TLabel activeStrip, inactiveStrip;
    forms::TGlyphButton restoreButton, minimizeButton, maximizeButton, exitButton;
    forms::TOpenDialog editorDialog;
    forms::TPopupMenu systemMenu;
    forms::TPopupMenu launcherMenu;
    std::unique_ptr<TTrayIcon> trayIcon;

    TPairEngine& Engine() { return engine_; }
    TShared& Shared() { return shared_; }

  private:
    void CreateParams(forms::TCreateParams& p) override;
    bool MakeControls();
    void MakeLauncherMenu();
    void MakeTrayIcon();
    void ApplyLayout(const TBarLayout& layout);
    void SetModeCaption();
    void SetWindowChoice(int winNum);
    void ShowTrayIcon(bool visible);
    void RestoreApplicationWindow();
    void EnableWindowStateItems(bool restore, bool maximize, bool minimize);
    void SetSystemMenuForRestored(bool restored);
    bool Guarded() const { return shared_.WinSet.RunPhase == PhaseAwaiting; }
    void OnBarMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled);
    void MouseDown(WPARAM keys, int x, int y, bool doubleClick);
    void MouseMove(WPARAM keys, int x, int y);
    void MouseUp();
    bool ExactlyLeftButton(WPARAM keys) const;
    bool CloseQuery();
    void BarDestroyed();
    void SaveSettings();
    void ApplicationActivated();
    void ApplicationDeactivated();
    void ApplicationMinimized();
    void ApplicationRestored();

    TShared& shared_;
    TWin32WindowSystem& system_;
    TPairEngine engine_;
    TBarStart start_;
    TBarLayout layout_ = DesignedBarLayout();
    int startShowCommand_ = 0;   // cleared once applied
    bool exitRequested_ = false; // the close command came while windows were awaited
    bool destroyed_ = false;
    bool savedAtExit_ = false;
    bool maximizeShown_ = true; // the maximise button, not the restore button, is offered
    forms::TUniqueIcon trayPicture_;
};
