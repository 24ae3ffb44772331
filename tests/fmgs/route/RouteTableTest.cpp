/*
 * Tests the plan table of CRouteManager: unique ids, insertion and deletion by slot, lookups,
 * constraints, segments, database waypoints and searches by kind. RouteTable fills a plan slot by
 * slot, and the tests read it back by slot, id or name; DatabaseInsert adds the navigation data on
 * top. A waypoint keeps its id while slots shift around it. FROM and TO are held apart from the
 * slots, so tests that change kinds directly call RefreshToFrom before they ask about the active
 * leg.
 */
#include "RoutePlanFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The default position matters: at (0, 0) a standard waypoint would be refused, so tests that do
// not care about position get 48 N, 11 E.
waypoint Record(waypoint_type kind, const char* ident, double latitude = 48.0, double longitude = 11.0)
{
    waypoint r{};
    r.kind = kind;
    r.constraint = NO_CSTR;
    r.phase = POF_CRUISE;
    std::strncpy(r.ident, ident, sizeof r.ident - 1);
    r.latitude = latitude;
    r.longitude = longitude;
    return r;
}

// A route manager over its own zeroed plan records.
struct RouteTable : RoutePlanFixture {
    void SetUp() override { ASSERT_TRUE(Start(0)); }

    // Inserts a new waypoint at a slot as the editors do; its Unique Id, or -1.
    int Insert(int slot, waypoint_type kind, const char* ident)
    {
        waypoint r = Record(kind, ident);
        // Checked before anything is created, because a created object uses up a unique id even if
        // it is dropped again.
        if (!route->CanInsertAt(slot))
            return -1;
        std::unique_ptr<CWayPoint> w = route->CreateNewWayPointAtSlot(r, slot);
        // Creation gives null for a refused position or a failed allocation. If the slot cannot be
        // opened, the unique_ptr frees the object and the plan stays as it was.
        if (!w || !route->OpenSlot(slot))
            return -1;
        const int id = w->GetUniqueId();
        if (!route->PutWayPoint(slot, std::move(w)))
            return -1;
        // PutWayPoint does not count: without this the new waypoint would lie outside the plan
        // that the count bounds.
        route->IncrementWayPointCount();
        return id;
    }

    // Appends W0 to W(n-1); in an empty plan whose ids start over, Wi gets id i + 1.
    void Fill(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_GE(Insert(i, STANDARD_WAYPOINT, ("W" + std::to_string(i)).c_str()), 0);
    }
};

TEST_F(RouteTable, InitialisationRefusesMissingRecords)
{
    CRouteManager other;
    EXPECT_FALSE(other.InitialiseRouteManagement({nullptr, perf.get()}));
    EXPECT_NE(std::string(other.GetErrorText()).find("NULL Ptr for RoutePage Interface"), std::string::npos);
    EXPECT_FALSE(other.InitialiseRouteManagement({page.get(), nullptr}));
    EXPECT_NE(std::string(other.GetErrorText()).find("NULL Ptr for RoutePerf Interface"), std::string::npos);
    // The page was zeroed before the manager was bound, so -1 in the first and last entry was
    // written by the initialisation.
    EXPECT_EQ(page->slotIdTable[0].uniqueId, -1);
    EXPECT_EQ(page->slotIdTable[249].uniqueId, -1);
}

// Both coordinates have to be near zero for a refusal: 0.00005 degrees off still counts as zero,
// but a point on the equator or on the Greenwich meridian is accepted. The five kinds that mark an
// end or a gap need no position.
TEST_F(RouteTable, PositionsAtZeroZeroAreRefusedUnlessTheKindHasNoPosition)
{
    struct Case {
        waypoint_type kind;
        double latitude;
        double longitude;
        bool created;
    };
    const Case cases[] = {
        {STANDARD_WAYPOINT, 0.0, 0.0, false},       {STANDARD_WAYPOINT, 0.00005, -0.00005, false},
        {STANDARD_WAYPOINT, 0.0, 10.0, true},       {STANDARD_WAYPOINT, 51.5, 0.0, true},
        {DISC_WAYPOINT, 0.0, 0.0, true},            {END_WAYPOINT, 0.0, 0.0, true},
        {END_OF_ROUTE_WAYPOINT, 0.0, 0.0, true},    {SEC_END_WAYPOINT, 0.0, 0.0, true},
        {END_OF_ALTN_RTE_WPT, 0.0, 0.0, true},
    };
    for (const Case& c : cases) {
        waypoint r = Record(c.kind, "P", c.latitude, c.longitude);
        EXPECT_EQ(route->CreateNewWayPoint(r) != nullptr, c.created) << c.kind << " " << c.latitude << " " << c.longitude;
    }
}

