// The debug interface of the top object: the data screen's FMGS pages, the
// jumps along the active plan, and the single values the tools read.
#include "DualFmcFixture.h"
#include "DualFmcPlan.h"

#include "foundation/Units.h"
#include "shm/FmgcDebugLayout.h"
#include "shm/FmgcGuidanceLayout.h"
#include "shm/FmgcLayout.h"
#include "shm/FmgcNdLayout.h"

#include <cmath>
#include <cstring>
#include <string>

// The pages take their values from two places, the shared block and the object's own records, so a
// test fills both before ShowPages. The selection has to be written first as well, since the pages
// look at it when they run.
class DualFmcDebugTest : public DualFmcFixture {
protected:
    RoutePageInterface& Active() { return fmc->fmcData; }
    RoutePerfInterface& ActivePerfRecord() { return fmc->routePerf; }
    CRouteManager& Route() { return fmc->TheRoute; }
    CPerformanceManager& Perf() { return fmc->perfManager; }
    std::uint8_t DebugSteering() const { return fmc->debugSteering; }
    void ShowPages() { fmc->UpdateDebugPages(); }
    void SetTurnControlState(int state) { fmc->turnControlState = state; }
    void SetGoAroundMaximum(double knots) { fmc->gaMaxKt = knots; }

    void Select(int selection, int subPage)
    {
        WriteAt<std::int16_t>(block->raw, kGsDataScreenSelector, static_cast<std::int16_t>(selection));
        WriteAt<std::int16_t>(block->raw, kGsDataScreenSubPage, static_cast<std::int16_t>(subPage));
    }
    int SubPage() const { return ReadAt<std::int16_t>(block->raw, kGsDataScreenSubPage); }

    // Every line of the page holds a mark a page must overwrite to change.
    void MarkPage()
    {
        for (int line = 0; line < kGsDataScreenLines; ++line)
            std::strcpy(TextAt(block->raw, kGsDataScreenPage + line * kGsDataScreenLineSize), "#");
    }

    std::string Line(int line) const
    {
        // A line may fill its whole slot, so the read stops at the slot's size and cannot run on
        // into the next line. Long texts expected below are cut at 23 characters, as in "Pilot
        // units ft, knots e".
        const char* text = TextAt(block->raw, kGsDataScreenPage + line * kGsDataScreenLineSize);
        return std::string(text, strnlen(text, kGsDataScreenLineSize));
    }

    int Add(const char* ident, waypoint_type kind, waypoint_pof phase, double latitude, double longitude,
            double altitude = 0.0)
    {
        waypoint r = DualFmcRecord(ident, kind, latitude, longitude);
        r.phase = phase;
        r.targetAltitude = altitude;
        // Each point goes in at the end, so the count before the insert is both its slot and the
        // offset that keeps its reference distinct: 20001, 20002 and so on.
        r.databaseRef = 20001 + Route().GetNumberOfWayPoints();
        const int id = Route().InsertWayPoint(r, Route().GetNumberOfWayPoints());
        EXPECT_GT(id, 0) << ident;
        return id;
    }

    // AAA BBB (T/C) CCC DDD (T/D) EEE along a parallel, climb to descent.
    void BuildProfilePlan()
    {
        // Slots run from 0 to 6 with (T/C) in 2 and (T/D) in 5, one degree of longitude apart.
        // Tests that use this plan depend on these slots and on the phases: cruise covers CCC and
        // DDD, while (T/D) already belongs to the descent.
        Add("AAA", STANDARD_WAYPOINT, POF_CLIMB, 44.0, 1.0, 1000.0);
        Add("BBB", STANDARD_WAYPOINT, POF_CLIMB, 44.0, 2.0, 6000.0);
        Add("(T/C)", TOC_WAYPOINT, POF_CLIMB, 44.0, 3.0, 10000.0);
        Add("CCC", STANDARD_WAYPOINT, POF_CRUISE, 44.0, 4.0, 10000.0);
        Add("DDD", STANDARD_WAYPOINT, POF_CRUISE, 44.0, 5.0, 10000.0);
        Add("(T/D)", TOD_WAYPOINT, POF_DESCENT, 44.0, 6.0, 10000.0);
        Add("EEE", STANDARD_WAYPOINT, POF_DESCENT, 44.0, 7.0, 3000.0);
        Active().fmsInputs.presentLatitude = 44.0;
        Active().fmsInputs.presentLongitude = 1.0;
        Route().UpdateAllWayPoints();
        Route().UpdateAllWayPoints();
    }

