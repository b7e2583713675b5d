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
#include "viewer/rich_text_pieces.h"
#include "viewer/shown_part.h"
#include "viewer/view_settings.h"
#include "viewer/win/text_loader.h"

#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>

// Where the window comes from: the settings file, the program's command line.
struct TViewerStart {
    std::string iniPath;
    std::string commandLine; // the whole command line, program name first
};

class TViewerForm : public forms::TForm {
  public:
    TViewerForm(forms::TApplication& app, TViewerStart start);
    ~TViewerForm() override;

    // Makes the window and its controls, then runs FormCreate.
    bool Build();

    // Program state.
    std::string ViewFile;
    bool InfoMode = false;
    TViewSettings ViewSettings;

    // Components.
    forms::TPanel buttonBar;
    forms::TButton editButton, copyButton, infoButton, closeButton;
    forms::TRichEdit textView;
    forms::TPopupMenu settingsMenu;
    forms::TOpenDialog editorDialog;
    forms::TFontDialog fontDialog;

    // Handlers.
    void FormCreate();
    void FormDestroy();
    void FormResize();
    void ReloadForNewSize();
    bool LoadFileText();  // false: the file could not be opened (reported)
    bool ShowInfoSheet(); // false: the sheet could not be completed (reported)
    void WMDropFiles(HDROP drop);
    void AppMessage(MSG& msg, bool& handled);
    void CloseViewer();
    void OpenInEditor();
    void CopySelection();
    void ToggleInfoSheet();
    void ReadViewIni();
    void WriteViewIni();
    void ChooseEditor();
    void ChooseViewFont();
    void ToggleTopMost();
    void ShowAbout();

    // One piece of the text still arriving; true while more remains.
    bool LoadSlice();
    bool Loading() const { return loader_.Active() || richPieces_.has_value(); }
    bool TopMostChecked();
    bool SettingsRead() const { return settingsRead_; }

    // Seams where the program meets the user and other programs; tests replace them.
    std::function<void(const std::string& text)> showError;
    std::function<bool(const TProgramCall& call)> runProgram;

    // The process memory up to which the box takes text: it costs far more per
    // character than the file, and stops growing here with a closing note.
    std::uint64_t memoryBudget;
    // Bytes of a file shown at most.
    std::uint64_t shownLimit = kMaxShownBytes;

  private:
    void Layout(); // the bar across the top, the box under it
    void StopLoad();
    void RaiseWithoutActivation();
    void AppendPiece(const std::u16string& text, bool first, bool last);
    void FinishLoad();
    // Rich text: the first piece (false when the box's reader refused it), the
    // next one, and the end of the document or of what is shown.
    bool StartRichText(forms::TUniqueFile& file);
    bool LoadRichTextSlice();
    void FinishRichText();
    // Bytes of the file the box can still take within the memory budget.
    std::uint64_t AffordableBytes();
    void ShowCutNote(std::uint64_t shownBytes);

    TViewerStart start_;
    int barHeight_ = 20; // the button bar's height for the screen's resolution
    bool creating_ = false;
    SIZE laidOut_{-1, -1};      // client size of the last layout
    bool settingsRead_ = false; // never write settings that were not read first
    TTextLoader loader_;
    std::size_t pieceBytes_ = 0; // the next piece, sized to the box's speed
    std::uint64_t fileSize_ = 0;
    std::uint64_t memoryAtStart_ = 0; // process memory when the box held the first piece
    std::uint64_t charsAtStart_ = 0;
    std::uint64_t charsShown_ = 0;
    std::u16string heldBreak_; // line breaks at the end of the last piece, not yet shown
    std::string richSource_;   // the rich-text document being shown, as far as it is shown
    std::optional<TRichTextPieces> richPieces_;
};
