// The bar's commands and the group's window states: normal, minimised and
// maximised, the active look, the system menu and dragging.
#include "bar/win/bar_form.h"
#include "bar/win/bar_ids.h"
#include "common/ansi_text.h"
#include "common/program_command.h"
#include "customise/win/customise_dialog.h"
#include "forms/application.h"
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
        const int offset = BarMetricsFor(ClientHeight(), system_.ScreenDpi()).DialogOffsetX;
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
    if (Guarded() || shared_.WinSet.GroupState != GroupNormal)
        return;
    engine_.AdjustLayout(shared_.WinSet);
    engine_.ArrangeWindows(shared_.WinSet);
    LayOutControls();
}

void TBarForm::SetModeCaption() {
    switch (shared_.WinSet.WinNum) {
    case 0:
        modeLabel.SetText("Ａ");
        break;
    case 1:
        modeLabel.SetText("Ｂ");
        break;
    case 2:
        modeLabel.SetText("両");
        break;
    default:
        break; // keeps what it shows
    }
}

void TBarForm::SetWindowChoice(int winNum) {
    if (Guarded())
        return;
    shared_.WinSet.WinNum = winNum;
    SetModeCaption();
    engine_.ArrangeWindows(shared_.WinSet);
}

void TBarForm::ShowBoth() {
    SetWindowChoice(2);
}
void TBarForm::ShowOnlyA() {
    SetWindowChoice(0);
}
void TBarForm::ShowOnlyB() {
    SetWindowChoice(1);
}

void TBarForm::SwapWindows() {
    TWinSet& set = shared_.WinSet;
    std::swap(set.SlotA, set.SlotB);
    std::swap(set.AppA, set.AppB);
    engine_.ArrangeWindows(set);
}

void TBarForm::RunModeAction() {
    switch (shared_.EditMode) {
    case 0: {
        editorDialog.fileName.clear();
        editorDialog.filter = shared_.EditFilter;
        editorDialog.initialDir = shared_.FilePath;
        if (!editorDialog.Execute(Handle()) || shared_.EditPath.empty())
            return;
        shared_.FilePath = ansi::FolderPart(editorDialog.fileName);
        ReportLaunchFault(engine_.StartCall(
            EditorCall(shared_.EditPath, editorDialog.fileName, system_.ProgramPlaces()), SW_SHOW));
        break;
    }
    case 1:
        shared_.WinSet.Style = shared_.WinSet.Style == 0 ? 1 : 0;
        engine_.ArrangeWindows(shared_.WinSet);
        break;
    case 2:
        if (shared_.WinSet.WinNum == 0)
            ShowBoth();
        else
            ShowOnlyA();
        break;
    default:
        break;
    }
}

// --- window states

void TBarForm::EnableWindowStateItems(bool restore, bool maximize, bool minimize) {
    namespace ids = wingbar_ids;
    systemMenu.Find(ids::RestoreItem)->enabled = restore;
    systemMenu.Find(ids::MaximizeItem)->enabled = maximize;
    systemMenu.Find(ids::MinimizeItem)->enabled = minimize;
}

void TBarForm::SetSystemMenuForRestored(bool restored) {
    EnableWindowStateItems(!restored, restored, true);
}

void TBarForm::RestoreApplicationWindow() {
    Application().Restore(false);
}

void TBarForm::HideGroup() {
    TWinSet& set = shared_.WinSet;
    set.GroupState = GroupMinimized;
    ShowWindow(Handle(), SW_HIDE);
    if (shared_.Tray == 1) {
        // The program then lives in the tray alone.
        Application().SetTaskbarButtonVisible(false);
        EnableWindowStateItems(true, true, false);
    }
    if (set.SlotA.Handle != 0) {
        engine_.WaitTicks(HidePause);
        system_.Show(set.SlotA.Handle, ShowHide);
    }
    if (set.SlotB.Handle != 0) {
        engine_.WaitTicks(HidePause);
        system_.Show(set.SlotB.Handle, ShowHide);
    }
}

void TBarForm::MinimizeGroup() {
    if (Guarded())
        return;
    HideGroup();
    // The application window follows, and its minimise event hides the group again.
    SendMessageA(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void TBarForm::MaximizeGroup() {
    if (Guarded())
        return;
    ShowWindow(Handle(), SW_RESTORE);
    if (shared_.Tray == 1) {
        RestoreApplicationWindow();
        SetSystemMenuForRestored(false);
    }
    ShowActiveLook(true);
    shared_.WinSet.GroupState = GroupMaximized;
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
    if (shared_.Tray == 1) {
        RestoreApplicationWindow();
        SetSystemMenuForRestored(true);
    }
    if (set.SlotA.Handle != 0)
        system_.Show(set.SlotA.Handle, ShowRestore);
    if (set.SlotB.Handle != 0 && set.WinNum != 1)
        system_.Show(set.SlotB.Handle, ShowRestore);
    set.GroupState = maximizeShown_ ? GroupNormal : GroupMaximized;
    engine_.ArrangeWindows(set);
    ShowActiveLook(true);
}

void TBarForm::RestoreNormal() {
    if (Guarded())
        return;
    ShowWindow(Handle(), SW_RESTORE);
    if (shared_.Tray == 1) {
        RestoreApplicationWindow();
        SetSystemMenuForRestored(true);
    }
    shared_.WinSet.GroupState = GroupNormal;
    maximizeShown_ = true;
    maximizeButton.SetVisible(true);
    restoreButton.SetVisible(false);
    ShowActiveLook(true);
    engine_.ArrangeWindows(shared_.WinSet);
    LayOutControls();
}

void TBarForm::ApplicationDeactivated() {
    if (shared_.WinSet.RunPhase > PhaseAwaiting)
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
    const forms::TFont& current = settingsButton.Font();
    if (const int px = BarMetricsFor(h).SettingsFontPx; px != current.Height())
        settingsButton.SetFont(forms::TFont(current.Name(), px, current.Color(), current.Style()));
    ApplyLayout(layout_);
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
    }
}

void TBarForm::ShowActiveLook(bool active) {
    activeStrip.SetVisible(active);
    inactiveStrip.SetVisible(!active);
    if (active) {
        // Raised above every other window, and none of the group left topmost.
        engine_.SetTopMost(shared_.WinSet, 1);
        engine_.SetTopMost(shared_.WinSet, 0);
    }
}

void TBarForm::UpdateSystemMenu() {
    SetSystemMenuForRestored(maximizeShown_);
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
    if (shared_.WinSet.GroupState == GroupMaximized || doubleClick || !ExactlyLeftButton(keys))
        return;
    shared_.Dragging = 1;
    shared_.DragX = x;
    shared_.DragY = y;
    SetCapture(Handle());
}

void TBarForm::MouseMove(WPARAM keys, int x, int y) {
    if (shared_.WinSet.GroupState == GroupMaximized || !ExactlyLeftButton(keys) ||
        shared_.Dragging != 1)
        return;
    RECT r;
    GetWindowRect(Handle(), &r);
    const int dx = x - shared_.DragX, dy = y - shared_.DragY;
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
    if (shared_.WinSet.GroupState == GroupMaximized)
        return;
    shared_.Dragging = 0;
    if (GetCapture() == Handle())
        ReleaseCapture();
}
