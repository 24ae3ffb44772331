#include "RoutePlanFixture.h"

#include "foundation/GeoFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr double kSpeed = 100.0;  // m/s predicted at every waypoint

int CountOfKind(CRouteManager& route, int kind)
{
    int n = 0;
    for (int s = 0; s < route.GetNumberOfWayPoints(); ++s)
        if (route.GetWayPoint(s) != nullptr && route.GetWayPoint(s)->GetType() == kind)
            ++n;
    return n;
}

// Metres off the great circle from a through b.
double CrossTrack(const GeoPosition& a, const GeoPosition& b, const GeoPosition& p)
{
    const double angle = GreatCircleDistanceMetres(&a, &p) / 6378137.0;
    const double off = DepartureCourse(&a, &p) - DepartureCourse(&a, &b);
    return std::asin(std::sin(angle) * std::sin(off)) * 6378137.0;
}

// A plan AAA..EEE with the references on BBB and DDD.
struct EquiTimePoint : RoutePlanFixture {
    void BuildPlan(int etaB, int etaD)
    {
        Build({{"AAA", 45.0, 0.0}, {"BBB", 45.0, 0.5}, {"CCC", 45.0, 1.0}, {"DDD", 45.0, 2.0}, {"EEE", 45.0, 2.5}});
        const int etas[] = {1, etaB, 5000, etaD, etaD + 1000};
        for (int s = 0; s < 5; ++s) {
            At(s).SetEta(etas[s]);
            At(s).SetTgtVtas(kSpeed);
        }
        route->SetReferenceWaypoint("BBB", 0);
        route->SetReferenceWaypoint("DDD", 1);
    }
    int EtpSlot() { return route->FindSlotOfUniqueId(page->etpUniqueId); }
};

TEST_F(EquiTimePoint, MidpointTimeAndPositionOnTheLegAfterTheLastEarlierWaypoint)
{
    BuildPlan(3600, 7201);
    ASSERT_EQ(page->etpReferenceRecords[0].set, 1);
    EXPECT_EQ(page->etpReferenceRecords[1].uniqueId, At(3).GetUniqueId());
    const GeoPosition c = PositionAt(2);
    const double legToD = At(3).GetRouteDistance();

    ASSERT_TRUE(route->ComputeEpt());
    EXPECT_EQ(page->etpTime, 5400);
    EXPECT_EQ(page->etpPresent, 1);
    ASSERT_EQ(EtpSlot(), 3);
    CWayPoint& etp = At(3);
    EXPECT_EQ(etp.GetType(), ETP_WAYPOINT);
    EXPECT_STREQ(etp.GetName(), "(ETP)");
    const GeoPosition at = PositionAt(3);
    // 400 s at 100 m/s past CCC.
    EXPECT_NEAR(GreatCircleDistanceMetres(&c, &at), 40000.0, 40000.0 * 0.003);
    EXPECT_NEAR(page->etpLatitude, at.latitude, 1e-9);
    EXPECT_NEAR(page->etpDistanceToNext, legToD - 40000.0, 1e-6);
    EXPECT_STREQ(page->etpNextIdent, "DDD");
    EXPECT_STREQ(route->GetNameAtSlot(4), "DDD");
}

// The ETP is flown in the phase of the leg it lies on: that of the waypoint before it.
TEST_F(EquiTimePoint, EtpTakesThePhaseOfTheWaypointBeforeIt)
{
    BuildPlan(3600, 7201);
    ASSERT_NE(At(3).GetPhase(), POF_DESCENT);
    At(2).SetPhase(POF_DESCENT);
    ASSERT_TRUE(route->ComputeEpt());
    ASSERT_EQ(EtpSlot(), 3);
    EXPECT_EQ(At(3).GetPhase(), POF_DESCENT);
}

