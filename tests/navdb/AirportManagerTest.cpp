/*
 * Feeds small generated files to the airport database and checks the parsing of its two line
 * formats, the lookups, the bounds of field access and two searches for the nearest airports:
 * FindNearest, which answers in one call, and SweepNearest, which spreads the work over many
 * calls. The table and its read-once flag are shared by all manager objects, so one object finds
 * what another has read. For that reason each test starts and ends with ClearDataBase, and a test
 * that needs a second main file must clear in between.
 */
#include "navdb/CAirportManager.h"

#include "AirportTestFile.h"
#include "foundation/GeoFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class AirportManagerTest : public ::testing::Test {
protected:
    // Without the clear, a table left by an earlier test would make ReadDataBase return true
    // without opening the new file.
    void SetUp() override { CAirportManager::ClearDataBase(); }
    void TearDown() override { CAirportManager::ClearDataBase(); }

    // Format-1 file of n airports named by FakeIdent, all near (45, 5).
    static std::string Format1File(int n)
    {
        // The first line of a file is skipped as a header, so the version line has to come second
        // to take effect for all airports.
        std::string text = "generated\n; $Version$ = 1\n";
        text.reserve(static_cast<size_t>(n) * 48);
        char line[96];
        for (int i = 0; i < n; ++i) {
            // Latitude wraps every 100 airports and longitude then moves on one step, so positions
            // do not repeat: airport 250 lies at 45.050, 5.002.
            snprintf(line, sizeof line, "%s|%.4f|%.4f|%d|1.0|AIRPORT %d\n", FakeIdent(i).c_str(),
                     45.0 + (i % 100) * 0.001, 5.0 + (i / 100) * 0.001, i % 3000, i);
            text += line;
        }
        return text;
    }
    // Writes i in base 26 with the lowest digit first: 0 gives AAAA, 1 gives BAAA, 27 gives BBAA.
    // Idents are distinct below 26 to the fourth, 456,976.
    static std::string FakeIdent(int i)
    {
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        std::string s;
        for (int k = 0; k < 4; ++k) {
            s += digits[i % 26];
            i /= 26;
        }
        return s;
    }

    CAirportManager db;
};

TEST_F(AirportManagerTest, Format0LinesWithGluedNegativesAndBadLines)
{
    // The LFXX line is well formed, yet as the first line it must not be read. A minus sign starts
    // a new number even without a space before it, so SCEL-33.393-70.786 still gives three fields.
    // BAD1 lacks an elevation.
    TempDataFile file("LFXX 1.0 1.0 100 ;NEVER READ\n"
                      "; plain comment\n"
                      "LFBO 43.635 1.368 499 ;TOULOUSE BLAGNAC\n"
                      "SCEL-33.393-70.786 1555 ;SANTIAGO\n"
                      "SAEZ -34.822-58.536 67 ;EZEIZA\n"
                      "LFLL   45.726    5.091 821 ; LYON SAINT-EXUPERY\r\n"
                      "BAD1 1.0 2.0\n"
                      "\n");
    ASSERT_TRUE(db.ReadDataBase(file.Path()));
    EXPECT_EQ(db.GetCount(), 4);
    EXPECT_FALSE(db.IsFull());
    EXPECT_FALSE(db.FindIndex("LFXX"));

    struct Expected {
        const char* ident;
        double lat, lon, feet;
        const char* name;
    };
    // The name is everything after the semicolon, so LFLL keeps its leading space, while the
    // carriage return is dropped.
    const Expected cases[] = {
        {"LFBO", 43.635, 1.368, 499, "TOULOUSE BLAGNAC"},
        {"SCEL", -33.393, -70.786, 1555, "SANTIAGO"},
        {"SAEZ", -34.822, -58.536, 67, "EZEIZA"},
        {"LFLL", 45.726, 5.091, 821, " LYON SAINT-EXUPERY"},
    };
    for (const Expected& c : cases) {
        SCOPED_TRACE(c.ident);
        AirportRecord r;
        ASSERT_TRUE(db.FindAirportFeet(c.ident, &r, 0));
        EXPECT_DOUBLE_EQ(r.latitude, c.lat);
        EXPECT_DOUBLE_EQ(r.longitude, c.lon);
        EXPECT_DOUBLE_EQ(r.elevation, c.feet);
        EXPECT_STREQ(r.name, c.name);
        // Format 0 has no field for the variation, so the record carries the marker value instead
        // of a plain 0.
        EXPECT_DOUBLE_EQ(r.magneticVariation, CAirportManager::NoMagneticVariation);
    }
    // The bad line and the empty line are counted and kept in order.
    EXPECT_EQ(db.GetBadLineCount(), 2);
    EXPECT_STREQ(db.GetBadLine(0), "BAD1 1.0 2.0\n");
    EXPECT_STREQ(db.GetBadLine(1), "\n");
    EXPECT_EQ(db.GetBadLine(2), nullptr);
    EXPECT_EQ(db.GetBadLine(-1), nullptr);
}

