#include "navdb/CFixManager.h"
#include "navdb/LatLonBox.h"

#include "NavFixTestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class FixManagerTest : public ::testing::Test {
protected:
    void SetUp() override { CFixManager::ClearDataBase(); }
    void TearDown() override { CFixManager::ClearDataBase(); }

    std::string FixFile(const std::string& body) { return folder.Write("fixes.dat", "IDENT|LAT|LON\n" + body); }

    ScratchFolder folder;
    CFixManager fixes;
};

TEST_F(FixManagerTest, ReadsBarLinesAndCountsBadOnes)
{
    std::string path = folder.Write("fixes.dat", "FIRST|10.0|10.0\n"
                                                 "EGLL|51.4|-0.4\n"
                                                 "EGLL|51.4\n"
                                                 "ABCDEFGHIJKL|1|2\n"
                                                 " AB CD |3.5|-4.25|ignored\n"
                                                 "\n");
    ASSERT_TRUE(fixes.ReadFixDataBase(path.c_str()));
    EXPECT_EQ(fixes.GetCount(), 3);
    EXPECT_EQ(fixes.GetBadLineCount(), 2); // the short line and the empty one
    EXPECT_FALSE(CFixManager::IsFull());

    struct Expected {
        const char* ident;
        double lat;
        double lon;
    } const expected[] = {{"EGLL", 51.4, -0.4}, {"ABCDEFGHI", 1.0, 2.0}, {"ABCD", 3.5, -4.25}};
    for (int i = 0; i < 3; ++i) {
        FixRecord fix;
        ASSERT_TRUE(fixes.GetFix(i, &fix));
        EXPECT_STREQ(fix.ident, expected[i].ident);
        EXPECT_DOUBLE_EQ(fix.latitude, expected[i].lat);
        EXPECT_DOUBLE_EQ(fix.longitude, expected[i].lon);
    }
    int list[2];
    EXPECT_FALSE(fixes.FindIdent("FIRST", list, 2)); // the first line is never data
}

TEST_F(FixManagerTest, MissingFileFailsWithTheReadersTextAndLaterReadWorks)
{
    std::string missing = folder.File("nofixes.dat");
    EXPECT_FALSE(fixes.ReadFixDataBase(missing.c_str()));
    EXPECT_EQ(std::string(fixes.GetErrorText()),
              "InputFileClass::OpenInputFile\n" + std::string(strerror(ENOENT)) + "\n" + missing);
    EXPECT_FALSE(fixes.ReadSpaceSeparated(missing.c_str()));
    EXPECT_EQ(std::string(fixes.GetErrorText()),
              "InputFileClass::OpenInputFile\n" + std::string(strerror(ENOENT)) + "\n" + missing);
    EXPECT_EQ(fixes.GetCount(), 0);

    EXPECT_TRUE(fixes.ReadFixDataBase(FixFile("AAAAA|1|1\n").c_str()));
    EXPECT_EQ(fixes.GetCount(), 1);
}

TEST_F(FixManagerTest, LoadedTableIsSharedAndLaterReadsDoNothing)
{
    ASSERT_TRUE(fixes.ReadFixDataBase(FixFile("AAAAA|1|1\n").c_str()));
    std::string other = folder.Write("other.dat", "X|0|0\nBBBBB|2|2\nCCCCC|3|3\n");
    CFixManager second;
    EXPECT_TRUE(second.ReadFixDataBase(other.c_str()));
    EXPECT_TRUE(second.ReadFixDataBase("/no/such/file"));
    EXPECT_EQ(second.GetCount(), 1);
    FixRecord fix;
    ASSERT_TRUE(second.GetFix(0, &fix));
    EXPECT_STREQ(fix.ident, "AAAAA");
    EXPECT_EQ(second.ReadFileComments(other.c_str(), nullptr, 0, 0), 0);
}

