// The split of a length between windows A and B. This file is also built into a
// test program whose engine uses x87 arithmetic (the way the 32-bit build keeps
// reals at extended precision), so both builds pass the same table.
#include "engine/pair_engine.h"

#include <gtest/gtest.h>

#include <cstdint>

#ifdef WINGBAR_X87_BUILD
// Reals are evaluated at extended precision here, as in the 32-bit build.
static_assert(__FLT_EVAL_METHOD__ == 2, "this build must use x87 arithmetic");
#endif

namespace {

TEST(Share, RoundsHalfToEvenAndSaturates) {
    struct Row {
        std::int32_t n, percent, share;
    } rows[] = {
        {381, 50, 190},
        {383, 50, 192},
        {382, 50, 191},
        {10, 33, 3},
        {10, 35, 4},
        {10, 25, 2},
        {30, 25, 8},
        {100, 0, 0},
        {100, 95, 95},
        {-381, 50, -190},
        {-383, 50, -192},
        {-10, 35, -4},
        {-10, 33, -3},
        {600, 20, 120},
        // Exact halves that a real product puts a hair above or below the half.
        {50, 21, 10},
        {15, 70, 10},
        {30, 35, 10},
        {70, 15, 10},
        {150, 7, 10},
        {90, 65, 58},
        {2000000000, 200, 2147483647},
        {2000000000, -200, -2147483647 - 1},
        {-2147483647 - 1, -2147483647 - 1, 2147483647},
        {2147483647, 1, 21474836},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TPairEngine::Share(r.n, r.percent), r.share) << r.n << " at " << r.percent;
}

// Every length of a screen at every percentage the dialog offers: the nearest
// integer to n * percent / 100, worked out here by comparing distances.
TEST(Share, WholeTableOfScreenLengthsAndDialogPercentages) {
    int wrong = 0;
    for (std::int32_t n = 0; n <= 4000; ++n)
        for (std::int32_t percent = 20; percent <= 80; ++percent) {
            const std::int64_t hundredths = std::int64_t{n} * percent;
            const std::int64_t below = hundredths / 100;
            const std::int64_t toBelow = hundredths - below * 100; // 0..99
            const std::int64_t toAbove = 100 - toBelow;
            const std::int64_t expected = toBelow < toAbove   ? below
                                          : toBelow > toAbove ? below + 1
                                                              : below + below % 2;
            if (TPairEngine::Share(n, percent) != expected && ++wrong <= 10)
                ADD_FAILURE() << n << " at " << percent << " gives "
                              << TPairEngine::Share(n, percent) << ", not " << expected;
        }
    EXPECT_EQ(wrong, 0);
}

} // namespace
