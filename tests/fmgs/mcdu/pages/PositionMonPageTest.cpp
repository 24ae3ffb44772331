// POSITION MONITOR: the mixed IRS position of the valid IRSs, each IRS's
// distance, and the freeze that holds the copies until the page is left.
#include "fmgs/mcdu/pages/PositionMonPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "SensorPageFixture.h"

#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <string>

namespace {

using namespace McduKey;

// Feeds an FMS position and up to three IRS records to the page and checks the positions, the mix
// and the distances it shows. The top three rows show the FMS position, the fourth the mean of the
// valid IRSs, and the fifth a distance for each IRS. The freeze tests change the inputs behind the
// page, so a display that stays the same proves that it works from copies.
constexpr int kId = McduPageId::kPositionMonitor;

struct PositionMonPageTest : SensorPageFixture {
    CPositionMonPage monitor;

    void SetUp() override
    {
        SensorPageFixture::SetUp();
        ASSERT_TRUE(monitor.Initialise(shm.get(), Links(0)));
        SetFms(45.0, 5.0, 10 * 3600 + 12 * 60);
    }
    // Builds the 16 characters that a position line starts with: latitude, a blank, longitude. The
    // last argument of the formatter is 0 for a latitude and 1 for a longitude.
    static std::string Position(double latitude, double longitude)
    {
        char lat[10] = {};
        char lon[10] = {};
        return std::string(FormatLatLonDM(lat, latitude, 0)) + " " + FormatLatLonDM(lon, longitude, 1);
    }
};

TEST_F(PositionMonPageTest, MixesTheValidIrsAndShowsTheirDistances)
{
    SetIrs(0, 45.1, 5.0);
    SetIrs(1, 50.0, 9.0);
    FmsIrsFullRecord bad = Read(1);
    bad.positionValid = 0;  // IRS 2 counts only with both its bytes set
    Write(1, bad);
    SetIrs(2, 45.3, 5.2);
    Enter(monitor, kId);
    EXPECT_EQ(Title(), "    POSITION MONITOR     ");
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Data(row).substr(0, 16), Position(45.0, 5.0)) << row;
    // The mean of IRS 1 and 3 is (45.1 + 45.3) / 2 = 45.2 and (5.0 + 5.2) / 2 = 5.1. Had IRS 2
    // been counted, the mix would be 46.8 and 6.4.
    EXPECT_EQ(Data(3).substr(0, 16), Position(45.2, 5.1));
    // GeoPosition takes the longitude first, the other way round from SetFms and SetIrs.
    const GeoPosition fms{5.0, 45.0};
    const GeoPosition irs1{5.0, 45.1};
    char nav[16] = {};
    SafeFormat(nav, sizeof nav, "NAV %3.1f", GreatCircleDistanceMetres(&fms, &irs1) * kMetresToNm);
    // The distance is about 6.0 nm, so the text is seven characters long. Each IRS has a field of
    // eight columns, starting at 0, 8 and 16.
    EXPECT_EQ(Data(4).substr(0, 7), nav);
    EXPECT_EQ(Data(4).substr(8, 8), "NAV ----");
    EXPECT_EQ(Data(4).substr(16, 4), "NAV ");
    EXPECT_EQ(Label(3).substr(0, 7), "MIX IRS");
    EXPECT_EQ(Data(5).substr(0, 7), "{FREEZE");
}

TEST_F(PositionMonPageTest, NoValidIrsShowsDashes)
{
    Enter(monitor, kId);
    EXPECT_EQ(Data(3).substr(0, 10), "---- -----");
    for (int column : {0, 8, 16})
        EXPECT_EQ(Data(4).substr(column, 8), "NAV ----") << column;
}

TEST_F(PositionMonPageTest, FreezeHoldsTheCopiesUntilThePageIsEnteredAgain)
{
    SetIrs(0, 45.1, 5.0);
    Enter(monitor, kId);
    Press(monitor, kId, kL6);
    Frame(monitor, kId);
    EXPECT_TRUE(monitor.IsFrozen());
    // 10 * 3600 + 12 * 60 seconds is 10:12, the time at which 6L was pressed.
    EXPECT_EQ(Title(), "POSITION FROZEN AT 1012  ");
    EXPECT_EQ(Data(5).substr(0, 9), "{UNFREEZE");

    SetFms(46.0, 6.0, 11 * 3600);  // the aircraft moves on; the display does not
    SetIrs(0, 46.1, 6.0);
    Frame(monitor, kId);
    EXPECT_EQ(Data(0).substr(0, 16), Position(45.0, 5.0));
    // With one valid IRS the mix is that IRS's own position, here still the 45.1 held since the
    // freeze.
    EXPECT_EQ(Data(3).substr(0, 16), Position(45.1, 5.0));

    Press(monitor, kId, kL6);  // unfreeze
    Frame(monitor, kId);
    EXPECT_FALSE(monitor.IsFrozen());
    EXPECT_EQ(Data(0).substr(0, 16), Position(46.0, 6.0));

    Press(monitor, kId, kL6);
    // No frame is drawn in between: the freeze takes effect within the press itself.
    EXPECT_TRUE(monitor.IsFrozen());
    Enter(monitor, kId);  // left frozen, entered again
    EXPECT_FALSE(monitor.IsFrozen());
    EXPECT_EQ(Title(), "    POSITION MONITOR     ");
}

}  // namespace
