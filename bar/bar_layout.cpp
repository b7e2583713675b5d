#include "bar/bar_layout.h"

#include "common/dpi_scale.h"

#include <algorithm>

namespace {

// A client size outside 0..MaxClientPixels comes only from a broken query; it
// is taken as the nearest size a window can have, so the arithmetic below
// never leaves the range of int.
int SaneClientSize(int px) {
    return std::clamp(px, 0, MaxClientPixels);
}

} // namespace

TBarLayout DesignedBarLayout() {
    TBarLayout l;
    using C = TBarControl;
    l[C::SystemMenuImage] = {0, 0, 16, 16};
    l[C::SettingsButton] = {16, 0, 64, 16};
    l[C::ArrangeButton] = {80, 0, 16, 16};
    l[C::ModeLabel] = {96, 0, 16, 16};
    l[C::BothButton] = {112, 0, 12, 17};
    l[C::OnlyAButton] = {124, 0, 12, 8};
    l[C::OnlyBButton] = {124, 8, 12, 8};
    l[C::SwapButton] = {136, 0, 12, 16};
    l[C::ActiveStrip] = {136, 0, 33, 20};
    l[C::InactiveStrip] = {168, 0, 33, 17};
    l[C::RestoreButton] = {448, 1, 16, 16};
    l[C::MinimizeButton] = {464, 1, 16, 16};
    l[C::MaximizeButton] = {480, 1, 16, 16};
    l[C::ExitButton] = {496, 1, 16, 16};
    return l;
}

TBarLayout LayOutBar(const TBarLayout& current, int clientHeight, int clientWidth) {
    const int h = SaneClientSize(clientHeight);
    const int w = SaneClientSize(clientWidth);
    TBarLayout l = current;
    using C = TBarControl;
    auto place = [&](C c, int left, int width, int height) {
        l[c].Left = left;
        l[c].Width = width;
        l[c].Height = height;
    };
    const int eighth = h / 8;
    const int threeQuarters = (3 * h) / 4;
    place(C::MinimizeButton, w - 3 * h - 2 * eighth, h - 1, h - 1);
    place(C::MaximizeButton, w - 2 * h - 2 * eighth, h - 1, h - 1);
    place(C::RestoreButton, w - 2 * h - 2 * eighth, h - 1, h - 1);
    place(C::ExitButton, w - h - eighth, h - 1, h - 1);
    place(C::SystemMenuImage, 0, h, h);
    place(C::SettingsButton, h, 4 * h, h);
    place(C::ArrangeButton, 5 * h, h, h);
    place(C::ModeLabel, 6 * h, h, h);
    place(C::BothButton, 7 * h, threeQuarters, h);
    place(C::OnlyAButton, 7 * h + threeQuarters, threeQuarters, h / 2);
    place(C::OnlyBButton, 7 * h + threeQuarters, threeQuarters, h / 2);
    l[C::OnlyBButton].Top = l[C::OnlyAButton].Height; // right under the A-only button
    // The swap button and the strip have formulas of their own: where the
    // division truncates, a pixel of the bar's colour may show beside them.
    place(C::SwapButton, 7 * h + (6 * h) / 4, threeQuarters, h);
    const int strip = 8 * h + h / 2;
    place(C::ActiveStrip, strip, w - strip, h);
    place(C::InactiveStrip, strip, w - strip, h);
    return l;
}

TBarMetrics BarMetricsFor(int clientHeight, int dpi) {
    clientHeight = SaneClientSize(clientHeight);
    TBarMetrics m;
    m.ModeLabelFontPx = ScaledFrom96(m.ModeLabelFontPx, dpi);
    m.DialogOffsetX = ScaledFrom96(m.DialogOffsetX, dpi);
    m.SettingsFontPx = clientHeight < 16 ? 11 : (clientHeight * 3) / 5;
    return m;
}
