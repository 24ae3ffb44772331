#include "navdb/CNavAidManager.h"
#include "navdb/LatLonBox.h"

#include "NavFixTestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kVorHeader = "VOR file\n";
const char* const kNdbHeader = "NDB file\n";

class NavAidManagerTest : public ::testing::Test {
protected:
    void SetUp() override { navaids.ClearDataBase(); }
    void TearDown() override { navaids.ClearDataBase(); }

    bool Read(const std::string& vor, const std::string& ndb)
    {
        folder.Write("pssvor.dat", kVorHeader + vor);
        folder.Write("pssndb.dat", kNdbHeader + ndb);
        return navaids.ReadDataBase(folder.Path().c_str());
    }

    NavAidRecord Record(int n)
    {
        NavAidRecord rec{};
        EXPECT_TRUE(navaids.GetNavAid(n, &rec)) << n;
        return rec;
    }

    ScratchFolder folder;
    CNavAidManager navaids;
};

TEST_F(NavAidManagerTest, DataLinesAreParsed)
{
    struct Case {
        const char* line;
        const char* ident;
        double lat;
        double lon;
        int frequency;
        const char* name;
    } const cases[] = {
        {"ABC 51.5-0.2 113.50 ;ALPHA", "ABC", 51.5, -0.2, 11350, "ALPHA"},
        {"ABC -33.9-151.2 113.1", "ABC", -33.9, -151.2, 11310, ""},
        {"TOU 43.68 1.31 114.35 ;FREQUENCY ROUNDED", "TOU", 43.68, 1.31, 11435, "FREQUENCY ROUNDED"},
        {"  LONGID   10.0   20.0   415 ;A VERY LONG STATION NAME INDEED", "LONG", 10.0, 20.0, 41500,
         "A VERY LONG STATION NAME "},
        {"NDB 1.0 2.0 ;NAME ONLY", "NDB", 1.0, 2.0, 0, "NAME ONLY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        navaids.ClearDataBase();
        ASSERT_TRUE(Read(std::string(c.line) + "\r\n", ""));
        ASSERT_EQ(navaids.GetVorCount(), 1);
        NavAidRecord rec = Record(0);
        EXPECT_STREQ(rec.ident, c.ident);
        EXPECT_DOUBLE_EQ(rec.latitude, c.lat);
        EXPECT_DOUBLE_EQ(rec.longitude, c.lon);
        EXPECT_EQ(rec.frequency, c.frequency);
        EXPECT_STREQ(rec.name, c.name);
        EXPECT_EQ(rec.type, CNavAidManager::TypeVor);
        EXPECT_EQ(rec.index, 0);
    }
}

TEST_F(NavAidManagerTest, FrequenciesRoundToTheNearestHundredth)
{
    const char* lines = "A 5 1 114.35\nB 4 1 113.45\nC 3 1 108.05\nD 2 1 117.95\nE 1 1 375.5\n";
    ASSERT_TRUE(Read(lines, ""));
    const int expected[] = {11435, 11345, 10805, 11795, 37550};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Record(i).frequency, expected[i]) << i;
}

TEST_F(NavAidManagerTest, ShortLinesAndCommentsAreNotStations)
{
    ASSERT_TRUE(Read("; comment\nXY 1.0 2.0\n\nGOOD 1 2 3\n   \n", "N1 1 2\nN2 1 2 300\n"));
    EXPECT_EQ(navaids.GetVorCount(), 1);
    EXPECT_EQ(navaids.GetNdbCount(), 1);
    EXPECT_EQ(navaids.GetBadLineCount(), 4);
    EXPECT_EQ(navaids.GetLastIndex(), 1);
}

