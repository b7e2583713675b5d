#include "ansi_text.h"

#include <gtest/gtest.h>

TEST(AnsiText, Placeholder) { EXPECT_TRUE(ansi::Contains("abc", "b")); }