    std::string Names()
    {
        std::string names;
        for (int s = 0; s < Route().GetNumberOfWayPoints(); ++s)
            names += std::string(Route().GetNameAtSlot(s)) + " ";
        return names;
    }
};

namespace {

TEST_F(DualFmcDebugTest, EachPageWritesItsLinesAtTheFmgsSelection)
{
    Add("AAA", STANDARD_WAYPOINT, POF_CRUISE, 44.0, 1.0);
    Add("BBB", STAR_WAYPOINT, POF_CRUISE, 44.0, 2.0);
    Route().UpdateAllWayPoints();
    // The host's phase is 4 and the record's, set further down, is 5. Page 1 then shows CRZ while
    // pages 4 and 7 show descent, which tells which of the two each of them reads.
    WriteAt<std::int32_t>(block->raw, kGsFmgsPhase, 4);
    WriteAt<double>(block->raw, kGsHostGrossMass, 180000.0);
    WriteAt<double>(block->raw, kGsHostAltitude, 1000.0);
    // Speeds go in as m/s and are shown in knots at 1.94384: 200 gives 388.77 here, and a speed of
    // 100 gives 194.384 on page 5 and 194 on page 1. The same factor turns the 330 kt VMO into
    // 169.767 m/s.
    WriteAt<double>(block->raw, kGsHostTrueAirspeed, 200.0);
    WriteAt<double>(block->raw, kGsHostMach, 0.78);
    // Shown as 984.24, which is 5 times 196.848 ft/min with the minus gone.
    WriteAt<double>(block->raw, kGsHostVerticalSpeed, -5.0);
    WriteAt<double>(block->raw, kGsHostFuelFlow, 2.5);
    WriteAt<double>(block->raw, kGsHostMinimumSpeed, 100.0);
    WriteAt<float>(block->raw, FmgcNdLayout::kCourseToFly, 90.5f);
    WriteAt<std::uint8_t>(block->raw, FmgcNdLayout::kNavValid, 1);
    WriteAt<std::uint16_t>(block->raw, kGsAtsMachTarget, 780);
    WriteAt<std::uint16_t>(block->raw, kGsAtsCasTarget, 100);
    // Offset 1 is the right side: the page shows T for R and F for L. VOR entry 1, ADF entry 0 and
    // the left selection below are set in the same lopsided way, so swapped indices would show.
    WriteAt<std::uint8_t>(block->raw, kGsFmsManualTuning + 1, 1);
    WriteAt<float>(block->raw, kGsAtsThrustTarget, 140.25f);
    WriteAt<float>(block->raw, kGsFmsVerticalDeviation, 250.0f);
    WriteAt<std::uint16_t>(block->raw, kGsAtsDescentWindowUpper, 310);
    // Above 32767, so reading it as signed 16 bits would print -536 instead of 65000.
    WriteAt<std::uint16_t>(block->raw, kGsAtsDescentWindowLower, 65000);
    Active().greenDotCas = 100.0;
    Active().greenDotTas = 150.0;
    Active().greenDotMach = 0.5;
    Active().vorEntries[1].navaidIndex = 12;
    Active().adfEntries[0].navaidIndex = 7;
    Active().radioSelected[0] = 1;
    Active().fmsInputs.guidanceBytes[0] = 1;
    Active().fmsInputs.phaseOfFlight = 5;
    SetGoAroundMaximum(165.5);

    struct Case {
        int subPage;
        int line;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "       FMGS 0 "},
        {0, 2, "Is In Hold ... F"},
        {0, 4, "Turn Direction ...R"},
        {0, 5, "Circuits ...0"},
        {0, 9, "Leg ...DN_LEG"},
        {0, 10, "TO WPT ...BBB"},
        {0, 11, "FROM WPT ...AAA"},
        {0, 12, "STR CRS ...90.500000"},
        {0, 13, "NAV VALID ...T"},
        {0, 14, "DO DEV ...F"},
        {1, 0, "       FMGS 1 "},
        {1, 2, "Phase Of Flight ... CRZ"},
        {1, 5, "Green Dot VCAS ...194"},
        {1, 6, "Green Dot VTAS ...292"},
        {1, 7, "Green Dot MACH ...0.500"},
        {1, 8, "CMD Mach ...0.780"},
        {1, 9, "CMD Vcas ...194"},
        {2, 1, "Pilot units ft, knots e"},
        {2, 2, "Weight ...180000.00"},
        {2, 3, "Alt ...3280.84"},
        {2, 4, "Vtas ... 388.77"},
        {2, 5, "Mach ...   0.78"},
        {2, 8, "Actual ROC ... 984.24"},
        {2, 11, "Actual Ff ...   2.50"},
        {3, 2, "VOR 1 ... 0"},
        {3, 3, "VOR 2 ... 12"},
        {3, 4, "ADF 1 ... 7"},
        {3, 6, "SELECTED L ... T"},
        {3, 7, "SELECTED R ... F"},
        {3, 8, "MANUAL TUNE L ... F"},
        {3, 9, "MANUAL TUNE R ... T"},
        {4, 2, "IN MNGD PROFILE ... T"},
        {4, 3, "IN POF DESCENT ... T"},
        {4, 4, "THRUST AT IDLE ... F"},
        {4, 6, "VDEV AT LIMIT ... T"},
        {4, 8, "VDEV ... 250.000000"},
        {5, 2, "SPEEDS IN KNOTS"},
        {5, 3, "VLS ... 194.384000"},
        {5, 6, "A/THR TGT ... 0.780000"},
        {5, 8, "DES UPPER ... 310"},
        {5, 9, "DES LOWER ... 65000"},
        {5, 10, "VMO ... 330.000000"},
        {6, 3, "VMO KTS ... 330.000"},
        {6, 4, "VMO m/s ... 169.767"},
        {6, 5, "VMO Use Kts ... 330.000"},
        {6, 7, "VMO/MMO Kts ... 330.000"},
        {6, 10, "MMO ...   0.860"},
        {6, 12, "MMO/VMO ...   0.860"},
        {7, 2, "   G/A Speed Reference "},
        {7, 5, "MAX G/A SPD ... 165.500"},
        {7, 8, "PHASE ... DESCENT"},
        {7, 9, "O/P APP BUG SPD ... 140"},
        {8, 1, "   FLIGHT PLAN"},
        {8, 2, "FROM...AAA"},
        {8, 3, " TYPE... STANDARD_WAYPO"},
        {8, 4, "TO...BBB"},
        {8, 5, " TYPE...STAR_WAYPOINT"},
        {8, 7, "WPT 0...AAA"},
        {8, 8, " TYPE...STANDARD_WAYPOI"},
        {8, 9, "WPT 1...BBB"},
        {8, 10, " TYPE...STAR_WAYPOINT"},
        {8, 11, "WPT 2...> INDEX"},
        {9, 2, "   DF TURN CONTROL "},
        {9, 3, "IN TURN CTL ... F"},
        {9, 5, "STATE ...BEGIN"},
        {9, 7, "BRG RANGE ...       0.0"},
        {10, 0, "       FMGS 10 "},
        {10, 2, "#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-page " << c.subPage << " line " << c.line);
        // The page is marked again before each row, or a line left by the previous row's page
        // could satisfy this one.
        MarkPage();
        Select(kDataScreenFmgsSelection, c.subPage);
        ShowPages();
        EXPECT_EQ(Line(c.line), c.text);
        EXPECT_EQ(Line(15), "#") << "no page writes beyond line 14";
    }
}

