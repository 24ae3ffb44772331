// Cruise predictions: managed cruise Mach from the table and cost index, the
// cruise segment between T/C and T/D with its times and fuel, step altitudes,
// the constant-Mach segment, speed adjustment and the cruise constraint check.
#include "PerfPlanFixtureClimb.h"

#include "foundation/Units.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using PM = CPerformanceManager;
constexpr double kKt = kMetresPerSecondPerKnot;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct CruiseSpeedCase {
    const char* name;
    int type;
    double weight;
    double feet;
    int costIndex;
    double offset;
    double mach;
    double cas;  // m/s, -1: the CAS of the cruise TAS itself
};

class CruiseSpeedTest : public ClimbPlanFixture, public ::testing::WithParamInterface<CruiseSpeedCase> {};

TEST_P(CruiseSpeedTest, EconMachFromTableAndCostIndexWithinLimits)
{
    const CruiseSpeedCase& c = GetParam();
    if (c.type == 1)
        manager->SetA320Performance();
    SetFlight(c.weight, c.feet, c.costIndex);
    manager->cruiseMachOffset = c.offset;
    manager->ComputeCruiseSpeeds();
    const double altitude = c.feet * kMetresPerFoot;
    const CAtmosphere& air = manager->atmosphere;
    EXPECT_NEAR(manager->cruiseMach, c.mach, 1e-9);
    EXPECT_NEAR(manager->cruiseTas, air.TasFromMach(c.mach, altitude), 1e-9);
    const double cas = c.cas < 0.0 ? air.CasFromTas(manager->cruiseTas, altitude) : c.cas;
    EXPECT_NEAR(manager->cruiseCas, cas, 1e-9);
    EXPECT_NEAR(manager->econCruiseTas, air.TasFromMach(manager->econCruiseMach, altitude), 1e-9);
    EXPECT_EQ(page->cruiseMachPage, manager->cruiseMach);
    EXPECT_EQ(page->cruiseCasPage, manager->cruiseCas);
    EXPECT_EQ(page->cruiseTasPage, manager->cruiseTas);
}

INSTANTIATE_TEST_SUITE_P(
    Cruise, CruiseSpeedTest,
    // A330 cruise-Mach table at 200 t: 0.761 at FL250, 0.835 at FL350 (used for the A320 too).
    ::testing::Values(CruiseSpeedCase{"ci1000", 0, 200000.0, 35000.0, 1000, 0.0, 0.835, -1},
                      CruiseSpeedCase{"ci0", 0, 200000.0, 35000.0, 0, 0.0, 0.810, -1},
                      CruiseSpeedCase{"ci0fl250", 0, 200000.0, 25000.0, 0, 0.0, 0.736, -1},
                      CruiseSpeedCase{"ci400", 0, 200000.0, 25000.0, 400, 0.0, 0.746, -1},
                      CruiseSpeedCase{"machcap", 0, 200000.0, 35000.0, 1000, 0.1, 0.86, -1},
                      CruiseSpeedCase{"a320cap", 1, 200000.0, 35000.0, 1000, 0.1, 0.86, -1},
                      CruiseSpeedCase{"casmax", 0, 200000.0, 25000.0, 1000, 0.2, 0.86, 169.767},
                      CruiseSpeedCase{"machfloor", 0, 200000.0, 39000.0, 1000, -0.9, 0.4, 108.0336}),
    [](const auto& info) { return std::string(info.param.name); });

// The managed cruise Mach of the highest cost index is the table's ECON Mach, which the
// drag rise and its margin keep below MMO at every weight and level; an offset alone reaches the limit.
TEST_F(ClimbPlanFixture, EconCruiseMachStaysBelowMmoAtEveryWeightAndLevel)
{
    for (const double feet : {35000.0, 37000.0, 39000.0, 40000.0})
        for (const double tonnes : {40.0, 80.0, 100.0, 125.0, 150.0, 175.0, 200.0, 250.0}) {
            SetFlight(tonnes * 1000.0, feet, 1000);
            manager->cruiseMachOffset = 0.0;
            manager->ComputeCruiseSpeeds();
            EXPECT_LT(manager->econCruiseMach, manager->GetMmo()) << tonnes << " t at " << feet << " ft";
            EXPECT_EQ(page->cruiseMachPage, manager->econCruiseMach) << tonnes << " t at " << feet << " ft";
        }
}