// ETAs the leg update made itself: the ETP lies where the ETA along the
// leg is halfway between the references', with no predicted airspeed (the
// ETAs at the default speed) as with one and a wind.
TEST_F(EquiTimePoint, EtpLiesWhereTheLegUpdatesEtaIsHalfway)
{
    const struct {
        double tas;  // m/s; 0 none predicted
        double windSpeed;
    } cases[] = {{0.0, 0.0}, {100.0, 0.0}, {100.0, 30.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tas << " " << c.windSpeed);
        SetUp();
        page->fmsInputs.timeOfDay = 12 * 3600;
        // The midpoint of AAA..DDD in time lies between CCC and DDD.
        Build({{"AAA", 45.0, 0.0}, {"BBB", 45.0, 0.5}, {"CCC", 45.0, 1.0}, {"DDD", 45.0, 2.5}});
        for (int s = 0; s < 4; ++s) {
            if (c.tas > 0.0)
                At(s).SetTgtVtas(c.tas);
            At(s).SetWind(c.windSpeed, 90.0);
        }
        route->UpdateAllWayPoints();
        route->SetReferenceWaypoint("AAA", 0);
        route->SetReferenceWaypoint("DDD", 1);
        const int etaC = At(2).GetEta();
        const int etaD = At(3).GetEta();
        const double leg = At(3).GetRouteDistance();  // CCC to DDD
        ASSERT_GT(etaC, 12 * 3600);
        ASSERT_TRUE(route->ComputeEpt());
        ASSERT_EQ(EtpSlot(), 3);
        ASSERT_GT(page->etpTime, etaC);
        ASSERT_LT(page->etpTime, etaD);
        const double fraction = static_cast<double>(page->etpTime - etaC) / (etaD - etaC);
        const GeoPosition from = PositionAt(2);
        const GeoPosition etp{page->etpLongitude, page->etpLatitude};
        const double fromC = GreatCircleDistanceMetres(&from, &etp);
        // Whole seconds of ETA at up to 130 m/s.
        EXPECT_NEAR(fromC, fraction * leg, 300.0);
        EXPECT_NEAR(page->etpDistanceToNext, leg - fromC, 300.0);
        EXPECT_STREQ(page->etpNextIdent, "DDD");
    }
}

// On a long leg the course on leaving differs from the stored one on arrival;
// the ETP, halfway along in time, still lies on the leg.
TEST_F(EquiTimePoint, EtpLiesOnALongLeg)
{
    const struct {
        const char* name;
        GeoPosition start, end;
    } legs[] = {
        {"east along 50 N", {0.0, 50.0}, {30.0, 50.0}},
        {"north-east", {-10.0, 40.0}, {20.0, 55.0}},
        {"east along 46 N, 115 km", {0.0, 46.0}, {1.49, 46.0}},
    };
    for (const auto& leg : legs) {
        SCOPED_TRACE(leg.name);
        route->DeleteAllWayPoints();
        std::memset(page->etpReferenceRecords, 0, sizeof page->etpReferenceRecords);
        const GeoPosition& a = leg.start;
        const GeoPosition& b = leg.end;
        Build({{"AAA", a.latitude, a.longitude}, {"BBB", b.latitude, b.longitude},
               {"CCC", b.latitude, b.longitude + 0.5}});
        const double length = At(1).GetRouteDistance();
        const int etas[] = {1000, 1000 + static_cast<int>(length / kSpeed), 1000 + static_cast<int>(length / kSpeed) + 300};
        for (int s = 0; s < 3; ++s) {
            At(s).SetEta(etas[s]);
            At(s).SetTgtVtas(kSpeed);
        }
        route->SetReferenceWaypoint("AAA", 0);
        route->SetReferenceWaypoint("CCC", 1);
        ASSERT_TRUE(route->ComputeEpt());
        ASSERT_EQ(EtpSlot(), 1);
        const GeoPosition etp{page->etpLongitude, page->etpLatitude};
        EXPECT_GT(GreatCircleDistanceMetres(&a, &etp), 0.4 * length);
        EXPECT_NEAR(CrossTrack(a, b, etp), 0.0, 100.0);
    }
}

struct RefusedCase {
    int etaB, etaD;
    const char* why;
};

