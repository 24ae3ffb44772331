/*
 * Drives the route manager frame by frame and checks three things: the schedule that computes one
 * leg per call, the sequencing of the TO waypoint by position, and the marks and records a
 * sequencing leaves on the page. Most tests build a plan, write the aircraft's position into the
 * page inputs, call DoRouteManagement and read slots and page fields back. The helpers derive
 * positions from the current FROM and TO waypoints, so a plan with both must exist first. SettleAt
 * comes before ApproachFrom, because newly created waypoints hold sequencing off for a number of
 * frames. Tests interested only in the after-effects call ConsumeWaypoint directly.
 */
#include "RoutePlanFixture.h"

#include "foundation/GeoFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Takes latitude before longitude, while a GeoPosition is filled with longitude first. The same
// place is therefore {"A", 43.0, 1.0} here and {1.0, 43.0} as an aircraft position.
struct Point {
    const char* ident;
    double latitude;
    double longitude;
    waypoint_type kind = STANDARD_WAYPOINT;
};

constexpr double kCruiseSpeed = 120.0;  // m/s
constexpr int kHoldOffFrames = CRouteManager::kCreationHoldOff;

// A plan in cruise with the aircraft placed by the test.
struct Sequencing : RoutePlanFixture {
    void SetUp() override
    {
        ClearRecords(4);
        page->fmsInputs.groundSpeed = kCruiseSpeed;
        // 36000 seconds after midnight is 10:00, the time text the history tests expect.
        page->fmsInputs.timeOfDay = 36000;
        ASSERT_TRUE(Bind());
    }

    void Build(std::initializer_list<Point> points)
    {
        // Starts behind the last waypoint, so a second call extends the plan instead of rebuilding
        // it. A test that wants a new plan must empty the old one first.
        int slot = route->GetNumberOfWayPoints();
        for (const Point& p : points) {
            waypoint r{};
            r.kind = p.kind;
            r.constraint = NO_CSTR;
            // Copying one byte less than the field holds leaves the last zero of the cleared
            // record in place, so a long ident stays terminated.
            std::strncpy(r.ident, p.ident, sizeof r.ident - 1);
            r.latitude = p.latitude;
            r.longitude = p.longitude;
            // A failed assertion in a helper returns from the helper alone; the calling test
            // carries on with the waypoints inserted so far.
            ASSERT_GT(route->InsertWayPoint(r, slot++), 0) << p.ident;
        }
    }

    void PlaceAircraft(const GeoPosition& at)
    {
        // Only the inputs are written here. The manager takes no notice of the new position until
        // its next frame.
        page->fmsInputs.presentLatitude = at.latitude;
        page->fmsInputs.presentLongitude = at.longitude;
    }

    // The point d metres before the TO waypoint on the leg from the FROM waypoint.
    GeoPosition OnInboundLeg(double d) const
    {
        // Both ends are read again on each call, so after a sequencing the same distance refers to
        // the next leg.
        const CWayPoint* from = route->GetFromWaypoint();
        const CWayPoint* to = route->GetToWaypoint();
        const GeoPosition a{from->GetLongitude(), from->GetLatitude()};
        const GeoPosition b{to->GetLongitude(), to->GetLatitude()};
        GeoPosition out{};
        // The point is laid off from the TO waypoint along the course back to the FROM waypoint.
        // That course is converted to degrees because the projection is given its bearing in
        // degrees. A distance longer than the leg would end up beyond the FROM waypoint.
        PositionFromBearingDistance(&b, GreatCircleCourse(&b, &a, 0) * kRadToDeg, d, &out);
        return out;
    }

    // Runs frames with the aircraft d metres before the TO waypoint until
    // the creation hold-off has run out and the leg data are settled.
    void SettleAt(double d)
    {
        // The loop runs one frame more than the hold-off lasts, and the position is set again in
        // each frame so that it stays on the leg in use.
        for (int i = 0; i <= kHoldOffFrames; ++i) {
            PlaceAircraft(OnInboundLeg(d));
            route->DoRouteManagement();
        }
        ASSERT_LE(route->GetCreationHoldOff(), 0);
    }

    // Approaches the TO waypoint step metres per frame from d; answers the
    // distance to go of the frame that sequenced it, -1 when none did.
    double ApproachFrom(double d, double step)
    {
        // The waypoint's address is remembered rather than its name, so a change of the TO
        // waypoint is noticed even if two idents are alike.
        const CWayPoint* to = route->GetToWaypoint();
        for (; d > 0.0; d -= step) {
            PlaceAircraft(OnInboundLeg(d));
            route->DoRouteManagement();
            // The value -2 means that the TO waypoint changed without the page being told. It
            // differs from the -1 of an approach that sequenced nothing, and it fails the callers
            // that expect a positive distance.
            if (route->GetToWaypoint() != to)
                return page->atNextWaypoint ? route->GetDistanceToGo() : -2.0;
        }
        return -1.0;
    }
};

// ---- the n + 8 call schedule ----