// The main plan counts from 1 and the secondary from 257, so their ids do not collide. Deleting
// all waypoints restarts the count within the plan's own range.
TEST_F(RouteTable, UniqueIdsStartPerPlanAndRestartWhenAllAreDeleted)
{
    EXPECT_EQ(Insert(0, STANDARD_WAYPOINT, "A"), 1);
    EXPECT_EQ(Insert(1, STANDARD_WAYPOINT, "B"), 2);
    route->DeleteAllWayPoints();
    route->ClearSlots();
    EXPECT_EQ(Insert(0, STANDARD_WAYPOINT, "A"), 1);

    CRouteManager secondary;
    secondary.SetAsSecondary();
    waypoint r = Record(STANDARD_WAYPOINT, "S");
    EXPECT_EQ(secondary.CreateNewWayPoint(r)->GetUniqueId(), 257);
    secondary.DeleteAllWayPoints();
    EXPECT_EQ(secondary.CreateNewWayPoint(r)->GetUniqueId(), 257);
}

// Ids run from 1 to 256 here. Three stay in use and 253 are spent on objects dropped at once,
// which reaches 256; the next search starts again at 1, skips 1 to 3 and finds 4, free again since
// its object is gone.
TEST_F(RouteTable, UniqueIdsWrapWithinThePlanRangeAndSkipIdsInUse)
{
    Fill(3);  // ids 1, 2, 3 stay in the plan
    // Objects created and dropped use up the rest of the range.
    for (int i = 0; i < 253; ++i) {
        waypoint r = Record(STANDARD_WAYPOINT, "T");
        ASSERT_NE(route->CreateNewWayPoint(r), nullptr);
    }
    waypoint r = Record(STANDARD_WAYPOINT, "N");
    EXPECT_EQ(route->CreateNewWayPoint(r)->GetUniqueId(), 4);  // past 256, then past 1..3
    EXPECT_EQ(r.uniqueId, 4);
}

TEST_F(RouteTable, InsertionIsRefusedWhenFullOrOutsideThePlan)
{
    Fill(3);
    EXPECT_EQ(Insert(-1, STANDARD_WAYPOINT, "X"), -1);
    EXPECT_EQ(Insert(4, STANDARD_WAYPOINT, "X"), -1);
    EXPECT_EQ(Names(), "W0 W1 W2 ");
    EXPECT_GE(Insert(3, STANDARD_WAYPOINT, "END"), 0);  // appending is inside 0..count
    EXPECT_GE(Insert(1, STANDARD_WAYPOINT, "MID"), 0);
    EXPECT_EQ(Names(), "W0 MID W1 W2 END ");

    route->DeleteAllWayPoints();
    route->ClearSlots();
    Fill(CRouteManager::kMaxWayPoints);
    EXPECT_EQ(route->GetNumberOfWayPoints(), 249);
    // HasFreeSlot still answers true with 249 waypoints although OpenSlot refuses another, so it
    // cannot stand in for the insertion check.
    EXPECT_TRUE(route->HasFreeSlot());
    EXPECT_FALSE(route->OpenSlot(0));
    EXPECT_EQ(Insert(10, STANDARD_WAYPOINT, "X"), -1);
    EXPECT_STREQ(route->GetNameAtSlot(248), "W248");
    EXPECT_STREQ(route->GetNameAtSlot(10), "W10");
}

TEST_F(RouteTable, AnAllocationFailureInsertsNothing)
{
    Fill(2);
    // Fails one allocation only: the insertion after it works and gets id 3, so the failed one
    // used up no id.
    route->FailNextAllocation();
    EXPECT_EQ(Insert(1, STANDARD_WAYPOINT, "X"), -1);
    EXPECT_EQ(Names(), "W0 W1 ");
    EXPECT_EQ(Insert(1, STANDARD_WAYPOINT, "Y"), 3);
}

// ShiftSlotsDown takes the first slot to move and the distance. Shifting from 3 by 2 moves W3 to
// slot 1 and lowers the count from 6 to 4; the objects in slots 1 and 2 are deleted beforehand.
TEST_F(RouteTable, ShiftingDownDropsTheObjectsThatLeaveAndKeepsTheRest)
{
    Fill(6);
    const int firstKept = route->GetUniqueIdAtSlot(3);
    route->DeleteSlotObject(1);
    route->DeleteSlotObject(2);
    route->ShiftSlotsDown(3, 2);  // W1, W2 were deleted; the rest close the gap
    EXPECT_EQ(Names(), "W0 W3 W4 W5 ");
    EXPECT_EQ(route->GetUniqueIdAtSlot(1), firstKept);

    // Shifting past slot 0 takes the objects there out of the table (ASan
    // reports any that would be lost), FROM and TO included.
    route->ShiftSlotsDown(1, 3);
    // Slots 1 to 3 moved down by 3: W3 and W4 would land at -2 and -1 and are dropped, W5 lands at
    // 0 and replaces W0.
    EXPECT_EQ(route->GetNumberOfWayPoints(), 1);
    EXPECT_EQ(Names(), "W5 ");
    EXPECT_EQ(route->GetFromWaypoint(), nullptr);
    EXPECT_EQ(route->GetToWaypoint(), nullptr);
}

