#include "customise/win/customise_dialog.h"

#include "common/wide_path.h"
#include "customise/win/customise_ids.h"
#include "forms/application.h"
#include "forms/wide_paths.h"
#include "platform/win32_window_system.h"
#include "settings/bar_settings.h"

namespace ids = customise_ids;

namespace {
// While OK waits: the dialog takes its place above every window again, so a
// new window that comes to the front (or makes itself topmost) does not
// cover it for the wait's length.
constexpr UINT_PTR KeepAboveTimer = 0x5741;
constexpr UINT KeepAboveEveryMs = 250;

// A relaunch that found no window, or whose wait was stopped, leaves its slot
// empty: the group is then shown by the window it still has (one hidden by
// the old choice included), not with a hole where the other stood.
void ChooseTheBoundWindow(TWinSet& set, IWindowSystem& system) {
    const bool a = set.SlotA.Handle != 0 && system.Exists(set.SlotA.Handle);
    const bool b = set.SlotB.Handle != 0 && system.Exists(set.SlotB.Handle);
    if (a == b)
        return;
    const TWindowChoice empty = a ? TWindowChoice::OnlyB : TWindowChoice::OnlyA;
    if (set.WinNum == TWindowChoice::Both || set.WinNum == empty)
        set.WinNum = a ? TWindowChoice::OnlyA : TWindowChoice::OnlyB;
}
} // namespace

TCustomiseDialog::TCustomiseDialog(forms::TApplication& app, TBarState& shared, TPairEngine& engine,
                                   std::u16string programPath, TCustomiseHost host)
    : TModalForm(app), shared_(shared), engine_(engine), programPath_(std::move(programPath)),
      host_(std::move(host)), context_{
                                  app,
                                  shared,
                                  engine,
                                  host_.drafts ? *host_.drafts : ownDrafts_,
                                  host_,
                                  hints,
                                  font,
                                  [this](bool folderMode,
                                         const std::function<void(const std::u16string&)>& apply) {
                                      Browse(folderMode, apply);
                                  }} {
    caption = "Wingbarｶｽﾀﾏｲｽﾞ";
    font = forms::TFont("ＭＳ Ｐゴシック", forms::Scaled(12));
    SetDialogFrame(330, 266);
    if (!Create())
        return;

    pagesTab.Create(Handle(), At(ids::PagesTab, 0, 0, 330, 225));
    pagesTab.SetTabWidth(forms::Scaled(54), forms::Scaled(20)); // six tabs in one row
    hints.Add(pagesTab.Handle(), "ｶｽﾀﾏｲｽﾞ");
    stylePage.Build(pagesTab.AddPage("窓ｽﾀｲﾙ"));
    programsPage.Build(pagesTab.AddPage("窓ｱﾌﾟﾘ"));
    displayPage.Build(pagesTab.AddPage("窓表示"));
    startPage.Build(pagesTab.AddPage("起動設定"));
    launcherPage.Build(pagesTab.AddPage("PopUp"));
    aboutPage.Build(pagesTab.AddPage("About"), app.Icon());
    pagesTab.SetPageIndex(0);

    okButton.Create(Handle(), At(ids::OkButton, 166, 233, 76, 27, "OK"), true);
    cancelButton.Create(Handle(), At(ids::CancelButton, 248, 233, 76, 27, "ｷｬﾝｾﾙ"));
    SetDefaultButton(okButton);
    SetCancelButton(cancelButton);
    okButton.onClick = [this] {
        if (shared_.WinSet.RunPhase != TRunPhase::Awaiting)
            Commit();
    };
    cancelButton.onClick = [this] { CancelChanges(); };
    waitLabel.Create(Handle(), At(ids::WaitLabel, 6, 239, 156, 16), font);
    aboutPage.helpButton.onClick = [this] { ShowHelp(); };
    showNotice = [this](const std::string& text) {
        Application().ShowMessageBox(text, "Wingbar", MB_OK | MB_ICONWARNING);
    };

    Load();
}

void TCustomiseDialog::ResolutionChanged(int, int newDpi) {
    pagesTab.SetTabWidth(forms::ScaledFor(54, newDpi), forms::ScaledFor(20, newDpi));
}

void TCustomiseDialog::Load() {
    stylePage.Load();
    programsPage.Load();
    startPage.Load();
    displayPage.Load();
    launcherPage.Load();
}

