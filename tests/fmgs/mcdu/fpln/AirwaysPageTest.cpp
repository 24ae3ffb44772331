// AIRWAYS over a plan P1-ZZZZ revised at P1 and an airways file of its own:
// AW1 runs east-north-east from 45N 0E (P1 P2 P3 P4); AW2 runs south through P3 (listed
// with AW1 in the intercept file); AW3 runs south along 1.5E (R0 R1 R2 R3)
// and crosses AW1 between P2 and P3 with no common fix.
#include "fmgs/mcdu/fpln/AirwaysPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PlanPageFixture.h"

#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using namespace McduKey;

// Runs the page on files written for each test, whose paths it finds in shared memory. Frame and
// Press stand in for the loop that feeds keys to the page and remembers which page was shown last.
struct AirwaysPageTest : PlanPageFixture {
    CAirwaysPage airways;
    std::filesystem::path folder;
    // Both the id passed to Update and the one stored as previous page; the secondary test changes
    // it.
    int id = McduPageId::kAirways;

    void SetUp() override
    {
        PlanPageFixture::SetUp();
        // Test name and process id make the folder unique, so tests running in parallel do not
        // overwrite each other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("airways_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        Path(kGsAirwaysFile, Write("airways.txt",
                                   "REGION,AIRWAY,SEQ,FIX,LATITUDE,LONGITUDE,MEA,MAA,DISTANCE,LEVEL\n"
                                   "EUR,AW1,10,P1,45.0,0.0,FL195,FL660,0,h\n"
                                   "EUR,AW1,20,P2,45.2,1.0,FL195,FL660,42,h\n"
                                   "EUR,AW1,30,P3,45.4,2.0,FL195,FL660,42,h\n"
                                   "EUR,AW1,40,P4,45.6,3.0,FL195,FL660,42,h\n"
                                   "EUR,AW2,10,Q1,46.0,2.0,FL195,FL660,0,h\n"
                                   "EUR,AW2,20,P3,45.4,2.0,FL195,FL660,60,h\n"
                                   "EUR,AW2,30,Q2,44.0,2.0,FL195,FL660,60,h\n"
                                   "EUR,AW3,10,R0,47.0,1.5,FL195,FL660,0,h\n"
                                   "EUR,AW3,20,R1,46.0,1.5,FL195,FL660,60,h\n"
                                   "EUR,AW3,30,R2,44.0,1.5,FL195,FL660,120,h\n"
                                   "EUR,AW3,40,R3,43.0,1.5,FL195,FL660,60,h\n"));
        Path(kGsAirwaysInterceptFile, Write("intercepts.txt",
                                            "Format=2\n"
                                            "AW2|EUR|H|AW1|H|P3|45.4|2.0\n"
                                            "AW1|EUR|H|AW2|H|P3|45.4|2.0\n"));
        Build({{"P1", 45.0, 0.0}, {"ZZZZ", 45.0, 5.0}});
        // Slot 0 is P1, the waypoint whose revision the page continues and where the first airway
        // must start.
        fmc->lateralRevisionSlot = 0;
        fmc->cityPairDirection = 3;  // southward
        Attach(airways);
        // A different previous page makes the first update count as an entry to the page; Frame
        // then stores the page's own id, so later updates do not.
        CMcduBasePage::SetPreviousPage(McduPageId::kStandardLatRev);
    }

    void TearDown() override
    {
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(folder, ignored);
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string file = (folder / name).string();
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the path is handed out. Binary mode keeps the line ends as written.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    void Path(std::size_t offset, const std::string& file)
    {
        SafeStrCopy(reinterpret_cast<char*>(shm->raw + offset), file.c_str(), kGsSettingsSlotSize);
    }

    int Frame(int key, const char* text = "")
    {
        const int next = airways.Update(key, text, id);
        CMcduBasePage::SetPreviousPage(id);
        return next;
    }
    // A key press followed by an idle frame, so that the checks see the screen after the key was
    // handled. The result is that of the key's own frame, as the idle one would hide a page
    // change.
    int Press(int key, const char* text = "")
    {
        const int next = Frame(key, text);
        Frame(kNoKey);
        return next;
    }
    std::string Plan()
    {
        std::string names;
        for (int s = 0; s < plan->GetNumberOfWayPoints(); ++s)
            names += NameAt(s) + " ";
        return names;
    }
};