// Slot 3 is the first one past the plan; 250 and 1000 lie far past it. Phase of flight 8 makes
// even an occupied slot answer null, so a valid slot number alone does not promise a waypoint.
TEST_F(RouteTable, GetWayPointAnswersNullOutsideThePlanAndWhenDone)
{
    EXPECT_EQ(route->GetWayPoint(0), nullptr);  // empty plan
    Fill(3);
    for (int slot : {-1, 3, 250, 1000})
        EXPECT_EQ(route->GetWayPoint(slot), nullptr) << slot;
    EXPECT_NE(route->GetWayPoint(2), nullptr);
    page->fmsInputs.phaseOfFlight = 8;
    EXPECT_EQ(route->GetWayPoint(0), nullptr);
}

TEST_F(RouteTable, UniqueIdAndSlotLookups)
{
    Fill(3);
    const int id = route->GetUniqueIdAtSlot(2);
    EXPECT_EQ(route->GetSlotOfUniqueId(id), 2);
    EXPECT_EQ(route->GetSlotOfUniqueId(1), 0);
    EXPECT_EQ(route->GetSlotOfUniqueId(999), 0);  // unknown reads as slot 0 ...
    EXPECT_EQ(route->FindSlotOfUniqueId(999), -1);  // ... which callers check first
    EXPECT_EQ(route->GetUniqueIdAtSlot(3), -1);
    EXPECT_EQ(route->AcquireWayPoint(999), nullptr);
    EXPECT_STREQ(route->AcquireWayPoint(id)->GetName(), "W2");
    // Blanks in the name are ignored, so W 1 finds W1.
    EXPECT_EQ(route->FindSlotByName("W 1"), 1);
    EXPECT_EQ(route->FindUniqueIdByName(nullptr), -1);
    // A waypoint without an ident is not found by an empty name.
    ASSERT_GE(Insert(1, DISC_WAYPOINT, ""), 0);
    // Three blanks reduce to an empty name, which would match the empty ident of the discontinuity
    // at slot 1 if it were compared.
    for (const char* name : {"", "   "}) {
        EXPECT_EQ(route->FindUniqueIdByName(name), -1) << '"' << name << '"';
        EXPECT_EQ(route->FindSlotByName(name), -1) << '"' << name << '"';
    }

    CWayPoint copy;
    EXPECT_TRUE(route->AcquireWayPoint(copy, id));
    EXPECT_EQ(copy.GetUniqueId(), id);
    EXPECT_FALSE(route->AcquireWayPoint(copy, -1));
}

// In an empty plan even slot -1 gets the text for an index too high; with waypoints present it
// gets the one for below zero. Callers receive a printable text instead of null.
TEST_F(RouteTable, SlotTexts)
{
    EXPECT_STREQ(route->GetNameAtSlot(-1), "> INDEX");
    EXPECT_STREQ(route->GetNameAtSlot(0), "> INDEX");
    Fill(2);
    EXPECT_STREQ(route->GetNameAtSlot(-1), "< ZERO");
    EXPECT_STREQ(route->GetNameAtSlot(2), "> INDEX");
    EXPECT_STREQ(route->GetTypeTextAtSlot(1), "STANDARD_WAYPOINT");
    EXPECT_STREQ(route->GetFromName(), "W0");
    EXPECT_STREQ(route->GetToName(), "W1");
}

// A temporary waypoint at slot 1 does not become TO: TO stays the same object, now at slot 2. A
// discontinuity at slot 1 does become TO, but gives no leg to fly.
TEST_F(RouteTable, FromAndToFollowSlotsZeroAndOneUnlessTemporary)
{
    Fill(2);
    CWayPoint* from = route->GetFromWaypoint();
    CWayPoint* to = route->GetToWaypoint();
    ASSERT_NE(to, nullptr);
    ASSERT_GE(Insert(1, TEMPORAY_WAYPOINT, "TMP"), 0);
    EXPECT_EQ(route->GetFromWaypoint(), from);
    EXPECT_EQ(route->GetToWaypoint(), to);
    route->CheckTemporaryPresent();
    EXPECT_TRUE(route->IsTemporaryPlan());

    ASSERT_GE(Insert(1, DISC_WAYPOINT, "DISC"), 0);
    EXPECT_STREQ(route->GetToName(), "DISC");
    EXPECT_FALSE(route->HasToLeg());
}

