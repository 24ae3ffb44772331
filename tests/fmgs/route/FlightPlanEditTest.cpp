/*
 * Exercises editing of a flight plan held by a route manager: cutting, deleting, inserting,
 * replacing and copying waypoints, and clearing the plan. The fixture gives a test a new empty
 * plan; the test lays out waypoints with Build, edits through route, then compares the plan by
 * ident with Names or by unique id with Ids. Inserters that return an int give the new waypoint's
 * id, or -1 when they refuse, and a refused edit must leave the plan as it was. DatabaseEdit runs
 * on the same fixture with navigation data loaded, for edits that start from a database index.
 */
#include "RoutePlanFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Only the kind and ident vary between the plans here; Build derives the position and slot. The
// ident is a borrowed pointer, copied into the record while Build runs, so it has to live only
// that long.
struct Point {
    waypoint_type kind;
    const char* ident;
};

// The record starts zeroed and strncpy copies at most one byte less than the field, so ident and
// via stay terminated even when the text is too long; the excess is dropped silently.
NamedPositionRecord Named(const char* ident, double latitude, double longitude, const char* via = "")
{
    NamedPositionRecord r{};
    std::strncpy(r.ident, ident, sizeof r.ident - 1);
    std::strncpy(r.via, via, sizeof r.via - 1);
    r.latitude = latitude;
    r.longitude = longitude;
    return r;
}

// A route manager over its own zeroed plan records, with an MCDU text buffer.
struct FlightPlanEdit : RoutePlanFixture {
    // Needs at least 501 bytes: the last one, index 500, is read as a flag next to the message
    // text. Fresh does not blank this buffer, so a message from an earlier step stays until
    // another overwrites it.
    char mcduText[501] = {};

    void SetUp() override { Fresh(); }

    // A new, empty plan (for table rows that each start over).
    void Fresh()
    {
        // Replaces the previous manager, so pointers to waypoints fetched from it must not be used
        // after Fresh. The text buffer is attached after the records are cleared, so clearing
        // cannot undo it, and before Bind hands them to the manager.
        route = std::make_unique<CRouteManager>();
        ClearRecords(0);
        page->debugTextBuffer = mcduText;
        // A fatal assertion leaves only the function it stands in. A failure here ends Fresh, but
        // a test that called Fresh from its body still runs on.
        ASSERT_TRUE(Bind());
    }

    // Appends waypoints in order; each sits 0.1 degree east of the previous.
    void Build(const std::vector<Point>& points)
    {
        // The current count is the next free slot, so repeated calls continue the same plan. On an
        // empty plan the waypoints land at longitudes 5.0, 5.1, 5.2 and so on, all at latitude 45.
        for (const Point& p : points) {
            waypoint r{};
            r.kind = p.kind;
            r.constraint = NO_CSTR;
            r.phase = POF_CRUISE;
            std::strncpy(r.ident, p.ident, sizeof r.ident - 1);
            r.latitude = 45.0;
            const int slot = route->GetNumberOfWayPoints();
            r.longitude = 5.0 + 0.1 * slot;
            r.slotId = static_cast<std::int16_t>(slot);
            // Placed as given: the kinds of the stretch after a destination stay.
            std::unique_ptr<CWayPoint> w = route->CreateNewWayPoint(r);
            // The slot is opened before the waypoint is put there, and ownership passes to the
            // route with the move. The count is raised separately below; without that the next
            // point would be aimed at the same slot.
            ASSERT_TRUE(w && route->OpenSlot(slot) && route->PutWayPoint(slot, std::move(w))) << p.ident;
            route->IncrementWayPointCount();
        }
    }

    // Numbering restarts at W0 on each call, whatever the plan already holds, so a second call
    // repeats names. Tests that fill a plan this way compare by Ids instead.
    void BuildStandard(int n)
    {
        // The temporary string lives until the end of the full expression, which covers the whole
        // Build call, so the c_str pointer stays valid while it is copied.
        for (int i = 0; i < n; ++i)
            Build({{STANDARD_WAYPOINT, ("W" + std::to_string(i)).c_str()}});
    }

    // Gives each id in slot order followed by a space, such as "1 2 3 ". Unlike names, ids also
    // reveal a waypoint that was swapped for another with the same ident.
    std::string Ids()
    {
        std::string ids;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            ids += std::to_string(route->GetUniqueIdAtSlot(s)) + " ";
        return ids;
    }
};

