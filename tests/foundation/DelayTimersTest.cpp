#include "foundation/DelayTimers.h"

#include <gtest/gtest.h>

namespace {

TEST(DelayTimers, OnDelayConfirmsOnTheThirtiethStepOfThreeSeconds)
{
    double timer = 99.0;
    EXPECT_FALSE(OnDelayExpired(false, 3.0, &timer, 0.1));
    EXPECT_EQ(timer, 3.0);
    for (int i = 1; i < 30; ++i) {
        EXPECT_FALSE(OnDelayExpired(true, 3.0, &timer, 0.1)) << "step " << i;
    }
    EXPECT_TRUE(OnDelayExpired(true, 3.0, &timer, 0.1));
    // Not clamped: it stays expired while the condition holds, and a false
    // condition reloads it.
    EXPECT_TRUE(OnDelayExpired(true, 3.0, &timer, 0.1));
    EXPECT_LT(timer, -0.05);
    EXPECT_FALSE(OnDelayExpired(false, 3.0, &timer, 0.1));
    EXPECT_EQ(timer, 3.0);
}

TEST(DelayTimers, OffDelayHoldsUntilTheStepsUseItUp)
{
    double timer = 0.0;
    EXPECT_FALSE(OffDelayActive(false, 20.0, &timer, 5.0));
    EXPECT_TRUE(OffDelayActive(true, 20.0, &timer, 5.0));
    EXPECT_TRUE(OffDelayActive(false, 20.0, &timer, 5.0));  // 15
    EXPECT_TRUE(OffDelayActive(false, 20.0, &timer, 5.0));  // 10
    EXPECT_TRUE(OffDelayActive(false, 20.0, &timer, 5.0));  // 5
    EXPECT_FALSE(OffDelayActive(false, 20.0, &timer, 5.0)); // 0 is not above zero
    EXPECT_FALSE(OffDelayActive(false, 20.0, &timer, 5.0));
    EXPECT_EQ(timer, -5.0);
}

TEST(DelayTimers, ZeroStepFreezesTheTimer)
{
    double on = 3.0;
    double off = 20.0;
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(OnDelayExpired(true, 3.0, &on, 0.0));
        EXPECT_TRUE(OffDelayActive(false, 20.0, &off, 0.0));
    }
}

TEST(DelayTimers, ValueFormsAnswerWithoutStoring)
{
    const double timer = 0.05;
    EXPECT_TRUE(OnDelayExpired(true, 3.0, timer, 0.1));
    EXPECT_FALSE(OnDelayExpired(false, 3.0, timer, 0.1));
    EXPECT_FALSE(OffDelayActive(false, 20.0, timer, 0.1));
    EXPECT_TRUE(OffDelayActive(true, 20.0, timer, 0.1));
    EXPECT_EQ(timer, 0.05);

    // A condition given as any non-zero byte counts as true.
    const unsigned char conditionByte = 0x80;
    double stored = 0.05;
    EXPECT_TRUE(OnDelayExpired(conditionByte, 3.0, &stored, 0.1));
}

TEST(DelayTimers, MissingTimerCountsFromZero)
{
    EXPECT_FALSE(OnDelayExpired(false, 3.0, nullptr, 0.1));
    EXPECT_TRUE(OnDelayExpired(true, 3.0, nullptr, 0.1));
    EXPECT_TRUE(OffDelayActive(true, 20.0, nullptr, 0.1));
}

} // namespace
