#include "navdb/OffsetIls.h"

#include "foundation/GeoFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

TEST(OffsetIlsTest, FindByIdentNeedsTheThresholdWithin100Km)
{
    OffsetIls table;
    EXPECT_EQ(table.FindByIdent(47.26, 11.35, "IOEJ"), 100003);
    EXPECT_EQ(table.FindByIdent(47.26, 11.35, " I OEV "), 100002);
    EXPECT_EQ(table.FindByIdent(42.27, 11.46, "IOEJ"), 100004);
    EXPECT_EQ(table.FindByIdent(35.56, 139.78, "IKL"), 100001);
    // IOEJ is in the table twice, but both thresholds are far away.
    EXPECT_EQ(table.FindByIdent(51.47, -0.45, "IOEJ"), -1);
    EXPECT_EQ(table.FindByIdent(47.26, 11.35, "IKL"), -1);
    EXPECT_EQ(table.FindByIdent(47.26, 11.35, nullptr), -1);
}

TEST(OffsetIlsTest, FindByFrequencyWithin0001Mhz)
{
    OffsetIls table;
    EXPECT_EQ(table.FindByFrequency(47.26, 11.35, 109.7005), 100003);
    EXPECT_EQ(table.FindByFrequency(47.26, 11.35, 109.702), -1);
    EXPECT_EQ(table.FindByFrequency(47.26, 11.35, 111.1), 100002);
    EXPECT_EQ(table.FindByFrequency(0.0, 0.0, 109.7), -1);
}

TEST(OffsetIlsTest, RangeEndsBelow100Km)
{
    OffsetIls table;
    // Walk north from the RJTT threshold to the last point inside and the first outside.
    const GeoPosition threshold{139.776882, 35.567299};
    GeoPosition p{139.776882, 35.567299 + 100000.0 / 6378137.0 * 57.29577951308232};
    while (GreatCircleDistanceMetres(&p, &threshold) >= 100000.0)
        p.latitude = std::nextafter(p.latitude, 0.0);
    EXPECT_EQ(table.FindByIdent(p.latitude, p.longitude, "IKL"), 100001);
    while (GreatCircleDistanceMetres(&p, &threshold) < 100000.0)
        p.latitude = std::nextafter(p.latitude, 90.0);
    EXPECT_EQ(table.FindByIdent(p.latitude, p.longitude, "IKL"), -1);
    EXPECT_DOUBLE_EQ(table.DistanceTo(0, p.latitude, p.longitude), GreatCircleDistanceMetres(&p, &threshold));
    EXPECT_GT(table.DistanceTo(4, 35.567299, 139.776882), 1.0e9);
    EXPECT_GT(table.DistanceTo(-1, 35.567299, 139.776882), 1.0e9);
}

TEST(OffsetIlsTest, FindByRunwayComparesTheThreeFields)
{
    OffsetIls table;
    RunwayRecord r{};
    strcpy(r.airport, "LOWI");
    strcpy(r.runway, "08");
    strcpy(r.ilsIdent, "IOEJ");
    EXPECT_EQ(table.FindByRunway(reinterpret_cast<const char*>(&r)), 100003);
    strcpy(r.airport, "XXXX");
    EXPECT_EQ(table.FindByRunway(reinterpret_cast<const char*>(&r)), 100004);
    strcpy(r.ilsIdent, "IOEV");
    EXPECT_EQ(table.FindByRunway(reinterpret_cast<const char*>(&r)), -1);
    EXPECT_EQ(table.FindByRunway("RJTT\0" "22\0\0" "IKL\0\0"), 100001);
}

TEST(OffsetIlsTest, SelectionAndRunwayData)
{
    OffsetIls table;
    RunwayRecord r{};
    table.GetRunwayData(100002, &r);
    EXPECT_STREQ(r.airport, "LOWI");
    EXPECT_STREQ(r.runway, "26");
    EXPECT_STREQ(r.ilsIdent, "IOEV");
    EXPECT_DOUBLE_EQ(r.ilsFrequency, 111.1);
    EXPECT_DOUBLE_EQ(r.course, 256.0);
    EXPECT_DOUBLE_EQ(r.angle, 3.77);
    EXPECT_DOUBLE_EQ(r.latitude, 47.26158);
    EXPECT_DOUBLE_EQ(r.longitude, 11.356786);
    EXPECT_DOUBLE_EQ(r.elevation, 579.1);
    EXPECT_DOUBLE_EQ(r.length, 0.0);

    OffsetIlsEntry selected{};
    table.GetSelected(&selected);
    EXPECT_EQ(selected.id, 100002);
    EXPECT_EQ(selected.status, 0);
    EXPECT_DOUBLE_EQ(selected.approachPoints[1][0], 11.340747);
    EXPECT_DOUBLE_EQ(selected.approachPoints[1][1], 47.258589);

    // 100004 can be found but not selected: the caller's record stays as it was.
    RunwayRecord untouched;
    memcpy(&untouched, &r, sizeof r);
    table.GetRunwayData(100004, &r);
    EXPECT_EQ(memcmp(&r, &untouched, sizeof r), 0);
    EXPECT_FALSE(table.Select(100004));
    EXPECT_FALSE(table.Select(100000));
    EXPECT_TRUE(table.Select(100001));
    table.GetSelected(&selected);
    EXPECT_EQ(selected.id, 100001);
    EXPECT_DOUBLE_EQ(selected.runway.angle, 3.0);
    // The last selectable entry.
    EXPECT_TRUE(table.Select(100003));
    table.GetSelected(&selected);
    EXPECT_EQ(selected.id, 100003);
    EXPECT_STREQ(selected.runway.runway, "08");
    EXPECT_STREQ(selected.runway.ilsIdent, "IOEJ");
    EXPECT_DOUBLE_EQ(selected.runway.course, 69.0);
    RunwayRecord last{};
    table.GetRunwayData(100003, &last);
    EXPECT_DOUBLE_EQ(last.latitude, 47.258914);
}

} // namespace
