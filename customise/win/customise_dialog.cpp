#include "customise/win/customise_dialog.h"

#include "customise/win/customise_ids.h"
#include "forms/application.h"
#include "platform/win32_window_system.h"
#include "settings/bar_settings.h"

namespace ids = customise_ids;

TCustomiseWork& CustomiseWork() {
    static TCustomiseWork work;
    return work;
}

TCustomiseDialog::TCustomiseDialog(forms::TApplication& app, TShared& shared, TPairEngine& engine,
                                   std::string programPath, TCustomiseHost host)
    : TModalForm(app), shared_(shared), engine_(engine), programPath_(std::move(programPath)),
      host_(std::move(host)), context_{
                                  app,
                                  shared,
                                  engine,
                                  CustomiseWork(),
                                  host_,
                                  hints,
                                  font,
                                  [this](bool folderMode,
                                         const std::function<void(const std::string&)>& apply) {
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
    aboutPage.helpButton.onClick = [this] { ShowHelp(); };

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

int TCustomiseDialog::ShowModal(int x, int y) {
    if (!Handle())
        return IDCANCEL;
    SetWindowPos(Handle(), HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    Load();
    return TModalForm::ShowModal();
}

POINT TCustomiseDialog::BarTopLeft() const {
    const TWinSlot& bar = shared_.WinSet.BarSlot;
    POINT p{bar.Left, bar.Top};
    if (HWND h = ToHwnd(bar.Handle); h && IsWindow(h)) {
        RECT r;
        GetWindowRect(h, &r);
        p = {r.left, r.top};
    }
    return p;
}

void TCustomiseDialog::CloseForRelaunch(TWinSlot& slot) {
    TWinSet& set = shared_.WinSet;
    if (HWND old = ToHwnd(slot.Handle); old) {
        const TWinSlot& bar = set.BarSlot;
        engine_.PlaceVisible(slot.Handle, bar.Left, bar.Top, std::int64_t{bar.Right} - bar.Left,
                             std::int64_t{set.GroupBottom} - bar.Top);
        // Sent, so the window has closed (or refused) before anything is started;
        // a program that does not answer is not waited for without end.
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(old, WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, 5000,
                            &answer);
    }
    slot.Handle = 0;
    set.RunPhase = TRunPhase::Awaiting;
}

bool TCustomiseDialog::LaunchAndAwait(TWindowId window) {
    TWinSet& set = shared_.WinSet;
    // Ended early by Cancel or a close request, which ask the wait to stop,
    // and when the program is ending.
    std::string whyNotStarted;
    switch (engine_.LaunchAndAwait(window, set, {}, &whyNotStarted)) {
    case TWaitEnd::Bound:
        return true;
    // Said, and the commit goes on without the window.
    case TWaitEnd::NotStarted:
        Application().ShowMessageBox(whyNotStarted, "Wingbar", MB_OK | MB_ICONWARNING);
        return true;
    case TWaitEnd::TimedOut:
        Application().ShowMessageBox(engine_.NotFoundNotice(window), "Wingbar",
                                     MB_OK | MB_ICONWARNING);
        return true;
    case TWaitEnd::Stopped:
    case TWaitEnd::Ending:
        break;
    }
    set.RunPhase = TRunPhase::Running;
    return false;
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
        WriteIni(shared_, programPath_);
    } catch (const TIniWriteError& e) {
        // Nothing is relaunched after a save that failed.
        Application().ShowError(e.what());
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
    if (changedA) {
        if (!LaunchAndAwait(TWindowId::A)) {
            modalResult = IDOK;
            return;
        }
        if (HWND bar = ToHwnd(set.BarSlot.Handle)) {
            SetActiveWindow(bar);
            SetForegroundWindow(bar);
        }
        engine_.WaitTicks(200);
    }
    if (changedB && !LaunchAndAwait(TWindowId::B)) {
        modalResult = IDOK;
        return;
    }
    CloseHelp();
    set.RunPhase = TRunPhase::Running;
    if (host_.layoutBar)
        host_.layoutBar();
    engine_.ArrangeWindows(set);
    modalResult = IDOK;
}

void TCustomiseDialog::CancelChanges() {
    if (shared_.WinSet.RunPhase == TRunPhase::Awaiting) {
        shared_.WinSet.RunPhase = TRunPhase::StopWait; // the waiting commit ends with OK
        return;
    }
    CloseHelp();
    Load();
    modalResult = IDCANCEL;
}

void TCustomiseDialog::Browse(bool folderMode,
                              const std::function<void(const std::string&)>& apply) {
    if (shared_.WinSet.RunPhase == TRunPhase::Awaiting)
        return;
    TPickerForm picker(Application(), folderMode ? TPickKind::Folder : TPickKind::File);
    if (!picker.Handle())
        return;
    const POINT at = BarTopLeft();
    SetWindowPos(picker.Handle(), HWND_TOP, at.x + forms::Scaled(80), at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE);
    picker.fileList.mask = "*.*";
    if (onPickerShown)
        picker.onShown = [this, &picker] { onPickerShown(picker); };
    if (picker.ShowModal() != IDOK)
        return;
    if (!folderMode && picker.Result().empty())
        return; // no file chosen: the working copy stays
    apply(picker.Result());
}

std::string TCustomiseDialog::HelpFile() const {
    const std::size_t name = programPath_.find_last_of("\\/:");
    const std::size_t dot = programPath_.rfind('.');
    const bool hasExtension = dot != std::string::npos && (name == std::string::npos || dot > name);
    return (hasExtension ? programPath_.substr(0, dot) : programPath_) + ".HLP";
}

void TCustomiseDialog::ShowHelp() {
    const std::string file = HelpFile();
    if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        Application().ShowMessageBox("ﾍﾙﾌﾟﾌｧｲﾙがありません:\n" + file, "Wingbar",
                                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    helpOpen_ = WinHelpA(Handle(), file.c_str(), HELP_CONTENTS, 0) != 0;
}

void TCustomiseDialog::CloseHelp() {
    if (!helpOpen_)
        return;
    WinHelpA(Handle(), HelpFile().c_str(), HELP_QUIT, 0);
    helpOpen_ = false;
}
