// VERT REV: the lines by the revised waypoint, the constraint, speed-limit
// and constant-Mach entries, and the page links.
#include "fmgs/mcdu/fpln/VerticalRevisionPage.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PlanManagersFixture.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

using namespace McduKey;

constexpr double kKnot = kMetresPerSecondPerKnot;
constexpr double kFoot = kMetresPerDisplayFoot;

// The tests revise one waypoint of the fixture's plan at a time: ALPHA lies in the climb, BRAVO
// and CHARL in the cruise and DELTA in the descent. Entries are checked on the waypoint itself or
// in the shared page block.
class VerticalRevisionTest : public PlanManagersFixture {
protected:
    CVerticalRevisionPage vert;

    void SetUp() override
    {
        PlanManagersFixture::SetUp();
        ASSERT_TRUE(vert.Initialise(shm.get(), Links()));
        vert.SetPlanManagers(route.get(), manager.get());
        // Climb and descent get different limits, 250/10000 and 240/9000, so the text shown tells
        // which one the page picked. Both are stored in metres per second and metres.
        page->climbSpeedLimit = 250 * kKnot;
        page->climbSpeedLimitAltitude = 10000 * kFoot;
        page->descentSpeedLimit = 240 * kKnot;
        page->descentSpeedLimitAltitude = 9000 * kFoot;
    }

    // The first frame on the page, at the waypoint named.
    int Enter(const char* ident, int id = McduPageId::kVerticalRevision)
    {
        page->revisionSlot = SlotOf(ident);
        CMcduBasePage::SetPreviousPage(McduPageId::kFlightPlan);
        return vert.Update(kNoKey, "", id);
    }

    // The text typed on one frame, the key pressed on the next.
    int Press(int key, const char* text, int id = McduPageId::kVerticalRevision)
    {
        CMcduBasePage::SetPreviousPage(id);
        vert.Update(kNoKey, text, id);
        return vert.Update(key, text, id);
    }

    // The page takes the text as a deletion by the flag, and sets the flag back to 0 once it has
    // handled it.
    void Clear(int key)
    {
        page->ClearSet[0] = 1;
        Press(key, "CLR");
    }

    waypoint Record(const char* ident)
    {
        waypoint r{};
        route->AcquireWayPoint(r, Named(ident)->GetUniqueId());
        return r;
    }
};

TEST_F(VerticalRevisionTest, LinesFollowThePhaseAndKindOfTheRevisedWaypoint)
{
    struct Case {
        const char* name;
        const char* ident;
        int kind;   // -1: as the plan has it
        int phase;  // -1: as the plan has it
        const char* label1;
        const char* data1;
        const char* label2;
        const char* label3;
        const char* data5;
    };
    // Level phases count with their neighbours: level climb at BRAVO shows the cruise lines. The
    // waypoint kind goes before the phase: DELTA as a runway shows the climb limit although it
    // lies in the descent. Without a phase only the wind, step and return lines are left.
    const Case cases[] = {
        {"climb", "ALPHA", -1, -1, " CLB SPD LIM", "250/10000", " SPD CSTR      ALT CSTR", "", "<RETURN"},
        {"take-off", "ALPHA", -1, POF_TAKEOFF, " CLB SPD LIM", "250/10000", " SPD CSTR      ALT CSTR", "", "<RETURN"},
        {"descent", "DELTA", -1, -1, " DSC SPD LIM", "240/9000", " SPD CSTR      ALT CSTR", "", "<RETURN"},
        {"approach", "DELTA", -1, POF_APPROACH, " DSC SPD LIM", "240/9000", " SPD CSTR      ALT CSTR", "", "<RETURN"},
        {"cruise", "BRAVO", -1, -1, "", "", "", "MACH/START WPT", "<RETURN"},
        {"level climb", "BRAVO", -1, POF_CLIMB_LEVEL, "", "", "", "MACH/START WPT", "<RETURN"},
        // A runway waypoint shows the climb limit alone and leaves row 5 blank.
        {"runway", "DELTA", RUNWAY_WAYPOINT, -1, " CLB SPD LIM", "250/10000", "", "", ""},
        {"runway end", "DELTA", END_RWY_WAYPOINT, -1, " CLB SPD LIM", "250/10000", "", "", ""},
        {"no phase", "ALPHA", -1, POF_NONE, "", "", "", "", "<RETURN"},
    };
    // For a line of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
    // text is erased and compares equal to "".
    auto trim = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        // The -1 of the table is tested before the cast, so it never reaches the waypoint as a
        // kind or phase.
        if (c.kind >= 0)
            Named(c.ident)->SetType(static_cast<waypoint_type>(c.kind));
        if (c.phase >= 0)
            Named(c.ident)->SetPhase(static_cast<waypoint_pof>(c.phase));
        EXPECT_EQ(Enter(c.ident), McduPageId::kVerticalRevision);
        EXPECT_EQ(trim(Label(1)), c.label1);
        // Only the left half is compared, since the right half of the line belongs to another
        // field.
        EXPECT_EQ(trim(Data(1).substr(0, 15)), c.data1);
        EXPECT_EQ(trim(Label(2)), c.label2);
        EXPECT_EQ(trim(Label(3)), c.label3);
        EXPECT_EQ(trim(Data(5)), c.data5);
        EXPECT_EQ(trim(Data(4)), "<WIND         STEP ALTS>");
        EXPECT_EQ(page->slewActive[0], 1);
    }
}

