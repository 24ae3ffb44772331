// A point-mass aircraft flown by the hold's own course commands, through
// each entry, the circuits and the exit.
#include "RoutePlanFixture.h"

#include "foundation/GeoFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr double kTas = CRouteManager::kHoldSpeed;  // 235 kt
constexpr double kDt = 0.05;                        // 20 Hz frames
constexpr double kNm = 1851.60413505;
constexpr double kG = 9.80665;
constexpr double kRadToDeg = 57.29577951308232;
// Turns at 25 degrees of bank or 3 degrees a second, whichever is less.
const double kTurnRate = std::min(3.0, kG * std::tan(25.0 / kRadToDeg) / kTas * kRadToDeg);

// Protected area, in the hold's own frame (fix at the origin, along the
// inbound course positive beyond the fix, across positive on the holding
// side): the ICAO Doc 8168 holding area for 235 kt TAS, built by the
// template rules (25 degree bank or 3 degrees a second, 1-minute outbound
// at or below 14,000 ft and 1.5 minutes above, no wind) with the entry
// areas of the omnidirectional entries, rounded up to: 3.5 NM beyond the
// fix, 10.0 NM back from it, 6.5 NM on the holding side and 3.0 NM on the
// non-holding side; the 1.5-minute area is 2.0 NM longer (30 s at 235 kt).
struct Template {
    double beyond;
    double behind;
    double holdingSide;
    double otherSide;
};
constexpr Template kOneMinute{3.5 * kNm, 10.0 * kNm, 6.5 * kNm, 3.0 * kNm};
constexpr Template kOneAndHalfMinute{3.5 * kNm, 12.0 * kNm, 6.5 * kNm, 3.0 * kNm};

struct Extent {
    double beyond = 0.0;
    double behind = 0.0;
    double holdingSide = 0.0;
    double otherSide = 0.0;
};

struct HoldFlight : RoutePlanFixture {
    GeoPosition fix{11.0, 48.0};
    GeoPosition aircraft{};
    double heading = 0.0;
    double inbound = 0.0;
    bool left = false;
    double windFrom = 0.0;   // deg
    double windSpeed = 0.0;  // m/s

    void SetUp() override { ASSERT_TRUE(Start(4)); }

    // A plan FROM -> hold at FIX -> FIX, the hold made permanent and the TO waypoint.
    CWayPoint* BuildHold(double course, bool leftTurn, double altitude)
    {
        inbound = course;
        left = leftTurn;
        waypoint from{};
        std::strcpy(from.ident, "FROM");
        from.kind = STANDARD_WAYPOINT;
        from.constraint = NO_CSTR;
        GeoPosition start{};
        PositionFromBearingDistance(&fix, Normalise360(course + 180.0), 40000.0, &start);
        from.latitude = start.latitude;
        from.longitude = start.longitude;
        waypoint at = from;
        std::strcpy(at.ident, "FIX");
        at.latitude = fix.latitude;
        at.longitude = fix.longitude;
        at.targetAltitude = altitude;
        if (route->InsertWayPoint(from, 0) < 0 || route->InsertWayPoint(at, 1) < 0)
            return nullptr;
        const int fixId = route->GetLastInsertedUniqueId();
        const int holdId = route->InsertHoldWayPoint(fixId, left, course, "HOLD1");
        if (holdId <= 0)
            return nullptr;
        route->MakeTemporaryHoldPermanent();
        CWayPoint* hold = route->GetToWaypoint();
        if (hold == nullptr || hold->GetUniqueId() != holdId)
            return nullptr;
        // The course given is magnetic; the hold flies it true.
        inbound = hold->Hold().GetInboundCourseExact();
        return hold;
    }

    void PutAircraft()
    {
        page->fmsInputs.presentLatitude = aircraft.latitude;
        page->fmsInputs.presentLongitude = aircraft.longitude;
        page->hold.headingSourceA360 = heading;
        page->hold.headingSourceB360 = heading;
    }

    // The sequencing reaching the hold with the aircraft over the fix.
    void Reach(CWayPoint* hold, double arrivalHeading)
    {
        page->fmsInputs.hostTrueAirspeed = static_cast<float>(kTas);
        page->fmsInputs.hostWindSpeed = static_cast<float>(windSpeed);
        page->fmsInputs.hostWindDirection = static_cast<float>(windFrom);
        aircraft = fix;
        heading = Normalise360(arrivalHeading);
        PutAircraft();
        hold->SetHoldState(1);
        route->EnterHold(hold);
    }