TEST_F(EquiTimePoint, NoEtpForUnusableReferenceTimes)
{
    const RefusedCase cases[] = {
        {3600, 3605, "ETAs within 10 s"},
        {7201, 3600, "reverse order"},
        {0, 7201, "start ETA missing"},
    };
    for (const RefusedCase& c : cases) {
        route->DeleteAllWayPoints();
        std::memset(page->etpReferenceRecords, 0, sizeof page->etpReferenceRecords);
        BuildPlan(c.etaB, c.etaD);
        EXPECT_FALSE(route->ComputeEpt()) << c.why;
        EXPECT_EQ(CountOfKind(*route, ETP_WAYPOINT), 0) << c.why;
        EXPECT_EQ(page->etpPresent, 0) << c.why;
    }
}

TEST_F(EquiTimePoint, NoEtpWithADiscontinuityOrAMissingReference)
{
    BuildPlan(3600, 7201);
    route->InsertDiscontinuity(4);
    EXPECT_FALSE(route->ComputeEpt());
    route->DeleteAllWayPoints();
    std::memset(page->etpReferenceRecords, 0, sizeof page->etpReferenceRecords);
    BuildPlan(3600, 7201);
    route->SetReferenceWaypoint("ZZZ", 1);  // not in the plan: reference 1 stays DDD
    EXPECT_STREQ(page->etpReferenceRecords[1].ident, "DDD");
    page->etpReferenceRecords[1].set = 0;
    EXPECT_FALSE(route->ComputeEpt());
    EXPECT_EQ(CountOfKind(*route, ETP_WAYPOINT), 0);
}

TEST_F(EquiTimePoint, UpdateReplacesTheEtpAndKeepsItWhileItIsTheFromWaypoint)
{
    BuildPlan(3600, 7201);
    for (int pass = 0; pass < 3; ++pass) {
        route->UpdateEtp();
        EXPECT_EQ(CountOfKind(*route, ETP_WAYPOINT), 1) << pass;
        EXPECT_EQ(page->etpPresent, 1) << pass;
    }
    EXPECT_GT(page->etpEstimatedDistance, 0.0);

    // Sequence up to the ETP: it becomes the FROM waypoint.
    const int id = page->etpUniqueId;
    for (int guard = 0; guard < 5 && route->GetUniqueIdAtSlot(0) != id; ++guard)
        route->DeleteWayPoint(0);
    route->RefreshToFrom();
    route->RemoveEtp();
    EXPECT_EQ(route->GetUniqueIdAtSlot(0), id);
    EXPECT_EQ(page->etpPresent, 1);

    // A plan cut that removed it stops the recomputation.
    page->etpDeleted = 1;
    const int count = route->GetNumberOfWayPoints();
    route->UpdateEtp();
    EXPECT_EQ(route->GetNumberOfWayPoints(), count);
}

TEST_F(EquiTimePoint, PassedReferenceKeepsItsStoredTime)
{
    BuildPlan(3600, 7201);
    route->MarkEtpReferencePassed(At(1).GetUniqueId());
    EXPECT_EQ(page->etpReferenceRecords[0].passed, 1);
    EXPECT_EQ(page->etpReferenceRecords[1].passed, 0);
    page->etpReferenceRecords[0].eta = 3000;
    EXPECT_EQ(route->GetReferenceTime(0), 3000);
    EXPECT_EQ(route->GetReferenceTime(1), 7201);
    EXPECT_EQ(route->GetReferenceTime(2), 0);
    EXPECT_EQ(route->GetReferenceTime(-1), 0);

    route->ClearEtpReferences();
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(page->etpReferenceRecords[r].set, 0);
        EXPECT_EQ(page->etpReferenceRecords[r].uniqueId, -1);
        EXPECT_EQ(page->etpReferenceRecords[r].passed, 1);
    }
}

