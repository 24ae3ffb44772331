// Speeds of the performance manager: approach speeds and their wind
// correction, speed-limit entries and points, green dot for the pages and the
// hold waypoints, and the weight speeds of the auto-thrust model.
#include "fmgs/route/CWayPoint.h"
#include "PerfPlanFixture.h"

#include <cmath>
#include <limits>

namespace {

// The weight-speed test compares products of this factor almost bit for bit, so a shortened value
// such as 0.5144 would fail there.
constexpr double kKt = 0.5144456333854638;  // m/s per knot
constexpr double kLandingWeight = 180000.0;

class SpeedsTest : public PerfPlanFixture {
protected:
    // Takes knots for readable cases but stores metres per second, the unit of the page. The
    // direction is the one the wind blows from, in degrees.
    void Wind(double direction, double knots)
    {
        page->landingWindDirection = direction;
        page->landingWindSpeed = knots * kKt;
    }

    // A negative slot means that no waypoint of this type is in the plan.
    bool HasKind(waypoint_type kind) { return route->FindFirstSlotOfType(kind) >= 0; }

    // Estimated altitudes of a climb to 8,000 m and back down to the destination.
    void ClimbAndDescentProfile()
    {
        // The climb passes 3048 m between ALPHA and BRAVO and the descent passes it between BRAVO
        // and CHARL, so both speed-limit points have a leg to sit on. Lookup by name still finds
        // the right waypoints when an earlier case has left such points in the plan.
        const struct {
            const char* ident;
            double altitude;
        } profile[] = {{"LFPG", 0.0}, {"ALPHA", 2000.0}, {"BRAVO", 8000.0}, {"CHARL", 2000.0}, {"EDDF", 0.0}};
        for (const auto& p : profile)
            route->GetWayPoint(route->FindSlotByName(p.ident))->SetEstAlt(p.altitude);
    }
};

// The expected correction is 0.333 times the head wind component, held between 5 and 15 kt. A 30
// kt wind 60 degrees off gives 15 kt of head wind and 4.995, raised to 5; 40 kt at 30 degrees off
// gives 34.64 and about 11.54; 60 kt straight ahead gives 19.98, cut to 15. Tail and cross winds
// get the minimum of 5.
struct WindCase {
    const char* name;
    double windDirection;  // from, deg
    double windKnots;
    double correctionKnots;
};

// Final course 270 degrees.
const WindCase kWindCases[] = {
    {"calm", 270.0, 0.0, 5.0},
    {"tail wind", 90.0, 30.0, 5.0},
    {"cross wind", 180.0, 30.0, 5.0},
    {"light head wind", 270.0, 10.0, 5.0},
    {"30 kt head wind", 270.0, 30.0, 9.99},
    {"30 kt head wind 60 deg off", 330.0, 30.0, 5.0},
    {"40 kt head wind 30 deg off", 300.0, 40.0, 0.333 * 40.0 * std::cos(30.0 * M_PI / 180.0)},
    {"60 kt head wind", 270.0, 60.0, 15.0},
    {"80 kt head wind", 270.0, 80.0, 15.0},
};

} // namespace

TEST_F(SpeedsTest, ApproachWindCorrectionIsAThirdOfTheHeadWindFromFiveToFifteenKnots)
{
    // With no ILS intercept in the plan, this input supplies the final course in degrees.
    page->fmsInputs.inputValue72 = 270.0f;
    manager->landingWeightKg = kLandingWeight;
    for (const bool conf3 : {false, true}) {
        page->landingConf3 = conf3 ? 1 : 0;
        for (const WindCase& c : kWindCases) {
            SCOPED_TRACE(c.name);
            Wind(c.windDirection, c.windKnots);
            manager->ComputeApproachSpeeds();
            // VAPP is VLS plus the correction, so the difference isolates the wind part from the
            // weight part. The narrow tolerance tells a factor of 0.333 from an exact third: 9.99
            // kt against 10.
            EXPECT_NEAR((page->vapp - page->vls) / kKt, c.correctionKnots, 1e-6);
            // Both VAPPs are computed on each call; the landing configuration only selects which
            // of them becomes the page's VAPP.
            const double selected = conf3 ? page->vappConf3 : page->vappFull;
            EXPECT_DOUBLE_EQ(page->vapp, selected);
        }
    }
}

