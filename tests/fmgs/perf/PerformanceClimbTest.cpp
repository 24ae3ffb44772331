// Climb predictions: managed climb speeds and schedule, the leg integration
// with its speed-limit penalty, V2 point and altitude caps, the top of climb
// on a long plan, constraint handling, level-off point and PRED TO.
#include "PerfPlanFixture.h"
#include "PerfPlanFixtureClimb.h"

#include "fmgs/perf/PerformanceTableData.h"
#include "foundation/GeoFunctions.h"
#include "foundation/Units.h"

#include <cmath>
#include <limits>

namespace {

using PM = CPerformanceManager;
// The manager holds speeds in m/s, so limits stated in knots are multiplied by this: 305 * kKt is
// about 156.9 m/s.
constexpr double kKt = kMetresPerSecondPerKnot;

// ---- managed climb speeds ----

struct ClimbSpeedCase {
    const char* name;
    int type;  // 0 A330, 1 A320
    double weight;
    int costIndex;
    double offset;
    // ECON speed before the crew offset and before the limits; climbCas below is the speed after
    // both.
    double econCas;  // m/s
    double climbCas;  // m/s
    double mach;      // -1: the Mach of the climb TAS itself
};

// Runs without a top of climb: the speeds depend on the weight, cost index and offset that the
// test writes straight into the manager and the page.
class ClimbSpeedTest : public PerfPlanFixture, public ::testing::WithParamInterface<ClimbSpeedCase> {};

// ECON CAS is the table value less 0.015 m/s for each cost index unit below 1000: index 0 takes
// off 15 m/s, 500 takes off 7.5, and 2000 counts as 1000. The offset is added afterwards, and the
// sum is then held between 225 kt and the managed maximum of the type.
TEST_P(ClimbSpeedTest, EconFromTableAndCostIndexWithinLimits)
{
    const ClimbSpeedCase& c = GetParam();
    if (c.type == 1)
        manager->SetA320Performance();
    manager->currentWeight = c.weight;
    page->costIndex = c.costIndex;
    manager->climbSpeedOffset = c.offset;
    manager->ComputeClimbSpeeds();
    EXPECT_NEAR(manager->econClimbCas, c.econCas, 1e-9);
    EXPECT_NEAR(manager->climbCas, c.climbCas, 1e-9);
    // 7620 m (25000 ft) is where the climb changes from CAS to Mach, so both the TAS and the Mach
    // of the climb are taken there.
    const double tas = manager->atmosphere.TasFromCas(manager->climbCas, 7620.0);
    EXPECT_NEAR(manager->climbTas, tas, 1e-9);
    // Where the Mach limit bites, the climb Mach no longer matches the climb TAS: the TAS still
    // comes from the CAS, while the Mach is held at the figure in the case.
    const double mach = c.mach < 0.0 ? manager->atmosphere.MachFromTas(tas, 7620.0) : c.mach;
    EXPECT_NEAR(manager->climbMach, mach, 1e-9);
    EXPECT_NEAR(manager->econClimbTas, manager->atmosphere.TasFromCas(c.econCas, 7620.0), 1e-9);
    // The copy reports success, and the page must then hold the very same values, hence exact
    // comparison instead of a tolerance.
    ASSERT_TRUE(manager->CopyClimbSpeedsToPage());
    EXPECT_EQ(page->climbCasPage, manager->climbCas);
    EXPECT_EQ(page->climbMachPage, manager->climbMach);
    EXPECT_EQ(page->climbTasPage, manager->climbTas);
}

// Offset 30 on 305 kt gives 186.9 m/s, held to 169.77 (330 kt) on the A330. On the A320, 300 kt
// plus 30 gives 184.3, held to 180.06 (350 kt). In the floor case 156.9 - 15 - 60 = 81.9 m/s is
// raised to 225 kt, about 115.8.
INSTANTIATE_TEST_SUITE_P(
    Climb, ClimbSpeedTest,
    // A330 ECON climb CAS: 305 kt at 200 t, 300 kt at 250 t (used for the A320 too).
    ::testing::Values(ClimbSpeedCase{"ci1000", 0, 200000.0, 1000, 0.0, 305 * kKt, 305 * kKt, -1},
                      ClimbSpeedCase{"ci2000", 0, 200000.0, 2000, 0.0, 305 * kKt, 305 * kKt, -1},
                      ClimbSpeedCase{"ci0", 0, 200000.0, 0, 0.0, 305 * kKt - 15.0, 305 * kKt - 15.0, -1},
                      ClimbSpeedCase{"ci500", 0, 250000.0, 500, 0.0, 300 * kKt - 7.5, 300 * kKt - 7.5, -1},
                      ClimbSpeedCase{"offset", 0, 200000.0, 1000, 5.0, 305 * kKt, 305 * kKt + 5.0, -1},
                      ClimbSpeedCase{"vmo", 0, 200000.0, 1000, 30.0, 305 * kKt, 169.76705901720305, -1},
                      ClimbSpeedCase{"floor", 0, 200000.0, 0, -60.0, 305 * kKt - 15.0, 225 * kKt, -1},
                      ClimbSpeedCase{"a320mmo", 1, 250000.0, 1000, 30.0, 300 * kKt, 180.05597168491232, 0.82}),
    [](const auto& info) { return std::string(info.param.name); });

// The speeds are still computed in this state; just the copy is refused. The page field starts at
// -5, a value no computation gives, so an unwanted write would show.
TEST_F(PerfPlanFixture, ClimbSpeedsStayOffThePageWhilePredictionsAreUnavailable)
{
    manager->currentWeight = 200000.0;
    manager->ComputeClimbSpeeds();
    page->predictionsUnavailable = 1;
    page->climbCasPage = -5.0;
    EXPECT_FALSE(manager->CopyClimbSpeedsToPage());
    EXPECT_EQ(page->climbCasPage, -5.0);
}

// The climb tables are by calibrated airspeed; the climb is integrated at true airspeed.
// A rate read at the TAS of a CAS is the tables' own value at that CAS.
TEST_F(PerfPlanFixture, ClimbRateIsReadAtTheCalibratedAirspeedOfItsTables)
{
    namespace pd = perf_data;
    constexpr double kFpm = kMetresPerSecondPerFootPerMinute;
    // The tables are flat arrays, one row per altitude and one column per weight, so row 4, column
    // 3 is element 4 * 6 + 3 = 27.
    constexpr int kColumns = 6;
    const struct {
        const char* name;
        bool a320;
        double feet;
        double knots;  // CAS
        double weight;
        const double* lower;  // the bracketing speed bands' tables
        const double* upper;
        // Share of the way from the lower to the upper speed band: 290 kt between the 250 and 300
        // kt tables is 40 / 50 = 0.8, and between the A320's 250 and 350 kt tables 40 / 100 = 0.4.
        // Altitude and weight sit on table points, so speed alone is interpolated.
        double fraction;
        int row, column;
    } cases[] = {
        {"A330 FL300 290 kt 200 t", false, 30000, 290, 200000, pd::kA330Climb250, pd::kA330Climb300, 0.8, 4, 4},
        {"A330 FL350 250 kt 100 t", false, 35000, 250, 100000, pd::kA330Climb250, pd::kA330Climb300, 0.0, 5, 2},
        {"A330 FL100 320 kt 250 t", false, 10000, 320, 250000, pd::kA330Climb300, pd::kA330Climb350, 0.4, 1, 5},
        {"A330 sea level 225 kt 40 t", false, 0, 225, 40000, pd::kA330Climb200, pd::kA330Climb250, 0.5, 0, 0},
        {"A320 FL300 290 kt 70 t", true, 30000, 290, 70000, pd::kA320Climb250, pd::kA320Climb350, 0.4, 4, 3},
    };
    for (const auto& c : cases) {
        // Nothing switches back to the A330 within the loop, so the A320 case has to stay last in
        // the list.
        if (c.a320)
            manager->SetA320Performance();
        const double altitude = c.feet * kMetresPerFoot;
        // The rate lookup takes a TAS and has to turn it back into the CAS of the tables; starting
        // from a known CAS checks that round trip.
        const double tas = manager->atmosphere.TasFromCas(c.knots * kKt, altitude);
        const int cell = c.row * kColumns + c.column;
        const double fpm = c.lower[cell] + c.fraction * (c.upper[cell] - c.lower[cell]);
        EXPECT_NEAR(manager->GetClimbRateAt(altitude, c.weight, tas), fpm * kFpm, 1e-3) << c.name;
    }
}

TEST_F(PerfPlanFixture, ClimbScheduleBySpeedLimitAndCrossoverAltitude)
{
    // At 200 t and cost index 30 the climb CAS is 156.9 - 0.015 * 970 = 142.4 m/s, well inside the
    // limits. The Mach is therefore the exact equivalent of that CAS at 7620 m, which is what lets
    // the two schedules meet without a step.
    manager->currentWeight = 200000.0;
    page->costIndex = 30;
    manager->ComputeClimbSpeeds();
    const CAtmosphere& air = manager->atmosphere;
    const struct {
        double altitude, tas;
    } cases[] = {
        {0.0, air.TasFromCas(250 * kKt, 0.0)},
        {3047.0, air.TasFromCas(250 * kKt, 3047.0)},
        {3048.0, air.TasFromCas(manager->climbCas, 3048.0)},
        {7619.0, air.TasFromCas(manager->climbCas, 7619.0)},
        {7620.0, air.TasFromMach(manager->climbMach, 7620.0)},
        {10668.0, air.TasFromMach(manager->climbMach, 10668.0)},
    };
    // The altitudes come in pairs around each change: 3047 m still has 250 kt and 3048 m has the
    // climb CAS; 7619 m is flown by CAS and 7620 m by Mach. The lower bound of each band belongs
    // to the band above it.
    for (const auto& c : cases)
        EXPECT_NEAR(manager->GetClimbScheduleSpeed(c.altitude), c.tas, 1e-9) << c.altitude;
    // No jump where the CAS gives way to the Mach.
    EXPECT_NEAR(manager->GetClimbScheduleSpeed(7619.999), manager->GetClimbScheduleSpeed(7620.0), 0.01);
}

// ---- the top of climb on a long plan ----

class TopOfClimbTest : public ClimbPlanFixture {
protected:
    // Recomputes as the cycle does (old T/C removed first) until the T/C settles.
    double SettledTopOfClimbNm()
    {
        // A negative start keeps the first distance from being taken as settled, so at least two
        // passes run. Repeating is needed because a pass climbs at waypoint speeds left by the one
        // before.
        double previous = -2.0;
        for (int i = 0; i < 8; ++i) {
            route->DeleteTopOfClimb();
            manager->DoClimbPredictions();
            const double now = TopOfClimbNm();
            if (std::fabs(now - previous) < 0.01)
                return now;
            previous = now;
        }
        // A non-fatal failure: the test is marked as failed, but the caller still gets the last
        // distance and goes on.
        ADD_FAILURE() << "the top of climb does not settle";
        return previous;
    }
};

TEST_F(TopOfClimbTest, A330At200TonnesToFl350)
{
    const double nm = SettledTopOfClimbNm();
    // The tables climb an A330 of 200 t to FL350 in some 20 to 25 minutes, as the type
    // does: about 110 to 170 NM.
    EXPECT_GT(nm, 110.0);
    EXPECT_LT(nm, 170.0);
    const int toc = route->FindTopOfClimbSlot();
    // The checks below read the slots on both sides of the T/C, so the test stops here if there is
    // no climbing waypoint before it.
    ASSERT_GT(toc, 1);
    EXPECT_TRUE(manager->topOfClimbValid);
    const CWayPoint& t = *At(toc);
    // GetName is not a const method, hence the cast on the const reference.
    EXPECT_STREQ(const_cast<CWayPoint&>(t).GetName(), "T/C");
    EXPECT_DOUBLE_EQ(t.GetEstAlt(), 35000 * kMetresPerFoot);
    EXPECT_NEAR(t.GetLatitude(), kLatitude, 0.2);
    // The plan runs east, so increasing longitude stands for progress along the route, and the T/C
    // must fall between its two neighbours.
    EXPECT_GT(t.GetLongitude(), At(toc - 1)->GetLongitude());
    EXPECT_LT(t.GetLongitude(), At(toc + 1)->GetLongitude());
    // Before it the waypoints climb, after it they cruise.
    double below = 0.0;
    // Estimates must rise strictly from slot to slot and stay under the cruise altitude. With no
    // constraints in the plan, the target of every climbing waypoint is the cruise altitude
    // itself.
    for (int s = 1; s < toc; ++s) {
        EXPECT_GT(At(s)->GetEstAlt(), below) << s;
        EXPECT_LT(At(s)->GetEstAlt(), t.GetEstAlt()) << s;
        EXPECT_DOUBLE_EQ(At(s)->GetTgtAlt(), t.GetEstAlt()) << s;
        below = At(s)->GetEstAlt();
    }
    // The destination closes the predicted waypoints.
    for (int s = toc + 1; s < route->GetNumberOfWayPoints() - 1; ++s)
        EXPECT_EQ(At(s)->GetPhase(), POF_CRUISE) << s;
    // The speed handed to the T/C is the schedule's at the cruise altitude.
    EXPECT_NEAR(t.GetPredSpeedRaw(), manager->GetClimbScheduleSpeed(35000 * kMetresPerFoot), 1e-6);
}

TEST_F(TopOfClimbTest, HeavierOrHigherClimbsFarther)
{
    struct Flight {
        double weight, feet;
    };
    // The first row raises the weight at FL350, the second raises the level at 200 t. Each row
    // starts again from zero distance, so the rows are not compared with each other.
    const Flight orders[][3] = {{{160000.0, 35000.0}, {200000.0, 35000.0}, {240000.0, 35000.0}},
                                {{200000.0, 31000.0}, {200000.0, 35000.0}, {200000.0, 39000.0}}};
    for (const auto& order : orders) {
        double previous = 0.0;
        for (const Flight& f : order) {
            SetFlight(f.weight, f.feet, 30);
            const double nm = SettledTopOfClimbNm();
            EXPECT_GT(nm, previous) << f.weight << " kg FL" << f.feet / 100.0;
            previous = nm;
        }
    }
}

TEST_F(TopOfClimbTest, NoTopOfClimbWhenTheClimbNeverReachesTheCruiseAltitude)
{
    // Far above anything the tables climb to within the plan.
    SetFlight(240000.0, 98000.0, 30);
    // Phases are cleared first so that the loop at the end can tell a pass that wrote nothing from
    // one that wrote climb phases.
    for (int s = 1; s < route->GetNumberOfWayPoints(); ++s)
        At(s)->SetPhase(POF_NONE);
    manager->DoClimbPredictions();
    // Slot 0 is the answer for a plan without a T/C. In that case the results of the pass are not
    // carried over to the waypoints: estimates stay 0 and phases stay POF_NONE.
    EXPECT_EQ(route->FindTopOfClimbSlot(), 0);
    EXPECT_FALSE(manager->topOfClimbValid);
    for (int s = 1; s < route->GetNumberOfWayPoints(); ++s) {
        EXPECT_EQ(At(s)->GetEstAlt(), 0.0) << s;
        EXPECT_EQ(At(s)->GetPhase(), POF_NONE) << s;
    }
}

TEST_F(TopOfClimbTest, NoTopOfClimbAtTheCruiseAltitudeAlready)
{
    page->fmsInputs.phaseOfFlight = PM::CLIMB;
    // In the climb phase the prediction starts from the aircraft altitude. Being 5 m short of the
    // cruise altitude counts as having reached it, so there is no climb left to end.
    page->fmsInputs.altitude = static_cast<float>(page->cruiseAltitude - 5.0);
    manager->DoClimbPredictions();
    EXPECT_EQ(route->FindTopOfClimbSlot(), 0);
}

TEST_F(TopOfClimbTest, NonFiniteAircraftAltitudeReadsAsZero)
{
    page->fmsInputs.phaseOfFlight = PM::CLIMB;
    page->fmsInputs.altitude = std::numeric_limits<float>::quiet_NaN();
    // The same flight is settled twice, first with NaN and then with 0 m; equal distances show
    // that NaN is replaced before it can spread through the integration. The last check rules out
    // two equal answers that merely mean no T/C.
    const double nan = SettledTopOfClimbNm();
    page->fmsInputs.altitude = 0.0f;
    EXPECT_NEAR(SettledTopOfClimbNm(), nan, 0.01);
    EXPECT_GT(nan, 0.0);
}

// ---- one leg at a time ----

class ClimbLegTest : public ClimbPlanFixture {
protected:
    void SetUp() override
    {
        // The base set-up must come first, since it builds the plan whose flight and waypoint
        // speeds are changed next.
        ClimbPlanFixture::SetUp();
        // A cruise altitude out of reach keeps every leg a climbing one.
        SetFlight(200000.0, 49000.0, 30);
        // One speed of 150 m/s throughout makes the time of a leg simply its length divided by
        // 150.
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            At(s)->SetTgtVtas(150.0);
    }

