#include "navdb/AirwaysManager.h"

#include "NavFixTestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One data line: region, name, sequence, ident, latitude, longitude, three
// unread fields, level.
std::string Line(const std::string& region, const std::string& name, int seq, const std::string& ident,
                 double lat = 0.0, double lon = 0.0, const std::string& level = "h")
{
    return region + "," + name + "," + std::to_string(seq) + "," + ident + "," + std::to_string(lat) + "," +
           std::to_string(lon) + ",x,x,x," + level + "\n";
}

// The idents of fixes 0..lastFixIndex.
std::vector<std::string> Idents(const AirwayRecord& record)
{
    std::vector<std::string> idents;
    for (int i = 0; i <= record.lastFixIndex && i < AirwayRecord::MaxFixes; ++i)
        idents.emplace_back(record.fixes[i].ident);
    return idents;
}

std::vector<std::string> Idents(const AirwayRecord& record, int count)
{
    std::vector<std::string> idents;
    for (int i = 0; i < count; ++i)
        idents.emplace_back(record.fixes[i].ident);
    return idents;
}

using Names = std::vector<std::string>;

class AirwaysManagerTest : public ::testing::Test {
protected:
    std::string File(const std::string& body) { return folder.Write("airways.dat", "REGION,AIRWAY\n" + body); }

    AirwayRecord Found()
    {
        auto record = std::make_unique<AirwayRecord>();
        airways->GetAirway(record.get());
        return *record;
    }

    ScratchFolder folder;
    std::unique_ptr<AirwaysManager> airways = std::make_unique<AirwaysManager>();
};

// UL9 in three regions, with the runs split by another airway.
const std::string kThreeRegions = Line("EUR", "UL9", 10, "AAA", 50.0, 1.0) + Line("EUR", "UL9", 20, "BBB") +
                                  Line("USA", "UL9", 10, "USA1") + Line("EUR-EEU", "UL9", 10, "EEU1") +
                                  Line("EUR", "UN1", 10, "XXX") + Line("EUR", "U L 9", 30, "CCC", 0, 0, "low");

