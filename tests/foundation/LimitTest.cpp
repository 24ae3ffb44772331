#include "foundation/Limit.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Limit, ClampsWithMaximumTestedFirst)
{
    struct Case { double min, value, max, expected; };
    const Case cases[] = {
        {0, 5, 10, 5}, {0, 10, 10, 10}, {0, -1, 10, 0}, {0, 11, 10, 10},
        {5, 3, 1, 1}, {5, 0, 1, 5}, // minimum above maximum
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, Limit(c.min, c.value, c.max)) << c.min << " " << c.value << " " << c.max;
        EXPECT_EQ(static_cast<float>(c.expected),
                  Limit(static_cast<float>(c.min), static_cast<float>(c.value), static_cast<float>(c.max)));
        EXPECT_EQ(c.expected, Limit(c.min, static_cast<float>(c.value), c.max));
        EXPECT_EQ(c.expected, Limit(static_cast<float>(c.min), c.value, c.max));
    }
    EXPECT_EQ(1, LimitInt(0, 7, 1));
    EXPECT_EQ(0, LimitInt(0, -3, 1));
    EXPECT_EQ(5, LimitInt(5, 0, 1));
}

TEST(Limit, BacklashFollowsAfterDeadBand)
{
    BacklashState s;
    s.width = 2;
    s.gain = 1;
    s.state = 2;
    EXPECT_DOUBLE_EQ(1.0, Backlash(0, s));
    EXPECT_DOUBLE_EQ(0.0, s.lowerEdge);
    EXPECT_DOUBLE_EQ(2.0, s.upperEdge);
    EXPECT_DOUBLE_EQ(2.0, Backlash(1, s));
    EXPECT_EQ(1, s.state);
    EXPECT_DOUBLE_EQ(1.0, s.lowerEdge);
    EXPECT_DOUBLE_EQ(3.0, s.upperEdge);
    EXPECT_DOUBLE_EQ(2.0, Backlash(2, s));
    // Crossing the upper edge only changes the state; the next call pushes it.
    EXPECT_DOUBLE_EQ(2.0, Backlash(4, s));
    EXPECT_EQ(3, s.state);
    EXPECT_DOUBLE_EQ(4.0, Backlash(5, s));

    BacklashState odd;
    odd.state = 9;
    Backlash(0, odd);
    EXPECT_EQ(1, odd.state);
}

TEST(Limit, RateLimit)
{
    RateLimits l{5, -5, 0.1};
    EXPECT_DOUBLE_EQ(0.5, RateLimit(10, 0, l));
    EXPECT_DOUBLE_EQ(0.2, RateLimit(0.2, 0, l));
    EXPECT_DOUBLE_EQ(-0.5, RateLimit(-10, 0, l));
    EXPECT_DOUBLE_EQ(-0.2, RateLimit(-0.2, 0, l));
    l.dt = 0;
    EXPECT_DOUBLE_EQ(0.0, RateLimit(10, 3, l));
}

TEST(Limit, AbsValueAndLimitValue)
{
    EXPECT_EQ(2.5, AbsValue(-2.5));
    EXPECT_EQ(2.5, AbsValue(2.5));
    EXPECT_TRUE(std::signbit(AbsValue(-0.0)));
    EXPECT_EQ(0.02, LimitValue(0.5, 0.02, -0.02));
    EXPECT_EQ(-0.02, LimitValue(-0.5, 0.02, -0.02));
    EXPECT_EQ(0.01, LimitValue(0.01, 0.02, -0.02));
}
