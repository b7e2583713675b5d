// The bar form: its window and controls, the start-up sequence and the ways to
// the end. The commands live in bar_commands.cpp, the launcher in bar_launcher.cpp.
#include "bar/win/bar_form.h"

#include "bar/win/bar_glyphs.h"
#include "bar/win/bar_ids.h"
#include "bar/win/time_marks.h"
#include "forms/application.h"
#include "forms/modal_form.h"
#include "forms/wide_paths.h"
#include "platform/win32_window_system.h"
#include "settings/bar_settings.h"

#include <windowsx.h>

#include <vector>

namespace {

constexpr COLORREF Navy = RGB(0, 0, 128);
constexpr COLORREF Maroon = RGB(128, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);

// While a window bound at a launch may go and another come in its place: how
// often the bar looks for it.
constexpr UINT_PTR LaunchWatchTimer = 1;
constexpr UINT LaunchWatchEveryMs = 100;

forms::TCreateParams ControlAt(const TControlBox& box, int id, const char* caption = "") {
    forms::TCreateParams p;
    p.caption = caption;
    p.id = id;
    p.x = box.Left;
    p.y = box.Top;
    p.width = box.Width;
    p.height = box.Height;
    return p;
}

} // namespace

TBarForm::TBarForm(forms::TApplication& app, TBarState& shared, IWindowSystem& system,
                   TBarStart start)
    : TForm(app), shared_(shared), system_(system), engine_(system, shared),
      life_(engine_, shared, *this), start_(std::move(start)) {
    const TBarMetrics m;
    caption = "Wingbar"; // the bar has no title bar to show it
    left = m.DesignedLeft;
    top = m.DesignedTop;
    width = m.DesignedClientWidth;
    height = m.DesignedClientHeight;
    color = GetSysColor(COLOR_ACTIVECAPTION);
    hint = "ｱﾌﾟﾘD&D起動";
    popupMenu = &launcherMenu;
    startShowCommand_ = start_.showCommand;
    onCloseQuery = [this] { return CloseQuery(); };
    onDestroy = [this] { BarDestroyed(); };
    onMessage = [this](UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
        OnBarMessage(msg, wp, lp, handled);
    };
    showNotice = [this](const std::string& text) {
        Application().ShowMessageBox(text, "Wingbar", MB_OK | MB_ICONWARNING);
    };
    showError = [this](const std::wstring& text) { Application().ShowError(text); };
}

TBarForm::~TBarForm() {
    tray.icon.reset(); // before the window its callbacks go through
    Destroy();
}

void TBarForm::CreateParams(forms::TCreateParams& p) {
    TForm::CreateParams(p);
    // The frame depends on the settings, so they are read before the window
    // exists, always from the file beside the program.
    dpi_ = system_.ScreenDpi();
    ReadIni(shared_, start_.programPath, GetSystemMetrics(SM_CYCAPTION), dpi_, start_.startIni);
    p.style = WS_POPUP | WS_CLIPCHILDREN |
              (shared_.BarFix != TBarFrame::Sizable ? WS_DLGFRAME : WS_THICKFRAME);
    // Files may be dropped on the bar: the style DragAcceptFiles sets, given
    // at creation so that the shell library is not loaded to start.
    p.exStyle |= WS_EX_ACCEPTFILES;
}

bool TBarForm::Build() {
    if (!Create())
        return false;
    TimeMark("bar-window");
    hints.Add(Handle(), hint);
    if (!MakeControls())
        return false;
    TimeMark("controls");
    forms::TApplication& app = Application();
    app.onActivate = [this] { ApplicationActivated(); };
    app.onDeactivate = [this] { ApplicationDeactivated(); };
    app.onMinimize = [this] { ApplicationMinimized(); };
    app.onRestore = [this] { ApplicationRestored(); };
    return true;
}