TEST_F(EquiTimePoint, PageValuesFromThePresentPositionAndFromTheEtp)
{
    BuildPlan(3600, 7201);
    ASSERT_TRUE(route->ComputeEpt());
    page->fmsInputs.groundSpeed = 200.0f;
    page->fmsInputs.timeOfDay = 1000;
    const GeoPosition present{0.0, 45.0};
    const GeoPosition etp{page->etpLongitude, page->etpLatitude};
    const GeoPosition refD = PositionAt(4);

    route->ComputeEtpRefDistance(1, true);
    route->ComputeEtpRefTime(1, true);
    route->ComputeEtpRefBearing(1, true);
    const double fromEtp = GreatCircleDistanceMetres(&etp, &refD);
    EXPECT_NEAR(page->etpReferenceRecords[3].distance, fromEtp, 1.0);
    EXPECT_EQ(page->etpReferenceRecords[3].eta, static_cast<int>(fromEtp / 200.0) + 1000);
    EXPECT_NEAR(page->etpReferenceRecords[3].bearing, 90.0, 1.0);

    route->ComputeEtpRefDistance(0, false);
    route->ComputeEtpRefTime(0, false);
    const GeoPosition refB = PositionAt(1);
    EXPECT_NEAR(page->etpReferenceRecords[0].distance, GreatCircleDistanceMetres(&present, &refB), 1.0);
    EXPECT_EQ(page->etpReferenceRecords[0].timeToGo,
              static_cast<int>(GreatCircleDistanceMetres(&present, &refB) / 200.0));

    route->ComputeDistanceToEtp();
    route->ComputeTimeToEtp();
    route->ComputeEtpBearing();
    EXPECT_NEAR(page->distanceToEtp, GreatCircleDistanceMetres(&present, &etp), 1.0);
    EXPECT_EQ(page->etaAtEtp, static_cast<int>(page->distanceToEtp / 200.0) + 1000);
    EXPECT_NEAR(page->bearingToEtp, 90.0, 1.5);

    page->fmsInputs.groundSpeed = 0.0f;  // on the ground
    route->ComputeTimeToEtp();
    EXPECT_EQ(page->etaAtEtp, 0);

    page->etpReferenceRecords[1].set = 0;
    route->ComputeEtpRefDistance(1, false);
    route->ComputeEtpRefBearing(1, false);
    EXPECT_EQ(page->etpReferenceRecords[1].distance, -1.0);
    EXPECT_EQ(page->etpReferenceRecords[1].bearing, -1.0);
}

struct AirportReferences : RoutePlanFixture {
    void SetUp() override
    {
        RoutePlanFixture::SetUp();
        ASSERT_TRUE(route->GetAirportManager().ReadDataBase(OSTREL_NAVDATA "/airports.dat"));
    }
    int IndexOf(const char* ident)
    {
        EXPECT_TRUE(route->GetAirportManager().FindIndex(ident));
        return route->GetAirportManager().GetCurrentIndex();
    }
};

TEST_F(AirportReferences, OnlyTheOriginDestinationOrAlternateAirportIsAccepted)
{
    page->originAirportIndex = IndexOf("LFMN");
    page->destinationAirportIndex = IndexOf("LFBO");
    page->alternateReferenceIndex = IndexOf("LFBD");
    route->SetReferenceWaypoint("LFML", 0);
    EXPECT_EQ(page->etpReferenceRecords[0].set, 0);

    const char* accepted[] = {"LFMN", "LFBO", "LFBD"};
    for (const char* ident : accepted) {
        std::memset(page->etpReferenceRecords, 0, sizeof page->etpReferenceRecords);
        route->SetReferenceWaypoint(ident, 1);
        EXPECT_EQ(page->etpReferenceRecords[1].set, 1) << ident;
        EXPECT_STREQ(page->etpReferenceRecords[1].ident, ident);
        EXPECT_EQ(page->etpReferenceIsAirport, 1);
        EXPECT_EQ(page->etpReferenceRecords[1].uniqueId, -1);  // not a plan waypoint
    }
    EXPECT_NEAR(page->etpReferenceRecords[1].latitude, 44.8286, 1e-4);
    route->SetReferenceWaypoint("LFBO", 5);  // no such reference
}