TEST_F(DualFmcDebugTest, PagesAreWrittenOnlyAtTheFmgsSelection)
{
    MarkPage();
    Select(26, 0);
    ShowPages();
    EXPECT_EQ(Line(0), "#");
    EXPECT_EQ(Line(2), "#");
    // Every frame writes them, powered or not.
    Select(kDataScreenFmgsSelection, 8);
    Frame();
    EXPECT_EQ(Line(1), "   FLIGHT PLAN");
}

TEST_F(DualFmcDebugTest, AnOutOfRangeSubPageShowsItsNumberOnceThenPageZero)
{
    // Pages run from 0 to 10, so 11 is the first beyond them, and 32767 is the largest value the
    // 16-bit field holds. The title is written with the number as given, then page 0 is shown and
    // the field ends at 0. A reset before the title would hide the number.
    for (int subPage : {11, -1, 32767}) {
        SCOPED_TRACE(subPage);
        MarkPage();
        Select(kDataScreenFmgsSelection, subPage);
        ShowPages();
        EXPECT_EQ(Line(0), "       FMGS " + std::to_string(subPage) + " ");
        EXPECT_EQ(Line(2), "Is In Hold ... F") << "page 0 in the same frame";
        EXPECT_EQ(Line(10), "TO WPT ...INVALID") << "the plan is empty";
        EXPECT_EQ(Line(11), "FROM WPT...INVALID");
        EXPECT_EQ(SubPage(), 0);
        // No new selection is made, so this run reads the 0 that the first run wrote back, and the
        // title changes to match.
        ShowPages();
        EXPECT_EQ(Line(0), "       FMGS 0 ");
    }
}

