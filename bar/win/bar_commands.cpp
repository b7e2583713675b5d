// The bar's commands and the group's window states: normal, minimised and
// maximised, the active look, the system menu and dragging.
#include "bar/win/bar_form.h"

#include "bar/win/bar_ids.h"
#include "common/code_page.h"
#include "common/program_command.h"
#include "common/wide_path.h"
#include "customise/win/customise_dialog.h"
#include "forms/application.h"
#include "forms/wide_paths.h"
#include "platform/win32_window_system.h"

void TBarForm::OpenCustomise() {
    if (!life_.BeginCustomise())
        return;
    ShowActiveLook(false);
    TCustomiseHost host;
    host.layoutBar = [this] { LayOutControls(); };
    host.showTrayIcon = [this](bool visible) { tray.Show(visible); };
    host.drafts = &customiseDrafts_;
    {
        TCustomiseDialog dialog(Application(), shared_, engine_, start_.programPath, host);
        const RECT bar = Bounds();
        const int offset = BarMetricsFor(ClientHeight(), dpi_).DialogOffsetX;
        // OK is the dialog's only report: the launcher menu is rebuilt after it.
        if (dialog.ShowModal(bar.left + offset, bar.top) == IDOK) {
            launcher_.BuildMenu();
            SetModeCaption(); // a relaunch that found nothing may change the window choice
        }
    }
    // A close that came while the dialog was open runs now.
    life_.EndCustomise();
    if (life_.Phase() == TLifePhase::Running)
        ShowActiveLook(true);
}

void TBarForm::ArrangeAndAdjust() {
    if (life_.Arrange())
        LayOutControls();
}

void TBarForm::SetModeCaption() {
    switch (shared_.WinSet.WinNum) {
    case TWindowChoice::OnlyA:
        modeLabel.SetText("Ａ");
        break;
    case TWindowChoice::OnlyB:
        modeLabel.SetText("Ｂ");
        break;
    case TWindowChoice::Both:
        modeLabel.SetText("両");
        break;
    default:
        break; // keeps what it shows
    }
}

void TBarForm::SetWindowChoice(TWindowChoice choice) {
    if (!life_.Takes(TLifeCommand::WindowChoice))
        return;
    life_.ChooseWindows(choice);
    SetModeCaption();
}

void TBarForm::ShowBoth() {
    SetWindowChoice(TWindowChoice::Both);
}
void TBarForm::ShowOnlyA() {
    SetWindowChoice(TWindowChoice::OnlyA);
}
void TBarForm::ShowOnlyB() {
    SetWindowChoice(TWindowChoice::OnlyB);
}

void TBarForm::SwapWindows() {
    life_.Swap();
}

void TBarForm::RunModeAction() {
    if (!life_.Takes(TLifeCommand::ModeAction))
        return;
    switch (shared_.EditMode) {
    case TModeAction::OpenEditor: {
        editorDialog.fileName.clear();
        editorDialog.filter = codepage::AnsiFromUtf16(shared_.EditFilter);
        editorDialog.initialDir = forms::WideFromUtf16(shared_.FilePath);
        if (!editorDialog.Execute(Handle()) || shared_.EditPath.empty())
            return;
        const std::u16string file = forms::Utf16FromWide(editorDialog.fileName);
        shared_.FilePath = widepath::FolderPart(std::u16string_view(file));
        launcher_.ReportFault(engine_.StartCall(
            EditorCall(shared_.EditPath, file, engine_.CommandPlaces()), SW_SHOW));
        break;
    }
    case TModeAction::ToggleStyle:
        life_.ToggleStyle();
        break;
    case TModeAction::ToggleOnlyAOrBoth:
        if (shared_.WinSet.WinNum == TWindowChoice::OnlyA)
            ShowBoth();
        else
            ShowOnlyA();
        break;
    default:
        break;
    }
}

// --- window states

void TBarForm::SetWindowStateItems(TGroupState groupState) {
    namespace ids = wingbar_ids;
    using C = TLifeCommand;
    const auto takes = [this](C c) {
        return TGroupLife::Answer(shownPhase_, c) == TLifeAnswer::Taken;
    };
    systemMenu.Find(ids::RestoreItem)->enabled =
        groupState != TGroupState::Normal && takes(C::Restore);
    systemMenu.Find(ids::MaximizeItem)->enabled =
        groupState != TGroupState::Maximized && takes(C::Maximize);
    systemMenu.Find(ids::MinimizeItem)->enabled =
        groupState != TGroupState::Minimized && takes(C::Minimize);
}

void TBarForm::HideGroup() {
    life_.Hide();
}

void TBarForm::MinimizeGroup() {
    life_.Minimize();
}

void TBarForm::MaximizeGroup() {
    if (life_.Maximize())
        LayOutControls();
}

void TBarForm::RestoreGroup() {
    life_.Restore();
}

