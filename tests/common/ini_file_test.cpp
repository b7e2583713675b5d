#include "ansi_text.h"

#include <gtest/gtest.h>

TEST(AnsiText, Placeholder2) { EXPECT_TRUE(ansi::Contains("abc", "b")); }
