/*
 * Takes the departure page through its states: the runway list, the SID list, the transitions, the
 * chosen departure and its insertion. A choice first puts temporary SID waypoints into the plan;
 * INSERT turns them into the active departure, adds the V2 point and tunes the runway's ILS, while
 * ERASE removes them. The insertion takes two frames, one for the key and one that leaves for
 * F-PLN, so the tests that insert call Update directly to see both results. The secondary page
 * follows the same path but inserts without a key and tunes nothing.
 */
#include "fmgs/mcdu/fpln/Departure.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "ProcedurePageFixture.h"

#include "foundation/GeoFunctions.h"
#include "foundation/BlockAccess.h"
#include "foundation/Units.h"
#include "shm/FmgcLayout.h"

#include <cmath>

namespace {

using namespace McduKey;

constexpr int kId = McduPageId::kDeparture;

struct DepartureTest : ProcedurePageFixture {
    CDeparturePage departure;

    void SetUp() override
    {
        ProcedurePageFixture::SetUp();
        AttachWithRunways(departure);
        departure.Reset();  // the MCDU manager's page reset at start
        CityPair("LFBO", "LFMN");
    }

    // The frame of entry from F-PLN, then one without key.
    void Open(CDeparturePage& page, int id = kId)
    {
        CMcduBasePage::SetPreviousPage(McduPageId::kFlightPlan);
        page.Update(kNoKey, "", id);
        CMcduBasePage::SetPreviousPage(id);
        page.Update(kNoKey, "", id);
    }
    // Returns the page the key frame leads to. The extra frame lets the page work and draw after
    // the key, but its own result is dropped, so this helper cannot show a page change that comes
    // one frame late.
    int Press(CDeparturePage& page, int key, int id = kId)
    {
        const int next = page.Update(key, "", id);
        page.Update(kNoKey, "", id);
        return next;
    }
    int Press(int key) { return Press(departure, key); }
    // Looks at rows 1 to 4 only, because row 0 shows the current choice and row 5 the prompts.
    int FindRow(const char* text)
    {
        for (int r = 1; r <= 4; ++r)
            if (Data(r).find(text) != std::string::npos)
                return r;
        return -1;
    }
    // Chooses ILS14R and the SID on the row that shows it.
    void ChooseSid(CDeparturePage& page, const char* sid, int id = kId)
    {
        Open(page, id);
        const int runwayRow = FindRow("{ILS14R");
        ASSERT_GT(runwayRow, 0) << Screen();
        // Left keys count from 1 and rows from 0, so the entry on row r is chosen with key r + 1.
        Press(page, runwayRow + 1, id);
        const int sidRow = FindRow(sid);
        ASSERT_GT(sidRow, 0) << Screen();
        Press(page, sidRow + 1, id);
    }
    std::string Screen() const { return mcdu_dump::DumpMcduScreen(shm.get(), 0); }
};

TEST_F(DepartureTest, RunwayListShowsIlsRunwaysAndTheirRnavCopies)
{
    Open(departure);
    EXPECT_EQ(departure.GetState(), CDeparturePage::kRunwayList);
    EXPECT_EQ(Title().substr(2, 15), "DEPARTURES FROM");
    EXPECT_EQ(Title().substr(18, 4), "LFBO");
    // 14L, 32R, 14R, 32L, then the RNAV copy of 14R.
    ASSERT_EQ(departure.GetRunwayCount(), 5);
    const int ilsRow = FindRow("{ILS14R");
    ASSERT_GT(ilsRow, 0) << Screen();
    EXPECT_EQ(Data(ilsRow).substr(8, 6), " 3500m");
    // An entry takes two lines: the course and the ILS stand on the label line below its data row.
    EXPECT_EQ(Label(ilsRow + 1).substr(3, 3), "143");
    EXPECT_EQ(Label(ilsRow + 1).substr(9, 11), " TBS/110.70");
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");

    // Four entries fit on rows 1 to 4, so the fifth, the RNAV copy, appears on row 4 after one
    // step down.
    Press(kSlewDown);
    const int rnavRow = FindRow("{RNV14R");
    ASSERT_EQ(rnavRow, 4) << Screen();
    EXPECT_EQ(Label(5).find("110.70"), std::string::npos);
}

TEST_F(DepartureTest, AFullRunwayListKeepsItsRunwaysAndTakesNoMoreCopies)
{
    struct Case {
        int runways;  // of the airport, the first two with an ILS
        int listed;
    };
    // The list holds 20 entries, and runways go in before copies. 17 runways leave room for both
    // copies (19), 18 fill the list exactly (20), 19 leave room for one copy, and from 20 on there
    // is none; 24 runways are cut to 20.
    const Case cases[] = {{17, 19}, {18, 20}, {19, 20}, {20, 20}, {24, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runways);
        std::string text = "runways\n";
        for (int i = 0; i < c.runways; ++i) {
            char line[96];
            // Each number gets three sides, so the idents stay distinct: 01L, 01R, 01C, 02L and so
            // on. Only the first two have an ILS ident and a frequency, which is what earns a
            // runway its copy.
            std::snprintf(line, sizeof line, "LFBO,%02d%c,%s,3000,%s,100.0,43.6,1.3,150.0,3.0\n", 1 + i / 3,
                          "LRC"[i % 3], i < 2 ? "IXX" : "", i < 2 ? "109.50" : "0.00");
            text += line;
        }
        // The runway database is shared by all managers, so the fixture's runways have to go
        // before the next set is read.
        CRunwayManager::ClearDataBase();
        ASSERT_TRUE(runwayDb.ReadDataBase(Write("runways.txt", text).c_str()));
        CDeparturePage page;
        AttachWithRunways(page);
        page.Reset();
        Open(page);
        EXPECT_EQ(page.GetRunwayCount(), c.listed);
        int copies = 0;
        for (int n = 0; n < page.GetRunwayCount(); ++n)
            copies += std::string(page.GetRunwayEntry(n)->ilsIdent) == "RNV" ? 1 : 0;
        // Copies are what remains after the runways: 19 runways give 20 - 19 = 1.
        EXPECT_EQ(copies, c.listed - std::min(c.runways, 20));
    }
}

TEST_F(DepartureTest, SidGoesIntoTheTemporaryPlanAndInsertAddsTheV2PointAndTunesTheIls)
{
    ChooseSid(departure, "TOE1B");
    // No transitions: the SID is loaded at once, with "NONE" as transition.
    EXPECT_EQ(CountOfKind(TEMP_SID_WAYPOINT), 1);
    EXPECT_EQ(NameAt(1), "TOE");
    EXPECT_EQ(departure.GetState(), CDeparturePage::kChosen);
    EXPECT_EQ(Data(0).substr(0, 6), "ILS14R");
    EXPECT_EQ(Data(0).substr(9, 5), "TOE1B");
    EXPECT_EQ(Data(0).substr(20, 4), "NONE");
    EXPECT_EQ(Data(5).substr(0, 6), "{ERASE");
    EXPECT_EQ(Data(5).substr(17, 7), "INSERT*");
    EXPECT_EQ(fmc->takeOffRunwayValid, 1);
    EXPECT_STREQ(fmc->takeOffRunwayIdent, "LFBO14R");

    // A raw frequency tuned on RADIO NAV before: the runway's ILS replaces it.
    WriteAt<double>(shm->raw, kGsFmsManualIlsFrequency, 109.5);
    shm->raw[kGsFmsManualIlsFrequencyValid] = 1;
    // The INSERT frame still stays on the page; the plan is shown by the frame after it.
    EXPECT_EQ(departure.Update(kR6, "", kId), kId);
    EXPECT_EQ(departure.Update(kNoKey, "", kId), McduPageId::kFlightPlan);
    EXPECT_EQ(ReadAt<double>(shm->raw, kGsFmsManualIlsFrequency), 0.0);
    EXPECT_EQ(shm->raw[kGsFmsManualIlsFrequencyValid], 0);
    EXPECT_EQ(CountOfKind(TEMP_SID_WAYPOINT), 0);
    EXPECT_EQ(fmc->departureExists, 1);
    EXPECT_STREQ(fmc->departureRunway, "ILS14R");
    EXPECT_STREQ(fmc->departureStar, "TOE1B");
    EXPECT_EQ(fmc->departureSelection.items[2].selected, 1);

    // The V2 point: runway length + 4300 m along the runway, elevation + 131 m.
    const int v2 = plan->FindFirstSlotOfType(V2_WAYPOINT);
    ASSERT_GT(v2, 0) << ::testing::PrintToString(Names());
    CWayPoint* point = plan->GetWayPoint(v2);
    const GeoPosition threshold{1.34593, 43.64410};
    const GeoPosition at{point->GetLongitude(), point->GetLatitude()};
    EXPECT_NEAR(GreatCircleDistanceMetres(&threshold, &at), 3500.0 + 4300.0, 50.0);
    EXPECT_NEAR(point->GetTgtAlt(), 148.7 + 131.0, 1e-6);
    // The point is named after its altitude in feet, cut down to tens: 279.7 m is about 917.6 ft,
    // the cast gives 917, and the integer division and multiplication give 910.
    EXPECT_EQ(NameAt(v2), std::to_string(static_cast<int>((148.7 + 131.0) * kFeetPerMetre) / 10 * 10));

    EXPECT_EQ(fmc->ilsRecord.set, 1);
    EXPECT_EQ(fmc->ilsRecord.manual, 0);
    EXPECT_NEAR(fmc->ilsRecord.frequency, 110.70, 1e-9);
    EXPECT_STREQ(fmc->ilsRecord.ident, "TBS");
    EXPECT_EQ(fmc->ilsRecord.thirdIndex, -1);
}

// The V2 course is the one from threshold to reciprocal threshold when the
// database has the reciprocal, else the runway's own; LFBO's variation is
// 0.4 E and the via shows the whole true degrees less it.
struct V2Case {
    const char* runways;
    double bearing;  // degrees true, threshold to V2 point
    const char* via;
};

// Reuses the page and helpers of DepartureTest and takes its runways, bearing and via from the
// parameter.
struct DepartureV2Test : DepartureTest, ::testing::WithParamInterface<V2Case> {};

TEST_P(DepartureV2Test, V2PointLiesAlongTheRunwayAndCarriesItsMagneticCourse)
{
    // Without this the fixture's runways would remain, and the case without a reciprocal could
    // still find one.
    CRunwayManager::ClearDataBase();
    ASSERT_TRUE(runwayDb.ReadDataBase(Write("runways.txt", std::string("runways\n") + GetParam().runways).c_str()));
    ChooseSid(departure, "TOE1B");
    departure.Update(kR6, "", kId);
    ASSERT_EQ(departure.Update(kNoKey, "", kId), McduPageId::kFlightPlan);

    const int v2 = plan->FindFirstSlotOfType(V2_WAYPOINT);
    ASSERT_GT(v2, 0) << ::testing::PrintToString(Names());
    const CWayPoint* point = plan->GetWayPoint(v2);
    const GeoPosition threshold{1.34593, 43.64410};
    const GeoPosition at{point->GetLongitude(), point->GetLatitude()};
    EXPECT_NEAR(GreatCircleDistanceMetres(&threshold, &at), 3500.0 + 4300.0, 50.0);
    EXPECT_NEAR(CourseTo(&threshold, &at) * kRadToDeg, GetParam().bearing, 0.05);
    EXPECT_STREQ(point->Record().airway, GetParam().via);
}

// The cut to whole degrees comes before the variation. 142.97 becomes 142, less 0.4 is 141.6,
// shown as 141; 143.0 stays 143, less 0.4 is 142.6, shown as 142. Taking the variation off first
// would give 142 in both cases.
INSTANTIATE_TEST_SUITE_P(
    Runways, DepartureV2Test,
    ::testing::Values(V2Case{"LFBO,14R,TBS,3500,110.70,143.0,43.64410,1.34593,148.7,3.0\n"
                             "LFBO,32L,,3500,0.00,323.0,43.61900,1.37210,151.5,0.0\n",
                             142.97, "C141^"},
                      V2Case{"LFBO,14R,TBS,3500,110.70,143.0,43.64410,1.34593,148.7,3.0\n", 143.0, "C142^"}));

TEST_F(DepartureTest, TransitionOfTheSidGoesIntoTheTemporaryPlan)
{
    ChooseSid(departure, "GAI2B");
    EXPECT_EQ(departure.GetState(), CDeparturePage::kTransList);
    // A SID with transitions waits: nothing enters the plan until a transition is chosen.
    EXPECT_EQ(CountOfKind(TEMP_SID_WAYPOINT), 0);
    EXPECT_EQ(Data(1).substr(19, 4), "GAI}");
    EXPECT_EQ(Data(2).substr(19, 4), "MEN}");

    Press(kR3);  // 3R: the second transition
    EXPECT_EQ(departure.GetState(), CDeparturePage::kChosen);
    // The SID's own waypoint comes first, then the one of the transition, then a discontinuity
    // before the destination, since nothing joins the two yet.
    EXPECT_EQ(Names(), (std::vector<std::string>{"LFBO14R", "TOE", "MEN", "---", "LFMN"}));
    EXPECT_STREQ(fmc->departureNames[3], "MEN");
    EXPECT_EQ(Data(0).substr(21, 3), "MEN");
    // The chosen transition loses the brace that marks an entry as selectable.
    EXPECT_EQ(Data(2).substr(19, 4), "MEN ");

    EXPECT_EQ(Press(kL6), kId);  // ERASE
    EXPECT_EQ(CountOfKind(TEMP_SID_WAYPOINT), 0);
    EXPECT_EQ(departure.GetState(), CDeparturePage::kRunwayList);
}

TEST_F(DepartureTest, AnotherChoiceReplacesATemporarySidLeftInThePlan)
{
    ChooseSid(departure, "GAI2B");
    Press(kR3);
    EXPECT_EQ(Press(kL6), kId);  // back to the runways: the temporary SID stays
    ChooseSid(departure, "GAI2B");
    Press(kR2);
    // Only the GAI transition may appear; a leftover MEN or a second TOE would mean that the new
    // choice was added to the old one.
    EXPECT_EQ(Names(), (std::vector<std::string>{"LFBO14R", "TOE", "GAI", "---", "LFMN"}));
}

TEST_F(DepartureTest, ChoosingTheActiveDepartureAgainNeedsNoInsert)
{
    ChooseSid(departure, "TOE1B");
    departure.Update(kR6, "", kId);
    ASSERT_EQ(departure.Update(kNoKey, "", kId), McduPageId::kFlightPlan);

    Open(departure);
    const int row = FindRow("{ILS14R");
    ASSERT_GT(row, 0);
    EXPECT_EQ(DataColours(row).substr(0, 7), "GGGGGGG");  // the active runway
    // Picks a row that is not the active runway's, to show that the active colour is not used for
    // the whole list.
    EXPECT_EQ(DataColours(row == 1 ? 2 : 1).substr(0, 4), "CCCC");
    EXPECT_EQ(Data(0).substr(0, 6), "ILS14R");
    EXPECT_EQ(DataColours(0).substr(0, 6), "GGGGGG");  // inserted
    ChooseSid(departure, "TOE1B");
    // Choosing what is already active creates nothing temporary, so the page offers RETURN where
    // ERASE would stand, and 6R has no effect.
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");
    EXPECT_EQ(departure.Update(kR6, "", kId), kId);  // no INSERT to press
}

TEST_F(DepartureTest, AClimbingFirstLegGetsNoV2Point)
{
    ChooseSid(departure, "VAL1B");
    departure.Update(kR6, "", kId);
    EXPECT_EQ(departure.Update(kNoKey, "", kId), McduPageId::kFlightPlan);
    EXPECT_EQ(CountOfKind(V2_WAYPOINT), 0);
    // Shows that the SID itself was inserted, so the missing V2 point is not due to a failed
    // INSERT.
    EXPECT_GT(CountOfKind(SID_WAYPOINT), 0);
}

TEST_F(DepartureTest, MissingSidFileIsShownOnTheSidList)
{
    // The path has to be changed before the runway is chosen, because that choice is what makes
    // the page read the SID file.
    Path(kGsSidFile, (folder / "none.txt").string());
    Open(departure);
    Press(FindRow("{ILS14R") + 1);
    EXPECT_EQ(departure.GetState(), CDeparturePage::kSidList);
    EXPECT_EQ(Label(2).substr(4, 18), "  NO SID AVAILABLE");  // the frame that read the file
    departure.Update(kNoKey, "", kId);
    // The 7 characters and 18 blanks fill the whole line of 25, so any text left from the frame
    // before would be noticed.
    EXPECT_EQ(Label(1), "NO SIDS" + std::string(18, ' '));  // nothing else on the header line
    EXPECT_EQ(Data(1).substr(4, 19), "  NO SIDS AVAILABLE");
    EXPECT_EQ(Press(kL3), kId);  // nothing to choose
    EXPECT_EQ(departure.GetState(), CDeparturePage::kSidList);
    EXPECT_EQ(CountOfKind(TEMP_SID_WAYPOINT), 0);
}

TEST_F(DepartureTest, ReturnOnTheRunwayListShowsTheFlightPlan)
{
    Open(departure);
    EXPECT_EQ(Press(kL6), McduPageId::kFlightPlan);
}

TEST_F(DepartureTest, SecondaryPageInsertsASidWithoutTransitionsByItselfAndTunesNothing)
{
    CDeparturePage secondary;
    AttachWithRunways(secondary, true);
    secondary.Reset();
    constexpr int kSec = McduPageId::kSecDeparture;
    ChooseSid(secondary, "TOE1B", kSec);
    EXPECT_EQ(secondary.GetState(), CDeparturePage::kChosen);
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");
    // No key is needed here: the first frame inserts and stays on the page, the second leaves for
    // the secondary plan.
    EXPECT_EQ(secondary.Update(kNoKey, "", kSec), kSec);
    EXPECT_EQ(secondary.GetState(), CDeparturePage::kInserted);
    EXPECT_EQ(secondary.Update(kNoKey, "", kSec), McduPageId::kSecFlightPlan);
    EXPECT_EQ(fmc->ilsRecord.set, 0);
    EXPECT_EQ(CountOfKind(TEMP_SID_WAYPOINT), 0);
}

}  // namespace