TEST_F(AirportReferences, OriginAndDestinationEntriesRefreshTheReferenceWaypoints)
{
    page->originAirportIndex = IndexOf("LFMN");
    page->destinationAirportIndex = IndexOf("LFBO");
    route->SetReferenceWaypoint("LFMN", 0);
    route->SetReferenceWaypoint("LFBO", 1);
    ASSERT_EQ(page->etpReferenceRecords[0].uniqueId, -1);
    ASSERT_TRUE(route->AddOriginWayPoint("LFMN"));
    ASSERT_TRUE(route->AddDestinationWayPoint("LFBO"));
    EXPECT_EQ(page->etpReferenceRecords[0].slot, 0);
    EXPECT_EQ(page->etpReferenceRecords[0].uniqueId, route->GetUniqueIdAtSlot(0));
    EXPECT_EQ(page->etpReferenceRecords[1].slot, 1);
    EXPECT_EQ(page->etpReferenceRecords[1].uniqueId, route->GetUniqueIdAtSlot(1));
}

}  // namespace

namespace {

// Sequencing the TO waypoint tells the references and the step check.
TEST_F(EquiTimePoint, SequencingMarksReferencesClearsThemAtTheEtpAndChecksSteps)
{
    BuildPlan(3600, 7201);
    route->ConsumeWaypoint();  // BBB, reference 0
    EXPECT_EQ(page->etpReferenceRecords[0].passed, 1);
    EXPECT_EQ(page->etpReferenceRecords[1].passed, 0);

    route->DeleteAllWayPoints();
    Build({{"AAA", 45.0, 0.0}, {"(ETP)", 45.0, 0.5, ETP_WAYPOINT}, {"CCC", 45.0, 1.0}});
    page->etpReferenceRecords[0].set = 1;
    page->etpReferenceRecords[1].set = 1;
    route->ConsumeWaypoint();
    EXPECT_EQ(page->etpReferenceRecords[0].set + page->etpReferenceRecords[1].set, 0);
    EXPECT_EQ(page->etpReferenceRecords[1].uniqueId, -1);

    route->DeleteAllWayPoints();
    Build({{"AAA", 45.0, 0.0}, {"S/C", 45.0, 0.5, STEP_CLIMB_WAYPOINT}, {"CCC", 45.0, 1.0}});
    At(1).SetStepDistance(11277.6);
    page->fmsInputs.fcuAltitude = 350;
    page->stepDeleted = 0;
    route->ConsumeWaypoint();
    EXPECT_EQ(page->stepDeleted, 1);
}

}  // namespace

namespace {

// EINN, twelve oceanic points with one leg of 1,928 km, CYOW: some 2,500 NM.
const PlanPoint kAtlantic[] = {
    {"EINN", 52.70, -8.92, FIRST_WAYPOINT}, {"5315N", 53.0, -15.0}, {"5420N", 54.0, -20.0}, {"5525N", 55.0, -25.0},
    {"5530N", 55.0, -30.0}, {"5535N", 55.0, -35.0}, {"5465N", 54.0, -65.0}, {"5367N", 53.0, -67.0},
    {"5269N", 52.0, -69.0}, {"5170N", 51.0, -70.0}, {"4972N", 49.0, -72.0}, {"4873N", 48.0, -73.0},
    {"4774N", 47.0, -74.0}, {"CYOW", 45.32, -75.67, END_WAYPOINT},
};

// The flight plan as the crew's FMGC runs it: one leg a frame, the finishing
// frame after each pass, and a performance manager that writes its
// predictions (the true airspeed of each leg) after each pass, its own
// insertions then clearing the route change.
struct EtpAcrossTheAtlantic : RoutePlanFixture {
    std::vector<PlanPoint> points{std::begin(kAtlantic), std::end(kAtlantic)};
    std::vector<double> legTas;  // m/s of the leg after each point

    void SetUp() override
    {
        RoutePlanFixture::SetUp();
        page->fmsInputs.timeOfDay = 10 * 3600;
        Build({kAtlantic[0], kAtlantic[1], kAtlantic[2], kAtlantic[3], kAtlantic[4], kAtlantic[5], kAtlantic[6],
               kAtlantic[7], kAtlantic[8], kAtlantic[9], kAtlantic[10], kAtlantic[11], kAtlantic[12], kAtlantic[13]});
        route->SetReferenceWaypoint("EINN", 0);
        route->SetReferenceWaypoint("CYOW", 1);
    }

