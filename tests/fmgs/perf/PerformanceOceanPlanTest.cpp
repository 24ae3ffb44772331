// Shannon to Ottawa predicted through the route and performance managers as
// the model cycles them, judged as a crew reads the FUEL PRED and F-PLN pages.
#include "PerfOceanPlanFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

struct Prediction {
    double trip;  // kg
    int eta;      // s from the start
};

class OceanPlanTest : public PerfOceanPlanFixture {
protected:
    Prediction Predict(const std::vector<OceanPlanPoint>& points, double windDirection = 0.0, double windKnots = 0.0)
    {
        StartPlan(points);
        if (windKnots > 0.0)
            SetCruiseWind(windDirection, windKnots);
        Settle();
        return {page->tripFuel, Destination() != nullptr ? Destination()->GetEta() : 0};
    }
};

// The cruise wind changes the time flown; the engines burn by the hour, so
// the trip fuel changes with the time.
TEST_F(OceanPlanTest, TripFuelFollowsTheTimeTheWindAdds)
{
    const Prediction calm = Predict(kShannonToOttawa);
    ASSERT_GT(calm.eta, 5 * 3600);
    const double calmRate = calm.trip / calm.eta;
    for (const double direction : {90.0, 270.0}) {
        const Prediction wind = Predict(kShannonToOttawa, direction, 80.0);
        const double addedTime = wind.eta - calm.eta;
        EXPECT_GT(std::abs(addedTime), 0.1 * calm.eta) << "80 kt along the track moves the ETA " << direction;
        // Climb and descent take the same time in a cruise wind, so the added
        // fuel is the cruise's, a little below the plan's mean rate.
        EXPECT_NEAR(wind.trip - calm.trip, 0.85 * calmRate * addedTime, 0.15 * calmRate * std::abs(addedTime))
            << "wind from " << direction << ": trip " << wind.trip << " kg, ETA " << wind.eta << " s; calm "
            << calm.trip << " kg, " << calm.eta << " s";
    }
}

// A long ocean leg burns whole: a point added halfway along its own great
// circle changes neither the distance nor the fuel.
TEST_F(OceanPlanTest, ALongLegBurnsWhole)
{
    const Prediction whole = Predict(kShannonToOttawa);
    std::vector<OceanPlanPoint> split = kShannonToOttawa;
    ASSERT_STREQ(split[5].ident, "55N035W");
    split.insert(split.begin() + 6, HalfWay(split[5], split[6], "HALF"));
    const Prediction halved = Predict(split);
    EXPECT_NEAR(halved.eta, whole.eta, 60);
    EXPECT_NEAR(halved.trip, whole.trip, 0.003 * whole.trip);
}

}  // namespace

namespace {

// Shannon to Ottawa with points every 0.3 degrees of longitude: n points in all.
std::vector<OceanPlanPoint> DenseAtlanticPlan(int n, std::vector<std::string>& names)
{
    const OceanPlanPoint& a = kShannonToOttawa.front();
    const OceanPlanPoint& b = kShannonToOttawa.back();
    names.resize(static_cast<std::size_t>(n));
    std::vector<OceanPlanPoint> points{a};
    for (int i = 1; i + 1 < n; ++i) {
        const double f = static_cast<double>(i) / (n - 1);
        names[static_cast<std::size_t>(i)] = "P" + std::to_string(i);
        points.push_back({names[static_cast<std::size_t>(i)].c_str(), a.latitude + f * (b.latitude - a.latitude),
                          a.longitude + f * (b.longitude - a.longitude)});
    }
    points.push_back(b);
    return points;
}

// A plan that fills the table leaves no slot for its T/C or T/D: the crew is
// told and sees no trip fuel, never a part of the profile or a capped figure.
TEST_F(OceanPlanTest, AFullPlanShowsNoPredictions)
{
    const struct {
        int points;
        bool full;
    } cases[] = {{200, false}, {CRouteManager::kSlots - 2, true}};
    for (const auto& c : cases) {
        std::vector<std::string> names;
        StartPlan(DenseAtlanticPlan(c.points, names));
        Settle();
        char message[32] = {};
        const bool posted = manager->GetPerfMessage(message, sizeof message, nullptr);
        const bool profile = route->FindTopOfClimbSlot() > 0 && route->FindTopOfDescentSlot() > 0;
        if (c.full) {
            EXPECT_FALSE(profile) << c.points;
            EXPECT_TRUE(posted) << c.points;
            EXPECT_STREQ(message, "PREDICTIONS NOT AVAIL") << c.points;
            EXPECT_EQ(page->predictionsUnavailable, 1) << c.points;
            EXPECT_EQ(page->tripFuel, 0.0) << c.points;
            EXPECT_EQ(page->tripTime, 0) << c.points;
        } else {
            EXPECT_TRUE(profile) << c.points;
            EXPECT_FALSE(posted) << message;
            EXPECT_EQ(page->predictionsUnavailable, 0) << c.points;
            EXPECT_GT(page->tripFuel, 30000.0) << c.points;
            EXPECT_LT(page->tripFuel, 70000.0) << c.points;
        }
    }
}

}  // namespace
namespace {

// The leg from the runway is the take-off and the climb: flown between V2 and
// the climb speed, burning what a climb to FL100 burns at these weights.
TEST_F(OceanPlanTest, TheFirstLegIsTheTakeOffAndClimb)
{
    StartPlan(kShannonToOttawa);
    Settle();
    CWayPoint* first = At(1);
    ASSERT_NE(first, nullptr);
    ASSERT_GT(first->GetEta(), 0);
    const double knots = first->GetCumDistance() / first->GetEta() * kKnotsPerMetrePerSecond;
    EXPECT_GT(knots, 150.0) << first->GetName() << " at " << first->GetCumDistance() * kMetresToNm << " NM";
    EXPECT_LT(knots, 300.0) << first->GetName();
    double toFl100 = 0.0;
    int slot = 0;
    for (; slot < route->GetNumberOfWayPoints() - 1 && At(slot + 1)->GetEstAlt() < 10000.0 * kMetresPerFoot - 1.0; ++slot)
        toFl100 += At(slot)->GetLegFuel();
    toFl100 += At(slot)->GetLegFuel();
    // An A330 of 200 to 240 t burns 1 to 2 t from the runway to FL100, in
    // 5 to 10 minutes at the climb speeds: not the 15 t of a take-off rate.
    EXPECT_GT(toFl100, 1000.0) << "to " << At(slot + 1)->GetName();
    EXPECT_LT(toFl100, 2600.0) << "to " << At(slot + 1)->GetName();
    EXPECT_GT(At(slot + 1)->GetEta(), 300) << "to " << At(slot + 1)->GetName();
    EXPECT_LT(At(slot + 1)->GetEta(), 600) << "to " << At(slot + 1)->GetName();
}

}  // namespace