TEST_F(Sequencing, APassOfNWaypointsTakesNPlusEightCalls)
{
    // The plan sizes include an empty plan and a single waypoint, where the first pass has no leg
    // to compute and goes straight to its finishing frame.
    for (int n : {0, 1, 3, 12}) {
        route->Reset();
        ASSERT_TRUE(Bind());
        for (int i = 0; i < n; ++i)
            Build({{"P", 0.0, 1.0 + 0.1 * i}});
        // The first pass after a reset starts at slot 1.
        std::vector<int> first;
        // The comma expression runs the frame first and then notes the index it left. For n = 3
        // the calls leave 1, 2 and -8; the update count rises in the call that leaves -8, which
        // ends the loop.
        while (route->GetRouteUpdateCount() == 0)
            first.push_back((route->DoRouteManagement(), route->GetLegUpdateIndex()));
        std::vector<int> expectedFirst;
        for (int k = 1; k < n; ++k)
            expectedFirst.push_back(k);
        expectedFirst.push_back(-8);
        EXPECT_EQ(first, expectedFirst) << n;

        std::vector<int> pass, done;
        for (int call = 0; call < n + 8; ++call) {
            done.push_back(route->DoRouteManagement());
            pass.push_back(route->GetLegUpdateIndex());
        }
        std::vector<int> expected, expectedDone;
        // A full pass counts through seven idle frames, -7 to -1, then slots 0 to n - 1, then the
        // finishing frame at -8. For n = 3 that is 7 + 3 + 1 = 11 calls. The manager answers true
        // in the idle frames only.
        for (int k = -7; k < n; ++k) {
            expected.push_back(k);
            expectedDone.push_back(k < 0);
        }
        expected.push_back(-8);
        expectedDone.push_back(false);
        EXPECT_EQ(pass, expected) << n;
        EXPECT_EQ(done, expectedDone) << n;
        EXPECT_EQ(route->GetRouteUpdateCount(), 2) << n;
    }
}

TEST_F(Sequencing, TheLegsOfAPassAreComputedOneSlotPerCall)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 0.0, 3.0}});
    // The aircraft is put on A, so the distance to the destination must equal the whole route from
    // A to C, two degrees along the equator.
    PlaceAircraft({1.0, 0.0});
    route->DoRouteManagement();  // slot 1
    EXPECT_GT(At(1).GetRouteDistance(), 0.0);
    EXPECT_EQ(At(2).GetRouteDistance(), 0.0);
    route->DoRouteManagement();  // slot 2
    EXPECT_GT(At(2).GetRouteDistance(), 0.0);
    const GeoPosition a{1.0, 0.0}, c{3.0, 0.0};
    EXPECT_EQ(page->distanceToDestination, 0.0);  // no complete pass yet
    // These eleven calls are the finishing frame of the first pass, seven idle frames and slots 0
    // to 2 of the next pass.
    for (int i = 0; i < 8 + 3; ++i)
        route->DoRouteManagement();
    EXPECT_NEAR(page->distanceToDestination, GreatCircleDistanceMetres(&a, &c), 1.0);
    EXPECT_EQ(page->routeLengthLatched, page->distanceToDestination);
}

TEST_F(Sequencing, ARouteChangeIsHandedOverOnlyAfterACompletePass)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 0.0, 3.0}});
    while (route->GetRouteUpdateCount() == 0)
        route->DoRouteManagement();
    // The loop ends with slot 0 just computed, so the change is made in the middle of a pass and
    // that pass has to finish before the change may be handed over.
    while (route->GetLegUpdateIndex() < 0)
        route->DoRouteManagement();
    route->SetRouteChange("Edit", true);  // made while slot 0 is recomputed
    int calls = 0;
    while (!route->ConsumeRouteChange()) {
        // Bounds the loop, so a change that is never handed over fails the test instead of hanging
        // it.
        ASSERT_LT(calls, 20);
        EXPECT_FALSE(route->RouteUpdateDone());
        route->DoRouteManagement();
        ++calls;
    }
    EXPECT_EQ(calls, 4);  // slots 1 and 2, the finishing frame, then the first idle frame
    EXPECT_FALSE(route->ConsumeRouteChange());  // taken once

    // A delayed change counts frames: with 3 it is still unset after two of them and set by the
    // third.
    route->SetRouteChangeIn("Perf", 3);
    route->DoRouteManagement();
    route->DoRouteManagement();
    EXPECT_FALSE(route->IsRouteChangeSet());
    route->DoRouteManagement();
    EXPECT_TRUE(route->IsRouteChangeSet());
}