bool TBarForm::MakeControls() {
    namespace ids = wingbar_ids;
    using C = TBarControl;
    const TBarLayout& l = layout_;
    const TBarMetrics m = BarMetricsFor(l[C::SettingsButton].Height, dpi_);
    HWND bar = Handle();
    bool ok = true;

    systemMenuImage.paint = [](HDC dc, const RECT& r) { PaintProgramPicture(dc, r); };
    systemMenuImage.onMouseDown = [this](UINT) { PopUpSystemMenu(); };
    ok &= systemMenuImage.Create(bar, ControlAt(l[C::SystemMenuImage], ids::SystemMenuImage));

    const forms::TFont settingsFont("ＭＳ Ｐゴシック", m.SettingsFontPx, Navy,
                                    forms::fsBold | forms::fsItalic);
    settingsButton.onClick = [this] { OpenCustomise(); };
    ok &= settingsButton.Create(
        bar, ControlAt(l[C::SettingsButton], ids::SettingsButton, "Wingbar"), settingsFont);

    modeLabel.onClick = [this] { RunModeAction(); };
    modeLabel.color = Maroon;
    forms::TCreateParams modeParams = ControlAt(l[C::ModeLabel], ids::ModeLabel, "両");
    modeParams.style |= SS_CENTER | SS_CENTERIMAGE;
    ok &= modeLabel.Create(bar, modeParams,
                           forms::TFont("ＭＳ Ｐゴシック", m.ModeLabelFontPx, White));

    struct {
        forms::TGlyphButton& button;
        C place;
        int id;
        TGlyph glyph;
        std::function<void()> click;
    } glyphButtons[] = {
        {arrangeButton, C::ArrangeButton, ids::ArrangeButton, TGlyph::Arrange,
         [this] { ArrangeAndAdjust(); }},
        {bothButton, C::BothButton, ids::BothButton, TGlyph::Both, [this] { ShowBoth(); }},
        {onlyAButton, C::OnlyAButton, ids::OnlyAButton, TGlyph::OnlyA, [this] { ShowOnlyA(); }},
        {onlyBButton, C::OnlyBButton, ids::OnlyBButton, TGlyph::OnlyB, [this] { ShowOnlyB(); }},
        {swapButton, C::SwapButton, ids::SwapButton, TGlyph::Swap, [this] { SwapWindows(); }},
        {restoreButton, C::RestoreButton, ids::RestoreButton, TGlyph::Restore,
         [this] { RestoreNormal(); }},
        {minimizeButton, C::MinimizeButton, ids::MinimizeButton, TGlyph::Minimize,
         [this] { MinimizeGroup(); }},
        {maximizeButton, C::MaximizeButton, ids::MaximizeButton, TGlyph::Maximize,
         [this] { MaximizeGroup(); }},
        {exitButton, C::ExitButton, ids::ExitButton, TGlyph::Exit, [this] { ExitCommand(); }},
    };
    for (auto& g : glyphButtons) {
        const TGlyph glyph = g.glyph;
        g.button.paintGlyph = [glyph](HDC dc, const RECT& r, bool enabled) {
            PaintGlyph(dc, r, glyph, enabled);
        };
        g.button.onClick = g.click;
        ok &= g.button.Create(bar, ControlAt(l[g.place], g.id));
    }
    restoreButton.SetVisible(false);

    // The drag surface: labels that let the mouse through to the bar.
    activeStrip.color = GetSysColor(COLOR_ACTIVECAPTION);
    inactiveStrip.color = GetSysColor(COLOR_INACTIVECAPTION);
    const forms::TFont plain("ＭＳ Ｐゴシック", 12);
    ok &= activeStrip.Create(bar, ControlAt(l[C::ActiveStrip], ids::ActiveStrip), plain);
    ok &= inactiveStrip.Create(bar, ControlAt(l[C::InactiveStrip], ids::InactiveStrip), plain);
    if (!ok)
        return false;

    const std::pair<forms::TWindow*, const char*> tips[] = {
        {&systemMenuImage, "ｼｽﾃﾑ･ﾒﾆｭｰ"}, {&settingsButton, "設定他"},
        {&arrangeButton, "整列・調整"},  {&modeLabel, "窓状態/ｶｽﾀﾑ動作"},
        {&bothButton, "両窓"},           {&onlyAButton, "窓Ａのみ"},
        {&onlyBButton, "窓Ｂのみ"},      {&swapButton, "窓入替"},
        {&restoreButton, "元に戻す"},    {&minimizeButton, "最小化"},
        {&maximizeButton, "最大化"},     {&exitButton, "終了"},
    };
    for (const auto& [control, text] : tips) {
        control->hint = text;
        hints.Add(control->Handle(), text);
    }

    editorDialog.title = "EditDialog";
    editorDialog.options =
        OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;

    systemMenu.Add("整列・調整(&A)", ids::ArrangeItem, [this] { ArrangeAndAdjust(); });
    systemMenu.Add("-", 0);
    systemMenu.Add("元に戻す(&R)", ids::RestoreItem, [this] { RestoreNormal(); });
    systemMenu.Add("最小化(&N)", ids::MinimizeItem, [this] { MinimizeGroup(); });
    systemMenu.Add("最大化(&X)", ids::MaximizeItem, [this] { MaximizeGroup(); });
    systemMenu.Add("-", 0);
    systemMenu.Add("終了(&C)", ids::ExitItem, [this] { ExitCommand(); });

    launcher_.MakeMenu();
    tray.Make(*this, systemMenu, launcherMenu, [this] { life_.TrayToggle(); });
    return true;
}

