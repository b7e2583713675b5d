#include "bar/bar_layout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using C = TBarControl;

// Client height 23, width 400: the places a system-like bar gets.
TEST(BarLayout, TwentyThreePixelBar) {
    const int w = 400;
    const TBarLayout l = LayOutBar(DesignedBarLayout(), 23, w);
    const struct {
        C control;
        TControlBox box;
    } expected[] = {
        {C::MinimizeButton, {w - 73, 1, 22, 22}}, {C::MaximizeButton, {w - 50, 1, 22, 22}},
        {C::RestoreButton, {w - 50, 1, 22, 22}},  {C::ExitButton, {w - 25, 1, 22, 22}},
        {C::SystemMenuImage, {0, 0, 23, 23}},     {C::SettingsButton, {23, 0, 92, 23}},
        {C::ArrangeButton, {115, 0, 23, 23}},     {C::ModeLabel, {138, 0, 23, 23}},
        {C::BothButton, {161, 0, 17, 23}},        {C::OnlyAButton, {178, 0, 17, 11}},
        {C::OnlyBButton, {178, 11, 17, 11}},      {C::SwapButton, {195, 0, 17, 23}},
        {C::ActiveStrip, {195, 0, w - 195, 23}},  {C::InactiveStrip, {195, 0, w - 195, 23}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(static_cast<int>(e.control));
        EXPECT_EQ(l[e.control], e.box);
    }
}

// The formulas over a table of heights: integer division truncates, the
// caption buttons keep their top, B-only sits right under A-only with the same
// height (an odd bar leaves its last row free), and the swap button and the
// strip start where their own formulas put them, one pixel right of the A/B
// pair at some heights (17, 21, 46).
TEST(BarLayout, HeightsTable) {
    struct Case {
        int h, w;
        int minimizeLeft, exitLeft, bothWidth, halfHeight, pairRight, swapLeft, stripLeft;
    };
    const Case cases[] = {
        {8, 300, 300 - 24 - 2, 300 - 8 - 1, 6, 4, 68, 68, 68},
        {17, 400, 400 - 51 - 4, 400 - 17 - 2, 12, 8, 143, 144, 144},
        {19, 512, 512 - 57 - 4, 512 - 19 - 2, 14, 9, 161, 161, 161},
        {21, 400, 400 - 63 - 4, 400 - 21 - 2, 15, 10, 177, 178, 178},
        {46, 512, 512 - 138 - 10, 512 - 46 - 5, 34, 23, 390, 391, 391},
        {1, 100, 97, 99, 0, 0, 7, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        const TBarLayout l = LayOutBar(DesignedBarLayout(), c.h, c.w);
        EXPECT_EQ(l[C::MinimizeButton].Left, c.minimizeLeft);
        EXPECT_EQ(l[C::ExitButton].Left, c.exitLeft);
        EXPECT_EQ(l[C::BothButton].Width, c.bothWidth);
        EXPECT_EQ(l[C::OnlyAButton].Height, c.halfHeight);
        EXPECT_EQ(l[C::OnlyBButton].Top, c.halfHeight);
        EXPECT_EQ(l[C::OnlyBButton].Height, c.halfHeight);
        EXPECT_EQ(l[C::OnlyAButton].Left + l[C::OnlyAButton].Width, c.pairRight);
        EXPECT_EQ(l[C::SwapButton].Left, c.swapLeft);
        EXPECT_EQ(l[C::SwapButton].Height, c.h);
        EXPECT_EQ(l[C::ActiveStrip].Left, c.stripLeft);
        EXPECT_EQ(l[C::ActiveStrip].Left + l[C::ActiveStrip].Width, c.w);
        EXPECT_EQ(l[C::ExitButton].Top, 1);
        EXPECT_EQ(l[C::SettingsButton].Top, 0);
    }
}

// At a client height of 17 the B-only button covers 131,8 to 143,16, the swap
// button 144,0 to 156,17, and the strips start at 144.
TEST(BarLayout, SeventeenPixelBar) {
    const TBarLayout l = LayOutBar(DesignedBarLayout(), 17, 300);
    EXPECT_EQ(l[C::OnlyBButton], (TControlBox{131, 8, 12, 8}));
    EXPECT_EQ(l[C::SwapButton], (TControlBox{144, 0, 12, 17}));
    EXPECT_EQ(l[C::ActiveStrip], (TControlBox{144, 0, 156, 17}));
    EXPECT_EQ(l[C::InactiveStrip], (TControlBox{144, 0, 156, 17}));
}

// A size no window has (a broken query) is taken as the nearest one it can
// have: the layout's arithmetic never overflows (the sanitizer build checks).
TEST(BarLayout, SizesOutsideAWindowsRangeTakeTheNearestOne) {
    constexpr int Most = std::numeric_limits<int>::max(), Least = std::numeric_limits<int>::min();
    struct Case {
        int h, w, saneH, saneW;
    } cases[] = {
        {Most, Most, MaxClientPixels, MaxClientPixels},
        {Least, Least, 0, 0},
        {Most / 3 + 1, 400, MaxClientPixels, 400},
        {-5, Most, 0, MaxClientPixels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << " x " << c.w);
        EXPECT_EQ(LayOutBar(DesignedBarLayout(), c.h, c.w).Boxes,
                  LayOutBar(DesignedBarLayout(), c.saneH, c.saneW).Boxes);
        EXPECT_EQ(BarMetricsFor(c.h).SettingsFontPx, BarMetricsFor(c.saneH).SettingsFontPx);
    }
}

// A second layout starts from the first: tops the layout leaves alone stay.
TEST(BarLayout, KeepsTopsItDoesNotSet) {
    TBarLayout moved = DesignedBarLayout();
    moved[C::SwapButton].Top = 5;
    const TBarLayout l = LayOutBar(moved, 30, 600);
    EXPECT_EQ(l[C::SwapButton].Top, 5);
    EXPECT_EQ(l[C::OnlyBButton].Top, 15);
}

} // namespace

namespace {

// Fixed pixel figures grow with the screen's resolution; at 96 they are as designed.
TEST(BarMetrics, ScaleWithTheScreen) {
    EXPECT_EQ(BarMetricsFor(23, 96).ModeLabelFontPx, 16);
    EXPECT_EQ(BarMetricsFor(23, 144).ModeLabelFontPx, 24);
    EXPECT_EQ(BarMetricsFor(23, 144).DialogOffsetX, 120);
    EXPECT_EQ(BarMetricsFor(34, 144).SettingsFontPx, BarMetricsFor(34, 96).SettingsFontPx);
}

} // namespace