TEST_F(AirwaysPageTest, EntryShowsTheRevisedWaypointAndOneOpenLine)
{
    Frame(kNoKey);
    EXPECT_EQ(Title(), "    AIRWAYS FROM  P1     ");
    EXPECT_EQ(Label(0).substr(0, 3), "VIA");
    EXPECT_EQ(Data(0).substr(0, 5), "[   ]");
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");
    // 2L does nothing before line 1 has its VIA.
    Press(kL2, "AW1");
    EXPECT_EQ(fmc->airwayLines[1].via.valid, 0);
}

TEST_F(AirwaysPageTest, MismatchesAreRefused)
{
    Frame(kNoKey);
    struct Case {
        int key;
        const char* entry;
    } cases[] = {{kL1, "AW2"}, {kL1, "AW9"}};
    for (const Case& c : cases) {
        fmc->mcduMessage[0] = {};
        Press(c.key, c.entry);
        EXPECT_EQ(Message(), "AWY/WPT MISMATCH") << c.entry;
        EXPECT_EQ(fmc->airwayLines[0].via.valid, 0) << c.entry;
    }
    Press(kL1, "AW1");
    fmc->mcduMessage[0] = {};
    // R3 lies on AW3 and not on AW1, so the line keeps its VIA but nothing is inserted.
    Press(kR1, "R3");
    EXPECT_EQ(Message(), "AWY/WPT MISMATCH");
    EXPECT_EQ(Plan(), "P1 ZZZZ ");
}

TEST_F(AirwaysPageTest, OneAirwayInsertsItsFixesAndInsertKeepsThem)
{
    Frame(kNoKey);
    Press(kL1, "AW1");
    EXPECT_EQ(Data(0).substr(0, 3), "AW1");
    EXPECT_EQ(Data(0).substr(17, 5), "[   ]");
    EXPECT_EQ(Press(kR1, "P4"), id);
    // Naming only the last fix brings in those between as well: from P1 along AW1 to P4 adds P2,
    // P3 and P4 ahead of ZZZZ.
    EXPECT_EQ(Plan(), "P1 P2 P3 P4 ZZZZ ");
    EXPECT_EQ(fmc->airwayInsertPending, 1);
    EXPECT_EQ(Data(0).substr(17, 2), "P4");
    EXPECT_EQ(Data(5), "<-ERASE          INSERT* ");
    // While the insertion waits, 2R takes nothing.
    Press(kL2, "AW2");
    Press(kR2, "Q2");
    EXPECT_EQ(Plan(), "P1 P2 P3 P4 ZZZZ ");

    // The temporary state is worked out by this call and not on reading, so it is repeated after
    // INSERT as well. INSERT leaves the names alone and only ends the temporary state.
    plan->CheckTemporaryPresent();
    ASSERT_TRUE(plan->IsTemporaryPlan());
    EXPECT_EQ(Press(kR6), McduPageId::kBack);
    EXPECT_EQ(fmc->airwayInsertPending, 0);
    plan->CheckTemporaryPresent();
    EXPECT_FALSE(plan->IsTemporaryPlan());
    EXPECT_EQ(Plan(), "P1 P2 P3 P4 ZZZZ ");
}

TEST_F(AirwaysPageTest, ASecondToOnLineOneIsCheckedAgainstItsOwnAirway)
{
    Frame(0);
    Press(kL1, "AW1");
    Press(kR1, "P2");
    // The segment search for P2 read AW1 only up to P2; P4 lies beyond it.
    fmc->mcduMessage[0] = {};
    // A new TO replaces the earlier P2. It can only be accepted if the airway is read again in
    // full, and R3 below shows that the check is still made.
    Press(kR1, "P4");
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Data(0).substr(17, 2), "P4");
    EXPECT_NE(Plan().find("P4"), std::string::npos);
    fmc->mcduMessage[0] = {};
    Press(kR1, "R3");
    EXPECT_EQ(Message(), "AWY/WPT MISMATCH");
}