TEST_F(FlightPlanEdit, CutBetweenRemovesStartToEndMinusOneOnlyWithinThePlan)
{
    // The fields follow the argument order of CutBetween, which takes the end first and the start
    // second. The end is exclusive: {3, 1} removes slots 1 and 2, leaving W0 W3 W4 W5.
    struct Case {
        int end;
        int start;
        const char* names;
        const char* to;  // the TO waypoint afterwards
    };
    const char* const whole = "W0 W1 W2 W3 W4 W5 ";
    const Case cases[] = {
        {3, 1, "W0 W3 W4 W5 ", "W3"}, {6, 2, "W0 W1 ", "W1"},  // to the end of the plan
        {1, 0, "W1 W2 W3 W4 W5 ", "W2"}, {2, 2, whole, "W1"},     {1, 3, whole, "W1"},
        {7, 2, whole, "W1"},             {-1, 0, whole, "W1"},    {250, 0, whole, "W1"},
        {3, -2, whole, "W1"},
    };
    // An end equal to the count of 6 is accepted and cuts to the end of the plan, while 7 is
    // refused. An end at or below the start, or a negative bound, also leaves the plan whole. The
    // expected TO waypoint is the one in slot 1 after the cut, so {1, 0} moves it from W1 to W2.
    for (const Case& c : cases) {
        Fresh();
        BuildStandard(6);
        route->SetRouteChange("Test", false);
        route->CutBetween(c.end, c.start);
        EXPECT_EQ(Names(), c.names) << c.end << " " << c.start;
        ASSERT_NE(route->GetToWaypoint(), nullptr);
        EXPECT_STREQ(route->GetToWaypoint()->GetName(), c.to) << c.end << " " << c.start;
    }
    // Appending after a cut to the end lands right after the remaining plan.
    Fresh();
    BuildStandard(6);
    // Two waypoints remain, so N must go into slot 2. It would land elsewhere if the cut left the
    // count too high.
    route->CutBetween(6, 2);
    Build({{STANDARD_WAYPOINT, "N"}});
    EXPECT_EQ(Names(), "W0 W1 N ");
}

TEST_F(FlightPlanEdit, CuttingAnEtpFromTheFrontOfTheStretchIsReported)
{
    Build({{STANDARD_WAYPOINT, "A"}, {STANDARD_WAYPOINT, "B"}, {ETP_WAYPOINT, "ETP"}, {STANDARD_WAYPOINT, "C"}});
    route->CutBetween(2, 2);  // an empty stretch removes nothing
    EXPECT_EQ(page->etpDeleted, 0);
    // Takes out only C, in slot 3. The ETP in slot 2 lies just in front of the stretch, so nothing
    // may be reported yet.
    route->CutBetween(4, 3);
    EXPECT_EQ(page->etpDeleted, 0);
    // The ETP is now the last waypoint and the one being deleted, so the page flag has to be
    // raised along with the route change.
    route->DeleteWayPoint(2);
    EXPECT_EQ(page->etpDeleted, 1);
    EXPECT_EQ(Names(), "A B ");
    EXPECT_TRUE(route->IsRouteChangeSet());
}

TEST_F(FlightPlanEdit, DeleteWayPointsOfTypeRemovesTheWholeStretchOfTheKind)
{
    // The kind sits in slots 4, 7 and 9. The stretch runs from the first to the last of them, so
    // D, the discontinuity and E in slots 5, 6 and 8 go as well, though they are of other kinds.
    Build({{STANDARD_WAYPOINT, "O"},  {STANDARD_WAYPOINT, "A"}, {STANDARD_WAYPOINT, "B"},
           {STANDARD_WAYPOINT, "C"},  {TEMP_SID_WAYPOINT, "S1"}, {STANDARD_WAYPOINT, "D"},
           {DISC_WAYPOINT, "---"},    {TEMP_SID_WAYPOINT, "S2"}, {STANDARD_WAYPOINT, "E"},
           {TEMP_SID_WAYPOINT, "S3"}, {STANDARD_WAYPOINT, "F"},  {END_WAYPOINT, "DEST"}});
    route->DeleteWayPointsOfType(COMPUTED_WAYPOINT);  // none in the plan
    EXPECT_EQ(route->GetNumberOfWayPoints(), 12);
    route->DeleteWayPointsOfType(TEMP_SID_WAYPOINT);  // slots 4 and 9: six waypoints go
    EXPECT_EQ(Names(), "O A B C F DEST ");
}

TEST_F(FlightPlanEdit, DeleteWayPointsOfTypeFollowsTheSlotsNotStaleSlotIdsOfTheRecords)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {TEMP_STAR_WAYPOINT, "T1"},
           {TEMP_STAR_WAYPOINT, "T2"}, {STANDARD_WAYPOINT, "B"}});
    // Two insertions in front move the stretch without a leg pass in between.
    waypoint r{};
    r.kind = STANDARD_WAYPOINT;
    r.latitude = 46.0;
    r.longitude = 6.0;
    std::strcpy(r.ident, "X");
    // Each insertion at slot 1 pushes the rest one slot back, so T1 and T2 move from slots 2 and 3
    // to 4 and 5.
    ASSERT_GT(route->InsertThisWayPoint(r, 1), 0);
    ASSERT_GT(route->InsertThisWayPoint(r, 1), 0);
    // Cutting by the old slots 2 and 3 would remove the second X and A and leave both STAR
    // waypoints in place.
    route->EraseTemporaryStar();
    EXPECT_EQ(Names(), "O X X A B ");
}

