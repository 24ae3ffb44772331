#include "navdb/CRunwayManager.h"

#include "AirportTestFile.h"
#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "navdb/CAirportManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

class RunwayManagerTest : public ::testing::Test {
protected:
    void SetUp() override { CRunwayManager::ClearDataBase(); }
    void TearDown() override { CRunwayManager::ClearDataBase(); }

    void Load(const std::string& lines)
    {
        file_ = std::make_unique<TempDataFile>("header\n" + lines);
        ASSERT_TRUE(db.ReadDataBase(file_->Path())) << db.GetErrorText();
    }
    // Index of the runway whose designator is given, in the loaded table.
    int IndexOf(const char* airport, const char* designator)
    {
        RunwayRecord r;
        for (int i = 0; i < db.GetCount(); ++i)
            if (db.GetRunway(i, &r) && strcmp(r.airport, airport) == 0 && strcmp(r.runway, designator) == 0)
                return i;
        return -1;
    }

    CRunwayManager db;
    std::unique_ptr<TempDataFile> file_;
};

// Runways of a made-up airport whose substring matches would go wrong.
const char* const kTestAirport =
    "TEST,19R,,2000,0,190,45.00,5.00,100,0\n"
    "TEST,09R,,2000,0,90,45.01,5.00,110,0\n"
    "TEST,27L,IABC,2000,110.30,270,45.01,5.03,120,3.0\n"
    "TEST,09C,,2000,0,90,45.02,5.00,130,0\n"
    "TEST,27C,,2000,0,270,45.02,5.03,140,0\n"
    "TEST,18,,2000,0,180,45.05,5.01,150,0\n"
    "TEST,36,,2000,0,360,45.03,5.01,160,0\n"
    "TEST,09B,,2000,0,90,45.04,5.00,170,0\n"
    "TEST,27B,,2000,0,270,45.04,5.03,180,0\n";

TEST_F(RunwayManagerTest, ReadsFieldsCommentsAndBadLines)
{
    Load("; comment\n"
         " LF BO ,14 R, TBN ,3503,108.90,143.6,43.6453,1.3496,150.9,3.0\n"
         "LFBO,32L,,3503,0,323.6,43.6191,1.3753,147.2,3.0,extra\n"
         "LFBO,14L,,3500,0,143.6\n"
         "LFBD,05,BD,3100,109.90,46.1,44.8201,-0.7273,47.2,3.0\r\n");
    EXPECT_EQ(db.GetCount(), 3);
    EXPECT_EQ(db.GetBadLineCount(), 1);
    EXPECT_STREQ(db.GetLastBadLine(), "LFBO,14L,,3500,0,143.6\n");

    RunwayRecord r;
    ASSERT_TRUE(db.GetRunway(0, &r));
    EXPECT_STREQ(r.airport, "LFBO");
    EXPECT_STREQ(r.runway, "14R");
    EXPECT_STREQ(r.ilsIdent, "TBN");
    EXPECT_DOUBLE_EQ(r.length, 3503.0);
    EXPECT_DOUBLE_EQ(r.ilsFrequency, 108.90);
    EXPECT_DOUBLE_EQ(r.course, 143.6);
    EXPECT_DOUBLE_EQ(r.latitude, 43.6453);
    EXPECT_DOUBLE_EQ(r.longitude, 1.3496);
    EXPECT_DOUBLE_EQ(r.elevation, 150.9);
    EXPECT_DOUBLE_EQ(r.angle, 3.0);
    ASSERT_TRUE(db.GetRunway(1, &r));  // the eleventh field is ignored
    EXPECT_STREQ(r.ilsIdent, "");
    EXPECT_DOUBLE_EQ(r.angle, 3.0);
    ASSERT_TRUE(db.GetRunway(2, &r));
    EXPECT_DOUBLE_EQ(r.longitude, -0.7273);

    // The slot at the count is readable and empty; past it nothing is.
    ASSERT_TRUE(db.GetRunway(3, &r));
    EXPECT_STREQ(r.airport, "");
    EXPECT_FALSE(db.GetRunway(4, &r));
    EXPECT_FALSE(db.GetRunway(-1, &r));
    EXPECT_DOUBLE_EQ(db.GetIlsFrequency(2), 109.90);
    EXPECT_DOUBLE_EQ(db.GetIlsFrequency(4), 0.0);
    EXPECT_DOUBLE_EQ(db.GetElevation(0), 150.9);
    EXPECT_DOUBLE_EQ(db.GetElevation(-1), 0.0);
}