bool TBarForm::StartUp() {
    TimeMark("start-up");
    TWinSet& set = shared_.WinSet;
    drag_.Reset();
    set.BarSlot.Handle = 0;
    set.GroupState = TGroupState::Normal;
    shared_.IniPath = IniPathFromArgument(start_.firstArgument);
    ReadIni(shared_, start_.programPath, GetSystemMetrics(SM_CYCAPTION), dpi_, start_.startIni);
    TimeMark("settings-read");
    tray.Show(shared_.Tray != TTrayMode::Off);
    engine_.BringOntoMonitor(set); // a monitor may have gone since the last exit
    engine_.PlaceVisible(FromHwnd(Handle()), set.BarSlot.Left, set.BarSlot.Top,
                         std::int64_t{set.BarSlot.Right} - set.BarSlot.Left,
                         std::int64_t{set.BarSlot.Bottom} - set.BarSlot.Top);
    SetModeCaption();
    UpdateSystemMenu();
    launcher_.BuildMenu();

    set.BarSlot.Handle = FromHwnd(Handle());
    set.SlotA.Handle = 0;
    set.SlotB.Handle = 0;
    // The bar is shown while its windows are awaited, laid out for its size,
    // so the user sees the program, what it waits for, and can close it with
    // its exit button at the right end.
    LayOutControls();
    ShowPhase(life_.Phase());
    Show(SW_SHOWNOACTIVATE);
    TimeMark("bar-shown");
    // Each wait looks only for its own window; a close request ends the wait
    // and with it the start-up, and the close sequence has then run.
    if (!life_.StartUp(waitOptions))
        return false;
    TimeMark("arranged");
    LayOutControls();
    ShowActiveLook(true);
    TimeMark("laid-out");
    startShowStep_ = TStartShowStep::Pending;
    return true;
}

void TBarForm::ApplyStartShowCommand() {
    Show(SW_SHOW);
    switch (startShowCommand_) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        HideGroup();
        break;
    case SW_SHOWMAXIMIZED:
        MaximizeGroup();
        break;
    default:
        break;
    }
    startShowCommand_ = 0; // applied: neither the loop nor an activation applies it again
}

void TBarForm::ApplicationActivated() {
    ShowActiveLook(true);
    const bool running = life_.Phase() == TLifePhase::Running;
    if (running && startShowStep_ == TStartShowStep::RestoreNext) {
        RestoreGroup();
        startShowStep_ = TStartShowStep::Done;
    }
    const int cmd = startShowCommand_;
    const bool minimisedStart =
        cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE || cmd == SW_SHOWMINNOACTIVE;
    const auto stillRunning = [this] { return life_.Phase() == TLifePhase::Running; };
    if (stillRunning() && minimisedStart && startShowStep_ == TStartShowStep::Pending)
        startShowStep_ = TStartShowStep::RestoreNext;
    if (stillRunning() && cmd == SW_SHOWMAXIMIZED && startShowStep_ == TStartShowStep::Pending) {
        MaximizeGroup();
        startShowStep_ = TStartShowStep::RestoreNext;
    }
}

// --- the end

void TBarForm::ExitCommand() {
    life_.RequestClose();
}

// Every close request from outside (the taskbar, End task, WM_CLOSE) is taken
// as the close command; the close sequence's own request passes.
bool TBarForm::CloseQuery() {
    if (life_.Phase() == TLifePhase::Ended)
        return true;
    ExitCommand();
    return false;
}

void TBarForm::WatchLaunches() {
    if (Handle())
        SetTimer(Handle(), LaunchWatchTimer, LaunchWatchEveryMs, nullptr);
}

void TBarForm::BarDestroyed() {
    destroyed_ = true;
    KillTimer(Handle(), LaunchWatchTimer);
    tray.Release();
    life_.BarGone();
}

void TBarForm::EndBar() {
    if (!destroyed_)
        Close();
}

void TBarForm::Tell(const std::string& text) {
    showNotice(text);
}

void TBarForm::EndNestedLoops() {
    // Each modal window (a message box, a file dialog, the customise dialog
    // and its picker) is asked to close as its close box does: a message box
    // ends, a dialog cancels, the customise dialog's wait gives up.
    for (HWND w : forms::ModalWindows())
        PostMessageA(w, WM_CLOSE, 0, 0);
}

void TBarForm::PhaseChanged(TLifePhase phase) {
    // The start-up's time marks, for the benchmark.
    if (phase == TLifePhase::AwaitingA)
        TimeMark("launch-A");
    if (phase == TLifePhase::PauseAB) {
        TimeMark("bound-A");
        TimeMark("pause");
    }
    if (phase == TLifePhase::AwaitingB) {
        if (shownPhase_ == TLifePhase::PauseAB)
            TimeMark("pause-end");
        TimeMark("launch-B");
    }
    if (phase == TLifePhase::Running && shownPhase_ == TLifePhase::AwaitingB)
        TimeMark("bound-B");
    ShowPhase(phase);
}