TEST_F(AirportManagerTest, OnlyTheFirst100BadLinesAreKept)
{
    // With 105 bad lines the count goes on to 105 but the texts stop at index 99. The good line at
    // the end shows that reading continues after the store is full.
    std::string text = "header\n";
    for (int i = 0; i < 105; ++i)
        text += "BAD" + std::to_string(i) + "\n";
    text += "LFBO 43.635 1.368 499 ;TOULOUSE\n";
    TempDataFile file(text);
    ASSERT_TRUE(db.ReadDataBase(file.Path()));
    EXPECT_EQ(db.GetCount(), 1);
    EXPECT_EQ(db.GetBadLineCount(), 105);
    EXPECT_STREQ(db.GetBadLine(99), "BAD99\n");
    EXPECT_EQ(db.GetBadLine(100), nullptr);
    EXPECT_EQ(db.GetBadLine(104), nullptr);
}

TEST_F(AirportManagerTest, VersionLineSwitchesToFormat1)
{
    // The format changes in mid-file: LFBA above the version line is read as format 0, the lines
    // below as format 1. Format 1 wants exactly six fields, so both five and seven make a bad
    // line. A later version line does not switch back, or LFMN would be lost.
    TempDataFile file("header line\n"
                      "LFBA 44.174 0.590 204 ;AGEN\n"
                      "; $Version$ = 1\n"
                      "LFBO|43.635|1.368|499|-0.8|TOULOUSE BLAGNAC\r\n"
                      "LFBD|44.828|-0.715|162|0.5\n"
                      "LFBZ|43.468|-1.523|245|0.3|BIARRITZ|EXTRA\n"
                      "; $Version$ = 0 is only a comment now\n"
                      "LFMN|43.658|7.216|12|1.8|NICE\n");
    ASSERT_TRUE(db.ReadDataBase(file.Path()));
    EXPECT_EQ(db.GetCount(), 3);
    EXPECT_EQ(db.GetBadLineCount(), 2);  // 5 and 7 fields
    EXPECT_STREQ(db.GetBadLine(0), "LFBD|44.828|-0.715|162|0.5\n");

    AirportRecord r;
    ASSERT_TRUE(db.FindAirportFeet("LFBO", &r, 0));
    EXPECT_DOUBLE_EQ(r.magneticVariation, -0.8);
    EXPECT_DOUBLE_EQ(r.longitude, 1.368);
    EXPECT_STREQ(r.name, "TOULOUSE BLAGNAC");
    ASSERT_TRUE(db.FindAirportFeet("LFMN", &r, 0));
    EXPECT_DOUBLE_EQ(r.magneticVariation, 1.8);
    ASSERT_TRUE(db.FindAirportFeet("LFBA", &r, 0));
    EXPECT_DOUBLE_EQ(r.magneticVariation, CAirportManager::NoMagneticVariation);
}

TEST_F(AirportManagerTest, UnknownVersionIgnoresDataLinesWithoutCounting)
{
    // The version line is recognised without spaces too. What follows an unknown version is
    // neither stored nor counted as bad, while LFBO above it stays.
    TempDataFile file("header\n"
                      "LFBO 43.635 1.368 499 ;TOULOUSE\n"
                      ";$Version$=2\n"
                      "LFBD|44.828|-0.715|162|0.5|BORDEAUX\n"
                      "garbage\n");
    ASSERT_TRUE(db.ReadDataBase(file.Path()));
    EXPECT_EQ(db.GetCount(), 1);
    EXPECT_EQ(db.GetBadLineCount(), 0);
}

TEST_F(AirportManagerTest, OnlyHeaderLineGivesEmptyTable)
{
    // The line would be a good airport anywhere else; as the header it is skipped, and an empty
    // table still counts as a successful read.
    TempDataFile file("LFBO|43.635|1.368|499|-0.8|TOULOUSE\n");
    ASSERT_TRUE(db.ReadDataBase(file.Path()));
    EXPECT_EQ(db.GetCount(), 0);
}