// The pages are loaded again at every opening, so they show the current shared state and not what
// an earlier opening left behind.
int TCustomiseDialog::ShowModal(int x, int y) {
    if (!Handle())
        return IDCANCEL;
    SetWindowPos(Handle(), HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    Load();
    return TModalForm::ShowModal();
}

// Where the bar's window is now, or the position stored in its slot when the window does not
// exist.
POINT TCustomiseDialog::BarTopLeft() const {
    const TWinSlot& bar = shared_.WinSet.BarSlot;
    IWindowSystem& system = engine_.System();
    if (!system.Exists(bar.Handle))
        return {bar.Left, bar.Top};
    const TRect r = system.WindowRect(bar.Handle);
    return {r.Left, r.Top};
}

void TCustomiseDialog::CloseForRelaunch(TWinSlot& slot) {
    TWinSet& set = shared_.WinSet;
    // Before anything is started: OK ignores itself and Cancel stops what follows.
    set.RunPhase = TRunPhase::Awaiting;
    engine_.CloseBoundWindow(slot.Handle, set);
    slot.Handle = 0;
}

bool TCustomiseDialog::LaunchAndAwait(TWindowId window) {
    // Ended early by Cancel, Esc or the close box, which ask the wait to stop,
    // and when the program is ending; a program that does not start or a wait
    // that finds nothing is told, and the commit goes on without the window.
    // A stop asked for before the launch (Cancel in the pause before B)
    // starts nothing: no window of the program last started is this one's.
    const bool started = shared_.WinSet.RunPhase != TRunPhase::StopWait;
    ShowWaiting(window);
    const TWaitEnd end =
        engine_.Relaunch(window, shared_.WinSet, waitOptions, [this](const std::string& text) {
            // The notice comes above the dialog, which leaves the topmost band for it.
            KillTimer(Handle(), KeepAboveTimer);
            engine_.System().SetTopMostFlag(FromHwnd(Handle()), false);
            showNotice(text);
        });
    EndWaiting();
    // The windows it opened meanwhile, none of them found, no longer lie over
    // the group, whether the wait ran out or was stopped.
    if (started && (end == TWaitEnd::TimedOut || end == TWaitEnd::Stopped))
        LowerStrayWindows(window);
    return end == TWaitEnd::Bound || end == TWaitEnd::TimedOut || end == TWaitEnd::NotStarted;
}

void TCustomiseDialog::LowerStrayWindows(TWindowId window) {
    const TWinSet& set = shared_.WinSet;
    IWindowSystem& system = engine_.System();
    const std::uint32_t process = system.StartedProcess();
    // A file manager hands its window to the one already running: its
    // process ties no window to the launch, so nothing is touched then.
    const TWindowProgram program = window == TWindowId::A ? set.AppA : set.AppB;
    if (program == TWindowProgram::Explorer || process == 0 || process == GetCurrentProcessId())
        return;
    // Not closed, moved or hidden (the user may want them, and sees them on
    // the taskbar): they only no longer lie over the group.
    for (const THandle w : system.TopLevelWindows()) {
        if (w == set.BarSlot.Handle || w == set.SlotA.Handle || w == set.SlotB.Handle)
            continue;
        if (system.WindowProcess(w) != process || !system.IsVisible(w))
            continue;
        constexpr UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
        // Out of the topmost band first: not every system moves a topmost
        // window to the bottom in one step.
        SetWindowPos(ToHwnd(w), HWND_NOTOPMOST, 0, 0, 0, 0, keep);
        SetWindowPos(ToHwnd(w), HWND_BOTTOM, 0, 0, 0, 0, keep);
    }
}

void TCustomiseDialog::ShowWaiting(TWindowId window) {
    // The new window comes to the front as it opens: the dialog stays above it.
    engine_.System().SetTopMostFlag(FromHwnd(Handle()), true);
    // Under Wine the move to the topmost band leaves the controls unpainted
    // (black) until something repaints them: the dialog is drawn again whole.
    RedrawWindow(Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SetTimer(Handle(), KeepAboveTimer, KeepAboveEveryMs, nullptr);
    // A greyed button loses the keyboard focus, and keys then reach no
    // control of the dialog: the dialog itself takes the focus from OK, so Esc
    // still ends the wait (the modal form's keys hold in every wait inside it)
    // and Enter meets the greyed OK, which does nothing.
    const bool okHadFocus = GetFocus() == okButton.Handle();
    okButton.SetEnabled(false);
    if (okHadFocus)
        SetFocus(Handle());
    waitLabel.SetText(window == TWindowId::A ? "窓Ａを待っています…" : "窓Ｂを待っています…");
}

void TCustomiseDialog::EndWaiting() {
    KillTimer(Handle(), KeepAboveTimer);
    waitLabel.SetText("");
    okButton.SetEnabled(true);
    if (GetFocus() == Handle())
        SetFocus(okButton.Handle());
    engine_.System().SetTopMostFlag(FromHwnd(Handle()), false);
}

LRESULT TCustomiseDialog::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_TIMER && wp == KeepAboveTimer) {
        SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    if (msg == WM_CLOSE && shared_.WinSet.RunPhase == TRunPhase::Awaiting) {
        CancelChanges(); // the close box ends the wait, as Cancel does
        return 0;
    }
    return TModalForm::WndProc(msg, wp, lp);
}

void TCustomiseDialog::Commit() {
    TWinSet& set = shared_.WinSet;
    modalResult = 0;
    const TWindowProgram oldA = set.AppA, oldB = set.AppB;
    stylePage.Commit();
    programsPage.Commit();
    startPage.Commit();
    displayPage.Commit();
    try {
        SaveGroupSettings(engine_, shared_, programPath_);
    } catch (const TIniWriteError& e) {
        // Nothing is relaunched after a save that failed.
        Application().ShowError(forms::WideFromUtf16(e.Text()));
        modalResult = IDOK;
        return;
    }
    engine_.GetWinStates(set);
    const bool changedA = set.AppA != oldA, changedB = set.AppB != oldB;
    // Both old windows go before either new program starts.
    if (changedA)
        CloseForRelaunch(set.SlotA);
    if (changedB)
        CloseForRelaunch(set.SlotB);
    // A wait ended early leaves the window's slot empty (its old window is
    // closed already), and the commit ends there: the group is then shown by
    // the window it still has, as after a wait that found nothing.
    auto endEarly = [&] {
        ChooseTheBoundWindow(set, engine_.System());
        modalResult = IDOK;
    };
    if (changedA) {
        if (!LaunchAndAwait(TWindowId::A)) {
            endEarly();
            return;
        }
        engine_.System().Activate(set.BarSlot.Handle);
        // B is still to come: Cancel in the pause stops it, as during a wait.
        if (changedB && set.RunPhase == TRunPhase::Running)
            set.RunPhase = TRunPhase::Awaiting;
        engine_.WaitTicks(200);
    }
    if (changedB && !LaunchAndAwait(TWindowId::B)) {
        endEarly();
        return;
    }
    // A window bound and gone since (a splash window) is sought again.
    engine_.AwaitLostWindows(set, waitOptions, showNotice);
    CloseHelp();
    set.RunPhase = TRunPhase::Running;
    if (changedA || changedB)
        ChooseTheBoundWindow(set, engine_.System());
    if (host_.layoutBar)
        host_.layoutBar();
    engine_.ArrangeWindows(set);
    modalResult = IDOK;
}

// During a wait only the phase changes, and Commit sets the modal result once the wait returns.
// Otherwise the pages are loaded again from the shared state, which drops the edits not yet
// committed, and the dialog ends with IDCANCEL.
void TCustomiseDialog::CancelChanges() {
    if (shared_.WinSet.RunPhase == TRunPhase::Awaiting) {
        shared_.WinSet.RunPhase = TRunPhase::StopWait; // the waiting commit ends with OK
        return;
    }
    CloseHelp();
    Load();
    modalResult = IDCANCEL;
}

// Runs a picker next to the bar and hands its result to apply before returning. apply is not
// called when the picker is cancelled, cannot be created, or a wait is running.
void TCustomiseDialog::Browse(bool folderMode,
                              const std::function<void(const std::u16string&)>& apply) {
    if (shared_.WinSet.RunPhase == TRunPhase::Awaiting)
        return;
    if (context_.drafts.pickerFolder.empty())
        context_.drafts.pickerFolder = forms::CurrentFolder();
    TPickerForm picker(Application(), folderMode ? TPickKind::Folder : TPickKind::File,
                       context_.drafts.pickerFolder);
    if (!picker.Handle())
        return;
    const POINT at = BarTopLeft();
    SetWindowPos(picker.Handle(), HWND_TOP, at.x + forms::Scaled(80), at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
    picker.fileList.mask = "*.*";
    if (onPickerShown)
        picker.onShown = [this, &picker] { onPickerShown(picker); };
    const int result = picker.ShowModal();
    // Read before the result is tested, so a cancelled picker also leaves its folder for the next
    // one.
    context_.drafts.pickerFolder = picker.folderList.Directory(); // the next picker opens here
    if (result != IDOK)
        return;
    if (!folderMode && picker.Result().empty())
        return; // no file chosen: the working copy stays
    apply(picker.Result());
}

std::u16string TCustomiseDialog::HelpFile() const {
    return widepath::ChangeExtension(std::u16string_view(programPath_),
                                     std::u16string_view(u".HLP"));
}

void TCustomiseDialog::ShowHelp() {
    const std::wstring file = forms::WideFromUtf16(HelpFile());
    if (GetFileAttributesW(forms::LongPathForm(file).c_str()) == INVALID_FILE_ATTRIBUTES) {
        Application().ShowMessageBox(forms::WideFromAnsi("ﾍﾙﾌﾟﾌｧｲﾙがありません:\n") + file,
                                     "Wingbar", MB_OK | MB_ICONINFORMATION);
        return;
    }
    helpOpen_ = WinHelpW(Handle(), file.c_str(), HELP_CONTENTS, 0) != 0;
}

void TCustomiseDialog::CloseHelp() {
    if (!helpOpen_)
        return;
    WinHelpW(Handle(), forms::WideFromUtf16(HelpFile()).c_str(), HELP_QUIT, 0);
    helpOpen_ = false;
}