// The climb predictions measure the first leg by the distance to go; a TO
// waypoint taken out between two route cycles must not leave its distance.
TEST_F(RouteTable, DistanceToGoFollowsADeletedToWaypointAtOnce)
{
    struct Case {
        const char* name;
        waypoint_type toKind;  // the waypoint at slot 1
        void (*remove)(CRouteManager&);
        const char* to;  // the TO waypoint after it
    };
    const Case cases[] = {
        {"the TO waypoint deleted", STANDARD_WAYPOINT, [](CRouteManager& r) { r.DeleteWayPoint(1); }, "C"},
        {"the climb speed-limit point", CLB_ACCELL_WAYPOINT, [](CRouteManager& r) { r.DeleteClimbAccelWayPoint(); },
         "C"},
        {"the T/C", TOC_WAYPOINT, [](CRouteManager& r) { r.DeleteTopOfClimb(); }, "C"},
        {"a waypoint after the TO", STANDARD_WAYPOINT, [](CRouteManager& r) { r.DeleteWayPoint(2); }, "B"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Fresh(1));
        // The aircraft sits at A. B is 0.4 degrees away, about 44 km, and C a full degree, about
        // 111 km, so a distance left over from B cannot pass for the one to C.
        Build({{"A", 0.0, 1.0}, {"B", 0.0, 1.4, c.toKind}, {"C", 0.0, 2.0}, {"D", 0.0, 3.0}});
        // Stores the distance to B. The check after the removal runs without another cycle, so the
        // removal itself has to bring it up to date.
        route->DoRouteManagement();
        ASSERT_NEAR(route->GetDistanceToGo(), route->DistanceFromPresentPosition(PositionAt(1)), 1.0) << c.name;
        c.remove(*route);
        ASSERT_STREQ(route->GetToName(), c.to) << c.name;
        EXPECT_NEAR(route->GetDistanceToGo(), route->DistanceFromPresentPosition(PositionAt(1)), 1.0) << c.name;
    }
}

// A change asked for during an unfinished pass is kept, not lost, and is handed out once when the
// pass is complete. A countdown of 2 raises the change on the second RouteChangeCountdown, not on
// the first.
TEST_F(RouteTable, RouteChangeIsConsumedOnlyAfterACompletePass)
{
    route->SetRouteChange("Test", true);
    route->SetRouteUpdateDone(false);
    EXPECT_FALSE(route->ConsumeRouteChange());
    route->SetRouteUpdateDone(true);
    EXPECT_TRUE(route->ConsumeRouteChange());
    EXPECT_FALSE(route->ConsumeRouteChange());

    route->SetRouteChangeIn("Test", 2);
    route->RouteChangeCountdown();
    EXPECT_FALSE(route->IsRouteChangeSet());
    route->RouteChangeCountdown();
    EXPECT_TRUE(route->IsRouteChangeSet());
}

// If both flags are set, above wins; with neither, the constraint is AT_ALT.
TEST_F(RouteTable, ConstraintEdits)
{
    Fill(3);
    struct Case {
        bool above;
        bool below;
        wpt_alt_constraint expected;
    };
    for (Case c : {Case{true, true, ABOVE_ALT}, Case{false, true, BELOW_ALT}, Case{false, false, AT_ALT}}) {
        route->SetTgtAltConstraint(1, 3000.0, c.above, c.below);
        EXPECT_EQ(route->GetWayPoint(1)->GetCstrType(), c.expected);
        EXPECT_EQ(route->GetWayPoint(1)->GetEstAlt(), 3000.0);
    }
    EXPECT_TRUE(route->IsRouteChangeSet());
    route->SetRouteChange("Test", false);
    route->ClearConstraint(3);  // outside the plan: nothing
    EXPECT_FALSE(route->IsRouteChangeSet());
    route->ClearConstraint(1);
    EXPECT_EQ(route->GetWayPoint(1)->GetCstrType(), NO_CSTR);
}