TEST_F(Sequencing, FuelPlanningStopsTheCycleAfterTheAirportChecks)
{
    ASSERT_TRUE(route->GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
    ASSERT_TRUE(route->GetAirportManager().FindIndex("LFBO"));
    // A lookup selects the current airport, so its index has to be saved before the next lookup
    // moves the selection.
    const int toulouse = route->GetAirportManager().GetCurrentIndex();
    ASSERT_TRUE(route->GetAirportManager().FindIndex("LFMN"));
    const int nice = route->GetAirportManager().GetCurrentIndex();
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}});

    page->fuelPlanningActive = 1;
    page->originAirportIndex = nice;
    page->destinationAirportIndex = toulouse;
    // The leg index must not move in this frame, although the origin and destination names are
    // taken from the page indices. This shows that the airport checks run before fuel planning
    // ends the frame.
    const int k = route->GetLegUpdateIndex();
    EXPECT_TRUE(route->DoRouteManagement());
    EXPECT_EQ(route->GetLegUpdateIndex(), k);
    EXPECT_STREQ(route->GetOriginName(), "LFMN");
    EXPECT_STREQ(route->GetDestinationName(), "LFBO");
    EXPECT_GT(page->originTransitionAltitude, 0.0);
    EXPECT_GT(page->destinationTransitionAltitude, 0.0);

    // A change the pages have built themselves is not taken again.
    page->fuelPlanningActive = 0;
    page->destinationAirportIndex = nice;
    // Accepting marks the indices on the page as already dealt with. The destination therefore
    // stays LFBO although its index now points to LFMN, and with fuel planning off the leg cycle
    // moves on again.
    route->AcceptOriginDestination();
    route->DoRouteManagement();
    EXPECT_STREQ(route->GetDestinationName(), "LFBO");
    EXPECT_EQ(route->GetLegUpdateIndex(), k + 1);
}

// ---- sequencing by position ----

TEST_F(Sequencing, TheToWaypointIsSequencedAtTheSequencingDistance)
{
    struct Case {
        const char* name;
        Point third;         // decides the turn at B
        waypoint_type toKind;
        double expected;     // m
    };
    const Case cases[] = {
        {"straight on: the 1,100 m floor", {"C", 0.0, 3.0}, STANDARD_WAYPOINT, 1100.0},
        {"a right angle at 250 kt: the turn distance", {"C", 1.0, 2.0}, STANDARD_WAYPOINT, 3183.0},
        {"a deceleration point: the hold approach distance", {"C", 0.0, 3.0}, DECCEL_WAYPOINT, 2000.0},
        {"a hold fix: the hold approach distance", {"C", 1.0, 2.0}, HOLD_FIX_WAYPOINT, 2000.0},
    };
    for (const Case& c : cases) {
        // Emptying the plan and its slots lets Build start at slot 0 again, so B is the TO
        // waypoint in every case.
        route->DeleteAllWayPoints();
        route->ClearSlots();
        Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0, c.toKind}, c.third});
        // 128.6 m/s is 250 kt, the speed named in the right-angle case. It is given to the FROM
        // waypoint.
        At(0).SetTgtVtas(128.6);
        SettleAt(20000.0);
        // The approach starts 600 m outside the expected distance and moves 20 m per frame, so the
        // frame that sequences may lie up to one step inside it. For 1,100 m the accepted range is
        // 1,079 to 1,101 m.
        const double at = ApproachFrom(c.expected + 600.0, 20.0);
        EXPECT_LT(at, c.expected + 1.0) << c.name;
        EXPECT_GT(at, c.expected - 20.0 - 1.0) << c.name;
        EXPECT_STREQ(route->GetFromName(), "B") << c.name;
        EXPECT_STREQ(route->GetToName(), "C") << c.name;
    }
}

TEST_F(Sequencing, FlyingAwayInTheZoneSequencesOnTheThirtiethCall)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 0.0, 3.0}});
    SettleAt(3000.0);  // in the zone, not moving
    // Standing still does not build up the count: despite all the settling frames, the full thirty
    // calls of flying away are still needed below.
    EXPECT_EQ(page->wrongWay, 1);
    const CWayPoint* b = route->GetToWaypoint();
    int calls = 0;
    // The first call already sees 3,010 m and the thirtieth 3,300 m. The limit of 100 calls ends
    // the loop if nothing is sequenced.
    for (double d = 3000.0; route->GetToWaypoint() == b && calls < 100;) {
        d += 10.0;
        PlaceAircraft(OnInboundLeg(d));
        route->DoRouteManagement();
        ++calls;
    }
    EXPECT_EQ(calls, 30);
    EXPECT_STREQ(route->GetFromName(), "B");

    // Outside the zone nothing counts as going away.
    route->SetSequenceInhibit(0);
    for (int i = 1; i <= 60; ++i) {
        PlaceAircraft(OnInboundLeg(7000.0 + 10.0 * i));
        route->DoRouteManagement();
    }
    EXPECT_EQ(page->wrongWay, 0);
    EXPECT_STREQ(route->GetToName(), "C");
}

