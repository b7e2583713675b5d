// The bar's commands and the group's window states: normal, minimised and
// maximised, the active look, the system menu and dragging.
#include "bar/win/bar_form.h"
#include "bar/win/bar_ids.h"
#include "common/program_command.h"
#include "common/wide_path.h"
#include "customise/win/customise_dialog.h"
#include "forms/application.h"
#include "forms/wide_paths.h"
#include "platform/win32_window_system.h"

namespace {
constexpr std::uint32_t HidePause = 200; // between hiding the bar, A and B
}

void TBarForm::OpenCustomise() {
    if (Guarded())
        return;
    ShowActiveLook(false);
    TCustomiseHost host;
    host.layoutBar = [this] { LayOutControls(); };
    host.showTrayIcon = [this](bool visible) { ShowTrayIcon(visible); };
    {
        TCustomiseDialog dialog(Application(), shared_, engine_, start_.programPath, host);
        const RECT bar = Bounds();
        const int offset = BarMetricsFor(ClientHeight(), dpi_).DialogOffsetX;
        // OK is the dialog's only report: the launcher menu is rebuilt after it.
        if (dialog.ShowModal(bar.left + offset, bar.top) == IDOK)
            BuildLauncherMenu();
    }
    if (exitRequested_) { // the close command came while the dialog waited for a window
        exitRequested_ = false;
        ExitCommand();
        return;
    }
    ShowActiveLook(true);
}

void TBarForm::ArrangeAndAdjust() {
    if (Guarded() || shared_.WinSet.GroupState != TGroupState::Normal)
        return;
    engine_.AdjustLayout(shared_.WinSet);
    engine_.ArrangeWindows(shared_.WinSet);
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
    if (Guarded())
        return;
    shared_.WinSet.WinNum = choice;
    SetModeCaption();
    engine_.ArrangeWindows(shared_.WinSet);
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
    TWinSet& set = shared_.WinSet;
    std::swap(set.SlotA, set.SlotB);
    std::swap(set.AppA, set.AppB);
    engine_.ArrangeWindows(set);
}

