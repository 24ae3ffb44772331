#include "foundation/ShownValue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

TEST(ShownValue, SaturateToIntTruncatesAndSaturates)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double in;
        int out;
    } cases[] = {
        {0.0, 0},
        {7.9, 7},
        {-7.9, -7},
        {-0.5, 0},
        {2147483647.0, INT_MAX},
        {2147483647.9, INT_MAX},
        {2147483648.0, INT_MAX},
        {1e300, INT_MAX},
        {inf, INT_MAX},
        {-2147483648.0, INT_MIN},
        {-2147483648.9, INT_MIN},
        {-1e300, INT_MIN},
        {-inf, INT_MIN},
        {std::nan(""), 0},
        {-std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturateToInt(c.in), c.out) << c.in;
    }
}

TEST(ShownValue, ShownValuesReachTheWholeStepAHairBelowIt)
{
    struct Case {
        double in;
        int out;
    } cases[] = {
        {609.6 * 3.280839895, 2000},          // 2,000 ft given in metres: 1999.99999999
        {0.82f * 1000.0, 820},                // Mach 0.82 as the host's float: 819.99999
        {609.6f * 3.280839895, 2000},         // the same altitude as a float: 1999.9999
        {-0.82f * 1000.0, -820},
        {1999.985, 1999},                     // a real fraction still truncates
        {1999.5, 1999},
        {7.9, 7},
        {-7.9, -7},
        {std::nan(""), 0},
        {1e300, INT_MAX},
        {-1e300, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TruncateShown(c.in), c.out) << c.in;
    }
}