// An aircraft that passes 4 to 5 km wide of the TO waypoint and then flies
// straight away from it is still inside the sequencing zone for the three
// seconds of going away, and the waypoint is sequenced.
TEST_F(Sequencing, APassWideOfTheToIsSequencedGoingAway)
{
    constexpr double kStep = 24.0;  // m per call: 240 m/s at ten calls a second
    for (double wide : {4000.0, 4500.0, 4900.0}) {
        SCOPED_TRACE(wide);
        route->DeleteAllWayPoints();
        route->ClearSlots();
        Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 0.0, 3.0}});
        const GeoPosition b{2.0, 0.0};
        GeoPosition abeam{};
        // Bearing 0 is north, at right angles to the eastbound leg, so the aircraft is abeam B at
        // the chosen distance.
        ASSERT_TRUE(PositionFromBearingDistance(&b, 0.0, wide, &abeam));
        // SettleAt cannot be used here because it would put the aircraft on the leg; the same
        // number of frames is run with the aircraft abeam.
        for (int i = 0; i <= kHoldOffFrames; ++i) {
            PlaceAircraft(abeam);
            route->DoRouteManagement();
        }
        ASSERT_STREQ(route->GetToName(), "B");
        int calls = 0;
        for (; calls < 100 && std::string(route->GetToName()) == "B"; ++calls) {
            GeoPosition away{};
            ASSERT_TRUE(PositionFromBearingDistance(&b, 0.0, wide + kStep * (calls + 1), &away));
            PlaceAircraft(away);
            route->DoRouteManagement();
        }
        EXPECT_STREQ(route->GetFromName(), "B");
        // One call more than the thirty of the test above is allowed. From 4,900 m the aircraft is
        // then at 4,900 + 31 * 24 = 5,644 m.
        EXPECT_LE(calls, 31);
    }
}

TEST_F(Sequencing, NothingIsSequencedWhileSuppressed)
{
    struct Case {
        const char* name;
        float groundSpeed;
        int phase;
        std::uint8_t onGround;
        bool freshWaypoint;
    };
    // Each case has a single reason for suppression; its other values would allow sequencing.
    const Case cases[] = {
        {"9 kt", 4.63f, 4, 0, false},
        {"pre-flight", kCruiseSpeed, 1, 0, false},
        {"on ground", kCruiseSpeed, 4, 1, false},
        {"a waypoint created 60 frames ago", kCruiseSpeed, 4, 0, true},
        {"a speed that is not a number", std::nanf(""), 4, 0, false},
    };
    for (const Case& c : cases) {
        route->DeleteAllWayPoints();
        route->ClearSlots();
        // The case before may have left inputs that suppress sequencing, so they are put back
        // before the new plan is settled.
        page->fmsInputs.groundSpeed = kCruiseSpeed;
        page->fmsInputs.phaseOfFlight = 4;
        page->fmsInputs.onGround = 0;
        Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 0.0, 3.0}});
        SettleAt(3000.0);
        if (c.freshWaypoint) {
            // The new waypoint lies behind C, yet it holds off the sequencing of B: the hold-off
            // belongs to the whole plan and starts again with an insertion.
            Build({{"D", 0.0, 4.0}});
            for (int i = 0; i < 60; ++i)
                route->DoRouteManagement();
        }
        page->fmsInputs.groundSpeed = c.groundSpeed;
        page->fmsInputs.phaseOfFlight = c.phase;
        page->fmsInputs.onGround = c.onGround;
        // 500 m is well inside the 1,100 m floor, so without the suppression B would be sequenced
        // in the next frame.
        PlaceAircraft(OnInboundLeg(500.0));
        for (int i = 0; i < 10; ++i)
            route->DoRouteManagement();
        EXPECT_STREQ(route->GetToName(), "B") << c.name;
        EXPECT_EQ(page->wrongWay, 0) << c.name;
        EXPECT_EQ(page->atNextWaypoint, 0) << c.name;
    }
    // Once allowed again the waypoint behind the turn point goes at once.
    page->fmsInputs.groundSpeed = kCruiseSpeed;
    // The last case blocked by its speed alone, so restoring the speed is enough and a single call
    // sequences B.
    route->DoRouteManagement();
    EXPECT_STREQ(route->GetToName(), "C");
    EXPECT_EQ(page->atNextWaypoint, 1);
}

TEST_F(Sequencing, AnInhibitCountsDownThenAnswersOnceWithoutSequencing)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 0.0, 3.0}});
    SettleAt(20000.0);
    // The distance is set by hand because AtNextWaypoint is called directly, without a frame that
    // would compute it.
    route->SetDistanceToGo(500.0);
    route->SetSequenceInhibit(10);
    // With an inhibit of 10, nine calls answer false. The tenth answers true but leaves the plan
    // alone, and the eleventh really sequences B.
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(route->AtNextWaypoint()) << i;
    EXPECT_TRUE(route->AtNextWaypoint());
    EXPECT_STREQ(route->GetToName(), "B");
    EXPECT_TRUE(route->AtNextWaypoint());
    EXPECT_STREQ(route->GetToName(), "C");
}