// The managed Mach a crew of an A330 expects at the levels and weights it flies: M0.80 to
// 0.82 at the usual cost indexes, faster as the index rises, the highest index still
// inside MMO.
TEST_F(ClimbPlanFixture, EconCruiseMachIsWhatAnA330FliesAndRisesWithCostIndex)
{
    const struct {
        double tonnes;
        double feet;
    } flights[] = {{180.0, 35000.0}, {200.0, 33000.0}, {200.0, 35000.0}, {200.0, 37000.0}, {220.0, 35000.0}};
    for (const auto& f : flights) {
        double previous = 0.0;
        for (const int costIndex : {0, 30, 80, 100, 1000}) {
            SetFlight(f.tonnes * 1000.0, f.feet, costIndex);
            manager->cruiseMachOffset = 0.0;
            manager->ComputeCruiseSpeeds();
            const double mach = manager->cruiseMach;
            SCOPED_TRACE(testing::Message() << f.tonnes << " t at FL" << f.feet / 100.0 << ", CI " << costIndex);
            EXPECT_GT(mach, previous);
            if (costIndex <= 100) {
                EXPECT_GE(mach, 0.80);
                EXPECT_LE(mach, 0.82);
            } else {
                EXPECT_LT(mach, 0.86);
            }
            previous = mach;
        }
    }
}

TEST_F(ClimbPlanFixture, CruiseSpeedsStayOffThePageWhilePredictionsAreUnavailable)
{
    page->predictionsUnavailable = 1;
    page->cruiseMachPage = -1.0;
    manager->ComputeCruiseSpeeds();
    EXPECT_GT(manager->cruiseMach, 0.4);
    EXPECT_EQ(page->cruiseMachPage, -1.0);
    EXPECT_FALSE(manager->CopyCruiseSpeedsToPage());
}

// The plan with T/C and T/D pseudo waypoints placed as the climb and descent would.
class CruiseTest : public ClimbPlanFixture {
protected:
    static constexpr int kToc = 4;
    static constexpr int kTod = 30;

    void SetUp() override
    {
        ClimbPlanFixture::SetUp();
        route->InsertTopOfClimb(Entry(kToc, 10668.0));
        ASSERT_GT(route->InsertTopOfDescent(Entry(kTod, 10668.0)), 0);
        ASSERT_EQ(route->FindTopOfClimbSlot(), kToc);
        ASSERT_EQ(route->FindTopOfDescentSlot(), kTod);
        manager->topOfClimbValid = 1;
        manager->topOfDescentValid = 1;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s) {
            if (s != kToc && s != kTod)
                At(s)->SetPhase(s < kToc ? POF_CLIMB : (s < kTod ? POF_CLIMB : POF_DESCENT));
        }
    }

    // A point half way along the leg into the slot.
    PseudoWayPointEntry Entry(int slot, double altitude)
    {
        PseudoWayPointEntry e{};
        e.slot = slot;
        e.latitude = kLatitude;
        e.longitude = (At(slot - 1)->GetLongitude() + At(slot)->GetLongitude()) / 2.0;
        e.altitude = altitude;
        e.speed = 200.0;
        return e;
    }
};

