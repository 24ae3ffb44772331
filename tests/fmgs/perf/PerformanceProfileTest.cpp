// The aircraft against the descent profile: the deviation's sign and limits,
// its filter (no update without elapsed time, nothing non-finite published),
// the descent intercept point, the profile solver and the path helpers.
#include "PerfPlanFixtureDescent.h"

#include "foundation/CAtmosphere.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double kMetresPerDegree = 6378137.0 * 3.141592653589793 / 180.0;
constexpr double kDefaultLimitCas = CPerformanceManager::kDefaultSpeedLimit;

class ProfileTest : public PerfPlanFixtureDescent {
protected:
    // A descent leg from slot 0 (8,000 m) to slot 1 (6,000 m), half flown.
    void DescendingLeg(double fromAltitude = 8000.0, double toAltitude = 6000.0, double flown = 0.5)
    {
        BuildPlan(6, 0.5);
        page->fmsInputs.phaseOfFlight = CPerformanceManager::DESCENT;
        route->RefreshToFrom();
        route->GetWayPoint(0)->SetEstAlt(fromAltitude);
        route->GetWayPoint(1)->SetEstAlt(toAltitude);
        const double length = route->GetWayPoint(0)->GetPredLegDistance();
        route->SetDistanceToGo(length * (1.0 - flown));
    }
};

// ---- deviation ----

struct DeviationCase {
    const char* name;
    double fromAltitude, toAltitude, flown;
    std::uint8_t holding;
    float aircraftAltitude;
    bool valid;
    double raw;  // expected raw deviation (unchanged 123 when not fed)
};

class DeviationTest : public ProfileTest, public ::testing::WithParamInterface<DeviationCase> {};