TEST_F(NavAidManagerTest, TableIsSortedByDescendingLatitudeWithCyclingRanges)
{
    std::string vor;
    for (int i = 0; i < 13; ++i)
        vor += "V" + std::to_string(i) + " " + std::to_string(10 + i) + " 1 110\n";
    std::string ndb = "NA 15 1 300\nNB 15 1 300\n"; // equal latitudes keep their order
    ASSERT_TRUE(Read(vor, ndb));
    EXPECT_EQ(navaids.GetVorCount(), 13);
    EXPECT_EQ(navaids.GetNdbCount(), 2);
    ASSERT_EQ(navaids.GetLastIndex(), 14);
    for (int i = 1; i <= 14; ++i)
        EXPECT_GE(Record(i - 1).latitude, Record(i).latitude);
    EXPECT_STREQ(Record(0).ident, "V12");
    // V5 (15) was staged before the NDBs at the same latitude.
    EXPECT_STREQ(Record(7).ident, "V5");
    EXPECT_STREQ(Record(8).ident, "NA");
    EXPECT_STREQ(Record(9).ident, "NB");
    EXPECT_EQ(Record(8).type, CNavAidManager::TypeNdb);

    const int cycle[] = {100, 98, 97, 87, 120, 135, 134, 110, 94, 105, 115, 93, 100, 98, 97};
    for (int i = 0; i <= 14; ++i) {
        EXPECT_EQ(Record(i).range, cycle[i]) << i;
        EXPECT_EQ(CNavAidManager::GetRecord(i)->index, i);
    }
    EXPECT_EQ(CNavAidManager::GetRecord(-1), nullptr);
    EXPECT_EQ(CNavAidManager::GetRecord(CNavAidManager::TableSize), nullptr);
    NavAidRecord rec;
    EXPECT_FALSE(navaids.GetNavAid(15, &rec));
    EXPECT_FALSE(navaids.GetNavAid(-1, &rec));
}

TEST_F(NavAidManagerTest, IdentSearchReachesTheLastStation)
{
    ASSERT_TRUE(Read("ABC 50 1 110\nXYZ 40 1 111\nAB 30 1 112\n", "ABC 10 1 300\n"));
    ASSERT_EQ(navaids.GetLastIndex(), 3);
    int list[3];
    EXPECT_TRUE(navaids.FindIdent("ABC", list, 3));
    EXPECT_EQ(std::vector<int>(list, list + 3), (std::vector<int>{0, 3, -1}));
    EXPECT_TRUE(navaids.FindIdentList("ABC", list, 1));
    EXPECT_EQ(list[0], 0);
    EXPECT_TRUE(navaids.HasIdent("ABC"));
    EXPECT_TRUE(navaids.FindIdentFour("AB"));
    EXPECT_FALSE(navaids.HasIdent("A"));

    EXPECT_FALSE(navaids.FindIdent("ABCDEF", list, 3)); // six characters
    EXPECT_EQ(std::vector<int>(list, list + 3), (std::vector<int>{-1, -1, -1}));
    EXPECT_FALSE(navaids.HasIdent("ABCDEF"));

    // Only the station at the last index carries this ident.
    ASSERT_TRUE(Read("", "")); // already sorted: nothing read
    navaids.ClearDataBase();
    ASSERT_TRUE(Read("NORTH 50 1 110\n", "SOUTH -50 1 300\n"));
    EXPECT_TRUE(navaids.HasIdent("SOUT"));
    EXPECT_TRUE(navaids.FindIdent("SOUTH", list, 3)); // five characters: the first four compared
    EXPECT_EQ(list[0], 1);
}

TEST_F(NavAidManagerTest, EveryStationLiesInsideTheBandOfItsLatitude)
{
    const double lats[] = {70, 50.5, 50, 40, 30, 20, 10, 5, 0, -5, -10, -20, -30, -40, -50, -60, -80};
    std::string vor;
    for (double lat : lats)
        vor += "S " + std::to_string(lat) + " 1 110\n";
    ASSERT_TRUE(Read(vor, ""));
    ASSERT_EQ(navaids.GetLastIndex(), 16);
    for (int i = 0; i <= navaids.GetLastIndex(); ++i) {
        double lat = Record(i).latitude;
        EXPECT_LE(CNavAidManager::GetLatitudeBandStart(lat), i) << lat;
        EXPECT_GE(CNavAidManager::GetLatitudeBandEnd(lat), i) << lat; // end included
    }
    EXPECT_EQ(CNavAidManager::GetLatitudeBandEnd(-89.0), navaids.GetLastIndex());
}

TEST_F(NavAidManagerTest, SouthernmostBandHoldsTheLastStation)
{
    ASSERT_TRUE(Read("A 60 1 110\nB 55 1 110\nC 40 1 110\n", ""));
    EXPECT_EQ(CNavAidManager::GetLatitudeBandStart(45.0), 1);
    EXPECT_EQ(CNavAidManager::GetLatitudeBandEnd(45.0), 2);
}