TEST_F(FixManagerTest, ReadWithoutFixesLeavesDatabaseEmptyAndReadableAgain)
{
    ASSERT_TRUE(fixes.ReadFixDataBase(FixFile("short|1\n").c_str()));
    EXPECT_EQ(fixes.GetCount(), 0);
    FixRecord fix;
    EXPECT_FALSE(fixes.GetFix(0, &fix));
    EXPECT_FALSE(fixes.SelectContaining("s"));
    EXPECT_EQ(CFixManager::GetLatitudeBandEnd(-80.0), 0);

    ASSERT_TRUE(fixes.ReadFixDataBase(FixFile("AAAAA|1|1\n").c_str()));
    EXPECT_EQ(fixes.GetCount(), 1);
    EXPECT_EQ(fixes.GetBadLineCount(), 0);
}

TEST_F(FixManagerTest, SpaceSeparatedFile)
{
    std::string path = folder.Write("fixes.txt", "header line\n"
                                                 "; comment\n"
                                                 "ALPHA  51.5-0.2\n"
                                                 "BRAVO -33.9 151.2 extra words\n"
                                                 "50N20 50.0 20.0\n"
                                                 "CHARLIE 12.0\n"
                                                 "DELTA 1.0 2.0   \r\n");
    ASSERT_TRUE(fixes.ReadSpaceSeparated(path.c_str()));
    EXPECT_EQ(fixes.GetCount(), 3);
    EXPECT_EQ(fixes.GetBadLineCount(), 1); // CHARLIE; the grid point is skipped uncounted
    struct Expected {
        const char* ident;
        double lat;
        double lon;
    } const expected[] = {{"ALPHA", 51.5, -0.2}, {"BRAVO", -33.9, 151.2}, {"DELTA", 1.0, 2.0}};
    for (int i = 0; i < 3; ++i) {
        FixRecord fix;
        ASSERT_TRUE(fixes.GetFix(i, &fix));
        EXPECT_STREQ(fix.ident, expected[i].ident);
        EXPECT_DOUBLE_EQ(fix.latitude, expected[i].lat);
        EXPECT_DOUBLE_EQ(fix.longitude, expected[i].lon);
    }
}

TEST_F(FixManagerTest, OverlongLineIsCutNotSplit)
{
    std::string longLine = "LONGA|1|2|" + std::string(400, 'x') + "|9|9\n";
    ASSERT_TRUE(fixes.ReadFixDataBase(FixFile(longLine + "NEXTF|3|4\n").c_str()));
    EXPECT_EQ(fixes.GetCount(), 2);
    EXPECT_EQ(fixes.GetBadLineCount(), 0);
    FixRecord fix;
    ASSERT_TRUE(fixes.GetFix(1, &fix));
    EXPECT_STREQ(fix.ident, "NEXTF");
}

TEST_F(FixManagerTest, WindowsPathAndNameCaseAreAccepted)
{
    folder.Write("FIXES.DAT", "head\nAAAAA|1|1\n");
    std::string path = folder.Path() + "\\fixes.dat";
    ASSERT_TRUE(fixes.ReadFixDataBase(path.c_str()));
    EXPECT_EQ(fixes.GetCount(), 1);
}

TEST_F(FixManagerTest, ExactIdentLookup)
{
    ASSERT_TRUE(fixes.ReadFixDataBase(FixFile("ABCDE|1|1\n"
                                              "ABCDEF|2|2\n"
                                              "XABCDE|3|3\n"
                                              "ABCDE|4|4\n"
                                              "ABCDE|5|5\n")
                                          .c_str()));
    int list[4];
    EXPECT_TRUE(fixes.FindIdent("ABCDE", list, 4));
    EXPECT_EQ(std::vector<int>(list, list + 4), (std::vector<int>{0, 3, 4, -1}));

    int two[2];
    EXPECT_TRUE(fixes.FindIdent("ABCDE", two, 2)); // more found than listed
    EXPECT_EQ(std::vector<int>(two, two + 2), (std::vector<int>{0, 3}));

    EXPECT_FALSE(fixes.FindIdent("ABCD", list, 4));
    EXPECT_EQ(std::vector<int>(list, list + 4), (std::vector<int>{-1, -1, -1, -1}));

    list[0] = 7;
    EXPECT_FALSE(fixes.FindIdent("ABCDEFGHIJK", list, 4)); // 11 characters
    EXPECT_EQ(list[0], -1);
}