void TBarForm::RestoreNormal() {
    if (life_.RestoreNormal())
        LayOutControls();
}

void TBarForm::GroupHidden() {
    if (shared_.Tray == TTrayMode::On) {
        // The program then lives in the tray alone.
        Application().SetTaskbarButtonVisible(false);
        SetWindowStateItems(TGroupState::Minimized);
    }
}

void TBarForm::GroupShown(TGroupState state) {
    if (shared_.Tray == TTrayMode::On) {
        Application().Restore(false);
        SetWindowStateItems(state); // back to the layout it had, maximised too
    }
    const bool maximised = life_.MaximisedLayout();
    maximizeButton.SetVisible(!maximised);
    restoreButton.SetVisible(maximised);
    ShowActiveLook(true);
}

void TBarForm::MinimizeApplication() {
    SendMessageA(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void TBarForm::ApplicationDeactivated() {
    // Not while a window is awaited or the bar is ending.
    switch (life_.Phase()) {
    case TLifePhase::Running:
    case TLifePhase::Hiding:
    case TLifePhase::Customising:
        ShowActiveLook(false);
        break;
    default:
        break;
    }
}

void TBarForm::ApplicationMinimized() {
    life_.Hide();
}

void TBarForm::ApplicationRestored() {
    life_.Restore();
}

// --- look and layout

void TBarForm::LayOutControls() {
    const int h = ClientHeight();
    // The previous layout is passed in because LayOutBar sets only the B-only button's top; the
    // other controls keep the tops they have in layout_.
    layout_ = LayOutBar(layout_, h, ClientWidth());
    const TBarMetrics m = BarMetricsFor(h, dpi_);
    // Changes only the pixel size and keeps name, colour and style. The size checks below skip
    // fonts that already fit: a client height of 20 asks for 20 * 3 / 5 = 12 pixels, while any
    // height under 16 asks for 11.
    auto sized = [](const forms::TFont& f, int px) {
        return forms::TFont(f.Name(), px, f.Color(), f.Style());
    };
    if (m.SettingsFontPx != settingsButton.Font().Height())
        settingsButton.SetFont(sized(settingsButton.Font(), m.SettingsFontPx));
    if (m.ModeLabelFontPx != modeLabel.Font().Height())
        modeLabel.SetFont(sized(modeLabel.Font(), m.ModeLabelFontPx));
    ApplyLayout(layout_);
}

void TBarForm::ChangeResolution(int dpi, const RECT& suggested) {
    if (dpi <= 0)
        return;
    const int old = dpi_;
    dpi_ = dpi;
    life_.ChangeResolution(old, dpi,
                           {suggested.left, suggested.top, suggested.right, suggested.bottom});
    LayOutControls(); // for the bar's new size, whatever the layout gave it
}

void TBarForm::ApplyLayout(const TBarLayout& l) {
    using C = TBarControl;
    // Pairs each control with its box. A control added to TBarControl needs a row here as well, or
    // the place LayOutBar works out for it never reaches its window.
    const std::pair<forms::TWindow*, C> controls[] = {
        {&minimizeButton, C::MinimizeButton},   {&maximizeButton, C::MaximizeButton},
        {&restoreButton, C::RestoreButton},     {&exitButton, C::ExitButton},
        {&systemMenuImage, C::SystemMenuImage}, {&settingsButton, C::SettingsButton},
        {&arrangeButton, C::ArrangeButton},     {&modeLabel, C::ModeLabel},
        {&bothButton, C::BothButton},           {&onlyAButton, C::OnlyAButton},
        {&onlyBButton, C::OnlyBButton},         {&swapButton, C::SwapButton},
        {&activeStrip, C::ActiveStrip},         {&inactiveStrip, C::InactiveStrip},
    };
    for (const auto& [control, place] : controls) {
        const TControlBox& b = l[place];
        control->SetBounds(b.Left, b.Top, b.Width, b.Height);
        // Pictures and centred text are drawn for the whole control: a control
        // of another size is drawn again whole, not just its uncovered part.
        control->Invalidate();
    }
}

void TBarForm::ShowActiveLook(bool active) {
    // LayOutBar gives both strips the same box, so exactly one of them is shown at a time.
    activeStrip.SetVisible(active);
    inactiveStrip.SetVisible(!active);
    if (active) {
        // Raised above every other window, and none of the group left topmost.
        engine_.SetTopMost(shared_.WinSet, true);
        engine_.SetTopMost(shared_.WinSet, false);
    }
}

void TBarForm::UpdateSystemMenu() {
    SetWindowStateItems(life_.MaximisedLayout() ? TGroupState::Maximized : TGroupState::Normal);
}

void TBarForm::PopUpSystemMenu() {
    UpdateSystemMenu();
    RECT r;
    GetWindowRect(Handle(), &r);
    systemMenu.Popup(Handle(), {r.left, r.bottom});
}