TEST_F(RunwayManagerTest, FirstLineOnlyAndReadOnce)
{
    TempDataFile only("LFBO,14R,TBN,3503,108.90,143.6,43.6453,1.3496,150.9,3.0\n", "_only");
    ASSERT_TRUE(db.ReadDataBase(only.Path()));
    EXPECT_EQ(db.GetCount(), 0);
    EXPECT_EQ(db.FindRunways("LFBO14R"), -1);

    TempDataFile other("header\nLFBO,14R,TBN,3503,108.90,143.6,43.6453,1.3496,150.9,3.0\n", "_other");
    CRunwayManager second;
    EXPECT_TRUE(second.ReadDataBase(other.Path()));
    EXPECT_EQ(second.GetCount(), 0);
}

TEST_F(RunwayManagerTest, MissingFileNamesTheRunwayManager)
{
    EXPECT_FALSE(db.ReadDataBase("no_such_runway_file.dat"));
    std::string text = db.GetErrorText();
    EXPECT_EQ(text.rfind("CRunwayManager::ReadDataBase\nInputFileClass::OpenInputFile\n", 0), 0u) << text;
    // The flag stayed clear, so the next call reads.
    Load("LFBO,14R,TBN,3503,108.90,143.6,43.6453,1.3496,150.9,3.0\n");
    EXPECT_EQ(db.GetCount(), 1);
}

TEST_F(RunwayManagerTest, FullTableStopsReadingAndReportsFull)
{
    std::string text;
    text.reserve((CRunwayManager::TableSize + 5) * 48);
    char line[96];
    for (int i = 0; i < CRunwayManager::TableSize + 5; ++i) {
        snprintf(line, sizeof line, "R%03d,%02d,,2000,0,90,45.0,5.0,%d,0\n", i / 36 % 1000, i % 36 + 1, i);
        text += line;
    }
    Load(text);
    EXPECT_EQ(db.GetCount(), CRunwayManager::MaxRunways);
    EXPECT_TRUE(db.IsFull());
    EXPECT_DOUBLE_EQ(db.GetElevation(CRunwayManager::MaxRunways - 1), CRunwayManager::MaxRunways - 1);
    // The slot at the count was never written by the lines that did not fit.
    EXPECT_DOUBLE_EQ(db.GetElevation(CRunwayManager::MaxRunways), 0.0);
}

TEST_F(RunwayManagerTest, FindRunwaysUsesSubstrings)
{
    Load("EGLL,27C,,3000,0,270,51.47,-0.43,25,3.0\n"
         "EGLL,27L,ILL,3900,109.50,270,51.46,-0.43,25,3.0\n"
         "EGLL,27R,IRR,3600,110.30,270,51.48,-0.43,25,3.0\n"
         "EGLL,09L,IAA,3600,110.30,90,51.48,-0.48,25,3.0\n");
    EXPECT_EQ(db.FindRunways("EGLL27"), 0);
    EXPECT_EQ(db.FindRunways("EGLL27R"), 2);
    EXPECT_EQ(db.FindRunways("GLL 9L"), -1);
    EXPECT_EQ(db.FindRunways("EGLL9L"), 3);
    EXPECT_EQ(db.FindRunways("EGKK27"), -1);
    EXPECT_EQ(db.FindFirstRunwayOfAirport("EGLL"), 0);
    EXPECT_EQ(db.FindFirstRunwayOfAirport("EGKK"), 0);
    EXPECT_DOUBLE_EQ(db.GetAirportLatitude("EGLL"), -99.0);  // slot 0 reads as not found
    EXPECT_DOUBLE_EQ(db.GetAirportElevation("EGLL"), 0.0);
}

TEST_F(RunwayManagerTest, EmptyTableLookups)
{
    Load("");
    EXPECT_EQ(db.FindRunways("EGLL27"), -1);
    EXPECT_EQ(db.FindFirstRunwayOfAirport("EGLL"), -1);
    EXPECT_DOUBLE_EQ(db.GetAirportLongitude("EGLL"), -99.0);
}