TEST_F(FixManagerTest, SubstringSelectionKeepsTenAndTheLastHit)
{
    std::string body = "OTHER|0|0\n";
    for (int i = 0; i < 12; ++i)
        body += "XK" + std::to_string(10 + i) + "|1|1\n";
    ASSERT_TRUE(fixes.ReadFixDataBase(FixFile(body).c_str()));
    EXPECT_TRUE(fixes.SelectContaining("K"));
    EXPECT_EQ(fixes.GetMatchCount(), 10);
    EXPECT_EQ(fixes.SelectContainingIndex("K"), 12);
    FixRecord fix;
    ASSERT_TRUE(fixes.FindFix("K1", &fix));
    EXPECT_STREQ(fix.ident, "XK19");
    EXPECT_EQ(fixes.SelectContainingIndex("ZZ"), -1);
    EXPECT_EQ(fixes.GetMatchCount(), 0);
}

TEST_F(FixManagerTest, EveryFixLiesInsideTheBandOfItsLatitude)
{
    // Descending latitudes, with values on and around every threshold.
    const double lats[] = {70, 50.5, 50, 40, 30.5, 30, 20, 10.5, 10, 5, 0.5, 0, -5, -10,
                           -20, -30, -40, -50, -60, -80};
    std::string body;
    for (double lat : lats)
        body += "F" + std::to_string(static_cast<int>(lat * 10)) + "|" + std::to_string(lat) + "|1\n";
    ASSERT_TRUE(fixes.ReadFixDataBase(FixFile(body).c_str()));
    for (int i = 0; i < fixes.GetCount(); ++i) {
        int start = CFixManager::GetLatitudeBandStart(lats[i]);
        int end = CFixManager::GetLatitudeBandEnd(lats[i]);
        EXPECT_LE(start, i) << "latitude " << lats[i];
        EXPECT_LT(i, end) << "latitude " << lats[i]; // end excluded
    }
    // 30.0 belongs to the band 10 < x <= 30, which starts at the fix at 30.
    EXPECT_EQ(CFixManager::GetLatitudeBandStart(30.0), 5);
    EXPECT_EQ(CFixManager::GetLatitudeBandEnd(30.0), 8);
    EXPECT_EQ(CFixManager::GetLatitudeBandEnd(-89.0), fixes.GetCount());
}

TEST_F(FixManagerTest, FixInBoxIsStrictlyInside)
{
    ASSERT_TRUE(fixes.ReadFixDataBase(FixFile("INSID|45.0|2.0\nEDGEF|46.0|2.0\n").c_str()));
    LatLonBox box{46.0, 44.0, 1.0, 3.0};
    FixRecord fix;
    EXPECT_TRUE(fixes.GetFixInBox(&box, 0, &fix));
    EXPECT_STREQ(fix.ident, "INSID");
    EXPECT_FALSE(fixes.GetFixInBox(&box, 1, &fix));
    EXPECT_FALSE(fixes.GetFixInBox(&box, CFixManager::TableSize, &fix));
    EXPECT_FALSE(fixes.GetFixInBox(&box, -1, &fix));
}

TEST_F(FixManagerTest, ReaderStopsAtCapacityAndReportsFull)
{
    std::string body;
    body.reserve(static_cast<size_t>(CFixManager::MaxFixes + 2) * 20);
    char line[64];
    for (int i = 0; i < CFixManager::MaxFixes + 2; ++i) {
        std::snprintf(line, sizeof line, "F%07d|%.4f|1.0\n", i, 80.0 - i * 0.0005);
        body += line;
    }
    ASSERT_TRUE(fixes.ReadFixDataBase(FixFile(body).c_str()));
    EXPECT_EQ(fixes.GetCount(), CFixManager::MaxFixes);
    EXPECT_TRUE(CFixManager::IsFull());
    FixRecord fix;
    ASSERT_TRUE(fixes.GetFix(CFixManager::MaxFixes - 1, &fix));
    EXPECT_STREQ(fix.ident, "F0289998");
    ASSERT_TRUE(fixes.GetFix(CFixManager::MaxFixes, &fix));
    EXPECT_STREQ(fix.ident, ""); // the spare slot is never written
    int list[1];
    EXPECT_FALSE(fixes.FindIdent("F0290000", list, 1));
}