TEST_F(SpeedsTest, ApproachSpeedsFollowTheConfigurationAndTheAircraft)
{
    page->fmsInputs.inputValue72 = 270.0f;
    Wind(270.0, 0.0);
    manager->landingWeightKg = kLandingWeight;
    manager->ComputeApproachSpeeds();
    const double a330Full = page->vls;
    // More flap flies slower; both VAPPs carry the same correction.
    EXPECT_GT(page->vappConf3, page->vappFull);
    // VLS is 1.23 times the looked-up speed, taken at 26 for configuration 3 and at 32 for full
    // flaps. In calm air both VAPPs carry the same 5 kt, which cancels in the difference.
    EXPECT_NEAR(page->vappConf3 - page->vappFull, 1.23 * (manager->fcc.LookupAlphaSpeed(26.0, kLandingWeight) -
                                                          manager->fcc.LookupAlphaSpeed(32.0, kLandingWeight)),
                1e-9);
    EXPECT_GT(a330Full / kKt, 115.0);
    EXPECT_LT(a330Full / kKt, 160.0);
    page->landingConf3 = 1;
    manager->ComputeApproachSpeeds();
    EXPECT_NEAR(page->vls, 1.23 * manager->fcc.LookupAlphaSpeed(26.0, kLandingWeight), 1e-9);

    // A heavier landing needs more speed.
    manager->landingWeightKg = kLandingWeight + 20000.0;
    // Still the speed for 180,000 kg: changing the weight has no effect on the page until the
    // speeds are computed again.
    const double lighter = page->vls;
    manager->ComputeApproachSpeeds();
    EXPECT_GT(page->vls, lighter);

    // After the switch the speeds come from elacSec instead of fcc, looked up at 40 for full flaps
    // and 20 for configuration 3. The weight must change too, as 200,000 kg is no A320 landing
    // weight.
    manager->SetA320Performance();
    manager->landingWeightKg = 60000.0;
    page->landingConf3 = 0;
    manager->ComputeApproachSpeeds();
    EXPECT_NEAR(page->vls, 1.23 * manager->elacSec.LookupAlphaSpeed(40.0, 60000.0), 1e-9);
    // The page's VLS is the full-flap one here, so the configuration 3 value is recovered by
    // taking the 5 kt calm-wind correction off its VAPP.
    EXPECT_NEAR(page->vappConf3 - 5.0 * kKt, 1.23 * manager->elacSec.LookupAlphaSpeed(20.0, 60000.0), 1e-9);
    EXPECT_GT(page->vls / kKt, 100.0);
    EXPECT_LT(page->vls / kKt, 150.0);
}

TEST_F(SpeedsTest, EnteredVappHoldsUntilClearedAndNeedsALandingWeight)
{
    page->fmsInputs.inputValue72 = 90.0f;
    Wind(90.0, 30.0);
    manager->landingWeightKg = kLandingWeight;
    // The entry replaces only the page's VAPP. VLS and the two computed VAPPs keep following
    // weight and wind, which is what lets ClearVapp fall back to the full-flap value at once,
    // without another computation.
    manager->SetVapp(75.0);
    EXPECT_EQ(page->vappEntered, 1);
    manager->ComputeApproachSpeeds();
    EXPECT_DOUBLE_EQ(page->vapp, 75.0);
    // The rest is still refreshed.
    EXPECT_NEAR(page->vappFull - page->vls, 9.99 * kKt, 1e-9);
    EXPECT_GT(page->vappConf3, page->vappFull);

    manager->ClearVapp();
    EXPECT_EQ(page->vappEntered, 0);
    EXPECT_DOUBLE_EQ(page->vapp, page->vappFull);

    // An entered VAPP does not survive a missing landing weight: it becomes -1 along with VLS.
    // Even 0.5 kg counts as missing, and so does NaN, which ordinary less-than tests would let
    // through. Entering 75 again in each pass keeps the -1 of the previous pass from satisfying
    // the check.
    for (const double weight : {0.0, 0.5, -10.0, std::numeric_limits<double>::quiet_NaN()}) {
        manager->SetVapp(75.0);
        manager->landingWeightKg = weight;
        manager->ComputeApproachSpeeds();
        EXPECT_DOUBLE_EQ(page->vapp, -1.0) << weight;
        EXPECT_DOUBLE_EQ(page->vls, -1.0) << weight;
    }
}

