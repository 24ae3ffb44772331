#include "display/PixelMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

TEST(PixelMath, RoundedFormAddsHalfFirst)
{
    EXPECT_EQ(SaturateToIntRounded(2.5), 3);
    EXPECT_EQ(SaturateToIntRounded(2.49), 2);
    EXPECT_EQ(SaturateToIntRounded(-0.7), 0); // -0.2 truncates to 0
    EXPECT_EQ(SaturateToIntRounded(std::nan("")), 0);
    EXPECT_EQ(SaturateToIntRounded(1e20), INT_MAX);
}

TEST(PixelMath, SaturatingAddClampsAtTheIntRange)
{
    EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(SaturatingAdd(-5, 3), -2);
}