TEST_F(CruiseTest, WaypointsBetweenTopOfClimbAndTopOfDescentCruise)
{
    At(2)->SetEstAlt(1234.0);
    manager->DoCruisePredictions();
    const double cruise = manager->cruiseAltitudeCopy;
    for (int s = 0; s < route->GetNumberOfWayPoints(); ++s) {
        CWayPoint& w = *At(s);
        if (s >= kToc && s < kTod) {
            EXPECT_EQ(w.GetPhase(), POF_CRUISE) << s;
            EXPECT_DOUBLE_EQ(w.GetPredSpeedRaw(), manager->cruiseTas) << s;
            EXPECT_DOUBLE_EQ(w.GetEstAlt(), cruise) << s;
            EXPECT_DOUBLE_EQ(w.GetTgtAlt(), cruise) << s;
        } else if (s != kToc && s != kTod) {
            EXPECT_NE(w.GetPhase(), POF_CRUISE) << s;
        }
    }
    EXPECT_DOUBLE_EQ(At(2)->GetEstAlt(), 1234.0);
    // The leg from the T/C is the first of the cruise.
    EXPECT_EQ(At(kToc)->GetPhase(), POF_CRUISE);
    EXPECT_DOUBLE_EQ(At(kTod)->GetPredSpeedRaw(), 200.0);
}

TEST_F(CruiseTest, InCruiseTheSegmentBeginsAfterTheToWaypoint)
{
    page->fmsInputs.phaseOfFlight = PM::CRUISE;
    manager->topOfClimbValid = 0;  // the old T/C still stands in the plan
    manager->DoCruisePredictions();
    EXPECT_EQ(At(1)->GetPhase(), POF_CLIMB);
    for (int s = 2; s < kTod; ++s)
        EXPECT_EQ(At(s)->GetPhase(), POF_CRUISE) << s;
}

TEST_F(CruiseTest, RecomputeNeedsTopOfDescentAndTopOfClimbOrCruise)
{
    const struct {
        int phase;
        bool toc, tod, runs;
    } cases[] = {
        {PM::CLIMB, true, true, true},    {PM::CRUISE, false, true, true}, {PM::CLIMB, false, true, false},
        {PM::CLIMB, true, false, false},  {PM::CRUISE, true, false, false},
        {PM::GO_ARROUND, true, false, false},
    };
    for (const auto& c : cases) {
        page->fmsInputs.phaseOfFlight = c.phase;
        manager->topOfClimbValid = c.toc ? 1 : 0;
        manager->topOfDescentValid = c.tod ? 1 : 0;
        At(10)->SetPhase(POF_CLIMB);
        page->cruiseMachPage = 0.0;
        manager->DoCruisePredictions();
        EXPECT_EQ(At(10)->GetPhase() == POF_CRUISE, c.runs) << c.phase << c.toc << c.tod;
        EXPECT_EQ(page->cruiseMachPage > 0.0, c.runs);
    }
}

TEST_F(CruiseTest, TimesAndFuelAlongTheCruise)
{
    manager->DoCruisePredictions();
    route->UpdateAllWayPoints();
    const double tas = manager->cruiseTas;
    // A330, 200 t, FL350, CI 30: the table's M0.835 less 0.024.
    EXPECT_NEAR(manager->cruiseMach, 0.811, 1e-3);
    EXPECT_NEAR(tas * kKnotsPerMetrePerSecond, 467.0, 5.0);
    double seconds = 0.0;
    double metres = 0.0;
    for (int s = kToc + 2; s < kTod; ++s) {
        const CWayPoint& w = *At(s);
        // Still air: each leg is flown at the cruise TAS of the waypoint before it.
        EXPECT_NEAR(w.Record().legTime, w.GetRouteDistance() / tas, 1.0) << s;
        EXPECT_EQ(w.GetEta(), At(s - 1)->GetEta() + w.Record().legTime) << s;
        seconds += w.Record().legTime;
        metres += w.GetRouteDistance();
    }
    EXPECT_NEAR(metres * kMetresToNm / (seconds / 3600.0), tas * kKnotsPerMetrePerSecond, 2.0);
    // Fuel at the cruise Mach: an A330 of 200 t burns some 6 t an hour at FL350.
    const double burn = manager->a330Tables.GetFuelFlow(200000.0, manager->cruiseAltitudeCopy, manager->cruiseMach);
    EXPECT_GT(burn * 3600.0, 5000.0);
    EXPECT_LT(burn * 3600.0, 8000.0);
    EXPECT_NEAR(burn * seconds / (metres * kMetresToNm), burn * 3600.0 / (tas * kKnotsPerMetrePerSecond), 0.1);
}

