/*
 * Tests how the route manager turns the new destination recorded on the lateral-revision page into
 * changes of the flight plan, and how it takes that record back. Most tests build a plan from
 * kinds and names, let RecordNewDest fill the page, call InsertNewDestination or
 * EraseNewDestination, and then read the plan through Names() and the results in the page fields.
 * The record must be in place before the call, because the insertion works from the page and
 * clears the ident and the pending mark when it has used them.
 */
#include "AlternatePlanFixture.h"

#include <cmath>
#include <cstring>

namespace {

struct NewDestination : AlternatePlanFixture {
    // The lateral-revision page's record: LFML after the discontinuity it put
    // at `slot` - 1.
    void RecordNewDest(int slot, int discontinuityId = -1)
    {
        // The count of 5 takes the terminating zero along, so no letters of an earlier ident can
        // follow the four copied here.
        std::memcpy(page->newDestinationIdent, "LFML", 5);
        page->newDestinationIndex = 321;
        page->newDestinationSlot = slot;
        page->newDestinationDistance = 140;
        // Element 0 is the latitude and element 1 the longitude, both in degrees; the first test
        // reads them back from the waypoint in that order.
        page->newDestinationPosition[0] = 43.4367;
        page->newDestinationPosition[1] = 5.2150;
        page->newDestinationElevation = 22.0;
        // With the default of -1 the page has no discontinuity of its own on record, and
        // EraseNewDestination then leaves the plan as it is.
        page->newDestinationDiscontinuity = discontinuityId;
        page->newDestinationPending = 1;
    }
};

}  // namespace

// The cut runs from the recorded slot 4 up to the destination at slot 5, so only C goes and the
// discontinuity at slot 3 stays. The destination waypoint is rewritten rather than replaced: it
// keeps its Unique Id and END kind, while its name, position and target altitude come from the
// record.
TEST_F(NewDestination, InsertReplacesTheStretchAfterTheRevisionByTheNewDestination)
{
    // O A B --- C DEST ---: the page put its discontinuity after B.
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {STANDARD_WAYPOINT, "B"}, {DISC_WAYPOINT, "---"},
           {STANDARD_WAYPOINT, "C"}, {END_WAYPOINT, "DEST"}, {END_OF_ROUTE_WAYPOINT, "---"}});
    // A is given a higher target than B, so the cruise altitude of 10000 expected below shows that
    // the highest target counts, not the last one before the revision.
    route->GetWayPoint(1)->SetTgtAlt(10000.0);
    route->GetWayPoint(2)->SetTgtAlt(9000.0);
    // Read before the insertion, since cutting C moves the destination from slot 5 to slot 4.
    const int destinationId = route->GetUniqueIdAtSlot(5);
    RecordNewDest(4);
    route->InsertNewDestination(0);

    EXPECT_EQ(Names(), "O A B --- LFML --- ");
    const CWayPoint* destination = route->GetWayPoint(4);
    EXPECT_EQ(destination->GetUniqueId(), destinationId);
    EXPECT_EQ(destination->GetType(), END_WAYPOINT);
    EXPECT_DOUBLE_EQ(destination->GetLatitude(), 43.4367);
    EXPECT_DOUBLE_EQ(destination->GetLongitude(), 5.2150);
    EXPECT_DOUBLE_EQ(destination->GetTgtAlt(), 22.0);

    EXPECT_STREQ(page->toIdent, "LFML");
    EXPECT_EQ(page->destinationAirportIndex, 321);
    EXPECT_DOUBLE_EQ(page->destinationElevation, 0.0);
    EXPECT_EQ(page->cityPairValid, 1);
    EXPECT_DOUBLE_EQ(page->cruiseAltitude, 10000.0);
    EXPECT_EQ(page->cruiseAltitudeEntered, 1);
    // The text is in feet while the value is in metres: 10000 / 0.3048 = 32808.4, with the
    // fraction dropped.
    EXPECT_STREQ(page->cruiseAltitudeText, "32808");
    EXPECT_EQ(page->newDestinationPending, 0);
    EXPECT_EQ(page->newDestinationIdent[0], 0);
    EXPECT_EQ(page->newDestinationInserted, 1);
    EXPECT_EQ(page->predictionRequest, 1);
}

