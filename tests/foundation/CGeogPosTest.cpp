#include "foundation/CGeogPos.h"

#include "foundation/ConfigControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr double kDegToRad = 0.017453292519943295;

// Speed that covers `degrees` of longitude in one second at the current latitude.
double EastSpeedFor(CGeogPos& pos, double degrees)
{
    return degrees * pos.MetresPerDegreeLongitude();
}

GeogOutput* Step(CGeogPos& pos, double north, double east, int mode = 0)
{
    const GeogMotion m{0.0, north, east, 1.0, mode};
    return pos.UpdatePosition(&m);
}

} // namespace

TEST(CGeogPos, DegreeLengths)
{
    struct Case { int kind; double latitude, perLatitude, perLongitude; };
    const Case cases[] = {
        // WGS-84: a degree of longitude is N cos(latitude), a degree of latitude follows M.
        {CGeogPos::kWgs84, 0, 110574.276, 111319.491},
        {CGeogPos::kWgs84, 45, 111131.777, 78846.835},
        {CGeogPos::kWgs84, -60, 111412.287, 55800.002},
        {CGeogPos::kWgs84, 90, 111693.980, 0.0},
        {CGeogPos::kSphere, 0, 17453.293, 17453.293},
        {CGeogPos::kSphere, 60, 17453.293, 8726.646},
        {1, 0, 17.453293, 17.453293}, // unknown kind: 1000 m sphere
    };
    for (const Case& c : cases) {
        CGeogPos pos(c.kind);
        pos.SetPosition(10, c.latitude);
        EXPECT_NEAR(c.perLatitude, pos.MetresPerDegreeLatitude(), 1e-3) << c.kind << " " << c.latitude;
        EXPECT_NEAR(c.perLongitude, pos.MetresPerDegreeLongitude(), 1e-3) << c.kind << " " << c.latitude;
    }
}

TEST(CGeogPos, EllipsoidAndAxes)
{
    CGeogPos wgs(CGeogPos::kWgs84);
    EXPECT_EQ(6378137.0, wgs.SemiMajorAxis());
    EXPECT_NEAR(6356752.314245179, wgs.SemiMinorAxis(), 1e-6);
    EXPECT_NEAR(1 / 298.257223563, wgs.Flattening(), 1e-15);
    EXPECT_NEAR(0.00669437999014133, wgs.EccentricitySquared(), 1e-15);

    EXPECT_FALSE(wgs.SetEllipsoid(1));
    EXPECT_FALSE(wgs.SetAxes(0, 5));
    EXPECT_FALSE(wgs.SetAxes(-1, 5));
    EXPECT_EQ(6378137.0, wgs.SemiMajorAxis());
    EXPECT_TRUE(wgs.SetEllipsoid(CGeogPos::kSphere));
    EXPECT_EQ(1000000.0, wgs.SemiMinorAxis());
    EXPECT_EQ(0.0, wgs.EccentricitySquared());

    CGeogPos axes(2000.0, 1000.0);
    EXPECT_EQ(0.5, axes.Flattening());
    EXPECT_EQ(0.75, axes.EccentricitySquared());
    CGeogPos refused(0.0, 1000.0); // left without axes: no degree lengths, no motion
    EXPECT_EQ(0.0, refused.SemiMajorAxis());
    EXPECT_EQ(nullptr, Step(refused, 1, 1));
}

TEST(CGeogPos, SetPositionClampsAndSetsCodes)
{
    CGeogPos pos(CGeogPos::kWgs84);
    EXPECT_EQ(CGeogPos::kEast, pos.LongitudeCode()); // as constructed
    EXPECT_EQ(CGeogPos::kNorth, pos.LatitudeCode());

    struct Case { double lon, lat, expLon, expLat; int lonCode, latCode; };
    const Case cases[] = {
        {200, 95, 180, 90, CGeogPos::kEast, CGeogPos::kNorth},
        {0, 0, 0, 0, CGeogPos::kWest, CGeogPos::kSouth},
        {-200, -95, -180, -90, CGeogPos::kWest, CGeogPos::kSouth},
        {12.5, -3, 12.5, -3, CGeogPos::kEast, CGeogPos::kSouth},
    };
    for (const Case& c : cases) {
        pos.SetPosition(c.lon, c.lat);
        EXPECT_EQ(c.expLon, pos.Longitude());
        EXPECT_EQ(c.expLat, pos.Latitude());
        EXPECT_EQ(c.lonCode, pos.LongitudeCode());
        EXPECT_EQ(c.latCode, pos.LatitudeCode());
        EXPECT_EQ(1.0, pos.DirectionSign());
    }
}

TEST(CGeogPos, DeadReckoning)
{
    CGeogPos pos(CGeogPos::kWgs84);
    pos.SetPosition(5, 45);
    const GeogMotion m{1000.0, 100.0, 100.0, 60.0, 1};
    GeogOutput* out = pos.UpdatePosition(&m);
    ASSERT_NE(nullptr, out);
    EXPECT_EQ(static_cast<void*>(&pos), static_cast<void*>(out));
    EXPECT_EQ(out, pos.GetOutput());
    // Radii of the old latitude, plus the height.
    const double m45 = 6367381.815619548, n45 = 6388838.290121148;
    EXPECT_NEAR(5 + 6000.0 / ((n45 + 1000.0) * std::cos(45 * kDegToRad)) / kDegToRad, pos.Longitude(), 1e-9);
    EXPECT_NEAR(45 + 6000.0 / (m45 + 1000.0) / kDegToRad, pos.Latitude(), 1e-9);
    EXPECT_EQ(1000.0, out->height);
    EXPECT_EQ(pos.Longitude(), out->longitude.value);
    EXPECT_EQ(pos.Latitude(), out->latitude.value);
    EXPECT_STREQ("", out->longitude.text); // numbers only

    // At a pole the parallel radius is zero: refused, nothing moves.
    pos.SetPosition(30, 90);
    EXPECT_EQ(nullptr, Step(pos, 10, 10));
    EXPECT_EQ(30.0, pos.Longitude());
    EXPECT_EQ(90.0, pos.Latitude());
}