TEST_F(Sequencing, AScriptedFlightSequencesEveryWaypointInOrder)
{
    Build({{"A", 43.0, 1.0}, {"B", 43.2, 1.3}, {"C", 43.5, 1.3}, {"D", 43.6, 1.0}, {"E", 43.9, 1.1}});
    PlaceAircraft({1.0, 43.0});
    std::vector<std::string> sequenced;
    GeoPosition aircraft{1.0, 43.0};
    // Sequencing drops the old FROM waypoint, so the flight is over when one waypoint remains. The
    // frame limit stops a flight that never gets there.
    for (int frame = 0; frame < 20000 && route->GetNumberOfWayPoints() > 1; ++frame) {
        route->DoRouteManagement();
        if (page->atNextWaypoint)
            sequenced.emplace_back(page->lastSequencedRecord.ident);
        // Fly 0.1 s towards the TO waypoint.
        const CWayPoint* to = route->GetToWaypoint();
        const GeoPosition target{to->GetLongitude(), to->GetLatitude()};
        GeoPosition next{};
        // The course is worked out anew in each frame, so the aircraft heads for the next waypoint
        // as soon as one is sequenced. A step is 120 * 0.1 = 12 m.
        PositionFromBearingDistance(&aircraft, GreatCircleCourse(&aircraft, &target, 0) * kRadToDeg,
                                    kCruiseSpeed * 0.1, &next);
        aircraft = next;
        PlaceAircraft(aircraft);
    }
    // A is missing because it is the FROM waypoint from the start and is never flown to.
    EXPECT_EQ(sequenced, (std::vector<std::string>{"B", "C", "D", "E"}));
    EXPECT_EQ(page->historyCount, 4);
    EXPECT_STREQ(page->sequencedHistory[0].ident, "B");
    EXPECT_STREQ(page->sequencedHistory[3].ident, "E");
    EXPECT_EQ(page->sequencedCount, 4);
    ASSERT_EQ(route->GetNumberOfWayPoints(), 1);
    EXPECT_EQ(page->toUniqueIdAfterSequencing, route->GetWayPoint(0)->GetUniqueId());
}

// ---- what a sequencing leaves behind ----

TEST_F(Sequencing, HistoryRecordsStayInsideTheTable)
{
    struct Case {
        int countBefore;
        int written;
        int countAfter;
    };
    // The last usable slot is 249, and the count stops there too: a count of 248 writes slot 248
    // and becomes 249, while later records overwrite slot 249. A negative count is treated as 0
    // and one that is too large as 249.
    const Case cases[] = {{0, 0, 1}, {248, 248, 249}, {249, 249, 249}, {-5, 0, 1}, {100000, 249, 249}};
    for (const Case& c : cases) {
        route->DeleteAllWayPoints();
        route->ClearSlots();
        Build({{"A", 0.0, 1.0}, {"BRAVO", 0.0, 2.0}, {"C", 0.0, 3.0}});
        page->historyCount = c.countBefore;
        // The table is cleared so that an ident found in it can only come from this sequencing.
        std::memset(page->sequencedHistory, 0, sizeof page->sequencedHistory);
        route->ConsumeWaypoint();
        EXPECT_EQ(page->historyCount, c.countAfter) << c.countBefore;
        EXPECT_STREQ(page->sequencedHistory[c.written].ident, "BRAVO") << c.countBefore;
        EXPECT_STREQ(page->sequencedHistory[c.written].timeText, "10:00") << c.countBefore;
    }
}

// What the crew reads after the sequencing (REPORT page, history): the host's
// wind as it came, the temperature, the fuel on board, the altitude and time.
TEST_F(Sequencing, TheSequencingRecordKeepsTheHostsWindTemperatureAndFuel)
{
    struct Case {
        float windDirection, windSpeed, temperature, altitude;
        double fob;
    };
    // Two sets with different values are used, so a record left over from the first sequencing
    // would be noticed in the second.
    const Case cases[] = {
        {70.0f, 41.2f, -48.0f, 10668.0f, 52300.0},
        {315.0f, 12.5f, 5.0f, 3048.0f, 98000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windDirection);
        route->DeleteAllWayPoints();
        route->ClearSlots();
        Build({{"A", 0.0, 1.0}, {"BRAVO", 0.0, 2.0}, {"C", 0.0, 3.0}});
        page->historyCount = 0;
        page->fmsInputs.hostWindDirection = c.windDirection;
        page->fmsInputs.hostWindSpeed = c.windSpeed;
        page->fmsInputs.hostTemperature = c.temperature;
        page->fmsInputs.altitude = c.altitude;
        page->weightFob = c.fob;
        SettleAt(5000.0);
        ASSERT_GT(ApproachFrom(4000.0, 50.0), 0.0);
        EXPECT_STREQ(page->lastSequencedRecord.ident, "BRAVO");
        EXPECT_STREQ(page->lastSequencedTime, "10:00");
        // The wind direction is kept in lastSequencedValueB and the wind speed in
        // lastSequencedValueC, both exactly as the host gave them.
        EXPECT_DOUBLE_EQ(page->lastSequencedValueB, c.windDirection);
        EXPECT_DOUBLE_EQ(page->lastSequencedValueC, c.windSpeed);
        EXPECT_DOUBLE_EQ(page->lastSequencedTemperature, c.temperature);
        EXPECT_DOUBLE_EQ(page->lastSequencedAltitudeActual, c.altitude);
        EXPECT_DOUBLE_EQ(page->lastSequencedFob, c.fob);
        ASSERT_EQ(page->historyCount, 1);
        EXPECT_STREQ(page->sequencedHistory[0].ident, "BRAVO");
        EXPECT_DOUBLE_EQ(page->sequencedHistory[0].fuelOnBoard, c.fob);
        EXPECT_DOUBLE_EQ(page->sequencedHistory[0].temperature, c.temperature);
        EXPECT_DOUBLE_EQ(page->sequencedHistory[0].altitude, c.altitude);
    }
}