TEST_F(FlightPlanEdit, DeletingByIdAndByKindLeavesOtherWaypoints)
{
    Build({{STANDARD_WAYPOINT, "O"}, {TOC_WAYPOINT, "T/C"}, {STANDARD_WAYPOINT, "A"}, {TOD_WAYPOINT, "T/D"},
           {DES_DECCEL_WAYPOINT, "DEC"}, {STANDARD_WAYPOINT, "B"}, {CLB_ACCELL_WAYPOINT, "ACC"}});
    const std::string before = Names();
    // Neither id belongs to a waypoint of this plan, so both calls must do nothing.
    route->DeleteThisWayPoint(-1);
    route->DeleteThisWayPoint(999);
    EXPECT_EQ(Names(), before);
    route->DeleteThisWayPoint(route->GetUniqueIdAtSlot(2));
    EXPECT_EQ(Names(), "O T/C T/D DEC B ACC ");
    // Takes the climb, descent, deceleration and acceleration points in one call, including ACC in
    // the very last slot, and keeps the two standard waypoints.
    route->DeletePseudoWayPoints();
    EXPECT_EQ(Names(), "O B ");
    // Slots outside the two remaining waypoints are ignored on both sides of the range.
    route->DeleteWayPoint(-1);
    route->DeleteWayPoint(5);
    EXPECT_EQ(Names(), "O B ");
}

TEST_F(FlightPlanEdit, EveryInserterRefusesAFullPlanOrASlotOutsideThePlanAndLosesNothing)
{
    const NamedPositionRecord position = Named("N45E005", 45.5, 5.5, "UN857");
    CRouteManager other;
    waypoint sourceRecord{};
    sourceRecord.kind = STANDARD_WAYPOINT;
    sourceRecord.latitude = 45.0;
    sourceRecord.longitude = 5.0;
    // Made by another manager and owned by the test. CopyWayPoint gets only a raw pointer, so the
    // same source serves every call below.
    std::unique_ptr<CWayPoint> source = other.CreateNewWayPoint(sourceRecord);
    ASSERT_NE(source, nullptr);
    PdWaypointEntry pd{};
    std::strcpy(pd.ident, "PBD");
    pd.placeLatitude = 45.0;
    pd.placeLongitude = 5.0;
    pd.distance = 10000.0;
    pd.magneticBearing = 90.0;

    // Each inserter at a slot; true when it reported an insertion.
    const std::vector<std::pair<const char*, std::function<bool(int)>>> inserters = {
        {"InsertAirportWayPoint", [&](int s) { return route->InsertAirportWayPoint(s, position) >= 0; }},
        {"InsertComputedWayPoint", [&](int s) { return route->InsertComputedWayPoint(s, position) >= 0; }},
        {"InsertAltRouteWayPoint", [&](int s) { return route->InsertAltRouteWayPoint(s, position) >= 0; }},
        {"CopyWayPoint", [&](int s) { return route->CopyWayPoint(source.get(), s) >= 0; }},
        {"InsertEndOfRoute", [&](int s) { return route->InsertEndOfRoute(s) >= 0; }},
        {"InsertDiscontinuity", [&](int s) { return route->InsertDiscontinuity(s) >= 0; }},
        {"InsertThisWayPoint", [&](int s) { return route->InsertThisWayPoint(sourceRecord, s) >= 0; }},
        {"InsertPdWaypint", [&](int s) {
             pd.slot = s;
             return route->InsertPdWaypint(pd);
         }},
    };
    // With five waypoints the valid insertion slots are 0 to 5. Slot 6 would leave a gap and -1
    // lies in front of the plan.
    for (const auto& [name, insert] : inserters) {
        Fresh();
        BuildStandard(5);
        const std::string before = Ids();
        EXPECT_FALSE(insert(6)) << name;
        EXPECT_FALSE(insert(-1)) << name;
        EXPECT_EQ(Ids(), before) << name;
        // The failure is used up by the next insertion. Slot 2 is in the middle of the plan, so an
        // inserter that moved the later waypoints before it noticed the failure would show up as
        // changed ids.
        route->FailNextAllocation();
        EXPECT_FALSE(insert(2)) << name;
        EXPECT_EQ(Ids(), before) << name;
        EXPECT_TRUE(insert(5)) << name;  // at the count: appended

        // The number to add is taken from the count after the insertion above, so the plan ends
        // exactly full however many slots that inserter used.
        BuildStandard(CRouteManager::kMaxWayPoints - route->GetNumberOfWayPoints());
        ASSERT_EQ(route->GetNumberOfWayPoints(), CRouteManager::kMaxWayPoints);
        const std::string full = Ids();
        EXPECT_FALSE(insert(3)) << name;
        EXPECT_EQ(Ids(), full) << name;
    }
}

TEST_F(FlightPlanEdit, AnIlsInterceptNeedsRoomForItsDiscontinuityToo)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {END_WAYPOINT, "DEST"}});
    // Leaves exactly one free slot. The intercept and its discontinuity need two, so the insertion
    // must be refused before either of them is placed.
    BuildStandard(CRouteManager::kMaxWayPoints - 1 - route->GetNumberOfWayPoints());
    const std::string before = Ids();
    EXPECT_EQ(route->InsertIlsWayPoint(Named("CF33", 43.5, 1.3), true), -1);
    EXPECT_EQ(Ids(), before);
}