TEST_F(SpeedsTest, ApproachSpeedsWaitForAStar)
{
    manager->landingWeightKg = kLandingWeight;
    // Zero serves as a marker: a computation would replace it with a speed, or with -1 if the
    // weight were unusable, so an unchanged zero shows that the update stopped early.
    page->vapp = 0.0;
    manager->ApproachSpeedsUpdate();
    EXPECT_DOUBLE_EQ(page->vapp, 0.0) << "no STAR in the plan";
    route->GetWayPoint(2)->SetType(STAR_WAYPOINT);
    manager->ApproachSpeedsUpdate();
    EXPECT_GT(page->vapp, 50.0);
}

TEST_F(SpeedsTest, ApproachTakesTheIlsCourseAndSetsTheDestinationSpeeds)
{
    manager->landingWeightKg = kLandingWeight;
    CWayPoint* decel = route->GetWayPoint(1);
    CWayPoint* intercept = route->GetWayPoint(3);
    CWayPoint* destination = route->GetWayPoint(4);
    ASSERT_TRUE(destination->GetType() == END_WAYPOINT);
    decel->SetType(ILS_DECEL_WAYPOINT);
    route->GetWayPoint(2)->SetType(STAR_WAYPOINT);
    intercept->SetType(ILS_INCPT_WAYPOINT);
    // Waypoint courses are in radians, whereas the page's input is in degrees.
    intercept->SetCourse(M_PI / 2.0);  // 090
    for (CWayPoint* w : {decel, intercept, destination})
        w->SetEstAlt(600.0);
    intercept->SetTgtVtas(80.0);
    // The host's course is the other way: only the ILS course makes this a head wind.
    page->fmsInputs.inputValue72 = 270.0f;
    // On course 090 this is a 30 kt head wind worth 9.99 kt. On the host's 270 it would be a tail
    // wind and give the minimum of 5, so the result shows which course was used.
    Wind(90.0, 30.0);
    manager->ApproachSpeedsUpdate();
    EXPECT_NEAR((page->vapp - page->vls) / kKt, 9.99, 1e-6);
    // The destination takes over the speed of the intercept point, while the deceleration point
    // gets a fixed 210 kt.
    EXPECT_NEAR(destination->GetVtas(), intercept->GetVtas(), 1e-6);
    EXPECT_NEAR(decel->GetVtas(), 210.0 * kKt, 1e-6);
}

