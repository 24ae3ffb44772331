/*
 * Checks the life of an alternate route in the plan table, from its building behind the primary
 * plan to the moment its airport becomes the destination. Plans are written slot by slot with
 * chosen kinds, the route manager acts on them, and the outcome is read back as names, kinds,
 * records and page values. Distance is summed leg by leg and handed to a fuel callback, whose
 * answer comes back through the page. Diverting takes three calls in a fixed order:
 * EnableAlternate copies the route behind a slot, AcceptTemporaryAlternate drops what the copy
 * replaces, and MakeAlternateDestination turns the copied airport into the destination.
 */
#include "AlternatePlanFixture.h"

#include "foundation/GeoFunctions.h"
#include "foundation/Units.h"

#include <cmath>
#include <functional>

namespace {


using AlternateRoute = AlternatePlanFixture;

// A primary plan of `n` waypoints, its destination and its end of route.
std::vector<KindPoint> PrimaryPlan(int n)
{
    // The letters jump from N to P because O already names the first waypoint. Names repeat once a
    // plan has more than 20 waypoints, so comparing plans by name is only clear up to that length;
    // the longest plan built here has 19.
    static const char* const kNames[] = {"O", "A", "B", "C", "D", "E", "F", "G", "H", "I",
                                         "J", "K", "L", "M", "N", "P", "Q", "R", "S", "T"};
    std::vector<KindPoint> points;
    for (int i = 0; i < n; ++i)
        points.push_back({STANDARD_WAYPOINT, kNames[i % 20]});
    // In an empty table these two land in slots n and n + 1, which is where the slot numbers in
    // the tests come from: PrimaryPlan(6) has its destination in slot 6 and its end of route in
    // slot 7.
    points.push_back({END_WAYPOINT, "DEST"});
    points.push_back({END_OF_ROUTE_WAYPOINT, "---"});
    return points;
}

// The fuel the stand-in performance side computes: 2 kg a metre, 01:30.
struct FuelRecorder {
    RoutePageInterface* page;
    std::vector<double> distances;
    // Static, so that it can be handed over as a plain function pointer; the owner pointer brings
    // the recorder back. The result is not returned but written into the page, where the route
    // manager picks it up.
    static void Compute(void* owner, double distance)
    {
        auto* self = static_cast<FuelRecorder*>(owner);
        self->distances.push_back(distance);
        self->page->alternateFuel.fuel = 2.0 * distance;
        self->page->alternateFuel.time = 130;
    }
};

}  // namespace

TEST_F(AlternateRoute, BuildPutsOriginAirportAndEndMarkerAfterTheEndOfRoute)
{
    Build(PrimaryPlan(19));  // destination at 19, end of route at 20
    // The destination's estimated altitude, 152, differs on purpose from the airport's elevation,
    // 150. The alternate origin must take the first as both its target and its estimated altitude,
    // the airport the second as its target.
    route->GetWayPoint(19)->SetEstAlt(152.0);
    SetAlternateAirport("LFBO", 43.635, 1.3678, 150.0);
    ASSERT_EQ(BuildAlternate(), 22);
    ASSERT_EQ(route->GetNumberOfWayPoints(), 24);

    const CWayPoint* origin = route->GetWayPoint(21);
    EXPECT_EQ(origin->GetType(), ALTN_ORIGIN_WAYPOINT);
    EXPECT_STREQ(route->GetNameAtSlot(21), "DEST");
    EXPECT_EQ(origin->GetDatabaseRef(), 99996);
    EXPECT_EQ(origin->GetPhase(), POF_RUNWAY);
    EXPECT_EQ(origin->GetCstrType(), AT_ALT);
    EXPECT_DOUBLE_EQ(origin->GetTgtAlt(), 152.0);
    EXPECT_DOUBLE_EQ(origin->GetEstAlt(), 152.0);
    EXPECT_DOUBLE_EQ(origin->GetLongitude(), LongitudeOfSlot(19));

    const waypoint& airport = route->GetWayPoint(22)->Record();
    EXPECT_EQ(airport.kind, ALTERNATE_WAYPOINT);
    EXPECT_STREQ(airport.ident, "LFBO");
    // The spare field carries the waypoint's own slot number, here 22 and for the marker below 23.
    EXPECT_EQ(airport.spare, 22);
    EXPECT_EQ(airport.phase, POF_APPROACH);
    EXPECT_EQ(airport.constraint, NO_CSTR);
    EXPECT_DOUBLE_EQ(airport.latitude, 43.635);
    EXPECT_DOUBLE_EQ(airport.longitude, 1.3678);
    EXPECT_DOUBLE_EQ(airport.targetAltitude, 150.0);
    EXPECT_EQ(airport.databaseRef, 999999);

    const waypoint& marker = route->GetWayPoint(23)->Record();
    EXPECT_EQ(marker.kind, END_OF_ALTN_RTE_WPT);
    EXPECT_STREQ(marker.ident, "-- END OF");
    EXPECT_EQ(marker.spare, 23);
    EXPECT_EQ(marker.phase, POF_APPROACH);
    EXPECT_DOUBLE_EQ(marker.latitude, 89.0);
    EXPECT_DOUBLE_EQ(marker.longitude, 0.0);
    EXPECT_EQ(route->FindAlternateSlot(), 22);
}