TEST_F(Sequencing, ATemporaryToBecomesAStandardFromWaypoint)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 0.0, 3.0}});
    // The pointer stays valid across the sequencing: the same object turns from TO into FROM
    // waypoint and only its kind is rewritten.
    CWayPoint* b = route->GetWayPoint(1);
    b->SetType(TEMPORAY_WAYPOINT);
    route->ConsumeWaypoint();
    EXPECT_EQ(b->GetType(), STANDARD_WAYPOINT);
    EXPECT_EQ(route->GetFromWaypoint(), b);
    EXPECT_STREQ(route->GetToName(), "C");
}

TEST_F(Sequencing, SequencedKindsRaiseTheirMarks)
{
    struct Case {
        waypoint_type kind;
        const char* ident;
        // A pointer to member lets the table name the page field that the waypoint must raise.
        std::uint8_t RoutePageInterface::*mark;
    };
    // The localizer mark can be raised in two ways, by the intercept kind or by the ident "(LOC)"
    // on a standard waypoint.
    const Case cases[] = {
        {END_RWY_WAYPOINT, "RW14", &RoutePageInterface::endRunwaySequenced},
        {TOD_WAYPOINT, "(T/D)", &RoutePageInterface::todSequenced},
        {ILS_INCPT_WAYPOINT, "CI14", &RoutePageInterface::locSequenced},
        {STANDARD_WAYPOINT, "(LOC)", &RoutePageInterface::locSequenced},
        {ILS_DECEL_WAYPOINT, "(DECEL)", &RoutePageInterface::ilsDecelSequenced},
    };
    for (const Case& c : cases) {
        route->DeleteAllWayPoints();
        route->ClearSlots();
        // Clearing the page removes the marks of the case before; otherwise the second localizer
        // case would pass without raising anything.
        std::memset(page.get(), 0, sizeof *page);
        Build({{"A", 0.0, 1.0}, {c.ident, 0.0, 2.0, c.kind}, {"C", 0.0, 3.0}});
        route->ConsumeWaypoint();
        EXPECT_EQ(page.get()->*c.mark, 1) << c.ident;
        EXPECT_EQ(page->sequencePerfArmed, 1) << c.ident;
    }
}

TEST_F(Sequencing, AHoldIsEnteredNotSequenced)
{
    Build({{"A", 0.0, 1.0}, {"HOLD", 0.0, 2.0, HOLD_WAYPOINT}, {"C", 0.0, 3.0}});
    // The hold state makes this hold flyable. The next test leaves it out, and there the waypoint
    // is sequenced.
    At(1).SetHoldState(1);
    SettleAt(20000.0);
    EXPECT_EQ(ApproachFrom(2500.0, 20.0), -1.0);
    EXPECT_TRUE(route->IsInHold());
    EXPECT_STREQ(route->GetToName(), "HOLD");
    // Fifty frames are more than the thirty after which flying away would sequence an ordinary
    // waypoint, so the hold must also keep that count at zero.
    for (int i = 0; i < 50; ++i)
        route->DoRouteManagement();
    EXPECT_STREQ(route->GetToName(), "HOLD");
    EXPECT_EQ(page->wrongWay, 0);
}

// A hold waypoint whose hold was never defined cannot be flown: it is left.
TEST_F(Sequencing, AHoldThatCannotBeSetUpIsSequenced)
{
    Build({{"A", 0.0, 1.0}, {"HOLD", 0.0, 2.0, HOLD_WAYPOINT}, {"C", 0.0, 3.0}});
    SettleAt(20000.0);
    EXPECT_GT(ApproachFrom(2500.0, 20.0), 0.0);
    EXPECT_FALSE(route->IsInHold());
    EXPECT_STREQ(route->GetToName(), "C");
}

TEST_F(Sequencing, ReachingTheMissedApproachMakesItTheArrival)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"M1", 0.0, 3.0}, {"M2", 0.0, 4.0}, {"MH", 0.0, 5.0}});
    At(2).SetType(MAPP_WAYPOINT);
    At(3).SetType(MAPP_FIX_WAYPOINT);
    At(4).SetType(MAPP_HOLD_WAYPOINT);
    SettleAt(20000.0);
    ASSERT_GT(ApproachFrom(1500.0, 20.0), 0.0);
    // Sequencing B drops A, so the slots have moved down by one: M1 is now in slot 1, M2 in slot 2
    // and MH in slot 3.
    EXPECT_EQ(At(1).GetType(), STAR_WAYPOINT);
    EXPECT_EQ(At(2).GetType(), STAR_WAYPOINT);
    EXPECT_EQ(At(3).GetType(), DATABASE_HOLD_WYPT);
}

