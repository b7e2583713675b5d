/*
 * Builds and runs the page that picks one of three actions and sets the editor's command and
 * filter. Load copies the shared settings into the drafts and controls. The mode and the editor
 * command are then edited as drafts, while the filter lives only in its edit control. Commit
 * writes all three back to the shared state, and the dialog saves them afterwards, so a Load
 * without a Commit drops the edits.
 */
#include "customise/win/display_page.h"

#include "customise/win/customise_ids.h"
#include "engine/cmd_text.h"
#include "forms/wide_paths.h"

namespace ids = customise_ids;

void TDisplayPage::Build(forms::TTabPage& page) {
    const HWND p = page.Handle();
    modeGroup.Create(p, At(ids::ModeLabelGroup, 8, 6, 304, 90, "窓表示動作ｶｽﾀﾏｲｽﾞ"));
    const HWND m = modeGroup.Handle();
    editorModeRadio.Create(m, At(ids::EditorModeRadio, 16, 20, 200, 18, "ｴﾃﾞｨﾀ起動動作"));
    styleToggleModeRadio.Create(m,
                                At(ids::StyleToggleModeRadio, 16, 42, 200, 18, "窓縦横切替動作"));
    windowToggleModeRadio.Create(
        m, At(ids::WindowToggleModeRadio, 16, 64, 200, 18, "A窓・両窓のﾄｸﾞﾙ"));
    // The order of these three calls gives each radio its index, which ChooseMode and Load cast to
    // and from TModeAction: index 2 is windowToggleModeRadio. Reordering them would change the
    // meaning of the stored mode.
    modeRadios.Add(editorModeRadio);
    modeRadios.Add(styleToggleModeRadio);
    modeRadios.Add(windowToggleModeRadio);
    editorGroup.Create(p, At(ids::EditorGroup, 8, 104, 304, 80, "ｴﾃﾞｨﾀ設定"));
    const HWND e = editorGroup.Handle();
    editorHeading.Create(e, At(0, 12, 24, 42, 16, "ｴﾃﾞｨﾀ"), context_.font);
    forms::TCreateParams commandParams = At(ids::EditorCommandPanel, 56, 20, 210, 21);
    commandParams.unicode = true; // shows the command's name whole
    editorCommandPanel.Create(e, commandParams, context_.font);
    // The new style bits are added to those read back from the window, so the ones set at creation
    // are kept.
    SetWindowLongA(editorCommandPanel.Handle(), GWL_STYLE,
                   GetWindowLongA(editorCommandPanel.Handle(), GWL_STYLE) | SS_SUNKEN |
                       SS_CENTERIMAGE);
    editorBrowseButton.Create(e, At(ids::EditorBrowseButton, 270, 20, 22, 21, "..."));
    filterHeading.Create(e, At(0, 12, 52, 42, 16, "ﾌｲﾙﾀ"), context_.font);
    editorFilterEdit.Create(e, At(ids::EditorFilterEdit, 56, 48, 236, 21));

    context_.hints.Add(modeGroup.Handle(), "窓表示動作ｶｽﾀﾏｲｽﾞ");
    context_.hints.Add(editorModeRadio.Handle(), "ｴﾃﾞｨﾀを起動");
    context_.hints.Add(styleToggleModeRadio.Handle(), "縦横切替動作");
    context_.hints.Add(editorGroup.Handle(), "ｴﾃﾞｨﾀ指定");
    context_.hints.Add(editorCommandPanel.Handle(), "実行ｴﾃﾞｨﾀ");
    context_.hints.Add(editorBrowseButton.Handle(), "参照");
    context_.hints.Add(editorFilterEdit.Handle(), "ｴﾃﾞｨﾀ･ﾌｲﾙﾀ");

    modeRadios.onChange = [this] { ChooseMode(); };
    editorBrowseButton.onClick = [this] { BrowseEditor(); };
}

void TDisplayPage::ChooseMode() {
    const int mode = modeRadios.ItemIndex();
    // With no radio chosen the draft keeps its last mode, as a negative index must not be cast to
    // an action.
    if (mode < 0)
        return;
    context_.drafts.modeLabelAction =
        static_cast<TModeAction>(mode); // the radios in the codes' order
    editorGroup.SetVisible(context_.drafts.modeLabelAction == TModeAction::OpenEditor);
}

void TDisplayPage::BrowseEditor() {
    // The dialog still handles input while OK waits for a window, and by then Commit has already
    // copied this draft, so a choice made now would come too late.
    if (context_.shared.WinSet.RunPhase == TRunPhase::Awaiting)
        return;
    forms::TOpenDialog open;
    open.filter = "ExecuteFile|*.exe";
    open.title = "実行ﾌｧｲﾙ選択";
    // The button lies inside a group box on a tab page, so its root window, the dialog, is passed
    // as the owner.
    if (!open.Execute(GetAncestor(editorBrowseButton.Handle(), GA_ROOT)))
        return;
    // The draft keeps the chosen path whole, because the panel shows only the text from
    // CmdNameArgs and Commit never reads the panel.
    context_.drafts.editorCommand = forms::Utf16FromWide(open.fileName);
    editorCommandPanel.SetWideText(
        CmdNameArgs(context_.drafts.editorCommand, context_.engine.CommandPlaces()));
}

void TDisplayPage::Load() {
    const TBarState& s = context_.shared;
    context_.drafts.editorCommand = s.EditPath;
    context_.drafts.modeLabelAction = s.EditMode;
    editorCommandPanel.SetWideText(CmdNameArgs(s.EditPath, context_.engine.CommandPlaces()));
    editorFilterEdit.SetWideText(s.EditFilter);
    // The radios stand in the codes' order; the settings hold only these codes.
    modeRadios.SetItemIndex(static_cast<int>(s.EditMode));
    // Set from the stored mode here too, so the group's visibility does not depend on SetItemIndex
    // calling onChange.
    editorGroup.SetVisible(s.EditMode == TModeAction::OpenEditor);
}

void TDisplayPage::Commit() {
    TBarState& s = context_.shared;
    s.EditMode = context_.drafts.modeLabelAction;
    s.EditPath = context_.drafts.editorCommand;
    s.EditFilter = editorFilterEdit.WideText();
}