TEST_F(RunwayManagerTest, OppositeRunwayMatchesDesignatorExactly)
{
    Load(kTestAirport);
    const struct {
        const char* text;
        const char* given;
        const char* opposite;
    } cases[] = {
        {"TEST27L", "27L", "09R"},  // 9R would also have found 19R
        {"TEST09R", "09R", "27L"},
        {"TEST27C", "27C", "09C"},  // 9 would have found 19R
        {"TEST09C", "09C", "27C"},
        {"TEST18", "18", "36"},
        {"TEST36", "36", "18"},
        {"TEST09B", "09B", "27B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        OppositeRunwayRecord out{};
        ASSERT_TRUE(db.GetOppositeRunway(c.text, &out));
        EXPECT_EQ(out.givenIndex, IndexOf("TEST", c.given));
        EXPECT_EQ(out.oppositeIndex, IndexOf("TEST", c.opposite));
        RunwayRecord a, b;
        db.GetRunway(out.givenIndex, &a);
        db.GetRunway(out.oppositeIndex, &b);
        EXPECT_DOUBLE_EQ(out.givenLatitude, a.latitude);
        EXPECT_DOUBLE_EQ(out.oppositeLongitude, b.longitude);
        EXPECT_DOUBLE_EQ(out.oppositeElevation, b.elevation);
        const GeoPosition from{a.longitude, a.latitude}, to{b.longitude, b.latitude};
        EXPECT_DOUBLE_EQ(out.course, CourseTo(&from, &to) * 57.29577951308232);
    }
    OppositeRunwayRecord out{};
    EXPECT_FALSE(db.GetOppositeRunway("TEST19R", &out));   // there is no 01L
    EXPECT_FALSE(db.GetOppositeRunway("TEST9R", &out));    // two digits are required
    EXPECT_FALSE(db.GetOppositeRunway("TEST27", &out));    // no runway 27 without a letter
    EXPECT_FALSE(db.GetOppositeRunway("XXXX27L", &out));
    EXPECT_FALSE(db.GetOppositeRunway(nullptr, &out));
}

TEST_F(RunwayManagerTest, ReciprocalRunway)
{
    Load(kTestAirport);
    auto recordText = [](const char* airport, const char* runway) {
        RunwayRecord r{};
        SafeStrCopy(r.airport, airport, sizeof r.airport);
        SafeStrCopy(r.runway, runway, sizeof r.runway);
        return r;
    };
    const struct {
        const char* runway;
        const char* expected;  // nullptr: no reciprocal
    } cases[] = {
        {"27L", "09R"}, {"09R", "27L"}, {"27C", "09C"}, {"18", "36"}, {"36", nullptr}, {"9R", "27L"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.runway);
        RunwayRecord given = recordText("TEST", c.runway);
        RunwayRecord out{};
        bool found = db.GetReciprocalRunway(reinterpret_cast<const char*>(&given), &out);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_STREQ(out.runway, c.expected);
        }
    }
}

TEST_F(RunwayManagerTest, ListsSkipRunwaysWithoutUsableCourse)
{
    Load("LFBO,14R,TBN,3503,108.90,143.6,43.6453,1.3496,150.9,3.0\n"
         "LFBO,32L,TBN,3503,108.90,-1,43.6191,1.3753,147.2,3.0\n"
         "LFBO,32R,TBN,3503,108.90,361,43.6191,1.3753,147.2,3.0\n"
         "LFBD,23,BD,2415,108.905,360,44.8201,-0.7273,47.2,3.0\n"
         "LFML,31R,MLS,3500,108.90,0,43.44,5.22,20,3.0\n");
    int out[8];
    EXPECT_EQ(db.FindRunwaysContaining("LFB", out, 8), 2);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 3);
    EXPECT_EQ(db.FindRunwaysContaining("LFB", out, 1), 1);
    EXPECT_EQ(db.FindByIlsIdent(" T B N", out, 8), 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(db.FindByFrequency(108.90, out, 8), 3);
    EXPECT_EQ(db.FindByFrequency(108.912, out, 8), 1);  // only 108.905 is closer than 0.01
    EXPECT_EQ(out[0], 3);

    const GeoPosition between{0.0, 43.6};
    ASSERT_EQ(db.FindByFrequencyNear(108.90, out, 8, &between), 2);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 3);
    const GeoPosition west{-2.8, 43.6};
    EXPECT_EQ(db.FindByFrequencyNear(108.90, out, 8, &west), 0);
    const GeoPosition north{1.3496, 45.70};
    EXPECT_EQ(db.FindByFrequencyNear(108.90, out, 8, &north), 0);

    EXPECT_TRUE(db.HasValidCourse(0));
    EXPECT_FALSE(db.HasValidCourse(1));
    EXPECT_FALSE(db.HasValidCourse(-1));
    EXPECT_FALSE(db.HasValidCourse(CRunwayManager::TableSize));
}