TEST_F(Sequencing, APerformanceUpdateIsDueLongAfterASequencing)
{
    struct Case {
        waypoint_type nextKind;
        bool due;
    };
    // The kind is that of C, which becomes the TO waypoint once B is consumed. A top of descent or
    // a step climb coming next keeps the update from falling due.
    const Case cases[] = {{STANDARD_WAYPOINT, true}, {TOD_WAYPOINT, false}, {STEP_CLIMB_WAYPOINT, false}};
    for (const Case& c : cases) {
        route->DeleteAllWayPoints();
        route->ClearSlots();
        Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 0.0, 3.0, c.nextKind}});
        SettleAt(20000.0);
        route->ConsumeWaypoint();
        // At 50 km nothing else is sequenced while the frames are counted. The update is not yet
        // due after 200 frames and falls due in the next.
        PlaceAircraft(OnInboundLeg(50000.0));
        for (int i = 0; i < 200; ++i)
            route->DoRouteManagement();
        EXPECT_FALSE(route->IsSequencePerfUpdateDue()) << c.nextKind;
        route->DoRouteManagement();
        EXPECT_EQ(route->IsSequencePerfUpdateDue(), c.due) << c.nextKind;
        route->ResetSequencePerfUpdate();
        EXPECT_FALSE(route->IsSequencePerfUpdateDue());
        EXPECT_EQ(page->sequencePerfArmed, 0);
    }
}

TEST_F(Sequencing, AGoAroundPutsTheStoredApproachBackOnce)
{
    Build({{"A", 0.0, 1.0}, {"CI14", 0.0, 2.0, ILS_INCPT_WAYPOINT}, {"RW14", 0.0, 2.1, END_RWY_WAYPOINT},
           {"END", 0.0, 2.2}});
    At(3).SetType(END_OF_ROUTE_WAYPOINT);  // behind the runway it would be made a missed-approach point
    // The phase of flight drives the stored approach: it is stored in phase 6, put back in phase
    // 7, and phase 1 clears the restored mark.
    page->fmsInputs.phaseOfFlight = 6;
    route->DoRouteManagement();
    EXPECT_TRUE(route->GetStoredApproach().IsStored());

    route->ConsumeWaypoint();  // the approach is flown: both waypoints leave the plan
    route->ConsumeWaypoint();
    ASSERT_EQ(route->GetNumberOfWayPoints(), 2);
    page->fmsInputs.phaseOfFlight = 7;
    route->DoRouteManagement();
    route->DoRouteManagement();
    // The two waypoints left, a discontinuity and the copies of CI14 and RW14 make five. A second
    // restoration in the extra frame would have made the plan longer.
    ASSERT_EQ(route->GetNumberOfWayPoints(), 5);
    EXPECT_EQ(At(1).GetType(), DISC_WAYPOINT);
    EXPECT_STREQ(route->GetNameAtSlot(2), "CI14");
    EXPECT_EQ(At(2).GetType(), ILS_INCPT_WAYPOINT);
    EXPECT_STREQ(route->GetNameAtSlot(3), "RW14");
    EXPECT_EQ(At(3).GetLongitude(), 2.1);
    EXPECT_TRUE(route->GetStoredApproach().IsRestored());
    // Each copy keeps the Unique Id it was given on insertion.
    EXPECT_NE(At(2).GetUniqueId(), At(3).GetUniqueId());
    EXPECT_EQ(route->FindSlotOfUniqueId(At(3).GetUniqueId()), 3);

    page->fmsInputs.phaseOfFlight = 1;
    route->DoRouteManagement();
    EXPECT_FALSE(route->GetStoredApproach().IsRestored());
}

TEST_F(Sequencing, TheHeadingSourceIsTheFirstSensorWithValidAngles)
{
    page->hold.headingSourceA = 12.0;
    route->SelectHeadingSource();
    EXPECT_EQ(page->hold.headingSourceA, 12.0);  // none valid: kept
    // Both sensors are now valid, so the angles must come from the first. The plain field keeps
    // the signed value, while the 360 fields wrap it: -90 becomes 270 and -10 becomes 350.
    page->fmsInputs.sensorRecord1.anglesValid = 1;
    page->fmsInputs.sensorRecord1.angleA = -90.0f;
    page->fmsInputs.sensorRecord1.angleB = -10.0f;
    page->fmsInputs.sensorRecord2.anglesValid = 1;
    page->fmsInputs.sensorRecord2.angleA = 45.0f;
    route->SelectHeadingSource();
    EXPECT_EQ(page->hold.headingSourceA, -90.0);
    EXPECT_EQ(page->hold.headingSourceA360, 270.0);
    EXPECT_EQ(page->hold.headingSourceB360, 350.0);
}

