#include "RoutePlanFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Point {
    waypoint_type kind;
    const char* ident;
};

// A plan built slot by slot with exactly the kinds given.
struct TemporaryPlan : RoutePlanFixture {

    void SetUp() override { Fresh(); }

    void Fresh() { ASSERT_TRUE(RoutePlan::Fresh(0)); }

    void Build(const std::vector<Point>& points)
    {
        for (const Point& p : points) {
            const int slot = route->GetNumberOfWayPoints();
            waypoint r{};
            r.kind = p.kind;
            r.constraint = NO_CSTR;
            r.phase = POF_CRUISE;
            std::strncpy(r.ident, p.ident, sizeof r.ident - 1);
            r.latitude = 45.0;
            r.longitude = 5.0 + 0.1 * slot;
            r.slotId = static_cast<std::int16_t>(slot);
            std::unique_ptr<CWayPoint> w = route->CreateNewWayPoint(r);
            ASSERT_TRUE(w && route->OpenSlot(slot) && route->PutWayPoint(slot, std::move(w))) << p.ident;
            route->IncrementWayPointCount();
        }
    }

    // A run of n waypoints of one kind named <prefix>1 .. <prefix>n.
    std::vector<Point> Run(waypoint_type kind, const char* prefix, int n)
    {
        names_.clear();
        for (int i = 1; i <= n; ++i)
            names_.push_back(prefix + std::to_string(i));
        std::vector<Point> points;
        for (const std::string& name : names_)
            points.push_back({kind, name.c_str()});
        return points;
    }

    std::string Names()
    {
        std::string names;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            names += std::string(route->GetNameAtSlot(s)) + " ";
        return names;
    }

    std::string Kinds()
    {
        std::string kinds;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            kinds += std::to_string(route->GetWayPoint(s)->GetType()) + " ";
        return kinds;
    }

    // The plan of a departure revision: TEMP_SID waypoints in slots 2..5.
    void BuildTemporarySid()
    {
        Build({{SID_WAYPOINT, "LFBO"}, {STANDARD_WAYPOINT, "TOU"}, {TEMP_SID_WAYPOINT, "S1"},
               {TEMP_SID_WAYPOINT, "S2"}, {TEMP_SID_WAYPOINT, "S3"}, {TEMP_SID_WAYPOINT, "S4"},
               {DISC_WAYPOINT, "---"}, {STANDARD_WAYPOINT, "AGN"}, {END_WAYPOINT, "LFPG"}});
    }

private:
    std::vector<std::string> names_;
};

TEST_F(TemporaryPlan, InsertMakesTheTemporarySidPermanent)
{
    BuildTemporarySid();
    route->CheckTemporaryPresent();
    EXPECT_TRUE(route->IsTemporaryPlan());
    route->MakeTemporaryPermanent();
    EXPECT_EQ(Kinds(), "0 6 0 0 0 0 4 6 5 ");
    route->CheckTemporaryPresent();
    EXPECT_FALSE(route->IsTemporaryPlan());
    EXPECT_TRUE(route->IsRouteChangeSet());
}

TEST_F(TemporaryPlan, EraseRemovesTheTemporarySidAndTheDiscontinuityMovesUp)
{
    BuildTemporarySid();
    route->CheckTemporaryPresent();
    route->EraseTemporaryPlan();
    EXPECT_EQ(Names(), "LFBO TOU --- AGN LFPG ");
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), DISC_WAYPOINT);
    EXPECT_FALSE(route->IsTemporaryPlan());  // re-evaluated at once
}

TEST_F(TemporaryPlan, DepartureInsertAndEraseActOnlyOnTheSid)
{
    BuildTemporarySid();
    Build({{TEMP_STAR_WAYPOINT, "T1"}});
    route->InsertTemporarySid();
    EXPECT_EQ(Kinds(), "0 6 0 0 0 0 4 6 5 12 ");

    Fresh();
    BuildTemporarySid();
    Build({{TEMP_STAR_WAYPOINT, "T1"}});
    route->EraseTemporarySid();
    EXPECT_EQ(Names(), "LFBO TOU --- AGN LFPG T1 ");
    route->EraseTemporaryStar();
    EXPECT_EQ(Names(), "LFBO TOU --- AGN LFPG ");
}

