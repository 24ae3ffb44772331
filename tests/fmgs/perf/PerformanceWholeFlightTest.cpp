// Shannon to Ottawa flown whole, from INIT A to the destination, calm, into a
// head wind and with a tail wind: every recompute on the way is judged as a
// crew reads F-PLN, FUEL PRED and the ND, against a spherical earth of the
// test's own.
#include "PerfOceanPlanFixture.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace {

// The test's own earth: a sphere of the WGS-84 equatorial radius.
constexpr double kRadius = 6378137.0;
constexpr double kRad = std::numbers::pi / 180.0;

constexpr double kEtpTolerance = 10.0;  // NM

struct Point {
    double latitude, longitude;
};

double Distance(Point a, Point b)
{
    const double h = std::pow(std::sin((b.latitude - a.latitude) * kRad / 2.0), 2.0) +
                     std::cos(a.latitude * kRad) * std::cos(b.latitude * kRad) *
                         std::pow(std::sin((b.longitude - a.longitude) * kRad / 2.0), 2.0);
    return 2.0 * kRadius * std::asin(std::sqrt(std::min(1.0, h)));
}

// Initial great-circle course from a to b, degrees 0..360.
double Course(Point a, Point b)
{
    const double dl = (b.longitude - a.longitude) * kRad;
    const double y = std::sin(dl) * std::cos(b.latitude * kRad);
    const double x = std::cos(a.latitude * kRad) * std::sin(b.latitude * kRad) -
                     std::sin(a.latitude * kRad) * std::cos(b.latitude * kRad) * std::cos(dl);
    return std::fmod(std::atan2(y, x) / kRad + 360.0, 360.0);
}

Point Moved(Point a, double course, double distance)
{
    const double s = distance / kRadius, c = course * kRad, la = a.latitude * kRad;
    const double lat = std::asin(std::sin(la) * std::cos(s) + std::cos(la) * std::sin(s) * std::cos(c));
    const double lon = a.longitude * kRad +
                       std::atan2(std::sin(c) * std::sin(s) * std::cos(la), std::cos(s) - std::sin(la) * std::sin(lat));
    return {lat / kRad, lon / kRad};
}

// The point a fraction f of the way along the great circle from a to b.
Point Between(Point a, Point b, double f)
{
    return Moved(a, Course(a, b), f * Distance(a, b));
}

// Signed change of course at b between the legs a-b and b-c (right positive).
double TurnAt(Point a, Point b, Point c)
{
    const double arrival = std::fmod(Course(b, a) + 180.0, 360.0);
    return std::remainder(Course(b, c) - arrival, 360.0);
}

Point Where(CWayPoint& w)
{
    return {w.GetLatitude(), w.GetLongitude()};
}

Point Of(const WaypointLonLat& p)
{
    return {p.latitude, p.longitude};
}

// Pseudo waypoints the predictions and the route place along a leg.
bool IsPlaced(int kind)
{
    return kind == TOC_WAYPOINT || kind == TOD_WAYPOINT || kind == ETP_WAYPOINT || kind == SPEED_LIMIT_WAYPOINT ||
           kind == STEP_CLIMB_WAYPOINT || kind == STEP_DESCENT_WAYPOINT || kind == DES_DECCEL_WAYPOINT ||
           kind == DECCEL_WAYPOINT;
}

// The NAT plan: a straight point halfway along 55N030W-55N035W, the 1,928 km
// ocean leg to 54N065W and a 30 degree turn to the left there.
struct WholeFlightPlan {
    std::vector<OceanPlanPoint> points;
    int straight = 0, turn = 0, oceanStart = 0;
};

WholeFlightPlan MakePlan()
{
    WholeFlightPlan p;
    const OceanPlanPoint a{"55N030W", 55.0, -30.0}, b{"55N035W", 55.0, -35.0}, c{"54N065W", 54.0, -65.0};
    const Point half = Between({a.latitude, a.longitude}, {b.latitude, b.longitude}, 0.5);
    const Point bend = Moved({c.latitude, c.longitude},
                             std::fmod(Course({c.latitude, c.longitude}, {b.latitude, b.longitude}) + 180.0, 360.0) - 30.0,
                             500000.0);
    p.points = {kShannonToOttawa[0], kShannonToOttawa[1], kShannonToOttawa[2], kShannonToOttawa[3], a,
                {"STRAIT", half.latitude, half.longitude}, b, c, {"BEND", bend.latitude, bend.longitude},
                {"47N073W", 47.0, -73.0}, {"46N074W", 46.0, -74.0}, kShannonToOttawa.back()};
    p.straight = 5;
    p.oceanStart = 6;
    p.turn = 7;
    return p;
}

struct FlightFigures {
    double groundTrip = 0.0;         // kg, predicted before take-off
    double efobAtTopOfClimb = -1.0;  // kg, destination EFOB as the T/C is passed
    double landed = 0.0;             // kg on board 2 km from the destination
    double worstEtpNm = 0.0;         // NM, the ETP's largest distance from equal time
    int recomputes = 0;
};