TEST_F(Sequencing, ControlledLegsLeaveThePlanOnlyThroughTheirOwnDeletion)
{
    struct Case {
        const char* name;
        int altCtlFeet;  // 0 none
        bool turnCtl;
        float altitude;  // m
        bool deleted;
        bool changeCleared;
    };
    // 3000 ft is about 914 m, so 1000 m is above the control altitude and 500 m below it.
    const Case cases[] = {
        {"climbed above the control altitude", 3000, false, 1000.0f, true, true},
        {"still below the control altitude", 3000, false, 500.0f, false, true},
        {"a turn-controlled leg", 0, true, 500.0f, true, true},
        {"an ordinary TO waypoint", 0, false, 1000.0f, false, false},
    };
    for (const Case& c : cases) {
        route->DeleteAllWayPoints();
        route->ClearSlots();
        Build({{"A", 0.0, 1.0}, {"CTL", 0.0, 2.0}, {"C", 0.0, 3.0}});
        if (c.altCtlFeet > 0)
            At(1).SetAltCtl(c.altCtlFeet);
        if (c.turnCtl)
            At(1).SetTurnCtl(0);
        SettleAt(20000.0);
        if (c.altCtlFeet > 0 || c.turnCtl) {
            // Reached by position, a controlled leg is not sequenced.
            PlaceAircraft(OnInboundLeg(500.0));
            for (int i = 0; i < 5; ++i)
                route->DoRouteManagement();
            EXPECT_STREQ(route->GetToName(), "CTL") << c.name;
        }

        page->fmsInputs.altitude = c.altitude;
        // A change is set beforehand to show which deletion calls clear it. For a controlled leg
        // it is cleared even if the leg stays; for an ordinary waypoint it survives.
        route->SetRouteChange("Edit", true);
        // Both deletions are called in all cases, since each may act only on a TO waypoint that
        // carries its own kind of control.
        route->DeleteAltCtlWaypoint();
        route->DeleteTurnCtlWaypoint();
        EXPECT_STREQ(route->GetToName(), c.deleted ? "C" : "CTL") << c.name;
        EXPECT_EQ(route->IsRouteChangeSet(), !c.changeCleared) << c.name;
    }
}

TEST_F(Sequencing, ThePresentPositionWaypointFollowsTheAircraft)
{
    EXPECT_STREQ(route->GetScratchWayPoint()->GetName(), "PPOS");
    EXPECT_EQ(route->GetScratchWayPoint()->GetType(), PRESENT_POS_WAYPOINT);
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}});
    PlaceAircraft({1.5, 0.25});
    page->presentCourseDeg = 95.0;
    route->DoRouteManagement();
    const double first = route->GetDistanceToGo();
    PlaceAircraft({1.6, 0.2});
    route->DoRouteManagement();
    // If both frames gave the same distance, the last check could not tell the earlier one from
    // the current one.
    ASSERT_NE(route->GetDistanceToGo(), first);
    const CWayPoint* ppos = route->GetScratchWayPoint();
    EXPECT_EQ(ppos->GetLatitude(), 0.2);
    EXPECT_EQ(ppos->GetLongitude(), 1.6);
    EXPECT_NEAR(ppos->GetCourse(), 95.0, 1e-9);
    EXPECT_EQ(ppos->GetLegDistance(), first);  // the distance of the frame before
}

TEST_F(Sequencing, TheFinishingFrameLatchesSpeedAndDestinationTime)
{
    Build({{"A", 0.0, 1.0}, {"B", 0.0, 2.0}, {"C", 0.0, 3.0}});
    page->v2Entered = 1;
    page->v2Knots = 150;
    page->cruiseAltitude = 11000.0;
    waypoint end{};
    end.kind = END_WAYPOINT;
    std::strcpy(end.ident, "LFBO");
    route->SetDestinationRecord(end);
    route->DoRouteManagement();  // slot 1
    route->DoRouteManagement();  // slot 2
    EXPECT_EQ(perf->routeSpeed, 0.0);
    // The arrival time is read before the finishing frame, which copies it from the last slot into
    // the destination record.
    const int eta = At(2).GetEta();
    ASSERT_GT(eta, 0);
    route->DoRouteManagement();  // finishing
    // The V2 entered in knots is stored in metres per second: 150 kt is about 77.2 m/s.
    EXPECT_NEAR(perf->routeSpeed, 150 * 0.5144456333854638, 1e-9);
    waypoint destination{};
    route->GetDestinationData(destination);
    EXPECT_EQ(destination.eta, eta);
    EXPECT_EQ(page->cruiseAltitudeForSteps, 0.0);
    route->DoRouteManagement();  // idle, nothing sequenced yet
    EXPECT_EQ(page->cruiseAltitudeForSteps, 11000.0);
    // Once the history holds a sequenced waypoint, the altitude for the steps is frozen: it stays
    // at 11000 although the cruise altitude becomes 12000.
    page->historyCount = 1;
    page->cruiseAltitude = 12000.0;
    route->DoRouteManagement();
    EXPECT_EQ(page->cruiseAltitudeForSteps, 11000.0);
}

}  // namespace
