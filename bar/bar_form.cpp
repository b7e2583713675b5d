/*
 * Reads the settings twice, puts the bar at their geometry and writes them back on closing.
 * CreateParams needs them for the frame style, FormCreate for the position once the window exists.
 * FormCreate ends by setting RunPhase to running, which lets FormCloseQuery save later.
 */
#include "bar_form.h"

#include "application.h"
#include "bar_settings.h"

TBarForm::TBarForm(forms::TApplication& app, TShared& shared, std::string programPath,
               std::string firstArgument)
    : TForm(app), shared_(shared), programPath_(std::move(programPath)),
      firstArgument_(std::move(firstArgument)) {
    caption = "Wingbar"; // the bar has no title bar to show it
    left = 201;
    top = 100;
    width = 512;
    height = 46;
    color = GetSysColor(COLOR_ACTIVECAPTION);
    hints.Add(nullptr, "ｱﾌﾟﾘD&D起動");
    onCloseQuery = [this] { return FormCloseQuery(); };
}

void TBarForm::CreateParams(forms::TCreateParams& p) {
    TForm::CreateParams(p);
    // The frame depends on the settings, so they are read before the window
    // exists, always from the file beside the program.
    ReadIni(shared_, programPath_, GetSystemMetrics(SM_CYCAPTION));
    p.style = WS_POPUP | WS_CLIPCHILDREN | (shared_.BarFix != 0 ? WS_DLGFRAME : WS_THICKFRAME);
}

void TBarForm::FormCreate() {
    shared_.Dragging = 0;
    shared_.WinSet.BarSlot.Handle = 0;
    shared_.WinSet.GroupState = GroupNormal;
    shared_.IniPath = IniPathFromArgument(firstArgument_);
    ReadIni(shared_, programPath_, GetSystemMetrics(SM_CYCAPTION));
    const TWinSlot& bar = shared_.WinSet.BarSlot;
    // The slot holds edges but MoveWindow takes a size: Left 201 and Right 713 give a width of
    // 512.
    MoveWindow(Handle(), bar.Left, bar.Top, bar.Right - bar.Left, bar.Bottom - bar.Top, TRUE);
    shared_.WinSet.BarSlot.Handle = reinterpret_cast<THandle>(Handle());
    shared_.WinSet.RunPhase = PhaseRunning;
}

bool TBarForm::FormCloseQuery() {
    if (shared_.WinSet.RunPhase != PhaseIdle) {
        // Set before the write, so a further close request passes without saving twice.
        shared_.WinSet.RunPhase = PhaseIdle;
        SaveSettings();
    }
    return true;
}

void TBarForm::SaveSettings() {
    try {
        WriteIni(shared_, programPath_);
    } catch (const TIniWriteError& e) {
        // A failed write is reported and goes no further, so the form still closes.
        Application().ShowError(e.what());
    }
}