    // The two-rate step of a leg of t seconds from altitude a.
    double Integrated(double a, double t, double weight, double speed)
    {
        // The first rate holds at the start of the leg, the second at the altitude that the first
        // would reach over the whole leg. With 10 and 8 m/s over 100 s the gain is 100 * (5.5 +
        // 3.6) = 910 m. Changing the weights 0.55 and 0.45 in the manager means changing them here
        // too.
        const double r1 = manager->GetClimbRateAt(a, weight, speed);
        const double r2 = manager->GetClimbRateAt(a + t * r1, weight, speed);
        return a + t * (0.55 * r1 + 0.45 * r2);
    }
};

// The first leg to end above the limit loses 700 m for the acceleration, but never drops below the
// limit plus 2 m. With a limit of 3048 m, a raw end at 3400 m becomes max(2700, 3050) = 3050 m,
// and one at 4500 m becomes 3800 m.
TEST_F(ClimbLegTest, SpeedLimitPenaltyOnTheFirstLegAboveTheLimitOnly)
{
    const double limit = page->climbSpeedLimitAltitude;
    const double weight = manager->currentWeight;
    struct Case {
        double distanceToGo;  // m, the first leg
        int penalisedLeg;
    };
    // 5 km ends below the limit (the second leg pays), 29 km just above it
    // (limit + 2 m) and 40 km far above it (700 m off).
    for (const Case c : {Case{5000.0, 2}, Case{29000.0, 1}, Case{40000.0, 1}}) {
        route->SetDistanceToGo(c.distanceToGo);
        // The pass replaces waypoint speeds, so they are set again for each case; otherwise the
        // second case would not fly at 150 m/s.
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            At(s)->SetTgtVtas(150.0);
        const double leg2Time = At(2)->GetRouteDistance() / 150.0;
        manager->PredictClimb(false);
        const double h1 = manager->climbTable[1].altitude;
        const double raw1 = Integrated(0.0, c.distanceToGo / 150.0, weight, 150.0);
        // The second leg climbs at the first waypoint's speed as it was before the pass.
        const double raw2 = Integrated(h1, leg2Time, At(1)->GetEfob() + manager->zfwKg, 150.0);
        const double h2 = manager->climbTable[2].altitude;
        if (c.penalisedLeg == 2) {
            EXPECT_NEAR(h1, raw1, 1e-6);
            EXPECT_LT(h1, limit);
            EXPECT_NEAR(h2, std::max(raw2 - 700.0, limit + 2.0), 1e-6);
        } else {
            EXPECT_GT(raw1, limit);
            // Guards the choice of 29 km: had the leg ended 700 m or more above the limit, the
            // lower bound of limit plus 2 m would not be exercised.
            if (c.distanceToGo < 35000.0) {
                EXPECT_LT(raw1, limit + 700.0) << "the case meant to end within 700 m";
            }
            EXPECT_NEAR(h1, std::max(raw1 - 700.0, limit + 2.0), 1e-6) << c.distanceToGo;
            EXPECT_NEAR(h2, raw2, 1e-6) << "later legs lose nothing";
        }
    }
}

TEST_F(ClimbLegTest, V2PointBeforeTakeOffIs500FeetAboveTheTakeOffAltitude)
{
    At(1)->SetType(V2_WAYPOINT);
    // The order of the cases matters. The first stores 100 m as the take-off altitude, giving 100
    // + 152.4 = 252.4 m. The second is airborne, so its 900 m is ignored and the stored 100 m
    // still counts. The third is on the ground again and stores 20 m.
    const struct {
        int phase;
        bool onGround;
        float altitude;
        double expected;
    } cases[] = {
        {PM::PREFLIGHT, true, 100.0f, 252.4},     // take-off altitude taken on the ground
        {PM::TAKEOFF, false, 900.0f, 252.4},      // airborne: the one taken before
        {PM::UNDETERMINED, true, 20.0f, 172.4},
    };
    for (const auto& c : cases) {
        page->fmsInputs.phaseOfFlight = c.phase;
        page->fmsInputs.onGround = c.onGround ? 1 : 0;
        page->fmsInputs.altitude = c.altitude;
        manager->PredictClimb(false);
        EXPECT_DOUBLE_EQ(manager->climbTable[1].altitude, c.expected) << c.phase;
    }
    // In flight the V2 point is an ordinary leg.
    page->fmsInputs.phaseOfFlight = PM::CLIMB;
    manager->PredictClimb(false);
    EXPECT_GT(manager->climbTable[1].altitude, 1000.0);
}

TEST_F(ClimbLegTest, AtOrBelowConstraintCapsTheClimbWithinTheEstimate)
{
    struct Case {
        int slot;
        wpt_alt_constraint kind;
        waypoint_type type;
        bool caps;
    };
    // Slot 2 lies 63 NM out, within the 150 km estimate; slot 3 (95 NM) beyond it.
    const Case cases[] = {{2, BELOW_ALT, STANDARD_WAYPOINT, true},     {2, AT_ALT, SID_WAYPOINT, true},
                          {2, SPD_BELOW_ALT, COMPUTED_WAYPOINT, true}, {2, CSTR_UNABLE, STANDARD_WAYPOINT, true},
                          {2, ABOVE_ALT, STANDARD_WAYPOINT, false},    {3, BELOW_ALT, STANDARD_WAYPOINT, false},
                          {2, BELOW_ALT, STAR_WAYPOINT, false},        {2, BELOW_ALT, HOLD_WAYPOINT, false}};
    for (const Case& c : cases) {
        // Both slots are reset because the previous case may have left its constraint or type on
        // either of them.
        for (int s : {2, 3}) {
            At(s)->ClearConstraint();
            At(s)->SetType(STANDARD_WAYPOINT);
        }
        At(c.slot)->SetType(c.type);
        At(c.slot)->SetTgtAlt(2000.0, c.kind);
        manager->PredictClimb(false);
        // The choice of slots rests on this default distance; if it changes, the cases have to be
        // chosen again.
        EXPECT_DOUBLE_EQ(manager->climbDistanceEstimate, PM::kDefaultClimbDistance);
        for (int s = 1; s <= c.slot; ++s) {
            // Compares two truth values, so a missing cap and an unwanted cap both fail. The cap
            // holds for every leg up to and including the constrained waypoint, not just the last
            // one.
            EXPECT_EQ(manager->climbTable[s].altitudeCap == 2000.0, c.caps) << c.kind << " slot " << s;
            if (c.caps) {
                EXPECT_LE(manager->climbTable[s].altitude, 2000.0) << s;
            }
        }
        EXPECT_DOUBLE_EQ(manager->climbTable[c.slot + 1].altitudeCap, manager->cruiseAltitudeCopy);
        // The climb goes on from the capped altitude after the constraint.
        EXPECT_GT(manager->climbTable[c.slot + 1].altitude, manager->climbTable[c.slot].altitude);
    }
}

TEST_F(ClimbLegTest, ZeroWaypointSpeedAddsNoAltitude)
{
    route->SetDistanceToGo(40000.0);
    // At 0.5 m/s the 40 km leg would last 80000 s and give an absurd climb. Such a speed counts as
    // none, and the leg ends at its starting altitude of 0 m.
    At(1)->SetTgtVtas(0.5);
    manager->PredictClimb(false);
    EXPECT_DOUBLE_EQ(manager->climbTable[1].altitude, 0.0);
}

// ---- constraints ----

struct RecoveryCase {
    wpt_alt_constraint before;
    double target;
    wpt_alt_constraint after;
    // True where the estimate must land exactly on the target because the cap, not the climb rate,
    // ends the leg.
    bool estimateIsTarget;
};

class ClimbRecoveryTest : public ClimbPlanFixture, public ::testing::WithParamInterface<RecoveryCase> {};

TEST_P(ClimbRecoveryTest, UnableConstraintComesBackWhenTheClimbMakesIt)
{
    const RecoveryCase& c = GetParam();
    CWayPoint& w = *At(2);
    // The kind is set first and then overwritten with CSTR_UNABLE. The waypoint remembers the kind
    // it had before, and that memory is what the recovery restores, so swapping the two calls
    // would leave nothing to recover.
    w.SetTgtAlt(c.target, c.before);
    w.SetCstrType(CSTR_UNABLE);
    manager->DoClimbPredictions();
    // With the T/C inserted after slot 2, the slot still holds the constrained waypoint and is
    // part of the climb.
    ASSERT_GT(route->FindTopOfClimbSlot(), 2);
    EXPECT_EQ(w.GetCstrType(), c.after);
    if (c.estimateIsTarget)
        EXPECT_DOUBLE_EQ(w.GetEstAlt(), c.target);
    else
        EXPECT_GT(w.GetEstAlt(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Climb, ClimbRecoveryTest,
                         // An unable constraint caps the climb at its altitude, which then meets it.
                         ::testing::Values(RecoveryCase{ABOVE_ALT, 3000.0, ABOVE_ALT, true},
                                           RecoveryCase{SPD_ABOVE_ALT, 3000.0, SPD_ABOVE_ALT, true},
                                           RecoveryCase{AT_ALT, 3000.0, AT_ALT, true},
                                           RecoveryCase{SPD_AT_ALT, 3000.0, SPD_AT_ALT, true},
                                           RecoveryCase{BELOW_ALT, 3000.0, CSTR_UNABLE, true}));

TEST_F(ClimbPlanFixture, UnableConstraintAboveThePredictionStaysUnable)
{
    // The first leg ends below it.
    CWayPoint& w = *At(1);
    // An at-or-above target can be met again just when the estimate reaches it. Here the cap at
    // 9000 m does not bind, since the first leg ends lower, and so the constraint has to stay
    // unable.
    w.SetTgtAlt(9000.0, ABOVE_ALT);
    w.SetCstrType(CSTR_UNABLE);
    manager->DoClimbPredictions();
    EXPECT_LT(w.GetEstAlt(), 9000.0);
    EXPECT_EQ(w.GetCstrType(), CSTR_UNABLE);
}

struct CheckCase {
    // Phase of the aircraft, while the next field is the phase of the waypoint; the check looks at
    // both.
    int flightPhase;
    waypoint_pof phase;
    wpt_alt_constraint kind;
    float guidance;  // target 3000 m
    wpt_alt_constraint after;
};

class ClimbConstraintCheckTest : public PerfPlanFixture, public ::testing::WithParamInterface<CheckCase> {};

// The margin is 50 m and strict: against a 3000 m target, 3050 m keeps the constraint and 3051 m
// makes it unable. The aircraft must be in climb and the waypoint in take-off or climb, and
// at-or-above constraints are left alone. A NaN guidance altitude changes nothing.
TEST_P(ClimbConstraintCheckTest, AboveAnAtOrBelowConstraintInClimbIsUnable)
{
    const CheckCase& c = GetParam();
    CWayPoint& w = *route->GetWayPoint(2);
    w.SetTgtAlt(3000.0, c.kind);
    w.SetPhase(c.phase);
    page->fmsInputs.phaseOfFlight = c.flightPhase;
    page->fmsInputs.guidanceAltitude = c.guidance;
    manager->CheckClimbConstraint(2);
    EXPECT_EQ(w.GetCstrType(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Climb, ClimbConstraintCheckTest,
    ::testing::Values(CheckCase{PM::CLIMB, POF_CLIMB, BELOW_ALT, 3051.0f, CSTR_UNABLE},
                      CheckCase{PM::CLIMB, POF_CLIMB, BELOW_ALT, 3050.0f, BELOW_ALT},
                      CheckCase{PM::CLIMB, POF_TAKEOFF, AT_ALT, 3100.0f, CSTR_UNABLE},
                      CheckCase{PM::CLIMB, POF_CLIMB, SPD_AT_ALT, 3100.0f, CSTR_UNABLE},
                      CheckCase{PM::CLIMB, POF_CLIMB, SPD_BELOW_ALT, 3100.0f, CSTR_UNABLE},
                      CheckCase{PM::CLIMB, POF_CLIMB, ABOVE_ALT, 3100.0f, ABOVE_ALT},
                      CheckCase{PM::CLIMB, POF_CRUISE, BELOW_ALT, 3100.0f, BELOW_ALT},
                      CheckCase{PM::CRUISE, POF_CLIMB, BELOW_ALT, 3100.0f, BELOW_ALT},
                      CheckCase{PM::CLIMB, POF_CLIMB, BELOW_ALT, std::numeric_limits<float>::quiet_NaN(),
                                BELOW_ALT}));

TEST_F(PerfPlanFixture, ClimbConstraintCheckOutsideThePlanDoesNothing)
{
    // There is no expectation to check: the test passes when each call returns without touching a
    // waypoint that does not exist.
    page->fmsInputs.phaseOfFlight = PM::CLIMB;
    for (int slot : {-1, 5, 249, 250, 100000})
        manager->CheckClimbConstraint(slot);
}

// An at or at-or-above constraint is missed when the altitude is 5 m or more below the target:
// 2995.0 m misses 3000 m, 2995.1 m does not. At-or-below kinds cannot be missed from below and
// keep their type.
TEST_F(PerfPlanFixture, MissedClimbConstraintMarkedAndRestored)
{
    const struct {
        wpt_alt_constraint kind;
        double altitude;  // target 3000 m
        wpt_alt_constraint after;
    } cases[] = {
        {ABOVE_ALT, 2995.0, CSTR_UNABLE}, {ABOVE_ALT, 2995.1, ABOVE_ALT}, {SPD_ABOVE_ALT, 2000.0, CSTR_UNABLE},
        {AT_ALT, 2000.0, CSTR_UNABLE},    {SPD_AT_ALT, 2000.0, CSTR_UNABLE}, {BELOW_ALT, 2000.0, BELOW_ALT},
        {SPD_BELOW_ALT, 2000.0, SPD_BELOW_ALT}, {NO_CSTR, 2000.0, NO_CSTR},
    };
    for (const auto& c : cases) {
        CWayPoint w;
        w.SetTgtAlt(3000.0, c.kind);
        manager->MarkClimbConstraintMissed(c.altitude, &w);
        EXPECT_EQ(w.GetCstrType(), c.after) << c.kind << " at " << c.altitude;
        // Judged by its kind before it became unable: reached again, it comes back.
        manager->MarkClimbConstraintMissed(3100.0, &w);
        EXPECT_EQ(w.GetCstrType(), c.kind) << c.kind;
    }
    // A null waypoint must be accepted and ignored.
    manager->MarkClimbConstraintMissed(0.0, nullptr);
}

// ---- level-off point, PRED TO, speed adjustment ----

class LevelOffTest : public ClimbPlanFixture {
protected:
    void SetUp() override
    {
        ClimbPlanFixture::SetUp();
        page->fmsInputs.phaseOfFlight = PM::CLIMB;
        page->fmsInputs.altitude = 3000.0f;
        // Estimates are written by hand, with no prediction pass, so the crossing of a level can
        // be worked out exactly: FL200 falls between 4000 and 7000 m.
        const double estimates[] = {0.0, 4000.0, 7000.0, 9500.0};
        for (int s = 0; s < 4; ++s) {
            At(s)->SetPhase(s == 0 ? POF_TAKEOFF : POF_CLIMB);
            At(s)->SetEstAlt(estimates[s]);
        }
    }
};

TEST_F(LevelOffTest, PointWhereTheClimbPassesTheFcuAltitude)
{
    manager->ComputeLevelOffPoint(200);  // 6096 m, between slots 1 and 2
    ASSERT_TRUE(manager->levelOffValid);
    // Distance from the crossing to the end of the leg. The climb has covered 2096 of 3000 m,
    // about 0.70, so the point lies about 0.30 of the leg length before slot 2.
    const double back = (1.0 - (6096.0 - 4000.0) / 3000.0) * At(2)->GetRouteDistance();
    const GeoPosition end{At(2)->GetLongitude(), At(2)->GetLatitude()};
    GeoPosition expected{};
    // The negative distance walks backwards from the end of the leg along the course held by the
    // waypoint at its start.
    ASSERT_TRUE(PositionFromBearingDistance(&end, At(1)->GetCourse(), -back, &expected));
    EXPECT_NEAR(manager->levelOffLatitude, expected.latitude, 1e-9);
    EXPECT_NEAR(manager->levelOffLongitude, expected.longitude, 1e-9);
    EXPECT_GT(manager->levelOffLongitude, At(1)->GetLongitude());
    // The ND symbol shows it unless the FCU altitude is the cruise altitude.
    page->fmsInputs.fcuAltitude = 200;
    TopSymbolRecord symbol{};
    ASSERT_TRUE(manager->GetTopOfClimbSymbol(symbol));
    EXPECT_FLOAT_EQ(symbol.latitude, static_cast<float>(expected.latitude));
    EXPECT_EQ(symbol.kind, 0);
    page->fmsInputs.fcuAltitude = 350;
    EXPECT_FALSE(manager->GetTopOfClimbSymbol(symbol));
}

TEST_F(LevelOffTest, NoPointOutsideClimbNearTheAircraftOrAboveThePlan)
{
    // In order: wrong phase; FL100 at 3048 m, just 48 m above the aircraft; FL400 at 12192 m,
    // above the highest estimate of 9500 m; and no level set at all.
    const struct {
        int phase;
        double flightLevel;
    } cases[] = {{PM::CRUISE, 200}, {PM::CLIMB, 100}, {PM::CLIMB, 400}, {PM::CLIMB, 0}};
    for (const auto& c : cases) {
        // Set to valid beforehand, so the test shows that the call withdraws an old point and does
        // not merely fail to make a new one.
        manager->levelOffValid = 1;
        page->fmsInputs.phaseOfFlight = c.phase;
        manager->ComputeLevelOffPoint(c.flightLevel);
        EXPECT_FALSE(manager->levelOffValid) << c.phase << " FL" << c.flightLevel;
    }
}

TEST_F(ClimbPlanFixture, CycleGivesTheLevelOffPointAtTheFcuLevel)
{
    page->fromToEntry.valid = 1;
    page->cruiseAltitudeEntered = 1;
    page->costIndexEntered = 1;
    page->zfwEntry.valid = 1;
    page->fuelOnBoard = 71050.0;
    page->fmsInputs.phaseOfFlight = PM::CLIMB;
    page->fmsInputs.altitude = 3000.0f;
    page->fmsInputs.fcuAltitude = 200;  // FL200
    // Cleared so that the climb phase checked at the end can come from nothing but the cycle
    // itself.
    for (int s = 1; s < route->GetNumberOfWayPoints(); ++s)
        At(s)->SetPhase(POF_NONE);
    const PerfUpdateInput input{};
    // The recompute may come some calls after the first, and the level-off point needs its
    // estimates, hence a run of 30 updates.
    for (int i = 0; i < 30; ++i)
        manager->Update(input);
    ASSERT_TRUE(manager->levelOffValid);
    // On the leg whose estimates pass FL200.
    int s = 1;
    // The bound is tested before the waypoint is read. The loop stops at the first estimate above
    // 6096 m, the end of the leg that holds the point.
    while (s < route->GetNumberOfWayPoints() && At(s)->GetEstAlt() <= 6096.0)
        ++s;
    ASSERT_LT(s, route->GetNumberOfWayPoints());
    EXPECT_EQ(At(s)->GetPhase(), POF_CLIMB);
    EXPECT_GT(manager->levelOffLongitude, At(s - 1)->GetLongitude());
    EXPECT_LT(manager->levelOffLongitude, At(s)->GetLongitude());
}

TEST_F(ClimbPlanFixture, PredToAltitudeFromTheClimbTables)
{
    page->originElevation = 100.0;
    page->costIndex = 1000;
    double distance = 0.0;
    int seconds = 0;
    ASSERT_TRUE(manager->PredictToAltitude(5000.0, 300.0, &distance, &seconds));
    const double tas = manager->atmosphere.TasFromCas(300 * kKt, 7620.0);
    // One rate, read at the starting altitude, serves the whole climb, and the TAS is that of the
    // CAS at 7620 m whatever the target. From 100 m to 5000 m at 10 m/s this would give 490 s. The
    // seconds are cut to a whole number, the distance uses the full time.
    const double rate = manager->GetClimbRateAt(100.0, manager->currentWeight, tas);
    const double time = 4900.0 / rate;
    EXPECT_EQ(seconds, static_cast<int>(time));
    EXPECT_NEAR(distance, tas * time, 1e-6);
    // In flight from the aircraft altitude with ZFW + fuel on board.
    page->fmsInputs.phaseOfFlight = PM::CLIMB;
    page->fmsInputs.altitude = 4000.0f;
    ASSERT_TRUE(manager->PredictToAltitude(5000.0, 300.0, &distance, &seconds));
    EXPECT_EQ(seconds, static_cast<int>(1000.0 / manager->GetClimbRateAt(4000.0, 200000.0, tas)));
}

TEST_F(ClimbPlanFixture, PredToAltitudeRefusals)
{
    page->originElevation = 100.0;
    // Refused are a target or speed under one unit, a target just 0.5 m above the origin at 100 m,
    // one below the origin, and NaN in either place; infinity times zero is a NaN too.
    const struct {
        double altitude, knots;
    } cases[] = {{0.5, 300.0}, {5000.0, 0.5}, {100.5, 300.0}, {50.0, 300.0},
                 {std::numeric_limits<double>::quiet_NaN(), 300.0}, {5000.0, std::numeric_limits<double>::infinity() * 0}};
    for (const auto& c : cases) {
        // Marker values: a refusal must leave both outputs as the caller had them.
        double distance = -1.0;
        int seconds = -1;
        EXPECT_FALSE(manager->PredictToAltitude(c.altitude, c.knots, &distance, &seconds)) << c.altitude;
        EXPECT_EQ(distance, -1.0);
        EXPECT_EQ(seconds, -1);
    }
    EXPECT_FALSE(manager->PredictToAltitude(5000.0, 300.0, nullptr, nullptr));
    // At FL400 with 250 t only the fastest band climbs below 0.1 m/s.
    double distance = -1.0;
    int seconds = -1;
    manager->currentWeight = 250000.0;
    page->originElevation = 12192.0;
    EXPECT_FALSE(manager->PredictToAltitude(13000.0, 600.0, &distance, &seconds));
    EXPECT_TRUE(manager->PredictToAltitude(13000.0, 350.0, &distance, &seconds));
}

TEST_F(ClimbPlanFixture, AdjustClimbSpeedWithinTheManagedRange)
{
    manager->DoClimbPredictions();
    const int toc = route->FindTopOfClimbSlot();
    ASSERT_GE(toc, 3);
    for (int s = 1; s <= toc; ++s)
        At(s)->SetPhase(POF_CLIMB);
    // The required time at slot 2 ends the stretch that is adjusted: up to and including it
    // waypoints take the adjusted speed, beyond it the ECON speed up to the T/C.
    At(2)->SetRta(36000, AT_ALT);
    const double cas = manager->climbCas;

    // The sign of the first argument gives the direction, the second the step in m/s. False means
    // the change was made, true that the limit in that direction was already reached.
    EXPECT_FALSE(manager->AdjustClimbSpeed(1.0, 2.0));
    EXPECT_DOUBLE_EQ(manager->climbSpeedOffset, 2.0);
    EXPECT_DOUBLE_EQ(manager->climbCas, cas + 2.0);
    EXPECT_DOUBLE_EQ(page->climbCasPage, cas + 2.0);
    EXPECT_NEAR(At(1)->GetPredSpeedRaw(), manager->climbTas, 1e-9);
    EXPECT_NEAR(At(2)->GetPredSpeedRaw(), manager->climbTas, 1e-9) << "the RTA waypoint itself";
    EXPECT_NEAR(At(3)->GetPredSpeedRaw(), manager->econClimbTas, 1e-9) << "after the RTA waypoint";
    EXPECT_LT(At(toc + 1)->GetPredSpeedRaw(), manager->econClimbTas) << "beyond the T/C untouched";

    // At the managed maximum, and at 225 kt, the asked direction is refused.
    manager->climbSpeedOffset = 100.0;
    manager->ComputeClimbSpeeds();
    EXPECT_TRUE(manager->AdjustClimbSpeed(1.0, 2.0));
    manager->climbSpeedOffset = -100.0;
    manager->ComputeClimbSpeeds();
    EXPECT_TRUE(manager->AdjustClimbSpeed(-1.0, 2.0));
    EXPECT_DOUBLE_EQ(manager->climbSpeedOffset, -100.0);
    // No direction: back to ECON.
    EXPECT_FALSE(manager->AdjustClimbSpeed(0.005, 2.0));
    EXPECT_DOUBLE_EQ(manager->climbSpeedOffset, 0.0);
}

// Distance is 16 times the height gained. A base of 0 is replaced by the 500 m gradient base, so
// 1500 m needs 16 * 1000 = 16000 m, while a base of 1000 m needs 16 * 500 = 8000 m. A target below
// the base gives 0. Being beyond the gradient is strict: exactly 16000 m is not beyond.
TEST_F(PerfPlanFixture, OneInSixteenGradient)
{
    manager->gradientBaseAltitude = 500.0;
    const struct {
        double base, altitude, distance;
    } cases[] = {{0.0, 1500.0, 16000.0}, {1000.0, 1500.0, 8000.0}, {0.0, 400.0, 0.0}, {0.0, 0.5, 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(manager->ClimbDistanceAtGradient(c.base, c.altitude), c.distance) << c.base;
    EXPECT_TRUE(manager->IsBeyondClimbGradient(16001.0, 1500.0));
    EXPECT_FALSE(manager->IsBeyondClimbGradient(16000.0, 1500.0));
    EXPECT_FALSE(manager->IsBeyondClimbGradient(16001.0, 0.5));
}

TEST_F(ClimbPlanFixture, TopOfClimbAtTheAltitudeOnTheLegThatReachesIt)
{
    // The cruise altitude of 10668 m lies between 9000 and 12000 m, so the T/C belongs about 0.56
    // of the way along the leg from slot 2 to slot 3.
    const double estimates[] = {0.0, 5000.0, 9000.0, 12000.0};
    for (int s = 0; s < 4; ++s)
        At(s)->SetEstAlt(estimates[s]);
    manager->PlaceTopOfClimbAtAltitude(route->GetNumberOfWayPoints());
    ASSERT_EQ(route->FindTopOfClimbSlot(), 3);
    const double fraction = (page->cruiseAltitude - 9000.0) / 3000.0;
    // Inserting the T/C in slot 3 has moved the old end of the leg to slot 4, hence the
    // interpolation between slots 2 and 4.
    const double expected = At(2)->GetLongitude() + fraction * (At(4)->GetLongitude() - At(2)->GetLongitude());
    EXPECT_NEAR(At(3)->GetLongitude(), expected, 0.01);
    EXPECT_DOUBLE_EQ(At(3)->GetEstAlt(), page->cruiseAltitude);
}

// ---- through the cycle ----

TEST_F(ClimbPlanFixture, RecomputeInTheCyclePlacesTheTopOfClimb)
{
    page->fromToEntry.valid = 1;
    page->cruiseAltitudeEntered = 1;
    page->costIndexEntered = 1;
    page->zfwEntry.valid = 1;
    // This entry is in tonnes and the block weights are in kg; 128950 kg plus 71050 kg of fuel
    // make the 200000 kg gross weight, and the figures must agree.
    page->zfwEntry.value = 128.95;
    page->weightsBlock.zfw = 128950.0;
    page->fuelOnBoard = 71050.0;
    page->blockFuel = 71050.0;
    page->blockFuelEntry.valid = 1;
    page->weightsBlock.grossWeight = 200000.0;
    const PerfUpdateInput input{};
    // A reason of -1 means no recompute has run yet. The loop ends at the first one, and the limit
    // of 30 keeps a cycle that never recomputes from hanging the test.
    for (int i = 0; i < 30 && manager->GetLastRecalcReason() == -1; ++i)
        manager->Update(input);
    ASSERT_NE(manager->GetLastRecalcReason(), -1);
    const int toc = route->FindTopOfClimbSlot();
    ASSERT_GT(toc, 0);
    EXPECT_DOUBLE_EQ(At(toc)->GetEstAlt(), page->cruiseAltitude);
    EXPECT_GT(page->climbCasPage, 0.0);
}

}  // namespace