    // One frame: the command, then the aircraft turning towards it the short way.
    void Frame()
    {
        const double command = route->GetHoldCourse(kDt);
        ASSERT_GE(command, 0.0);
        const double error = SignedAngleDifference(command, heading);
        const double step = kTurnRate * kDt;
        heading = Normalise360(heading + std::clamp(error, -step, step));
        // Ground velocity: air velocity plus the wind (blowing from windFrom).
        const double h = heading / kRadToDeg;
        const double w = Normalise360(windFrom + 180.0) / kRadToDeg;
        const double north = kTas * std::cos(h) + windSpeed * std::cos(w);
        const double east = kTas * std::sin(h) + windSpeed * std::sin(w);
        const double track = Normalise360(std::atan2(east, north) * kRadToDeg);
        PositionFromBearingDistance(&aircraft, track, std::hypot(north, east) * kDt, &aircraft);
        PutAircraft();
        page->hold.headingSourceA360 = track;
    }

    void Measure(Extent& e) const
    {
        const double d = GreatCircleDistanceMetres(&fix, &aircraft);
        const double b = CourseTo(&fix, &aircraft) * kRadToDeg - inbound;
        const double along = d * std::cos(b / kRadToDeg);
        const double across = d * std::sin(b / kRadToDeg) * (left ? -1.0 : 1.0);
        e.beyond = std::max(e.beyond, along);
        e.behind = std::max(e.behind, -along);
        e.holdingSide = std::max(e.holdingSide, across);
        e.otherSide = std::max(e.otherSide, -across);
    }
};

struct EntryCase {
    const char* name;
    bool left;
    double inbound;
    double relativeHeading;  // arrival heading - inbound course
    int entry;
    double altitude;  // m
};

TEST_F(HoldFlight, EachEntryCircuitsAndExitsInsideTheProtectedArea)
{
    const EntryCase cases[] = {
        {"direct left", true, 90.0, 30.0, CRouteManager::kHoldDownLeg, 3000.0},
        {"direct right across north", false, 350.0, 300.0, CRouteManager::kHoldDownLeg, 3000.0},
        {"parallel left", true, 90.0, 120.0, CRouteManager::kHoldParallel, 3000.0},
        {"parallel right across north", false, 10.0, 240.0, CRouteManager::kHoldParallel, 3000.0},
        {"teardrop left", true, 200.0, 200.0, CRouteManager::kHoldTearDrop, 3000.0},
        {"teardrop right", false, 270.0, 150.0, CRouteManager::kHoldTearDrop, 3000.0},
        {"direct right, 90 s legs", false, 180.0, 0.0, CRouteManager::kHoldDownLeg, 6000.0},
        {"parallel left, 90 s legs", true, 45.0, 170.0, CRouteManager::kHoldParallel, 6000.0},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        ASSERT_TRUE(Fresh(4));
        CWayPoint* hold = BuildHold(c.inbound, c.left, c.altitude);
        ASSERT_NE(hold, nullptr);
        const bool longLegs = c.altitude > CRouteManager::kLongLegAltitude;
        EXPECT_EQ(hold->GetHoldLegTime(), longLegs ? 90.0 : 60.0);
        Reach(hold, c.inbound + c.relativeHeading);
        ASSERT_TRUE(route->IsInHold());
        EXPECT_EQ(route->GetHoldState(), c.entry);

        std::set<int> seen;
        std::string order;
        Extent e;
        double outboundTime = 0.0;
        int lastState = -1;
        // Three circuits, then the exit is asked for.
        int frames = 0;
        while (route->GetHoldNumber() < 3 && frames < 40000) {
            Frame();
            ++frames;
            Measure(e);
            const int state = route->GetHoldState();
            seen.insert(state);
            if (state != lastState)
                order += std::to_string(state);
            lastState = state;
            if (state == 2 && route->GetHoldNumber() == 1)
                outboundTime += kDt;
        }
        ASSERT_EQ(route->GetHoldNumber(), 3) << order;
        for (int state : {0, 9, 1, 2, 3})
            EXPECT_TRUE(seen.count(state)) << state << " in " << order;
        if (c.entry != CRouteManager::kHoldDownLeg) {
            EXPECT_EQ(order.front(), '0' + c.entry) << order;
            EXPECT_TRUE(seen.count(c.entry)) << order;
        }
        EXPECT_FALSE(seen.count(c.entry == CRouteManager::kHoldTearDrop ? CRouteManager::kHoldParallel
                                                                        : CRouteManager::kHoldTearDrop) &&
                     c.entry != CRouteManager::kHoldDownLeg)
            << order;
        // A full circuit repeats 0 9 1 2 3 in this order.
        EXPECT_NE(order.find("09123091230"), std::string::npos) << order;
        // The outbound leg is flown for the leg time (and a little of the turn's end).
        const double legTime = longLegs ? 90.0 : 60.0;
        EXPECT_GT(outboundTime, legTime) << order;
        EXPECT_LT(outboundTime, 1.15 * legTime + 2.0) << order;

        route->SetHoldExit(true);
        EXPECT_TRUE(route->IsHoldExitRequested());
        fmgs::HoldRecord data{};
        int exitFrames = 0;
        do {
            Frame();
            Measure(e);
            route->GetHoldData(data);
            ++exitFrames;
        } while (!data.holdExitRequested && exitFrames < 20000);
        ASSERT_TRUE(data.holdExitRequested);
        // The exit comes on the inbound leg close to the fix, sooner than a full circuit.
        EXPECT_EQ(route->GetHoldState(), 0);
        EXPECT_LT(GreatCircleDistanceMetres(&fix, &aircraft), 4500.0);
        EXPECT_LT(exitFrames * kDt, 4.0 * 60.0 + 2.0 * legTime);
        // The exit shortened the outbound leg.
        EXPECT_EQ(hold->GetHoldLegTime(), 25.0);

        const Template& t = longLegs ? kOneAndHalfMinute : kOneMinute;
        EXPECT_LT(e.beyond, t.beyond) << order;
        EXPECT_LT(e.behind, t.behind) << order;
        EXPECT_LT(e.holdingSide, t.holdingSide) << order;
        EXPECT_LT(e.otherSide, t.otherSide) << order;
    }
}