TEST_F(DualFmcDebugTest, PilotUnitsPageShowsClimbLinesInClimbAndCruiseAndDescentLinesInDescent)
{
    struct Case {
        int phase;
        bool climb;
        bool descent;
    };
    const Case cases[] = {{1, false, false}, {3, true, false}, {4, true, false}, {5, false, true}, {9, false, false}};
    WriteAt<double>(block->raw, kGsHostGrossMass, 70000.0);
    WriteAt<double>(block->raw, kGsHostAltitude, 3000.0);
    WriteAt<double>(block->raw, kGsHostTrueAirspeed, 150.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        MarkPage();
        WriteAt<std::int32_t>(block->raw, kGsFmgsPhase, c.phase);
        Select(kDataScreenFmgsSelection, 2);
        ShowPages();
        // With position 0, rfind can match at the very start alone, so this asks whether the line
        // begins with the text. The predicted figures are not compared, just which lines the phase
        // brings up: 3 and 4 the climb pair, 5 the descent pair, 1 and 9 neither.
        EXPECT_EQ(Line(7).rfind("Pred ROC ...", 0) == 0, c.climb) << Line(7);
        EXPECT_EQ(Line(10).rfind("Pred Ff ...", 0) == 0, c.climb) << Line(10);
        EXPECT_EQ(Line(13).rfind("Pred Decs ...", 0) == 0, c.descent) << Line(13);
        EXPECT_EQ(Line(14).rfind("Actual Decs ...", 0) == 0, c.descent) << Line(14);
    }
}

TEST_F(DualFmcDebugTest, HostValuesThatAreNoNumbersStayOffThePredictions)
{
    const double nan = std::nan("");
    WriteAt<double>(block->raw, kGsHostGrossMass, nan);
    WriteAt<double>(block->raw, kGsHostAltitude, nan);
    WriteAt<double>(block->raw, kGsHostTrueAirspeed, nan);
    WriteAt<double>(block->raw, kGsHostMach, nan);
    WriteAt<std::int32_t>(block->raw, kGsFmgsPhase, 3);
    Select(kDataScreenFmgsSelection, 2);
    ShowPages();
    EXPECT_EQ(Line(2), "Weight ...   0.00");
    EXPECT_EQ(Line(7).find("nan"), std::string::npos) << Line(7);
    EXPECT_EQ(Line(10).find("nan"), std::string::npos) << Line(10);
}

