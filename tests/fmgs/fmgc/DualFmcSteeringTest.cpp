// The top object's lateral steering: validity on a normal leg, the bearing
// correction fading in after a sequencing, the turn controller toward a
// turn-controlled waypoint and the hold course.
#include "fmgs/fmgc/CDualFmc.h"

#include "DualFmcFixture.h"
#include "DualFmcPlan.h"
#include "foundation/BlockAccess.h"
#include "foundation/GeoFunctions.h"
#include "shm/FmgcNdLayout.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdCommonBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

// Most tests call the steering step directly, without frames or power: they put position and
// heading into the model's own inputs, call Steer and read the results from the block. The tests
// that power the model write the host's inputs instead and let the frames do the work.
class DualFmcSteeringTest : public DualFmcFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the phase and frame time below land in the model the
        // test goes on to use.
        DualFmcFixture::SetUp();
        Data().fmsInputs.phaseOfFlight = 4;
        // Fixes the time step of a direct Steer call: ten calls make one second.
        fmc->frameTime = 0.1;
    }

    void PlaceAircraft(double latitude, double longitude, double heading)
    {
        Data().fmsInputs.presentLatitude = latitude;
        Data().fmsInputs.presentLongitude = longitude;
        Data().hold.headingSourceA360 = heading;
    }

    // Course to fly, NAV valid and the second validity byte set to marks.
    void MarkOutputs()
    {
        // None of these marks is a result a test expects, so a mark that survives shows that the
        // output was not written. The validity bytes start at 1 so that clearing them can be seen.
        WriteAt<float>(Gs(), FmgcNdLayout::kCourseToFly, 123.0f);
        WriteAt<double>(Gs(), FmgcNdLayout::kSteeringLatitude, 11.0);
        WriteAt<double>(Gs(), FmgcNdLayout::kSteeringLongitude, 22.0);
        Gs()[FmgcNdLayout::kNavValid] = 1;
        Gs()[FmgcNdLayout::kLegValid] = 1;
    }

    CRouteManager& Route() { return fmc->TheRoute; }
    RoutePageInterface& Data() { return fmc->fmcData; }
    void Steer() { fmc->ComputeLateralSteering(); }
    void SendNd(int slot) { fmc->SendNavDisplayData(slot); }
    double SteeringAngle() const { return fmc->steeringAngle; }
    int TurnState() const { return fmc->turnControlState; }
    unsigned char* Gs() { return block->raw; }
    float Course() { return ReadAt<float>(Gs(), FmgcNdLayout::kCourseToFly); }
    int NavValid() { return Gs()[FmgcNdLayout::kNavValid]; }
    int LegValid() { return Gs()[FmgcNdLayout::kLegValid]; }

};

TEST_F(DualFmcSteeringTest, WithoutAnActiveLegBothValidityBytesClearAndTheCourseStays)
{
    MarkOutputs();
    Steer(); // empty plan: no FROM waypoint, no leg course
    EXPECT_EQ(NavValid(), 0);
    EXPECT_EQ(LegValid(), 0);
    // Exact comparison is right here, because the mark must not have been written at all.
    EXPECT_EQ(Course(), 123.0f);
    EXPECT_EQ(ReadAt<double>(Gs(), FmgcNdLayout::kSteeringLatitude), 11.0);
    EXPECT_EQ(ReadAt<double>(Gs(), FmgcNdLayout::kSteeringLongitude), 22.0);
}

