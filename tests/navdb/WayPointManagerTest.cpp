/*
 * Checks the lookup that puts navaids and fixes behind one index range: navaids count from 0,
 * fixes from 20000. Small data files are written to a scratch folder, read through the lookup, and
 * then queried by ident, by index and by type. The records live in databases shared between
 * manager objects, so they are cleared before and after each test. A test that needs data has to
 * call Load first; the failure test relies on empty databases.
 */
#include "navdb/WayPointManager.h"

#include "foundation/TextFunctions.h"

#include "NavFixTestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The data repeats idents on purpose: VOR and ABCDE twice, FIVES five times, and ABCD once as an
// NDB and once as a fix.
class WayPointManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clear();
        folder.Write("pssvor.dat", "VOR\n;AIRAC cycle:2401 (25 JAN 2024)\n"
                                   "VOR 50 1 110.0 ;NORTH VOR\n"
                                   "TOU 43.68 1.31 117.7 ;TOULOUSE\n"
                                   "VOR 40 2 111.0 ;SOUTH VOR\n");
        folder.Write("pssndb.dat", "NDB\nABCD 45 3 300 ;FOUR LETTER NDB\n");
        fixFile = folder.Write("fixes.dat", "FIX\n"
                                            "ABCDE|46.5|1.5\n"
                                            "ABCD|46.0|1.0\n"
                                            "ABCDE|45.5|0.5\n"
                                            "FIVES|45.0|0.0\n"
                                            "FIVES|44.0|0.0\n"
                                            "FIVES|43.0|0.0\n"
                                            "FIVES|42.0|0.0\n"
                                            "FIVES|41.0|0.0\n");
    }
    void TearDown() override { Clear(); }

    void Clear()
    {
        // A fresh object can clear what the lookup has read, because the navaid list is not held
        // per instance.
        CNavAidManager navaids;
        navaids.ClearDataBase();
        CFixManager::ClearDataBase();
    }

    // Kept out of SetUp so that a test can also start with nothing loaded. The error text is
    // printed if a read fails.
    void Load()
    {
        ASSERT_TRUE(lookup.ReadNavAidDataBase(folder.Path().c_str())) << lookup.GetErrorText();
        ASSERT_TRUE(lookup.ReadFixDataBase(fixFile.c_str())) << lookup.GetErrorText();
    }

    ScratchFolder folder;
    std::string fixFile;
    WayPointManager lookup;
};