// A speed and an altitude constraint at one waypoint are kept together, whichever
// the crew enters first, and a new altitude keeps the speed.
TEST_F(RouteTable, SpeedAndAltitudeConstraintsStayTogetherInEitherOrder)
{
    // Speeds are in metres per second and altitudes in metres: 250 kt is 128.6 and FL100 is 3048.
    constexpr double k250Kt = 250.0 * kMetresPerSecondPerKnot;
    constexpr double kFl100 = 10000.0 * kMetresPerFoot;
    constexpr double kFl090 = 9000.0 * kMetresPerFoot;
    constexpr double kFl080 = 8000.0 * kMetresPerFoot;
    struct Step {
        char what;  // 'S' speed, 'A' altitude, 'B' altitude at or below, '+' altitude at or above
        double value;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        wpt_alt_constraint kind;
        double speed, altitude;
    };
    const Case cases[] = {
        {"SPD CSTR 250 then ALT CSTR FL100", {{'S', k250Kt}, {'A', kFl100}}, SPD_AT_ALT, k250Kt, kFl100},
        {"ALT CSTR FL100 then SPD CSTR 250", {{'A', kFl100}, {'S', k250Kt}}, SPD_AT_ALT, k250Kt, kFl100},
        {"240/FL090 then /FL080", {{'S', 240.0 * kMetresPerSecondPerKnot}, {'A', kFl090}, {'A', kFl080}}, SPD_AT_ALT,
         240.0 * kMetresPerSecondPerKnot, kFl080},
        {"250 then at or above FL090", {{'S', k250Kt}, {'+', kFl090}}, SPD_ABOVE_ALT, k250Kt, kFl090},
        {"at or below FL090 then 250", {{'B', kFl090}, {'S', k250Kt}}, SPD_BELOW_ALT, k250Kt, kFl090},
        {"M.78 then FL100", {{'S', 0.78}, {'A', kFl100}}, SPD_AT_ALT, 0.78, kFl100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Fresh(0));
        Fill(3);
        // Steps run in the order entered. A second altitude replaces the first and leaves the
        // speed: 240/FL090 then /FL080 ends at 2438.4 m and still 240 kt.
        for (const Step& step : c.steps) {
            if (step.what == 'S')
                route->UpdateTgtSpd(1, step.value);
            else
                route->SetTgtAltConstraint(1, step.value, step.what == '+', step.what == 'B');
        }
        const CWayPoint& w = *route->GetWayPoint(1);
        EXPECT_EQ(w.GetCstrType(), c.kind);
        EXPECT_TRUE(w.IsSpdCstr());
        EXPECT_TRUE(w.IsAltCstr());
        EXPECT_DOUBLE_EQ(w.GetSpdCstr(), c.speed);
        EXPECT_DOUBLE_EQ(w.GetTgtAlt(), c.altitude);
        EXPECT_DOUBLE_EQ(w.GetCstrAlt(), c.altitude);
        // The predictions fly the constraint speed at the constraint altitude.
        route->GetWayPoint(1)->SetTgtVtas(200.0);
        CAtmosphere air;
        // A constraint speed below 1 is a Mach number, otherwise a calibrated airspeed in metres
        // per second. Either is converted at the constraint altitude, and the 200 set above must
        // not come through.
        const double tas = c.speed < 1.0 ? air.TasFromMach(c.speed, c.altitude) : air.TasFromCas(c.speed, c.altitude);
        EXPECT_NEAR(w.GetPredSpeedRaw(), tas, 0.01);
        const char* text = c.kind == SPD_AT_ALT ? "SPD AT ALT" : c.kind == SPD_ABOVE_ALT ? "SPD + ALT" : "SPD - ALT";
        EXPECT_STREQ(route->GetWayPoint(1)->GetCstrText(), text);
    }
}

TEST_F(RouteTable, PlanCentreSlotIgnoresUnknownSidesAndStepsOverADiscontinuity)
{
    Fill(2);
    const int disc = Insert(1, DISC_WAYPOINT, "DISC");
    ASSERT_GE(disc, 0);
    route->SetPlanCentreSlot(0, 0);
    route->SetPlanCentreSlot(1, 1);
    for (int side : {-1, 2, 1000})
        route->SetPlanCentreSlot(2, side);
    EXPECT_EQ(route->GetPlanCentreUniqueId(0), route->GetUniqueIdAtSlot(0));
    // Side 1 asked for slot 1, the discontinuity, and was given the waypoint after it.
    EXPECT_EQ(route->GetPlanCentreUniqueId(1), route->GetUniqueIdAtSlot(2));
    EXPECT_EQ(route->GetPlanCentreUniqueId(2), 0);
}

TEST_F(RouteTable, NewWaypointsBehindTheDestinationJoinTheMissedApproach)
{
    ASSERT_GE(Insert(0, STANDARD_WAYPOINT, "A"), 0);
    ASSERT_GE(Insert(1, END_RWY_WAYPOINT, "RW27"), 0);
    // Asked for as STANDARD_WAYPOINT; the slot behind the runway makes it a missed-approach
    // waypoint.
    ASSERT_GE(Insert(2, STANDARD_WAYPOINT, "MA1"), 0);
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), MAPP_WAYPOINT);
    ASSERT_GE(Insert(1, STANDARD_WAYPOINT, "B"), 0);  // before the destination: unchanged
    EXPECT_EQ(route->GetWayPoint(1)->GetType(), STANDARD_WAYPOINT);
}