// The cut starts at the recorded slot and stops short of the destination, or of the end of route
// when the destination lies before the slot. In the second row DEST is at slot 1 and the slot is
// 4, so B and C go and the closing discontinuity at slot 6 remains. Without a valid start or stop
// nothing is cut, yet the destination is still renamed.
TEST_F(NewDestination, InsertCutsUpToTheLastDestinationOrTheEndOfRoute)
{
    struct Case {
        const char* name;
        std::vector<KindPoint> plan;
        int slot;
        const char* names;
    };
    const std::vector<Case> cases = {
        {"cut up to the destination",
         {{STANDARD_WAYPOINT, "O"}, {DISC_WAYPOINT, "---"}, {STANDARD_WAYPOINT, "A"}, {STANDARD_WAYPOINT, "B"},
          {END_WAYPOINT, "DEST"}, {END_OF_ROUTE_WAYPOINT, "---"}},
         2, "O --- LFML --- "},
        {"slot beyond the destination: cut up to the end of route",
         {{STANDARD_WAYPOINT, "O"}, {END_WAYPOINT, "DEST"}, {STANDARD_WAYPOINT, "A"}, {DISC_WAYPOINT, "---"},
          {STANDARD_WAYPOINT, "B"}, {STANDARD_WAYPOINT, "C"}, {END_OF_ROUTE_WAYPOINT, "---"}},
         4, "O LFML A --- --- "},
        {"slot beyond the destination and no end of route: nothing cut",
         {{STANDARD_WAYPOINT, "O"}, {END_WAYPOINT, "DEST"}, {DISC_WAYPOINT, "---"}, {STANDARD_WAYPOINT, "B"}},
         3, "O LFML --- B "},
        {"slot 0 would take the FROM waypoint: nothing cut",
         {{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {END_WAYPOINT, "DEST"}}, 0, "O A LFML "},
        {"slot past the plan: nothing cut",
         {{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {END_WAYPOINT, "DEST"}}, 40, "O A LFML "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new start for each row, so that no plan or page mark of the row before can satisfy the
        // checks.
        Fresh();
        Build(c.plan);
        RecordNewDest(c.slot);
        route->InsertNewDestination(0);
        EXPECT_EQ(Names(), c.names);
        // The rest of the insertion runs whatever was cut.
        EXPECT_STREQ(page->toIdent, "LFML");
        EXPECT_EQ(page->newDestinationInserted, 1);
        EXPECT_EQ(page->newDestinationPending, 0);
    }
}

// Without a target altitude in the plan, the cruise altitude comes from the aircraft, and an
// aircraft altitude that is not a number gives 0. The 22 m written into the destination does not
// count as a target here, or the first two rows would give 22.
TEST_F(NewDestination, CruiseAltitudeFallsBackToTheAircraftAltitude)
{
    struct Case {
        double highestTarget;  // 0: no waypoint has one
        float aircraft;
        double cruise;
        const char* text;
    };
    // The texts show that feet are cut off, not rounded: 1000 m is 3280.84 ft and gives 3280, and
    // 11300 m is 37073.5 ft and gives 37073.
    const Case cases[] = {
        {0.0, 1000.0f, 1000.0, "3280"},
        {0.0, std::nanf(""), 0.0, "0"},
        {11300.0, 1000.0f, 11300.0, "37073"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fresh();
        Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {DISC_WAYPOINT, "---"}, {END_WAYPOINT, "DEST"}});
        if (c.highestTarget > 0.0)
            route->GetWayPoint(1)->SetTgtAlt(c.highestTarget);
        page->fmsInputs.altitude = c.aircraft;
        RecordNewDest(3);
        route->InsertNewDestination(0);
        EXPECT_DOUBLE_EQ(page->cruiseAltitude, c.cruise);
        EXPECT_STREQ(page->cruiseAltitudeText, c.text);
    }
}

// The plan ends at the discontinuity, so the recorded slot 3 is one past its last waypoint. The
// latitude expected is the one the airport file has for LFBO, not the 43.4367 of the page record,
// which shows that the added waypoint takes its position from the database.
TEST_F(NewDestination, WithoutADestinationOneIsAddedFromTheDatabase)
{
    ASSERT_TRUE(route->GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {DISC_WAYPOINT, "---"}});
    RecordNewDest(3);
    std::memcpy(page->newDestinationIdent, "LFBO", 5);
    route->InsertNewDestination(0);
    EXPECT_EQ(Names(), "O A --- LFBO ");
    EXPECT_EQ(route->GetWayPoint(3)->GetType(), END_WAYPOINT);
    EXPECT_NEAR(route->GetWayPoint(3)->GetLatitude(), 43.635, 1e-9);
}

// R1 and R2 leave the alternate part and land before the discontinuity at slot 2, with B cut
// behind it. The alternate's origin, its destination and its end marker disappear. The moved
// points become plain enroute waypoints, cleared of phase, constraint and airway.
TEST_F(NewDestination, TheAlternateRouteIsMovedInFrontOfTheRevision)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {DISC_WAYPOINT, "---"}, {STANDARD_WAYPOINT, "B"},
           {END_WAYPOINT, "DEST"}, {END_OF_ROUTE_WAYPOINT, "---"}, {ALTN_ORIGIN_WAYPOINT, "DEST"},
           {ALTERNATE_ROUTE_WAYPOINT, "R1"}, {ALTERNATE_ROUTE_WAYPOINT, "R2"}, {ALTERNATE_WAYPOINT, "ALTN"},
           {END_OF_ALTN_RTE_WPT, "-- END OF"}});
    // Kept from slot 7 before the insertion, to prove that R1 moves with its position and not just
    // its name.
    const double r1Longitude = LongitudeOfSlot(7);
    RecordNewDest(3);
    route->InsertNewDestination(0);

    EXPECT_EQ(Names(), "O A R1 R2 --- LFML --- ");
    for (int s : {2, 3}) {
        SCOPED_TRACE(s);
        const waypoint& r = route->GetWayPoint(s)->Record();
        EXPECT_EQ(r.kind, STANDARD_WAYPOINT);
        EXPECT_EQ(r.phase, POF_NONE);
        EXPECT_EQ(r.constraint, NO_CSTR);
        EXPECT_EQ(r.databaseRef, 999999);
        EXPECT_STREQ(r.airway, " ");
    }
    EXPECT_DOUBLE_EQ(route->GetWayPoint(2)->GetLongitude(), r1Longitude);
}