TEST_F(AirportManagerTest, LongLineIsCutAndItsRestDropped)
{
    // If the rest of the long line came back as a line of its own, it would be counted as bad; the
    // count of 0 and the LFML entry rule that out.
    std::string longName(300, 'A');
    TempDataFile file("header\nLFBO 43.635 1.368 499 ;" + longName + "\nLFML 43.436 5.215 74 ;MARSEILLE\n");
    ASSERT_TRUE(db.ReadDataBase(file.Path()));
    EXPECT_EQ(db.GetCount(), 2);
    EXPECT_EQ(db.GetBadLineCount(), 0);
    AirportRecord r;
    ASSERT_TRUE(db.FindAirport("LFBO", &r));
    // A name is cut to 49 characters.
    EXPECT_EQ(std::string(r.name), std::string(49, 'A'));
}

TEST_F(AirportManagerTest, ReadFailureAndReadOnce)
{
    EXPECT_FALSE(db.ReadDataBase("no_such_airport_file.dat"));
    EXPECT_STREQ(db.GetErrorText(), "AirportManager::ReadDataBase\nUnable to read Airport file");

    // The failed read left the flag clear; the Windows separator is accepted.
    TempDataFile first("header\nLFBO 43.635 1.368 499 ;TOULOUSE\n", "_1");
    TempDataFile second("header\nLFML 43.436 5.215 74 ;MARSEILLE\n", "_2");
    ASSERT_TRUE(db.ReadDataBase((std::string(".\\") + first.Path()).c_str()));
    CAirportManager other;
    // A second object reports success without opening its file, because the shared table is
    // already filled: LFBO from the first file is there and LFML is not.
    EXPECT_TRUE(other.ReadDataBase(second.Path()));
    EXPECT_EQ(other.GetCount(), 1);
    EXPECT_TRUE(other.FindIndex("LFBO"));
    EXPECT_FALSE(other.FindIndex("LFML"));
}

TEST_F(AirportManagerTest, FullTableStopsReadingAndReportsFull)
{
    // Five airports more than the table has slots, so reading must stop by itself.
    TempDataFile file(Format1File(CAirportManager::TableSize + 5));
    ASSERT_TRUE(db.ReadDataBase(file.Path()));
    EXPECT_EQ(db.GetCount(), CAirportManager::MaxAirports);
    EXPECT_TRUE(db.IsFull());
    EXPECT_TRUE(db.FindIndex(FakeIdent(CAirportManager::MaxAirports - 1).c_str()));
    // A successful FindIndex moves the current index to its hit, here the last airport accepted.
    EXPECT_EQ(db.GetCurrentIndex(), CAirportManager::MaxAirports - 1);
    // Nothing past the count is written: the last slot stays empty.
    EXPECT_FALSE(db.FindIndex(FakeIdent(CAirportManager::MaxAirports).c_str()));
    EXPECT_FALSE(db.FindIndex(FakeIdent(CAirportManager::TableSize + 4).c_str()));
    EXPECT_STREQ(db.GetIdentText(CAirportManager::TableSize - 1), "");
}