TEST_F(DualFmcSteeringTest, NormalLegValidityByToWaypoint)
{
    struct Case {
        const char* name;
        waypoint_type toKind;
        int valid;
    } cases[] = {
        {"standard TO waypoint", STANDARD_WAYPOINT, 1},
        {"TO discontinuity", DISC_WAYPOINT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with a new model. The plan builder appends behind the slots already
        // filled, so without this the second case would still fly the first case's leg.
        SetUp();
        // The leg runs east along the equator, so its course is 90 degrees, and the aircraft is
        // placed halfway along it.
        BuildDualFmcPlan(Route(), {{"ALPHA", 0.0, 4.0}, {"BRAVO", 0.0, 5.0, c.toKind}, {"CHARLIE", 1.0, 5.0}});
        PlaceAircraft(0.0, 4.5, 90.0);
        MarkOutputs();
        Steer();
        EXPECT_EQ(NavValid(), c.valid);
        EXPECT_EQ(LegValid(), c.valid);
        // The course is sent in both cases; only the two validity bytes tell the host whether to
        // use it.
        EXPECT_EQ(Course(), static_cast<float>(Data().presentCourseDeg));
        if (c.valid) {
            EXPECT_NEAR(Course(), 90.0, 1e-3);
            EXPECT_EQ(ReadAt<double>(Gs(), FmgcNdLayout::kSteeringLatitude), 0.0);
            EXPECT_EQ(ReadAt<double>(Gs(), FmgcNdLayout::kSteeringLongitude), 5.0);
        }
    }
}

TEST_F(DualFmcSteeringTest, BearingCorrectionIsZeroAtSequencingAndFullAfterTenSeconds)
{
    BuildDualFmcPlan(Route(), {{"ALPHA", 0.0, 4.0}, {"BRAVO", 0.0, 5.0}, {"CHARLIE", 1.0, 5.0}});
    PlaceAircraft(0.1, 4.5, 90.0); // north of the leg
    // The aircraft is 0.1 degree north of the leg with 0.5 degree to go, so the error is about 11
    // degrees (the arctangent of 0.2).
    const double error = Route().GetBearingErrorToTo(90.0);
    ASSERT_GT(std::fabs(error), 1.0);

    // The sequencing flag restarts the fade. It is cleared by hand below, since a flag left set
    // would restart it on every call.
    Data().atNextWaypoint = 1;
    Steer();
    EXPECT_EQ(SteeringAngle(), 0.0);
    Data().atNextWaypoint = 0;
    // Frames of 0.1 s.
    for (int frame = 1; frame <= 50; ++frame)
        Steer();
    // Fifty steps of 0.1 s are 5 s, half of the ten-second fade, so half the error is applied.
    EXPECT_NEAR(SteeringAngle(), 0.5 * error, 1e-6);
    for (int frame = 51; frame <= 150; ++frame)
        Steer();
    // After 150 steps, 15 s, the factor has stopped at 1 and not gone on to 1.5.
    EXPECT_NEAR(SteeringAngle(), error, 1e-9);
    EXPECT_EQ(Data().steeringAngleCopy, SteeringAngle());

    // The ND's lateral offset follows it.
    Route().SetDistanceToGo(10000.0);
    SendNd(5);
    EXPECT_NEAR(ReadAt<float>(Gs(), kGsNdCommonBlock + NdCommonBlock::kCrossTrackError),
                std::tan(error * 0.017453292519943295) * 10000.0, 0.01);

    // A second sequencing starts the fade again.
    Data().atNextWaypoint = 1;
    Steer();
    EXPECT_EQ(SteeringAngle(), 0.0);
}

TEST_F(DualFmcSteeringTest, TurnControlWithTheSteeringFlagGoesStraightToDirect)
{
    BuildDualFmcPlan(Route(), {{"ALPHA", 0.0, 10.0}, {"TURN", 1.0, 9.98}, {"CHARLIE", 2.0, 10.0}});
    CWayPoint* turn = Route().GetWayPoint(1);
    turn->SetTurnCtl(1);
    // With this flag the first call chooses state 2 at once; the next test leaves it off and
    // passes through state 1.
    turn->SetSteeringFlag(true);
    PlaceAircraft(0.0, 10.0, 180.0);
    MarkOutputs();
    Steer(); // the heading held while the state is chosen
    EXPECT_EQ(TurnState(), 2);
    EXPECT_NEAR(Course(), 180.0, 1e-3);
    EXPECT_EQ(LegValid(), 0);
    EXPECT_EQ(NavValid(), 1); // left as it was

    Steer();
    // This type takes longitude first, the reverse of the plan points above: longitude 10,
    // latitude 0.
    const GeoPosition here{10.0, 0.0};
    const GeoPosition there{9.98, 1.0};
    // CourseTo gives radians. The waypoint lies 0.02 degree west and 1 degree north, so the
    // bearing is about -1.1 degrees, which normalising turns into 358.9.
    EXPECT_NEAR(Course(), Normalise360(CourseTo(&here, &there) * 57.29577951308232), 1e-3);
}

TEST_F(DualFmcSteeringTest, TurnControlTurnsByStepsThenCapturesTheBearingAcrossNorth)
{
    BuildDualFmcPlan(Route(), {{"ALPHA", 0.0, 10.0}, {"TURN", 1.0, 9.98}, {"CHARLIE", 2.0, 10.0}});
    Route().GetWayPoint(1)->SetTurnCtl(1); // turn right
    const GeoPosition here{10.0, 0.0};
    const GeoPosition there{9.98, 1.0};
    const double bearing = Normalise360(CourseTo(&here, &there) * 57.29577951308232); // just west of north

    PlaceAircraft(0.0, 10.0, 180.0); // the waypoint behind: start the turn
    Steer();
    // The first call only picks the state and holds the heading; the course starts to move on the
    // second call.
    EXPECT_EQ(TurnState(), 1);
    EXPECT_NEAR(Course(), 180.0, 1e-3);

    Steer();
    EXPECT_EQ(TurnState(), 1);
    // One step of 15 degrees to the right of the heading, 180 + 15. The heading input has not
    // changed, since nothing flies the aircraft here.
    EXPECT_NEAR(Course(), 195.0, 1e-3);

    // Heading 350: the next step (005) is within 15 degrees of the bearing
    // (about 359) measured round the circle.
    Data().hold.headingSourceA360 = 350.0;
    Steer();
    EXPECT_EQ(TurnState(), 2);
    EXPECT_NEAR(Course(), bearing, 1e-3);
    EXPECT_STREQ(Route().GetToWaypoint()->GetName(), "TURN");

    // A normal leg frame would start over; direct, it stays direct.
    Steer();
    EXPECT_EQ(TurnState(), 2);
}

TEST_F(DualFmcSteeringTest, TurnControlWaypointIsDeletedWithinTwoMilesInDirect)
{
    BuildDualFmcPlan(Route(), {{"ALPHA", 0.0, 10.0}, {"TURN", 1.0, 10.0}, {"CHARLIE", 2.0, 10.0}});
    CWayPoint* turn = Route().GetWayPoint(1);
    turn->SetTurnCtl(1);
    turn->SetSteeringFlag(true);
    // 0.02 degree of latitude is about 1.2 nautical miles, inside the two-mile limit.
    PlaceAircraft(0.98, 10.0, 0.0); // 2.2 km short
    Steer();
    ASSERT_STREQ(Route().GetToWaypoint()->GetName(), "TURN");
    // The first call only went to direct and left the waypoint in place; the distance check that
    // deletes it acts in this second call.
    Steer();
    EXPECT_STRNE(Route().GetToWaypoint()->GetName(), "TURN");
}

TEST_F(DualFmcSteeringTest, InAHoldTheHoldCourseIsFlownWithoutCorrection)
{
    const GeoPosition fix{11.0, 48.0};
    GeoPosition start{};
    // Puts FROM 40 km west of the fix, so that the leg arrives heading about east, in line with
    // the hold's 90 degree course.
    PositionFromBearingDistance(&fix, 270.0, 40000.0, &start);
    BuildDualFmcPlan(Route(), {{"FROM", start.latitude, start.longitude}, {"FIX", fix.latitude, fix.longitude}});
    const int holdId = Route().InsertHoldWayPoint(Route().GetUniqueIdAtSlot(1), false, 90.0, "HOLD1");
    ASSERT_GT(holdId, 0);
    // The hold is first inserted as a temporary one; it is made permanent before it is fetched as
    // the TO waypoint and entered.
    Route().MakeTemporaryHoldPermanent();
    CWayPoint* hold = Route().GetToWaypoint();
    ASSERT_NE(hold, nullptr);
    Data().fmsInputs.hostTrueAirspeed = static_cast<float>(CRouteManager::kHoldSpeed);
    PlaceAircraft(fix.latitude, fix.longitude, 200.0); // parallel entry
    hold->SetHoldState(1);
    Route().EnterHold(hold);
    ASSERT_TRUE(Route().IsInHold());

    // A leftover correction that the hold must set to zero, not just ignore.
    Data().steeringAngleCopy = 5.0;
    MarkOutputs();
    Steer();
    EXPECT_EQ(NavValid(), 1);
    EXPECT_GE(Course(), 0.0f);
    EXPECT_EQ(Course(), static_cast<float>(Data().presentCourseDeg));
    EXPECT_EQ(Data().steeringAngleCopy, 0.0);
    EXPECT_EQ(LegValid(), Route().IsOnFlightPlanLeg() ? 1 : 0);

    // The ND gets the hold state, its entry points and no lateral offset.
    Route().SetDistanceToGo(1000.0);
    SendNd(0);
    const int state = ReadAt<int>(Gs(), kGsNdCommonBlock + NdCommonBlock::kHoldState);
    EXPECT_EQ(state, Route().GetHoldState());
    EXPECT_EQ(ReadAt<float>(Gs(), kGsNdCommonBlock + NdCommonBlock::kCrossTrackError), 0.0f);
    // Entry points are compared only for the two entries that have them; the test accepts
    // whichever state the route chose.
    if (state == kHoldTearDrop || state == kHoldParallel) {
        HoldEntryPoints entry{};
        Route().GetHoldEntryPoints(entry);
        EXPECT_EQ(std::memcmp(Gs() + kGsNdCommonBlock + NdCommonBlock::kHoldEntry, &entry, sizeof entry), 0);
    }
}

TEST_F(DualFmcSteeringTest, PoweredFramesSteerTheActiveLeg)
{
    PowerUp();
    BuildDualFmcPlan(Route(), {{"ALPHA", 0.0, 4.0}, {"BRAVO", 0.0, 5.0}, {"CHARLIE", 1.0, 5.0}});
    // A powered frame copies the host's inputs into the model, so they are set in the block here
    // and not in the model's own copy.
    Inputs().phaseOfFlight = 4;
    Inputs().presentLatitude = 0.0;
    Inputs().presentLongitude = 4.5;
    // Six frames take the model once through all its slots.
    Frames(6);
    EXPECT_EQ(NavValid(), 1);
    EXPECT_EQ(LegValid(), 1);
    EXPECT_NEAR(Course(), 90.0, 1e-3);
    EXPECT_EQ(ReadAt<double>(Gs(), FmgcNdLayout::kSteeringLongitude), 5.0);
}

// The correction the host receives steers towards the TO waypoint: east
// along the equator, north of the leg the TO lies to the right, south of it
// to the left (positive).
TEST_F(DualFmcSteeringTest, TheHostsLateralOffsetTurnsTowardsTheToWaypoint)
{
    const struct {
        double latitude;
        int sign;
    } cases[] = {{0.1, -1}, {-0.1, 1}};
    for (const auto& c : cases) {
        // Each case gets a new, unpowered model and an empty route, so the fade and the plan of
        // the first case cannot carry over.
        SetUp();
        PowerUp();
        BuildDualFmcPlan(Route(), {{"ALPHA", 0.0, 4.0}, {"BRAVO", 0.0, 5.0}, {"CHARLIE", 1.0, 5.0}});
        Inputs().phaseOfFlight = 4;
        Inputs().presentLatitude = c.latitude;
        Inputs().presentLongitude = 4.5;
        // At 20 frames a second this is 12 s, longer than the ten-second fade.
        Frames(240);  // past the fade-in after the power-up
        // Multiplying by the sign lets one check serve both sides. The full error is about 11
        // degrees, so 5 leaves room while still ruling out a wrong sign or a missing correction.
        EXPECT_GT(c.sign * SteeringAngle(), 5.0) << c.latitude;
        EXPECT_GT(c.sign * ReadAt<float>(Gs(), kGsNdCommonBlock + NdCommonBlock::kCrossTrackError), 0.0f)
            << c.latitude;
    }
}
