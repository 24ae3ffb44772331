// Shannon to Ottawa predicted through the route and performance managers as
// the model cycles them, judged as a crew reads the FUEL PRED and F-PLN pages.
#include "PerfOceanPlanFixture.h"

#include <cmath>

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