TEST_F(AirwaysPageTest, AirwaysOfTheInterceptFileMeetAtTheirCommonFix)
{
    Frame(kNoKey);
    Press(kL1, "AW1");
    Press(kL2, "AW2");
    EXPECT_EQ(fmc->airwayLines[1].via.valid, 1);
    EXPECT_EQ(Data(0).substr(17, 2), "P3");
    Press(kR2, "Q2");
    EXPECT_EQ(Plan(), "P1 P2 P3 Q2 ZZZZ ");
}

TEST_F(AirwaysPageTest, GeometricCrossingInsertsTheNextPdxPoint)
{
    Frame(kNoKey);
    Press(kL1, "AW1");
    Press(kL2, "AW3");
    EXPECT_EQ(Message(), "");
    // The leg P2 to P3 runs from 45.2 N 1 E to 45.4 N 2 E, and AW3 goes down 1.5 E. They meet
    // halfway, at 45.3 N, and as no fix lies there a numbered point is made.
    EXPECT_EQ(Data(0).substr(17, 4), "PDX1");
    Press(kR2, "R3");
    // Southward: AW3 is joined at R2, the southern end of the crossed leg.
    EXPECT_EQ(Plan(), "P1 P2 PDX1 R2 R3 ZZZZ ");
    waypoint pdx{};
    ASSERT_TRUE(plan->GetWayPointData(2, pdx));
    EXPECT_NEAR(pdx.latitude, 45.3, 0.01);
    EXPECT_NEAR(pdx.longitude, 1.5, 0.01);
    // The next crossing takes the next number.
    EXPECT_EQ(CMcduBasePage::NextEntryNumber(5), 2);
}

TEST_F(AirwaysPageTest, UnknownOrNonCrossingAirwayFindsNoIntercept)
{
    Frame(kNoKey);
    Press(kL1, "AW1");
    Press(kL2, "AW9");
    // On the second line an unknown airway is reported as a missing intercept, not as a mismatch
    // as on the first.
    EXPECT_EQ(Message(), "NO INTERCEPT FOUND");
    EXPECT_EQ(fmc->airwayLines[1].via.valid, 0);
}

TEST_F(AirwaysPageTest, EraseEmptiesThePageButKeepsTheWaypoints)
{
    Frame(kNoKey);
    Press(kL1, "AW1");
    Press(kR1, "P3");
    // The same key is ERASE while an insertion waits and RETURN afterwards, so this press stays on
    // the page and the next one leaves it.
    EXPECT_EQ(Press(kL6), id);
    EXPECT_FALSE(airways.IsInsertionPending());
    EXPECT_EQ(fmc->airwayLines[0].via.valid, 0);
    EXPECT_EQ(Plan(), "P1 P2 P3 ZZZZ ");
    // RETURN now leaves, and coming back shows empty lines.
    EXPECT_EQ(Press(kL6), McduPageId::kBack);
    // Set back by hand, since Frame has stored the page's own id and the next update would not
    // count as a new entry.
    CMcduBasePage::SetPreviousPage(McduPageId::kStandardLatRev);
    Frame(kNoKey);
    EXPECT_EQ(Data(0).substr(0, 5), "[   ]");
}

TEST_F(AirwaysPageTest, SecondaryPageInsertsAtOnceAndReturnsToSecFpln)
{
    CAirwaysPage sec;
    Attach(sec, true);
    id = McduPageId::kSecAirways;
    // Like Press, but for the second page object and with the plan's temporary check between the
    // two updates, so the idle update already works with the new state.
    auto frame = [&](int key, const char* text) {
        const int next = sec.Update(key, text, id);
        CMcduBasePage::SetPreviousPage(id);
        // The route manager's own step notices the temporary waypoints.
        plan->CheckTemporaryPresent();
        sec.Update(kNoKey, "", id);
        return next;
    };
    frame(0, "");
    // Keys are given as plain numbers here: 1 enters the VIA, 7 the TO, and 6 is the RETURN key.
    frame(1, "AW1");
    frame(7, "P2");
    EXPECT_EQ(Plan(), "P1 P2 ZZZZ ");
    // No confirmation is awaited on this page, so the sixth line offers RETURN at once where the
    // primary page would show ERASE and INSERT.
    EXPECT_EQ(fmc->airwayInsertPending, 0);
    EXPECT_EQ(Data(5).substr(0, 8), "<RETURN ");
    EXPECT_EQ(frame(6, ""), 78);
}

}  // namespace