TEST_F(FlightPlanEdit, AnIlsInterceptGoesBeforeTheDestinationBehindADiscontinuity)
{
    // The height is added to the destination elevation of 150 to give the expected target
    // altitude: 800 near the runway and 883.71 otherwise.
    struct Case {
        bool nearRunway;
        double height;
    };
    const Case cases[] = {{true, 650.0}, {false, 733.71}};
    for (const Case& c : cases) {
        Fresh();
        // These values must be set after Fresh, which clears the plan records.
        page->destinationElevation = 150.0;
        perf->defaultClimbSpeed = 128.6;
        Build({{STANDARD_WAYPOINT, "O"}, {DISC_WAYPOINT, "---"}, {STANDARD_WAYPOINT, "A"}, {END_WAYPOINT, "DEST"},
               {STANDARD_WAYPOINT, "M"}});
        // The discontinuity takes slot 3 and the intercept slot 4, moving DEST to 5 and M to 6.
        // The returned id is that of the intercept, not of the discontinuity. The earlier
        // discontinuity in slot 1 does not stand in for the new one.
        const int id = route->InsertIlsWayPoint(Named("CF33", 43.5, 1.3), c.nearRunway);
        ASSERT_GT(id, 0);
        EXPECT_EQ(Names(), "O --- A --- CF33 DEST M ");
        const CWayPoint* w = route->GetWayPoint(4);
        EXPECT_EQ(w->GetUniqueId(), id);
        EXPECT_EQ(w->GetType(), ILS_INCPT_WAYPOINT);
        EXPECT_EQ(w->GetCstrType(), AT_ALT);
        EXPECT_EQ(w->GetPhase(), POF_APPROACH);
        EXPECT_EQ(w->GetDatabaseRef(), 130000);
        EXPECT_NEAR(w->GetTgtAlt(), 150.0 + c.height, 0.01);
        EXPECT_DOUBLE_EQ(w->GetTgtSpeed(), 128.6);
    }
    Fresh();
    BuildStandard(3);
    // With no END_WAYPOINT in the plan there is nothing to insert in front of, so the call returns
    // -1 and adds nothing.
    EXPECT_EQ(route->InsertIlsWayPoint(Named("CF33", 43.5, 1.3), true), -1);  // no destination
    EXPECT_EQ(Names(), "W0 W1 W2 ");
}

TEST_F(FlightPlanEdit, FreePositionBuildersGiveTheirKindsAndRefuseImpossiblePositions)
{
    Build({{STANDARD_WAYPOINT, "O"}, {END_WAYPOINT, "DEST"}});
    struct Case {
        const char* name;
        std::function<int()> insert;
        waypoint_type kind;
        waypoint_pof phase;
        int databaseRef;
    };
    NamedPositionRecord computed = Named("ABC090", 45.2, 5.2);
    computed.speed = 120.0;
    computed.altitude = 3000.0;
    const Case cases[] = {
        {"airport", [&] { return route->InsertAirportWayPoint(1, Named("N45E005", 45.1, 5.1, "UN857")); },
         TEMPORAY_WAYPOINT, POF_CRUISE, 130000},
        {"computed", [&] { return route->InsertComputedWayPoint(1, computed); }, COMPUTED_WAYPOINT, POF_NONE,
         130000},
    };
    // Both builders insert at slot 1, so the second pushes the first one back. That is why the
    // checks after the loop find the airport waypoint in slot 2 and the computed one in slot 1.
    for (const Case& c : cases) {
        ASSERT_GT(c.insert(), 0) << c.name;
        const CWayPoint* w = route->GetWayPoint(1);
        EXPECT_EQ(w->GetType(), c.kind) << c.name;
        EXPECT_EQ(w->GetPhase(), c.phase) << c.name;
        EXPECT_EQ(w->GetDatabaseRef(), c.databaseRef) << c.name;
        EXPECT_EQ(w->GetSlotId(), 1) << c.name;
    }
    EXPECT_STREQ(route->GetNameAtSlot(2), "N45E005");
    // Compares just the first five characters of the airway field, the length of "UN857".
    EXPECT_EQ(std::string(route->GetWayPoint(2)->Record().airway, 5), "UN857");
    EXPECT_DOUBLE_EQ(route->GetWayPoint(1)->GetTgtAlt(), 3000.0);
    EXPECT_DOUBLE_EQ(route->GetWayPoint(1)->GetTgtSpeed(), 120.0);

    // Positions off the globe or not numbers never enter the plan.
    const std::string before = Ids();
    // NaN compares false with everything, so a check that only asks whether the value is above 90
    // or below -90 would let it through.
    for (double latitude : {91.0, -95.0, std::nan("")}) {
        EXPECT_EQ(route->InsertAirportWayPoint(1, Named("BAD", latitude, 5.0)), -1);
        EXPECT_EQ(route->InsertComputedWayPoint(1, Named("BAD", latitude, 5.0)), -1);
        EXPECT_EQ(route->InsertAltRouteWayPoint(1, Named("BAD", latitude, 5.0)), -1);
    }
    EXPECT_EQ(route->InsertAirportWayPoint(1, Named("BAD", 45.0, 181.0)), -1);
    EXPECT_EQ(Ids(), before);
    // An equator or prime-meridian point is a real place.
    EXPECT_GT(route->InsertAirportWayPoint(1, Named("N00E005", 0.0, 5.0)), 0);
    EXPECT_GT(route->InsertAirportWayPoint(1, Named("N45E000", 45.0, 0.0)), 0);
}