class WholeFlightTest : public PerfOceanPlanFixture {
protected:
    // A wind as the crew types it on the wind page: where it blows from.
    void EnterCruiseWind(double fromDegrees, double knots)
    {
        SetCruiseWind(std::fmod(fromDegrees + 180.0, 360.0), knots);
    }

    // The origin's predicted ETA, the first reference's time.
    int departureEta = 0;

    // Everything a crew would see wrong on this recompute, one line a fault.
    std::string Judge(FlightFigures& figures)
    {
        std::ostringstream faults;
        const int n = route->GetNumberOfWayPoints();
        CWayPoint* destination = Destination();
        if (destination == nullptr)
            return "no destination";
        // EFOBs positive and falling along the plan.
        double last = 1e12;
        for (int s = 1; s < n; ++s) {
            CWayPoint* w = At(s);
            if (w == nullptr)
                continue;
            if (!(w->GetEfob() > 0.0))
                faults << w->GetName() << " EFOB " << w->GetEfob() << "\n";
            if (w->GetEfob() > last + 1.0)
                faults << w->GetName() << " EFOB " << w->GetEfob() << " above the one before, " << last << "\n";
            last = w->GetEfob();
            if (w == destination)
                break;
        }
        // T/C before T/D.
        const int toc = route->FindTopOfClimbSlot(), tod = route->FindTopOfDescentSlot();
        if (toc > 0 && tod > 0 && !(toc < tod && At(toc)->GetCumDistance() < At(tod)->GetCumDistance()))
            faults << "T/C in slot " << toc << " after the T/D in slot " << tod << "\n";
        // Placed points between their leg's two waypoints, on its great circle.
        for (int s = 1; s < n; ++s) {
            CWayPoint* w = At(s);
            if (w == nullptr || !IsPlaced(w->GetType()))
                continue;
            int before = s - 1, after = s + 1;
            while (before > 0 && IsPlaced(At(before)->GetType()))
                --before;
            while (after < n - 1 && IsPlaced(At(after)->GetType()))
                ++after;
            CWayPoint* a = At(before);
            CWayPoint* b = At(after);
            if (a == nullptr || b == nullptr)
                continue;
            const double excess = Distance(Where(*a), Where(*w)) + Distance(Where(*w), Where(*b)) - Distance(Where(*a), Where(*b));
            if (!(excess < 100.0))
                faults << w->GetName() << " " << excess / 2.0 << " m off its leg " << a->GetName() << "-"
                       << b->GetName() << "\n";
        }
        // The ETP at equal time: halfway between the origin's and the
        // destination's predicted times, found along the plan's legs.
        const int etp = route->FindFirstSlotOfType(ETP_WAYPOINT);
        if (etp > 0) {
            const double middle = (departureEta + destination->GetEta()) / 2.0;
            CWayPoint* a = nullptr;
            for (int s = 0; s < n; ++s) {
                CWayPoint* b = At(s);
                if (b == nullptr || b->GetType() == ETP_WAYPOINT)
                    continue;
                if (a != nullptr && a->GetEta() <= middle && b->GetEta() > middle) {
                    // Back from b along the leg at its ground speed: the FROM waypoint's
                    // time is the present one, not the time it was passed.
                    const Point equal =
                        Moved(Where(*b), Course(Where(*b), Where(*a)), (b->GetEta() - middle) * a->GetGroundSpeed());
                    const double nm = Distance(equal, Where(*At(etp))) * kMetresToNm;
                    figures.worstEtpNm = std::max(figures.worstEtpNm, nm);
                    if (nm > kEtpTolerance)
                        faults << "ETP " << nm << " NM from equal time, between " << a->GetName() << " and "
                               << b->GetName() << "\n";
                    break;
                }
                a = b;
                if (b == destination)
                    break;
            }
        }
        // The descent intercept on the ND lies on a leg of the plan.
        if (page->interceptLatitude > -90.0f) {
            const Point p{page->interceptLatitude, page->interceptLongitude};
            double best = 1e12;
            for (int s = 0; s + 1 < n; ++s)
                if (At(s) != nullptr && At(s + 1) != nullptr)
                    best = std::min(best, Distance(Where(*At(s)), p) + Distance(p, Where(*At(s + 1))) -
                                              Distance(Where(*At(s)), Where(*At(s + 1))));
            if (!(best < 100.0))
                faults << "descent intercept " << best / 2.0 << " m off the plan\n";
        }
        ++figures.recomputes;
        return faults.str();
    }

    // What changes with every recompute: the pseudo waypoints made again and the fuel.
    std::string Signature()
    {
        std::ostringstream out;
        for (const int kind : {TOC_WAYPOINT, TOD_WAYPOINT, ETP_WAYPOINT}) {
            const int s = route->FindFirstSlotOfType(kind);
            out << (s > 0 ? At(s)->GetUniqueId() : 0) << " ";
        }
        out << page->tripFuel << " " << page->destinationEfob;
        return out.str();
    }