TEST_F(DualFmcDebugTest, TurnControlStateLineOnlyForItsThreeStates)
{
    // Indexed by state. State 3 has no text, so the page leaves the line alone and the mark
    // remains.
    const char* const lines[] = {"STATE ...BEGIN", "STATE ...TURNING", "STATE ...DIRECT", "#"};
    for (int state = 0; state < 4; ++state) {
        MarkPage();
        SetTurnControlState(state);
        Select(kDataScreenFmgsSelection, 9);
        ShowPages();
        EXPECT_EQ(Line(5), lines[state]) << state;
    }
}

// A jump drops the points ahead of its target's predecessor, which becomes the first one and
// leaves the target next. For (T/C) in slot 2 that drops AAA and keeps BBB. A second call finds
// BBB already first, reports success and changes nothing.
TEST_F(DualFmcDebugTest, JumpsSequenceThePlanToTheWaypointBeforeTheirTarget)
{
    BuildProfilePlan();
    ASSERT_EQ(Names(), "AAA BBB (T/C) CCC DDD (T/D) EEE ");

    EXPECT_TRUE(fmc->JumpToToc());
    EXPECT_EQ(Names(), "BBB (T/C) CCC DDD (T/D) EEE ");
    EXPECT_TRUE(fmc->JumpToToc()) << "already there";
    EXPECT_EQ(Names(), "BBB (T/C) CCC DDD (T/D) EEE ");

    // Outside the cruise segment or not in the plan: nothing moves.
    for (const char* name : {"BBB", "EEE", "ZZZ"}) {
        // BBB is in the climb and EEE in the descent, so JumpTo refuses both although they are in
        // the plan; ZZZ is not in it at all.
        EXPECT_FALSE(fmc->JumpTo(name)) << name;
        EXPECT_EQ(Names(), "BBB (T/C) CCC DDD (T/D) EEE ") << name;
    }
    EXPECT_FALSE(fmc->JumpTo(nullptr));

    Perf().SetFuelOnBoard(30.0);
    Active().weightsBlock.zfw = 150000.0;
    // Slots count from the shortened plan: with AAA gone, CCC is in 2. Its EFOB must be set before
    // the jump, because the jump to DDD takes the fuel on board from CCC. The gross weight is then
    // 150000 + 25000 = 175000.
    Route().GetWayPoint(2)->SetEfob(25000.0);  // CCC
    EXPECT_TRUE(fmc->JumpTo("DDD"));
    EXPECT_EQ(Names(), "CCC DDD (T/D) EEE ");
    EXPECT_DOUBLE_EQ(Perf().GetFuelOnBoard(), 25000.0) << "the weights follow CCC's EFOB";
    EXPECT_DOUBLE_EQ(Perf().GetGrossWeight(), 175000.0);

    Route().GetWayPoint(1)->SetEfob(20000.0);  // DDD
    EXPECT_TRUE(fmc->JumpToTod());
    EXPECT_EQ(Names(), "DDD (T/D) EEE ");
    EXPECT_DOUBLE_EQ(Perf().GetFuelOnBoard(), 20000.0);
    EXPECT_DOUBLE_EQ(Perf().GetGrossWeight(), 170000.0);
    EXPECT_DOUBLE_EQ(Active().weightsBlock.zfw, 150000.0) << "the ZFW is kept";
}

TEST_F(DualFmcDebugTest, JumpsWithoutTheirTargetChangeNothing)
{
    Add("AAA", STANDARD_WAYPOINT, POF_CRUISE, 44.0, 1.0);
    Add("BBB", STANDARD_WAYPOINT, POF_CRUISE, 44.0, 2.0);
    Route().UpdateAllWayPoints();
    EXPECT_FALSE(fmc->JumpToToc());
    EXPECT_FALSE(fmc->JumpToTod());
    // AAA is in the cruise segment, but it holds slot 0 and a jump needs a predecessor to stop at.
    EXPECT_FALSE(fmc->JumpTo("AAA")) << "nothing before it";
    EXPECT_EQ(Names(), "AAA BBB ");
}