TEST_F(FlightPlanEdit, ALongIdentIsCutWithinTheRecord)
{
    Build({{STANDARD_WAYPOINT, "O"}});
    NamedPositionRecord r = Named("", 45.0, 5.0);
    // Both source fields are filled to their last byte, so a copy that looked for a terminator
    // would run past them. Nine characters of the ident survive, and the last byte of the airway
    // field must be zero.
    std::memset(r.ident, 'X', sizeof r.ident);  // not terminated
    std::memset(r.via, 'V', sizeof r.via);
    ASSERT_GT(route->InsertAirportWayPoint(1, r), 0);
    EXPECT_STREQ(route->GetNameAtSlot(1), "XXXXXXXXX");
    EXPECT_EQ(route->GetWayPoint(1)->Record().airway[waypoint::kIdentSize - 1], 0);
}

TEST_F(FlightPlanEdit, PlaceBearingDistanceWaypoints)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {END_WAYPOINT, "DEST"}});
    PdWaypointEntry entry{};
    entry.slot = 1;
    std::strcpy(entry.ident, "PBD01");
    entry.magneticBearing = 90.0;
    // 18520 m is 10 NM. At 45 degrees north a degree of longitude spans about 42.4 NM, so a point
    // due east lies near 5.24, inside the window checked below.
    entry.distance = 18520.0;
    entry.placeLatitude = 45.0;
    entry.placeLongitude = 5.0;
    entry.temporary = 1;
    ASSERT_TRUE(route->InsertPdWaypint(entry));
    const CWayPoint* w = route->GetWayPoint(1);
    EXPECT_STREQ(route->GetNameAtSlot(1), "PBD01");
    EXPECT_EQ(w->GetType(), TEMPORAY_WAYPOINT);
    EXPECT_EQ(w->GetPhase(), POF_CLIMB);
    EXPECT_EQ(w->GetDatabaseRef(), 999999);
    EXPECT_GT(w->GetLongitude(), 5.1);  // about 10 NM east of the place
    EXPECT_LT(w->GetLongitude(), 5.35);
    double latitude = 0, longitude = 0;
    // Hands back the position computed by the insertion just made, so it has to match the new
    // waypoint.
    EXPECT_TRUE(route->GetComputedPosition(&latitude, &longitude));
    EXPECT_DOUBLE_EQ(longitude, w->GetLongitude());

    // The temporary flag alone decides between TEMPORAY_WAYPOINT and STANDARD_WAYPOINT for an
    // otherwise equal entry.
    entry.temporary = 0;
    entry.slot = 2;
    ASSERT_TRUE(route->InsertPdWaypint(entry));
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), STANDARD_WAYPOINT);

    // A place off the globe: nothing inserted, the reason on the MCDU.
    const std::string before = Ids();
    entry.placeLatitude = 95.0;
    EXPECT_FALSE(route->InsertPdWaypint(entry));
    EXPECT_EQ(Ids(), before);
    EXPECT_STREQ(mcduText, "Internal Error can not find position 18520.000000 from PBD01 ");
    // The last byte of the buffer is set to 1 along with the message, apart from the text itself.
    EXPECT_EQ(mcduText[500], 1);
}

TEST_F(FlightPlanEdit, PlaceDistanceWaypointsFollowThePlacesLeg)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {STANDARD_WAYPOINT, "B"}, {END_WAYPOINT, "DEST"}});
    route->UpdateAllWayPoints();
    route->GetWayPoint(1)->SetTgtAlt(2000.0);
    PlaceDistanceRecord along{};
    // A lies at 5.1 and B at 5.2. At 45 degrees north 5000 m is about 0.064 degree of longitude,
    // so the new point falls near 5.164, between the two.
    along.distance = 5000.0;
    std::strcpy(along.place, "A");
    ASSERT_TRUE(route->InsertPdWaypint(2, "A-5", along, false));
    const CWayPoint* w = route->GetWayPoint(2);
    EXPECT_STREQ(route->GetNameAtSlot(2), "A-5");
    // The new waypoint takes over the target altitude of the place it is measured from.
    EXPECT_DOUBLE_EQ(w->GetTgtAlt(), 2000.0);
    EXPECT_GT(w->GetLongitude(), 5.1);  // along A's leg, which runs east
    EXPECT_LT(w->GetLongitude(), 5.2);

    const std::string before = Ids();
    std::strcpy(along.place, "ZZZ");
    EXPECT_FALSE(route->InsertPdWaypint(2, "Z-5", along, false));
    EXPECT_STREQ(mcduText, "ZZZ is not in the flight plan");
    std::strcpy(along.place, "O");  // slot 0 is not a place to measure from
    EXPECT_FALSE(route->InsertPdWaypint(2, "O-5", along, false));
    EXPECT_EQ(Ids(), before);
}

