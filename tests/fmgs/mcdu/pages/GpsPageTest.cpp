// GPS MONITOR: both receivers drawn from the same inputs.
#include "fmgs/mcdu/pages/GpsPage.h"

#include "SensorPageFixture.h"

#include <cmath>
#include <string>

namespace {

// Passed to the page as its own id and expected back, since no key here leads elsewhere.
constexpr int kId = McduPageId::kGps;

struct GpsPageTest : SensorPageFixture {
    CGpsPage gps;

    void SetUp() override
    {
        SensorPageFixture::SetUp();
        ASSERT_TRUE(gps.Initialise(shm.get(), Links(0)));
    }
};

TEST_F(GpsPageTest, BothReceiversShowTheSameLines)
{
    // The expected text follows from these inputs: the time is 36123 seconds, a track of -90 is
    // shown as 270, 100 m/s is 194 knots and 10000 m is 32808 feet.
    SetFms(45.0, 5.0, 10 * 3600 + 2 * 60 + 3);
    SetIrs(0, 45.0, 5.0, 0.0f, -90.0f, 100.0f);
    fmc->fmsInputs.altitude = 10000.0f;
    EXPECT_EQ(Enter(gps, kId), kId);
    EXPECT_EQ(Title(), "       GPS MONITOR       ");
    EXPECT_EQ(Label(3).substr(0, 13), "GPS2 POSITION");
    for (int first : {0, 3}) {
        EXPECT_EQ(Data(first).substr(0, 17), "4500.0N 00500.0E ") << first;
        EXPECT_EQ(Data(first + 1), "270     10:02:03     194 ") << first;
        EXPECT_EQ(Data(first + 2), "100M     32808  NAV/7    ") << first;
    }
}

// A track that is not a number shows as 000, and a height of 1e30 is held at six nines, so neither
// spills into the next column.
TEST_F(GpsPageTest, HostValuesBeyondRangeStayInTheirColumns)
{
    SetIrs(0, 45.0, 5.0, 0.0f, NAN, INFINITY);
    fmc->fmsInputs.altitude = 1.0e30f;
    Enter(gps, kId);
    EXPECT_EQ(Data(1).substr(0, 3), "000");
    EXPECT_EQ(Data(2).substr(8, 6), "999999");
}

}  // namespace