// The segments are not disjoint: the SID range takes in the origin, slots 0 to 3, and the en-route
// range runs from 2 to 4, so slots 2 and 3 belong to both. STAR and approach start at their own
// first waypoints, 5 and 6.
TEST_F(RouteTable, SegmentScan)
{
    ASSERT_GE(Insert(0, STANDARD_WAYPOINT, "ORIG"), 0);
    for (int i = 1; i <= 3; ++i)
        ASSERT_GE(Insert(i, SID_WAYPOINT, "SID"), 0);
    ASSERT_GE(Insert(4, STANDARD_WAYPOINT, "ENR"), 0);
    ASSERT_GE(Insert(5, STAR_WAYPOINT, "STAR"), 0);
    ASSERT_GE(Insert(6, END_RWY_WAYPOINT, "RW27"), 0);
    route->UpdateSegmentSlots();
    EXPECT_FALSE(page->noSidSegment);
    EXPECT_EQ(page->sidFirstSlot, 0);
    EXPECT_EQ(page->sidLastSlot, 3);
    EXPECT_EQ(page->enrouteFirstSlot, 2);
    EXPECT_EQ(page->enrouteLastSlot, 4);
    EXPECT_EQ(page->starFirstSlot, 5);
    EXPECT_EQ(page->approachFirstSlot, 6);
    EXPECT_TRUE(page->noAlternateSegment);
    EXPECT_TRUE(page->noMissedApproachSegment);
}

}  // namespace

namespace {

// Database waypoints from the sample fixes and stations.
struct DatabaseInsert : RouteTable {
    void SetUp() override
    {
        RouteTable::SetUp();
        ASSERT_TRUE(route->ReadFixDataBase(OSTREL_NAVDATA "/fixes.dat"));
        ASSERT_TRUE(route->ReadNavDataBase(OSTREL_NAVDATA));
    }

    int Index(const char* ident) { return route->GetWayPointManager().GetFirstIndex(ident); }

    // The combined index of a fix (fixes follow the stations from 20000 on).
    int FixIndex(const char* ident)
    {
        NavAidRecord record{};
        for (int i = WayPointManager::FixIndexBase; i < WayPointManager::FixIndexBase + 100; ++i)
            if (route->GetFixByIndex(i, &record) && std::string(record.name) == ident)
                return i;
        return -1;
    }
};

// This overload takes the slot first and then a database index. MC at slot 2 gets id 3 and the
// discontinuity added behind it id 4, which is why MBY gets 5 and POI 6.
TEST_F(DatabaseInsert, ADatabaseWaypointAfterSlotOneBringsADiscontinuity)
{
    Fill(2);
    const int fix = FixIndex("MC");
    ASSERT_GE(fix, WayPointManager::FixIndexBase);
    EXPECT_EQ(route->InsertWayPoint(2, fix), 3);
    EXPECT_EQ(Names(), "W0 W1 MC --- ");
    EXPECT_EQ(route->GetWayPoint(2)->GetDatabaseRef(), fix);
    EXPECT_NEAR(route->GetWayPoint(2)->GetLatitude(), 46.3726, 1e-9);
    EXPECT_EQ(route->GetWayPoint(3)->GetType(), DISC_WAYPOINT);

    // In front of the discontinuity no second one is added; at slot 1 none at all.
    EXPECT_EQ(route->InsertWayPoint(3, Index("MBY")), 5);
    EXPECT_EQ(Names(), "W0 W1 MC MBY --- ");
    const int station = Index("POI");
    ASSERT_LT(station, WayPointManager::FixIndexBase);
    EXPECT_EQ(route->InsertWayPoint(1, station), 6);
    EXPECT_EQ(Names(), "W0 POI W1 MC MBY --- ");

    EXPECT_EQ(route->InsertWayPoint(20, fix), -1);
    EXPECT_EQ(route->InsertWayPoint(1, -5), -1);
    EXPECT_EQ(route->GetNumberOfWayPoints(), 6);
}

// The same station is inserted twice, so a kind set by looking up its ident or index could reach
// slot 1 instead. Only the one just placed at slot 3 may become a HOLD_FIX_WAYPOINT.
TEST_F(DatabaseInsert, TheKindGoesToTheWaypointJustInserted)
{
    Fill(2);
    const int fix = Index("POI");
    ASSERT_GT(route->InsertWayPoint(1, fix), 0);
    ASSERT_GT(route->InsertWayPoint(3, fix, HOLD_FIX_WAYPOINT), 0);
    EXPECT_EQ(route->GetWayPoint(1)->GetType(), STANDARD_WAYPOINT);
    EXPECT_EQ(route->GetWayPoint(3)->GetType(), HOLD_FIX_WAYPOINT);
}

}  // namespace