TEST_F(TemporaryPlan, EveryTemporaryKindBecomesItsPermanentCounterpart)
{
    struct Case {
        waypoint_type temporary;
        waypoint_type insert;  // after TMPY INSERT
        waypoint_type star;    // after the ARRIVAL page's insert
    };
    const Case cases[] = {
        {TEMP_SID_WAYPOINT, SID_WAYPOINT, TEMP_SID_WAYPOINT},
        {TEMPORAY_WAYPOINT, STANDARD_WAYPOINT, TEMPORAY_WAYPOINT},
        {TEMP_STAR_WAYPOINT, STAR_WAYPOINT, STAR_WAYPOINT},
        {TEMP_HOLD_WAYPOINT, HOLD_WAYPOINT, DATABASE_HOLD_WYPT},
        {TEMP_DECCEL_WAYPOINT, DECCEL_WAYPOINT, TEMP_DECCEL_WAYPOINT},
        {TEMP_PPOS_WAYPOINT, STANDARD_WAYPOINT, TEMP_PPOS_WAYPOINT},
        {TEMP_ALTERNATE_WAYPOINT, ALTERNATE_ROUTE_WAYPOINT, TEMP_ALTERNATE_WAYPOINT},
        {TEMP_DESTINATION_WAYPOINT, TEMP_DESTINATION_WAYPOINT, TEMP_DESTINATION_WAYPOINT},
    };
    for (const Case& c : cases) {
        for (bool star : {false, true}) {
            Fresh();
            Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {c.temporary, "T"}});
            if (star)
                route->InsertTemporaryStar();
            else
                route->MakeTemporaryPermanent();
            EXPECT_EQ(route->GetWayPoint(2)->GetType(), star ? c.star : c.insert) << c.temporary << " " << star;
        }
    }
}

TEST_F(TemporaryPlan, EraseTakesEveryTemporaryKindButTheTemporaryDestination)
{
    Build({{STANDARD_WAYPOINT, "O"},       {TEMP_STAR_WAYPOINT, "A"},      {STANDARD_WAYPOINT, "B"},
           {TEMPORAY_WAYPOINT, "C"},        {STANDARD_WAYPOINT, "D"},       {TEMP_DECCEL_WAYPOINT, "E"},
           {STANDARD_WAYPOINT, "F"},        {TEMP_HOLD_WAYPOINT, "G"},      {STANDARD_WAYPOINT, "H"},
           {TEMP_PPOS_WAYPOINT, "I"},       {STANDARD_WAYPOINT, "J"},       {TEMP_ALTERNATE_WAYPOINT, "K"},
           {STANDARD_WAYPOINT, "L"},        {TEMP_DESTINATION_WAYPOINT, "M"}});
    route->EraseTemporaryPlan();
    EXPECT_EQ(Names(), "O B D F H J L M ");
    EXPECT_TRUE(route->IsTemporaryPlan());  // the temporary destination stays for the alternate
}

TEST_F(TemporaryPlan, EraseAlsoRemovesPermanentWaypointsBetweenTwoTemporariesOfAKind)
{
    Build({{STANDARD_WAYPOINT, "O"}, {TEMPORAY_WAYPOINT, "A"}, {STANDARD_WAYPOINT, "B"}, {TEMPORAY_WAYPOINT, "C"},
           {STANDARD_WAYPOINT, "D"}});
    route->EraseTemporaryPlan();
    EXPECT_EQ(Names(), "O D ");
}

TEST_F(TemporaryPlan, EraseWithoutTemporaryWaypointsChangesNothingButTheFlag)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}, {END_WAYPOINT, "DEST"}});
    route->CheckTemporaryPresent();
    Build({{TEMP_SID_WAYPOINT, "X"}});
    route->CheckTemporaryPresent();
    route->DeleteWayPoint(3);  // the flag stays set until the next check
    EXPECT_TRUE(route->IsTemporaryPlan());
    route->EraseTemporaryPlan();
    EXPECT_EQ(Names(), "O A DEST ");
    EXPECT_FALSE(route->IsTemporaryPlan());
}