TEST_F(FixManagerTest, TableAtExactCapacityIsNotFull)
{
    std::string body;
    char line[64];
    for (int i = 0; i < CFixManager::MaxFixes; ++i) {
        std::snprintf(line, sizeof line, "F%07d|1|1\n", i);
        body += line;
    }
    ASSERT_TRUE(fixes.ReadFixDataBase(FixFile(body).c_str()));
    EXPECT_EQ(fixes.GetCount(), CFixManager::MaxFixes);
    EXPECT_FALSE(CFixManager::IsFull());
}

TEST_F(FixManagerTest, LeadingCommentsAreCopiedIntoSlots)
{
    std::string path = folder.Write("fixes.dat", ";first comment\n;second comment that is long\n"
                                                 ";third\nDATA|1|1\n;not leading\n");
    char lines[4][12];
    std::memset(lines, 'x', sizeof lines);
    EXPECT_EQ(fixes.ReadFileComments(path.c_str(), &lines[0][0], 4, 12), 3);
    EXPECT_STREQ(lines[0], ";first comm");
    EXPECT_STREQ(lines[1], ";second com");
    EXPECT_STREQ(lines[2], ";third");
    EXPECT_EQ(fixes.ReadFileComments(path.c_str(), &lines[0][0], 2, 12), 2);
    EXPECT_EQ(fixes.ReadFileComments(folder.File("none.dat").c_str(), &lines[0][0], 2, 12), 0);
    EXPECT_NE(std::string(fixes.GetErrorText()).find("InputFileClass::OpenInputFile"), std::string::npos);
}

TEST_F(FixManagerTest, ClearEmptiesTheTable)
{
    ASSERT_TRUE(fixes.ReadFixDataBase(FixFile("AAAAA|1|1\n").c_str()));
    std::vector<FixRecord> copy(2);
    CFixManager::CopyTable(copy.data(), static_cast<int>(copy.size() * sizeof(FixRecord)));
    EXPECT_STREQ(copy[0].ident, "AAAAA");
    CFixManager::ClearDataBase();
    EXPECT_EQ(fixes.GetCount(), 0);
    FixRecord fix;
    EXPECT_FALSE(fixes.GetFix(0, &fix));
    int list[1];
    EXPECT_FALSE(fixes.FindIdent("AAAAA", list, 1));
    EXPECT_EQ(CFixManager::GetCapacity(), CFixManager::TableSize);
}

TEST(FixManagerSampleData, SampleFileLoadsInDescendingLatitude)
{
    CFixManager::ClearDataBase();
    CFixManager fixes;
    ASSERT_TRUE(fixes.ReadFixDataBase(OSTREL_NAVDATA "/fixes.dat")) << fixes.GetErrorText();
    EXPECT_GT(fixes.GetCount(), 10);
    EXPECT_EQ(fixes.GetBadLineCount(), 0);
    FixRecord previous;
    ASSERT_TRUE(fixes.GetFix(0, &previous));
    for (int i = 1; i < fixes.GetCount(); ++i) {
        FixRecord fix;
        ASSERT_TRUE(fixes.GetFix(i, &fix));
        EXPECT_LE(fix.latitude, previous.latitude) << fix.ident;
        EXPECT_GT(fix.latitude, 41.0) << fix.ident;
        EXPECT_LT(fix.latitude, 47.0) << fix.ident;
        previous = fix;
    }
    CFixManager::ClearDataBase();
}

} // namespace