TEST_F(SpeedsTest, SpeedLimitEntriesAreTakenOnceAndAskForARecompute)
{
    struct Case {
        const char* name;
        bool climb, descent;
    };
    const Case cases[] = {
        {"none", false, false}, {"climb", true, false}, {"descent", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Limits are restored for each case, about 250 kt at 10,000 ft. The entry values are
        // filled in even when nothing is pending, so the cases show that the pending flag alone
        // decides whether they are taken.
        page->climbSpeedLimit = page->descentSpeedLimit = 128.6;
        page->climbSpeedLimitAltitude = page->descentSpeedLimitAltitude = 3048.0;
        page->climbSpeedLimitEntryPending = c.climb;
        page->climbSpeedLimitEntry = 120.0;
        page->climbSpeedLimitAltitudeEntry = 2000.0;
        page->descentSpeedLimitEntryPending = c.descent;
        page->descentSpeedLimitEntry = 110.0;
        page->descentSpeedLimitAltitudeEntry = 1500.0;
        EXPECT_EQ(manager->CheckSpdLimits(), c.climb || c.descent);
        EXPECT_DOUBLE_EQ(page->climbSpeedLimit, c.climb ? 120.0 : 128.6);
        EXPECT_DOUBLE_EQ(page->climbSpeedLimitAltitude, c.climb ? 2000.0 : 3048.0);
        EXPECT_DOUBLE_EQ(page->descentSpeedLimit, c.descent ? 110.0 : 128.6);
        EXPECT_DOUBLE_EQ(page->descentSpeedLimitAltitude, c.descent ? 1500.0 : 3048.0);
        EXPECT_EQ(page->climbSpeedLimitEntryPending, 0);
        EXPECT_EQ(page->descentSpeedLimitEntryPending, 0);
        // The first call has cleared both flags, so a second one finds nothing to take and asks
        // for no further recompute.
        EXPECT_FALSE(manager->CheckSpdLimits());
    }

    // Lets earlier recompute causes run out, so that the reason read below belongs to this entry.
    // The entry is taken in the cycle run with step 0 next, not when the flag is set.
    Settle();
    page->climbSpeedLimitEntryPending = 1;
    page->climbSpeedLimitEntry = 120.0;
    page->climbSpeedLimitAltitudeEntry = 2000.0;
    CycleUntilNextStepIs(0);
    Cycle();
    EXPECT_EQ(manager->GetLastRecalcReason(), CPerformanceManager::kReasonSpeedLimit);
    EXPECT_DOUBLE_EQ(page->climbSpeedLimit, 120.0);
}

TEST_F(SpeedsTest, SpeedLimitPointsByPhaseAltitudeAndDiscontinuity)
{
    struct Case {
        int phase;
        double altitude;
        bool climbPoint, descentPoint;
    };
    // The limit altitude is 3048 m, with a margin of 100 m on either side. The climb point remains
    // up to 3148 m and is gone at 3149; in descent its counterpart remains down to 2948 m and is
    // gone at 2947. Cruise above the band needs only the descent point, and undetermined and done
    // get neither.
    const Case cases[] = {
        {CPerformanceManager::UNDETERMINED, 0.0, false, false},
        {CPerformanceManager::PREFLIGHT, 0.0, true, true},
        {CPerformanceManager::CLIMB, 3148.0, true, true},    // 100 m above the limit altitude: still placed
        {CPerformanceManager::CLIMB, 3149.0, false, true},   // climbed through it
        {CPerformanceManager::CRUISE, 9000.0, false, true},
        {CPerformanceManager::CRUISE, 2948.0, true, true},
        {CPerformanceManager::DESCENT, 2947.0, false, false},  // descended through it
        {CPerformanceManager::DESCENT, 2948.0, false, true},
        {CPerformanceManager::GO_ARROUND, 5000.0, false, true},
        {CPerformanceManager::DONE, 5000.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " at " << c.altitude);
        ClimbAndDescentProfile();
        page->fmsInputs.phaseOfFlight = c.phase;
        page->fmsInputs.altitude = static_cast<float>(c.altitude);
        // The plan is kept from case to case, so these calls must also remove points that no
        // longer apply. The climb point placed at 3148 m, for example, has to disappear in the
        // case at 3149 m.
        manager->PlaceClimbSpeedLimit();
        manager->PlaceDescentSpeedLimit();
        EXPECT_EQ(HasKind(CLB_ACCELL_WAYPOINT), c.climbPoint);
        EXPECT_EQ(HasKind(DES_DECCEL_WAYPOINT), c.descentPoint);
    }
}

TEST_F(SpeedsTest, ClimbSpeedLimitPointWaitsForAContinuousPlan)
{
    ClimbAndDescentProfile();
    page->fmsInputs.phaseOfFlight = CPerformanceManager::CLIMB;
    manager->PlaceClimbSpeedLimit();
    ASSERT_TRUE(HasKind(CLB_ACCELL_WAYPOINT));
    // The point is already in the plan at this stage, so the second call must take it out, not
    // merely refrain from adding one.
    route->GetWayPoint(4)->SetType(DISC_WAYPOINT);
    manager->PlaceClimbSpeedLimit();
    EXPECT_FALSE(HasKind(CLB_ACCELL_WAYPOINT));
}

TEST_F(SpeedsTest, PublishedGreenDotUsesTheClampedGrossWeightAndTheHostState)
{
    struct Case {
        const char* name;
        bool a320;
        double grossWeight;
        double usedWeight;
        int configuration;
    };
    // Weights are clamped before the computation: from 80,000 to 1,000,000 kg on the A330 and from
    // 35,000 kg on the A320. NaN falls to the lower bound, so a missing weight still gives a
    // usable speed.
    const Case cases[] = {
        {"A330 light", false, 50000.0, 80000.0, 9},
        {"A330 normal", false, 200000.0, 200000.0, 9},
        {"A330 beyond the table", false, 2.0e6, 1.0e6, 9},
        {"A330 no weight", false, std::numeric_limits<double>::quiet_NaN(), 80000.0, 9},
        {"A320 light", true, 20000.0, 35000.0, 13},
        {"A320 normal", true, 70000.0, 70000.0, 13},
    };
    page->fmsInputs.altitude = 9000.0f;
    page->fmsInputs.hostTemperature = -40.0f;
    manager->SetTargetSpeed(100.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.a320)
            manager->SetA320Performance();
        else
            manager->SetA330Performance();
        page->weightsBlock.grossWeight = c.grossWeight;
        manager->PublishSpeeds();
        GreenDot expected;
        // The expected value comes from a separate GreenDot given the clamped weight, the host's
        // altitude and temperature, the target speed and the configuration, in that order. This
        // checks the inputs passed on, not the green dot formula.
        expected.Compute({c.usedWeight, 9000.0, -40.0, 100.0, c.configuration});
        EXPECT_DOUBLE_EQ(page->greenDotCas, expected.GetCas());
        EXPECT_DOUBLE_EQ(page->greenDotTas, expected.GetTas());
        EXPECT_DOUBLE_EQ(page->greenDotMach, expected.GetMach());
    }
    // A heavier aircraft has a faster green dot.
    manager->SetA330Performance();
    page->weightsBlock.grossWeight = 150000.0;
    manager->PublishSpeeds();
    const double light = page->greenDotCas;
    page->weightsBlock.grossWeight = 230000.0;
    manager->PublishSpeeds();
    EXPECT_GT(page->greenDotCas, light);
    // The host's speed floor never carries a NaN into the pages.
    manager->SetTargetSpeed(std::numeric_limits<double>::quiet_NaN());
    manager->PublishSpeeds();
    EXPECT_TRUE(std::isfinite(page->greenDotCas));
}