TEST_F(TemporaryPlan, AWaypointRecordedAtSlotZeroIsNotConverted)
{
    NamedPositionRecord position{};
    std::strcpy(position.ident, "N45E005");
    position.latitude = 45.0;
    position.longitude = 5.0;
    ASSERT_GT(route->InsertAirportWayPoint(0, position), 0);
    Build({{STANDARD_WAYPOINT, "A"}, {TEMPORAY_WAYPOINT, "B"}});
    route->MakeTemporaryPermanent();
    EXPECT_EQ(Kinds(), "9 6 6 ");
}

TEST_F(TemporaryPlan, RemoveDoubleDiscontinuitiesKeepsTheFirstOfEachRun)
{
    struct Case {
        std::vector<Point> plan;
        const char* after;
    };
    const Point o{STANDARD_WAYPOINT, "O"}, a{STANDARD_WAYPOINT, "A"}, b{STANDARD_WAYPOINT, "B"};
    const Point c{STANDARD_WAYPOINT, "C"}, d{DISC_WAYPOINT, "---"};
    const Case cases[] = {
        {{o, a, b, c, d, d, d, b}, "O A B C --- B "},  // discontinuities in 4, 5 and 6
        {{o, a, d, b, d, c}, "O A --- B --- C "},         // single ones stay
        {{o, d, a}, "O --- A "},                           // a single one after the origin stays
        {{d, d, a}, "--- A "},
    };
    for (const Case& k : cases) {
        Fresh();
        Build(k.plan);
        route->RemoveDoubleDiscontinuities();
        EXPECT_EQ(Names(), k.after);
    }
}

TEST_F(TemporaryPlan, TwelveDiscontinuitiesInARowLoseTenPerCall)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}});
    Build(Run(DISC_WAYPOINT, "D", 12));
    Build({{STANDARD_WAYPOINT, "B"}});
    route->RemoveDoubleDiscontinuities();
    EXPECT_EQ(route->GetNumberOfWayPoints(), 5);
    route->RemoveDoubleDiscontinuities();
    EXPECT_EQ(route->GetNumberOfWayPoints(), 4);
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), DISC_WAYPOINT);
}

TEST_F(TemporaryPlan, DeleteDiscontinuitiesFromASlotToTheEnd)
{
    const Point o{STANDARD_WAYPOINT, "O"}, a{STANDARD_WAYPOINT, "A"}, d{DISC_WAYPOINT, "---"};
    struct Case {
        int slot;
        const char* after;
    };
    const Case cases[] = {{3, "O --- A A "}, {1, "O A A "}, {6, "O --- A --- A --- "}, {-2, "O --- A --- A --- "}};
    for (const Case& c : cases) {
        Fresh();
        Build({o, d, a, d, a, d});
        route->DeleteDiscontinuitiesFrom(c.slot);
        EXPECT_EQ(Names(), c.after) << c.slot;
    }
}

// One call takes at most 28 discontinuities; the rest wait for the next.
TEST_F(TemporaryPlan, DeleteDiscontinuitiesTakesTwentyEightPerCall)
{
    Build({{STANDARD_WAYPOINT, "O"}});
    Build(Run(DISC_WAYPOINT, "D", 30));
    Build({{STANDARD_WAYPOINT, "A"}});
    route->DeleteDiscontinuitiesFrom(1);
    EXPECT_EQ(Names(), "O D29 D30 A ");
    route->DeleteDiscontinuitiesFrom(1);
    EXPECT_EQ(Names(), "O A ");
}

TEST_F(TemporaryPlan, ADiscontinuityFollowsTheLastTemporarySidUnlessOneIsThere)
{
    Build({{SID_WAYPOINT, "LFBO"}, {TEMP_SID_WAYPOINT, "S1"}, {TEMP_SID_WAYPOINT, "S2"}, {STANDARD_WAYPOINT, "A"}});
    route->InsertDiscontinuityAfterSid();
    EXPECT_EQ(Names(), "LFBO S1 S2 --- A ");
    route->InsertDiscontinuityAfterSid();
    EXPECT_EQ(Names(), "LFBO S1 S2 --- A ");

    Fresh();
    Build({{SID_WAYPOINT, "LFBO"}, {TEMP_SID_WAYPOINT, "S1"}});  // nothing after the SID
    route->InsertDiscontinuityAfterSid();
    EXPECT_EQ(Names(), "LFBO S1 ");
}

