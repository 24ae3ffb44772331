// Waypoint entry: a typed ident inserted into the plan at once, through
// DUPLICATE NAMES, or refused with the reason on the scratchpad.
#include "fmgs/mcdu/fpln/WayPointEntry.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "FplnFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace McduKey;

// Runs CWayPointEntry against a small real plan. A test calls Enter or EnterPlace with a request,
// then checks the plan's names, the posted message and the idle and failed states.
struct WayPointEntry : FplnFixture {
    CWayPointEntry entry;
    ScratchpadEntry pad{};

    // The plan starts with AAAA in slot 0 and BBBB in slot 1, so inserting at slot 1 lands between
    // them and slot 2 is just after the last.
    void SetUp() override
    {
        FplnFixture::SetUp();
        Build({{"AAAA", 45.0, 0.0}, {"BBBB", 46.0, 1.0}});
    }

    // The request points at the fixture's own pad, so a later call overwrites the text an earlier
    // request refers to. An empty string leaves hasText at 0.
    WaypointEntryRequest Request(const char* text, int kind = WaypointEntryRequest::kName, bool temporary = false,
                                 bool skip = false)
    {
        pad = ScratchpadEntry{};
        pad.hasText = text[0] != 0 ? 1 : 0;
        std::strncpy(pad.text, text, sizeof pad.text - 1);
        return WaypointEntryRequest{kind, static_cast<std::uint8_t>(temporary), static_cast<std::uint8_t>(skip), &pad,
                                    fmc.get(), route.get(), &NavAids(), shm.get(), 0};
    }
};

TEST_F(WayPointEntry, ATypedIdentIsInsertedAtOnceOrRefusedWithItsReason)
{
    struct Case {
        const char* text;
        int slot;
        bool temporary;
        bool skip;
        bool inserted;
        const char* names;
        int kindAtSlot;  // -1 when nothing was inserted
        const char* posted;
    };
    const Case cases[] = {
        {"ONE", 1, false, false, true, "AAAA ONE BBBB ", STANDARD_WAYPOINT, ""},
        {"ONE", 1, true, false, true, "AAAA ONE BBBB ", TEMPORAY_WAYPOINT, ""},
        {"ALPHA", 2, false, false, true, "AAAA BBBB ALPHA --- ", STANDARD_WAYPOINT, ""},
        {"ZZZ", 1, false, false, false, "AAAA BBBB ", -1, "ZZZ NOT IN DATA BASE"},
        {"ONE", 0, false, false, false, "AAAA BBBB ", -1, ""},       // never before the FROM waypoint
        {"ONE", 1, false, true, false, "AAAA BBBB ", -1, ""},        // a CLR entry
        {"", 1, false, false, false, "AAAA BBBB ", -1, ""},
        {"ONE", 5, false, false, false, "AAAA BBBB ", -1, "NOT ALLOWED"},  // past the end of the plan
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.slot));
        // gtest sets up once per test, not per row, so each row tears down and rebuilds by hand.
        // Without the new route, the ONE inserted by the first row would still be in the plan for
        // the second.
        TearDown();
        route = std::make_unique<CRouteManager>();
        *fmc = RoutePageInterface{};
        SetUp();
        // A fresh object per row keeps a failure in one row from carrying over into the next.
        CWayPointEntry fresh;
        EXPECT_EQ(fresh.Enter(c.slot, Request(c.text, WaypointEntryRequest::kName, c.temporary, c.skip)), c.inserted);
        EXPECT_EQ(Names(), c.names);
        if (c.kindAtSlot >= 0) {
            EXPECT_EQ(route->GetWayPoint(c.slot)->GetType(), c.kindAtSlot);
        }
        EXPECT_EQ(Posted(), c.posted);
        EXPECT_TRUE(fresh.IsIdle());
        // Failure goes together with a posted message. The silent refusals (slot 0, a CLR entry,
        // empty text) return false yet do not count as failed.
        EXPECT_EQ(fresh.HasFailed(), c.posted[0] != 0);
    }
}

