// Step and target altitudes: the predicted part of the plan, step entry,
// move and clear, the constraint predicates, the climb walk and its helpers,
// and the thrust-reduction and acceleration altitudes.
#include "fmgs/route/CWayPoint.h"
#include "PerfPlanFixture.h"

#include <cmath>
#include <limits>

namespace {

// This is about 0.4 m less than the standard 1,852 m mile. Distances are held in metres, so
// nautical-mile figures are multiplied by it.
constexpr double kNm = 1851.60413505;
// In metres. The steps entered below lie above it (11,600 to 12,500) and most reset altitudes
// below it (10,400, 10,700), so an assertion shows which source an altitude came from.
constexpr double kCruise = 11000.0;

// Shared base for these tests, built on a five-slot plan: LFPG at slot 0, then ALPHA, BRAVO and
// CHARL, with the destination at slot 4. A step starts as a row in page->stepEntries. The manager
// turns that row into a step waypoint in the route, writes the waypoint's id back to the row, and
// marks the waypoints behind it with the row's index and altitude. The helpers look things up by
// name or id because inserting a step shifts the slots after it.
class StepsTest : public PerfPlanFixture {
protected:
    CWayPoint* Named(const char* ident)
    {
        // The slot is looked up on each call, since an inserted or deleted step waypoint moves the
        // later ones. Callers use the result unchecked, so the name must be in the plan.
        const int slot = route->FindSlotByName(ident);
        return slot >= 0 ? route->GetWayPoint(slot) : nullptr;
    }

    // A fresh plan and manager for the next case of a table.
    void Renew()
    {
        // The old manager is destroyed while its route still exists, and the new one is built
        // after the new route. SetUp is called by hand because gtest runs it only once per test.
        // Waypoint pointers taken before this call must be fetched again.
        manager.reset();
        route = std::make_unique<CRouteManager>();
        manager = std::make_unique<CPerformanceManager>();
        SetUp();
    }

    int SlotOf(const char* ident) { return route->FindSlotByName(ident); }

    void Entry(int line, const char* reference, double distance, double altitude, bool descent = false)
    {
        // Only the page row is written. The plan stays as it was until a manager call reads the
        // row, and the row's uniqueId keeps its earlier value. Distance is signed metres along the
        // plan: positive after the reference, negative before it.
        fmgs::StepEntry& e = page->stepEntries[line];
        // 9999 plays a reference id that is not in the plan, the case in which placement has to be
        // refused.
        e.referenceUniqueId = reference != nullptr ? Named(reference)->GetUniqueId() : 9999;
        e.distance = distance;
        e.altitude = altitude;
        e.descent = descent ? 1 : 0;
    }

    // Depends on the id that placement stored in the row, so it gives null once that waypoint has
    // been deleted.
    CWayPoint* StepWaypoint(int line) { return route->AcquireWayPoint(page->stepEntries[line].uniqueId); }

    int CountOf(waypoint_type kind)
    {
        // The whole plan is scanned, so a step waypoint left behind or inserted twice shows up
        // wherever it sits.
        int n = 0;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            n += route->GetWayPoint(s)->GetType() == kind ? 1 : 0;
        return n;
    }

    // Cumulative distances of the plan as it stands now.
    void Measure()
    {
        // Call this again after a step waypoint is inserted or deleted and before cumulative
        // distances are compared.
        route->UpdateAllWayPoints();
        route->UpdateAllWayPoints();
    }

    void CruiseAll()
    {
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s) {
            route->GetWayPoint(s)->SetPhase(POF_CRUISE);
            route->GetWayPoint(s)->SetTgtAlt(kCruise);
        }
        manager->cruiseAltitudeCopy = kCruise;
        page->cruiseAltitudeForSteps = kCruise;
    }
};

} // namespace