TEST_F(DualFmcDebugTest, TopOfClimbAndDescentPointsLieHalfALegFromTheirWaypoints)
{
    CDualFmc::ProfilePointData none{};
    EXPECT_FALSE(fmc->GetTopOfClimbData(none));
    EXPECT_FALSE(fmc->GetTopOfDescentData(none));

    BuildProfilePlan();
    EXPECT_EQ(fmc->GetTopOfClimbSlot(), 2);
    EXPECT_EQ(fmc->GetTopOfDescentSlot(), 5);
    waypoint toc{};
    ASSERT_TRUE(Route().GetWayPointData(2, toc));
    ASSERT_GT(toc.legDistance, 0.0);

    CDualFmc::ProfilePointData climb{};
    ASSERT_TRUE(fmc->GetTopOfClimbData(climb));
    // 9500 is 500 below the target of (T/C). The mean of BBB's 6000 and 10000 would be 8000, so
    // the altitude does not follow the half-way position.
    EXPECT_DOUBLE_EQ(climb.altitude, 9500.0);
    EXPECT_DOUBLE_EQ(climb.course, toc.course);
    EXPECT_NEAR(climb.longitude, 2.5, 0.02) << "half way back to BBB";
    EXPECT_NEAR(climb.latitude, 44.0, 0.02);

    CDualFmc::ProfilePointData descent{};
    ASSERT_TRUE(fmc->GetTopOfDescentData(descent));
    EXPECT_DOUBLE_EQ(descent.altitude, 10000.0);
    waypoint ddd{};
    ASSERT_TRUE(Route().GetWayPointData(4, ddd));
    // The offset is half of DDD's leg turned from metres into degrees. A degree of longitude at 44
    // north is 111195 times 0.7193, about 80 km, so a leg of one degree puts the point near 5.5.
    // The tolerance of 0.02 degrees is about 1.6 km.
    EXPECT_NEAR(descent.longitude, 5.0 + 0.5 * (ddd.legDistance / (111195.0 * std::cos(44.0 * kDegToRad))), 0.02);
}

TEST_F(DualFmcDebugTest, TakeOffRunwayIsDashesUntilOneIsSelected)
{
    EXPECT_STREQ(fmc->GetTakeOffRunwayIdent(), "----");
    EXPECT_EQ(fmc->GetTakeOffRunwayLength(), 0.0);
    // Four bytes, so the terminator goes along. The ident stays hidden until takeOffRunwayValid is
    // set, which is why the flag comes last.
    std::memcpy(Active().takeOffRunwayIdent, "32L", 4);
    Active().takeOffRunwayLength = 3500.0;
    EXPECT_STREQ(fmc->GetTakeOffRunwayIdent(), "----") << "not valid yet";
    Active().takeOffRunwayValid = 1;
    EXPECT_STREQ(fmc->GetTakeOffRunwayIdent(), "32L");
    EXPECT_EQ(fmc->GetTakeOffRunwayLength(), 3500.0);
    // A field filled to its end is read no further.
    std::memset(Active().takeOffRunwayIdent, 'R', sizeof Active().takeOffRunwayIdent);
    // The field has no terminator now, so the returned text must bring its own; it ends after nine
    // characters.
    EXPECT_STREQ(fmc->GetTakeOffRunwayIdent(), "RRRRRRRRR");
}

