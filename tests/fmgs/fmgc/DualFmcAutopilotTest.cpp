// Autopilot commands of the FMGC top object: target and cruise levels with
// their validity, the guidance message code, the vertical-speed requests,
// the approach status and the plan values copied for the host.
#include "DualFmcPlan.h"

#include "support/GenericSimBuilder.h"

#include "fmgs/fmgc/CDualFmc.h"

#include "foundation/BlockAccess.h"
#include "foundation/Units.h"
#include "shm/FmgcGuidanceLayout.h"
#include "shm/FmgcLayout.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

// A top object over a zeroed block with a plan the tests build.
class DualFmcAutopilotTest : public ::testing::Test {
protected:
    // Declared before fmc, and members are destroyed in reverse order, so the object that was
    // given this raw pointer goes first. Swapped, it would hold a freed block in its destructor.
    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    std::unique_ptr<CDualFmc> fmc;

    void SetUp() override
    {
        fmc = std::make_unique<CDualFmc>(block.get(), 0);
        fmc->frameTime = 0.05;
    }

    RoutePageInterface& Rec() { return fmc->fmcData; }
    RoutePerfInterface& Perf() { return fmc->routePerf; }
    FmsInputRecord& In() { return fmc->fmcData.fmsInputs; }
    CRouteManager& Route() { return fmc->TheRoute; }
    void SetA320(bool a320) { fmc->fitA320 = a320 ? 1 : 0; }
    double& Integrator() { return fmc->debugSteeringIntegrator; }
    void SetFrameTime(double dt) { fmc->frameTime = dt; }
    CMessages& SideZeroMessages() { return fmc->messages[0]; }

    void Altitudes() { fmc->SendAfcsAltitudes(); }
    void Steering() { fmc->ComputeDescentSteering(); }
    void DebugSteering() { fmc->ComputeDebugDescentSteering(); }
    void ApproachStatus() { fmc->SendApproachStatus(); }
    void AfcsValues() { fmc->SendAfcsValues(); }
    void InHold() { fmc->SendInHold(); }
    void GreenDot() { fmc->SendGreenDotSpeeds(); }

    struct Point {
        const char* ident;
        waypoint_type kind;
    };

    // The plan's points in order; slot 1 becomes the TO waypoint.
    void Build(std::initializer_list<Point> points)
    {
        int slot = 0;
        for (const Point& p : points) {
            waypoint r = DualFmcRecord(p.ident, p.kind, 50.0 + slot * 0.2, 8.0);
            ASSERT_GT(Route().InsertWayPoint(r, slot++), 0) << p.ident;
        }
        // The TO and FROM waypoints follow from the inserted points, so this comes after the loop.
        // To() dereferences its result unchecked, so a test must call Build before using it or
        // SetToFeet.
        Route().RefreshToFrom();
        ASSERT_NE(Route().GetToWaypoint(), nullptr);
    }

    CWayPoint& To() { return *Route().GetToWaypoint(); }
    void SetToFeet(double feet) { To().SetTgtAlt(feet * kMetresPerFoot); }

    // There are two phases: this one in the host's block, and In().phaseOfFlight in the record.
    // The altitude validity follows this one, the guidance messages the other, so a test must set
    // the one its job reads.
    void SetHostPhase(int phase) { WriteAt<std::int32_t>(block.get(), kGsFmgsPhase, phase); }
    int Word(std::size_t at) const { return ReadAt<std::uint16_t>(block.get(), at); }
    int Byte(std::size_t at) const { return ReadAt<std::uint8_t>(block.get(), at); }
    int Int(std::size_t at) const { return ReadAt<std::int32_t>(block.get(), at); }
    int VerticalSpeed() const { return ReadAt<std::int16_t>(block.get(), kGsAfcsVerticalSpeed); }
    void SetVerticalSpeed(int v) { WriteAt<std::int16_t>(block.get(), kGsAfcsVerticalSpeed, static_cast<std::int16_t>(v)); }

    // The ND's TO ident as the host reads it: ten characters, no terminator needed.
    void SetNdToIdent(const char* text)
    {
        char field[kGsFmsToIdentSize];
        std::memset(field, ' ', sizeof field);
        std::memcpy(field, text, std::min(std::strlen(text), sizeof field));
        std::memcpy(block->raw + kGsFmsToIdent, field, sizeof field);
    }
};

