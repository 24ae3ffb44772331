#include "panels/FrontCockpitManager.h"

#include <gtest/gtest.h>

namespace {

struct Hit {
    int x;
    int y;
    int id;
};

// Overlaps are settled by the lower id.
TEST(PanelTable, ClicksGoToTheLowerIdWhereTheTableOverlaps)
{
    CFrontCockpitManager manager;
    ASSERT_TRUE(manager.Initialise("unused"));
    const Hit hits[] = {
        {1536, 1600, 3},  // EFIS control side 1 over the FCU
        {900, 2200, 7},   // data screen over the clock
        {813, 1794, 2},   // EFIS control side 0 over the clock
        {971, 1797, 2},
        {976, 1794, 4},   // FCU over the clock
        {1083, 1795, 4},
        {1083, 1796, 8},
        {813, 2214, 7},
        {813, 2189, 8},
        {0, 0, -1},       // entry 0 is never taken
        {5000, 5000, -1},
        {1484, 1889, 1},  // corners included
        {1756, 2409, 1},
        {1757, 2409, -1},
        {2549, 2530, 10},
        {120, 2535, 9},
    };
    for (const Hit& h : hits) {
        MouseRecord click{0, h.x, h.y};
        EXPECT_EQ(manager.PanelAt(click), h.id) << h.x << "," << h.y;
    }
}

}  // namespace