TEST_F(DualFmcDebugTest, WaypointCopiesTakeOnlyTheirKinds)
{
    Add("SID1", SID_WAYPOINT, POF_CLIMB, 44.0, 1.0);
    Add("STAR1", STAR_WAYPOINT, POF_DESCENT, 44.0, 2.0);
    Add("STD1", STANDARD_WAYPOINT, POF_CRUISE, 44.0, 3.0);
    Add("MAPP1", MAPP_WAYPOINT, POF_APPROACH, 44.0, 4.0);
    Route().UpdateAllWayPoints();
    using Copy = void (CDualFmc::*)(int, CWayPoint*);
    // The copy methods share one signature, so a row can name the one it tests. unique_ptr has no
    // ->* operator, hence the calls through get().
    struct Case {
        const char* what;
        Copy copy;
        int slot;
        const char* name;  // the caller's waypoint afterwards
    };
    // The SID and STAR copies also accept a standard waypoint, but not each other's kind; the
    // missed approach copy refuses a standard one. A slot outside the plan, 9 or -1, copies
    // nothing, and the caller's waypoint keeps the name NONE it was given.
    const Case cases[] = {
        {"SID of a SID", &CDualFmc::CopySidWaypoint, 0, "SID1"},
        {"SID of a standard", &CDualFmc::CopySidWaypoint, 2, "STD1"},
        {"SID of a STAR", &CDualFmc::CopySidWaypoint, 1, "NONE"},
        {"STAR of a STAR", &CDualFmc::CopyStarWaypoint, 1, "STAR1"},
        {"STAR of a standard", &CDualFmc::CopyStarWaypoint, 2, "STD1"},
        {"STAR of a SID", &CDualFmc::CopyStarWaypoint, 0, "NONE"},
        {"missed approach of its own", &CDualFmc::CopyMissedApproachWaypoint, 3, "MAPP1"},
        {"missed approach of a standard", &CDualFmc::CopyMissedApproachWaypoint, 2, "NONE"},
        {"beyond the plan", &CDualFmc::CopySidWaypoint, 9, "NONE"},
        {"before the plan", &CDualFmc::CopySidWaypoint, -1, "NONE"},
    };
    for (const Case& c : cases) {
        CWayPoint out;
        out.SetName("NONE");
        (fmc.get()->*c.copy)(c.slot, &out);
        EXPECT_STREQ(out.GetName(), c.name) << c.what;
    }
    (fmc.get()->*cases[0].copy)(0, nullptr);
}

TEST_F(DualFmcDebugTest, SwitchesSettersAndReads)
{
    EXPECT_EQ(DebugSteering(), 0);
    fmc->EnableDebugMode();
    EXPECT_EQ(DebugSteering(), 1);
    EXPECT_TRUE(Route().KeepSequencedSteps());

    fmc->SetPhaseOfFlight(6);
    EXPECT_EQ(Active().fmsInputs.phaseOfFlight, 6);
    fmc->SetPerfFreeze(1);
    EXPECT_EQ(ActivePerfRecord().perfFreeze, 1);

    Perf().SetZfw(150.0);
    // The setter takes thousands and the getter returns units: 150.0 comes back as 150000. The
    // copies in the performance record are checked after their getters have run.
    EXPECT_DOUBLE_EQ(fmc->GetZfw(), 150000.0);
    EXPECT_DOUBLE_EQ(ActivePerfRecord().zfwCopy, 150000.0);
    EXPECT_DOUBLE_EQ(fmc->GetBlockFuel(), Perf().GetBlockFuel());
    EXPECT_DOUBLE_EQ(ActivePerfRecord().blockFuelCopy, Perf().GetBlockFuel());

    std::memcpy(Active().toIdent, "LFMNX", 5);  // filled to its end
    EXPECT_STREQ(fmc->GetDestinationIdent(), "LFMNX");
    EXPECT_STREQ(fmc->GetDestinationName(), "");
    GeoPosition position{1.0, 2.0};
    EXPECT_FALSE(fmc->GetDestinationPosition(position));
    EXPECT_EQ(position.longitude, 1.0) << "left alone without a destination";

    Active().routeLengthLatched = 1000.0;
    Active().distanceToDestination = 500.0;
    Active().vapp = 70.0;
    Active().destinationElevation = 12.0;
    EXPECT_EQ(fmc->GetRouteLength(), 1000.0);
    EXPECT_EQ(fmc->GetDistanceToDestination(), 500.0);
    EXPECT_EQ(fmc->GetVapp(), 70.0);
    // 457.2 m is 1500 ft. The test enters no acceleration altitude, so this is what the getter
    // gives on its own.
    EXPECT_DOUBLE_EQ(fmc->GetAccelerationAltitude(), 457.2);
    EXPECT_EQ(fmc->GetDestinationElevation(), 12.0);
    EXPECT_FALSE(fmc->HasDiscontinuity());
    EXPECT_FALSE(fmc->IsInHold());
}

}  // namespace