namespace {

// Flown, the fuel on board over the destination is what the plan predicted
// for it as the aircraft passed the T/C, calm or into a head wind, and the
// destination EFOB the crew watches holds within a tonne through the cruise.
TEST_F(OceanPlanTest, FlownTheDestinationEfobHolds)
{
    for (const double headWind : {0.0, 80.0}) {
        StartPlan(kShannonToOttawa);
        if (headWind > 0.0)
            SetCruiseWind(90.0, headWind);  // the direction the predictions take as head wind westbound
        Settle();
        const int groundEta = Destination()->GetEta();
        double atTopOfClimb = -1.0, lowest = 1e9, highest = -1e9;
        bool cruising = false;
        const double flown = FlyToDestination([&](const waypoint& passed, double) {
            if (passed.kind == TOC_WAYPOINT) {
                atTopOfClimb = page->destinationEfob;
                cruising = true;
            }
            if (passed.kind == TOD_WAYPOINT)
                cruising = false;
            if (cruising) {
                lowest = std::min(lowest, page->destinationEfob);
                highest = std::max(highest, page->destinationEfob);
            }
        });
        ASSERT_GT(atTopOfClimb, 0.0) << "no T/C passed, head wind " << headWind;
        EXPECT_NEAR(flown, groundEta, 0.02 * groundEta) << headWind;
        EXPECT_NEAR(page->fuelOnBoard, atTopOfClimb, 500.0) << "head wind " << headWind;
        EXPECT_LT(highest - lowest, 1000.0) << "head wind " << headWind << ": " << lowest << " to " << highest;
    }
}

}  // namespace

namespace {

// The plan right after INIT A, origin and destination only, is a flight of
// its own: a climb to a T/C, a cruise and a T/D before the destination, the
// trip and time of an A330 crossing (2,573 NM).
TEST_F(OceanPlanTest, ADirectPlanClimbsCruisesAndDescends)
{
    StartPlan({kShannonToOttawa.front(), kShannonToOttawa.back()});
    Settle();
    const int toc = route->FindTopOfClimbSlot();
    const int tod = route->FindTopOfDescentSlot();
    ASSERT_GT(toc, 0);
    ASSERT_GT(tod, toc);
    const double length = Destination()->GetCumDistance() * kMetresToNm;
    const double tocNm = At(toc)->GetCumDistance() * kMetresToNm;
    const double todNm = length - At(tod)->GetCumDistance() * kMetresToNm;
    EXPECT_GT(tocNm, 50.0);
    EXPECT_LT(tocNm, 200.0);
    EXPECT_GT(todNm, 30.0) << "T/D before the destination";
    EXPECT_LT(todNm, 200.0) << "T/D before the destination";
    EXPECT_EQ(At(toc)->GetEstAlt(), page->cruiseAltitude);
    const double hours = Destination()->GetEta() / 3600.0;
    EXPECT_GT(hours, 5.0);
    EXPECT_LT(hours, 7.0);
    EXPECT_GT(page->tripFuel, 35000.0);
    EXPECT_LT(page->tripFuel, 55000.0);
    EXPECT_NEAR(page->destinationEfob, 70000.0 - page->tripFuel, 1.0);
    EXPECT_EQ(page->predictionsUnavailable, 0);
}

}  // namespace

namespace {

// The descent from the T/D follows the same tables whatever the legs: the
// direct plan starts down where the plan split on its own great circle does.
TEST_F(OceanPlanTest, ADirectPlanDescendsWhereASplitOneDoes)
{
    const OceanPlanPoint& origin = kShannonToOttawa.front();
    const OceanPlanPoint& destination = kShannonToOttawa.back();
    double todNm[2] = {};
    for (int split = 0; split < 2; ++split) {
        std::vector<OceanPlanPoint> points{origin, destination};
        if (split == 1)
            points.insert(points.begin() + 1, HalfWay(origin, destination, "HALF"));
        StartPlan(points);
        Settle();
        const int tod = route->FindTopOfDescentSlot();
        ASSERT_GT(tod, 0) << split;
        todNm[split] = (Destination()->GetCumDistance() - At(tod)->GetCumDistance()) * kMetresToNm;
    }
    EXPECT_NEAR(todNm[0], todNm[1], 3.0) << "T/D before the destination, direct and split";
}

}  // namespace