void TBarForm::RunModeAction() {
    switch (shared_.EditMode) {
    case TModeAction::OpenEditor: {
        editorDialog.fileName.clear();
        editorDialog.filter = shared_.EditFilter;
        editorDialog.initialDir = forms::WideFromUtf16(shared_.FilePath);
        if (!editorDialog.Execute(Handle()) || shared_.EditPath.empty())
            return;
        const std::u16string file = forms::Utf16FromWide(editorDialog.fileName);
        shared_.FilePath = widepath::FolderPart(std::u16string_view(file));
        ReportLaunchFault(engine_.StartCall(
            EditorCall(shared_.EditPath, file, system_.ProgramPlaces()), SW_SHOW));
        break;
    }
    case TModeAction::ToggleStyle:
        shared_.WinSet.Style = shared_.WinSet.Style == TLayoutStyle::Stacked
                                   ? TLayoutStyle::SideBySide
                                   : TLayoutStyle::Stacked;
        engine_.ArrangeWindows(shared_.WinSet);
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
    systemMenu.Find(ids::RestoreItem)->enabled = groupState != TGroupState::Normal;
    systemMenu.Find(ids::MaximizeItem)->enabled = groupState != TGroupState::Maximized;
    systemMenu.Find(ids::MinimizeItem)->enabled = groupState != TGroupState::Minimized;
}

void TBarForm::RestoreApplicationWindow() {
    Application().Restore(false);
}

void TBarForm::HideGroup() {
    TWinSet& set = shared_.WinSet;
    set.GroupState = TGroupState::Minimized;
    ShowWindow(Handle(), SW_HIDE);
    if (shared_.Tray == TTrayMode::On) {
        // The program then lives in the tray alone.
        Application().SetTaskbarButtonVisible(false);
        SetWindowStateItems(TGroupState::Minimized);
    }
    // The pauses handle messages: a restore that arrives meanwhile (a second
    // click on the tray icon) has shown the group again, and wins.
    if (set.SlotA.Handle != 0) {
        engine_.WaitTicks(HidePause);
        if (set.GroupState != TGroupState::Minimized)
            return;
        system_.Show(set.SlotA.Handle, ShowHide);
    }
    if (set.SlotB.Handle != 0) {
        engine_.WaitTicks(HidePause);
        if (set.GroupState != TGroupState::Minimized)
            return;
        system_.Show(set.SlotB.Handle, ShowHide);
    }
}

void TBarForm::MinimizeGroup() {
    if (Guarded())
        return;
    HideGroup();
    if (shared_.WinSet.GroupState != TGroupState::Minimized)
        return; // restored while it was being hidden
    // The application window follows, and its minimise event hides the group again.
    SendMessageA(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void TBarForm::MaximizeGroup() {
    if (Guarded())
        return;
    ShowWindow(Handle(), SW_RESTORE);
    if (shared_.Tray == TTrayMode::On) {
        RestoreApplicationWindow();
        SetWindowStateItems(TGroupState::Maximized);
    }
    ShowActiveLook(true);
    shared_.WinSet.GroupState = TGroupState::Maximized;
    maximizeShown_ = false;
    maximizeButton.SetVisible(false);
    restoreButton.SetVisible(true);
    ShowActiveLook(true);
    engine_.ArrangeWindows(shared_.WinSet);
    LayOutControls();
}

void TBarForm::RestoreGroup() {
    TWinSet& set = shared_.WinSet;
    ShowWindow(Handle(), SW_RESTORE);
    set.GroupState = maximizeShown_ ? TGroupState::Normal : TGroupState::Maximized;
    if (shared_.Tray == TTrayMode::On) {
        RestoreApplicationWindow();
        SetWindowStateItems(set.GroupState); // back to the layout it had, maximised too
    }
    if (set.SlotA.Handle != 0)
        system_.Show(set.SlotA.Handle, ShowRestore);
    if (set.SlotB.Handle != 0 && set.WinNum != TWindowChoice::OnlyB)
        system_.Show(set.SlotB.Handle, ShowRestore);
    engine_.ArrangeWindows(set);
    ShowActiveLook(true);
}

void TBarForm::RestoreNormal() {
    if (Guarded())
        return;
    ShowWindow(Handle(), SW_RESTORE);
    if (shared_.Tray == TTrayMode::On) {
        RestoreApplicationWindow();
        SetWindowStateItems(TGroupState::Normal);
    }
    shared_.WinSet.GroupState = TGroupState::Normal;
    maximizeShown_ = true;
    maximizeButton.SetVisible(true);
    restoreButton.SetVisible(false);
    ShowActiveLook(true);
    engine_.ArrangeWindows(shared_.WinSet);
    LayOutControls();
}

void TBarForm::ApplicationDeactivated() {
    // Running, or asked to stop waiting: not while idle or a window is awaited.
    const TRunPhase phase = shared_.WinSet.RunPhase;
    if (phase != TRunPhase::Idle && phase != TRunPhase::Awaiting)
        ShowActiveLook(false);
}

void TBarForm::ApplicationMinimized() {
    if (!Guarded())
        HideGroup();
}

void TBarForm::ApplicationRestored() {
    RestoreGroup();
}

// --- look and layout

void TBarForm::LayOutControls() {
    const int h = ClientHeight();
    layout_ = LayOutBar(layout_, h, ClientWidth());
    const TBarMetrics m = BarMetricsFor(h, dpi_);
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
    engine_.ChangeResolution(shared_.WinSet, old, dpi,
                             {suggested.left, suggested.top, suggested.right, suggested.bottom});
    LayOutControls();
    engine_.ArrangeWindows(shared_.WinSet);
    LayOutControls(); // the maximised layout may have given the bar another width
}

void TBarForm::ApplyLayout(const TBarLayout& l) {
    using C = TBarControl;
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
    activeStrip.SetVisible(active);
    inactiveStrip.SetVisible(!active);
    if (active) {
        // Raised above every other window, and none of the group left topmost.
        engine_.SetTopMost(shared_.WinSet, true);
        engine_.SetTopMost(shared_.WinSet, false);
    }
}

void TBarForm::UpdateSystemMenu() {
    SetWindowStateItems(maximizeShown_ ? TGroupState::Normal : TGroupState::Maximized);
}

void TBarForm::PopUpSystemMenu() {
    UpdateSystemMenu();
    RECT r;
    GetWindowRect(Handle(), &r);
    systemMenu.Popup(Handle(), {r.left, r.bottom});
}

// --- dragging the group by the bar

bool TBarForm::ExactlyLeftButton(WPARAM keys) const {
    const WPARAM buttonsAndKeys =
        MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL | MK_XBUTTON1 | MK_XBUTTON2;
    return (keys & buttonsAndKeys) == MK_LBUTTON && GetKeyState(VK_MENU) >= 0;
}

void TBarForm::MouseDown(WPARAM keys, int x, int y, bool doubleClick) {
    if (shared_.WinSet.GroupState == TGroupState::Maximized || doubleClick ||
        !ExactlyLeftButton(keys))
        return;
    dragging_ = true;
    dragX_ = x;
    dragY_ = y;
    SetCapture(Handle());
}

void TBarForm::MouseMove(WPARAM keys, int x, int y) {
    if (shared_.WinSet.GroupState == TGroupState::Maximized || !ExactlyLeftButton(keys) ||
        !dragging_)
        return;
    RECT r;
    GetWindowRect(Handle(), &r);
    const int dx = x - dragX_, dy = y - dragY_;
    if (dx == 0 && dy == 0)
        return;
    // The bar and both windows move in one batch: no frame shows them apart.
    system_.BeginMoveBatch();
    system_.Move(shared_.WinSet.BarSlot.Handle, r.left + dx, r.top + dy, r.right - r.left,
                 r.bottom - r.top);
    engine_.FollowBar(shared_.WinSet);
    system_.EndMoveBatch();
}

void TBarForm::MouseUp() {
    if (shared_.WinSet.GroupState == TGroupState::Maximized)
        return;
    dragging_ = false;
    if (GetCapture() == Handle())
        ReleaseCapture();
}