TEST_F(VerticalRevisionTest, TitleNamesTheWaypointInGreenOnTheActivePlanAndWhiteOnTheSecondary)
{
    Enter("ALPHA");
    EXPECT_EQ(Title(), "       VERT REV ALPHA    ");
    // The title has seven blanks, "VERT REV" and one more blank before the ident, so ALPHA takes
    // columns 16 to 20.
    EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine).substr(16, 5), "GGGGG");

    CVerticalRevisionPage sec;
    ASSERT_TRUE(sec.Initialise(shm.get(), Links(true)));
    sec.SetPlanManagers(route.get(), manager.get());
    CMcduBasePage::SetPreviousPage(McduPageId::kSecFlightPlan);
    sec.Update(kNoKey, "", McduPageId::kSecVerticalRevision);
    EXPECT_EQ(mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine).substr(16, 5), "WWWWW");
}

TEST_F(VerticalRevisionTest, ASlotWithoutWaypointLeavesTheScreenAndTheKeysAlone)
{
    // No waypoint of the plan has this slot. L6 would otherwise lead back to the flight plan, so
    // staying here shows that the keys are ignored too.
    page->revisionSlot = 200;
    CMcduBasePage::SetPreviousPage(McduPageId::kFlightPlan);
    EXPECT_EQ(vert.Update(kNoKey, "", McduPageId::kVerticalRevision), McduPageId::kVerticalRevision);
    EXPECT_EQ(vert.Update(kL6, "", McduPageId::kVerticalRevision), McduPageId::kVerticalRevision);
    EXPECT_EQ(Title(), std::string(25, ' '));
    EXPECT_EQ(Data(4), std::string(25, ' '));
}