TEST_F(FlightPlanEdit, SetCruiseAltitudeClampsAndReachesOnlyCruiseWaypoints)
{
    struct Case {
        double altitude;
        double stored;
    };
    // Values outside the limits are stored as the nearer limit: 20000 becomes 12497.1048 and 1000
    // becomes 1523.6952. The row inside the limits comes last because the NaN step below expects
    // its 9000 to be still there.
    const Case cases[] = {{20000.0, 12497.1048}, {1000.0, 1523.6952}, {9000.0, 9000.0}};
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}});
    // Build gives its waypoints the cruise phase. Moving slot 0 to climb makes it the one that
    // must keep its zero altitude.
    route->GetWayPoint(0)->SetPhase(POF_CLIMB);
    for (const Case& c : cases) {
        route->SetCruiseAltitude(c.altitude);
        EXPECT_NEAR(route->GetWayPoint(1)->GetTgtAlt(), c.stored, 1e-9) << c.altitude;
        EXPECT_NEAR(route->GetWayPoint(1)->GetEstAlt(), c.stored, 1e-9) << c.altitude;
        EXPECT_EQ(route->GetWayPoint(0)->GetTgtAlt(), 0.0);
    }
    route->SetCruiseAltitude(std::nan(""));
    EXPECT_DOUBLE_EQ(route->GetWayPoint(1)->GetTgtAlt(), 9000.0);
}

TEST_F(FlightPlanEdit, CopiesAndReplacementsKeepTheUniqueIdsOfTheirPlan)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {END_WAYPOINT, "DEST"}});
    route->GetWayPoint(1)->SetTgtAlt(3000.0);

    // The secondary plan copies the active one slot by slot with ids of its own.
    auto secondaryPage = std::make_unique<RoutePageInterface>();
    std::memset(secondaryPage.get(), 0, sizeof *secondaryPage);
    CRouteManager secondary;
    // Marked as secondary before initialisation. Its ids then start at 257, so the three copies
    // get 257, 258 and 259, apart from the active plan's 1, 2 and 3.
    secondary.SetAsSecondary();
    ASSERT_TRUE(secondary.InitialiseRouteManagement({secondaryPage.get(), perf.get()}));
    for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
        EXPECT_EQ(secondary.CopyWayPoint(route->GetWayPoint(s), s), 257 + s);
    EXPECT_EQ(secondary.CopyWayPoint(nullptr, 3), -1);
    ASSERT_EQ(secondary.GetNumberOfWayPoints(), 3);
    EXPECT_STREQ(secondary.GetNameAtSlot(1), "A");
    EXPECT_DOUBLE_EQ(secondary.GetWayPoint(1)->GetTgtAlt(), 3000.0);
    EXPECT_EQ(secondary.GetWayPoint(2)->GetType(), END_WAYPOINT);
    EXPECT_EQ(secondary.GetWayPoint(2)->GetSlotId(), 2);
    EXPECT_EQ(Ids(), "1 2 3 ");

    // PPOS replaces the FROM waypoint under a new id; the count stays.
    const int ppos = route->InsertFromWayPoint();
    EXPECT_EQ(ppos, 4);
    EXPECT_EQ(Ids(), "4 2 3 ");
    EXPECT_STREQ(route->GetNameAtSlot(0), "PPOS");
    EXPECT_EQ(route->GetFromWaypoint(), route->GetWayPoint(0));

    // On an empty plan it becomes the plan's first waypoint.
    Fresh();
    EXPECT_EQ(route->InsertFromWayPoint(), 1);
    EXPECT_EQ(route->GetNumberOfWayPoints(), 1);
}

TEST_F(FlightPlanEdit, ClearFlightPlanEmptiesTheTableAndRestartsTheIds)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}});
    route->SetOriginEntered();
    // Index 3 lies beyond the two occupied slots, so the check that it returns to -1 shows that
    // clearing is not limited to the slots in use.
    page->slotIdTable[3].uniqueId = 7;
    page->historyCount = 4;
    route->ClearFlightPlan();
    EXPECT_EQ(route->GetNumberOfWayPoints(), 0);
    EXPECT_EQ(route->GetFromWaypoint(), nullptr);
    EXPECT_EQ(route->GetToWaypoint(), nullptr);
    EXPECT_FALSE(route->IsOriginEntered());
    EXPECT_EQ(page->slotIdTable[3].uniqueId, -1);
    EXPECT_EQ(page->historyCount, 0);
    Build({{STANDARD_WAYPOINT, "B"}});
    // The numbering starts over at 1 after a clear; without that this waypoint would get 3.
    EXPECT_EQ(Ids(), "1 ");
}

