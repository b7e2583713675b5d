/*
 * Shows the window style, split, bar frame and tray settings and writes them back to the shared
 * state. Load fills the controls and Commit stores them, but the height button acts at once: it
 * changes the bar slot and lays the windows out again without waiting for Commit. Build creates
 * the controls and connects the handlers, so it has to run first.
 */
#include "customise/win/style_page.h"

#include "customise/win/customise_ids.h"
#include "platform/win32_window_system.h"

#include <string>

namespace ids = customise_ids;

void TStylePage::Build(forms::TTabPage& page) {
    styleGroup.Create(page.Handle(), At(ids::StyleGroup, 8, 6, 304, 176, "窓ｽﾀｲﾙ"));
    const HWND g = styleGroup.Handle();
    wideRadio.Create(g, At(ids::WideStyleRadio, 20, 22, 100, 18, "横長型"));
    tallRadio.Create(g, At(ids::TallStyleRadio, 150, 22, 100, 18, "縦長型"));
    styleRadios.Add(wideRadio);
    styleRadios.Add(tallRadio);
    splitCaptionLabel.Create(g, At(0, 20, 52, 30, 16, "窓比"), context_.font);
    splitValueLabel.Create(g, At(ids::SplitValueLabel, 52, 52, 22, 16, "20"), context_.font);
    percentLabel.Create(g, At(0, 76, 52, 20, 16, "％"), context_.font);
    aEndLabel.Create(g, At(0, 20, 76, 16, 16, "Ａ"), context_.font);
    splitScroll.Create(g, At(ids::SplitScroll, 40, 74, 224, 18));
    splitScroll.SetRange(20, 80);
    splitScroll.largeChange = 10;
    bEndLabel.Create(g, At(0, 270, 76, 16, 16, "Ｂ"), context_.font);
    barFixCheck.Create(g, At(ids::BarFixCheck, 20, 108, 170, 18, "次回よりバー高さ固定"));
    systemHeightButton.Create(g, At(ids::SystemHeightButton, 200, 104, 88, 24, "ｼｽﾃﾑ類似"));
    trayCheck.Create(g, At(ids::TrayCheck, 20, 140, 170, 18, "ｱｲｺﾝ時ﾀｽｸﾄﾚｲへ"));

    context_.hints.Add(styleGroup.Handle(), "窓ｽﾀｲﾙ指定");
    context_.hints.Add(wideRadio.Handle(), "横長型指定");
    context_.hints.Add(tallRadio.Handle(), "縦長型指定");
    context_.hints.Add(splitScroll.Handle(), "窓比率");
    context_.hints.Add(systemHeightButton.Handle(), "ｼｽﾃﾑに近いﾊﾞｰに");

    splitScroll.onChange = [this] { ShowSplit(); };
    systemHeightButton.onClick = [this] { UseSystemLikeBarHeight(); };
}

void TStylePage::ShowSplit() {
    splitValueLabel.SetText(std::to_string(splitScroll.Position()));
}

void TStylePage::Load() {
    const TWinSet& set = context_.shared.WinSet;
    // Any style other than Stacked selects the tall radio, so an unknown stored value becomes
    // SideBySide on Commit unless the wide one is chosen.
    styleRadios.SetItemIndex(set.Style == TLayoutStyle::Stacked ? 0 : 1);
    splitScroll.SetPosition(set.Split); // held to 20..80
    ShowSplit();
    barFixCheck.SetChecked(context_.shared.BarFix != TBarFrame::Sizable);
    trayCheck.SetChecked(context_.shared.Tray != TTrayMode::Off);
}

void TStylePage::Commit() {
    TWinSet& set = context_.shared.WinSet;
    set.Style = wideRadio.Checked() ? TLayoutStyle::Stacked : TLayoutStyle::SideBySide;
    set.Split = splitScroll.Position();
    context_.shared.BarFix = barFixCheck.Checked() ? TBarFrame::Fixed : TBarFrame::Sizable;
    context_.shared.Tray = trayCheck.Checked() ? TTrayMode::On : TTrayMode::Off;
    // The host callback is optional; when set, it is told the tray state on every Commit, changed
    // or not.
    if (context_.host.showTrayIcon)
        context_.host.showTrayIcon(context_.shared.Tray == TTrayMode::On);
}

void TStylePage::UseSystemLikeBarHeight() {
    TWinSet& set = context_.shared.WinSet;
    const int height = GetSystemMetrics(SM_CYCAPTION) + 4;
    // The top edge stays and the bottom edge moves: with a top of 100 and a caption height of 23,
    // the bottom becomes 127.
    set.BarSlot.Bottom = set.BarSlot.Top + height;
    IWindowSystem& system = context_.engine.System();
    if (const THandle bar = set.BarSlot.Handle; system.Exists(bar)) {
        const TRect r = system.WindowRect(bar);
        system.Move(bar, r.Left, r.Top, r.Right - r.Left, height);
    }
    // The engine reads the bar's height from its slot, so the slot must be set before this call.
    // In the normal layout A and B then start at the bar's new lower edge, while the group's
    // bottom edge stays where it was.
    context_.engine.ArrangeWindows(set);
    if (context_.host.layoutBar)
        context_.host.layoutBar();
}