TEST_F(CruiseTest, StepAltitudesAlongTheCruise)
{
    const double step = 11277.6;  // FL370
    // 7: a step-climb point after a level waypoint; 8, 9: the new level;
    // 13: a plain waypoint carrying the step after a level waypoint.
    At(7)->SetType(STEP_CLIMB_WAYPOINT);
    for (int s : {7, 8, 9, 13})
        At(s)->SetStepData(0, step, 0);
    At(13)->SetEstAlt(1234.0);
    manager->DoCruisePredictions();
    const double cruise = manager->cruiseAltitudeCopy;
    const struct {
        int slot;
        double estimated, target;
    } expected[] = {{6, cruise, cruise}, {7, cruise, cruise}, {8, step, step},
                    {9, step, step},     {12, cruise, cruise}, {13, 1234.0, step}};
    for (const auto& e : expected) {
        EXPECT_DOUBLE_EQ(At(e.slot)->GetEstAlt(), e.estimated) << e.slot;
        EXPECT_DOUBLE_EQ(At(e.slot)->GetTgtAlt(), e.target) << e.slot;
    }
}

TEST_F(CruiseTest, ConstantMachSegmentEitherWayRound)
{
    manager->DoCruisePredictions();
    const int first = route->FindSlotByName("WP10");
    const int last = route->FindSlotByName("WP20");
    ASSERT_LT(first, last);
    for (const auto& idents : {std::pair{"WP10", "WP20"}, std::pair{"WP20", "WP10"}}) {
        manager->SetConstantMachSegment(0.80, idents.first, idents.second);
        for (int s = kToc + 1; s < kTod; ++s) {
            const CWayPoint& w = *At(s);
            const bool inside = s >= first && s <= last;
            EXPECT_EQ(w.IsCms(), inside) << s;
            const double expected =
                inside ? manager->atmosphere.TasFromMach(0.80, w.GetTgtAlt()) : manager->cruiseTas;
            EXPECT_NEAR(w.GetPredSpeedRaw(), expected, 1e-9) << s;
        }
    }
    // A Mach that cannot be one clears the segment and marks nothing.
    for (double mach : {kNaN, 1.2, 0.0}) {
        manager->SetConstantMachSegment(mach, "WP10", "WP20");
        for (int s = kToc + 1; s < kTod; ++s)
            EXPECT_FALSE(At(s)->IsCms()) << s;
    }
}

TEST_F(CruiseTest, ConstantMachSegmentFromThePageEntry)
{
    manager->DoCruisePredictions();
    page->cmsMach = 0.81;
    std::memcpy(page->cmsFromIdent, "WP12", 5);
    std::memcpy(page->cmsToIdent, "WP14", 5);
    page->cmsMachEntered = 1;
    page->cmsFromEntered = 1;
    page->cmsToEntered = 0;
    manager->ApplyConstantMachSegment();
    EXPECT_FALSE(At(route->FindSlotByName("WP12"))->IsCms()) << "all three entries are needed";
    page->cmsToEntered = 1;
    manager->ApplyConstantMachSegment();
    const int wp12 = route->FindSlotByName("WP12");
    const int wp14 = route->FindSlotByName("WP14");
    for (int s = kToc + 1; s < kTod; ++s)
        EXPECT_EQ(At(s)->IsCms(), s >= wp12 && s <= wp14) << s;

    // An ident filling its field without a terminator is read within the field:
    // not found, the segment runs from the start of the plan to the other one.
    std::memcpy(page->cmsToIdent, "WP14XXXXXX", sizeof page->cmsToIdent);
    manager->ApplyConstantMachSegment();
    for (int s = kToc + 1; s < kTod; ++s)
        EXPECT_EQ(At(s)->IsCms(), s <= wp12) << s;
    std::memcpy(page->cmsToIdent, "WP14", 5);
    manager->ApplyConstantMachSegment();

    // The recompute keeps the segment on cruise waypoints and drops it elsewhere.
    const int wp13 = route->FindSlotByName("WP13");
    At(wp13)->SetPhase(POF_DESCENT);
    manager->RefreshConstantMachSegment();
    EXPECT_FALSE(At(wp13)->IsCms());
    EXPECT_TRUE(At(wp12)->IsCms());
    EXPECT_NEAR(At(wp12)->GetPredSpeedRaw(), manager->atmosphere.TasFromMach(0.81, At(wp12)->GetTgtAlt()), 1e-9);
}