namespace {

// The output area of the guidance jobs.
constexpr std::size_t kOutputsStart = kGsAtsMachTarget;
constexpr std::size_t kOutputsEnd = kGsGuidanceOutputsEnd;

TEST_F(DualFmcAutopilotTest, WithoutToWaypointNothingIsWritten)
{
    // The area is filled with 0xA5 because in a zeroed area a job that wrote a 0 would go
    // unnoticed. Comparing whole copies also catches writes to fields the test does not name.
    std::memset(block->raw + kOutputsStart, 0xA5, kOutputsEnd - kOutputsStart);
    const std::vector<unsigned char> before(block->raw + kOutputsStart, block->raw + kOutputsEnd);
    for (int phase : {4, 5}) {
        In().phaseOfFlight = phase;
        In().altitude = 9000.0f;
        Altitudes();
        Steering();
        DebugSteering();
    }
    const std::vector<unsigned char> after(block->raw + kOutputsStart, block->raw + kOutputsEnd);
    EXPECT_EQ(before, after);
}

// Feet are rounded to the nearest hundred with halves going up: 10049 gives 100 and 10050 gives
// 101. A negative target ends at 0. The A320 with the managed byte set sends the FCU value times
// 100 instead: 120 becomes 12000, while 700 would be 70000 and stops at 65535.
TEST_F(DualFmcAutopilotTest, TargetAndCruiseLevels)
{
    Build({{"FROM", STANDARD_WAYPOINT}, {"TOWPT", STANDARD_WAYPOINT}});
    struct Case {
        double targetFeet;
        double cruiseFeet;
        int managed;
        bool a320;
        int fcu;
        int level;
        int cruiseLevel;
    };
    const Case cases[] = {
        {10049.0, 35000.0, 0, false, 0, 100, 350},
        {10050.0, 35049.0, 0, false, 0, 101, 350},
        {10050.0, 35050.0, 1, false, 120, 101, 351},  // A330: the level stays
        {10050.0, 35000.0, 1, true, 120, 12000, 350}, // A320 managed: FCU feet
        {10050.0, 35000.0, 0, true, 120, 101, 350},
        {10050.0, 35000.0, 1, true, 700, 65535, 350}, // beyond the word: saturated
        {-500.0, 0.0, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetToFeet(c.targetFeet);
        Rec().cruiseAltitude = c.cruiseFeet * kMetresPerFoot;
        In().guidanceBytes[4] = static_cast<std::uint8_t>(c.managed);
        In().fcuAltitude = static_cast<std::uint16_t>(c.fcu);
        SetA320(c.a320);
        Altitudes();
        EXPECT_EQ(Word(kGsFmsToTargetFlightLevel), c.level) << c.targetFeet << " " << c.a320 << " " << c.fcu;
        EXPECT_EQ(Word(kGsFmsCruiseFlightLevel), c.cruiseLevel) << c.cruiseFeet;
    }
}

// In phases 1 to 3 the target must lie between 1000 ft and 50 ft above the cruise level, which
// itself must be at least 5000 ft: against 35000, 35050 passes and 35051 does not. Phase 4 accepts
// 40000 over a cruise level of 35000, and phase 5 still refuses 999. Phases 0, 7 and 8 accept even
// a target of 0.
TEST_F(DualFmcAutopilotTest, AltitudeTargetValidityByHostPhase)
{
    Build({{"FROM", STANDARD_WAYPOINT}, {"TOWPT", STANDARD_WAYPOINT}});
    struct Case {
        int phase;
        double targetFeet;
        double cruiseFeet;
        int valid;
    };
    const Case cases[] = {
        {1, 10000.0, 35000.0, 1}, {2, 35050.0, 35000.0, 1}, {3, 35051.0, 35000.0, 0},
        {3, 999.0, 35000.0, 0},   {3, 1000.0, 35000.0, 1},  {1, 4000.0, 4999.0, 0},
        {2, 4000.0, 5000.0, 1},   {4, 40000.0, 35000.0, 1}, {5, 999.0, 35000.0, 0},
        {6, 1000.0, 0.0, 1},      {0, 0.0, 0.0, 1},         {7, 0.0, 0.0, 1},
        {8, 0.0, 0.0, 1},
    };
    for (const Case& c : cases) {
        SetHostPhase(c.phase);
        In().phaseOfFlight = 4;  // the record's phase is not the one tested
        SetToFeet(c.targetFeet);
        Rec().cruiseAltitude = c.cruiseFeet * kMetresPerFoot;
        Altitudes();
        EXPECT_EQ(Byte(kGsAfcsTargetLevelValid), c.valid) << c.phase << " " << c.targetFeet << " " << c.cruiseFeet;
    }
}

// The first row meets all the conditions and each of the others breaks one. The limit itself
// counts, so 200.0 raises the message and 199.0 does not.
TEST_F(DualFmcAutopilotTest, DescentTooHighNeedsTwoHundredMetres)
{
    Build({{"FROM", STANDARD_WAYPOINT}, {"TOWPT", STANDARD_WAYPOINT}});
    struct Case {
        float deviation;
        int valid;
        int managed;
        int phase;
        int code;
    };
    const Case cases[] = {
        {200.0f, 1, 0, 5, kGuidanceMessageDescentTooHigh},
        {199.0f, 1, 0, 5, kGuidanceMessageNone},
        {500.0f, 0, 0, 5, kGuidanceMessageNone},
        {500.0f, 1, 1, 5, kGuidanceMessageNone},
        {500.0f, 1, 0, 4, kGuidanceMessageNone},
    };
    for (const Case& c : cases) {
        In().phaseOfFlight = c.phase;
        In().guidanceBytes[0] = 1;
        In().guidanceBytes[4] = static_cast<std::uint8_t>(c.managed);
        In().inputByte268 = 1;
        // Here the deviation comes from the host's block, while the debug steering test sets the
        // record's verticalDeviation. Filling the wrong one would leave the code at none.
        WriteAt<float>(block.get(), kGsFmsVerticalDeviation, c.deviation);
        WriteAt<std::uint8_t>(block.get(), kGsFmsVerticalDeviationValid, static_cast<std::uint8_t>(c.valid));
        Altitudes();
        EXPECT_EQ(Int(kGsGuidanceMessageCode), c.code) << c.deviation << " " << c.valid << c.managed << c.phase;
    }
}

// The last sequenced point must be a DECCEL_WAYPOINT and the ND ident must read HOLD with no hold
// under way. Blanks are ignored wherever they stand, so " HO LD" matches, but the whole text is
// compared, so "HOLDING12" does not. Phases 4 and 5 raise the message, phase 6 does not.
TEST_F(DualFmcAutopilotTest, HoldSpeedMessageAfterTheDecelerationPoint)
{
    Build({{"FROM", STANDARD_WAYPOINT}, {"TOWPT", STANDARD_WAYPOINT}});
    In().phaseOfFlight = 5;
    Rec().lastSequencedRecord.kind = DECCEL_WAYPOINT;
    struct Case {
        const char* ndIdent;
        int holding;
        int phase;
        int presetCleared;
        int discontinuity;
        int code;
    };
    const Case cases[] = {
        {"HOLD", 0, 5, 0, 0, kGuidanceMessageHoldSpeed},
        {" HO LD", 0, 4, 0, 0, kGuidanceMessageHoldSpeed},
        {"HOLDING12", 0, 5, 0, 0, kGuidanceMessageNone},
        {"HOLD", 1, 5, 0, 0, kGuidanceMessageNone},
        {"HOLD", 0, 6, 0, 0, kGuidanceMessageNone},
        {"HOLD", 0, 5, 1, 0, kGuidanceMessageNone},
        {"HOLD", 0, 5, 0, 1, kGuidanceMessageNone},
    };
    for (const Case& c : cases) {
        SetNdToIdent(c.ndIdent);
        Rec().hold.holding = static_cast<std::uint8_t>(c.holding);
        In().phaseOfFlight = c.phase;
        In().guidanceBytes[1] = static_cast<std::uint8_t>(c.presetCleared);
        Rec().discontinuityAfterTo = static_cast<std::uint8_t>(c.discontinuity);
        Altitudes();
        EXPECT_EQ(Int(kGsGuidanceMessageCode), c.code) << c.ndIdent << " " << c.holding << c.phase;
    }
    // The other kinds of last sequenced point do not raise it.
    SetNdToIdent("HOLD");
    // The last row left discontinuityAfterTo at 1, which suppresses the message by itself. The
    // inputs go back to those of the first row, so that the changed kind is the one reason left
    // for no message.
    In().phaseOfFlight = 5;
    In().guidanceBytes[1] = 0;
    Rec().hold.holding = 0;
    Rec().discontinuityAfterTo = 0;
    Rec().lastSequencedRecord.kind = STANDARD_WAYPOINT;
    Altitudes();
    EXPECT_EQ(Int(kGsGuidanceMessageCode), kGuidanceMessageNone);
}

TEST_F(DualFmcAutopilotTest, HoldSpeedConditionReachesSideZeroMessages)
{
    Build({{"FROM", STANDARD_WAYPOINT}, {"TOWPT", STANDARD_WAYPOINT}});
    In().phaseOfFlight = 5;
    Rec().lastSequencedRecord.kind = DECCEL_WAYPOINT;
    SetNdToIdent("HOLD");
    Altitudes();
    int holdSpeedId = -1;
    for (const auto& record : CMessages::MessageTable().records)
        if (std::strstr(record.text, "HOLD SP") != nullptr)
            holdSpeedId = record.id;
    ASSERT_NE(holdSpeedId, -1);
    // DoMessages may need several runs to get to this condition, so up to 40 are allowed. The loop
    // ends as soon as the message is queued.
    for (int i = 0; i < 40 && !SideZeroMessages().IsQueued(holdSpeedId); ++i)
        SideZeroMessages().DoMessages();
    EXPECT_TRUE(SideZeroMessages().IsQueued(holdSpeedId));
}

// Altitude and target are compared in metres with no dead band: 9999 against 10000 already asks
// for -10, equality for 0. Outside a hold, phases 3 and 5 give 0 even with the target 1000 m
// below.
TEST_F(DualFmcAutopilotTest, CruiseAndHoldDescentRequest)
{
    Build({{"FROM", STANDARD_WAYPOINT}, {"TOWPT", STANDARD_WAYPOINT}, {"NEXT", STANDARD_WAYPOINT}});
    In().altitude = 10000.0f;
    struct Case {
        int phase;
        double target;
        int request;
    };
    const Case cases[] = {
        {4, 9999.0, -10},
        {4, 10000.0, 0},
        {3, 9000.0, 0},
        {5, 9000.0, 0},
    };
    for (const Case& c : cases) {
        In().phaseOfFlight = c.phase;
        To().SetTgtAlt(c.target);
        // The word starts at 7, which no row expects, so a 0 afterwards proves that the job wrote
        // it.
        SetVerticalSpeed(7);
        Steering();
        EXPECT_EQ(VerticalSpeed(), c.request) << c.phase << " " << c.target;
    }
    // In a hold any phase asks for the descent.
    Route().EnterHold(&To());
    ASSERT_TRUE(Route().IsInHold());
    // The last row had the same phase, altitude and target and gave 0. The hold is the one
    // difference, so it accounts for the -10.
    In().phaseOfFlight = 5;
    Steering();
    EXPECT_EQ(VerticalSpeed(), -10);
    InHold();
    EXPECT_EQ(Byte(kGsAfcsInHold), 1);
}

// ComputeDescentSteering leaves the integrator as it was in phase 5 and zeroes it in phase 3. The
// exact comparison works because no arithmetic touches the 2.0.
TEST_F(DualFmcAutopilotTest, DescentSteeringKeepsTheIntegratorOnlyInDescent)
{
    Build({{"FROM", STANDARD_WAYPOINT}, {"TOWPT", STANDARD_WAYPOINT}});
    In().altitude = 10000.0f;
    To().SetTgtAlt(10500.0);
    for (int phase : {5, 3}) {
        In().phaseOfFlight = phase;
        Integrator() = 2.0;
        Steering();
        EXPECT_EQ(Integrator(), phase == 5 ? 2.0 : 0.0) << phase;
    }
}

// Well above the target, the request is the integrator minus 5.08 m/s minus 0.3 m/s per metre of
// deviation, in hundreds of ft/min and not below -25. A deviation of -10 with an integrator of
// -1.95 gives -4.03 m/s, about -793 ft/min, sent as -8. A deviation of 100 gives -35.13 m/s, far
// past the limit, so -25 is sent.
TEST_F(DualFmcAutopilotTest, DebugDescentSteeringRequests)
{
    Build({{"FROM", STANDARD_WAYPOINT}, {"TOWPT", STANDARD_WAYPOINT}});
    In().phaseOfFlight = 5;
    To().SetTgtAlt(3000.0);
    // At this frame time one call moves the integrator by 0.05, down for a positive deviation and
    // up for zero or a negative one. It stays within -10.16 and 5.08, so the rows that start on a
    // limit and push outwards end where they began.
    SetFrameTime(1.0);
    struct Case {
        float altitude;
        int valid;
        double deviation;
        double integratorBefore;
        double integratorAfter;
        int request;  // hundreds of ft/min
    };
    const Case cases[] = {
        {3001.9f, 1, 0.0, 0.0, 0.05, 0},        // within 2 m: level
        {2998.1f, 1, 0.0, 0.0, 0.05, 0},
        {2900.0f, 1, 50.0, 0.0, -0.05, 2},      // below the target: always +2
        {5000.0f, 0, 50.0, 3.0, 0.0, -10},      // deviation not valid: integrator 0
        {5000.0f, 1, 0.0, 5.08, 5.08, 0},       // integrator at its top: no descent
        {5000.0f, 1, 100.0, 0.0, -0.05, -25},   // far above the path: steepest
        {5000.0f, 1, -10.0, -2.0, -1.95, -8},   // below the path: (-1.95-5.08+3) m/s
        {5000.0f, 1, 20.0, -10.16, -10.16, -25},
    };
    for (const Case& c : cases) {
        In().altitude = c.altitude;
        // Without a valid deviation the integrator drops from 3.0 to 0 and the deviation of 50 is
        // ignored. The bare -5.08 m/s remains, which is -1000 ft/min, sent as -10.
        Rec().verticalDeviationValid = static_cast<std::uint8_t>(c.valid);
        Rec().verticalDeviation = c.deviation;
        Integrator() = c.integratorBefore;
        DebugSteering();
        EXPECT_NEAR(Integrator(), c.integratorAfter, 1e-12) << c.altitude << " " << c.deviation;
        EXPECT_EQ(VerticalSpeed(), c.request) << c.altitude << " " << c.deviation;
    }
    // Outside descent: the integrator clears and nothing is sent.
    In().phaseOfFlight = 4;
    Integrator() = 3.0;
    // In phase 3 ComputeDescentSteering writes a 0 here, but the debug steering leaves the word
    // alone outside descent. The 7 tells the two apart.
    SetVerticalSpeed(7);
    DebugSteering();
    EXPECT_EQ(Integrator(), 0.0);
    EXPECT_EQ(VerticalSpeed(), 7);
}

TEST_F(DualFmcAutopilotTest, ApproachStatusWithoutIlsIntercept)
{
    Build({{"FROM", STANDARD_WAYPOINT}, {"TOWPT", STANDARD_WAYPOINT}});
    In().phaseOfFlight = 5;
    // An ETA of 0 would lie 100 after this time, inside the window in which an intercept is
    // announced. The expected 0 shows that a plan without an intercept is not handled like one
    // with an ETA of 0.
    In().timeOfDay = -100;
    ApproachStatus();
    EXPECT_EQ(Byte(kGsAfcsIlsInterceptNotFaf), 0);
    EXPECT_EQ(Byte(kGsAfcsIlsInterceptAhead), 0);
    EXPECT_EQ(Byte(kGsFmsApproachStatus), 1);
    EXPECT_EQ(Byte(kGsAfcsFromIsIlsIntercept), 0);
}

// The intercept is announced when its ETA lies more than 1 and less than 2100 after the time of
// day: differences of 2 and 2099 pass, 1 and 2100 do not. Phases 3 and 7 refuse even a difference
// of 500. The last two rows use the ends of the int range, where a plain 32-bit subtraction would
// overflow.
TEST_F(DualFmcAutopilotTest, ApproachStatusAnnouncesTheInterceptAhead)
{
    Build({{"FROM", STANDARD_WAYPOINT}, {"TOWPT", STANDARD_WAYPOINT}, {"CI27", ILS_INCPT_WAYPOINT}});
    CWayPoint* intercept = Route().GetIlsInterceptWaypoint();
    ASSERT_NE(intercept, nullptr);
    struct Case {
        int phase;
        int eta;
        int time;
        int ahead;
    };
    const Case cases[] = {
        {4, 1000, 998, 1},   {5, 3099, 1000, 1},     {6, 3100, 1000, 0}, {6, 1001, 1000, 0},
        {3, 1500, 1000, 0},  {7, 1500, 1000, 0},     {5, INT_MIN, INT_MAX, 0}, {5, INT_MAX, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        In().phaseOfFlight = c.phase;
        intercept->SetEta(c.eta);
        In().timeOfDay = c.time;
        ApproachStatus();
        EXPECT_EQ(Byte(kGsAfcsIlsInterceptAhead), c.ahead) << c.phase << " " << c.eta << " " << c.time;
        EXPECT_EQ(Byte(kGsAfcsIlsInterceptNotFaf), 1);
    }
    // The kind stays ILS_INCPT_WAYPOINT, so it is the name that clears the flag. The FROM flag is
    // 0 because the intercept is the third point of the plan.
    intercept->SetName("FAF27");
    ApproachStatus();
    EXPECT_EQ(Byte(kGsAfcsIlsInterceptNotFaf), 0);
    EXPECT_EQ(Byte(kGsAfcsFromIsIlsIntercept), 0);
}

TEST_F(DualFmcAutopilotTest, ApproachStatusFromIlsIntercept)
{
    Build({{"CI27", ILS_INCPT_WAYPOINT}, {"TOWPT", STANDARD_WAYPOINT}});
    ApproachStatus();
    EXPECT_EQ(Byte(kGsAfcsFromIsIlsIntercept), 1);
    EXPECT_EQ(Byte(kGsAfcsIlsInterceptNotFaf), 1);
}

TEST_F(DualFmcAutopilotTest, PlanValuesReachTheirFields)
{
    Perf().aboveThrustReduction = 1;
    Perf().aboveAcceleration = 0;
    Rec().accelerationAltitudeEntry = 900.0;
    Rec().goAroundAccelerationAltitude = 1200.0;
    Rec().greenDotCas = 105.5;
    Rec().greenDotTas = 180.25;
    Rec().greenDotMach = 0.62;
    // Starts at 1 so that the 0 copied from aboveAcceleration is seen as a write; in the zeroed
    // block the check would pass without one.
    WriteAt<std::uint8_t>(block.get(), kGsAfcsAboveAcceleration, 1);
    AfcsValues();
    GreenDot();
    InHold();
    EXPECT_EQ(Byte(kGsAfcsAboveThrustReduction), 1);
    EXPECT_EQ(Byte(kGsAfcsAboveAcceleration), 0);
    EXPECT_EQ(ReadAt<float>(block.get(), kGsAfcsAccelerationAltitude), 900.0f);
    EXPECT_EQ(ReadAt<float>(block.get(), kGsAfcsGoAroundAccelAltitude), 1200.0f);
    EXPECT_EQ(ReadAt<float>(block.get(), kGsGreenDotCas), 105.5f);
    EXPECT_EQ(ReadAt<float>(block.get(), kGsGreenDotTas), 180.25f);
    // The record holds doubles and the block floats. 105.5 and 180.25 are exact in both, but 0.62
    // is not, so it is compared with the float literal, its value after narrowing.
    EXPECT_EQ(ReadAt<float>(block.get(), kGsGreenDotMach), 0.62f);
    EXPECT_EQ(Byte(kGsAfcsInHold), 0);
}

}  // namespace
