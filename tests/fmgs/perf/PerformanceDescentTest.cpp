// Descent predictions: the T/D placed where a pilot expects it, the descent
// speeds (a Mach speed constraint converted as a Mach), the backward
// integration's rules, the T/D checks, the descent-phase correction, the speed
// adjustment, the level-off point and the constraint check.
#include "PerfPlanFixtureDescent.h"

#include "foundation/CAtmosphere.h"

#include <cmath>
#include <string>

namespace {

// Feet per metre, needed because the plan is in metres while the rule of thumb is in feet: 10668 m
// × 3.280839895 is 35,000 ft.
constexpr double kFeetPerMetre = 3.280839895;
// Metres per second in one knot; 250 kt becomes about 128.6 m/s.
constexpr double kKnot = 0.5144456333854638;

class DescentTest : public PerfPlanFixtureDescent {
protected:
    // Gives the expected speeds in these tests by converting Mach and CAS to TAS, so results are
    // compared with the atmosphere model and not with stored numbers.
    CAtmosphere atmosphere;

    // Distances along the meridian, NM from the destination.
    double NmToDestination(const CWayPoint* w) const { return DistanceBetween(w, Destination()) / kMetresPerNm; }
};

// ---- T/D placement ----

struct TodCase {
    const char* name;
    int aircraftType;
    double cruise;  // m
    double lower, upper;  // bounds as fractions of the rule's distance
};

class TopOfDescentTest : public DescentTest, public ::testing::WithParamInterface<TodCase> {};

TEST_P(TopOfDescentTest, PlacedNearTheThreeMilesPerThousandFeetRule)
{
    // The aircraft tables are chosen before the plan is built, and the A320 weight is set after
    // it, so that nothing BuildPlan sets can replace the weight. Type 0 keeps the fixture's own
    // aircraft.
    const TodCase& c = GetParam();
    if (c.aircraftType == 1)
        manager->SetA320Performance();
    BuildPlan(14, 0.5, c.cruise);
    if (c.aircraftType == 1)
        manager->grossWeightKg = 70000.0;
    manager->DoDescentPredictions2();

    CWayPoint* tod = TopOfDescent();
    ASSERT_NE(tod, nullptr) << debugText;
    EXPECT_EQ(manager->topOfDescentValid, 1);
    // Three NM for each 1,000 ft to lose. From 10668 m (35,000 ft) to sea level that is 105 NM;
    // the destination altitude shortens it. With bounds of 0.8 and 1.3 the T/D could then lie
    // between 84 and 136.5 NM out.
    const double ruleNm = 3.0 * (c.cruise - kDestinationAltitude) * kFeetPerMetre / 1000.0;
    const double nm = NmToDestination(tod);
    EXPECT_GT(nm, c.lower * ruleNm) << c.name;
    EXPECT_LT(nm, c.upper * ruleNm) << c.name;
    EXPECT_DOUBLE_EQ(tod->GetTgtAlt(), c.cruise);
    // The T/D holds the rate as a positive number, while the waypoints after it hold a negative
    // vertical speed, as the loop below checks. Code that reads both must allow for the sign.
    EXPECT_GT(tod->GetPredVerticalSpeed(), 0.0) << "the T/D carries the descent rate";

    // Before the T/D the plan cruises; after it every waypoint descends, lower each time.
    const int todSlot = route->FindTopOfDescentSlot();
    // Slot 0 is the origin and is left out. The waypoints before the T/D must sit exactly at
    // cruise altitude, since the backward integration must not touch them.
    for (int s = 1; s < todSlot; ++s) {
        EXPECT_EQ(route->GetWayPoint(s)->GetPhase(), POF_CRUISE) << s;
        EXPECT_DOUBLE_EQ(route->GetWayPoint(s)->GetEstAlt(), c.cruise) << s;
    }
    double previous = c.cruise;
    // Starts just after the T/D and stops before the destination, which is the last slot. Each
    // estimate is compared with the one before it, the first with the cruise altitude, so a level
    // segment fails as well as a climb.
    for (int s = todSlot + 1; s < route->GetNumberOfWayPoints() - 1; ++s) {
        CWayPoint* w = route->GetWayPoint(s);
        EXPECT_EQ(w->GetPhase(), POF_DESCENT) << s;
        EXPECT_LT(w->GetEstAlt(), previous) << s;
        EXPECT_GT(w->GetEstAlt(), kDestinationAltitude) << s;
        EXPECT_LT(w->GetPredVerticalSpeed(), 0.0) << s;
        previous = w->GetEstAlt();
    }
}

INSTANTIATE_TEST_SUITE_P(Plans, TopOfDescentTest,
                         // The A320 tables descend at about 1,800 ft/min at 280 kt, and backwards at 0.95
                         // of that: its descent is a little longer.
                         ::testing::Values(TodCase{"A330 FL350", 0, 10668.0, 0.8, 1.3},
                                           TodCase{"A330 FL250", 0, 7620.0, 0.8, 1.3},
                                           TodCase{"A320 FL350", 1, 10668.0, 0.9, 1.55},
                                           TodCase{"A320 FL300", 1, 9144.0, 0.9, 1.55}),
                         [](const auto& info) {
                             // GoogleTest refuses parameter names that contain spaces, so they
                             // become underscores: "A330 FL350" is listed as A330_FL350.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

// The parameter is the waypoint spacing in degrees of latitude, where 0.1 degree is 6 NM.
class TodInLegTest : public DescentTest, public ::testing::WithParamInterface<double> {};

TEST_P(TodInLegTest, TopOfDescentLiesInsideItsLegByAtLeastOneKilometre)
{
    const double spacing = GetParam();
    // Keeps the route near 7 degrees long whatever the spacing, so that only the leg length
    // varies. The cast truncates: 0.1 gives 70 waypoints, 0.13 gives 53 and 0.5 gives 14.
    BuildPlan(static_cast<int>(7.0 / spacing), spacing);
    manager->DoDescentPredictions2();
    CWayPoint* tod = TopOfDescent();
    ASSERT_NE(tod, nullptr) << debugText;
    const int slot = route->FindTopOfDescentSlot();
    // The T/D occupies its own slot, so its neighbours are the two ends of the leg it was placed
    // in. The limit is 1000 m, less one metre for rounding in the distance calculation.
    EXPECT_GE(DistanceBetween(route->GetWayPoint(slot - 1), tod), 999.0);
    EXPECT_GE(DistanceBetween(tod, route->GetWayPoint(slot + 1)), 999.0);
    // Short legs around the speed-limit altitude must not hold the profile down.
    const double ruleNm = 3.0 * (kCruise - kDestinationAltitude) * kFeetPerMetre / 1000.0;
    EXPECT_GT(NmToDestination(tod), 0.75 * ruleNm);
    EXPECT_LT(NmToDestination(tod), 1.3 * ruleNm);
}

// Legs of 6, 8 and 30 NM.
INSTANTIATE_TEST_SUITE_P(Spacings, TodInLegTest, ::testing::Values(0.1, 0.13, 0.5));

TEST_F(DescentTest, TopOfDescentDoesNotDependOnHowManyWaypointsTheDescentCrosses)
{
    // A second fixture object gives a plan with its own manager and route beside the one of this
    // test. The empty TestBody is there only because the class is abstract without it.
    struct Plan : PerfPlanFixtureDescent {
        void TestBody() override {}
    };
    Plan dense;
    // GoogleTest calls SetUp only for the fixture it creates itself, so this one has to be set up
    // by hand before BuildPlan.
    dense.SetUp();
    // 118 spacings of 0.06 degree make 7.08 degrees, close to the 7 degrees of the other plan.
    // Both T/Ds are measured from their own destination, so the small difference in route length
    // does not enter the comparison.
    dense.BuildPlan(118, 0.06);  // legs of 3.6 NM
    dense.manager->DoDescentPredictions2();
    BuildPlan(14, 0.5);  // legs of 30 NM
    manager->DoDescentPredictions2();
    ASSERT_NE(dense.TopOfDescent(), nullptr);
    ASSERT_NE(TopOfDescent(), nullptr);
    const double denseNm = DistanceBetween(dense.TopOfDescent(), dense.Destination()) / kMetresPerNm;
    // Allows 3 percent: for a T/D 100 NM out, the two plans may differ by 3 NM. An error made once
    // per waypoint would add up over the dense plan and exceed this.
    EXPECT_NEAR(denseNm, NmToDestination(TopOfDescent()), 0.03 * denseNm);
}

TEST_F(DescentTest, EndAltitudeAboveFiveThousandMetresStartsTheProfileThere)
{
    BuildPlan(14, 0.5);
    Destination()->SetTgtAlt(5000.0, POF_APPROACH);
    manager->DoDescentPredictions2();
    const double at5000 = NmToDestination(TopOfDescent());
    // The last waypoint before the destination is the first one the backward integration reaches,
    // so it shows the starting altitude most directly.
    const double before = route->GetWayPoint(route->GetNumberOfWayPoints() - 2)->GetEstAlt();

    Destination()->SetTgtAlt(6500.0, POF_APPROACH);
    manager->DoDescentPredictions2();
    // Exact equality is intended: an end altitude of 6500 m is cut to 5000 m before the
    // integration starts, so both runs do the same arithmetic.
    EXPECT_DOUBLE_EQ(NmToDestination(TopOfDescent()), at5000);
    EXPECT_DOUBLE_EQ(route->GetWayPoint(route->GetNumberOfWayPoints() - 2)->GetEstAlt(), before);
}

TEST_F(DescentTest, RecomputeReplacesTheTopOfDescent)
{
    BuildPlan(14, 0.5);
    manager->DoDescentPredictions2();
    // Taken after the first run, so the count already includes the T/D. The second run has to
    // remove that one before it inserts its own, or the count would grow by one.
    const int count = route->GetNumberOfWayPoints();
    manager->DoDescentPredictions2();
    EXPECT_EQ(route->GetNumberOfWayPoints(), count) << "one T/D only";
    EXPECT_NE(TopOfDescent(), nullptr);
}

TEST_F(DescentTest, WithoutSpeedBeforeTheTopOfDescentNoneIsInsertedButItCountsAsPlaced)
{
    BuildPlan(14, 0.5);
    // Covers the 14 waypoints of the plan, so whichever leg the T/D falls in, the speed before it
    // is zero.
    for (int s = 1; s <= 14; ++s)
        route->GetWayPoint(s)->SetTgtVtas(0.0);
    manager->DoDescentPredictions2();
    EXPECT_EQ(TopOfDescent(), nullptr);
    // The flag is set although the route holds no T/D. Code that needs the waypoint itself must
    // look for it in the route and not rely on this flag.
    EXPECT_EQ(manager->topOfDescentValid, 1);
    EXPECT_STREQ(debugText, "No T/D :Tgt Vtas = 0");
}

TEST_F(DescentTest, ShortPlanNeverReachingCruiseMakesEveryCruiseWaypointDescend)
{
    // Three waypoints 6 NM apart leave far less room than a descent from cruise needs. The
    // integration runs back past slot 1 without reaching cruise altitude, which is what the debug
    // text reports.
    BuildPlan(3, 0.1);
    manager->DoDescentPredictions2();
    EXPECT_EQ(TopOfDescent(), nullptr);
    EXPECT_STREQ(debugText, "No descent profile::Slot <1");
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(route->GetWayPoint(s)->GetPhase(), POF_DESCENT) << s;
}

TEST_F(DescentTest, TooFewWaypointsGiveNoProfile)
{
    // BuildPlan is not called, so the route holds only what the fixture's SetUp leaves there.
    manager->DoDescentPredictions2();
    EXPECT_STREQ(debugText, "No descent profile with less than 2 waypoints");
}

// ---- T/D check ----

struct TodCheckCase {
    const char* name;
    int phase;
    // Measured due north from the origin, along the route.
    double metresFromOrigin;
    // In m/s, so distance divided by speed is the cruise time: 240 × 240 m at 240 m/s is 240 s, or
    // four minutes.
    double speed;
    bool expected;
    // The expected debugText, which gives the reason for a refusal and is empty when the T/D is
    // accepted.
    const char* text;
};

class TodCheckTest : public DescentTest, public ::testing::WithParamInterface<TodCheckCase> {};

// However short the cruise (a short plan at its level), the T/D is kept.
TEST_P(TodCheckTest, AllowsATopOfDescentAfterAnyCruise)
{
    const TodCheckCase& c = GetParam();
    BuildPlan(8, 0.5);
    page->fmsInputs.phaseOfFlight = c.phase;
    const GeoPosition origin{kLongitude, kFirstLatitude};
    GeoPosition at{};
    ASSERT_TRUE(PositionFromBearingDistance(&origin, 0.0, c.metresFromOrigin, &at));
    EXPECT_EQ(manager->CheckTopOfDescent(at, 5, c.speed), c.expected) << c.name;
    EXPECT_STREQ(debugText, c.text) << c.name;
}

// The cruise row is accepted with both distance and speed zero, so neither is held against a T/D
// once in cruise. Each refused row has just one bad value, which ties its text to one cause. The
// last three rows are cruises of 57.6, 7.2 and 86.4 km.
INSTANTIATE_TEST_SUITE_P(
    Cases, TodCheckTest,
    ::testing::Values(TodCheckCase{"cruise phase", CPerformanceManager::CRUISE, 0.0, 0.0, true, ""},
                      TodCheckCase{"no speed", CPerformanceManager::CLIMB, 200000.0, 0.0, false,
                                   "No T/D :Tgt Vtas = 0"},
                      TodCheckCase{"at the origin", CPerformanceManager::CLIMB, 0.0, 240.0, false,
                                   "No T/D : no cruise disatance"},
                      TodCheckCase{"four minutes", CPerformanceManager::CLIMB, 240.0 * 240.0, 240.0, true, ""},
                      TodCheckCase{"half a minute", CPerformanceManager::CLIMB, 240.0 * 30.0, 240.0, true, ""},
                      TodCheckCase{"six minutes", CPerformanceManager::PREFLIGHT, 240.0 * 360.0, 240.0, true, ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(DescentTest, TopOfDescentBeforeTheTopOfClimbIsRefused)
{
    BuildPlan(8, 0.5);
    // Zero-initialised, so the members not set below have a defined value when the record is
    // inserted.
    waypoint r{};
    r.kind = TOC_WAYPOINT;
    r.constraint = NO_CSTR;
    std::snprintf(r.ident, sizeof r.ident, "(T/C)");
    r.latitude = kFirstLatitude + 2.25;
    r.longitude = kLongitude;
    ASSERT_GT(route->InsertWayPoint(r, 5), 0);
    // Slots lie 0.5 degree apart, so 1.2 degrees is between slots 2 and 3, well before the T/C at
    // 2.25 degrees in slot 5. Speed and distance are both good here, leaving the order as the only
    // ground for refusal.
    const GeoPosition at{kLongitude, kFirstLatitude + 1.2};
    EXPECT_FALSE(manager->CheckTopOfDescent(at, 3, 240.0));
    EXPECT_STREQ(debugText, "No T/D : T/D before T/C");
}

// ---- descent speeds ----

TEST_F(DescentTest, CabinRateAddsToTheDescentMach)
{
    BuildPlan(4, 0.5);
    struct Case {
        int cabinRate;
        double increment;
    };
    // The increment is 0.025 Mach for each 350 of cabin rate, with the rate held between 100 and
    // 999. So 700 gives 0.05, 1500 counts as 999 and gives about 0.071, and 0 counts as 100 and
    // gives about 0.007.
    for (const Case c : {Case{350, 0.025}, Case{700, 0.05}, Case{1500, 999.0 / 350.0 * 0.025},
                         Case{0, 100.0 / 350.0 * 0.025}}) {
        page->desCabinRate = c.cabinRate;
        manager->ComputeDescentSpeeds();
        EXPECT_NEAR(manager->cabinRateMachIncrement, c.increment, 1e-12) << c.cabinRate;
        EXPECT_NEAR(manager->descentMach, manager->econDescentMach + c.increment, 1e-12) << c.cabinRate;
    }
    // Cost index 1000 flies the table Mach; cost index 0 is 0.025 slower.
    page->costIndex = 1000;
    // The economy Mach is compared, not descentMach, because the cabin rate increment of the last
    // case is still being added to the latter.
    manager->ComputeDescentSpeeds();
    EXPECT_DOUBLE_EQ(manager->econDescentMach, manager->tableDescentMach);
    page->costIndex = 0;
    manager->ComputeDescentSpeeds();
    EXPECT_NEAR(manager->econDescentMach, manager->tableDescentMach - 0.025, 1e-12);
}

TEST_F(DescentTest, SelectedMachReplacesTheManagedOneAndReachesThePage)
{
    BuildPlan(4, 0.5);
    manager->SetDescentSpeed(0.80);
    EXPECT_TRUE(manager->IsDescentSpeedSelected());
    EXPECT_DOUBLE_EQ(manager->descentMach, 0.80);
    EXPECT_DOUBLE_EQ(page->descentMachPage, 0.80);
    // The page shows the TAS and CAS that the Mach gives at 7620 m (25,000 ft), the altitude where
    // the descent changes from Mach to CAS.
    EXPECT_NEAR(page->descentTasPage, atmosphere.TasFromMach(0.80, 7620.0), 1e-9);
    EXPECT_NEAR(page->descentCasPage, atmosphere.CasFromMach(0.80, 7620.0), 1e-6);
    manager->ClearDescentSpeed();
    // Clearing drops the selection; the speeds are then computed again so that descentMach holds
    // the managed value.
    manager->ComputeDescentSpeeds();
    EXPECT_NE(manager->descentMach, 0.80);
    const double managed = page->descentMachPage;

    page->predictionsUnavailable = 1;
    // The new selection must leave the managed Mach on the page, so the page can differ from the
    // manager while the flag is set.
    manager->SetDescentSpeed(0.70);
    EXPECT_DOUBLE_EQ(page->descentMachPage, managed) << "nothing reaches the page while predictions are unavailable";
}

// Names the rule that should decide the speed: a constraint read as Mach, one read as CAS, the
// managed CAS below the crossover, or the speed limit.
enum ExpectedSpeed { kAsMach, kAsCas, kManagedCas, kLimit };

struct SpeedCase {
    const char* name;
    int constraint;
    double speed;     // stored constraint: Mach below 1, else CAS m/s
    double altitude;  // m
    ExpectedSpeed expected;
    // Read only for kAsMach and kAsCas; the other two rules work out their own speed and the rows
    // leave it zero.
    double value;     // the Mach or CAS expected
};

class DescentSpeedAtTest : public DescentTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(DescentSpeedAtTest, ConstraintBelowOneIsAMach)
{
    const SpeedCase& c = GetParam();
    BuildPlan(4, 0.5);
    // A selected Mach fixes the speed used without a constraint, so the expected values do not
    // depend on the cost index or the tables.
    manager->SetDescentSpeed(0.78);
    CWayPoint* w = route->GetWayPoint(2);
    w->SetCstrType(c.constraint);
    w->SetSpdCstr(c.speed);
    double expected = 0.0;
    switch (c.expected) {
    case kAsMach:
        expected = atmosphere.TasFromMach(c.value, c.altitude);
        break;
    case kAsCas:
        expected = atmosphere.TasFromCas(c.value, c.altitude);
        break;
    case kManagedCas:
        // Below 7620 m the descent holds the CAS that Mach 0.78 has at that altitude, so the TAS
        // comes from that CAS at the waypoint's altitude.
        expected = atmosphere.TasFromCas(atmosphere.CasFromMach(0.78, 7620.0), c.altitude);
        break;
    case kLimit:
        expected = atmosphere.TasFromCas(250.0 * kKnot, c.altitude);
        break;
    }
    EXPECT_NEAR(manager->GetDescentSpeedAt(c.altitude, w), expected, 1e-6) << c.name;
}

// The row at 5000 m shows that a Mach constraint stays a Mach below the crossover too. At 2000 m,
// under the limit altitude, 250 kt applies in spite of the Mach 0.72 constraint.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescentSpeedAtTest,
    ::testing::Values(SpeedCase{"Mach constraint high", SPD_CSTR, 0.72, 9000.0, kAsMach, 0.72},
                      SpeedCase{"Mach constraint low", SPD_AT_ALT, 0.60, 5000.0, kAsMach, 0.60},
                      SpeedCase{"CAS constraint", SPD_CSTR, 140.0, 6000.0, kAsCas, 140.0},
                      SpeedCase{"none above crossover", NO_CSTR, 0.0, 9000.0, kAsMach, 0.78},
                      SpeedCase{"none below crossover", NO_CSTR, 0.0, 6000.0, kManagedCas, 0.0},
                      SpeedCase{"speed limit wins", SPD_CSTR, 0.72, 2000.0, kLimit, 0.0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(DescentTest, ScheduleSpeedFollowsMachCasAndLimit)
{
    BuildPlan(4, 0.5);
    manager->SetDescentSpeed(0.78);
    EXPECT_NEAR(manager->GetDescentScheduleSpeed(9000.0), atmosphere.TasFromMach(0.78, 9000.0), 1e-9);
    const double cas = atmosphere.CasFromMach(0.78, 7620.0);
    EXPECT_NEAR(manager->GetDescentScheduleSpeed(5000.0), atmosphere.TasFromCas(cas, 5000.0), 1e-6);
    EXPECT_NEAR(manager->GetDescentScheduleSpeed(3048.5), atmosphere.TasFromCas(250.0 * kKnot, 3048.5), 1e-9)
        << "within a metre above the limit altitude the limit speed applies";
}

// ---- backward integration ----

TEST_F(DescentTest, LegStraddlingTheSpeedLimitAltitudeEndsLower)
{
    BuildPlan(4, 0.5);
    manager->SetDescentSpeed(0.78);
    // The limit speed equal to the managed CAS: only the limit altitude differs.
    page->descentSpeedLimit = manager->descentCas;
    page->descentSpeedLimitAltitude = 3048.0;
    // Integrates backwards from slot 3 at 2000 m to slot 2, with 10668 m as the ceiling, and
    // returns the altitude at slot 2. The leg passes 3048 m on the way.
    const double straddling = manager->IntegrateDescentLeg(3, 2, 2000.0, 10668.0);
    // With the limit altitude under the 2000 m start, the same leg no longer crosses it.
    page->descentSpeedLimitAltitude = 1000.0;
    const double above = manager->IntegrateDescentLeg(3, 2, 2000.0, 10668.0);
    // 3048 + 762 is 3810 m. Ending above that, the leg is still over the limit altitude after the
    // loss of 762 m, so the first call really did straddle it.
    ASSERT_GT(above, 3048.0 + 762.0);
    EXPECT_NEAR(straddling, above - 762.0, 1e-9);
}

TEST_F(DescentTest, BackwardLegThatReachesCruiseKeepsTheTopOfDescentInsideTheLeg)
{
    BuildPlan(4, 0.5);
    // IntegrateDescentLeg is called directly here, so the speeds it uses must be computed first.
    manager->ComputeDescentSpeeds();
    const double length = route->GetWayPoint(2)->GetLegDistance();
    EXPECT_DOUBLE_EQ(manager->IntegrateDescentLeg(3, 2, 10500.0, 10668.0), 10668.0);
    // todDistanceBack is measured back from the lower waypoint, slot 3. The result must leave 1000
    // m at both ends of the leg, even though the climb of 168 m alone needs only about 3 km of a
    // leg of some 55 km.
    EXPECT_GE(manager->todDistanceBack, 1000.0);
    EXPECT_LE(manager->todDistanceBack, length - 1000.0);
    EXPECT_LT(manager->todDistanceBack, 0.3 * length) << "168 m of climb back is a short distance";
}

TEST_F(DescentTest, AtConstraintBeyondTheToWaypointFixesTheAltitude)
{
    BuildPlan(14, 0.5);
    // With both flags false this is an AT constraint; the next one, with the first flag true, is
    // an AT OR ABOVE.
    route->SetTgtAltConstraint(13, 3000.0, false, false);
    route->SetTgtAltConstraint(12, 6000.0, true, false);
    // Set after the constraints, so both waypoints enter the prediction as cruise waypoints
    // whatever phase the constraint calls left.
    route->GetWayPoint(13)->SetPhase(POF_CRUISE);
    route->GetWayPoint(12)->SetPhase(POF_CRUISE);
    manager->DoDescentPredictions2();
    const int todSlot = route->FindTopOfDescentSlot();
    ASSERT_GT(todSlot, 0);
    // Found by name because the inserted T/D moves later waypoints up one slot. The AT estimate is
    // placed 152.4 m (500 ft) under its constraint, at 2847.6 m, while the ABOVE one must clear
    // its own by at least 60.96 m (200 ft).
    EXPECT_NEAR(route->GetWayPoint(route->FindSlotByName("WP13"))->GetEstAlt(), 3000.0 - 152.4, 1e-9);
    EXPECT_GE(route->GetWayPoint(route->FindSlotByName("WP12"))->GetEstAlt(), 6000.0 + 60.96);
}

// ---- descent phase ----

TEST_F(DescentTest, DescentPhaseShiftsTheProfileByTheDeviation)
{
    BuildPlan(6, 0.5);
    page->fmsInputs.altitude = 9000.0f;
    // Indexed by slot; the first entry is a filler for slot 0.
    const double est[] = {0.0, 8500.0, 7000.0, 6000.0, 5000.0, 3000.0, 1500.0};
    for (int s = 1; s <= 6; ++s) {
        CWayPoint* w = route->GetWayPoint(s);
        w->SetPhase(POF_DESCENT);
        w->SetTgtAlt(1000.0, POF_DESCENT);
        w->SetEstAlt(est[s]);
    }
    route->SetTgtAltConstraint(4, 4000.0, false, true);  // below 4000 m: the ceiling from here on
    route->GetWayPoint(4)->SetEstAlt(3900.0);
    // The deviation is added to each estimate: 8500 becomes 9300 and is cut to the aircraft's
    // 9000, 7000 becomes 7800, 3000 becomes 3800 and 1500 becomes 2300. Slot 4 keeps 3900 because
    // of its constraint.
    page->verticalDeviation = 800.0;
    manager->DoDescentPerformance();
    EXPECT_DOUBLE_EQ(manager->lastCruiseAltitude, 9000.0);
    EXPECT_DOUBLE_EQ(route->GetWayPoint(1)->GetEstAlt(), 9000.0) << "limited to the aircraft altitude";
    EXPECT_DOUBLE_EQ(route->GetWayPoint(2)->GetEstAlt(), 7800.0);
    EXPECT_DOUBLE_EQ(route->GetWayPoint(4)->GetEstAlt(), 3900.0) << "a below constraint keeps its estimate";
    EXPECT_DOUBLE_EQ(route->GetWayPoint(5)->GetEstAlt(), 3800.0);
    EXPECT_DOUBLE_EQ(route->GetWayPoint(6)->GetEstAlt(), 2300.0);

    // A shift this large would take the last waypoint below zero, so the target altitude of 1000 m
    // set above becomes the floor.
    page->verticalDeviation = -5000.0;
    manager->DoDescentPerformance();
    EXPECT_DOUBLE_EQ(route->GetWayPoint(6)->GetEstAlt(), 1000.0) << "never below the target altitude";
}

TEST_F(DescentTest, AdjustDescentSpeedMovesTheOffsetUntilItsLimits)
{
    BuildPlan(6, 0.5);
    manager->DoDescentPredictions2();
    const double managed = manager->descentMach;
    ASSERT_GT(managed, 0.6);
    // The first argument gives the direction and the second the size in hundredths of Mach. The
    // return value is true only when a speed limit stops the change.
    EXPECT_FALSE(manager->AdjustDescentSpeed(1.0, 1.0));
    EXPECT_NEAR(manager->descentMachOffset, 0.01, 1e-12);
    EXPECT_NEAR(manager->descentMach, managed + 0.01, 1e-12);
    const int todSlot = route->FindTopOfDescentSlot();
    ASSERT_GT(todSlot, 0);
    CWayPoint* after = route->GetWayPoint(todSlot + 1);
    // The waypoint after the T/D takes the new descent TAS at once, with no new prediction run by
    // the test.
    EXPECT_NEAR(after->GetPredSpeedRaw(), manager->descentTas, 1e-9);

    manager->mmo = manager->descentMach + 0.01;
    // The step is refused and the offset stays at 0.01. The next call takes off 0.02 from there,
    // which gives the -0.01 checked below; had the refused step been kept, it would be 0.
    EXPECT_TRUE(manager->AdjustDescentSpeed(1.0, 1.0)) << "within 0.02 of MMO";
    EXPECT_FALSE(manager->AdjustDescentSpeed(-1.0, 2.0)) << "green dot is far below";
    EXPECT_NEAR(manager->descentMachOffset, -0.01, 1e-12);
    EXPECT_FALSE(manager->AdjustDescentSpeed(0.005, 1.0));
    EXPECT_DOUBLE_EQ(manager->descentMachOffset, 0.0) << "no direction resets the offset";
}

TEST_F(DescentTest, LevelOffPointLiesWhereTheProfileCrossesTheFcuAltitude)
{
    BuildPlan(6, 0.5);
    page->fmsInputs.phaseOfFlight = CPerformanceManager::DESCENT;
    page->fmsInputs.altitude = 9500.0f;
    const double est[] = {0.0, 9000.0, 8000.0, 7000.0, 5000.0, 3000.0, 1500.0};
    for (int s = 1; s <= 6; ++s) {
        route->GetWayPoint(s)->SetPhase(POF_DESCENT);
        route->GetWayPoint(s)->SetEstAlt(est[s]);
    }
    manager->ComputeDescentLevelOffPoint(6000.0);
    ASSERT_EQ(manager->descentLevelOffValid, 1);
    // Half way between slot 3 (7000 m) and slot 4 (5000 m).
    EXPECT_NEAR(manager->descentLevelOffLatitude, kFirstLatitude + 1.75, 1e-3);
    EXPECT_NEAR(manager->descentLevelOffLongitude, kLongitude, 1e-6);
    TopSymbolRecord symbol{};
    // No prediction has placed a T/D in this test, so the symbol has to come from the level-off
    // point.
    EXPECT_TRUE(manager->GetTopOfDescentSymbol(symbol));

    // 40 m above the target, inside the 60.96 m that 200 ft makes.
    page->fmsInputs.altitude = 6040.0f;
    manager->ComputeDescentLevelOffPoint(6000.0);
    EXPECT_EQ(manager->descentLevelOffValid, 0) << "within 200 ft of the target";
    page->fmsInputs.altitude = 9500.0f;
    page->fmsInputs.phaseOfFlight = CPerformanceManager::CRUISE;
    manager->ComputeDescentLevelOffPoint(6000.0);
    EXPECT_EQ(manager->descentLevelOffValid, 0) << "only in descent";
}

struct ConstraintCheckCase {
    int flightPhase;
    waypoint_pof waypointPhase;
    // Both false means an AT constraint.
    bool above, below;
    float guidanceAltitude;
    int expected;
};

class DescentConstraintCheckTest : public DescentTest,
                                   public ::testing::WithParamInterface<ConstraintCheckCase> {};

TEST_P(DescentConstraintCheckTest, MarksConstraintsThatCanNoLongerBeMet)
{
    const ConstraintCheckCase& c = GetParam();
    BuildPlan(4, 0.5);
    route->SetTgtAltConstraint(2, 5000.0, c.above, c.below);
    CWayPoint* w = route->GetWayPoint(2);
    // Set after the constraint, so the phase under test is the one the check sees.
    w->SetPhase(c.waypointPhase);
    page->fmsInputs.phaseOfFlight = c.flightPhase;
    page->fmsInputs.guidanceAltitude = c.guidanceAltitude;
    manager->CheckDescentConstraint(2);
    EXPECT_EQ(w->GetCstrType(), c.expected);
}

// The constraint is at 5000 m. Being 100 m low makes an ABOVE or AT constraint unable, but 40 m
// low is tolerated. A BELOW constraint is still met at 4000 m, and nothing is marked unless both
// the flight and the waypoint are in the descent or approach.
INSTANTIATE_TEST_SUITE_P(
    Cases, DescentConstraintCheckTest,
    ::testing::Values(
        ConstraintCheckCase{CPerformanceManager::DESCENT, POF_DESCENT, true, false, 4900.0f, CSTR_UNABLE},
        ConstraintCheckCase{CPerformanceManager::DESCENT, POF_APPROACH, false, false, 4900.0f, CSTR_UNABLE},
        ConstraintCheckCase{CPerformanceManager::DESCENT, POF_DESCENT, true, false, 4960.0f, ABOVE_ALT},
        ConstraintCheckCase{CPerformanceManager::DESCENT, POF_DESCENT, false, true, 4000.0f, BELOW_ALT},
        ConstraintCheckCase{CPerformanceManager::DESCENT, POF_CRUISE, true, false, 4000.0f, ABOVE_ALT},
        ConstraintCheckCase{CPerformanceManager::CRUISE, POF_DESCENT, true, false, 4000.0f, ABOVE_ALT}));

TEST_F(DescentTest, TopOfDescentAtADistanceFromAWaypoint)
{
    BuildPlan(8, 0.5);
    manager->ComputeDescentSpeeds();
    // Places the T/D 80 km back from slot 6. Two legs of about 55.6 km reach slot 4, so it falls
    // in the leg from slot 4 to slot 5, some 31 km after slot 4, which is the distance checked
    // below.
    manager->SetTodDistanceFromEnd(6, 80000.0);
    const double leg = DistanceBetween(route->GetWayPoint(4), route->GetWayPoint(5));
    EXPECT_NEAR(manager->todDistanceBackFromPrevious, 2.0 * leg - 80000.0, 1.0);
    // The T/D takes slot 5 and moves the old slots 5 and 6 up by one, so WP06 is looked up by name
    // afterwards.
    manager->InsertTopOfDescentAt(5);
    CWayPoint* tod = TopOfDescent();
    ASSERT_NE(tod, nullptr);
    EXPECT_EQ(route->FindTopOfDescentSlot(), 5);
    EXPECT_NEAR(DistanceBetween(tod, route->GetWayPoint(route->FindSlotByName("WP06"))), 80000.0, 100.0);
    EXPECT_NEAR(tod->GetPredSpeedRaw(), manager->descentTas, 1e-9);
}

TEST_F(DescentTest, PredictionResetClearsTheSelectedDescentSpeed)
{
    BuildPlan(4, 0.5);
    manager->SetDescentSpeed(0.8);
    manager->ResetPredictions();
    EXPECT_FALSE(manager->IsDescentSpeedSelected());
}

} // namespace

namespace {

TEST_F(DescentTest, CycleRecomputePlacesTheTopOfDescent)
{
    BuildPlan(14, 0.5);
    // These page entries stand for a crew that has filled in the route, cruise level, cost index
    // and weight, so the normal cycle can start the predictions by itself.
    page->fromToEntry.valid = 1;
    page->cruiseAltitudeEntered = 1;
    page->costIndexEntered = 1;
    page->zfwEntry.valid = 1;
    page->zfwEntry.value = 130.0;
    // The T/D may need several cycles to appear, so Update runs until it does, 30 times at most;
    // the assertion after the loop catches a plan that never gets one.
    for (int i = 0; i < 30 && TopOfDescent() == nullptr; ++i)
        manager->Update({});
    ASSERT_NE(TopOfDescent(), nullptr) << debugText;
    const double nm = NmToDestination(TopOfDescent());
    EXPECT_GT(nm, 80.0);
    EXPECT_LT(nm, 140.0);
}

} // namespace