void TBarForm::ShowPhase(TLifePhase phase) {
    shownPhase_ = phase;
    if (!Handle())
        return;
    using C = TLifeCommand;
    const auto takes = [phase](C c) { return TGroupLife::Answer(phase, c) == TLifeAnswer::Taken; };
    const std::pair<forms::TWindow*, C> controls[] = {
        {&settingsButton, C::Customise}, {&arrangeButton, C::Arrange},
        {&modeLabel, C::ModeAction},     {&bothButton, C::WindowChoice},
        {&onlyAButton, C::WindowChoice}, {&onlyBButton, C::WindowChoice},
        {&swapButton, C::Swap},          {&restoreButton, C::Restore},
        {&minimizeButton, C::Minimize},  {&maximizeButton, C::Maximize},
    };
    for (const auto& [control, command] : controls)
        if (control->Handle())
            control->SetEnabled(takes(command));
    if (systemMenu.Find(wingbar_ids::ArrangeItem))
        systemMenu.Find(wingbar_ids::ArrangeItem)->enabled = takes(C::Arrange);
    if (shared_.Tray == TTrayMode::On && shared_.WinSet.GroupState == TGroupState::Minimized)
        SetWindowStateItems(TGroupState::Minimized);
    else
        UpdateSystemMenu();
    // What the bar waits for, on its drag surface.
    const char* waiting = phase == TLifePhase::AwaitingA   ? "窓Ａを待っています…"
                          : phase == TLifePhase::AwaitingB ? "窓Ｂを待っています…"
                                                           : "";
    for (forms::TLabel* strip : {&activeStrip, &inactiveStrip})
        if (strip->Handle())
            strip->SetText(waiting);
}

void TBarForm::SaveSettings() {
    try {
        SaveGroupSettings(engine_, shared_, start_.programPath);
    } catch (const TIniWriteError& e) {
        showError(forms::WideFromUtf16(e.Text()));
    }
}

// --- messages

void TBarForm::OnBarMessage(UINT msg, WPARAM wp, LPARAM lp, bool& handled) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        drag_.MouseDown(Handle(), wp, GET_X_LPARAM(lp), GET_Y_LPARAM(lp), false);
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        drag_.MouseDown(Handle(), wp, GET_X_LPARAM(lp), GET_Y_LPARAM(lp), true);
        break;
    case WM_MOUSEMOVE:
        drag_.MouseMove(wp, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        drag_.MouseUp(Handle());
        break;
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE)
            ShowActiveLook(true);
        break;
    case WM_SETCURSOR:
        // A click on the bar while a modal dialog holds it disabled: the group
        // comes to the front, and the dialog above it.
        if (LOWORD(lp) == static_cast<WORD>(HTERROR) &&
            (HIWORD(lp) == WM_LBUTTONDOWN || HIWORD(lp) == WM_RBUTTONDOWN ||
             HIWORD(lp) == WM_MBUTTONDOWN) &&
            forms::InputModalWindow()) {
            engine_.SetTopMost(shared_.WinSet, true);
            engine_.SetTopMost(shared_.WinSet, false);
            forms::BringModalToFront();
            handled = true;
        }
        break;
    case WM_SYSCOMMAND:
        // Alt or F10 opens the group's own system menu; the default handling follows.
        if (wp == SC_KEYMENU)
            PopUpSystemMenu();
        break;
    case WM_COMMAND:
        // A menu command sent to the bar (no control handle): an item of either menu.
        if (lp == 0 && HIWORD(wp) == 0)
            handled = systemMenu.Select(LOWORD(wp)) || launcherMenu.Select(LOWORD(wp));
        break;
    case WM_DISPLAYCHANGE:
        // A monitor may have gone: the group comes onto one that is left.
        if (life_.FollowDisplayChange())
            LayOutControls();
        break;
    case WM_DPICHANGED:
        ChangeResolution(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
        handled = true;
        break;
    case WM_TIMER:
        if (wp == LaunchWatchTimer) {
            if (!life_.FollowLaunches())
                KillTimer(Handle(), LaunchWatchTimer);
            handled = true;
        }
        break;
    case WM_DROPFILES:
        launcher_.OpenDroppedFile(reinterpret_cast<HDROP>(wp));
        handled = true;
        break;
    case WM_ENDSESSION:
        // Only a session that really ends closes the group; a cancelled
        // shutdown leaves everything running. The process may end as soon as
        // this returns, so the close sequence runs now, even during a wait
        // (which then ends too).
        if (wp)
            life_.SessionEnds();
        handled = true;
        break;
    default:
        break;
    }
}