    FlightFigures Fly(const WholeFlightPlan& plan, double windFrom, double windKnots)
    {
        FlightFigures figures;
        departureTime = 10 * 3600;
        StartPlan(plan.points);
        route->SetReferenceWaypoint(plan.points.front().ident, 0);
        route->SetReferenceWaypoint(plan.points.back().ident, 1);
        // The origin and destination airports, as the route cycle sets them by default.
        page->etpReferenceIsAirport = 1;
        if (windKnots > 0.0)
            EnterCruiseWind(windFrom, windKnots);
        Settle();
        figures.groundTrip = page->tripFuel;
        departureEta = At(0)->GetEta();
        EXPECT_GT(route->FindTopOfClimbSlot(), 0);
        EXPECT_GT(route->FindTopOfDescentSlot(), 0);
        EXPECT_GT(route->FindFirstSlotOfType(ETP_WAYPOINT), 0);
        std::string seen = Signature();
        EXPECT_EQ(Judge(figures), "") << "on the ground";
        FlyToDestination(
            [&](const waypoint& passed, double) {
                if (passed.kind == TOC_WAYPOINT)
                    figures.efobAtTopOfClimb = page->destinationEfob;
            },
            [&](double t) {
                const std::string now = Signature();
                if (now == seen)
                    return;
                seen = now;
                EXPECT_EQ(Judge(figures), "") << "at " << t << " s, wind " << windKnots << " kt from " << windFrom;
            },
            5.0);
        figures.landed = page->fuelOnBoard;
        return figures;
    }
};

TEST_F(WholeFlightTest, FlownWholeEveryRecomputeHolds)
{
    const WholeFlightPlan plan = MakePlan();
    const Point ocean[2] = {{plan.points[6].latitude, plan.points[6].longitude},
                            {plan.points[7].latitude, plan.points[7].longitude}};
    ASSERT_GT(Distance(ocean[0], ocean[1]), 1800000.0);

    // The turns a crew sees drawn: 30 degrees at 54N065W, none on the straight point.
    StartPlan(plan.points);
    Settle();
    const int turn = route->FindSlotByName("54N065W"), straight = route->FindSlotByName("STRAIT");
    ASSERT_GT(turn, 1);
    ASSERT_GT(straight, 1);
    CWayPoint* intoTurn = At(turn - 1);
    CWayPoint* turning = At(turn);
    ASSERT_STREQ(turning->GetName(), "54N065W");
    ASSERT_GT(intoTurn->GetTurnDistance(), 0.0);
    const double drawn = TurnAt(Of(intoTurn->GetCurveStart()), Where(*turning), Of(intoTurn->GetCurveEnd()));
    EXPECT_NEAR(drawn, -30.0, 1.0) << "the curve's ends at 54N065W";
    CWayPoint* intoStraight = At(straight - 1);
    EXPECT_EQ(intoStraight->GetCurveRadius(), 0.0) << "a point on one great circle";
    EXPECT_EQ(Distance(Of(intoStraight->GetCurveStart()), Of(intoStraight->GetCurveEnd())), 0.0);

    // A step asked 2 km before the ocean leg's end lands 2 km before it, one
    // asked beyond it at its end, never past it.
    const int oceanSlot = route->FindSlotByName("55N035W");
    const Point oceanEnd = Where(*At(oceanSlot + 1));
    for (const double short_ : {2000.0, -5000.0}) {
        const double along = At(oceanSlot)->GetLegDistance() - short_;
        ASSERT_TRUE(route->InsertGeograqphicStep(0, true, oceanSlot, along, 37000.0 * kMetresPerFoot)) << short_;
        CWayPoint* step = At(oceanSlot + 1);
        ASSERT_EQ(step->GetType(), STEP_CLIMB_WAYPOINT);
        EXPECT_NEAR(Distance(Where(*step), oceanEnd), std::max(short_, 0.0), 50.0) << short_;
        EXPECT_LT(Distance(Where(*At(oceanSlot)), Where(*step)), Distance(Where(*At(oceanSlot)), oceanEnd) + 1.0);
        route->DeleteWayPoint(oceanSlot + 1);
    }

    const struct {
        const char* name;
        double from, knots;
    } winds[] = {{"calm", 0.0, 0.0}, {"head", 270.0, 80.0}, {"tail", 90.0, 80.0}};
    FlightFigures flown[3];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(winds[i].name);
        flown[i] = Fly(plan, winds[i].from, winds[i].knots);
        EXPECT_GT(flown[i].recomputes, 5);
        ASSERT_GT(flown[i].efobAtTopOfClimb, 0.0) << "no T/C passed";
        EXPECT_NEAR(flown[i].landed, flown[i].efobAtTopOfClimb, 1000.0);
    }
    EXPECT_GT(flown[1].groundTrip, flown[0].groundTrip + 1000.0) << "a head wind costs fuel";
    EXPECT_LT(flown[2].groundTrip, flown[0].groundTrip - 1000.0) << "a tail wind saves fuel";
}

}  // namespace