TEST_F(CruiseTest, AdjustCruiseSpeedWithinManagedMachAndGreenDot)
{
    manager->DoCruisePredictions();
    At(10)->SetRta(36000, AT_ALT);
    page->greenDotMach = 0.6;
    const double mach = manager->cruiseMach;
    EXPECT_FALSE(manager->AdjustCruiseSpeed(-1.0, 2.0));
    EXPECT_NEAR(manager->cruiseMach, mach - 0.02, 1e-12);
    EXPECT_DOUBLE_EQ(page->cruiseMachPage, manager->cruiseMach);
    EXPECT_NEAR(At(10)->GetPredSpeedRaw(), manager->cruiseTas, 1e-9) << "the RTA waypoint itself";
    EXPECT_NEAR(At(11)->GetPredSpeedRaw(), manager->econCruiseTas, 1e-9);
    EXPECT_NEAR(At(kTod - 1)->GetPredSpeedRaw(), manager->econCruiseTas, 1e-9);
    EXPECT_DOUBLE_EQ(At(kTod)->GetPredSpeedRaw(), 200.0);

    // At 0.84 (managed maximum) faster is refused; at green dot slower is.
    manager->cruiseMachOffset = 0.1;
    manager->ComputeCruiseSpeeds();
    EXPECT_TRUE(manager->AdjustCruiseSpeed(1.0, 1.0));
    page->greenDotMach = 0.9;
    EXPECT_TRUE(manager->AdjustCruiseSpeed(-1.0, 1.0));
    EXPECT_DOUBLE_EQ(manager->cruiseMachOffset, 0.1);
    EXPECT_FALSE(manager->AdjustCruiseSpeed(-0.001, 1.0));
    EXPECT_DOUBLE_EQ(manager->cruiseMachOffset, 0.0);
}

TEST_F(ClimbPlanFixture, LastCruiseAltitudeIsTheLastStepOrTheCruiseAltitude)
{
    const double cruise = manager->cruiseAltitudeCopy;
    const struct {
        double lastStep, expected;
    } cases[] = {{0.0, cruise}, {11277.6, 11277.6}, {-5.0, cruise}, {kNaN, cruise}};
    for (const auto& c : cases) {
        page->lastStepAltitude = c.lastStep;
        manager->SetLastCruiseAltitude();
        EXPECT_DOUBLE_EQ(manager->lastCruiseAltitude, c.expected) << c.lastStep;
    }
}

TEST_F(ClimbPlanFixture, CruiseConstraintCheckGivesBackTheConstraint)
{
    CWayPoint& w = *At(3);
    const struct {
        int phase;
        int slot;
        wpt_alt_constraint after;
        int advance;
    } cases[] = {{PM::CRUISE, 3, ABOVE_ALT, 1}, {PM::DESCENT, 3, CSTR_UNABLE, 0}, {PM::CRUISE, 200, CSTR_UNABLE, 0}};
    for (const auto& c : cases) {
        w.SetTgtAlt(5000.0, ABOVE_ALT);
        w.SetCstrType(CSTR_UNABLE);
        page->fmsInputs.phaseOfFlight = c.phase;
        manager->predictedWaypoint = 3;
        manager->CheckCruiseConstraint(c.slot);
        EXPECT_EQ(w.GetCstrType(), c.after) << c.phase << " slot " << c.slot;
        EXPECT_EQ(manager->predictedWaypoint, 3 + c.advance);
    }
}

}  // namespace