// With an alternate selected, R1 goes behind the discontinuity, directly before the new
// destination, instead of in front of it. The copy also differs from a moved point: it has the
// cruise phase, database reference 0 and the ground speed as its target speed. One R1 in the list
// means the move did not run as well.
TEST_F(NewDestination, ASelectedAlternateIsCopiedOnceInFrontOfTheNewDestination)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {STANDARD_WAYPOINT, "B"}, {DISC_WAYPOINT, "---"},
           {STANDARD_WAYPOINT, "C"}, {END_WAYPOINT, "DEST"}, {END_OF_ROUTE_WAYPOINT, "---"},
           {ALTN_ORIGIN_WAYPOINT, "DEST"}, {ALTERNATE_ROUTE_WAYPOINT, "R1"}, {ALTERNATE_WAYPOINT, "ALTN"},
           {END_OF_ALTN_RTE_WPT, "-- END OF"}});
    page->alternateText0 = 1;
    page->alternateSelected = 1;
    page->fmsInputs.groundSpeed = 230.0f;
    RecordNewDest(4);
    route->InsertNewDestination(0);

    EXPECT_EQ(Names(), "O A B --- R1 LFML --- ");
    const waypoint& copy = route->GetWayPoint(4)->Record();
    EXPECT_EQ(copy.kind, STANDARD_WAYPOINT);
    EXPECT_EQ(copy.phase, POF_CRUISE);
    EXPECT_EQ(copy.databaseRef, 0);
    EXPECT_DOUBLE_EQ(copy.targetSpeed, 230.0);
}