TEST_F(TemporaryPlan, ProcedureAndCourseViaTexts)
{
    Build({{SID_WAYPOINT, "LFBO"}, {SID_WAYPOINT, "S1"}, {V2_WAYPOINT, "V2"}, {STAR_WAYPOINT, "R1"},
           {ILS_INCPT_WAYPOINT, "CF33"}, {END_WAYPOINT, "LFPG"}});
    route->SetProcedureName(true, "FISTO5B");
    route->SetProcedureName(false, "LORNI7W");
    for (int s = 0; s < 6; ++s)
        route->GetWayPoint(s)->SetMagVar(3.0);
    route->SetCourseViaText(false, 93.0);
    route->SetCourseViaText(true, 1.5);  // 358.5 magnetic
    const char* const expected[] = {"", "FISTO5B", "C358^", "LORNI7W", "C090^", ""};
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(std::string(route->GetWayPoint(s)->Record().airway, strnlen(route->GetWayPoint(s)->Record().airway,
                                                                             waypoint::kIdentSize)),
                  expected[s])
            << s;
}

TEST_F(TemporaryPlan, ReaderServicesById)
{
    Build({{STANDARD_WAYPOINT, "O"}, {MAPP_WAYPOINT, "MA"}, {MAPP_WAYPOINT, "MA"}});
    const int id = route->GetUniqueIdAtSlot(2);
    route->GetWayPoint(2)->SetCurveRadius(3183.0, true);
    route->SetTypeById(id, MAPP_FIX_WAYPOINT);
    route->SetTypeById(id, 48);  // not a kind: ignored
    route->SetTypeById(999, STANDARD_WAYPOINT);
    route->ClearTurnCurveById(id);
    EXPECT_EQ(Kinds(), "6 42 44 ");
    EXPECT_EQ(route->GetWayPoint(2)->GetCurveRadius(), 0.0);

    std::memcpy(page->arrivalSelection.items[0].name, "ILS33R", 7);
    EXPECT_STREQ(route->GetRoutePageViaText(), "ILS33R");
    CRouteManager unlinked;
    EXPECT_EQ(unlinked.GetRoutePageViaText(), nullptr);
}

TEST_F(TemporaryPlan, SlotsOfAKindAndTheLastTemporaryStar)
{
    TempStarItem item{-1, {}};
    route->GetLastTempStar(&item, 1);
    EXPECT_EQ(item.uniqueId, -1);
    Build({{STANDARD_WAYPOINT, "O"}, {TEMP_STAR_WAYPOINT, "R1"}, {STANDARD_WAYPOINT, "A"},
           {TEMP_STAR_WAYPOINT, "R2"}, {END_WAYPOINT, "DEST"}});
    EXPECT_EQ(route->FindFirstSlotOfType(TEMP_STAR_WAYPOINT), 1);
    EXPECT_EQ(route->FindLastSlotOfType(TEMP_STAR_WAYPOINT), 3);
    EXPECT_EQ(route->FindFirstSlotOfType(HOLD_WAYPOINT), -1);
    EXPECT_EQ(route->FindLastSlotOfType(HOLD_WAYPOINT), -1);
    route->GetLastTempStar(&item, 0);
    EXPECT_EQ(item.uniqueId, -1);
    route->GetLastTempStar(&item, 1);
    EXPECT_EQ(item.uniqueId, route->GetUniqueIdAtSlot(3));
    EXPECT_STREQ(item.ident, "R2");
}

TEST_F(TemporaryPlan, TheToWaypointFollowsTheCruiseAltitudeOnlyInCruise)
{
    Build({{STANDARD_WAYPOINT, "O"}, {STANDARD_WAYPOINT, "A"}});
    page->cruiseAltitude = 10668.0;
    for (int phase : {3, 5, 4}) {
        page->fmsInputs.phaseOfFlight = phase;
        route->SetToTargetAltitude();
        EXPECT_DOUBLE_EQ(route->GetWayPoint(1)->GetTgtAlt(), phase == 4 ? 10668.0 : 0.0) << phase;
    }
}

}  // namespace
