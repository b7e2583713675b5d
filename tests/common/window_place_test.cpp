#include "common/window_place.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
} // namespace

// A 1280 by 1000 work area (a 1280 by 1024 screen less a taskbar band) and
// stored places around it: the nearest place inside, the size kept where it
// fits, cut to the area where it does not, and no overflow at the ends of the
// 32-bit range a settings file can hold.
TEST(WindowPlace, PlaceComesIntoTheAreaTheShortestWay) {
    const TScreenArea area{0, 24, 1280, 1024};
    const struct {
        const char* what;
        TWindowPlace stored, expected;
    } cases[] = {
        {"inside stays", {100, 100, 320, 240}, {100, 100, 320, 240}},
        {"off to the right", {5000, 100, 320, 240}, {960, 100, 320, 240}},
        {"below", {100, 3000, 320, 240}, {100, 784, 320, 240}},
        {"off above and to the left", {-5000, -5000, 320, 240}, {0, 24, 320, 240}},
        {"larger than the area", {5000, -100, 3000, 2000}, {0, 24, 1280, 1000}},
        {"wider only", {-4000, 500, 2000, 240}, {0, 500, 1280, 240}},
        {"no size", {5000, 5000, 0, -20}, {1279, 1023, 0, -20}},
        {"at the top end of the range", {kMax, kMax, kMax, kMax}, {0, 24, 1280, 1000}},
        {"at the bottom end of the range", {kMin, kMin, 320, 240}, {0, 24, 320, 240}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceInsideArea(c.stored, area), c.expected);
    }
}

// A monitor's work area elsewhere on the desktop, left of the primary one.
TEST(WindowPlace, AreaLeftOfTheOrigin) {
    const TScreenArea area{-1024, 0, 0, 768};
    EXPECT_EQ(PlaceInsideArea({-3000, 100, 320, 240}, area), (TWindowPlace{-1024, 100, 320, 240}));
    EXPECT_EQ(PlaceInsideArea({200, 700, 320, 240}, area), (TWindowPlace{-320, 528, 320, 240}));
}

// The rectangle asked about: a place of no size as a point, edges kept in range.
TEST(WindowPlace, AskedAreaOfAPlace) {
    const struct {
        TWindowPlace place;
        std::int32_t right, bottom;
    } cases[] = {
        {{10, 20, 300, 200}, 310, 220},
        {{10, 20, 0, -5}, 11, 21},
        {{kMax - 5, kMax, 300, 200}, kMax, kMax},
    };
    for (const auto& c : cases) {
        const TScreenArea a = AskedArea(c.place);
        EXPECT_EQ(a.Left, c.place.Left);
        EXPECT_EQ(a.Top, c.place.Top);
        EXPECT_EQ(a.Right, c.right);
        EXPECT_EQ(a.Bottom, c.bottom);
    }
}