namespace {

TEST_F(RouteTable, CountRepairAndLastWaypointDeletion)
{
    Fill(3);
    route->IncrementWayPointCount();
    // The count is now 5 for 3 objects; the repair goes by the objects, not by the count.
    route->IncrementWayPointCount();
    route->CheckWaypointIndex();  // more counted than held: back to the held ones
    EXPECT_EQ(route->GetNumberOfWayPoints(), 3);
    route->DeleteLastWayPoint();
    EXPECT_EQ(Names(), "W0 W1 ");
    EXPECT_EQ(route->GetWayPoint(2), nullptr);
}

// A HOLD_WAYPOINT passes on its step alone, a XING_WAYPOINT its step and altitude, a TOC_WAYPOINT
// neither. The new waypoint starts without either, so what is found there was inherited.
TEST_F(RouteTable, InheritanceFollowsThePreviousKind)
{
    struct Case {
        waypoint_type previous;
        bool step;
        bool altitude;
    };
    const Case cases[] = {{HOLD_WAYPOINT, true, false}, {XING_WAYPOINT, true, true}, {TOC_WAYPOINT, false, false}};
    for (const Case& c : cases) {
        route->DeleteAllWayPoints();
        route->ClearSlots();
        ASSERT_GE(Insert(0, c.previous, "P"), 0);
        ASSERT_GE(Insert(1, STANDARD_WAYPOINT, "N"), 0);
        route->GetWayPoint(0)->SetStepData(2, 11000.0, 2);
        route->GetWayPoint(0)->SetTgtAlt(9000.0, POF_CRUISE);
        route->InheritPreviousSlot(1);
        route->InheritPreviousSlot(0);  // nothing to inherit from
        EXPECT_EQ(route->GetWayPoint(1)->HasStep(), c.step) << c.previous;
        EXPECT_EQ(route->GetWayPoint(1)->GetTgtAlt() == 9000.0, c.altitude) << c.previous;
    }
}

}  // namespace