TEST_F(HoldFlight, ResumeHoldRestoresTheLegTimeAndDisarmsTheExit)
{
    struct Case {
        float altitude;  // aircraft altitude at RESUME HOLD, m
        double legTime;
    };
    const Case cases[] = {{3000.0f, 60.0}, {4267.0f, 60.0}, {4300.0f, 90.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitude);
        TearDown();
        ASSERT_TRUE(Fresh(4));
        CWayPoint* hold = BuildHold(90.0, false, 3000.0);
        ASSERT_NE(hold, nullptr);
        Reach(hold, 90.0);
        route->SetHoldExit(true);
        // Fly until the outbound turn has shortened the leg.
        for (int i = 0; i < 4000 && hold->GetHoldLegTime() != 25.0; ++i)
            Frame();
        ASSERT_EQ(hold->GetHoldLegTime(), 25.0);
        EXPECT_EQ(hold->Record().geometry.hold.exitMark, 1);
        page->fmsInputs.altitude = c.altitude;
        route->ResumeHold();
        EXPECT_EQ(hold->GetHoldLegTime(), c.legTime);
        EXPECT_FALSE(route->IsHoldExitRequested());
        EXPECT_EQ(hold->Record().geometry.hold.exitMark, 0);
        fmgs::HoldRecord data{};
        route->GetHoldData(data);
        EXPECT_EQ(data.holdFlag2, 0);
        EXPECT_EQ(data.holdExitRequested, 0);
        // DIR TO leaves at once.
        route->ClearHoldState();
        EXPECT_EQ(route->GetHoldState(), 8);
        EXPECT_EQ(route->GetHoldCourse(kDt), -1.0);
    }
}

// A 20 kt wind from each side: the hold still circuits in order, its
// outbound turn waits for the drift and the exit comes back at the fix.
TEST_F(HoldFlight, CircuitsAndExitsInACrosswind)
{
    struct Case {
        bool left;
        double windFromRelative;  // wind direction - inbound course
        double crossSign;         // of the hold's crosswind value
    };
    // Wind from the non-holding side counts negative.
    const Case cases[] = {
        {true, 90.0, -1.0}, {true, 270.0, 1.0}, {false, 90.0, 1.0}, {false, 270.0, -1.0}, {true, 180.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.windFromRelative));
        TearDown();
        ASSERT_TRUE(Fresh(4));
        CWayPoint* hold = BuildHold(120.0, c.left, 3000.0);
        ASSERT_NE(hold, nullptr);
        windSpeed = 20.0 * 0.5144456333854638;
        windFrom = Normalise360(inbound + c.windFromRelative);
        Reach(hold, inbound);
        // The crosswind counts towards the hold's own speed.
        const double cross = std::fabs(windSpeed * std::sin(c.windFromRelative / kRadToDeg));
        EXPECT_NEAR(route->GetHoldSteering().crossWind, c.crossSign * cross, 1e-3);
        EXPECT_NEAR(hold->Hold().GetSpeed(), kTas + cross, 1e-3);
        std::string order;
        int lastState = -1;
        int frames = 0;
        while (route->GetHoldNumber() < 2 && frames < 40000) {
            Frame();
            ++frames;
            if (route->GetHoldState() != lastState)
                order += std::to_string(route->GetHoldState());
            lastState = route->GetHoldState();
        }
        ASSERT_EQ(route->GetHoldNumber(), 2) << order;
        EXPECT_NE(order.find("91230912"), std::string::npos) << order;
        route->SetHoldExit(true);
        fmgs::HoldRecord data{};
        do {
            Frame();
            route->GetHoldData(data);
        } while (!data.holdExitRequested && ++frames < 60000);
        ASSERT_TRUE(data.holdExitRequested) << order;
        EXPECT_LT(GreatCircleDistanceMetres(&fix, &aircraft), 4500.0);
    }
}

} // namespace