// The plan has three waypoints, so slot 3, one past the last, is the highest place accepted and
// appends the copy. Slots -1, 4 and 250 must leave the plan alone.
TEST_F(NewDestination, CopyAlternateRouteAfterOnlyIntoThePlan)
{
    Build({{STANDARD_WAYPOINT, "O"}, {END_WAYPOINT, "DEST"}, {ALTERNATE_ROUTE_WAYPOINT, "R1"}});
    for (int slot : {-1, 4, 250}) {
        route->CopyAlternateRouteAfter(slot);
        EXPECT_EQ(Names(), "O DEST R1 ") << slot;
    }
    route->CopyAlternateRouteAfter(3);
    EXPECT_EQ(Names(), "O DEST R1 R1 ");
}

// The recorded id must still belong to a discontinuity. In the second row it belongs to B, so
// nothing is deleted, and an id that finds no waypoint has the same effect. The page record is
// reset in all four rows.
TEST_F(NewDestination, EraseDeletesOnlyThePagesDiscontinuity)
{
    struct Case {
        const char* name;
        int idSlot;  // slot whose Unique Id the page recorded; -1 none, -2 a stale id
        const char* names;
    };
    const Case cases[] = {
        {"the discontinuity", 2, "O A B DEST "},
        {"an id now held by another waypoint", 3, "O A --- B DEST "},
        {"no id", -1, "O A --- B DEST "},
        {"a stale id", -2, "O A --- B DEST "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {DISC_WAYPOINT, "---"}, {STANDARD_WAYPOINT, "B"},
               {END_WAYPOINT, "DEST"}});
        const int id = c.idSlot >= 0 ? route->GetUniqueIdAtSlot(c.idSlot) : c.idSlot == -1 ? -1 : 200;
        RecordNewDest(3, id);
        // Set by hand, so that the 0 expected after the erase is a real change.
        page->newDestinationInserted = 1;
        route->EraseNewDestination();
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(page->newDestinationIndex, -1);
        EXPECT_EQ(page->newDestinationSlot, -1);
        EXPECT_EQ(page->newDestinationDistance, -1);
        EXPECT_EQ(page->newDestinationPending, 0);
        EXPECT_EQ(page->newDestinationInserted, 0);
        EXPECT_EQ(page->newDestinationIdent[0], 0);
    }
}

// The page's destination ident keeps four characters, while a waypoint name takes all five of the
// record. An elevation that is not a number is stored as 0.
TEST_F(NewDestination, DestinationTextsAreBoundedByTheirFields)
{
    Build({{STANDARD_WAYPOINT, "O"}, {END_WAYPOINT, "DEST"}});
    route->SetDestinationFromRecord("LFBOXXXXXX", 7, std::nan(""));
    EXPECT_STREQ(page->toIdent, "LFBO");
    EXPECT_EQ(page->destinationAirportIndex, 7);
    EXPECT_DOUBLE_EQ(page->destinationElevation, 0.0);
    EXPECT_EQ(page->cityPairValid, 1);

    // Five bytes used, no terminator; a position never set keeps the waypoint's.
    std::memcpy(page->newDestinationIdent, "ABCDE", 5);
    page->newDestinationPosition[0] = std::nan("");
    page->newDestinationPosition[1] = 2.0;
    route->UpdateDestinationFromNewDest(1);
    EXPECT_STREQ(route->GetNameAtSlot(1), "ABCDE");
    EXPECT_DOUBLE_EQ(route->GetWayPoint(1)->GetLatitude(), 45.0);
    route->SetDestinationFromNewDest();
    EXPECT_STREQ(page->toIdent, "ABCD");
}
