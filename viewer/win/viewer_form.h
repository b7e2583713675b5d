#pragma once
// The viewer's one window: a button bar, a read-only rich-text box showing a
// file or its information sheet, and the right-click settings menu.
#include "common/program_command.h"
#include "forms/application.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/form.h"
#include "forms/popup_menu.h"
#include "forms/rich_edit.h"
#include "viewer/shown_part.h"
#include "viewer/view_settings.h"
#include "viewer/win/progressive_load.h"

#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>

// Where the window comes from: the settings file, the program's command line.
struct TViewerStart {
    std::u16string iniPath;
    std::wstring commandLine; // the whole command line, program name first
    // The settings as the program read them from iniPath before the window,
    // applied as they are; without them the window reads the file itself.
    std::optional<TViewSettings> settings = std::nullopt;
};

class TViewerForm : public forms::TForm {
  public:
    TViewerForm(forms::TApplication& app, TViewerStart start);
    ~TViewerForm() override;

    // Makes the window and its controls, then opens the file named on the
    // command line and applies the settings.
    bool Build();

    // Program state.
    std::wstring ViewFile; // as the user named it, whatever the code page holds
    bool InfoMode = false;
    TViewSettings ViewSettings;

    // Components.
    forms::TPanel buttonBar;
    forms::TOwnerDrawnButton editButton, copyButton, infoButton, closeButton;
    forms::TRichEdit textView;
    forms::TPopupMenu settingsMenu;
    forms::TOpenDialog editorDialog;
    forms::TFontDialog fontDialog;

    // Handlers.
    void OpenStartFileAndApplySettings();
    void SaveViewSettings();
    void FollowNewSize();
    void ReloadForNewSize();
    bool LoadFileText();  // false: the file could not be opened (reported)
    bool ShowInfoSheet(); // false: the sheet could not be completed (reported)
    void OpenDroppedFile(HDROP drop);
    // A file dropped on the taskbar's window goes to this one, which comes back.
    void ForwardTaskbarDrop(MSG& msg, bool& handled);
    // The window moved to a screen of another resolution: the bar, its buttons,
    // the fonts and the box take sizes for dpi, the window the suggested place.
    void ApplyResolution(int dpi, const RECT& suggested);
    void CloseViewer();
    void OpenInEditor();
    // The Copy button: the selection to the clipboard, then collapsed to its start.
    void CopySelection();
    // The file's own text of the selection to the clipboard (rich text also as
    // such); every copy from the box comes here.
    void CopyToClipboard();
    void ToggleInfoSheet();
    void ReadViewIni();
    void WriteViewIni();
    void ChooseEditor();
    // The font dialog opens on the face and size the box shows.
    void PrepareFontDialog();
    void ChooseViewFont();
    void ToggleTopMost();
    void ShowAbout();

    // One piece of the text still arriving; true while more remains.
    bool LoadSlice(bool asked = false);
    bool Loading() const { return load.Active(); }
    bool TopMostChecked();
    bool SettingsRead() const { return settingsRead_; }

    // Seams where the program meets the user and other programs; tests replace them.
    std::function<void(const std::wstring& text)> showError;
    std::function<bool(const TProgramCall& call)> runProgram;

    // The text of the file arriving in the box, within its memory budget and
    // shown limit.
    TProgressiveLoad load{textView};

  private:
    void Layout(); // the bar across the top, the box under it
    void PlaceButtons();
    void StopLoad();
    // The program's own lines in the box in place of the file's text.
    void ShowLines(const std::vector<std::u16string>& lines);
    void RaiseWithoutActivation();

    TViewerStart start_;
    int dpi_ = 96;       // the resolution the bar and fonts are sized for
    int barHeight_ = 20; // the button bar's height for that resolution
    bool creating_ = false;
    bool sizing_ = false;       // the user drags the frame
    SIZE laidOut_{-1, -1};      // client size of the last layout
    bool settingsRead_ = false; // never write settings that were not read first
};
