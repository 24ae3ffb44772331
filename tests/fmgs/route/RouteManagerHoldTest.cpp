#include "fmgs/route/CRouteManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RouteManagerHold, EntryFollowsTheSectorOfTheHeading)
{
    struct Case {
        double heading;
        double inbound;
        int left;
        int right;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {0.0, 0.0, CRouteManager::kHoldDownLeg, CRouteManager::kHoldDownLeg},
        {89.9, 0.0, CRouteManager::kHoldDownLeg, CRouteManager::kHoldDownLeg},
        {100.0, 0.0, CRouteManager::kHoldParallel, CRouteManager::kHoldTearDrop},
        {190.0, 10.0, CRouteManager::kHoldTearDrop, CRouteManager::kHoldParallel},
        {269.9, 0.0, CRouteManager::kHoldTearDrop, CRouteManager::kHoldParallel},
        {270.0, 0.0, CRouteManager::kHoldDownLeg, CRouteManager::kHoldDownLeg},
        {10.0, 300.0, CRouteManager::kHoldDownLeg, CRouteManager::kHoldDownLeg},
        {200.0, 350.0, CRouteManager::kHoldTearDrop, CRouteManager::kHoldParallel},
        {nan, 0.0, CRouteManager::kHoldDownLeg, CRouteManager::kHoldDownLeg},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CRouteManager::HoldEntryForHeading(c.heading, c.inbound, true), c.left) << c.heading << " " << c.inbound;
        EXPECT_EQ(CRouteManager::HoldEntryForHeading(c.heading, c.inbound, false), c.right) << c.heading << " " << c.inbound;
    }
}

TEST(RouteManagerHold, AnglesWithinAcrossNorth)
{
    struct Case {
        double a;
        double b;
        double tolerance;
        bool within;
    };
    const Case cases[] = {
        {10.0, 20.0, 15.0, true}, {10.0, 30.0, 15.0, false}, {355.0, 5.0, 15.0, true},
        {5.0, 355.0, 15.0, true}, {0.0, 180.0, 15.0, false}, {100.0, 116.0, 15.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRouteManager::AnglesWithin(c.a, c.b, c.tolerance), c.within) << c.a << " " << c.b;
}

} // namespace