TEST_F(NavAidManagerTest, BoxLookupsFilterByType)
{
    ASSERT_TRUE(Read("VOR1 45 2 110\nVOR2 46 2 110\n", "NDB1 44.5 2.5 300\n"));
    LatLonBox box{46.0, 44.0, 1.0, 3.0};
    NavAidRecord rec;
    int vors = 0;
    int ndbs = 0;
    for (int i = 0; i <= navaids.GetLastIndex(); ++i) {
        vors += navaids.GetVorInBox(&box, i, &rec);
        ndbs += navaids.GetNdbInBox(&box, i, &rec);
    }
    EXPECT_EQ(vors, 1); // VOR2 lies on the edge
    EXPECT_EQ(ndbs, 1);
    EXPECT_FALSE(navaids.GetVorInBox(&box, 3, &rec));
    EXPECT_FALSE(navaids.GetVorInBox(&box, -1, &rec));
}

TEST_F(NavAidManagerTest, AiracCycleComesFromTheFirstAiracComment)
{
    struct Case {
        const char* vor;
        const char* ndb;
        const char* expected;
    } const cases[] = {
        {";AIRAC cycle:2401 (25 JAN 2024)\nA 1 1 110\n", ";AIRAC cycle:2313 (28 DEC 2023)\n", "2401"},
        {";AIRAC cycle 2401 (no colon)\nA 1 1 110\n", ";AIRAC cycle:2313 (28 DEC 2023)\n", "2313"},
        {";AIRAC cycle:2401 no parenthesis\nA 1 1 110\n", "", "0010"},
        {"; no cycle\nA 1 1 110\n", "", "0010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vor);
        navaids.ClearDataBase();
        ASSERT_TRUE(Read(c.vor, c.ndb));
        EXPECT_STREQ(CNavAidManager::GetAiracCycle(), c.expected);
    }
}

TEST_F(NavAidManagerTest, MissingFilesFailWithTheirTexts)
{
    EXPECT_FALSE(navaids.ReadDataBase(folder.Path().c_str()));
    EXPECT_STREQ(navaids.GetErrorText(), "CNavAidManager::ReadDataBase\nUnable to read VOR file");

    folder.Write("pssvor.dat", std::string(kVorHeader) + "A 10 1 110\nB 20 1 111\n");
    EXPECT_FALSE(navaids.ReadDataBase(folder.Path().c_str()));
    EXPECT_STREQ(navaids.GetErrorText(), "CNavAidManager::ReadDataBase\nUnable to read NDB file");
    EXPECT_EQ(navaids.GetVorCount(), 2);

    // The retry starts from an empty staging list: the VORs are staged once.
    folder.Write("pssndb.dat", std::string(kNdbHeader) + "N 15 1 300\n");
    ASSERT_TRUE(navaids.ReadDataBase(folder.Path().c_str()));
    EXPECT_EQ(navaids.GetVorCount(), 2);
    EXPECT_EQ(navaids.GetNdbCount(), 1);
    EXPECT_EQ(navaids.GetLastIndex(), 2);
    EXPECT_STREQ(Record(0).ident, "B");
    EXPECT_STREQ(Record(1).ident, "N");
    EXPECT_STREQ(Record(2).ident, "A");
}

TEST_F(NavAidManagerTest, LoadedTableIsSharedAndLaterReadsDoNothing)
{
    ASSERT_TRUE(Read("A 10 1 110\n", ""));
    auto other = std::make_unique<CNavAidManager>();
    EXPECT_TRUE(other->ReadDataBase("/no/such/folder"));
    EXPECT_TRUE(other->ReadDataBase("/no/such/file", CNavAidManager::TypeVor));
    EXPECT_EQ(other->GetLastIndex(), 0);
    NavAidRecord rec;
    ASSERT_TRUE(other->GetNavAid(0, &rec));
    EXPECT_STREQ(rec.ident, "A");
    EXPECT_EQ(other->ReadFileComments(folder.File("pssvor.dat").c_str(), nullptr, 0, 0), 0);
}

TEST_F(NavAidManagerTest, EmptyFilesGiveAnEmptyTable)
{
    ASSERT_TRUE(Read("", ""));
    NavAidRecord rec;
    EXPECT_FALSE(navaids.GetNavAid(0, &rec));
    int list[2];
    EXPECT_FALSE(navaids.FindIdent("", list, 2));
    EXPECT_EQ(CNavAidManager::GetLatitudeBandEnd(0.0), 0);
}

TEST_F(NavAidManagerTest, SingleFileReadsStageWithoutSorting)
{
    std::string vor = folder.Write("v.dat", "head\nA 10 1 110\nB 20 1 111\n");
    std::string ndb = folder.Write("n.dat", "head\nN 15 1 300\n");
    ASSERT_TRUE(navaids.ReadDataBase(vor.c_str(), CNavAidManager::TypeVor));
    ASSERT_TRUE(navaids.ReadDataBase(ndb.c_str(), CNavAidManager::TypeNdb));
    ASSERT_TRUE(navaids.ReadDataBase(vor.c_str(), CNavAidManager::TypeVor)); // restaged, not doubled
    EXPECT_EQ(navaids.GetVorCount(), 2);
    EXPECT_EQ(navaids.GetNdbCount(), 1);
    std::vector<StagedNavAid> staged(4);
    navaids.CopyStaging(staged.data(), static_cast<int>(staged.size() * sizeof(StagedNavAid)));
    EXPECT_STREQ(staged[0].ident, "N");
    EXPECT_STREQ(staged[1].ident, "A");
    EXPECT_STREQ(staged[2].ident, "B");
    EXPECT_STREQ(staged[3].ident, "");
    NavAidRecord rec;
    EXPECT_FALSE(navaids.GetNavAid(0, &rec)); // nothing sorted yet
    EXPECT_FALSE(navaids.ReadDataBase(folder.File("none.dat").c_str(), CNavAidManager::TypeNdb));
    EXPECT_NE(std::string(navaids.GetErrorText()).find("InputFileClass::OpenInputFile"), std::string::npos);
}

TEST_F(NavAidManagerTest, ReaderStopsAtCapacityAndReportsFull)
{
    std::string vor;
    char line[64];
    for (int i = 0; i < CNavAidManager::StagingSize + 1; ++i) {
        std::snprintf(line, sizeof line, "V%d %.4f 1 110\n", i, 60.0 - i * 0.001);
        vor += line;
    }
    ASSERT_TRUE(Read(vor, "NDB 80 1 300\n"));
    EXPECT_TRUE(CNavAidManager::IsFull());
    EXPECT_EQ(navaids.GetVorCount(), CNavAidManager::StagingSize);
    EXPECT_EQ(navaids.GetNdbCount(), 0);
    EXPECT_EQ(navaids.GetLastIndex(), CNavAidManager::TableSize - 1);
    EXPECT_NEAR(Record(CNavAidManager::TableSize - 1).latitude, 60.0 - 14999 * 0.001, 1e-9);
    EXPECT_FALSE(navaids.HasIdent("NDB"));
}

TEST_F(NavAidManagerTest, FileNamesMatchWithoutRegardToCase)
{
    folder.Write("PSSVOR.DAT", std::string(kVorHeader) + "A 10 1 110\n");
    folder.Write("PssNdb.Dat", std::string(kNdbHeader) + "N 15 1 300\n");
    ASSERT_TRUE(navaids.ReadDataBase(folder.Path().c_str()));
    EXPECT_EQ(navaids.GetLastIndex(), 1);
}

TEST_F(NavAidManagerTest, CopyTableAndClear)
{
    ASSERT_TRUE(Read(";AIRAC cycle:2401 (x)\nA 10 1 110\n", ""));
    std::vector<NavAidRecord> copy(1);
    CNavAidManager::CopyTable(copy.data(), sizeof(NavAidRecord));
    EXPECT_STREQ(copy[0].ident, "A");
    navaids.ClearDataBase();
    EXPECT_EQ(navaids.GetVorCount(), 0);
    EXPECT_STREQ(CNavAidManager::GetAiracCycle(), "0010");
    NavAidRecord rec;
    EXPECT_FALSE(navaids.GetNavAid(0, &rec));
    ASSERT_TRUE(Read("B 10 1 110\n", ""));
    EXPECT_STREQ(Record(0).ident, "B");
}

TEST(NavAidManagerSampleData, SampleFilesLoad)
{
    auto navaids = std::make_unique<CNavAidManager>();
    navaids->ClearDataBase();
    ASSERT_TRUE(navaids->ReadDataBase(OSTREL_NAVDATA)) << navaids->GetErrorText();
    EXPECT_GT(navaids->GetVorCount(), 10);
    EXPECT_GT(navaids->GetNdbCount(), 3);
    EXPECT_EQ(navaids->GetBadLineCount(), 0);
    EXPECT_FALSE(CNavAidManager::IsFull());
    EXPECT_STRNE(CNavAidManager::GetAiracCycle(), "0010");
    int list[2];
    ASSERT_TRUE(navaids->FindIdent("TOU", list, 2));
    NavAidRecord rec;
    ASSERT_TRUE(navaids->GetNavAid(list[0], &rec));
    EXPECT_EQ(rec.type, CNavAidManager::TypeVor);
    EXPECT_NEAR(rec.latitude, 43.68, 0.1);
    EXPECT_NEAR(rec.longitude, 1.31, 0.1);
    navaids->ClearDataBase();
}

} // namespace