TEST_F(SpeedsTest, HoldWaypointsGetTheGreenDotOfTheTable)
{
    route->GetWayPoint(2)->SetType(HOLD_WAYPOINT);
    route->GetWayPoint(3)->SetType(DATABASE_HOLD_WYPT);
    // Zero-fuel weight and fuel add up to 150,000 kg, for which 218 kt is expected, about 112.1
    // m/s. Both kinds of hold waypoint must get it.
    manager->zfwKg = 130000.0;
    manager->fobKg = 20000.0;
    manager->PlaceGreenDotOnPlan();
    for (const int slot : {2, 3})
        EXPECT_NEAR(route->GetWayPoint(slot)->GetVtas(), 218.0 * kKt, 0.05) << slot;
    // A plain waypoint keeps its speed.
    EXPECT_NE(route->GetWayPoint(1)->GetVtas(), route->GetWayPoint(2)->GetVtas());
}

TEST_F(SpeedsTest, WeightSpeedsInMetresPerSecondWithTheA320Margin)
{
    for (const double weight : {120000.0, 180000.0, 240000.0}) {
        // The tables answer in knots and the manager in metres per second. The second argument
        // asks for a margin, which adds nothing on the A330.
        EXPECT_DOUBLE_EQ(manager->GetWeightSpeed(weight, false), manager->a330Tables.GetWeightSpeed(weight) * kKt);
        EXPECT_DOUBLE_EQ(manager->GetWeightSpeed(weight, true), manager->GetWeightSpeed(weight, false));
        EXPECT_DOUBLE_EQ(manager->GetWeightSpeed2(weight), manager->a330Tables.GetWeightSpeed2(weight) * kKt);
    }
    manager->SetA320Performance();
    for (const double weight : {50000.0, 65000.0, 78000.0}) {
        EXPECT_DOUBLE_EQ(manager->GetWeightSpeed(weight, false), manager->a320Tables.GetWeightSpeed(weight) * kKt);
        // On the A320 the margin is 15 kt whatever the weight, about 7.7 m/s. Subtracting two
        // rounded speeds loses a few last digits, hence a tolerance here instead of the near-exact
        // comparison used for the others.
        EXPECT_NEAR(manager->GetWeightSpeed(weight, true) - manager->GetWeightSpeed(weight, false), 15.0 * kKt, 1e-9);
        EXPECT_DOUBLE_EQ(manager->GetWeightSpeed2(weight), manager->a320Tables.GetWeightSpeed2(weight) * kKt);
    }
}