TEST_F(AirwaysManagerTest, ReadsByNameWithinARegionOrAll)
{
    const std::string path = File(kThreeRegions);
    struct Case {
        int region;
        Names idents;
        int reportedRegion;
    } const cases[] = {
        // EEU lines hold EUR in their text, so they pass the EUR filter.
        {2, {"AAA", "BBB", "EEU1", "CCC"}, 2},
        {1, {"USA1"}, 1},
        {7, {"EEU1"}, 7},
        {11, {"AAA", "BBB", "USA1", "EEU1", "CCC"}, 11},
        {0, {"AAA", "BBB", "USA1", "EEU1", "CCC"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        ASSERT_TRUE(airways->FindAirway(path.c_str(), "UL9", c.region));
        const AirwayRecord record = Found();
        EXPECT_EQ(Idents(record), c.idents);
        EXPECT_EQ(airways->GetFixCounter(), static_cast<int>(c.idents.size()));
        EXPECT_EQ(airways->GetRegion(), c.reportedRegion);
        EXPECT_STREQ(airways->GetAirwayName(), "UL9");
    }
    AirwayQuery query;
    query.path = path.c_str();
    query.name = " UL 9";
    query.region = 2;
    ASSERT_TRUE(airways->FindAirwayInRegion(&query));
    EXPECT_EQ(Idents(Found()), (Names{"AAA", "BBB", "USA1", "EEU1", "CCC"}));
    EXPECT_EQ(airways->GetRegion(), 2);

    const AirwayRecord record = Found();
    EXPECT_EQ(record.fixes[0].sequence, 10);
    EXPECT_DOUBLE_EQ(record.fixes[0].latitude, 50.0);
    EXPECT_DOUBLE_EQ(record.fixes[0].longitude, 1.0);
    EXPECT_EQ(record.fixes[0].highLevel, 1);
    EXPECT_EQ(record.fixes[4].highLevel, 0);
    EXPECT_EQ(record.fixes[5].sequence, -1); // cleared slots stay cleared

    EXPECT_FALSE(airways->FindAirway(path.c_str(), "UL9", 5));
    EXPECT_STREQ(airways->GetErrorText(), "Airways UL9 was not found in data file");
    query.name = "UL10";
    EXPECT_FALSE(airways->FindAirwayInRegion(&query));
    EXPECT_STREQ(airways->GetErrorText(), "Airways UL10 in EUR was not found in data file");
}

TEST_F(AirwaysManagerTest, MalformedLinesAreSkippedOrReadInPart)
{
    const std::string longName(2000, 'Z');
    const std::string path =
        File("EUR,UL9,5,NINE,1,1,x,x,h\n"                      // nine fields
             "EUR,UL9,6,TWELVE,2.5,-3.5,x,x,x,h,extra,extra\n" // fields 10 and 11 ignored
             "\n"
             "EUR,UL9,x,BADNUM,north,east,x,x,x,\n" // numbers that are not numbers read as 0
             "EUR,UL9,8,ABCDEFGHIJKL,1,1,x,x,x,h\r\n" +
             longName + "," + longName + "\n" + // cut at the line size, never split
             "EUR,ABCDEFGHIJKLMNOPQ,1,LONG,1,1,x,x,x,h\n");
    ASSERT_TRUE(airways->FindAirway(path.c_str(), "UL9", 2));
    const AirwayRecord record = Found();
    EXPECT_EQ(Idents(record), (Names{"TWELVE", "BADNUM", "ABCDEFGHI"}));
    EXPECT_DOUBLE_EQ(record.fixes[0].latitude, 2.5);
    EXPECT_DOUBLE_EQ(record.fixes[0].longitude, -3.5);
    EXPECT_EQ(record.fixes[1].sequence, 0);
    EXPECT_DOUBLE_EQ(record.fixes[1].latitude, 0.0);
    EXPECT_EQ(record.fixes[1].highLevel, 0);
    EXPECT_EQ(record.fixes[2].highLevel, 1);

    // Fourteen characters of a name take part, nine are kept.
    ASSERT_TRUE(airways->FindAirway(path.c_str(), "ABCDEFGHIJKLMNXYZ", 2));
    EXPECT_STREQ(airways->GetAirwayName(), "ABCDEFGHI");
    EXPECT_FALSE(airways->FindAirway(path.c_str(), "ABCDEFGHIJKLMXOP", 2));
}

TEST_F(AirwaysManagerTest, PathAndFileFailures)
{
    const std::string tooLong(1025, 'a');
    const std::string missing = folder.File("none.dat");
    const std::string empty = folder.Write("empty.dat", "");
    const std::string onlyHeader = folder.Write("header.dat", Line("EUR", "UL9", 1, "AAA"));
    struct Case {
        const char* path;
        const char* error; // null: the not-found text
    } const cases[] = {
        {"", "File Path seems too small"},
        {nullptr, "File Path seems too small"},
        {tooLong.c_str(), "File Path seems too big"},
        {empty.c_str(), nullptr},
        {onlyHeader.c_str(), nullptr}, // the first line is never data
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "null");
        AirwayQuery query{c.path, "UL9", 2, "AAA", "AAA"};
        EXPECT_FALSE(airways->FindAirway(c.path, "UL9", 2));
        const std::string notFound = "Airways UL9 was not found in data file";
        EXPECT_EQ(std::string(airways->GetErrorText()), c.error ? c.error : notFound);
        EXPECT_FALSE(airways->FindAirwayInRegion(&query));
        EXPECT_FALSE(airways->FindAirwayWithFix(&query));
        EXPECT_FALSE(airways->FindAirwayWithFixes(&query));
        if (c.error) {
            EXPECT_STREQ(airways->GetErrorText(), c.error);
        }
        EXPECT_EQ(airways->FindAirwayInAllRegions(c.path, "UL9"), 0);
    }
    EXPECT_FALSE(airways->FindAirway(missing.c_str(), "UL9", 2));
    EXPECT_EQ(std::string(airways->GetErrorText()),
              "InputFileClass::OpenInputFile\n" + std::string(strerror(ENOENT)) + "\n" + missing);
}

// Two runs of UN1: the first without FFF, the second with the fixes both ways.
const std::string kTwoRuns = Line("USA", "UN1", 10, "AAA") + Line("USA", "UN1", 20, "BBB") +
                             Line("EUR", "UM2", 10, "FFF") + Line("EUR", "UN1", 10, "CCC") +
                             Line("EUR", "UN1", 20, "DDD") + Line("EUR", "UN1", 30, "FFF") +
                             Line("EUR", "UN1", 40, "GGG");

TEST_F(AirwaysManagerTest, FindsTheRunHoldingAFix)
{
    const std::string path = File(kTwoRuns);
    AirwayQuery query{path.c_str(), "UN1", 0, "F FF", nullptr};
    ASSERT_TRUE(airways->FindAirwayWithFix(&query));
    EXPECT_EQ(Idents(Found()), (Names{"CCC", "DDD", "FFF", "GGG"})); // the whole run, from slot 0
    EXPECT_EQ(airways->GetRegion(), 2);
    EXPECT_STREQ(airways->GetAirwayName(), "UN1");
    EXPECT_TRUE(airways->ContainsFix("GGG"));
    EXPECT_FALSE(airways->ContainsFix("AAA"));

    query.firstFix = "AAA";
    ASSERT_TRUE(airways->FindAirwayWithFix(&query));
    EXPECT_EQ(Idents(Found()), (Names{"AAA", "BBB"}));
    EXPECT_EQ(airways->GetRegion(), 1);

    query.firstFix = "ZZZ";
    EXPECT_FALSE(airways->FindAirwayWithFix(&query));
    EXPECT_STREQ(airways->GetErrorText(), "Airways UN1 with ZZZ was not found in data file");
    EXPECT_EQ(Found().lastFixIndex, -1);
    EXPECT_FALSE(airways->ContainsFix("CCC")); // nothing of the discarded runs is left
}

TEST_F(AirwaysManagerTest, SegmentsBetweenTwoFixes)
{
    const std::string path = File(kTwoRuns);
    struct Case {
        const char* first;
        const char* second;
        bool includeFirst;
        Names stored;  // the run up to the later fix
        Names segment; // in travel order
    } const cases[] = {
        {"CCC", "FFF", true, {"CCC", "DDD", "FFF"}, {"CCC", "DDD", "FFF"}},
        {"CCC", "FFF", false, {"CCC", "DDD", "FFF"}, {"DDD", "FFF"}},
        {"FFF", "CCC", true, {"CCC", "DDD", "FFF"}, {"FFF", "DDD", "CCC"}},
        {"FFF", "DDD", false, {"CCC", "DDD", "FFF"}, {"DDD"}},
        {"DDD", "FFF", false, {"CCC", "DDD", "FFF"}, {"FFF"}},
        {"GGG", "FFF", true, {"CCC", "DDD", "FFF", "GGG"}, {"GGG", "FFF"}},
        {"BBB", "AAA", false, {"AAA", "BBB"}, {"AAA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "-" + c.second + (c.includeFirst ? " with first" : ""));
        AirwayQuery query{path.c_str(), "UN1", 0, c.first, c.second};
        ASSERT_TRUE(airways->FindAirwayWithFixes(&query));
        EXPECT_EQ(Idents(Found()), c.stored);
        auto out = std::make_unique<AirwayRecord>();
        std::memset(out.get(), 0, sizeof *out);
        out->lastFixIndex = 77;
        const int n = airways->GetSegment(out.get(), c.includeFirst);
        ASSERT_EQ(n, static_cast<int>(c.segment.size()));
        EXPECT_EQ(Idents(*out, n), c.segment);
        EXPECT_EQ(out->lastFixIndex, 77); // only the fix entries are written
    }

    // Fixes of different runs never make a segment.
    AirwayQuery query{path.c_str(), "UN1", 0, "AAA", "FFF"};
    EXPECT_FALSE(airways->FindAirwayWithFixes(&query));
    EXPECT_STREQ(airways->GetErrorText(), "Airways UN1 with AAA and FFF was not found in data file");
    auto out = std::make_unique<AirwayRecord>();
    EXPECT_EQ(airways->GetSegment(out.get(), true), 0);
    query.secondFix = nullptr;
    EXPECT_FALSE(airways->FindAirwayWithFixes(&query));
}

TEST_F(AirwaysManagerTest, ListsEveryRegionOfAnAirway)
{
    std::string body =
        kThreeRegions + Line("EUR", "UL9", 40, "DDD") + Line("EUR", "UN1", 20, "YYY") + Line("EUR", "UL9", 50, "EEE");
    // Eleven further regions: only the list's ten entries are kept.
    for (const char* region : {"SPA", "AFR", "CAN", "PAC", "MES", "LAM", "SAM", "USA", "EUR", "CAN"})
        body += Line(region, "UL9", 1, std::string(region) + "1");
    const std::string path = File(body);
    ASSERT_EQ(airways->FindAirwayInAllRegions(path.c_str(), "UL9"), AirwaysManager::ListSize);
    const char* const names[] = {"EUR", "USA", "EEU", "EUR", "SPA", "AFR", "CAN", "PAC", "MES", "LAM"};
    for (int n = 0; n < AirwaysManager::ListSize; ++n)
        EXPECT_STREQ(airways->GetListRegionName(n), names[n]) << n;
    EXPECT_EQ(airways->GetListRegionName(-1), nullptr);
    EXPECT_EQ(airways->GetListRegionName(10), nullptr);

    struct Case {
        int record;
        const char* ident;
        bool held;
    } const cases[] = {
        {0, "AAA", true}, {0, "BBB", true}, {1, "USA1", true}, {1, "AAA", false}, {2, "EEU1", true},
        // A new region starts at the first slot; after UN1 the same region's
        // run restarts there and is EEE alone.
        {2, "CCC", false}, {3, "CCC", false}, {3, "DDD", false}, {3, "EEE", true}, {9, "LAM1", true}, {9, "SAM1", false}, {10, "AAA", false},
        {-1, "AAA", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(airways->StoreContainsFix(c.record, c.ident), c.held) << c.record << " " << c.ident;

    EXPECT_EQ(airways->FindAirwayInAllRegions(path.c_str(), "UN1"), 1);
    EXPECT_STREQ(airways->GetListRegionName(0), "EUR");
    EXPECT_STREQ(airways->GetListRegionName(1), "");
    EXPECT_FALSE(airways->StoreContainsFix(1, "USA1"));
}

TEST_F(AirwaysManagerTest, RegionCodesAndNames)
{
    struct Case {
        const char* text;
        int code;
    } const cases[] = {
        {"EUR", 2}, {"EUR-EEU", 7}, {"EEU-EUR", 7}, {"xxSAMxx", 10}, {"USA/CAN", 5}, {"eur", 11}, {"", 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AirwaysManager::RegionCodeOf(c.text), c.code) << c.text;
    EXPECT_EQ(AirwaysManager::RegionCodeOf(nullptr), 11);
    EXPECT_STREQ(airways->GetRegionName(1), "USA");
    EXPECT_STREQ(airways->GetRegionName(10), "SAM");
    for (int code : {0, 11, -5, 1000})
        EXPECT_STREQ(airways->GetRegionName(code), "") << code;
}

// An airway run stops at 200 fixes: the rest of it is neither kept nor matched.
TEST_F(AirwaysManagerTest, RunsStopAtTwoHundredFixes)
{
    std::string body;
    for (int i = 0; i < 250; ++i)
        body += Line("EUR", "UL9", i, "F" + std::to_string(i));
    body += Line("EUR", "UN1", 1, "X") + Line("EUR", "UL9", 1, "AFTER");
    const std::string path = File(body);

    ASSERT_TRUE(airways->FindAirway(path.c_str(), "UL9", 2));
    AirwayRecord record = Found();
    EXPECT_EQ(record.lastFixIndex, 199);
    EXPECT_EQ(airways->GetFixCounter(), 200);
    EXPECT_STREQ(record.fixes[199].ident, "F199");
    EXPECT_FALSE(airways->ContainsFix("AFTER"));
    EXPECT_FALSE(airways->ContainsFix("F249"));

    AirwayQuery query{path.c_str(), "UL9", 0, "F230", nullptr};
    EXPECT_FALSE(airways->FindAirwayWithFix(&query));
    query.firstFix = "AFTER";
    ASSERT_TRUE(airways->FindAirwayWithFix(&query));
    EXPECT_EQ(Idents(Found()), (Names{"AFTER"}));

    query = AirwayQuery{path.c_str(), "UL9", 0, "F199", "F0"};
    ASSERT_TRUE(airways->FindAirwayWithFixes(&query));
    auto out = std::make_unique<AirwayRecord>();
    ASSERT_EQ(airways->GetSegment(out.get(), true), 200);
    EXPECT_STREQ(out->fixes[0].ident, "F199");
    EXPECT_STREQ(out->fixes[199].ident, "F0");
    query.secondFix = "F210";
    EXPECT_FALSE(airways->FindAirwayWithFixes(&query));

    const std::string runOnly = folder.Write("run.dat", "HEADER\n" + body.substr(0, body.find("EUR,UN1")));
    ASSERT_EQ(airways->FindAirwayInAllRegions(runOnly.c_str(), "UL9"), 1);
    EXPECT_TRUE(airways->StoreContainsFix(0, "F199"));
    EXPECT_FALSE(airways->StoreContainsFix(0, "F200"));
    EXPECT_FALSE(airways->StoreContainsFix(0, "F249"));
}

TEST(AirwaysSample, BundledAirwaysFile)
{
    auto airways = std::make_unique<AirwaysManager>();
    const std::string path = OSTREL_NAVDATA "/airways.dat";
    AirwayQuery query{path.c_str(), "UN871", 0, "MEN", "TAN"};
    ASSERT_TRUE(airways->FindAirwayWithFixes(&query)) << airways->GetErrorText();
    EXPECT_EQ(airways->GetRegion(), 2);
    auto out = std::make_unique<AirwayRecord>();
    ASSERT_EQ(airways->GetSegment(out.get(), false), 3);
    EXPECT_EQ(Idents(*out, 3), (Names{"GAI", "TOU", "TAN"}));
    EXPECT_EQ(out->fixes[2].highLevel, 1);
    ASSERT_TRUE(airways->FindAirway(path.c_str(), "A33", 2));
    const auto record = std::make_unique<AirwayRecord>();
    airways->GetAirway(record.get());
    EXPECT_EQ(Idents(*record), (Names{"TON", "LRD", "PRA", "PPG", "TOE"}));
    EXPECT_EQ(record->fixes[0].highLevel, 0);
}

} // namespace