TEST_F(VerticalRevisionTest, ExistingConstraintsShowInTheConstraintColour)
{
    struct Case {
        const char* name;
        int constraint;
        double speed;     // m/s or Mach
        double altitude;  // m
        double missedBy;  // m
        const char* speedText;
        const char* altitudeText;
        const char* errorText;
    };
    // With a transition altitude of 6000 ft, 10000 ft shows as FL100 and 5000 ft as plain feet.
    // The miss is stored in metres and shown in feet: 30 m gives 98 and -15 m gives -49. It
    // appears only with an altitude constraint, where 0 is shown as a figure and not left blank.
    // The speed field holds either metres per second or a Mach number.
    const Case cases[] = {
        {"speed and altitude above transition", SPD_AT_ALT, 250 * kKnot, 10000 * kFoot, 30.0, "250", "FL100", "98"},
        {"altitude below transition", AT_ALT, 0.0, 5000 * kFoot, 0.0, "*[  ]", " 5000", "0"},
        {"Mach constraint", SPD_CSTR, 0.78, 0.0, 0.0, ".78", "*[  ]", ""},
        {"ignored constraint keeps its altitude", CSTR_IGNORE, 0.0, 12000 * kFoot, -15.0, "*[  ]", "FL120", "-49"},
        {"none", NO_CSTR, 0.0, 0.0, 0.0, "*[  ]", "*[  ]", ""},
    };
    auto trim = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        page->originTransitionAltitude = 6000 * kFoot;
        CWayPoint* w = Named("ALPHA");
        w->SetTgtAlt(c.altitude);
        w->SetCstrType(c.constraint);
        if (c.speed > 0.0)
            w->SetSpdCstr(c.speed);
        w->SetCstrMissedBy(c.missedBy);
        Enter("ALPHA");
        EXPECT_EQ(trim(Data(2).substr(0, 15)), c.speedText);
        EXPECT_EQ(trim(Data(2).substr(18)), c.altitudeText);
        EXPECT_EQ(trim(Data(3).substr(18)), c.errorText);
        // The first column is P when a speed is shown and C when the empty entry box is.
        EXPECT_EQ(DataColours(2).substr(0, 1), std::string(c.speed > 0.0 ? "P" : "C"));
    }
}

TEST_F(VerticalRevisionTest, SpeedAndAltitudeEntriesSetTheConstraintsAndClrRemovesThem)
{
    Enter("ALPHA");
    // The leading plus asks for "at or above", and 120 is read as a flight level, 12000 ft. The
    // speed entered next is joined to it, which turns ABOVE_ALT into SPD_ABOVE_ALT without
    // touching the altitude.
    Press(kR3, "+120");
    EXPECT_EQ(Named("ALPHA")->GetCstrType(), ABOVE_ALT);
    EXPECT_NEAR(Named("ALPHA")->GetTgtAlt(), 12000 * kFoot, 1e-6);
    Press(kL3, "250");
    EXPECT_EQ(Named("ALPHA")->GetCstrType(), SPD_ABOVE_ALT);
    EXPECT_NEAR(Named("ALPHA")->GetSpdCstr(), 250 * kKnot, 1e-9);
    // The lines show the waypoint as the frame found it: the next frame shows the entry.
    vert.Update(kNoKey, "", McduPageId::kVerticalRevision);
    EXPECT_EQ(Data(2), "250               FL120  ");

    // Clearing one half keeps the other: the type falls back to ABOVE_ALT, and only clearing the
    // altitude as well gives NO_CSTR.
    Clear(kL3);
    EXPECT_EQ(Named("ALPHA")->GetCstrType(), ABOVE_ALT);
    EXPECT_NEAR(Named("ALPHA")->GetTgtAlt(), 12000 * kFoot, 1e-6);
    EXPECT_EQ(page->ClearSet[0], 0);
    Clear(kR3);
    EXPECT_EQ(Named("ALPHA")->GetCstrType(), NO_CSTR);
}

TEST_F(VerticalRevisionTest, RefusedConstraintEntriesLeaveTheWaypointAlone)
{
    Enter("ALPHA");
    // The waypoint starts without a constraint and each refusal leaves it so, which is why the
    // texts can follow each other without a new plan.
    const char* speeds[] = {"100", "350", ".14", "2500", "ABC"};
    for (const char* text : speeds) {
        Press(kL3, text);
        EXPECT_EQ(Named("ALPHA")->GetCstrType(), NO_CSTR) << text;
    }
    Press(kR3, "410");
    EXPECT_EQ(Named("ALPHA")->GetCstrType(), NO_CSTR);
    EXPECT_EQ(Posted(), "OUT OF RANGE");
}