TEST_F(AlternateRoute, RebuildingReplacesTheWholeAlternateRoute)
{
    Build(PrimaryPlan(2));
    SetAlternateAirport("LFBO", 43.635, 1.3678, 150.0);
    BuildAlternate();
    NamedPositionRecord fix{};
    std::strcpy(fix.ident, "N44E002");
    fix.latitude = 44.0;
    fix.longitude = 2.0;
    // The fix goes in at the airport's slot and pushes the airport back, from 5 to 6. The rebuild
    // must therefore remove a route that has grown since it was built.
    ASSERT_GT(route->InsertAltRouteWayPoint(route->FindAlternateSlot(), fix), 0);
    ASSERT_EQ(Names(), "O A DEST --- DEST N44E002 LFBO -- END OF ");

    SetAlternateAirport("LFML", 43.44, 5.21, 20.0);
    // Slot 5 again: with origin, fix, airport and marker all gone, the table ends at slot 3, so
    // the new origin takes 4 and the airport 5. Anything left behind would shift this number.
    EXPECT_EQ(BuildAlternate(), 5);
    EXPECT_EQ(Names(), "O A DEST --- DEST LFML -- END OF ");
    EXPECT_EQ(CountOfKind(ALTN_ORIGIN_WAYPOINT), 1);
    EXPECT_EQ(CountOfKind(END_OF_ALTN_RTE_WPT), 1);

    route->DeleteAlternateRoute();
    EXPECT_EQ(Names(), "O A DEST --- ");
}

TEST_F(AlternateRoute, WithoutAnEndOfRouteTheAlternateFollowsThePlan)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {END_WAYPOINT, "DEST"}});
    SetAlternateAirport("LFBO", 43.635, 1.3678, 150.0);
    EXPECT_EQ(BuildAlternate(), 4);
    EXPECT_EQ(Names(), "O A DEST DEST LFBO -- END OF ");
    // With no end of route to find, the origin goes straight behind the destination, into slot 3.
    // Slot 0 is checked as well, since a search that fails must not end in a change at the front
    // of the plan.
    EXPECT_EQ(route->GetWayPoint(0)->GetType(), STANDARD_WAYPOINT);
    EXPECT_EQ(route->GetWayPoint(3)->GetType(), ALTN_ORIGIN_WAYPOINT);
}