// The count equals the slot of the first waypoint that stops prediction, which is itself left out:
// a discontinuity at slot 2 leaves slots 0 and 1, so 2. Runway types are passed over, and the walk
// then ends at the destination in slot 4. With that turned into a standard waypoint, all five
// slots count.
TEST_F(StepsTest, PredictedWaypointsStopAtTheFirstDiscontinuityEndOrTemporaryWaypoint)
{
    struct Case {
        const char* name;
        int slot;  // -1: the fixture plan as it is
        waypoint_type kind;
        int expected;
    };
    const Case cases[] = {
        {"the destination ends the plan", -1, STANDARD_WAYPOINT, 4},
        {"no end at all", 4, STANDARD_WAYPOINT, 5},
        {"runway does not stop", 3, RUNWAY_WAYPOINT, 4},
        {"runway end does not stop", 2, END_RWY_WAYPOINT, 4},
        {"discontinuity", 2, DISC_WAYPOINT, 2},
        {"end of route", 3, END_OF_ROUTE_WAYPOINT, 3},
        {"temporary", 1, TEMPORAY_WAYPOINT, 1},
        {"temporary SID", 2, TEMP_SID_WAYPOINT, 2},
        {"temporary STAR", 3, TEMP_STAR_WAYPOINT, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        waypoint_type saved = STANDARD_WAYPOINT;
        if (c.slot >= 0) {
            // The type is put back after the check, so each case alters a single waypoint of the
            // same plan.
            saved = route->GetWayPoint(c.slot)->GetType();
            route->GetWayPoint(c.slot)->SetType(c.kind);
        }
        EXPECT_EQ(manager->GetNumberOfPredictedWaypoints(), c.expected);
        if (c.slot >= 0)
            route->GetWayPoint(c.slot)->SetType(saved);
    }
}

// The predicates look at the previous constraint type as well as the current one. AT_ALT turned
// CSTR_UNABLE still answers yes to at, above and at-or-above-or-unable, but no to plain
// at-or-above. An unable constraint counts as at-or-below whatever it was before, and loses its
// speed part even when it came from SPD_AT_ALT.
TEST_F(StepsTest, ConstraintPredicates)
{
    struct Case {
        wpt_alt_constraint previous, current;
        // The flags stand in the order of the seven predicate checks in the loop below.
        bool altitude, speed, atOrAbove, atOrBelow, at, above, atOrAboveOrUnable;
    };
    // previous NO CSTR unless the case is about it.
    const Case cases[] = {
        {NO_CSTR, ABOVE_ALT, true, false, true, false, false, true, true},
        {NO_CSTR, AT_ALT, true, false, true, true, true, false, true},
        {NO_CSTR, BELOW_ALT, true, false, false, true, false, false, false},
        {NO_CSTR, NO_CSTR, false, false, false, false, false, false, false},
        {NO_CSTR, CSTR_UNABLE, true, false, false, true, false, false, false},
        {NO_CSTR, CSTR_IGNORE, false, false, false, false, false, false, false},
        {NO_CSTR, SPD_ABOVE_ALT, true, true, true, false, false, true, true},
        {NO_CSTR, SPD_AT_ALT, true, true, true, true, true, false, true},
        {NO_CSTR, SPD_BELOW_ALT, true, true, false, true, false, false, false},
        {NO_CSTR, SPD_CSTR, false, true, false, false, false, false, false},
        // An unable constraint keeps some of what it was.
        {SPD_AT_ALT, CSTR_UNABLE, true, false, false, true, true, true, true},
        {ABOVE_ALT, CSTR_UNABLE, true, false, false, true, false, false, true},
        {SPD_ABOVE_ALT, CSTR_UNABLE, true, false, false, true, false, false, true},
        {BELOW_ALT, CSTR_UNABLE, true, false, false, true, false, false, false},
        // A former AT ALT still counts as at and above.
        {AT_ALT, NO_CSTR, false, false, false, false, true, true, false},
        {AT_ALT, CSTR_UNABLE, true, false, false, true, true, true, true},
        {AT_ALT, BELOW_ALT, true, false, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "previous " << c.previous << " current " << c.current);
        CWayPoint w;
        // Setting the type twice pushes the first value into the previous type. The assertion that
        // follows guards this, because otherwise the row would test a different pair from the one
        // it names.
        w.SetCstrType(c.previous);
        w.SetCstrType(c.current);
        ASSERT_EQ(w.GetPrevCstrType(), c.previous);
        EXPECT_EQ(CPerformanceManager::HasAltitudeConstraint(&w), c.altitude);
        EXPECT_EQ(CPerformanceManager::HasSpeedConstraint(&w), c.speed);
        EXPECT_EQ(CPerformanceManager::IsAtOrAboveConstraint(&w), c.atOrAbove);
        EXPECT_EQ(CPerformanceManager::IsAtOrBelowConstraint(&w), c.atOrBelow);
        EXPECT_EQ(CPerformanceManager::IsAtConstraint(&w), c.at);
        EXPECT_EQ(CPerformanceManager::IsAboveConstraint(&w), c.above);
        EXPECT_EQ(CPerformanceManager::IsAtOrAboveConstraintOrUnable(&w), c.atOrAboveOrUnable);
    }
    // A null waypoint has no constraint of any kind, so callers may pass the content of an empty
    // slot to these predicates.
    EXPECT_FALSE(CPerformanceManager::HasAltitudeConstraint(nullptr));
    EXPECT_FALSE(CPerformanceManager::HasSpeedConstraint(nullptr));
    EXPECT_FALSE(CPerformanceManager::IsAtOrAboveConstraint(nullptr));
    EXPECT_FALSE(CPerformanceManager::IsAtOrBelowConstraint(nullptr));
    EXPECT_FALSE(CPerformanceManager::IsAtConstraint(nullptr));
    EXPECT_FALSE(CPerformanceManager::IsAboveConstraint(nullptr));
    EXPECT_FALSE(CPerformanceManager::IsAtOrAboveConstraintOrUnable(nullptr));
}

// The search starts at the given slot itself and stops before the end slot. It returns the
// altitude of the first altitude constraint, counting an unable one but skipping ignored and
// speed-only ones. With none in range the answer is 304.8 m (1,000 ft), and an empty start slot
// gives 0.
TEST_F(StepsTest, NextConstraintAltitude)
{
    struct Case {
        const char* name;
        int slot, end;
        wpt_alt_constraint alpha, bravo, charlie;
        double expected;
    };
    const Case cases[] = {
        {"nothing ahead", 1, 5, NO_CSTR, NO_CSTR, NO_CSTR, 304.8},
        {"own constraint first", 1, 5, BELOW_ALT, AT_ALT, NO_CSTR, 1000.0},
        {"next one ahead", 1, 5, NO_CSTR, NO_CSTR, ABOVE_ALT, 3000.0},
        {"ignored and speed-only skipped", 1, 5, CSTR_IGNORE, SPD_CSTR, CSTR_UNABLE, 3000.0},
        {"end excludes its slot", 1, 3, NO_CSTR, NO_CSTR, AT_ALT, 304.8},
        {"empty slot", 40, 50, AT_ALT, AT_ALT, AT_ALT, 0.0},
        {"end beyond the plan", 2, 400, NO_CSTR, NO_CSTR, SPD_BELOW_ALT, 3000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each waypoint has its own altitude, so the returned value tells which one was picked:
        // 2000 could only come from BRAVO.
        Named("ALPHA")->SetTgtAlt(1000.0, c.alpha);
        Named("BRAVO")->SetTgtAlt(2000.0, c.bravo);
        Named("CHARL")->SetTgtAlt(3000.0, c.charlie);
        EXPECT_DOUBLE_EQ(manager->GetNextConstraintAltitude(c.slot, c.end), c.expected);
    }
}

// The check compares estimated with target altitude. Being 100 m short of 3,000 marks the
// constraint unable, while 5 m short is within tolerance and brings back the AT_ALT it had before.
// The mark can therefore be undone when a later prediction improves.
TEST_F(StepsTest, ConstraintReachedMarksAndRestores)
{
    CWayPoint* w = Named("BRAVO");
    w->SetTgtAlt(3000.0, AT_ALT);
    w->SetEstAlt(2900.0);
    manager->CheckConstraintReached(SlotOf("BRAVO"));
    EXPECT_EQ(w->GetCstrType(), CSTR_UNABLE);
    w->SetEstAlt(2995.0);
    manager->CheckConstraintReached(SlotOf("BRAVO"));
    EXPECT_EQ(w->GetCstrType(), AT_ALT);
    // A below constraint missed from under it is no fault.
    w->SetTgtAlt(3000.0, BELOW_ALT);
    w->SetEstAlt(1000.0);
    manager->CheckConstraintReached(SlotOf("BRAVO"));
    EXPECT_EQ(w->GetCstrType(), BELOW_ALT);
    // The FROM waypoint is never checked.
    CWayPoint* from = route->GetWayPoint(0);
    from->SetTgtAlt(3000.0, AT_ALT);
    from->SetEstAlt(0.0);
    manager->CheckConstraintReached(0);
    EXPECT_EQ(from->GetCstrType(), AT_ALT);
}

// A distance of less than 2 NM (3,703.2 m) either side of the reference is replaced by 2 NM after
// it. So -3,700 m becomes +3,703.2 m, on the other side of BRAVO, while -5,000 m is far enough
// away and stays.
TEST_F(StepsTest, GeographicStepPlacement)
{
    Measure();
    const double alpha = Named("ALPHA")->GetCumDistance();
    const double bravo = Named("BRAVO")->GetCumDistance();
    // Without real cumulative distances the expected positions below would mean nothing, so the
    // test stops here if the plan was not measured.
    ASSERT_GT(alpha, 10.0);
    struct Case {
        const char* name;
        const char* reference;
        double distance;
        double expectedCum;  // from the plan's start; < 0: refused
    };
    const Case cases[] = {
        {"1000 m after becomes 2 NM", "ALPHA", 1000.0, alpha + 2.0 * kNm},
        {"just under 2 NM before becomes 2 NM after", "BRAVO", -3700.0, bravo + 2.0 * kNm},
        {"5000 m before stays", "BRAVO", -5000.0, bravo - 5000.0},
        {"20 NM after", "ALPHA", 20.0 * kNm, alpha + 20.0 * kNm},
        {"FROM waypoint has no distance", "LFPG", 20.0 * kNm, -1.0},
        {"unknown reference", nullptr, 20.0 * kNm, -1.0},
        {"beyond the plan", "ALPHA", 5000.0 * kNm, -1.0},
        {"before the plan", "ALPHA", -alpha - 5000.0, -1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entry(0, c.reference, c.distance, 11900.0);
        // The row still holds the id of the previous case's waypoint, which has been deleted.
        page->stepEntries[0].uniqueId = 0;
        const bool placed = manager->EnterGeographicStep(0);
        EXPECT_EQ(placed, c.expectedCum >= 0.0);
        if (!placed) {
            // A refused entry must leave the plan without a stray step waypoint.
            EXPECT_EQ(CountOf(STEP_CLIMB_WAYPOINT), 0);
            continue;
        }
        CWayPoint* step = StepWaypoint(0);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->GetType(), STEP_CLIMB_WAYPOINT);
        // The step altitude travels in the waypoint's step distance field: 11,900 here is the
        // altitude entered, not a distance along the route.
        EXPECT_DOUBLE_EQ(step->GetStepDistance(), 11900.0);
        Measure();
        // The tolerance is relative, 0.2 %, so a step 100 km into the plan may be 200 m off.
        EXPECT_NEAR(step->GetCumDistance(), c.expectedCum, 0.002 * c.expectedCum);
        // The alpha and bravo distances were measured without a step, so the plan has to return to
        // that state before the next case.
        route->DeleteThisWayPoint(step->GetUniqueId());
        Measure();
    }
    // Rows run from 0 to 3. These three calls ignore a line outside that range, whereas ClearStep
    // moves it to the nearest row.
    for (const int line : {-1, 4, 1000}) {
        EXPECT_FALSE(manager->EnterGeographicStep(line)) << line;
        manager->EnterStep(line);
        manager->ReapplyStep(line);
    }
    EXPECT_EQ(CountOf(STEP_CLIMB_WAYPOINT), 0);
    // Four placements succeeded above, so this also shows that EnterGeographicStep alone does not
    // raise the flag. EnterStep and ReapplyStep do.
    EXPECT_EQ(manager->stepChanged, 0);

    Entry(1, "BRAVO", 10.0 * kNm, 9000.0, true);
    ASSERT_TRUE(manager->EnterGeographicStep(1));
    EXPECT_EQ(StepWaypoint(1)->GetType(), STEP_DESCENT_WAYPOINT);
}

// EnterStep places the step waypoint, then gives the waypoints behind it the row's index and
// altitude, up to the next step. With steps after ALPHA and BRAVO, BRAVO belongs to row 0 and
// CHARL to row 1.
TEST_F(StepsTest, EnteredStepsGiveTheFollowingWaypointsTheirAltitude)
{
    Measure();
    CruiseAll();
    Entry(0, "ALPHA", 10.0 * kNm, 11900.0);
    manager->EnterStep(0);
    EXPECT_EQ(manager->stepChanged, 1);
    ASSERT_NE(StepWaypoint(0), nullptr);
    // The step sits 10 NM past ALPHA and short of BRAVO, so it takes the slot directly after
    // ALPHA.
    EXPECT_EQ(SlotOf("ALPHA") + 1, route->FindSlotOfUniqueId(page->stepEntries[0].uniqueId));
    // ALPHA lies before the step and keeps index -1, which means no step applies.
    EXPECT_EQ(Named("ALPHA")->GetStepIndex(), -1);
    for (const char* ident : {"BRAVO", "CHARL"}) {
        EXPECT_EQ(Named(ident)->GetStepIndex(), 0) << ident;
        EXPECT_DOUBLE_EQ(Named(ident)->GetStepAltitude(), 11900.0) << ident;
    }

    // A second step takes over from its own step waypoint on.
    Entry(1, "BRAVO", 10.0 * kNm, 12500.0);
    manager->EnterStep(1);
    EXPECT_EQ(Named("BRAVO")->GetStepIndex(), 0);
    EXPECT_EQ(Named("CHARL")->GetStepIndex(), 1);
    EXPECT_DOUBLE_EQ(Named("CHARL")->GetStepAltitude(), 12500.0);

    // Reapplying a changed altitude reaches only that step's waypoints.
    page->stepEntries[0].altitude = 11600.0;
    // EnterStep has already raised the flag, so it is lowered here to show that ReapplyStep raises
    // it by itself.
    manager->stepChanged = 0;
    manager->ReapplyStep(0);
    EXPECT_EQ(manager->stepChanged, 1);
    EXPECT_DOUBLE_EQ(Named("BRAVO")->GetStepAltitude(), 11600.0);
    EXPECT_DOUBLE_EQ(Named("CHARL")->GetStepAltitude(), 12500.0);

    // Rows moved up on STEP ALTS carry their waypoints along.
    page->stepEntries[0] = page->stepEntries[1];
    // The arguments are the row moved to, then the row moved from. The caller copies the row
    // contents first, and this call then changes index 1 to 0 on the waypoints that followed the
    // old row.
    manager->CopyStepAltitude(0, 1);
    EXPECT_EQ(Named("CHARL")->GetStepIndex(), 0);
    EXPECT_DOUBLE_EQ(Named("CHARL")->GetStepAltitude(), 12500.0);
}

TEST_F(StepsTest, ClearingAStep)
{
    struct Case {
        const char* name;
        int line;
        double altitude;
        bool failed;
        double reset;
        bool stepWaypointKept;
    };
    const double step1 = 11600.0;
    const Case cases[] = {
        {"step 0 to the cruise copy", 0, 0.0, false, kCruise, false},
        {"step 0 to a given altitude", 0, 10400.0, false, 10400.0, false},
        {"step 0 failed", 0, 10400.0, true, 10400.0, true},
        {"step 2 to step 1", 2, 10400.0, false, step1, false},
        {"step 2 failed", 2, 0.0, true, step1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renew();
        Measure();
        CruiseAll();
        // Steps after ALPHA (line), BRAVO (line + 1); step 1's altitude for the reset of step 2.
        page->stepEntries[1].altitude = step1;
        Entry(c.line, "ALPHA", 10.0 * kNm, 11900.0);
        manager->EnterStep(c.line);
        Entry(c.line + 1, "BRAVO", 10.0 * kNm, 12500.0);
        manager->EnterStep(c.line + 1);
        ASSERT_EQ(Named("BRAVO")->GetStepIndex(), c.line);
        // Read before the clear, so the lookup below does not depend on what ClearStep leaves in
        // the row.
        const int stepId = page->stepEntries[c.line].uniqueId;

        manager->ClearStep(c.line, c.altitude, c.failed);

        CWayPoint* bravo = Named("BRAVO");
        if (c.line >= 1) {
            EXPECT_EQ(bravo->GetStepIndex(), c.line);
            EXPECT_DOUBLE_EQ(bravo->GetStepAltitude(), c.reset);
        } else {
            EXPECT_EQ(bravo->GetStepIndex(), -1);
            EXPECT_DOUBLE_EQ(bravo->GetTgtAlt(), c.reset);
        }
        EXPECT_EQ(route->AcquireWayPoint(stepId) != nullptr, c.stepWaypointKept);
        // The next step is now reached from the reset altitude, so its target, level and estimated
        // altitudes all have to follow.
        CWayPoint* next = StepWaypoint(c.line + 1);
        ASSERT_NE(next, nullptr);
        EXPECT_DOUBLE_EQ(next->GetTgtAlt(), c.reset);
        EXPECT_DOUBLE_EQ(next->GetLevelAlt(), c.reset);
        EXPECT_DOUBLE_EQ(next->GetEstAlt(), c.reset);
        // The next step keeps its own waypoints.
        EXPECT_EQ(Named("CHARL")->GetStepIndex(), c.line + 1);
    }
}

TEST_F(StepsTest, ClearToCruiseAndLastStepLine)
{
    Measure();
    CruiseAll();
    // Made different from cruiseAltitudeCopy (11,000), so the 10,700 expected below proves which
    // field is used.
    page->cruiseAltitudeForSteps = 10700.0;
    Entry(0, "ALPHA", 10.0 * kNm, 11900.0);
    manager->EnterStep(0);
    manager->ClearStepToCruise(0);
    EXPECT_EQ(Named("BRAVO")->GetStepIndex(), -1);
    EXPECT_DOUBLE_EQ(Named("BRAVO")->GetTgtAlt(), 10700.0);
    EXPECT_EQ(CountOf(STEP_CLIMB_WAYPOINT), 0);

    // The last line has no next step; an out-of-range line is the nearest one.
    Entry(3, "ALPHA", 10.0 * kNm, 11900.0);
    manager->EnterStep(3);
    manager->ClearStep(7, 0.0, false);
    EXPECT_EQ(Named("BRAVO")->GetStepIndex(), 3);
    EXPECT_DOUBLE_EQ(Named("BRAVO")->GetStepAltitude(), page->stepEntries[2].altitude);
    EXPECT_EQ(CountOf(STEP_CLIMB_WAYPOINT), 0);
}

TEST_F(StepsTest, SequencedStepNotFlownIsClearedAsFailed)
{
    Measure();
    CruiseAll();
    Entry(0, "ALPHA", 10.0 * kNm, 11900.0);
    manager->EnterStep(0);
    CWayPoint* step = StepWaypoint(0);
    ASSERT_NE(step, nullptr);
    // A value unlike the cruise altitude: the 10,400 found on BRAVO and CHARL below shows that the
    // reset altitude comes from the step waypoint's own target.
    step->SetTgtAlt(10400.0);
    page->fmsInputs.fcuAltitude = 350;  // FL350 selected: the step to 11,900 m was not flown
    page->stepDeleted = 0;
    route->CheckSequencedStep(step);
    EXPECT_EQ(page->stepDeleted, 1);
    for (const char* ident : {"BRAVO", "CHARL"}) {
        EXPECT_EQ(Named(ident)->GetStepIndex(), -1) << ident;
        EXPECT_DOUBLE_EQ(Named(ident)->GetTgtAlt(), 10400.0) << ident;
        EXPECT_DOUBLE_EQ(Named(ident)->GetEstAlt(), 10400.0) << ident;
    }
    EXPECT_NE(route->AcquireWayPoint(page->stepEntries[0].uniqueId), nullptr) << "the route manager keeps it";
}

// MoveStep replaces the step waypoint with a new one at the row's new position. BRAVO, now ahead
// of the step, returns to the cruise altitude for steps, while CHARL is still behind it and keeps
// 11,900.
TEST_F(StepsTest, MovingAStepCancelsItBeforeAndAppliesItAfter)
{
    Measure();
    CruiseAll();
    Entry(0, "ALPHA", 10.0 * kNm, 11900.0);
    manager->EnterStep(0);
    // MoveStep writes the new waypoint's id over this one, so it is saved to check that the old
    // waypoint is gone.
    const int oldId = page->stepEntries[0].uniqueId;
    ASSERT_EQ(Named("BRAVO")->GetStepIndex(), 0);

    // Moved to 5 NM after BRAVO.
    page->cruiseAltitudeForSteps = 10700.0;
    // The row still refers to ALPHA, so the distance is the leg from ALPHA to BRAVO plus 5 NM.
    const double beyondBravo = Named("BRAVO")->GetCumDistance() - Named("ALPHA")->GetCumDistance() + 5.0 * kNm;
    page->stepEntries[0].distance = beyondBravo;
    manager->MoveStep(0);
    EXPECT_EQ(route->AcquireWayPoint(oldId), nullptr);
    ASSERT_NE(StepWaypoint(0), nullptr);
    EXPECT_EQ(route->FindSlotOfUniqueId(page->stepEntries[0].uniqueId), SlotOf("BRAVO") + 1);
    EXPECT_EQ(Named("BRAVO")->GetStepIndex(), -1);
    EXPECT_DOUBLE_EQ(Named("BRAVO")->GetTgtAlt(), 10700.0);
    EXPECT_EQ(Named("CHARL")->GetStepIndex(), 0);
    EXPECT_DOUBLE_EQ(Named("CHARL")->GetStepAltitude(), 11900.0);
    EXPECT_EQ(CountOf(STEP_CLIMB_WAYPOINT), 1);
}

TEST_F(StepsTest, CancelStepFallsBackToThePreviousLine)
{
    CWayPoint* w = Named("BRAVO");
    page->cruiseAltitudeForSteps = 10700.0;
    page->stepEntries[0].altitude = 11300.0;
    page->stepEntries[2].altitude = 12200.0;
    struct Case {
        int line;
        int index;
        double stepAltitude, targetAltitude;
    };
    const Case cases[] = {{0, -1, -1.0, 10700.0}, {1, 1, 11300.0, 0.0}, {3, 3, 12200.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // 9999 matches no expected altitude, so a step altitude that was not rewritten would fail
        // the check.
        w->SetStep(c.line, 9999.0);
        w->SetTgtAlt(0.0);
        manager->CancelStep(c.line, w);
        EXPECT_EQ(w->GetStepIndex(), c.index);
        EXPECT_DOUBLE_EQ(w->GetStepAltitude(), c.stepAltitude);
        EXPECT_DOUBLE_EQ(w->GetTgtAlt(), c.targetAltitude);
    }
    manager->CancelStep(1, nullptr);
}

// The walk keeps its state in the result: a call for one slot climbs on from the altitude the
// previous call left there. Slots must therefore be taken in ascending order, and each new
// scenario first calls slot 0 to return to the start altitude.
TEST_F(StepsTest, TargetAltitudeWalk)
{
    // The distance to go and the leg distances are all 30 km, so the climb on a leg does not
    // depend on which of them is used.
    route->SetDistanceToGo(30000.0);
    page->cruiseAltitude = kCruise;
    page->fmsInputs.altitude = 600.0f;
    for (int s = 1; s < 4; ++s) {
        route->GetWayPoint(s)->SetTgtVtas(140.0);
        route->GetWayPoint(s)->SetRouteDistance(30000.0);
    }
    route->GetWayPoint(0)->SetTgtAlt(120.0);
    CPerformanceManager::TargetAltitudeResult r{};

    // Start: the origin before take-off, the aircraft in flight.
    page->fmsInputs.phaseOfFlight = CPerformanceManager::PREFLIGHT;
    manager->ComputeTargetAltitude(r, 0, 4);
    EXPECT_DOUBLE_EQ(r.altitude, 120.0);
    EXPECT_DOUBLE_EQ(r.targetAltitude, 120.0);
    page->fmsInputs.phaseOfFlight = CPerformanceManager::CLIMB;
    manager->ComputeTargetAltitude(r, 0, 4);
    EXPECT_DOUBLE_EQ(r.altitude, 600.0);
    EXPECT_EQ(r.waypoint, route->GetWayPoint(0));

    // Unconstrained: towards the cruise altitude; 30 km at 140 m/s is 214 s of climb, at 1,000 to 6,000 ft/min.
    manager->ComputeTargetAltitude(r, 1, 4);
    EXPECT_DOUBLE_EQ(r.targetAltitude, kCruise);
    // 196.848 converts ft/min to m/s, so the bounds are about 1,687 m and 7,123 m.
    EXPECT_GT(r.altitude, 600.0 + 214.0 * 1000.0 / 196.848);
    EXPECT_LT(r.altitude, 600.0 + 214.0 * 6000.0 / 196.848);
    const double afterAlpha = r.altitude;
    manager->ComputeTargetAltitude(r, 2, 4);
    EXPECT_GT(r.altitude, afterAlpha);
    EXPECT_LE(r.altitude, kCruise);

    // A constraint ahead caps the climb.
    Named("CHARL")->SetTgtAlt(2000.0, BELOW_ALT);
    manager->ComputeTargetAltitude(r, 0, 4);
    manager->ComputeTargetAltitude(r, 1, 4);
    EXPECT_DOUBLE_EQ(r.targetAltitude, 2000.0);
    EXPECT_DOUBLE_EQ(r.altitude, 2000.0);
    // Its own constraint likewise.
    manager->ComputeTargetAltitude(r, 3, 4);
    EXPECT_DOUBLE_EQ(r.targetAltitude, 2000.0);
    EXPECT_DOUBLE_EQ(r.altitude, 2000.0);
    // Beyond the end slot it is not seen.
    manager->ComputeTargetAltitude(r, 0, 4);
    // CHARL is at slot 3 and the end slot is excluded, so its 2,000 m no longer limits the climb.
    manager->ComputeTargetAltitude(r, 1, 3);
    EXPECT_DOUBLE_EQ(r.targetAltitude, kCruise);

    // An unable constraint keeps its own target.
    Named("ALPHA")->SetTgtAlt(1500.0, CSTR_UNABLE);
    Named("CHARL")->SetTgtAlt(2000.0, NO_CSTR);
    manager->ComputeTargetAltitude(r, 0, 4);
    manager->ComputeTargetAltitude(r, 1, 4);
    EXPECT_DOUBLE_EQ(r.targetAltitude, 1500.0);

    // An empty slot clears the result to a null waypoint and zero altitudes, so the next call
    // cannot climb on from it without a restart.
    manager->ComputeTargetAltitude(r, 60, 70);
    EXPECT_EQ(r.waypoint, nullptr);
    EXPECT_DOUBLE_EQ(r.altitude, 0.0);
    EXPECT_DOUBLE_EQ(r.targetAltitude, 0.0);
}

TEST_F(StepsTest, ClimbHelpersArePhysical)
{
    // A330 at 200 t, 280 kt TAS near 3000 m: a few degrees of climb.
    const double angle = manager->GetClimbAngle(3000.0, 200000.0, 144.0);
    EXPECT_GT(angle, 2.0);
    EXPECT_LT(angle, 10.0);
    EXPECT_LT(manager->GetClimbAngle(3000.0, 240000.0, 144.0), angle);
    EXPECT_LT(manager->GetClimbAngle(9000.0, 200000.0, 144.0), angle);
    // To FL100 from the ground at the sea-level angle: 5 to 30 NM.
    const double distance = manager->GetClimbDistance(0.0, 3048.0, 200000.0, 144.0);
    EXPECT_GT(distance, 5.0 * kNm);
    EXPECT_LT(distance, 30.0 * kNm);
    // The distance is the height gained over the tangent of the angle at the start altitude. That
    // one angle serves the whole climb, although the angle falls with altitude.
    EXPECT_NEAR(distance, 3048.0 / std::tan(manager->GetClimbAngle(0.0, 200000.0, 144.0) * M_PI / 180.0), 1e-6);
    // Without a speed the angle stays in its bounds.
    for (const double tas : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        const double a = manager->GetClimbAngle(3000.0, 200000.0, tas);
        EXPECT_GE(a, 0.1) << tas;
        EXPECT_LE(a, 22.0) << tas;
    }
    // The altitude reached is the rate over the time of the distance.
    const double rate = manager->GetClimbRateAt(3000.0, 200000.0, 144.0);
    // 14,400 m at 144 m/s takes 100 s, so the gain is 100 times the rate in m/s. The leg check
    // below uses the same figures and must give the same altitude.
    const CPerformanceManager::AltitudeAfterQuery query{3000.0, 14400.0, 144.0, {3000.0, 144.0, 200000.0, 1.0}};
    EXPECT_NEAR(manager->GetAltitudeAfter(query), 3000.0 + rate * 100.0, 1e-6);
    // A leg flown at the waypoint's speed over its route distance.
    CWayPoint* w = Named("ALPHA");
    w->SetTgtVtas(144.0);
    w->SetRouteDistance(14400.0);
    EXPECT_NEAR(manager->GetLegEndAltitude(3000.0, w, 200000.0), 3000.0 + rate * 100.0, 1e-6);
    // Without a waypoint there is no leg to fly, so the start altitude comes back unchanged.
    EXPECT_DOUBLE_EQ(manager->GetLegEndAltitude(3000.0, nullptr, 200000.0), 3000.0);
}

// The default is 457.2 m (1,500 ft). With an origin and destination set, an entry is kept between
// the origin elevation plus 121.92 m (400 ft) and 10,000 m: 450 at an elevation of 400 becomes
// 521.92. A NaN entry gives the lower bound, 50 + 121.92 = 171.92.
TEST_F(StepsTest, ThrustReductionAndAccelerationAltitudes)
{
    EXPECT_DOUBLE_EQ(perf->thrustReductionAltitude, 457.2);
    EXPECT_DOUBLE_EQ(perf->accelerationAltitude, 457.2);
    EXPECT_DOUBLE_EQ(page->goAroundThrustReductionAltitude, 457.2);
    struct Case {
        const char* name;
        bool fromTo;
        double elevation, entry, expected;
    };
    const Case cases[] = {
        {"no origin and destination keeps the value", false, 0.0, 1000.0, 457.2},
        {"entry taken", true, 100.0, 1000.0, 1000.0},
        {"at least 400 ft above the origin", true, 400.0, 450.0, 521.92},
        {"no entry", true, 0.0, 0.0, 121.92},
        {"at most 10,000 m", true, 0.0, 15000.0, 10000.0},
        {"bad entry", true, 50.0, std::numeric_limits<double>::quiet_NaN(), 171.92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the defaults, so no case starts from the altitudes the one before it set.
        manager->ResetThrustAltitudes();
        page->fromToEntry.valid = c.fromTo ? 1 : 0;
        page->originElevation = c.elevation;
        page->thrustReductionAltitudeEntry = c.entry;
        page->accelerationAltitudeEntry = c.entry;
        manager->SetThrustReductionAltitude();
        manager->SetAccelerationAltitude();
        EXPECT_DOUBLE_EQ(perf->thrustReductionAltitude, c.expected);
        EXPECT_DOUBLE_EQ(page->thrustReductionAltitudeCopy, c.expected);
        EXPECT_DOUBLE_EQ(perf->accelerationAltitude, c.expected);
        EXPECT_DOUBLE_EQ(page->accelerationAltitudeCopy, c.expected);
    }

    struct FlagCase {
        int phase;
        double altitude;
        bool aboveReduction, aboveAcceleration;
    };
    // Three different thresholds show which one each phase uses: 600 m is above the take-off value
    // but not above the go-around value of 700.
    perf->thrustReductionAltitude = 500.0;
    perf->accelerationAltitude = 900.0;
    page->goAroundThrustReductionAltitude = 700.0;
    // The thrust reduction test is strict, false at exactly 500, while acceleration already holds
    // at exactly 900. Thrust reduction also depends on the phase: it is false in cruise at 9,000 m
    // and in preflight at 899 m, although both are above 500.
    const FlagCase flags[] = {
        {CPerformanceManager::TAKEOFF, 500.0, false, false},  {CPerformanceManager::TAKEOFF, 501.0, true, false},
        {CPerformanceManager::CLIMB, 900.0, true, true},      {CPerformanceManager::CRUISE, 9000.0, false, true},
        {CPerformanceManager::GO_ARROUND, 600.0, false, false}, {CPerformanceManager::GO_ARROUND, 701.0, true, false},
        {CPerformanceManager::PREFLIGHT, 899.0, false, false},
    };
    for (const FlagCase& f : flags) {
        SCOPED_TRACE(testing::Message() << "phase " << f.phase << " at " << f.altitude);
        page->fmsInputs.phaseOfFlight = f.phase;
        EXPECT_EQ(manager->IsAboveThrustReduction(f.altitude), f.aboveReduction);
        EXPECT_EQ(manager->IsAboveAcceleration(f.altitude), f.aboveAcceleration);
    }
    // Altitudes below 100 m mean not set.
    perf->thrustReductionAltitude = 50.0;
    perf->accelerationAltitude = 50.0;
    // In climb at 5,000 m both answers would be true if the 50 m thresholds counted, so false can
    // only come from treating them as unset.
    page->fmsInputs.phaseOfFlight = CPerformanceManager::CLIMB;
    EXPECT_FALSE(manager->IsAboveThrustReduction(5000.0));
    EXPECT_FALSE(manager->IsAboveAcceleration(5000.0));
}