    void Predict()
    {
        int leg = -1;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s) {
            if (At(s).GetType() != ETP_WAYPOINT)
                ++leg;
            At(s).SetTgtVtas(legTas[std::clamp(leg, 0, static_cast<int>(legTas.size()) - 1)]);
        }
        route->SetRouteChange("predictions written", false);
    }

    // Passes until the plan and its predictions have settled.
    void Fly(int passes = 6)
    {
        for (int pass = 0; pass < passes; ++pass) {
            for (int frame = 0; frame < route->GetNumberOfWayPoints() + 9; ++frame)
                route->DoRouteManagement();
            if (!legTas.empty())
                Predict();
        }
    }

    // Metres along the plan from the origin to where the times from the origin
    // and to the destination are equal, by the crew's own great circles.
    double EqualTimeDistance() const
    {
        double total = 0.0;
        std::vector<double> lengths, times;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const GeoPosition a{points[i].longitude, points[i].latitude};
            const GeoPosition b{points[i + 1].longitude, points[i + 1].latitude};
            lengths.push_back(GreatCircleDistanceMetres(&a, &b));
            times.push_back(lengths.back() / legTas[i]);
            total += times.back();
        }
        double t = total / 2.0, along = 0.0;
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            if (t <= times[i])
                return along + t * legTas[i];
            t -= times[i];
            along += lengths[i];
        }
        return along;
    }

    // Metres along the plan to the ETP placed.
    double EtpDistance()
    {
        const int slot = route->FindSlotOfUniqueId(page->etpUniqueId);
        EXPECT_GT(slot, 0);
        if (slot <= 0)
            return -1.0;
        double along = 0.0;
        for (int s = 1; s < slot; ++s) {
            const GeoPosition a = PositionAt(s - 1), b = PositionAt(s);
            along += GreatCircleDistanceMetres(&a, &b);
        }
        const GeoPosition before = PositionAt(slot - 1), etp = PositionAt(slot);
        return along + GreatCircleDistanceMetres(&before, &etp);
    }
};

constexpr double kTenNm = 10.0 * 1852.0;

TEST_F(EtpAcrossTheAtlantic, TheEtpFollowsEveryChangeOfThePredictions)
{
    ASSERT_NEAR(route->GetDistanceToDestination() / 1852.0, 2500.0, 150.0);
    // Faster over the eastern half, into the wind over the long leg and after it,
    // slow in the climb and the descent.
    legTas = {150.0, 240.0, 240.0, 240.0, 240.0, 195.0, 195.0, 195.0, 195.0, 195.0, 195.0, 195.0, 150.0};
    Fly();
    ASSERT_EQ(page->etpPresent, 1);
    EXPECT_NEAR(EtpDistance(), EqualTimeDistance(), kTenNm) << "settled predictions";

    // A cost index change: new speeds, the plan itself unchanged.
    legTas = {140.0, 205.0, 210.0, 210.0, 215.0, 250.0, 250.0, 250.0, 250.0, 250.0, 250.0, 250.0, 140.0};
    Predict();
    Fly();
    EXPECT_NEAR(EtpDistance(), EqualTimeDistance(), kTenNm) << "after a cost index change";

    // An edit: a point inserted after 5535N, predicted on the next passes.
    const PlanPoint extra{"5550N", 55.5, -50.0};
    waypoint r{};
    r.kind = STANDARD_WAYPOINT;
    r.constraint = NO_CSTR;
    std::strncpy(r.ident, extra.ident, sizeof r.ident - 1);
    r.latitude = extra.latitude;
    r.longitude = extra.longitude;
    const int at = route->FindSlotByName("5535N") + 1;
    ASSERT_GT(route->InsertWayPoint(r, at), 0);
    points.insert(points.begin() + 6, extra);
    legTas.insert(legTas.begin() + 5, 250.0);
    Fly();
    EXPECT_GT(route->FindSlotByName("5550N"), route->FindSlotByName("5535N"));
    EXPECT_NEAR(EtpDistance(), EqualTimeDistance(), kTenNm) << "after an edit";
}

}  // namespace