TEST_F(VerticalRevisionTest, ASpeedLimitWaitsForClbOrDesAndIsForgottenWhenThePageIsLeft)
{
    Enter("ALPHA");
    // Unlike a constraint, the typed limit shows in the same frame, and row 6 changes from the
    // return prompt to the CLB and DES choice. Nothing is written to the request fields yet.
    EXPECT_EQ(Press(kL2, "280/12000"), McduPageId::kVerticalRevision);
    EXPECT_EQ(Data(1).substr(0, 9), "280/12000");
    EXPECT_EQ(Data(5), "*CLB                DES* ");
    EXPECT_EQ(DataColours(5).substr(0, 4), "MMMM");
    EXPECT_EQ(page->climbSpeedLimitEntryPending, 0);

    // Here L6 confirms for the climb: it raises the climb request with speed and altitude in SI
    // units, leaves the descent request alone and goes back to the flight plan.
    EXPECT_EQ(Press(kL6, ""), McduPageId::kFlightPlan);
    EXPECT_EQ(page->climbSpeedLimitEntryPending, 1);
    EXPECT_NEAR(page->climbSpeedLimitEntry, 280 * kKnot, 1e-9);
    EXPECT_NEAR(page->climbSpeedLimitAltitudeEntry, 12000 * kFoot, 1e-6);
    EXPECT_EQ(page->descentSpeedLimitEntryPending, 0);

    Enter("DELTA");
    Press(kL2, "230/8000");
    Press(kR6, "");
    EXPECT_EQ(page->descentSpeedLimitEntryPending, 1);
    EXPECT_NEAR(page->descentSpeedLimitEntry, 230 * kKnot, 1e-9);

    // Entered, then the page is left and shown again: nothing is sent.
    page->descentSpeedLimitEntryPending = 0;
    Press(kL2, "220/7000");
    Enter("DELTA");
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");
    Press(kR6, "");
    EXPECT_EQ(page->descentSpeedLimitEntryPending, 0);
}