TEST_P(DeviationTest, AircraftAboveTheProfileIsPositive)
{
    const DeviationCase& c = GetParam();
    DescendingLeg(c.fromAltitude, c.toAltitude, c.flown);
    page->hold.holding = c.holding;
    page->fmsInputs.altitude = c.aircraftAltitude;
    manager->rawVerticalDeviation = 123.0;
    manager->UpdateVerticalDeviation();
    EXPECT_EQ(page->verticalDeviationValid, c.valid ? 1 : 0) << c.name;
    EXPECT_NEAR(manager->rawVerticalDeviation, c.raw, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeviationTest,
    ::testing::Values(DeviationCase{"above", 8000.0, 6000.0, 0.5, 0, 7300.0f, true, 300.0},
                      DeviationCase{"below", 8000.0, 6000.0, 0.5, 0, 6500.0f, true, -500.0},
                      DeviationCase{"quarter flown", 8000.0, 6000.0, 0.25, 0, 7500.0f, true, 0.0},
                      DeviationCase{"limited", 8000.0, 6000.0, 0.5, 0, 30000.0f, true, 10000.0},
                      DeviationCase{"climbing leg", 6000.0, 8000.0, 0.5, 0, 7300.0f, false, 123.0},
                      DeviationCase{"in a hold", 8000.0, 6000.0, 0.5, 1, 7300.0f, false, 123.0},
                      DeviationCase{"leg not reached", 8000.0, 6000.0, -0.5, 0, 7300.0f, false, 123.0},
                      DeviationCase{"host altitude not a number", 8000.0, 6000.0, 0.5, 0,
                                    std::numeric_limits<float>::quiet_NaN(), false, 123.0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ProfileTest, NoFromOrToWaypointMakesTheDeviationInvalid)
{
    page->verticalDeviationValid = 1;
    manager->UpdateVerticalDeviation();
    EXPECT_EQ(page->verticalDeviationValid, 0);
}

// ---- filter ----

TEST_F(ProfileTest, FilterLagsTheDeviationAndItsRate)
{
    page->modelTime = 10.0;
    manager->ResetVerticalDeviation();
    manager->rawVerticalDeviation = 100.0;
    page->modelTime = 10.5;
    manager->FilterVerticalDeviation();
    EXPECT_DOUBLE_EQ(page->verticalDeviation, 50.0);
    EXPECT_DOUBLE_EQ(page->verticalDeviationRate, 50.0) << "rate input 100 m/s, lagged by half";
    page->modelTime = 12.5;
    manager->FilterVerticalDeviation();
    EXPECT_DOUBLE_EQ(page->verticalDeviation, 100.0) << "a step beyond the time constant passes the input";
    EXPECT_DOUBLE_EQ(page->verticalDeviationRate, 25.0);
}

struct StepCase {
    const char* name;
    double time;  // model time after the reset at 10 s
};

class FilterStepTest : public ProfileTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FilterStepTest, NoElapsedTimeNoUpdate)
{
    page->modelTime = 10.0;
    manager->ResetVerticalDeviation();
    manager->rawVerticalDeviation = 100.0;
    page->verticalDeviation = 7.0;
    page->verticalDeviationRate = -3.0;
    page->modelTime = GetParam().time;
    manager->FilterVerticalDeviation();
    EXPECT_DOUBLE_EQ(page->verticalDeviation, 7.0) << GetParam().name;
    EXPECT_DOUBLE_EQ(page->verticalDeviationRate, -3.0) << GetParam().name;
    // The next good frame filters normally from the time it last saw.
    if (std::isfinite(GetParam().time)) {
        page->modelTime = GetParam().time + 0.5;
        manager->FilterVerticalDeviation();
        EXPECT_DOUBLE_EQ(page->verticalDeviation, 50.0) << GetParam().name;
        EXPECT_TRUE(std::isfinite(page->verticalDeviationRate)) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterStepTest,
                         ::testing::Values(StepCase{"same time", 10.0}, StepCase{"time went back", 4.0},
                                           StepCase{"time not a number", std::numeric_limits<double>::quiet_NaN()},
                                           StepCase{"time infinite", std::numeric_limits<double>::infinity()}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(ProfileTest, TinyStepPublishesNothingNonFinite)
{
    page->modelTime = 10.0;
    manager->ResetVerticalDeviation();
    manager->rawVerticalDeviation = 100.0;
    page->modelTime = 10.0 + 1e-310;
    manager->FilterVerticalDeviation();
    page->modelTime = 10.5;
    manager->FilterVerticalDeviation();
    EXPECT_TRUE(std::isfinite(page->verticalDeviation));
    EXPECT_TRUE(std::isfinite(page->verticalDeviationRate));
}

TEST_F(ProfileTest, CycleFiltersOnlyInTheDescentPhases)
{
    DescendingLeg();
    page->fmsInputs.altitude = 7300.0f;
    page->modelTime = 1.0;
    page->fmsInputs.phaseOfFlight = CPerformanceManager::CRUISE;
    manager->Update({});  // outside descent: reset
    page->fmsInputs.phaseOfFlight = CPerformanceManager::DESCENT;
    manager->UpdateVerticalDeviation();
    for (int i = 2; i < 20; ++i) {
        page->modelTime = i * 0.5;
        manager->Update({});
    }
    EXPECT_NEAR(page->verticalDeviation, 300.0, 1.0);
    page->fmsInputs.phaseOfFlight = CPerformanceManager::CRUISE;
    manager->Update({});
    EXPECT_DOUBLE_EQ(manager->rawVerticalDeviation, 0.0);
}

// ---- intercept ----

struct TimeCase {
    double deviation, rate;
    bool below;
    double expected;
};

TEST_F(ProfileTest, TimeToInterceptOnlyWhileClosing)
{
    for (const TimeCase& c : {TimeCase{-300.0, 5.0, true, 60.0}, TimeCase{-300.0, -5.0, true, -1.0},
                              TimeCase{300.0, -5.0, false, 60.0}, TimeCase{300.0, 5.0, false, -1.0},
                              TimeCase{300.0, 0.0, false, -1.0}}) {
        page->verticalDeviation = c.deviation;
        page->verticalDeviationRate = c.rate;
        EXPECT_DOUBLE_EQ(manager->GetTimeToIntercept(c.below), c.expected) << c.deviation << " " << c.rate;
    }
}

class InterceptTest : public ProfileTest {
protected:
    void SetUpDescent(double deviation, double rate)
    {
        DescendingLeg();
        page->fmsInputs.altitude = 6000.0f;
        page->fmsInputs.verticalSpeed = -10.0f;
        page->fmsInputs.groundSpeed = 200.0f;
        page->verticalDeviation = deviation;
        page->verticalDeviationRate = rate;
    }
    // Where the intercept should be: `distance` along the course of `slot` from `origin`.
    void ExpectInterceptAt(const GeoPosition& origin, int slot, double distance) const
    {
        GeoPosition expected{};
        ASSERT_TRUE(PositionFromBearingDistance(&origin, route->GetWayPoint(slot)->GetCourse(), distance, &expected));
        EXPECT_FLOAT_EQ(page->interceptLatitude, static_cast<float>(expected.latitude));
        EXPECT_FLOAT_EQ(page->interceptLongitude, static_cast<float>(expected.longitude));
    }
};

TEST_F(InterceptTest, BelowAndClosingOnTheFirstLegLiesAKilometreBeyondTheCrossing)
{
    SetUpDescent(-300.0, 5.0);
    route->GetWayPoint(1)->SetEstAlt(5000.0);
    manager->PlaceDescentIntercept();
    // 60 s at 200 m/s from the aircraft, plus 1,000 m.
    ExpectInterceptAt({kLongitude, kFirstLatitude}, 0, 13000.0);
    EXPECT_NEAR(page->interceptLatitude, kFirstLatitude + 13000.0 / kMetresPerDegree, 1e-3);
}

TEST_F(InterceptTest, OnALaterLegTheDistanceCountsFromItsStart)
{
    // The aircraft's projection (-2 m/s) meets the profile on the leg after slot 1, or slot 2.
    SetUpDescent(-3000.0, 5.0);
    page->fmsInputs.verticalSpeed = -2.0f;
    int beyond = 0;
    for (int crossingSlot : {1, 2}) {
        route->GetWayPoint(1)->SetEstAlt(7000.0);
        route->GetWayPoint(2)->SetEstAlt(crossingSlot == 1 ? 5000.0 : 6500.0);
        route->GetWayPoint(3)->SetEstAlt(4000.0);
        manager->PlaceDescentIntercept();
        // 600 s at 200 m/s less the distance from the aircraft to the leg's start, plus 1,000 m,
        // but never past the leg's end: the crew sees it on the route.
        double toLegStart = route->GetDistanceToGo();
        if (crossingSlot == 2)
            toLegStart += route->GetWayPoint(2)->GetRouteDistance();
        const double along = 200.0 * 600.0 - toLegStart + 1000.0;
        const GeoPosition start = PositionOf(route->GetWayPoint(crossingSlot));
        const GeoPosition end = PositionOf(route->GetWayPoint(crossingSlot + 1));
        if (along < GreatCircleDistanceMetres(&start, &end)) {
            ExpectInterceptAt(start, crossingSlot, along);
        } else {
            EXPECT_NEAR(page->interceptLatitude, end.latitude, 1e-4) << crossingSlot;
            EXPECT_NEAR(page->interceptLongitude, end.longitude, 1e-4) << crossingSlot;
        }
        beyond += along > GreatCircleDistanceMetres(&start, &end) ? 1 : 0;
    }
    EXPECT_EQ(beyond, 1) << "one crossing asked within its leg, one beyond its end";
}

struct NoInterceptCase {
    const char* name;
    double deviation, rate;
    int phase;
    std::uint8_t holding;
    float expectedLatitude;
};

class NoInterceptTest : public InterceptTest, public ::testing::WithParamInterface<NoInterceptCase> {};

TEST_P(NoInterceptTest, LeavesTheSentinels)
{
    const NoInterceptCase& c = GetParam();
    SetUpDescent(c.deviation, c.rate);
    route->GetWayPoint(1)->SetEstAlt(5000.0);
    page->fmsInputs.phaseOfFlight = c.phase;
    page->hold.holding = c.holding;
    page->interceptLatitude = 12.0f;
    manager->PlaceDescentIntercept();
    EXPECT_FLOAT_EQ(page->interceptLatitude, c.expectedLatitude) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoInterceptTest,
    ::testing::Values(NoInterceptCase{"under 100 ft", -30.0, 5.0, CPerformanceManager::DESCENT, 0, -91.0f},
                      NoInterceptCase{"below and diverging", -300.0, -5.0, CPerformanceManager::DESCENT, 0, -91.0f},
                      NoInterceptCase{"steady", -300.0, 0.0, CPerformanceManager::DESCENT, 0, -91.0f},
                      NoInterceptCase{"approach phase", -300.0, 5.0, CPerformanceManager::APPROACH, 0, -91.0f},
                      NoInterceptCase{"in a hold", -300.0, 5.0, CPerformanceManager::DESCENT, 1, 12.0f}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// ---- profile solver ----

TEST_F(ProfileTest, AircraftSetUpsSelectTheSolverType)
{
    EXPECT_EQ(manager->descentProfile.GetType(), CDescentProfile::kTypeA330);
    EXPECT_DOUBLE_EQ(manager->descentProfile.GetGain(), 20.0);
    manager->SetA320Performance();
    EXPECT_EQ(manager->descentProfile.GetType(), CDescentProfile::kTypeA320);
    EXPECT_TRUE(manager->descentProfile.HasA320Mark());
    EXPECT_DOUBLE_EQ(manager->descentProfile.GetGain(), 10.0);
}

TEST_F(ProfileTest, SolverWindowCoversTheLast350KmAndFinishes)
{
    BuildPlan(14, 0.5);
    manager->ComputeDescentProfile();
    const CDescentProfile& profile = manager->descentProfile;
    EXPECT_EQ(profile.GetState(), CDescentProfile::kIdle) << "finished and ready for the next run";
    EXPECT_FALSE(profile.IsConstraintMissed());
    // 30-NM legs: seven of them make more than 350 km.
    EXPECT_EQ(profile.GetStartSlot(), 15 - 7);
    EXPECT_EQ(profile.GetEndSlot(), 15);
    ASSERT_EQ(profile.GetRecordCount(), 8);
    double previous = kCruise;
    for (int i = 0; i + 1 < profile.GetRecordCount(); ++i) {
        EXPECT_LT(profile.GetRecord(i).computedAltitude, previous) << i;
        previous = profile.GetRecord(i).computedAltitude;
    }
}

TEST_F(ProfileTest, SolverMovesTheStartLaterForAMissedConstraint)
{
    BuildPlan(14, 0.5);
    route->SetTgtAltConstraint(11, 10000.0, true, false);
    manager->ComputeDescentProfile();
    const CDescentProfile& profile = manager->descentProfile;
    EXPECT_TRUE(profile.IsConstraintMissed());
    EXPECT_EQ(profile.GetState(), CDescentProfile::kIdle);
    EXPECT_GT(profile.GetStartSlot(), 8);
    for (int i = 0; i < profile.GetRecordCount(); ++i)
        EXPECT_LE(profile.GetRecord(i).constraintAltitude - profile.GetRecord(i).computedAltitude, 300.0) << i;
}

TEST_F(ProfileTest, SolverNeedsMoreThanTwoWaypoints)
{
    BuildPlan(1, 0.5);
    manager->ComputeDescentProfile();
    EXPECT_EQ(manager->descentProfile.GetState(), CDescentProfile::kIdle);
    EXPECT_EQ(manager->descentProfile.GetRecordCount(), 0);
}

TEST(DescentProfileTest, ConstraintErrorBySide)
{
    struct Case {
        int mark;
        double constraint, computed, expected;
    };
    for (const Case& c : {Case{CDescentProfile::kMarkNone, 5000.0, 4000.0, 0.0},
                          Case{CDescentProfile::kMarkAt, 5000.0, 5200.0, -200.0},
                          Case{CDescentProfile::kMarkAbove, 5000.0, 4800.0, 200.0},
                          Case{CDescentProfile::kMarkAbove, 5000.0, 5200.0, 0.0},
                          Case{CDescentProfile::kMarkBelow, 5000.0, 5200.0, -200.0},
                          Case{CDescentProfile::kMarkBelow, 5000.0, 4800.0, 0.0}}) {
        CDescentProfile::LegRecord r{};
        r.mark = c.mark;
        r.constraintAltitude = c.constraint;
        r.computedAltitude = c.computed;
        EXPECT_DOUBLE_EQ(CDescentProfile::GetConstraintError(r), c.expected) << c.mark << " " << c.computed;
    }
}

TEST(DescentProfileTest, WithoutARouteManagerTheSolverIsDone)
{
    CDescentProfile profile;
    EXPECT_TRUE(profile.Step(true, {5, 100000.0, 10000.0, nullptr}));
}

// ---- path helpers ----

TEST_F(ProfileTest, GeometricPathFollowsTheTableAngle)
{
    BuildPlan(6, 0.5);
    manager->lastCruiseAltitude = kCruise;
    const double length = manager->ComputeDescentGeometry(5000.0, 10000.0, 40000.0, 0.0);
    const double angle = manager->pathAngleAbove;
    EXPECT_DOUBLE_EQ(angle, -1.8) << "the light end of the descent table";
    const double slope = std::tan(1.8 * 3.141592653589793 / 180.0);
    EXPECT_NEAR(length, 5000.0 / slope, 1e-3);
    EXPECT_NEAR(manager->GetAltitudeAlongPath(9000.0, 10000.0), 9000.0 - 10000.0 * slope, 1e-6);
    EXPECT_DOUBLE_EQ(manager->GetAltitudeAlongPath(9000.0, 1e7), 0.0);
    EXPECT_DOUBLE_EQ(manager->GetAltitudeAlongPath(9000.0, -1e7), 9000.0);

    // Crossing the speed-limit altitude the lower part flies the lower angle.
    const double full = manager->ComputeDescentGeometry(1000.0, 10000.0, 40000.0, 0.0);
    const double lowerSlope = std::fabs(std::tan(manager->pathAngleBelow * 3.141592653589793 / 180.0));
    EXPECT_NEAR(full, (10000.0 - 3048.0) / slope + (3048.0 - 1000.0) / lowerSlope, 1e-3);
    EXPECT_NEAR(manager->upperPathLength, (10000.0 - 3048.0) / slope, 1e-3);
    EXPECT_NEAR(manager->GetGeometricAltitude(-1e9), kCruise - (10000.0 - 3048.0), 1e-3);
    EXPECT_DOUBLE_EQ(manager->GetGeometricAltitude(1e9), 304.8);
}

TEST_F(ProfileTest, GeometricAltitudeMarksAnUnreachableAtConstraint)
{
    BuildPlan(6, 0.5);
    manager->ComputeDescentGeometry(5000.0, 10000.0, 40000.0, 0.0);
    route->SetTgtAltConstraint(3, 2000.0, false, false);
    CWayPoint* w = route->GetWayPoint(3);
    manager->ApplyGeometricAltitude(9000.0, 3, 6);
    EXPECT_EQ(w->GetCstrType(), CSTR_UNABLE);
    EXPECT_GT(w->GetCstrMissedBy(), 20.0);
    EXPECT_GT(w->GetEstAlt(), 2000.0);
    EXPECT_TRUE(manager->IsDescentConstrained(3));
    EXPECT_FALSE(manager->IsDescentConstrained(2));

    // Reachable again: the constraint comes back.
    manager->ApplyGeometricAltitude(2000.0, 3, 6);
    EXPECT_EQ(w->GetCstrType(), AT_ALT);
    EXPECT_DOUBLE_EQ(w->GetEstAlt(), 2000.0);
}

TEST_F(ProfileTest, GeometricWaypointSpeedFollowsTheSchedule)
{
    BuildPlan(6, 0.5);
    manager->SetDescentSpeed(0.78);
    CAtmosphere atmosphere;
    const double managedCas = atmosphere.CasFromMach(0.78, 7620.0);
    struct Case {
        double altitude;
        double expected;
    };
    for (const Case& c : {Case{2000.0, atmosphere.TasFromCas(kDefaultLimitCas, 2000.0)},
                          Case{5000.0, atmosphere.TasFromCas(managedCas, 5000.0)},
                          Case{9000.0, atmosphere.TasFromMach(0.78, 9000.0)},
                          Case{kCruise + 100.0, kCruiseTas}}) {
        CWayPoint* w = route->GetWayPoint(3);
        w->SetTgtVtas(kCruiseTas);
        w->SetEstAlt(c.altitude);
        manager->SetGeometricWaypointSpeed(w);
        EXPECT_NEAR(w->GetPredSpeedRaw(), c.expected, 1e-6) << c.altitude;
    }
}

TEST_F(ProfileTest, OneLegAltitudeUsesTheDistanceToGoOnTheActiveLeg)
{
    BuildPlan(6, 0.5);
    route->SetDistanceToGo(route->GetWayPoint(1)->GetRouteDistance() / 2.0);
    route->GetWayPoint(1)->SetTgtVtas(kCruiseTas);
    const double activeClimb = manager->GetDescentLegAltitude(1, 150.0, 180000.0, 3000.0) - 3000.0;
    const double fullClimb = manager->GetDescentLegAltitude(2, 150.0, 180000.0, 3000.0) - 3000.0;
    EXPECT_GT(manager->lastLegDescentRate, 0.0);
    EXPECT_GT(fullClimb, 0.0);
    EXPECT_NEAR(activeClimb, fullClimb / 2.0, 1e-6);
}

} // namespace