TEST_F(AlternateRoute, FailedBuildStepsLeaveThePlanAlone)
{
    // Each case has its own plan and one step that has to fail. The step gets the fixture as a
    // parameter because the lambdas capture nothing.
    struct Case {
        const char* name;
        std::vector<KindPoint> plan;
        std::function<void(AlternateRoute&)> act;
    };
    const std::vector<Case> cases = {
        {"origin without a destination", {{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}},
         [](AlternateRoute& t) { t.route->InsertAlternateOrigin(); }},
        {"end marker after a failed airport insert", PrimaryPlan(2),
         [](AlternateRoute& t) { t.route->AddAltnEndOf(-1); }},
        {"airport at no position", PrimaryPlan(2),
         [](AlternateRoute& t) {
             // A position that is not a number gives -1 and no new waypoint, just like the
             // latitude of 95 degrees below. BuildAlternate passes that -1 on to AddAltnEndOf
             // unchecked, which is why the end marker step must accept it and do nothing.
             t.SetAlternateAirport("LFBO", std::nan(""), 1.0, 0.0);
             EXPECT_EQ(t.route->AddAlnernateWayPoint(), -1);
         }},
        {"airport off the globe", PrimaryPlan(2),
         [](AlternateRoute& t) {
             t.SetAlternateAirport("LFBO", 95.0, 1.0, 0.0);
             EXPECT_EQ(t.route->AddAlnernateWayPoint(), -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Build(c.plan);
        // Taken after the plan is built and before the step runs, so a waypoint added, lost or
        // moved by the step shows up as a different list.
        const std::string before = Names();
        c.act(*this);
        EXPECT_EQ(Names(), before);
    }
}

TEST_F(AlternateRoute, AirportIdentIsBoundedByItsField)
{
    Build(PrimaryPlan(1));
    // All ten bytes used, no terminator.
    std::memcpy(page->alternateWaypointIdent, "ABCDEFGHIJ", sizeof page->alternateWaypointIdent);
    page->alternateLatitude = 44.0;
    page->alternateLongitude = 2.0;
    route->InsertAlternateOrigin();
    const int slot = route->AddAlnernateWayPoint();
    ASSERT_GE(slot, 0);
    // Nine characters remain of the ten, the last byte of the name being kept for the terminator.
    EXPECT_STREQ(route->GetNameAtSlot(slot), "ABCDEFGHI");
}

TEST_F(AlternateRoute, TheDistanceLatchedAtTheOriginIsThatOfThePreviousPass)
{
    Build({{STANDARD_WAYPOINT, "O"}, {END_WAYPOINT, "DEST"}, {END_OF_ROUTE_WAYPOINT, "---"},
           {ALTN_ORIGIN_WAYPOINT, "DEST"}, {ALTERNATE_ROUTE_WAYPOINT, "R1"}, {ALTERNATE_ROUTE_WAYPOINT, "R2"},
           {ALTERNATE_WAYPOINT, "ALTN"}, {END_OF_ALTN_RTE_WPT, "-- END OF"}});
    FuelRecorder fuel{page.get(), {}};
    // The route manager keeps the recorder's address and calls it during later leg updates, so the
    // recorder has to outlive the passes.
    route->SetAlternateFuelFunction(&FuelRecorder::Compute, &fuel);
    auto pass = [&] {
        for (int s = 3; s < route->GetNumberOfWayPoints(); ++s)
            route->UpdateAlternateLeg(s);
    };

    pass();
    // The origin comes first in a pass and latches the sum left by the pass before. On the first
    // pass that sum is still zero, so the fuel function is also called with zero, although the
    // legs have been measured by the time the pass ends.
    EXPECT_DOUBLE_EQ(route->GetAlternateDistance(), 0.0);
    ASSERT_EQ(fuel.distances.size(), 1u);
    EXPECT_DOUBLE_EQ(fuel.distances[0], 0.0);

    double expected = 0.0;
    for (int s = 4; s <= 6; ++s) {
        const GeoPosition a{LongitudeOfSlot(s - 1), 45.0};
        const GeoPosition b{LongitudeOfSlot(s), 45.0};
        const double leg = GreatCircleDistanceMetres(&a, &b);
        EXPECT_NEAR(route->GetWayPoint(s)->GetRouteDistance(), leg, 1e-6) << s;
        // A great circle between two points on 45 N starts slightly north of east, by about 0.035
        // degrees for a leg of 0.1 degree of longitude, hence the tolerance.
        EXPECT_NEAR(route->GetWayPoint(s)->GetCourse(), 90.0, 0.1) << s;
        expected += leg;
    }
    pass();
    // Three legs of about 7.9 km, slots 4 to 6, make nearly 24 km. The end marker in slot 7 is
    // part of the pass but adds nothing to the sum.
    EXPECT_NEAR(route->GetAlternateDistanceMetres(), expected, 1e-6);
    EXPECT_NEAR(route->GetAlternateDistanceKm(), expected / 1000.0, 1e-9);
    EXPECT_NEAR(route->GetAlternateDistance(), expected * kMetresToNm, 1e-9);
    ASSERT_EQ(fuel.distances.size(), 2u);
    EXPECT_NEAR(fuel.distances[1], expected, 1e-6);
    // At 2 kg a metre the 24 km come to about 47 tonnes. The time of 130 reads as 1 h 30 min, thus
    // 5400 s.
    EXPECT_NEAR(page->alternateFuelTonnes, 2.0 * expected / 1000.0, 1e-9);
    EXPECT_EQ(page->alternateTimeSeconds, 5400);

    // A third pass measures the same route: the sum restarted at the origin.
    pass();
    EXPECT_NEAR(route->GetAlternateDistanceMetres(), expected, 1e-6);
}

TEST_F(AlternateRoute, AlternateTimeIsCopiedFromHoursAndMinutes)
{
    Build({{STANDARD_WAYPOINT, "ALTN"}, {END_OF_ALTN_RTE_WPT, "-- END OF"}});
    struct Case {
        int hhmm;
        double fuel;
        int seconds;
        double tonnes;
    };
    // Time is hours times 100 plus minutes: 2359 gives 23 * 3600 + 59 * 60 = 86340 s. A negative
    // time becomes 0, 99999 is held at 99 h 59 min or 359940 s, and a fuel that is not a number
    // becomes 0 tonnes.
    const Case cases[] = {
        {130, 5400.0, 5400, 5.4},  {0, 0.0, 0, 0.0},          {2359, 1.0, 86340, 0.001},
        {-1, 800.0, 0, 0.8},       {99999, 1.0, 359940, 0.001}, {45, std::nan(""), 2700, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hhmm);
        page->alternateFuel.time = c.hhmm;
        page->alternateFuel.fuel = c.fuel;
        // Slot 1 is the end marker, and updating it alone is enough to copy time and fuel. No fuel
        // function is set here, so the values typed into the page stay as they are.
        route->UpdateAlternateLeg(1);
        EXPECT_EQ(page->alternateTimeSeconds, c.seconds);
        EXPECT_DOUBLE_EQ(page->alternateFuelTonnes, c.tonnes);
    }
}

TEST_F(AlternateRoute, LegsOutsideThePlanAreNotMeasured)
{
    Build({{ALTN_ORIGIN_WAYPOINT, "DEST"}, {ALTERNATE_WAYPOINT, "ALTN"}});
    // Slot 0 is inside the plan but has no waypoint before it, so it has no leg to measure; the
    // others lie outside the two slots in use.
    for (int slot : {-1, 0, 2, 249, 250, 1000})
        route->UpdateAlternateLeg(slot);
    EXPECT_DOUBLE_EQ(route->GetWayPoint(1)->GetRouteDistance(), 0.0);
    route->UpdateAlternateLeg(1);
    EXPECT_GT(route->GetWayPoint(1)->GetRouteDistance(), 7000.0);
}

// O A B C D E DEST --- | DEST R1 R2 ALTN -- END OF
struct EnabledAlternate : AlternatePlanFixture {
    void SetUp() override
    {
        AlternatePlanFixture::SetUp();
        Build(PrimaryPlan(6));
        // Build appends to what is there, so the alternate origin takes slot 8, R1 and R2 take 9
        // and 10, the airport 11 and the end marker 12. The tests below rely on these numbers.
        Build({{ALTN_ORIGIN_WAYPOINT, "DEST"}, {ALTERNATE_ROUTE_WAYPOINT, "R1"}, {ALTERNATE_ROUTE_WAYPOINT, "R2"},
               {ALTERNATE_WAYPOINT, "ALTN"}, {END_OF_ALTN_RTE_WPT, "-- END OF"}});
    }
};

TEST_F(EnabledAlternate, EnableCopiesTheAlternateRouteAfterTheSlot)
{
    route->EnableAlternate(5);
    // Five entries go in behind slot 5: four copies in slots 6 to 9 and a discontinuity in slot
    // 10. The first "---" is that discontinuity, the second the end of route, now in slot 12.
    EXPECT_EQ(Names(), "O A B C D E DEST R1 R2 ALTN --- DEST --- DEST R1 R2 ALTN -- END OF ");
    const std::vector<int> kinds = {
        STANDARD_WAYPOINT, STANDARD_WAYPOINT, STANDARD_WAYPOINT, STANDARD_WAYPOINT, STANDARD_WAYPOINT,
        STANDARD_WAYPOINT, TEMPORAY_WAYPOINT, TEMPORAY_WAYPOINT, TEMPORAY_WAYPOINT, TEMP_DESTINATION_WAYPOINT,
        DISC_WAYPOINT,     END_WAYPOINT,      END_OF_ROUTE_WAYPOINT, ALTN_ORIGIN_WAYPOINT, ALTERNATE_ROUTE_WAYPOINT,
        ALTERNATE_ROUTE_WAYPOINT, ALTERNATE_WAYPOINT, END_OF_ALTN_RTE_WPT};
    EXPECT_EQ(Kinds(), kinds);
    EXPECT_EQ(route->GetEnabledAfterSlot(), 5);
    EXPECT_EQ(route->GetTempDestSlot(), 9);
    EXPECT_EQ(route->GetTempDestUniqueId(), route->GetUniqueIdAtSlot(9));
    // Each copy stands where its source is, with the temporary record's values.
    for (int s = 6; s <= 9; ++s) {
        SCOPED_TRACE(s);
        const waypoint& copy = route->GetWayPoint(s)->Record();
        // The source of the first copy stood in slot 8 and was pushed to 13 by the five entries,
        // so copy and source are 7 slots apart.
        const waypoint& source = route->GetWayPoint(s + 7)->Record();
        EXPECT_DOUBLE_EQ(copy.latitude, source.latitude);
        EXPECT_DOUBLE_EQ(copy.longitude, source.longitude);
        EXPECT_EQ(copy.spare, s);
        EXPECT_EQ(copy.phase, POF_APPROACH);
        EXPECT_EQ(copy.constraint, NO_CSTR);
        EXPECT_EQ(copy.databaseRef, 999999);
        EXPECT_NE(copy.uniqueId, source.uniqueId);
    }
}

TEST_F(EnabledAlternate, EnableRefusesSlotsOutsideThePrimaryPlan)
{
    const std::string before = Names();
    // Slot 7 is the end of route, 8 and 12 are the first and last of the alternate route, and 13
    // is one past the table.
    for (int afterSlot : {-1, 7, 8, 12, 13, 250}) {
        SCOPED_TRACE(afterSlot);
        route->EnableAlternate(afterSlot);
        EXPECT_EQ(Names(), before);
    }
    // SetUp has already filled the table and Build only appends, so a test that needs another plan
    // has to clear it first.
    Fresh();
    Build(PrimaryPlan(3));  // no alternate route: nothing to copy
    route->EnableAlternate(2);
    EXPECT_EQ(Names(), "O A B DEST --- ");
}

TEST_F(EnabledAlternate, AcceptKeepsTheCopyAndDropsTheRest)
{
    route->EnableAlternate(5);
    route->AcceptTemporaryAlternate();
    EXPECT_EQ(Names(), "O A B C D E DEST R1 R2 ALTN --- ");
    // Copies and sources share their names, so the list above cannot tell which of them survived;
    // the kinds can.
    EXPECT_EQ(CountOfKind(ALTN_ORIGIN_WAYPOINT) + CountOfKind(ALTERNATE_ROUTE_WAYPOINT) +
                  CountOfKind(ALTERNATE_WAYPOINT) + CountOfKind(END_OF_ALTN_RTE_WPT),
              0);
    // Accepting leaves the airport a temporary destination. MakeAlternateDestination looks for it
    // afterwards, so the two calls cannot change places.
    EXPECT_EQ(route->GetWayPoint(9)->GetType(), TEMP_DESTINATION_WAYPOINT);
}

// The ETP of the old plan means nothing on the alternate: accepting drops it.
TEST_F(EnabledAlternate, AcceptDropsTheEquiTimePoint)
{
    Fresh();
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {ETP_WAYPOINT, "(ETP)"}, {STANDARD_WAYPOINT, "C"},
           {STANDARD_WAYPOINT, "D"}, {STANDARD_WAYPOINT, "E"}, {END_WAYPOINT, "DEST"}, {END_OF_ROUTE_WAYPOINT, "---"}});
    Build({{ALTN_ORIGIN_WAYPOINT, "DEST"}, {ALTERNATE_ROUTE_WAYPOINT, "R1"}, {ALTERNATE_ROUTE_WAYPOINT, "R2"},
           {ALTERNATE_WAYPOINT, "ALTN"}, {END_OF_ALTN_RTE_WPT, "-- END OF"}});
    // Build makes only the table entry, so the page is told the ETP's unique id by hand. The ETP
    // sits in slot 2, ahead of the copied route, outside the stretch that accepting cuts away.
    page->etpUniqueId = route->GetUniqueIdAtSlot(2);
    route->EnableAlternate(5);
    route->AcceptTemporaryAlternate();
    EXPECT_EQ(CountOfKind(ETP_WAYPOINT), 0);
    EXPECT_EQ(Names(), "O A C D E DEST R1 R2 ALTN --- ");
}

TEST_F(EnabledAlternate, TemporaryAlternateRouteWaypointsBecomePermanentOnAccept)
{
    // Slot 9 is R1 of the alternate route itself, as nothing has been enabled. Accepting has to
    // convert the kind even when there is no temporary destination.
    route->GetWayPoint(9)->SetType(TEMP_ALTERNATE_WAYPOINT);
    route->AcceptTemporaryAlternate();
    EXPECT_EQ(route->GetWayPoint(9)->GetType(), ALTERNATE_ROUTE_WAYPOINT);
}

TEST_F(EnabledAlternate, AcceptWithoutAnEnabledAlternateKeepsThePlan)
{
    const std::string before = Names();
    route->AcceptTemporaryAlternate();
    route->MakeAlternateDestination();
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(page->predictionRequest, 0);
    EXPECT_EQ(page->cityPairValid, 0);
}

TEST_F(EnabledAlternate, ResetMakesTheAlternateTheDestination)
{
    page->alternateRecords[0].airportIndex = 42;
    page->alternateRecords[0].elevation = 150.0;
    route->EnableAlternate(5);
    // Read while the temporary destination still exists. The id lets the test follow the airport
    // through both calls; its slot stays 9 because the entries removed all lie behind it.
    const int altnId = route->GetTempDestUniqueId();
    // The MCDU base page's reset of the alternate.
    route->AcceptTemporaryAlternate();
    route->MakeAlternateDestination();
    route->UpdateAllWayPoints();

    EXPECT_EQ(Names(), "O A B C D E DEST R1 R2 ALTN --- ");
    const int slot = route->FindSlotOfUniqueId(altnId);
    ASSERT_EQ(slot, 9);
    const CWayPoint* destination = route->GetWayPoint(slot);
    EXPECT_EQ(destination->GetType(), END_WAYPOINT);
    EXPECT_EQ(route->GetDestinationWaypoint(), destination);
    EXPECT_DOUBLE_EQ(destination->GetTgtAlt(), 150.0);
    EXPECT_STREQ(page->toIdent, "ALTN");
    EXPECT_EQ(page->destinationAirportIndex, 42);
    EXPECT_DOUBLE_EQ(page->destinationElevation, 150.0);
    EXPECT_EQ(page->cityPairValid, 1);
    EXPECT_EQ(page->predictionRequest, 1);
    EXPECT_EQ(page->newDestinationInserted, 1);
    // The end of route moved onto the new destination.
    const CWayPoint* end = route->GetWayPoint(10);
    EXPECT_EQ(end->GetType(), END_OF_ROUTE_WAYPOINT);
    EXPECT_DOUBLE_EQ(end->GetLatitude(), destination->GetLatitude());
    EXPECT_DOUBLE_EQ(end->GetLongitude(), destination->GetLongitude());
    double elevation = 0.0;
    route->GetRunwayRecord(1, nullptr, nullptr, &elevation);
    EXPECT_DOUBLE_EQ(elevation, 150.0);

    // A second reset finds no TEMP_DEST and changes nothing.
    page->predictionRequest = 0;
    route->AcceptTemporaryAlternate();
    route->MakeAlternateDestination();
    EXPECT_EQ(Names(), "O A B C D E DEST R1 R2 ALTN --- ");
    // The request was cleared by hand above, so a zero here shows that the second reset did not
    // ask for new predictions.
    EXPECT_EQ(page->predictionRequest, 0);
}

// The new destination brings its own runway end: one left in the plan from
// the old destination goes when the alternate becomes the destination.
TEST_F(EnabledAlternate, ResetDropsTheOldRunwayEnd)
{
    Fresh();
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {END_RWY_WAYPOINT, "RW27"}, {STANDARD_WAYPOINT, "C"},
           {STANDARD_WAYPOINT, "D"}, {STANDARD_WAYPOINT, "E"}, {END_WAYPOINT, "DEST"}, {END_OF_ROUTE_WAYPOINT, "---"}});
    Build({{ALTN_ORIGIN_WAYPOINT, "DEST"}, {ALTERNATE_ROUTE_WAYPOINT, "R1"}, {ALTERNATE_ROUTE_WAYPOINT, "R2"},
           {ALTERNATE_WAYPOINT, "ALTN"}, {END_OF_ALTN_RTE_WPT, "-- END OF"}});
    route->EnableAlternate(5);
    route->AcceptTemporaryAlternate();
    route->MakeAlternateDestination();
    EXPECT_EQ(CountOfKind(END_RWY_WAYPOINT), 0);
    EXPECT_EQ(Names(), "O A C D E DEST R1 R2 ALTN --- ");
}