TEST_F(FlightPlanEdit, InsertThisWayPointSeparatesItFromAFollowingDestination)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {END_WAYPOINT, "DEST"}});
    waypoint r{};
    r.kind = TEMP_PPOS_WAYPOINT;
    r.latitude = 45.3;
    r.longitude = 5.3;
    std::strcpy(r.ident, "PPOS");
    // The waypoint that follows is A, so no discontinuity is added.
    EXPECT_GT(route->InsertThisWayPoint(r, 1), 0);
    EXPECT_EQ(Names(), "O PPOS A DEST ");
    // Slot 3 holds DEST. The new waypoint takes slot 3, a discontinuity goes into slot 4 and DEST
    // ends up in slot 5.
    EXPECT_GT(route->InsertThisWayPoint(r, 3), 0);
    EXPECT_EQ(Names(), "O PPOS A PPOS --- DEST ");
    EXPECT_EQ(route->GetWayPoint(3)->GetSlotId(), 3);
}

TEST_F(FlightPlanEdit, EndOfRouteSitsAtTheDestinationRunway)
{
    // Build puts DEST at latitude 45.0 and longitude 5.1, so the coordinates checked below can
    // only come from this runway record and not from the destination waypoint.
    route->SetRunwayRecord(1, "LFBO", 43.635, 1.3678, 150.0);
    Build({{STANDARD_WAYPOINT, "O"}, {END_WAYPOINT, "DEST"}});
    EXPECT_EQ(route->InsertEndOfRoute(2), 3);
    const CWayPoint* w = route->GetWayPoint(2);
    EXPECT_EQ(w->GetType(), END_OF_ROUTE_WAYPOINT);
    EXPECT_EQ(w->GetDatabaseRef(), -1);
    EXPECT_DOUBLE_EQ(w->GetLatitude(), 43.635);
    EXPECT_DOUBLE_EQ(w->GetLongitude(), 1.3678);
}

TEST_F(FlightPlanEdit, AlternateRouteWaypointsGoInFrontOfTheAlternateAirport)
{
    EXPECT_EQ(route->FindAlternateSlot(), -1);
    Build({{STANDARD_WAYPOINT, "O"}, {END_WAYPOINT, "DEST"}, {END_OF_ROUTE_WAYPOINT, "---"},
           {ALTN_ORIGIN_WAYPOINT, "DEST"}, {ALTERNATE_WAYPOINT, "ALTN"}, {END_OF_ALTN_RTE_WPT, "-- END OF"}});
    // Each insertion in front of the alternate moves it one slot back, so the slot is stepped
    // after each call to keep the route in order. Two insertions take the alternate from slot 4 to
    // 6.
    int slot = route->FindAlternateSlot();
    ASSERT_EQ(slot, 4);
    ASSERT_GT(route->InsertAltRouteWayPoint(slot++, Named("N44E002", 44.0, 2.0, "UN10")), 0);
    ASSERT_GT(route->InsertAltRouteWayPoint(slot++, Named("N44E003", 44.0, 3.0)), 0);
    EXPECT_EQ(Names(), "O DEST --- DEST N44E002 N44E003 ALTN -- END OF ");
    EXPECT_EQ(route->GetWayPoint(4)->GetType(), ALTERNATE_ROUTE_WAYPOINT);
    EXPECT_EQ(route->GetWayPoint(4)->GetPhase(), POF_CRUISE);
    EXPECT_EQ(route->FindAlternateSlot(), 6);
    // An integer argument selects the form that takes a database index rather than a position
    // record.
    EXPECT_EQ(route->InsertAltRouteWayPoint(4, -3), -1);  // unknown database index
}

TEST_F(FlightPlanEdit, SmallQueriesAnswerOnlyForSlotsInThePlan)
{
    Build({{STANDARD_WAYPOINT, "O"}, {DES_DECCEL_WAYPOINT, "DEC"}, {STANDARD_WAYPOINT, "A"}});
    route->GetWayPoint(2)->SetRta(3600, AT_ALT);
    struct Case {
        int slot;
        bool decel;
        bool rta;
        int databaseRef;
    };
    // Slots 0 to 2 report a database reference of 0, as Build leaves that field zeroed. Outside
    // the plan the flags are false and the reference is -1, which keeps a missing waypoint
    // distinct from one without a reference.
    const Case cases[] = {{0, false, false, 0}, {1, true, false, 0}, {2, false, true, 0},
                          {3, false, false, -1}, {-1, false, false, -1}, {400, false, false, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(route->IsDesDecelAtSlot(c.slot), c.decel) << c.slot;
        EXPECT_EQ(route->HasRtaAtSlot(c.slot), c.rta) << c.slot;
        EXPECT_EQ(route->GetDataBaseRefAtSlot(c.slot), c.databaseRef) << c.slot;
    }
    route->SetOverflyById(route->GetUniqueIdAtSlot(2));
    // No waypoint has this id, so the call must change nothing.
    route->SetOverflyById(999);
    EXPECT_TRUE(route->GetWayPoint(2)->IsOverfly());
    EXPECT_FALSE(route->GetWayPoint(0)->IsOverfly());
}

// Database waypoints from the sample fixes and stations.
struct DatabaseEdit : FlightPlanEdit {
    void SetUp() override
    {
        FlightPlanEdit::SetUp();
        // OSTREL_NAVDATA must expand to a string literal, because the file name is joined to it by
        // literal concatenation.
        ASSERT_TRUE(route->ReadFixDataBase(OSTREL_NAVDATA "/fixes.dat"));
        ASSERT_TRUE(route->ReadNavDataBase(OSTREL_NAVDATA));
    }
    int Index(const char* ident) { return route->GetWayPointManager().GetFirstIndex(ident); }
};

TEST_F(DatabaseEdit, AddWayPointReplacesInPlaceOrAppends)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}});
    const int station = Index("POI");
    ASSERT_GE(station, 0);
    const int id = route->GetUniqueIdAtSlot(1);
    // Replacing an occupied slot keeps the waypoint's id, while adding at the count of 2 creates a
    // new waypoint with a higher id.
    EXPECT_EQ(route->AddWayPoint(1, station), id);  // same object, new values
    EXPECT_EQ(Names(), "O POI ");
    EXPECT_EQ(route->GetWayPoint(1)->GetSlotId(), 1);
    EXPECT_GT(route->AddWayPoint(2, station), id);
    EXPECT_EQ(Names(), "O POI POI ");
    // Three waypoints make slot 3 the last one allowed, so 4 is refused; a negative database index
    // is refused even for a valid slot.
    EXPECT_EQ(route->AddWayPoint(4, station), -1);
    EXPECT_EQ(route->AddWayPoint(1, -7), -1);
    EXPECT_EQ(Names(), "O POI POI ");

    // The alternate-route form takes the station's ident.
    EXPECT_GT(route->InsertAltRouteWayPoint(1, station), 0);
    EXPECT_EQ(route->GetWayPoint(1)->GetType(), ALTERNATE_ROUTE_WAYPOINT);
    EXPECT_STREQ(route->GetNameAtSlot(1), "POI");
}