TEST_F(VerticalRevisionTest, ConstantMachFirstEntry)
{
    struct Case {
        const char* text;
        bool stored;
        const char* start;
        const char* message;
    };
    // The Mach range includes both ends: .61 and .85 pass, .6 and .86 do not. Without a start
    // ident the revised waypoint BRAVO becomes the start. A start outside the cruise is refused,
    // and then the Mach is not stored either. Letters count as a Mach out of range, while an empty
    // text is a format error.
    const Case cases[] = {
        {".61", true, "BRAVO", ""},
        {".85", true, "BRAVO", ""},
        {".78/CHARL", true, "CHARL", ""},
        {".6", false, "", "OUT OF RANGE"},
        {".86", false, "", "OUT OF RANGE"},
        {"ABC", false, "", "OUT OF RANGE"},
        {".78/ALPHA", false, "", "NOT ALLOWED"},
        {".78/ZULU", false, "", "NOT ALLOWED"},
        {"", false, "", "FORMAT ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Renew();
        Enter("BRAVO");
        Press(kL4, c.text);
        EXPECT_EQ(page->cmsMachEntered, c.stored ? 1 : 0);
        EXPECT_EQ(page->cmsFromEntered, c.stored ? 1 : 0);
        EXPECT_EQ(std::string(page->cmsFromIdent), c.start);
        EXPECT_EQ(Posted(), c.message);
    }
}

TEST_F(VerticalRevisionTest, ConstantMachLaterEntriesChangeTheMachOrTheStart)
{
    Enter("BRAVO");
    Press(kL4, ".78");
    EXPECT_EQ(Label(3), "MACH/START WPT  END WPT  ");
    EXPECT_EQ(Data(3), "0.78/BRAVO      @@@@@@@  ");

    struct Step {
        const char* text;
        double mach;
        const char* start;
    };
    // The steps build on each other, so their order matters. Once a Mach is stored, either half
    // may be changed alone. The last two are refused, .90 for its value and ALPHA for lying
    // outside the cruise, and so keep 0.82 and CHARL.
    const Step steps[] = {
        {"CHARL", 0.78, "CHARL"}, {".80", 0.80, "CHARL"}, {"/BRAVO", 0.80, "BRAVO"},
        {".82/CHARL", 0.82, "CHARL"}, {".90", 0.82, "CHARL"}, {"ALPHA", 0.82, "CHARL"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        Press(kL4, s.text);
        EXPECT_NEAR(page->cmsMach, s.mach, 1e-12);
        EXPECT_EQ(std::string(page->cmsFromIdent), s.start);
    }
}

TEST_F(VerticalRevisionTest, EndWaypointMustBeACruiseWaypointAndClrClearsTheWholeRequest)
{
    Enter("BRAVO");
    Press(kR4, "ALPHA");
    EXPECT_EQ(page->cmsToEntered, 0);
    EXPECT_EQ(Posted(), "NOT ALLOWED");
    Press(kL4, ".78");
    Press(kR4, "CHARL");
    EXPECT_EQ(page->cmsToEntered, 1);
    EXPECT_EQ(std::string(page->cmsToIdent), "CHARL");
    EXPECT_EQ(Label(3).substr(16, 7), "END WPT");

    // The flag is raised by hand so that the check below proves the clear reaches it as well. The
    // sum is 0 only when none of the four is set.
    page->cmsSpareFlag = 1;
    Clear(kL4);
    EXPECT_EQ(page->cmsMachEntered + page->cmsFromEntered + page->cmsToEntered + page->cmsSpareFlag, 0);
    // The request also marks waypoints of the plan, so the clear has to take those marks off and
    // not only empty the page fields.
    for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
        EXPECT_FALSE(route->GetWayPoint(s)->IsCms());
    // The entry box is back with the revised waypoint as the proposed start; ten columns cut BRAVO
    // after its fourth letter.
    EXPECT_EQ(Data(3).substr(0, 10), "*[  ]/BRAV");
}

TEST_F(VerticalRevisionTest, MachEntriesAreIgnoredOffTheCruise)
{
    // ALPHA lies in the climb, where row 4 takes no Mach entries, so both keys must leave the
    // request empty.
    Enter("ALPHA");
    Press(kL4, ".78");
    Press(kR4, "CHARL");
    EXPECT_EQ(page->cmsMachEntered + page->cmsToEntered, 0);
}

TEST_F(VerticalRevisionTest, KeysLeadToTheirPagesOnlyAfterARelease)
{
    struct Case {
        const char* ident;
        int phase;  // -1: as planned
        int key;
        int active;
        int secondary;
    };
    // L5 follows the phase to the climb, cruise or descent wind page, level phases going with
    // their climb or descent; without a phase there is nowhere to go and the page stays. Both
    // plans share one RTA page, while the other links have a secondary counterpart. L1 and R1 lead
    // nowhere.
    const Case cases[] = {
        {"ALPHA", -1, kL5, McduPageId::kClimbWind, McduPageId::kSecClimbWind},
        {"ALPHA", POF_CLIMB_LEVEL, kL5, McduPageId::kClimbWind, McduPageId::kSecClimbWind},
        {"BRAVO", -1, kL5, McduPageId::kCruiseWind, McduPageId::kSecCruiseWind},
        {"DELTA", -1, kL5, McduPageId::kDescentWind, McduPageId::kSecDescentWind},
        {"DELTA", POF_DESCENT_LEVEL, kL5, McduPageId::kDescentWind, McduPageId::kSecDescentWind},
        {"ALPHA", POF_NONE, kL5, McduPageId::kVerticalRevision, McduPageId::kSecVerticalRevision},
        {"ALPHA", -1, kL6, McduPageId::kFlightPlan, McduPageId::kSecFlightPlan},
        {"ALPHA", -1, kR6, McduPageId::kFlightPlan, McduPageId::kSecFlightPlan},
        {"ALPHA", -1, kR2, McduPageId::kRta, McduPageId::kRta},
        {"ALPHA", -1, kR5, McduPageId::kStepAlts, McduPageId::kSecStepAlts},
        {"ALPHA", -1, kL1, McduPageId::kVerticalRevision, McduPageId::kSecVerticalRevision},
        {"ALPHA", -1, kR1, McduPageId::kVerticalRevision, McduPageId::kSecVerticalRevision},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ident << " key " << c.key);
        Renew();
        if (c.phase >= 0)
            Named(c.ident)->SetPhase(static_cast<waypoint_pof>(c.phase));
        Enter(c.ident);
        EXPECT_EQ(Press(c.key, ""), c.active);
        // The same key again without a release frame stays.
        EXPECT_EQ(vert.Update(c.key, "", McduPageId::kVerticalRevision), McduPageId::kVerticalRevision);

        // The secondary plan gets a page object of its own, so the key held on the active page
        // does not block it.
        CVerticalRevisionPage sec;
        ASSERT_TRUE(sec.Initialise(shm.get(), Links(true)));
        sec.SetPlanManagers(route.get(), manager.get());
        CMcduBasePage::SetPreviousPage(McduPageId::kSecFlightPlan);
        sec.Update(kNoKey, "", McduPageId::kSecVerticalRevision);
        // The previous page is set through the base class and shared by all page objects, so it
        // must name the secondary page before the key frame.
        CMcduBasePage::SetPreviousPage(McduPageId::kSecVerticalRevision);
        EXPECT_EQ(sec.Update(c.key, "", McduPageId::kSecVerticalRevision), c.secondary);
    }
}

TEST_F(VerticalRevisionTest, PendingPredictionsLeaveOnlyTheFuelLine)
{
    page->predictionsUnavailable = 1;
    page->destinationEfob = 5000.0;
    // 2345 shows as 2.3 thousand. The title area keeps this figure while the lines below stay
    // blank.
    page->extraFuel.fuel = 2345.0;
    Enter("ALPHA");
    EXPECT_EQ(Label(0).substr(12, 9), "EXTRA=2.3");
    EXPECT_EQ(Label(1), std::string(24, ' ') + " ");
    EXPECT_EQ(Data(5), std::string(24, ' ') + " ");
}

// EXTRA shows the extra fuel the predictions computed, in thousands of the
// display unit, once there is a destination EFOB.
TEST_F(VerticalRevisionTest, ExtraIsTheComputedExtraFuel)
{
    // The factor is static and outlives the test, so it is put back at the end. The loop uses
    // EXPECT and not ASSERT, so a failed case still reaches that line.
    const double factorBefore = CMcduBasePage::GetWeightUnitFactor();
    const struct {
        double efob;
        double extra;  // kg
        double unitFactor;
        const char* shown;
    } cases[] = {
        {5000.0, 2345.0, 1.0, "2.3   "},
        {5000.0, 2345.0, 2.204622622, "5.2   "},
        {5000.0, -1500.0, 1.0, "-1.5  "},
        {5000.0, 123456.0, 1.0, "123.5 "},
        {0.0, 2345.0, 1.0, "----  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        CMcduBasePage::SetWeightUnitFactor(c.unitFactor);
        page->destinationEfob = c.efob;
        page->extraFuel.fuel = c.extra;
        Enter("ALPHA");
        // Twelve columns are "EXTRA=" and a field of six, so the blanks after the figure are
        // checked too.
        EXPECT_EQ(Label(0).substr(12, 12), std::string("EXTRA=") + c.shown);
    }
    CMcduBasePage::SetWeightUnitFactor(factorBefore);
}

}  // namespace