TEST(CGeogPos, WrapsAtAntimeridianAndPoles)
{
    CGeogPos pos(CGeogPos::kSphere);

    pos.SetPosition(179.9, 0);
    ASSERT_NE(nullptr, Step(pos, 0, EastSpeedFor(pos, 0.2)));
    EXPECT_NEAR(-179.9, pos.Longitude(), 1e-9);
    EXPECT_EQ(CGeogPos::kWest, pos.LongitudeCode());

    pos.SetPosition(-179.9, 0);
    ASSERT_NE(nullptr, Step(pos, 0, -EastSpeedFor(pos, 0.2)));
    EXPECT_NEAR(179.9, pos.Longitude(), 1e-9);
    EXPECT_EQ(CGeogPos::kEast, pos.LongitudeCode());

    // East across the prime meridian from the west.
    pos.SetPosition(-0.1, 10);
    ASSERT_NE(nullptr, Step(pos, 0, EastSpeedFor(pos, 0.2)));
    EXPECT_NEAR(0.1, pos.Longitude(), 1e-9);
    EXPECT_EQ(CGeogPos::kEast, pos.LongitudeCode());

    const double northSpeed = 0.2 * 17453.292519943295; // 0.2 degrees a second on the 1000 km sphere
    pos.SetPosition(20, 89.9);
    ASSERT_NE(nullptr, Step(pos, northSpeed, 0));
    EXPECT_NEAR(89.9, pos.Latitude(), 1e-9);
    EXPECT_NEAR(-160, pos.Longitude(), 1e-9);
    EXPECT_EQ(CGeogPos::kWest, pos.LongitudeCode());
    EXPECT_EQ(-1.0, pos.DirectionSign());
    ASSERT_NE(nullptr, Step(pos, northSpeed, 0)); // still heading north: now away from the pole
    EXPECT_NEAR(89.7, pos.Latitude(), 1e-9);

    pos.SetPosition(-20, -89.9);
    ASSERT_NE(nullptr, Step(pos, -northSpeed, 0));
    EXPECT_NEAR(-89.9, pos.Latitude(), 1e-9);
    EXPECT_NEAR(160, pos.Longitude(), 1e-9);
    EXPECT_EQ(CGeogPos::kEast, pos.LongitudeCode());
    EXPECT_EQ(-1.0, pos.DirectionSign());

    // Across the equator the hemisphere code follows.
    pos.SetPosition(0, 0.1);
    ASSERT_NE(nullptr, Step(pos, -northSpeed, 0));
    EXPECT_NEAR(-0.1, pos.Latitude(), 1e-9);
    EXPECT_EQ(CGeogPos::kSouth, pos.LatitudeCode());
}

TEST(CGeogPos, DegreeMinuteSecondTexts)
{
    struct Case { double lon, lat; const char* lonText; const char* latText; int deg, min; double sec; };
    const Case cases[] = {
        {10.0847564, -33.5, "E  10:05:5.123", "S  33:30:0.000", 10, 5, 5.12304},
        {-122.5, 47.25, "W  122:30:0.000", "N  47:15:0.000", 122, 30, 0.0},
        {0.0, 0.0, "E   0:00:0.000", "N   0:00:0.000", 0, 0, 0.0},
        // Just below a whole minute: the text carries instead of showing 60.000 seconds.
        {10 + 5.0 / 60 - 1e-8, 59 + 59.0 / 60 + 59.99999 / 3600, "E  10:05:0.000", "N  60:00:0.000", 10, 4, 59.99996},
    };
    for (const Case& c : cases) {
        CGeogPos pos(CGeogPos::kSphere);
        pos.SetPosition(c.lon, c.lat);
        GeogOutput* out = Step(pos, 0, 0);
        ASSERT_NE(nullptr, out);
        EXPECT_STREQ(c.lonText, out->longitude.text);
        EXPECT_STREQ(c.latText, out->latitude.text);
        EXPECT_EQ(c.deg, out->longitude.degrees);
        EXPECT_EQ(c.min, out->longitude.minutes);
        EXPECT_NEAR(c.sec, out->longitude.seconds, 1e-4);
        EXPECT_EQ(c.lon, out->longitude.value);
        EXPECT_EQ(c.lat, out->latitude.value);
    }
}

TEST(CGeogPos, ReportsRevisionsAtEveryConstruction)
{
    const std::string path = "geogpos_revisions_test.txt";
    ASSERT_EQ(1, OpenConfigReport(path.c_str()));
    CGeogPos one(CGeogPos::kWgs84);
    CGeogPos two(CGeogPos::kSphere);
    CloseConfigReport();

    std::ifstream in(path);
    std::string line;
    int source = 0, rows = 0;
    while (std::getline(in, line)) {
        if (line.find("CGeogPos.cpp") != std::string::npos && line.find("1.0") != std::string::npos)
            ++source;
        if (line.find("QN0014:") != std::string::npos || line.find("QN2014:") != std::string::npos)
            ++rows;
    }
    in.close();
    std::remove(path.c_str());
    EXPECT_EQ(2, source);
    EXPECT_EQ(10, rows);
}