TEST_F(EnabledAlternate, ACopyDeletedBeforeTheResetIsSkipped)
{
    route->EnableAlternate(5);
    // Removes the copied airport itself, leaving the other copies without a temporary destination.
    // Both reset calls must then leave the table exactly as it is, old destination included.
    route->DeleteThisWayPoint(route->GetTempDestUniqueId());
    const std::string before = Names();
    route->AcceptTemporaryAlternate();
    route->MakeAlternateDestination();
    EXPECT_EQ(Names(), before);
    // Neither id leads to a waypoint that can be converted, so both calls return -1 and the plan
    // stays unchanged.
    EXPECT_EQ(route->AlnernateTempAltn(true, route->GetTempDestUniqueId(), 3), -1);
    EXPECT_EQ(route->AlnernateTempAltn(false, -1, 3), -1);
    EXPECT_EQ(Names(), before);
}

TEST_F(AlternateRoute, ThePerFrameCycleMeasuresTheAlternateRoute)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {END_WAYPOINT, "DEST"},
           {END_OF_ROUTE_WAYPOINT, "---"}, {ALTN_ORIGIN_WAYPOINT, "DEST"}, {ALTERNATE_ROUTE_WAYPOINT, "R1"},
           {ALTERNATE_WAYPOINT, "ALTN"}, {END_OF_ALTN_RTE_WPT, "-- END OF"}});
    page->fmsInputs.presentLatitude = 45.0;
    page->fmsInputs.presentLongitude = LongitudeOfSlot(0);
    FuelRecorder fuel{page.get(), {}};
    route->SetAlternateFuelFunction(&FuelRecorder::Compute, &fuel);
    const GeoPosition origin{LongitudeOfSlot(4), 45.0};
    const GeoPosition airport{LongitudeOfSlot(6), 45.0};
    // Measured straight from origin to airport, while the route goes by way of R1 on the parallel.
    // Over 0.2 degree R1 lies about 5 m off the great circle, which lengthens the route by only
    // millimetres, well within the 1 m allowed.
    const double expected = GreatCircleDistanceMetres(&origin, &airport);
    // Eight slots give 3 * (8 + 8) = 48 frames. One round over the table would not do, since the
    // origin latches the distance of the round before; for the same reason at least two fuel calls
    // are expected and only the last one is compared.
    const int frames = 3 * (route->GetNumberOfWayPoints() + 8);
    for (int i = 0; i < frames; ++i)
        route->DoRouteManagement();
    EXPECT_NEAR(route->GetAlternateDistanceMetres(), expected, 1.0);
    ASSERT_GE(fuel.distances.size(), 2u);
    EXPECT_NEAR(fuel.distances.back(), expected, 1.0);
    EXPECT_EQ(page->alternateTimeSeconds, 5400);
}