namespace {

// The searches by kind over one plan that holds every kind they look for,
// and over an empty plan.
TEST_F(RouteTable, SearchesByKind)
{
    const waypoint_type kinds[] = {
        SID_WAYPOINT,      TOC_WAYPOINT,       STANDARD_WAYPOINT, DISC_WAYPOINT,     STANDARD_WAYPOINT,
        TOD_WAYPOINT,      STAR_WAYPOINT,      STAR_WAYPOINT,     TEMP_STAR_WAYPOINT, END_RWY_WAYPOINT,
        END_WAYPOINT,      END_OF_ROUTE_WAYPOINT, STANDARD_WAYPOINT, END_OF_ROUTE_WAYPOINT,
    };
    const int size = static_cast<int>(std::size(kinds));
    // Filled with standard waypoints first and given their kinds afterwards: inserted in this
    // order, the standard one at slot 12 would be turned into a missed-approach waypoint.
    Fill(size);
    for (int s = 0; s < size; ++s)
        route->GetWayPoint(s)->SetType(kinds[s]);
    // Tells two standard waypoints apart: W2 keeps the cruise phase given by Record, W4 no longer
    // counts as a cruise waypoint.
    route->GetWayPoint(4)->SetPhase(POF_DESCENT);

    // In both tables full holds the answer of the query and empty the value expected. The queries
    // run while the table is being initialised, so the plan has to be complete before it.
    struct Case {
        const char* query;
        int full;
        int empty;
    };
    // Where two waypoints qualify, the rule decides: END_RWY at 9 and END at 10 give 10, the ends
    // of route at 11 and 13 give 11. The three standard waypoints are at 2, 4 and 12.
    const Case cases[] = {
        // The highest END_RWY or END slot; the last one answers 0 for none.
        {"FindDestinationSlot", route->FindDestinationSlot(), 10},
        {"FindLastDestinationSlot", route->FindLastDestinationSlot(), 10},
        // The lowest end of route.
        {"FindEndOfRouteSlot", route->FindEndOfRouteSlot(), 11},
        {"FindTopOfClimbSlot", route->FindTopOfClimbSlot(), 1},
        {"FindTopOfDescentSlot", route->FindTopOfDescentSlot(), 5},
        {"FindFirstStarSlot", route->FindFirstStarSlot(), 6},
        // A temporary STAR waypoint counts for the last one.
        {"FindLastStarSlot", route->FindLastStarSlot(), 8},
        {"HasDiscontinuity", route->HasDiscontinuity(), 1},
        {"CountStandardWayPoints", route->CountStandardWayPoints(), 3},
        {"FindUniqueIdOfKind(TOD)", route->FindUniqueIdOfKind(TOD_WAYPOINT), route->GetWayPoint(5)->GetUniqueId()},
        {"FindWayPointOfType(STAR)", route->FindWayPointOfType(STAR_WAYPOINT) == route->GetWayPoint(6), 1},
        {"IsCruiseWayPoint(W2)", route->IsCruiseWayPoint("W2"), 1},
        {"IsCruiseWayPoint(W4)", route->IsCruiseWayPoint("W4"), 0},
        {"IsProfilePseudoWaypoint(TOC)", CRouteManager::IsProfilePseudoWaypoint(route->GetWayPoint(1)), 1},
        {"IsProfilePseudoWaypoint(STAR)", CRouteManager::IsProfilePseudoWaypoint(route->GetWayPoint(6)), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.full, c.empty) << c.query;

    route->GetWayPoint(1)->SetType(TOD_WAYPOINT);
    route->RefreshToFrom();
    EXPECT_TRUE(route->IsToTopOfDescent());

    route->DeleteAllWayPoints();
    route->ClearSlots();
    // For none, some searches answer -1 and others 0, which is also a valid slot; with the latter
    // the number alone does not tell the two apart.
    const Case none[] = {
        {"FindDestinationSlot", route->FindDestinationSlot(), -1},
        {"FindLastDestinationSlot", route->FindLastDestinationSlot(), 0},
        {"FindEndOfRouteSlot", route->FindEndOfRouteSlot(), -1},
        {"FindTopOfClimbSlot", route->FindTopOfClimbSlot(), 0},
        {"FindFirstStarSlot", route->FindFirstStarSlot(), 0},
        {"FindLastStarSlot", route->FindLastStarSlot(), 0},
        {"HasDiscontinuity", route->HasDiscontinuity(), 0},
        {"CountStandardWayPoints", route->CountStandardWayPoints(), 0},
        {"FindUniqueIdOfKind", route->FindUniqueIdOfKind(TOD_WAYPOINT), -1},
        {"FindWayPointOfType", route->FindWayPointOfType(STAR_WAYPOINT) != nullptr, 0},
        {"IsToTopOfDescent", route->IsToTopOfDescent(), 0},
        {"IsProfilePseudoWaypoint(null)", CRouteManager::IsProfilePseudoWaypoint(nullptr), 0},
    };
    for (const Case& c : none)
        EXPECT_EQ(c.full, c.empty) << c.query;
}

}  // namespace

namespace {

// The TO position is given only for a waypoint that has one to fly to.
TEST_F(RouteTable, ToPositionAndBearingErrorOfTheActiveLeg)
{
    // Values no test position has, to show that a refusal leaves the outputs untouched.
    double latitude = -1.0;
    double longitude = -1.0;
    EXPECT_FALSE(route->GetToPosition(&latitude, &longitude));
    EXPECT_EQ(route->GetBearingErrorToTo(80.0), 0.0);

    struct Case {
        waypoint_type kind;
        bool given;
    };
    const Case cases[] = {
        {STANDARD_WAYPOINT, true}, {STAR_WAYPOINT, true},           {DISC_WAYPOINT, false},
        {END_WAYPOINT, false},     {END_OF_ROUTE_WAYPOINT, false}, {ALTERNATE_END_WAYPOINT, false},
    };
    for (const Case& c : cases) {
        route->DeleteAllWayPoints();
        route->ClearSlots();
        Fill(3);
        route->GetWayPoint(1)->SetType(c.kind);
        route->RefreshToFrom();
        latitude = -1.0;
        longitude = -1.0;
        EXPECT_EQ(route->GetToPosition(&latitude, &longitude), c.given) << c.kind;
        EXPECT_EQ(latitude, c.given ? 48.0 : -1.0) << c.kind;
        EXPECT_EQ(longitude, c.given ? 11.0 : -1.0) << c.kind;
    }

    // Due east along 48 N the great circle arrives at E on 90.37 degrees (the
    // course at the far end): a heading of 80 is 10.37 degrees left of it;
    // errors fold into -90..90.
    route->DeleteAllWayPoints();
    route->ClearSlots();
    Fill(1);
    waypoint east = Record(STANDARD_WAYPOINT, "E", 48.0, 12.0);
    ASSERT_GT(route->InsertWayPoint(east, 1), 0);
    route->RefreshToFrom();
    page->fmsInputs.presentLatitude = 48.0;
    page->fmsInputs.presentLongitude = 11.0;
    // The error is heading minus 90.372, and one beyond 90 is mirrored, not shifted by 180: 270
    // gives 179.628, folded to 180 - 179.628 = 0.372. Heading -90 is the same direction and gives
    // the same.
    const struct {
        double heading;
        double error;
    } headings[] = {{80.0, -10.372}, {90.372, 0.0}, {100.0, 9.628}, {-90.0, 0.372}, {270.0, 0.372}};
    for (const auto& h : headings)
        EXPECT_NEAR(route->GetBearingErrorToTo(h.heading), h.error, 1e-3) << h.heading;
}

}  // namespace