TEST_F(AirportManagerTest, TransitionAltitudeFromIdent)
{
    // The values are metres: 1828.8 is 6000 ft times 0.3048. An ident that no rule matches gets
    // 914.4, or 3000 ft; matching is by capital letters, so LFBO gives 1371.6 but lfbo falls
    // through, as do a leading digit and an empty ident.
    const struct {
        const char* ident;
        double metres;
    } cases[] = {
        {"EGLL", 1828.8}, {"EDDF", 1524.0}, {"EHAM", 609.6},  {"ELLX", 1371.2}, {"EBBR", 1371.6},
        {"KJFK", 5486.4}, {"UUEE", 3657.6}, {"VVNB", 3048.0}, {"LFBO", 1371.6}, {"FAOR", 1219.2},
        {"DNMM", 1828.8}, {"OMDB", 2133.6}, {"SBGR", 3657.6}, {"WSSS", 914.4},  {"lfbo", 914.4},
        {"1ABC", 914.4},  {"", 914.4},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(CAirportManager::TransitionAltitudeFromIdent(c.ident), c.metres) << c.ident;
}

TEST_F(AirportManagerTest, IdentAndNameLookups)
{
    TempDataFile file("header\n; $Version$ = 1\n"
                      "LFBO|43.635|1.368|499|-0.8|TOULOUSE BLAGNAC\n"
                      "LFBD|44.828|-0.715|162|0.5|BORDEAUX MERIGNAC\n"
                      "LFBO|43.600|1.400|500|-0.8|TOULOUSE AGAIN\n");
    ASSERT_TRUE(db.ReadDataBase(file.Path()));

    // Spaces do not count and the last hit wins.
    EXPECT_TRUE(db.FindIndex(" LF BO "));
    // LFBO stands in slots 0 and 2, and the later one is taken.
    EXPECT_EQ(db.GetCurrentIndex(), 2);
    EXPECT_FALSE(db.FindIndex("LFBOX"));
    EXPECT_FALSE(db.FindIndex(nullptr));
    // Failed lookups, the null ident included, leave the current index where the last hit put it.
    EXPECT_EQ(db.GetCurrentIndex(), 2);

    AirportRecord r;
    ASSERT_TRUE(db.FindAirport("LFBD", &r));
    // FindAirport gives the elevation in metres, 162 ft being 49.3776 m, whereas FindAirportFeet
    // gives it in feet.
    EXPECT_NEAR(r.elevation, 162 * 0.3048, 1e-9);
    EXPECT_DOUBLE_EQ(r.transitionAltitude, 1371.6);

    // 0 stands both for a hit in slot 0 and for nothing found.
    EXPECT_EQ(db.FindContaining("BD"), 1);
    EXPECT_EQ(db.FindContaining("XX"), 0);
    EXPECT_EQ(db.FindNameContaining("MERIGNAC"), 1);
    EXPECT_EQ(db.FindNameContaining("BLAGNAC"), 0);
    EXPECT_EQ(db.GetCurrentIndex(), 0);
    // This search looks in idents only and answers in feet. BLAGNAC occurs in a name, so it finds
    // nothing and gives 0.
    EXPECT_DOUBLE_EQ(db.GetElevationContaining("LFBD"), 162.0);
    EXPECT_DOUBLE_EQ(db.GetElevationContaining("BLAGNAC"), 0.0);

    // A negative index is taken as slot 0; one far past the end gives an empty text.
    EXPECT_STREQ(db.GetIdentText(-5), "LFBO");
    EXPECT_STREQ(db.GetNameText(1), "BORDEAUX MERIGNAC");
    EXPECT_STREQ(db.GetIdentText(99999), "");
}

TEST_F(AirportManagerTest, IndexBoundsOfFieldAccess)
{
    TempDataFile file("header\n; $Version$ = 1\n"
                      "LFBO|43.635|1.368|499|-0.8|TOULOUSE\n"
                      "LFBD|44.828|-0.715|162|0.5|BORDEAUX\n");
    ASSERT_TRUE(db.ReadDataBase(file.Path()));

    AirportRecord r;
    // The fill pattern would show a write of even a single byte by a call that is meant to refuse
    // its index.
    memset(&r, 0x5A, sizeof r);
    AirportRecord untouched = r;
    EXPECT_FALSE(db.GetAirport(-1, &r));
    EXPECT_FALSE(db.GetAirport(CAirportManager::TableSize, &r));
    EXPECT_EQ(memcmp(&r, &untouched, sizeof r), 0);
    // True means only that the slot exists, not that it holds an airport; the caller has to look
    // at the ident.
    EXPECT_TRUE(db.GetAirport(CAirportManager::TableSize - 1, &r));  // an empty slot
    EXPECT_STREQ(r.ident, "");

    EXPECT_DOUBLE_EQ(db.GetMagneticVariation(1), 0.5);
    EXPECT_DOUBLE_EQ(db.GetTransitionAltitude(1), 1371.6);
    // Reads outside the table give 0 rather than an error, so the result alone does not tell a bad
    // index from a real zero.
    EXPECT_DOUBLE_EQ(db.GetMagneticVariation(-1), 0.0);
    EXPECT_DOUBLE_EQ(db.GetElevationFeet(CAirportManager::TableSize), 0.0);

    db.SetElevationFeet(0, 1000.0);  // slot 0 is never written
    db.SetElevationFeet(1, 1000.0);
    db.SetElevationFeet(CAirportManager::TableSize, 1000.0);
    EXPECT_DOUBLE_EQ(db.GetElevationFeet(0), 499.0);
    EXPECT_DOUBLE_EQ(db.GetElevationFeet(1), 1000.0);

    EXPECT_TRUE(db.IsValidIndex(-100));
    EXPECT_TRUE(db.IsValidIndex(CAirportManager::TableSize + 100));

    // Raw copies stop at the table's end.
    std::vector<AirportRecord> copy(CAirportManager::TableSize + 2);
    // The length is in bytes, and asks for two records more than the table has. The buffer has
    // room for them, so the test itself stays within bounds.
    CAirportManager::CopyTable(copy.data(), static_cast<int>(sizeof(AirportRecord)) * (CAirportManager::TableSize + 2));
    EXPECT_STREQ(copy[1].ident, "LFBD");
}

TEST_F(AirportManagerTest, BoxIsStrict)
{
    TempDataFile file("header\n; $Version$ = 1\nLFBO|43.5|1.5|499|-0.8|TOULOUSE\n");
    ASSERT_TRUE(db.ReadDataBase(file.Path()));
    AirportRecord r;
    // The box is given as north, south, west, east.
    LatLonBox inside{44.0, 43.0, 1.0, 2.0};
    LatLonBox edge{44.0, 43.5, 1.0, 2.0};
    EXPECT_TRUE(db.GetAirportInBox(&inside, 0, &r));
    EXPECT_STREQ(r.ident, "LFBO");
    EXPECT_TRUE(db.GetAirportInBox(&inside, -7, &r));  // clamped to slot 0
    // The south edge equals the airport's latitude of 43.5, and a point on an edge is outside.
    EXPECT_FALSE(db.GetAirportInBox(&edge, 0, &r));
    EXPECT_FALSE(db.GetAirportInBox(&inside, 1, &r));
}

TEST_F(AirportManagerTest, ShortFileAndLeadingComments)
{
    // The short format is ident, elevation and name. LFBD has two fields and is bad; the comment
    // line is not counted.
    TempDataFile file("header\n; comment\nLFBO|499|TOULOUSE BLAGNAC\nLFBD|162\n");
    ASSERT_TRUE(db.ReadShortDataBase(file.Path()));
    EXPECT_EQ(db.GetCount(), 1);
    EXPECT_EQ(db.GetBadLineCount(), 1);
    AirportRecord r;
    ASSERT_TRUE(db.FindAirportFeet("LFBO", &r, 0));
    EXPECT_DOUBLE_EQ(r.elevation, 499.0);
    // FindAirportFeet replaces a stored altitude of 0 by 1219.2 m, which is 4000 ft;
    // GetTransitionAltitude returns the stored value as it is.
    EXPECT_DOUBLE_EQ(r.transitionAltitude, 1219.2);  // stored 0
    EXPECT_DOUBLE_EQ(db.GetTransitionAltitude(0), 0.0);
    EXPECT_STREQ(r.name, "TOULOUSE BLAGNAC");
    EXPECT_FALSE(db.ReadShortDataBase("no_such_short_file.dat"));

    TempDataFile comments("; one\n; two\r\n; three\nDATA\n; four\n", "_c");
    char lines[2][10];
    // Filled without any terminator, so the string comparisons below hold only if the reader ends
    // each text itself.
    memset(lines, 'x', sizeof lines);
    EXPECT_EQ(db.ReadFileComments("no_such_comment_file.dat", &lines[0][0], 2, 10), 0);
    EXPECT_NE(std::string(db.GetErrorText()).find("InputFileClass::OpenInputFile"), std::string::npos);
    // The array has room for two lines, so the third comment is left out and the result is the
    // number stored.
    EXPECT_EQ(db.ReadFileComments(comments.Path(), &lines[0][0], 2, 10), 2);
    EXPECT_STREQ(lines[0], "; one");
    EXPECT_STREQ(lines[1], "; two");

    // The short reader does not set the read flag: the main file is still read.
    TempDataFile full("header\nLFML 43.436 5.215 74 ;MARSEILLE\n", "_f");
    ASSERT_TRUE(db.ReadDataBase(full.Path()));
    // The main file adds to what the short file stored: LFBO stays and LFML comes after it.
    EXPECT_EQ(db.GetCount(), 2);
    // The same file gave two comments before the main read and gives none after it, so comments
    // have to be fetched before ReadDataBase.
    EXPECT_EQ(db.ReadFileComments(comments.Path(), &lines[0][0], 2, 10), 0);
}

TEST_F(AirportManagerTest, FindNearestAllAtOnce)
{
    // EAST and WEST lie half a degree either side of the query point, at equal distance. FARN is
    // 2.5 degrees north and outside the box, though it sits between them in the table.
    TempDataFile file("header\n; $Version$ = 1\n"
                      "EAST|45.0|5.5|100|0|EAST\n"
                      "FARN|47.5|5.0|100|0|OUTSIDE THE BOX\n"
                      "WEST|45.0|4.5|100|0|WEST\n"
                      "NEAR|45.1|5.0|100|0|NEAR\n");
    ASSERT_TRUE(db.ReadDataBase(file.Path()));
    NearestAirportEntry out[10];
    ASSERT_EQ(db.FindNearest(45.0, 5.0, out, 10), 3);
    EXPECT_EQ(out[0].index, 3);
    // NEAR is 0.1 degree due north, which on a sphere of radius 6378137 m is about 11,132 m, with
    // course 0.
    EXPECT_NEAR(out[0].distance, 6378137.0 * 0.1 * std::numbers::pi / 180.0, 1.0);
    EXPECT_NEAR(out[0].course, 0.0, 1e-6);
    // Equal distances keep table order.
    EXPECT_EQ(out[1].index, 0);
    EXPECT_EQ(out[2].index, 2);
    EXPECT_DOUBLE_EQ(out[1].distance, out[2].distance);

    EXPECT_EQ(db.FindNearest(45.0, 5.0, out, 1), 1);
    EXPECT_EQ(db.FindNearest(85.0, 5.0, out, 10), 0);
    // The longitude here is the opposite meridian, 180 degrees from the airports, and must not
    // wrap round to match them.
    EXPECT_EQ(db.FindNearest(45.0, -175.0, out, 10), 0);
}

// Near the antimeridian the box goes on round it: the airports either side
// are found, from either side, in order of distance.
TEST_F(AirportManagerTest, FindNearestAcrossTheAntimeridian)
{
    TempDataFile file("header\n; $Version$ = 1\n"
                      "NZAA|-37.008|174.792|23|20|AUCKLAND\n"
                      "NFFN|-17.755|177.443|59|12|NADI\n"
                      "NFNL|-16.466|179.340|44|12|LABASA\n"
                      "NFNS|-16.803|179.341|17|12|SAVUSAVU\n"
                      "NFNM|-16.690|-179.877|30|12|MATEI\n"
                      "EAST|-16.700|-178.000|30|12|OUTSIDE THE BOX\n");
    ASSERT_TRUE(db.ReadDataBase(file.Path()));
    struct Case {
        double lat;
        double lon;
        std::vector<std::string> idents;
    };
    // The cases fit a box reaching two degrees of longitude each way. EAST at -178.0 is 1.9
    // degrees from -179.9 and is found; from 180 it is exactly 2.0 and from 179.9 it is 2.1, so
    // there it is left out. 180 and -180 are the same meridian and must give the same list.
    const Case cases[] = {
        {-37.0, 174.7, {"NZAA"}},
        {-17.75, 177.4, {"NFFN", "NFNS", "NFNL"}},
        {-16.7, 179.9, {"NFNM", "NFNS", "NFNL"}},
        {-16.7, -179.9, {"NFNM", "NFNS", "NFNL", "EAST"}},
        {-16.7, 180.0, {"NFNM", "NFNS", "NFNL"}},
        {-16.7, -180.0, {"NFNM", "NFNS", "NFNL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
        NearestAirportEntry out[10];
        const int n = db.FindNearest(c.lat, c.lon, out, 10);
        std::vector<std::string> idents;
        for (int i = 0; i < n; ++i)
            idents.emplace_back(db.GetIdentText(out[i].index));
        EXPECT_EQ(idents, c.idents);
        // GeoPosition takes longitude first, while FindNearest takes latitude first.
        const GeoPosition here{c.lon, c.lat};
        for (int i = 0; i < n; ++i) {
            AirportRecord r;
            ASSERT_TRUE(db.GetAirport(out[i].index, &r));
            const GeoPosition there{r.longitude, r.latitude};
            EXPECT_NEAR(out[i].distance, GreatCircleDistanceMetres(&here, &there), 1.0);
            // A corner two degrees off both ways is about 315 km away, so a larger distance would
            // mean the path was measured the long way round the globe.
            EXPECT_LT(out[i].distance, 400000.0);
        }
    }

    // The terrain model's sweep finds the same nearest airport.
    CAirportManager sweeper;
    bool done = false;
    // The limit makes a sweep that never finishes fail the test instead of hanging it; a full
    // sweep needs 401 calls.
    for (int i = 0; i < 1000 && !done; ++i)
        done = sweeper.SweepNearest(-16.7, -179.9);
    ASSERT_TRUE(done);
    EXPECT_STREQ(sweeper.GetIdentText(sweeper.GetNearestIndex()), "NFNM");
}

TEST_F(AirportManagerTest, FindNearestExaminesEveryAirportOfTheBox)
{
    // 200 airports a degree north come first in the table; the nearest two
    // and a tie follow them.
    std::string text = "header\n; $Version$ = 1\n";
    char line[96];
    // These take indices 0 to 199 at latitudes 46.000 to 46.199. A search that stopped after a
    // fixed number of hits could fill up on them and miss the closer airports behind.
    for (int i = 0; i < 200; ++i) {
        snprintf(line, sizeof line, "%s|%.3f|5.0|100|0|FAR %d\n", FakeIdent(i).c_str(), 46.0 + i * 0.001, i);
        text += line;
    }
    text += "NEAR|45.1|5.0|100|0|NEAR\nNEXT|44.8|5.0|100|0|NEXT\nTIED|44.9|5.0|100|0|TIED\n";
    TempDataFile file(text);
    ASSERT_TRUE(db.ReadDataBase(file.Path()));

    // One tenth of a degree along the meridian is 11,131.949 m.
    struct Case {
        // NEAR is index 200, NEXT 201 and TIED 202. NEAR and TIED are both 0.1 degree away and
        // keep table order; NEXT is 0.2 degree away, and index 0 a full degree. For 99 only the
        // first four entries are compared.
        int max;
        std::vector<int> indices;
        std::vector<double> distances;
    } cases[] = {
        {1, {200}, {11131.949}},
        {2, {200, 202}, {11131.949, 11131.949}},
        {4, {200, 202, 201, 0}, {11131.949, 11131.949, 22263.898, 111319.491}},
        {99, {200, 202, 201, 0}, {11131.949, 11131.949, 22263.898, 111319.491}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        std::vector<NearestAirportEntry> out(c.max);
        ASSERT_EQ(db.FindNearest(45.0, 5.0, out.data(), c.max), c.max);
        for (std::size_t k = 0; k < c.indices.size(); ++k) {
            EXPECT_EQ(out[k].index, c.indices[k]) << k;
            EXPECT_NEAR(out[k].distance, c.distances[k], 0.001) << k;
        }
    }
    NearestAirportEntry all[250];
    // A list longer than the number of airports in the box is filled only as far as they go, 200
    // plus 3, and the northernmost one comes last.
    EXPECT_EQ(db.FindNearest(45.0, 5.0, all, 250), 203);
    EXPECT_EQ(all[202].index, 199);
    EXPECT_NEAR(all[202].course, 0.0, 1e-9);
}

// A full box in scattered order gives the list that sorting every airport
// of the box by its distance gives.
TEST_F(AirportManagerTest, FindNearestInADenseBoxMatchesAFullSort)
{
    std::string text = "header\n; $Version$ = 1\n";
    char line[96];
    // A fixed seed gives the same airports on every run, so a failure can be repeated. Unsigned
    // overflow in the generator wraps and is well defined.
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Drops the low eight bits, which vary least in a generator of this kind, and yields 0 to
        // 0.99999 in steps of the five decimals written to the file.
        return (seed >> 8) % 100000 / 100000.0;
    };
    const int count = 3000;
    for (int i = 0; i < count; ++i) {
        // Some airports share a position, so ties occur too.
        const double lat = i % 7 == 3 ? 36.3 : 34.2 + 3.6 * next();
        // Every seventh airport, 429 of the 3000, shares one point. The others lie from -88.8 to
        // -85.2, less than two degrees from the query on either side, so the whole file falls
        // inside the box.
        const double lon = i % 7 == 3 ? -86.5 : -88.8 + 3.6 * next();
        snprintf(line, sizeof line, "%s|%.5f|%.5f|100|0|DENSE %d\n", FakeIdent(i).c_str(), lat, lon, i);
        text += line;
    }
    TempDataFile file(text);
    ASSERT_TRUE(db.ReadDataBase(file.Path()));

    const GeoPosition here{-86.87, 36.11};
    std::vector<NearestAirportEntry> reference;
    for (int i = 0; i < count; ++i) {
        AirportRecord r;
        // Positions are read back from the table rather than kept from above, so that the
        // reference works on the same rounded numbers as the search.
        ASSERT_TRUE(db.GetAirportFeet(i, &r, 0));
        const GeoPosition there{r.longitude, r.latitude};
        reference.push_back({i, GreatCircleDistanceMetres(&here, &there), 0.0});
    }
    // The sort must be stable, because equal distances have to stay in table order as FindNearest
    // leaves them.
    std::stable_sort(reference.begin(), reference.end(),
                     [](const NearestAirportEntry& a, const NearestAirportEntry& b) { return a.distance < b.distance; });
    for (int max : {1, 10, CAirportManager::NearestListSize}) {
        SCOPED_TRACE(max);
        std::vector<NearestAirportEntry> out(max);
        ASSERT_EQ(db.FindNearest(36.11, -86.87, out.data(), max), max);
        for (int k = 0; k < max; ++k) {
            ASSERT_EQ(out[k].index, reference[k].index) << k;
            // Compares doubles exactly, so FindNearest has to arrive at the very value
            // GreatCircleDistanceMetres gives; a rearranged formula could fail here by a rounding
            // error.
            ASSERT_EQ(out[k].distance, reference[k].distance) << k;
        }
    }
}

TEST_F(AirportManagerTest, SweepTakes401StepsOrStopsAt150Candidates)
{
    {
        TempDataFile file("header\n; $Version$ = 1\nFARA|45.0|5.5|100|0|A\nNEAR|45.1|5.0|100|0|B\n");
        ASSERT_TRUE(db.ReadDataBase(file.Path()));
    }
    CAirportManager sweeper;
    // At latitude 85 the call returns false and uses up no step. If it did, the count of 400
    // unfinished calls below would come out short.
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(sweeper.SweepNearest(85.0, 5.0));  // does not advance
    for (int i = 0; i < 400; ++i)
        ASSERT_FALSE(sweeper.SweepNearest(45.0, 5.0)) << i;
    EXPECT_TRUE(sweeper.SweepNearest(45.0, 5.0));
    EXPECT_EQ(sweeper.GetNearestIndex(), 1);
    EXPECT_NEAR(sweeper.GetNearestDistance(0), 6378137.0 * 0.1 * std::numbers::pi / 180.0, 1.0);
    // The list is sorted, so the farther airport, FARA, follows in second place although it is
    // first in the table.
    EXPECT_GT(sweeper.GetNearestDistance(1), sweeper.GetNearestDistance(0));
    EXPECT_DOUBLE_EQ(sweeper.GetNearestDistance(150), 0.0);
    NearestAirportEntry copy[CAirportManager::NearestListSize + 5];
    // Asks for five entries more than the list holds, with a buffer large enough for them.
    sweeper.CopyNearest(copy, CAirportManager::NearestListSize + 5);
    EXPECT_EQ(copy[1].index, 0);

    // Empties the table and the read flag; otherwise the next file would not be opened.
    CAirportManager::ClearDataBase();
    TempDataFile many(Format1File(160), "_many");
    ASSERT_TRUE(db.ReadDataBase(many.Path()));
    CAirportManager early;
    // All 160 airports lie within a tenth of a degree of the query, so the candidate list fills on
    // the fourth call and the sweep ends there instead of running its 401 steps. Airport 0 is at
    // the query point itself.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(early.SweepNearest(45.0, 5.0));
    EXPECT_TRUE(early.SweepNearest(45.0, 5.0));
    EXPECT_EQ(early.GetNearestIndex(), 0);
}

TEST_F(AirportManagerTest, SampleAirportsOfTheRegion)
{
    ASSERT_TRUE(db.ReadDataBase(OSTREL_NAVDATA "/airports.dat")) << db.GetErrorText();
    EXPECT_EQ(db.GetBadLineCount(), 0);
    EXPECT_GE(db.GetCount(), 31);
    // These are the 31 idents behind the minimum count above; the file may hold more.
    const char* required[] = {"LFBO", "LFBD", "LFML", "LFMN", "LFLL", "LFMT", "LFBZ", "LFBP", "LFMP", "LFBT", "LFMK",
                              "LFTW", "LFTH", "LFLC", "LFBL", "LFCR", "LFBA", "LFMU", "LFKJ", "LFKB", "LFBH", "LFBI",
                              "LFLB", "LFLS", "LFMV", "LFCK", "LFDN", "LFBE", "LFLW", "LEBL", "LESO"};
    for (const char* ident : required) {
        AirportRecord r;
        ASSERT_TRUE(db.FindAirportFeet(ident, &r, 0)) << ident;
        // The bounds frame the region and do not overlap for swapped fields: a longitude below 10
        // read as a latitude would fail at once.
        EXPECT_GT(r.latitude, 41.0) << ident;
        EXPECT_LT(r.latitude, 47.0) << ident;
        EXPECT_GT(r.longitude, -2.0) << ident;
        EXPECT_LT(r.longitude, 10.0) << ident;
    }
    NearestAirportEntry out[5];
    ASSERT_GE(db.FindNearest(43.63, 1.37, out, 5), 1);
    EXPECT_STREQ(db.GetIdentText(out[0].index), "LFBO");
}

} // namespace