TEST_F(RunwayManagerTest, IlsRangeEndsBelow70Km)
{
    RunwayRecord runway{};
    runway.latitude = 45.0;
    runway.longitude = 5.0;
    // Walk north along the meridian to the last point inside and the first outside.
    double lat = 45.0 + 70000.0 / 6378137.0 * 57.29577951308232;
    const GeoPosition threshold{5.0, 45.0};
    GeoPosition p{5.0, lat};
    while (GreatCircleDistanceMetres(&p, &threshold) >= 70000.0)
        p.latitude = std::nextafter(p.latitude, 0.0);
    EXPECT_TRUE(db.IsWithinIlsRange(&runway, &p));
    while (GreatCircleDistanceMetres(&p, &threshold) < 70000.0)
        p.latitude = std::nextafter(p.latitude, 90.0);
    EXPECT_FALSE(db.IsWithinIlsRange(&runway, &p));
    EXPECT_FALSE(db.IsWithinIlsRange(nullptr, &p));
}

TEST_F(RunwayManagerTest, SampleRunwaysBelongToSampleAirportsAndPair)
{
    ASSERT_TRUE(db.ReadDataBase(OSTREL_NAVDATA "/runways.dat")) << db.GetErrorText();
    EXPECT_EQ(db.GetBadLineCount(), 0);
    ASSERT_GE(db.GetCount(), 80);
    CAirportManager::ClearDataBase();
    CAirportManager airports;
    ASSERT_TRUE(airports.ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
    for (int i = 0; i < db.GetCount(); ++i) {
        RunwayRecord r;
        ASSERT_TRUE(db.GetRunway(i, &r));
        std::string name = std::string(r.airport) + r.runway;
        SCOPED_TRACE(name);
        EXPECT_TRUE(db.HasValidCourse(i));
        AirportRecord a;
        ASSERT_TRUE(airports.FindAirportFeet(r.airport, &a, 0));
        // Thresholds lie within a few km of their airport's reference point.
        const GeoPosition arp{a.longitude, a.latitude}, thr{r.longitude, r.latitude};
        EXPECT_LT(GreatCircleDistanceMetres(&arp, &thr), 4000.0);
        OppositeRunwayRecord opposite{};
        ASSERT_TRUE(db.GetOppositeRunway(name.c_str(), &opposite));
        // The runway's course points at the opposite threshold.
        RunwayRecord o;
        db.GetRunway(opposite.oppositeIndex, &o);
        const GeoPosition oppositeThr{o.longitude, o.latitude};
        double length = GreatCircleDistanceMetres(&thr, &oppositeThr);
        EXPECT_NEAR(length, r.length, 0.01 * r.length);
        EXPECT_NEAR(std::remainder(r.course - opposite.course, 360.0), 0.0, 0.2);
        // Threshold elevations in metres stay near the airport's, which the airport file holds in feet.
        EXPECT_NEAR(r.elevation, a.elevation * 0.3048, 40.0);
        if (r.ilsIdent[0] != '\0') {
            EXPECT_GE(r.ilsFrequency, 108.1);
            EXPECT_LE(r.ilsFrequency, 111.95);
            EXPECT_NEAR(r.angle, 3.0, 0.5);
        } else {
            EXPECT_EQ(r.ilsFrequency, 0.0);
            EXPECT_EQ(r.angle, 0.0);
        }
    }
    // Every sample airport has runways, and a known ILS is found by its ident.
    for (int n = 0; n < airports.GetCount(); ++n) {
        AirportRecord a;
        ASSERT_TRUE(airports.GetAirportFeet(n, &a, 0));
        int found[2];
        EXPECT_GE(db.FindRunwaysContaining(a.ident, found, 2), 2) << a.ident;
    }
    int ils[2];
    ASSERT_EQ(db.FindByIlsIdent("TBS", ils, 2), 1);
    RunwayRecord tbs;
    ASSERT_TRUE(db.GetRunway(ils[0], &tbs));
    EXPECT_STREQ(tbs.airport, "LFBO");
    EXPECT_STREQ(tbs.runway, "14R");
    CAirportManager::ClearDataBase();
}

} // namespace