TEST_F(WayPointEntry, SeveralMatchesGoThroughDuplicateNamesUntilAPickOrReturn)
{
    // From 46.5 N the station at 46 N is 0.5 degrees of latitude away and the one at 44 N is 2.5,
    // which fixes the order of the list.
    fmc->fmsInputs.presentLatitude = 46.5;  // DUP north is the nearer
    entry.Update(kNoKey);
    // False here means undecided, not refused: the entry is no longer idle, and the following
    // Update calls draw the list and take the pick.
    EXPECT_FALSE(entry.Enter(1, Request("DUP")));
    EXPECT_FALSE(entry.IsIdle());
    EXPECT_EQ(Names(), "AAAA BBBB ");

    entry.Update(kNoKey);
    EXPECT_EQ(Title(), "     DUPLICATE NAMES     ");
    EXPECT_EQ(Data(0).substr(0, 16), "DUP     46N/000E");
    EXPECT_FALSE(entry.IsIdle());

    entry.Update(McduKey::kL2);  // the farther, southern station
    EXPECT_TRUE(entry.IsIdle());
    EXPECT_EQ(Names(), "AAAA DUP BBBB ");
    // Latitude 44 proves that the second row was taken; both stations share the name DUP, so the
    // names alone could not tell.
    EXPECT_DOUBLE_EQ(route->GetWayPoint(1)->GetLatitude(), 44.0);

    // Returning inserts nothing.
    EXPECT_FALSE(entry.Enter(1, Request("DUP")));
    entry.Update(kNoKey);
    entry.Update(McduKey::kL6);
    EXPECT_TRUE(entry.IsIdle());
    EXPECT_EQ(Names(), "AAAA DUP BBBB ");
}

TEST_F(WayPointEntry, APlaceBearingDistanceMakesAGeneratedWaypointFromItsPlace)
{
    McduPlaceEntry place{};
    place.bearing = 90.0;
    // Metres: 10 nautical miles at 1852 m each, matching the "/10" in the typed text.
    place.distance = 18516.0;
    // strncpy fills the rest of the array with zeros, so the shorter QQQ copied later leaves no
    // letter of BBBB behind.
    std::strncpy(place.place, "ONE", sizeof place.place - 1);
    EXPECT_TRUE(entry.EnterPlace(1, Request("ONE/090/10", WaypointEntryRequest::kPlaceBearingDistance), place));
    EXPECT_EQ(Names(), "AAAA PBD01 BBBB ");

    // A temporary one from a place only the plan holds.
    std::strncpy(place.place, "BBBB", sizeof place.place - 1);
    EXPECT_TRUE(entry.EnterPlace(1, Request("BBBB/090/10", WaypointEntryRequest::kName, true), place));
    // The number in a generated name goes up with each one made, whatever its slot: PBD02 enters
    // at slot 1 and pushes PBD01 to slot 2.
    EXPECT_EQ(Names(), "AAAA PBD02 PBD01 BBBB ");
    EXPECT_TRUE(IsTemporaryKind(route->GetWayPoint(1)->GetType()));

    // A place the navaid and fix databases do not hold.
    std::strncpy(place.place, "QQQ", sizeof place.place - 1);
    EXPECT_FALSE(entry.EnterPlace(1, Request("QQQ/090/10", WaypointEntryRequest::kPlaceBearingDistance), place));
    EXPECT_EQ(Posted(), "QQQ NOT IN DATA BASE");
}

TEST_F(WayPointEntry, AFullPlanRefusesTheInsertionAndKeepsItsLastWaypoint)
{
    std::vector<Point> points;
    std::vector<std::string> names;
    // Counts the waypoints already in the plan as well, so that Build, adding to them, ends
    // exactly at kMaxWayPoints.
    while (route->GetNumberOfWayPoints() + static_cast<int>(points.size()) < CRouteManager::kMaxWayPoints) {
        names.push_back("P" + std::to_string(points.size()));
        points.push_back({nullptr, 45.0, 0.01 * static_cast<double>(points.size())});
    }
    // The ident pointers are set only after names has stopped growing; a reallocation of the
    // vector would move the strings and leave earlier pointers dangling.
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i].ident = names[i].c_str();
    Build(points);
    ASSERT_EQ(route->GetNumberOfWayPoints(), CRouteManager::kMaxWayPoints);
    const std::string before = Names();

    EXPECT_FALSE(entry.Enter(1, Request("ONE")));
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(Posted(), "NOT ALLOWED");
    EXPECT_TRUE(entry.HasFailed());
}

}  // namespace
