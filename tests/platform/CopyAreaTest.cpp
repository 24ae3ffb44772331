#include "platform/CopyArea.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CopyArea, ClipsToPictureAndTarget)
{
    struct Case {
        const char* name;
        CopyArea in;
        int sourceW, sourceH, targetW, targetH;
        bool any;
        CopyArea out;
    };
    const Case cases[] = {
        {"inside both", {10, 20, 5, 6, 30, 40}, 100, 100, 100, 100, true, {10, 20, 5, 6, 30, 40}},
        // A scrolled picture: the whole picture size asked for from a scroll offset.
        {"source runs past the picture", {800, 1600, 27, 4, 2730, 2610}, 2730, 2610, 1200, 800, true,
         {800, 1600, 27, 4, 1173, 796}},
        {"scroll past the end of the picture", {0, 2000, 0, 0, 2730, 2610}, 2730, 2610, 5000, 5000, true,
         {0, 2000, 0, 0, 2730, 610}},
        {"negative source corner", {-5, -2, 10, 10, 20, 20}, 100, 100, 100, 100, true, {0, 0, 15, 12, 15, 18}},
        {"negative target corner", {10, 10, -3, -4, 20, 20}, 100, 100, 100, 100, true, {13, 14, 0, 0, 17, 16}},
        {"both negative, the larger wins", {-2, 0, -6, 0, 20, 5}, 100, 100, 100, 100, true, {4, 0, 0, 0, 14, 5}},
        {"entirely right of the picture", {100, 0, 0, 0, 10, 10}, 100, 100, 100, 100, false, {0, 0, 0, 0, 0, 0}},
        {"entirely below the target", {0, 0, 0, 100, 10, 10}, 100, 100, 100, 100, false, {0, 0, 0, 0, 0, 0}},
        {"zero size", {0, 0, 0, 0, 0, 10}, 100, 100, 100, 100, false, {0, 0, 0, 0, 0, 0}},
        {"negative size", {0, 0, 0, 0, -5, 10}, 100, 100, 100, 100, false, {0, 0, 0, 0, 0, 0}},
        {"empty target", {0, 0, 0, 0, 10, 10}, 100, 100, 0, 0, false, {0, 0, 0, 0, 0, 0}},
        {"huge values do not overflow", {INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX}, 100, 100, 100,
         100, false, {0, 0, 0, 0, 0, 0}},
        {"huge size from the origin", {0, 0, 0, 0, INT_MAX, INT_MAX}, 7, 9, 100, 100, true, {0, 0, 0, 0, 7, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CopyArea a = c.in;
        EXPECT_EQ(ClipCopyArea(a, c.sourceW, c.sourceH, c.targetW, c.targetH), c.any);
        EXPECT_EQ(a.sourceX, c.out.sourceX);
        EXPECT_EQ(a.sourceY, c.out.sourceY);
        EXPECT_EQ(a.targetX, c.out.targetX);
        EXPECT_EQ(a.targetY, c.out.targetY);
        EXPECT_EQ(a.width, c.out.width);
        EXPECT_EQ(a.height, c.out.height);
    }
}