// Idents of up to three letters are looked up among the navaids, longer ones among the fixes.
// Navaid indexes do not follow file order: the NDB from the second file has index 1, ahead of TOU
// at 2.
TEST_F(WayPointManagerTest, ShortIdentsAreNavaidsLongerOnesFixes)
{
    Load();
    struct Case {
        const char* ident;
        bool found;
        std::vector<int> list;
    } const cases[] = {
        {"VOR", true, {0, 3, -1, -1}},
        {"TOU", true, {2, -1, -1, -1}},
        {"ABCDE", true, {20000, 20002, -1, -1}},
        {"ABCD", true, {20001, -1, -1, -1}}, // the NDB of that ident is not searched
        {"FIVES", true, {20003, 20004, 20005, 20006}},
        {"NONE", false, {-1, -1, -1, -1}},
        {"XY", false, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        // Filled with 9 so that a place the search leaves unwritten cannot pass for -1.
        int list[4] = {9, 9, 9, 9};
        EXPECT_EQ(lookup.FindIdent(c.ident, list, 4), c.found);
        EXPECT_EQ(std::vector<int>(list, list + 4), c.list);
        int count[4];
        int expectedCount = 0;
        for (int v : c.list)
            expectedCount += v != -1;
        // The count is limited by the size of the list: FIVES occurs five times but gives 4.
        EXPECT_EQ(lookup.CountIdent(c.ident, count, 4), expectedCount);
        EXPECT_EQ(lookup.GetFirstIndex(c.ident), c.list[0]);
    }
}

TEST_F(WayPointManagerTest, GetByIndexFillsBothKinds)
{
    Load();
    // A fix fills name, type and position only, so the other fields are seeded to show that they
    // survive.
    NavAidRecord rec{};
    rec.frequency = 4242;
    SafeStrCopy(rec.ident, "KEEP", sizeof rec.ident);
    ASSERT_TRUE(lookup.GetByIndex(WayPointManager::FixIndexBase, &rec));
    EXPECT_STREQ(rec.name, "ABCDE");
    EXPECT_EQ(rec.type, WayPointManager::TypeFix);
    EXPECT_DOUBLE_EQ(rec.latitude, 46.5);
    EXPECT_DOUBLE_EQ(rec.longitude, 1.5);
    EXPECT_EQ(rec.frequency, 4242); // fields a fix does not have are left alone
    EXPECT_STREQ(rec.ident, "KEEP");

    ASSERT_TRUE(lookup.GetByIndex(2, &rec));
    EXPECT_STREQ(rec.ident, "TOU");
    EXPECT_STREQ(rec.name, "TOULOUSE");
    // Frequencies are stored in hundredths: 117.7 becomes 11770.
    EXPECT_EQ(rec.frequency, 11770);
    EXPECT_EQ(rec.type, CNavAidManager::TypeVor);

    EXPECT_FALSE(lookup.GetByIndex(-1, &rec));
    // Four navaids are loaded, so 3 is the last valid index below the fixes.
    EXPECT_FALSE(lookup.GetByIndex(4, &rec));
}

TEST_F(WayPointManagerTest, TypesOfCombinedIndexes)
{
    Load();
    EXPECT_EQ(lookup.GetType(0), CNavAidManager::TypeVor);
    EXPECT_EQ(lookup.GetType(1), CNavAidManager::TypeNdb);
    EXPECT_EQ(lookup.GetType(4), -1); // beyond the last navaid
    EXPECT_EQ(lookup.GetType(-5), -1);
    // Eight fixes are loaded, which makes base + 7 the last one.
    EXPECT_EQ(lookup.GetType(WayPointManager::FixIndexBase + 7), WayPointManager::TypeFix);
    EXPECT_EQ(lookup.GetType(WayPointManager::FixIndexBase + CFixManager::TableSize), -1);
}

// Fixes match on any part of the ident, navaids only on the whole: BCDE finds ABCDE, but TO does
// not find TOU.
TEST_F(WayPointManagerTest, SelectIdentSearchesFixesBySubstring)
{
    Load();
    EXPECT_TRUE(lookup.SelectIdent("BCDE"));  // part of a fix ident
    EXPECT_FALSE(lookup.SelectIdent("ZZZZ"));
    EXPECT_TRUE(lookup.SelectIdent("TOU"));   // a navaid ident
    EXPECT_FALSE(lookup.SelectIdent("TO"));   // navaids need the whole ident
    EXPECT_STREQ(lookup.GetAiracCycle(), "2401");
}

TEST_F(WayPointManagerTest, ReadFailuresCarryTheManagersTexts)
{
    std::string missing = folder.File("missing.dat");
    EXPECT_FALSE(lookup.ReadFixDataBase(missing.c_str()));
    // rfind with position 0 tests for a prefix, since only the start of this text is fixed.
    EXPECT_EQ(std::string(lookup.GetErrorText()).rfind("InputFileClass::OpenInputFile\n", 0), 0u);
    EXPECT_FALSE(lookup.ReadNavAidDataBase(missing.c_str()));
    EXPECT_STREQ(lookup.GetErrorText(), "CNavAidManager::ReadDataBase\nUnable to read VOR file");
    EXPECT_STREQ(lookup.GetAiracCycle(), "0010");
    int list[2];
    // After failed reads a search finds nothing and still writes -1 to the list.
    EXPECT_FALSE(lookup.FindIdent("VOR", list, 2));
    EXPECT_FALSE(lookup.FindIdent("ABCDE", list, 2));
    EXPECT_EQ(list[0], -1);
}

} // namespace