TEST_F(DatabaseEdit, PlaceBearingDistanceFromADatabasePlace)
{
    Build({{STANDARD_WAYPOINT, "O"}, {END_WAYPOINT, "DEST"}});
    EXPECT_TRUE(route->InsertPdWaypint(1, "POI01", Index("POI"), 0.0, 1852.0, true));
    EXPECT_STREQ(route->GetNameAtSlot(1), "POI01");
    EXPECT_FALSE(route->InsertPdWaypint(1, "BAD", -4, 0.0, 1852.0, true));
    // The two built waypoints and POI01 make three; the call with the invalid index added none.
    EXPECT_EQ(route->GetNumberOfWayPoints(), 3);
}

}  // namespace

namespace {

TEST_F(FlightPlanEdit, AComputedWaypointRaisesTheRouteChangeAgainAfterAHundredFrames)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}});
    NamedPositionRecord computed = Named("ABC090", 45.2, 5.2);
    ASSERT_GT(route->InsertComputedWayPoint(1, computed), 0);
    EXPECT_TRUE(route->IsRouteChangeSet());
    // Lowers the flag the insertion has just raised but leaves the countdown running, so a later
    // rise can come only from the countdown.
    route->SetRouteChange("Test", false);
    // Runs 99 frames, after which the flag must still be down; the hundredth call below raises it.
    for (int frame = 1; frame < 100; ++frame)
        route->RouteChangeCountdown();
    EXPECT_FALSE(route->IsRouteChangeSet());
    route->RouteChangeCountdown();
    EXPECT_TRUE(route->IsRouteChangeSet());
}

}  // namespace

namespace {

// Deleting by kind takes the waypoints of the kind only; deleting the kind's
// stretch also takes what lies between them.
TEST_F(FlightPlanEdit, DeleteAllOfKindTakesOnlyThatKind)
{
    struct Case {
        int kind;
        const char* all;      // after DeleteAllOfKind
        const char* stretch;  // after DeleteWayPointsOfType
    };
    // X1 and X2 are in slots 1 and 3, so the stretch also takes A from slot 2. The standard
    // waypoints span slots 0 to 4, so their stretch leaves only DEST. The second row names a kind
    // the plan does not hold, and both calls must leave it whole.
    const Case cases[] = {
        {XING_WAYPOINT, "O A B DEST ", "O B DEST "},
        {TEMP_SID_WAYPOINT, "O X1 A X2 B DEST ", "O X1 A X2 B DEST "},
        {STANDARD_WAYPOINT, "X1 X2 DEST ", "DEST "},
    };
    for (const Case& c : cases) {
        for (bool all : {true, false}) {
            // Empties the plan on the same manager instead of calling Fresh, so ids may differ
            // between rounds; the comparison goes by name only.
            route->DeleteAllWayPoints();
            route->ClearSlots();
            Build({{STANDARD_WAYPOINT, "O"}, {XING_WAYPOINT, "X1"}, {STANDARD_WAYPOINT, "A"},
                   {XING_WAYPOINT, "X2"}, {STANDARD_WAYPOINT, "B"}, {END_WAYPOINT, "DEST"}});
            if (all)
                route->DeleteAllOfKind(c.kind);
            else
                route->DeleteWayPointsOfType(c.kind);
            EXPECT_EQ(Names(), all ? c.all : c.stretch) << c.kind << (all ? " all" : " stretch");
        }
    }
}

}  // namespace
