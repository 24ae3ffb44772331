/*
 * Checks the fuel arithmetic of the performance manager: entries, burn rates, leg fuels, the chain
 * of estimated fuel along the route, the block fuel planning and the hold exit time. Quantity
 * entries go in as tonnes, while the page record holds kilograms, so the tests write or read page
 * fields directly and compare them with hand-worked numbers. Leg fuels come from burn rate times
 * leg time, the trip sums them, and required and extra fuel build on the trip. That order matters
 * wherever a test calls the steps one by one instead of running whole cycles. The last fixture
 * flies a real hold through the route manager.
 */
#include "PerfPlanFixture.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using PM = CPerformanceManager;

// NaN compares false with everything, so a plain range check lets it through. The tests feed it in
// to show that a NaN entry or time ends as zero or leaves the stored fuel alone.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Adds route predictions to the plan fixture. Leg time is distance over ground speed, so without a
// predicted speed and phase the leg fuels would have nothing to work from.
struct FuelFixture : PerfPlanFixture {
    // The predictions the climb, cruise and descent would leave: ALPHA in the
    // climb, BRAVO in the cruise, CHARL in the descent, all at 200 m/s.
    void Predict()
    {
        // The target is a Mach number for the cruise leg (0.82) and a speed in m/s for the other
        // two (150). The burn rate code reads the same field both ways, so the magnitude has to
        // suit the phase.
        const struct {
            int slot;
            waypoint_pof phase;
            double altitude;
            double target;
        } legs[] = {{1, POF_CLIMB, 3000.0, 150.0}, {2, POF_CRUISE, 11000.0, 0.82}, {3, POF_DESCENT, 6000.0, 150.0}};
        for (const auto& l : legs) {
            CWayPoint* w = route->GetWayPoint(l.slot);
            // The ASSERT macros return from the enclosing function, which must be void. A failure
            // here therefore ends Predict but not the test that called it.
            ASSERT_NE(w, nullptr);
            w->SetPhase(l.phase);
            w->SetEstAlt(l.altitude);
            ASSERT_TRUE(w->SetTgtVtas(200.0));
            w->SetTgtSpeedValue(l.target);
            // Guards the later fuel checks: with a leg time near zero, products such as 2.94 *
            // time would match without proving anything.
            ASSERT_GT(w->GetLegTime(), 100.0) << l.slot;
        }
    }

    // Returns null for a slot outside the plan, which LegFuelByWaypointKind relies on for slot 9.
    // The waypoint stays owned by the route.
    CWayPoint* At(int slot) { return route->GetWayPoint(slot); }
};

TEST_F(FuelFixture, FuelToTimeByAircraft)
{
    // Times are hours * 100 + minutes. The long A330 rows fit (fuel - 8000) / 7000 hours: 22,000
    // kg gives 2.0 h, or 200. The short ones fit (fuel - 10500) / 7000 with a floor of half an
    // hour: 21,000 kg gives 1.5 h, or 130, and 5,000 kg gives 30. The A320 burns about 2,439 kg/h,
    // so 1,000 kg lasts 24 minutes, the short form adds 15 to make 39, and both forms stop at 7 h.
    const struct {
        bool a320;
        double fuel;
        bool isShort;
        int hhmm;
    } cases[] = {
        {false, 30000.0, false, 308},  // 3.142857 h, minutes truncated
        {false, 14000.0, true, 30},    {false, 5000.0, true, 30},   {false, 21000.0, true, 130},
        {false, 22000.0, false, 200},  {false, 500000.0, false, 1600},  // limited to 16 h
        {false, 0.5, true, 0},         {false, kNaN, false, 0},     {true, 20000.0, false, 700},
        {true, 20000.0, true, 700},    {true, 1000.0, false, 24},   {true, 1000.0, true, 39},
    };
    for (const auto& c : cases) {
        // The manager keeps its aircraft type from row to row, so each row selects its own type
        // before it converts.
        c.a320 ? manager->SetA320Performance() : manager->SetA330Performance();
        EXPECT_EQ(manager->FuelToTime(c.fuel, c.isShort), c.hhmm) << c.a320 << " " << c.fuel << " " << c.isShort;
    }
}

TEST_F(FuelFixture, BlockFuelIsLimitedToTheTanksFuelOnBoardIsNot)
{
    // 150 t is cut to the 111,000 kg tank limit, and the entry also sets the fuel on board. The
    // reverse does not hold: setting the fuel on board to 150 t below keeps the full 150,000 kg
    // and leaves the block fuel as it was.
    manager->SetBlockFuel(150.0);
    EXPECT_DOUBLE_EQ(page->blockFuel, 111000.0);
    EXPECT_DOUBLE_EQ(page->fuelOnBoard, 111000.0);
    EXPECT_DOUBLE_EQ(manager->GetBlockFuel(), 111000.0);
    EXPECT_DOUBLE_EQ(manager->GetFuelOnBoardKg(), 111000.0);
    manager->SetFuelOnBoard(150.0);
    EXPECT_DOUBLE_EQ(page->fuelOnBoard, 150000.0);
    EXPECT_DOUBLE_EQ(manager->GetFuelOnBoard(), 150000.0);
    EXPECT_DOUBLE_EQ(page->blockFuel, 111000.0);
    // A NaN block entry is stored as zero, so it cannot spread into the sums built on the block
    // fuel.
    manager->SetBlockFuel(kNaN);
    EXPECT_DOUBLE_EQ(page->blockFuel, 0.0);
    manager->SetTaxiFuel(0.3);
    EXPECT_DOUBLE_EQ(page->taxiFuel, 300.0);
}

TEST_F(FuelFixture, RouteReserveAsPercentOrQuantity)
{
    // A percentage is taken of the trip fuel: 5 % of 20,000 kg is 1,000 kg. A quantity is turned
    // back into a percentage of the trip, or of the block fuel when the trip is too small to use:
    // with a 50 kg trip, 1,000 / 40,000 gives 2.5 %. When neither is usable the quantity is still
    // stored and the percentage becomes -1.
    const struct {
        double trip, block, value;
        bool asPercent;
        double reserve, percent;
    } cases[] = {
        {20000.0, 0.0, 5.0, true, 1000.0, 5.0},    {20000.0, 0.0, 1.0, false, 1000.0, 5.0},
        {50.0, 40000.0, 1.0, false, 1000.0, 2.5},  {0.0, 0.0, 1.0, false, 1000.0, -1.0},
        {0.0, 50.0, 2.0, false, 2000.0, -1.0},
    };
    for (const auto& c : cases) {
        page->tripFuel = c.trip;
        page->blockFuel = c.block;
        manager->SetRouteReserve(c.value, c.asPercent);
        EXPECT_DOUBLE_EQ(page->routeReserveFuel, c.reserve) << c.trip << " " << c.value;
        EXPECT_DOUBLE_EQ(page->routeReservePercent, c.percent) << c.trip << " " << c.value;
        EXPECT_EQ(page->routeReserveAsPercent, c.asPercent ? 1 : 0);
    }
    // Re-applied after a new trip: the percentage follows it, the quantity stays.
    page->tripFuel = 20000.0;
    // RefreshRouteReserve works from the form that was typed last. With 5 % entered, a 30,000 kg
    // trip moves the reserve to 1,500 kg. With 1.2 t entered, the reserve stays at 1,200 kg and
    // the percentage becomes 1,200 / 40,000 = 3 %.
    manager->SetRouteReserve(5.0, true);
    page->tripFuel = 30000.0;
    manager->RefreshRouteReserve();
    EXPECT_DOUBLE_EQ(page->routeReserveFuel, 1500.0);
    manager->SetRouteReserve(1.2, false);
    page->tripFuel = 40000.0;
    manager->RefreshRouteReserve();
    EXPECT_DOUBLE_EQ(page->routeReserveFuel, 1200.0);
    EXPECT_DOUBLE_EQ(page->routeReservePercent, 3.0);
}

TEST_F(FuelFixture, AlternateFuelEntryNeedsAnAlternateAirport)
{
    // An empty or blank field and NONE, even with a space before or inside it, count as no
    // alternate, so the fuel entry is refused.
    const struct {
        const char* ident;
        bool accepted;
    } cases[] = {{"", false}, {"NONE", false}, {" NONE", false}, {"N ONE", false}, {"    ", false},
                 {"EGLL", true}, {"LFPGX", true}};
    for (const auto& c : cases) {
        // Starting from cleared fuel lets a refused entry show as zero instead of the 4,200 kg
        // left by an accepted row.
        manager->ClearAlternateFuel();
        std::memset(page->alternateIdent, 0, sizeof page->alternateIdent);
        // Copies the characters without a terminator and never past the field, so an ident as long
        // as the field fills it completely. The memset before it removes what a longer ident left
        // behind.
        std::memcpy(page->alternateIdent, c.ident, std::min(std::strlen(c.ident), sizeof page->alternateIdent));
        EXPECT_EQ(manager->SetAlternateFuel(4.2), c.accepted) << c.ident;
        EXPECT_DOUBLE_EQ(page->alternateFuel.fuel, c.accepted ? 4200.0 : 0.0) << c.ident;
        EXPECT_EQ(page->alternateFuel.fuelEntered, c.accepted ? 1 : 0);
        // An accepted fuel quantity marks the time as -1, meaning no time goes with it. A refused
        // one leaves the zero from the clear.
        EXPECT_EQ(page->alternateFuel.time, c.accepted ? -1 : 0);
    }
    manager->ClearAlternateFuel();
    EXPECT_DOUBLE_EQ(page->alternateFuel.fuel, 0.0);
    EXPECT_EQ(page->alternateFuel.fuelEntered, 0);
    EXPECT_EQ(page->alternateFuel.time, 0);
}

TEST_F(FuelFixture, FinalFuelAsQuantityOrTime)
{
    // A quantity in tonnes gets its time from the short scale of FuelToTime: 16,000 kg gives
    // (16000 - 10500) / 7000 h, which is 47 minutes. A time entry skips that scale and multiplies
    // by the burn: 0.75 h * 7,000 kg/h = 5,250 kg.
    const struct {
        bool a320;
        double value;
        bool asTime;
        double fuel;
        int hhmm;
    } cases[] = {
        {false, 2.5, false, 2500.0, 30},  {false, 16.0, false, 16000.0, 47},
        // A time is kept as typed and burns at 7,000 kg/h (A330) or 2,439 kg/h (A320).
        {false, 0.5, true, 3500.0, 30},   {false, 0.75, true, 5250.0, 45},
        {false, 1.0 / 3.0, true, 2333.333333, 20},  {false, 1.5, true, 10500.0, 130},
        {false, 0.0, true, 0.0, 0},       {true, 0.75, true, 1829.268293, 45},
    };
    for (const auto& c : cases) {
        c.a320 ? manager->SetA320Performance() : manager->SetA330Performance();
        manager->SetFinalFuel(c.value, c.asTime);
        // The tolerance of a gram is tight enough to tell the A320 rate from a flat 2,439 kg/h:
        // 0.75 h must give 1,829.268 kg, while the rounded rate would give 1,829.25.
        EXPECT_NEAR(page->finalFuel.fuel, c.fuel, 1e-3) << c.value << " " << c.asTime;
        EXPECT_EQ(page->finalFuel.time, c.hhmm) << c.value << " " << c.asTime;
        EXPECT_EQ(page->finalFuel.fuelEntered, c.asTime ? 0 : 1);
        EXPECT_EQ(page->finalFuel.timeEntered, c.asTime ? 1 : 0);
    }
    // Below the shortest time the fuel scale gives, the fuel still follows the time.
    manager->SetA330Performance();
    // Starting at zero makes the first comparison also prove that 0.1 h gives some fuel. All three
    // times lie under the 30 minute floor of the short scale, where converting back through that
    // scale would give one fuel for all of them.
    double last = 0.0;
    for (const double hours : {0.1, 0.25, 0.4}) {
        manager->SetFinalFuel(hours, true);
        EXPECT_GT(page->finalFuel.fuel, last) << hours;
        last = page->finalFuel.fuel;
    }
}

TEST_F(FuelFixture, ResetRestoresTheDefaults)
{
    // Every field gets a value that differs from its default first, so a field the reset forgot
    // would show up.
    page->fuelOnBoard = page->blockFuel = page->tripFuel = 12345.0;
    page->alternateFuel = {3000.0, 1, 45, 1};
    page->finalFuel = {2000.0, 1, 20, 1};
    page->fuelPlanningState = 3;
    page->fuelPlanningActive = 1;
    page->routeReserveAsPercent = 1;
    page->holdExitTime = 77;
    manager->ResetFuelData();
    EXPECT_DOUBLE_EQ(page->fuelOnBoard, 0.0);
    EXPECT_DOUBLE_EQ(page->blockFuel, 0.0);
    EXPECT_DOUBLE_EQ(page->tripFuel, 0.0);
    // Not everything returns to zero: the taxi fuel goes to 200 kg and the final fuel to 1,000 kg.
    // That final fuel counts as a default, with no time and neither entry flag set.
    EXPECT_DOUBLE_EQ(page->taxiFuel, 200.0);
    EXPECT_DOUBLE_EQ(page->finalFuel.fuel, 1000.0);
    EXPECT_EQ(page->finalFuel.time, 0);
    EXPECT_EQ(page->finalFuel.fuelEntered + page->finalFuel.timeEntered, 0);
    EXPECT_DOUBLE_EQ(page->alternateFuel.fuel, 0.0);
    EXPECT_EQ(page->alternateFuel.fuelEntered, 0);
    EXPECT_EQ(page->fuelPlanningState, 0);
    EXPECT_EQ(page->fuelPlanningActive, 0);
    EXPECT_EQ(page->routeReserveAsPercent, 0);
    EXPECT_EQ(page->holdExitTime, 0);
}

TEST_F(FuelFixture, BurnFollowsTheHostFuelFlow)
{
    page->fuelOnBoard = 20000.0;
    page->fmsInputs.fuelValue = 19876.0f;
    page->fmsInputs.fuelFlow = 0.0f;
    // With no host flow the call still succeeds and burns nothing. The fuel quantity reported by
    // the host is only copied to hostFuelOnBoard and does not replace the manager's own fuel on
    // board.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(manager->BurnFuel(1.0, 1.0));
    EXPECT_DOUBLE_EQ(page->fuelOnBoard, 20000.0);
    EXPECT_DOUBLE_EQ(page->hostFuelOnBoard, 19876.0);

    // The host flow is in kg/h: 7,200 is 2 kg/s, so 20 s burn 40 kg, and a factor of 2 burns 80. A
    // time step that is tiny or NaN is rejected with false. A NaN flow returns true but burns
    // nothing, and a negative flow adds fuel up to the 111,000 kg limit.
    const struct {
        float flow;
        double dt, factor, fob, after;
        bool burnt;
    } cases[] = {
        {7200.0f, 20.0, 1.0, 20000.0, 19960.0, true},
        {7200.0f, 20.0, 2.0, 20000.0, 19920.0, true},
        {7200.0f, 0.00005, 1.0, 20000.0, 20000.0, false},
        {7200.0f, 20.0, 1.0, 10.0, 0.0, true},  // never below empty
        {-7200.0f, 20.0, 1.0, 110990.0, 111000.0, true},  // nor above the tanks
        {std::numeric_limits<float>::quiet_NaN(), 20.0, 1.0, 20000.0, 20000.0, true},
        {7200.0f, kNaN, 1.0, 20000.0, 20000.0, false},
    };
    for (const auto& c : cases) {
        page->fuelOnBoard = c.fob;
        page->fmsInputs.fuelFlow = c.flow;
        EXPECT_EQ(manager->BurnFuel(c.dt, c.factor), c.burnt) << c.flow << " " << c.dt;
        EXPECT_DOUBLE_EQ(page->fuelOnBoard, c.after) << c.flow << " " << c.dt << " " << c.factor;
    }
}

TEST_F(FuelFixture, BurnRateByPhaseWeightSpeedAndAltitude)
{
    // Rates are in kg/s. The A330 approach scales with weight and speed: half of both takes 4.62
    // to a quarter, 1.155. Take-off falls with altitude, to half of 7.0 at 49,500 m. An unknown
    // phase such as 42 burns like POF_NONE. The A320 formula gives kg/h before the division by
    // 3,600 and loses 138 per 1,000 m: in descent at 11,000 m, 15 * 58 - 1,518 would be negative,
    // so the rate stops at zero.
    const struct {
        bool a320;
        int phase;
        double weight, speed, altitude, rate;
    } cases[] = {
        {false, POF_TAKEOFF, 100000.0, 50.0, 0.0, 7.0},
        {false, POF_CLIMB, 100000.0, 50.0, 3000.0, 2.94},
        {false, POF_DESCENT, 250000.0, 200.0, 9000.0, 1.47},
        {false, POF_APPROACH, 250000.0, 200.0, 0.0, 4.62},
        {false, POF_APPROACH, 125000.0, 100.0, 0.0, 1.155},
        {false, POF_APPROACH, 10000.0, 10.0, 0.0, 0.3696},  // speed and weight terms at their floors
        {false, POF_CLIMB_LEVEL, 300000.0, 300.0, 0.0, 4.2},
        {false, POF_NONE, 200000.0, 200.0, 0.0, 1.4},
        {false, 42, 200000.0, 200.0, 0.0, 1.4},
        {false, POF_TAKEOFF, 100000.0, 50.0, 49500.0, 3.5},
        {true, POF_CLIMB, 90000.0, 200.0, 0.0, 2.0 * 65.0 * 58.0 / 3600.0},
        {true, POF_CLIMB, 45000.0, 100.0, 1000.0, 2.0 * (65.0 * 0.25 * 58.0 - 138.0) / 3600.0},
        {true, POF_DESCENT, 45000.0, 100.0, 0.0, 2.0 * 15.0 * 58.0 / 3600.0},
        {true, POF_DESCENT, 70000.0, 200.0, 11000.0, 0.0},  // no fuel gained high in the descent
        {true, POF_NONE, 70000.0, 200.0, 1000.0, 2.0 * (20.0 * 58.0 - 138.0) / 3600.0},
    };
    for (const auto& c : cases) {
        c.a320 ? manager->SetA320Performance() : manager->SetA330Performance();
        EXPECT_NEAR(manager->GetBurnRate({c.phase, c.weight, c.speed, c.altitude, 0.8}), c.rate, 1e-9)
            << c.a320 << " phase " << c.phase << " weight " << c.weight;
    }
    // The cruise burns what the tables give for the target Mach.
    manager->SetA330Performance();
    EXPECT_DOUBLE_EQ(manager->GetBurnRate({POF_CRUISE, 210000.0, 240.0, 11000.0, 0.82}),
                     manager->a330Tables.GetFuelFlow(210000.0, 11000.0, 0.82));
    // A low cruise flown at a CAS burns what its Mach burns, not the top Mach of the tables.
    const double mach = manager->atmosphere.MachFromTas(manager->atmosphere.TasFromCas(140.0, 5000.0), 5000.0);
    ASSERT_LT(mach, 0.75);
    EXPECT_DOUBLE_EQ(manager->GetBurnRate({POF_CRUISE, 210000.0, 200.0, 5000.0, 140.0}),
                     manager->a330Tables.GetFuelFlow(210000.0, 5000.0, mach));
    EXPECT_LT(manager->GetBurnRate({POF_CRUISE, 210000.0, 200.0, 5000.0, 140.0}),
              manager->a330Tables.GetFuelFlow(210000.0, 5000.0, 0.86));
    manager->SetA320Performance();
    EXPECT_DOUBLE_EQ(manager->GetBurnRate({POF_CRUISE, 70000.0, 230.0, 11000.0, 0.78}),
                     manager->a320Tables.GetFuelFlow(70000.0, 11000.0, 0.78));
    // The debug interface's flow: the cruise rate only in flight phase CRUISE.
    manager->SetA330Performance();
    // GetFuelFlow takes its arguments as weight, altitude, speed and target, unlike the state
    // given to GetBurnRate. It has no phase argument and reads the phase of flight from the host
    // inputs, so the same numbers give 2.94 in the climb.
    page->fmsInputs.phaseOfFlight = PM::CRUISE;
    EXPECT_DOUBLE_EQ(manager->GetFuelFlow(210000.0, 11000.0, 240.0, 0.82),
                     manager->a330Tables.GetFuelFlow(210000.0, 11000.0, 0.82));
    page->fmsInputs.phaseOfFlight = PM::CLIMB;
    EXPECT_DOUBLE_EQ(manager->GetFuelFlow(210000.0, 11000.0, 240.0, 0.82), 2.94);
}

TEST_F(FuelFixture, LegFuelByWaypointKind)
{
    Predict();
    page->weightsBlock.zfw = 128950.0;
    // Slot 0 has no leg to compute and slot 9 lies outside the plan, so both fail. The destination
    // in slot 4 succeeds without touching its leg fuel. Writing -1 first, a value no burn
    // produces, shows whether the call stored anything.
    const struct {
        int slot;
        bool result;
        bool computed;
    } cases[] = {{0, false, false}, {1, true, true}, {2, true, true}, {4, true, false}, {9, false, false}};
    for (const auto& c : cases) {
        if (CWayPoint* w = At(c.slot))
            w->SetLegFuel(-1.0);
        EXPECT_EQ(manager->ComputeLegFuel(c.slot, true), c.result) << c.slot;
        if (CWayPoint* w = At(c.slot)) {
            EXPECT_EQ(w->GetLegFuel() != -1.0, c.computed) << c.slot;
        }
    }
    EXPECT_DOUBLE_EQ(At(1)->GetLegFuel(), 2.94 * At(1)->GetLegTime());
    // The cruise burn depends on the weight at the waypoint: its estimated fuel on board plus the
    // zero fuel weight. A change in the fuel chain therefore changes cruise leg fuels too.
    const double weight = At(2)->GetEfob() + 128950.0;
    EXPECT_DOUBLE_EQ(At(2)->GetLegFuel(),
                     manager->a330Tables.GetFuelFlow(weight, 11000.0, 0.82) * At(2)->GetLegTime());
    // A leg burns for its whole time over the ground, however long: 1,800 km
    // at 200 m/s into a 20 m/s head wind is 10,000 s.
    At(1)->SetLegDistance(1.8e6);
    At(1)->SetWind(-20.0, At(1)->GetCourse());
    manager->ComputeLegFuel(1, true);
    EXPECT_NEAR(At(1)->GetLegFuel(), 2.94 * 10000.0, 1e-6);
}

TEST_F(FuelFixture, EfobChainRunsFromTheFuelOnBoard)
{
    // Each waypoint holds the fuel of the leg that leaves it, so it is subtracted for the next
    // slot: 20,000 - 0 = 20,000 at slot 1, then minus 1,500 is 18,500, minus 900 is 17,600, and
    // minus 700 is 16,900 at the destination.
    const double legs[] = {0.0, 1500.0, 900.0, 700.0, 0.0};
    for (int i = 0; i < 5; ++i)
        At(i)->SetLegFuel(legs[i]);
    page->fuelOnBoard = 20000.0;
    page->fmsInputs.onGround = 0;
    manager->UpdateEfobIfValid();  // only on the ground
    EXPECT_DOUBLE_EQ(At(1)->GetEfob(), 0.0);
    // Calling the chain directly works in the air as well; only UpdateEfobIfValid depends on being
    // on the ground. The destination value is copied to both the performance record and the page.
    manager->ComputeWaypointEfob();
    const double efob[] = {20000.0, 20000.0, 18500.0, 17600.0, 16900.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(At(i)->GetEfob(), efob[i]) << i;
    EXPECT_DOUBLE_EQ(route->GetDestinationWaypoint()->GetEfob(), 16900.0);
    EXPECT_DOUBLE_EQ(perf->destinationEfob, 16900.0);
    EXPECT_DOUBLE_EQ(page->destinationEfob, 16900.0);

    page->fmsInputs.onGround = 1;
    // 25,000 kg minus the 3,100 kg of leg fuel leaves 21,900 kg at the destination, without a
    // separate call to rebuild the chain.
    manager->SetFuelOnBoard(25.0);  // refreshes the chain on the ground
    EXPECT_DOUBLE_EQ(perf->destinationEfob, 21900.0);
    manager->ComputeTripFuel();
    EXPECT_DOUBLE_EQ(page->tripFuel, 3100.0);
    EXPECT_EQ(page->tripTime, manager->FuelToTime(3100.0, false));
}

TEST_F(FuelFixture, RequiredAndExtraFuel)
{
    page->tripFuel = 5000.0;
    page->taxiFuel = 200.0;
    page->routeReserveFuel = 250.0;
    page->alternateFuel.fuel = 3000.0;
    page->finalFuel.fuel = 1000.0;
    page->blockFuel = 12000.0;
    page->fuelOnBoard = 10000.0;
    // Must run before ComputeExtraFuel, which subtracts its result: 5,000 + 200 + 250 + 3,000 =
    // 8,450 kg.
    manager->ComputeRequiredFuel();
    EXPECT_DOUBLE_EQ(page->requiredFuel, 8450.0);  // without the final fuel
    // The starting quantity is the block fuel on the ground and the fuel on board in the air. Less
    // the required 8,450 and the final 1,000 kg, 12,000 leaves 2,550 and 10,000 leaves 550.
    const struct {
        bool onGround;
        double extra;
    } cases[] = {{true, 2550.0}, {false, 550.0}};
    for (const auto& c : cases) {
        page->fmsInputs.onGround = c.onGround;
        manager->ComputeExtraFuel();
        EXPECT_DOUBLE_EQ(page->extraFuel.fuel, c.extra) << c.onGround;
        EXPECT_EQ(page->extraFuel.time, manager->FuelToTime(c.extra, true));
    }
}

TEST_F(FuelFixture, TheCycleKeepsLegTripAndExtraFuelUpToDate)
{
    Predict();
    page->fmsInputs.onGround = 1;
    page->taxiFuel = 200.0;
    page->finalFuel.fuel = 1000.0;
    Settle();  // a full recompute, then a whole rotation
    // The recompute takes every leg's fuel without the planning walk's running sum.
    EXPECT_DOUBLE_EQ(page->tripFuelSum, 0.0);
    EXPECT_DOUBLE_EQ(At(1)->GetLegFuel(), 2.94 * At(1)->GetLegTime());
    double legs = 0.0;
    for (int i = 0; i < 5; ++i)
        legs += At(i)->GetLegFuel();
    // Keeps the sums below from passing on a plan whose legs burn next to nothing.
    ASSERT_GT(legs, 1000.0);
    EXPECT_DOUBLE_EQ(page->tripFuel, legs);
    EXPECT_DOUBLE_EQ(page->requiredFuel, legs + 200.0);
    // On the ground this starts from the block fuel, while the destination estimate below starts
    // from the fuel on board. Both are 20,000 kg here. The final 1,000 kg counts in the extra fuel
    // but not in the required fuel.
    EXPECT_DOUBLE_EQ(page->extraFuel.fuel, 20000.0 - legs - 200.0 - 1000.0);
    EXPECT_DOUBLE_EQ(perf->destinationEfob, 20000.0 - legs);
}

TEST_F(FuelFixture, FuelPlanningWalksTheLegsSixTimesToTheRequiredBlock)
{
    Predict();
    MakeRequiredEntries();
    page->fmsInputs.onGround = 1;
    page->taxiFuel = 200.0;
    page->routeReserveFuel = 300.0;
    page->alternateFuel.fuel = 2500.0;
    // State 1 asks for a plan, 2 means the walk is running, 3 is success and 4 is failure. The
    // work is spread over cycles, one slot at a time, and a new block fuel changes the weights and
    // so the cruise burn, which is why one walk is not enough.
    page->fuelPlanningState = 1;
    int calls = 0;
    // The state is tested before the increment, so calls equals the number of cycles run when
    // state 3 appears. The limit of 200 ends the loop if the plan never finishes.
    while (page->fuelPlanningState != 3 && ++calls < 200) {
        Cycle();
        if (calls > 1 && page->fuelPlanningState == 2) {
            ASSERT_EQ(page->fuelPlanningActive, 1);
        }
    }
    ASSERT_EQ(page->fuelPlanningState, 3);
    // The start, then six walks over the four predicted slots (the destination closes the count).
    EXPECT_EQ(calls, 1 + 6 * 4);
    EXPECT_EQ(page->fuelPlanningPass, 6);
    Cycle();
    EXPECT_EQ(page->fuelPlanningActive, 0);

    double legs = 0.0;
    for (int i = 0; i < 5; ++i)
        legs += At(i)->GetLegFuel();
    EXPECT_DOUBLE_EQ(page->tripFuel, legs);
    // Four legs of 90 km or so, mostly climbing at the climb burn: a few tonnes.
    EXPECT_GT(page->tripFuel, 3000.0);
    EXPECT_LT(page->tripFuel, 8000.0);
    EXPECT_DOUBLE_EQ(page->requiredFuel, page->tripFuel + 200.0 + 300.0 + 2500.0);
    // The block only has to come within a kilogram of the required fuel, because the two settle
    // towards each other over the passes. The trip and required sums are compared exactly.
    EXPECT_NEAR(page->blockFuel, page->requiredFuel, 1.0);
    EXPECT_DOUBLE_EQ(page->fuelOnBoard, page->blockFuel);
    EXPECT_DOUBLE_EQ(perf->destinationEfob, page->fuelOnBoard - page->tripFuel);
    EXPECT_GT(At(1)->GetEfob(), At(2)->GetEfob());
    EXPECT_GT(At(2)->GetEfob(), At(3)->GetEfob());
    // The block holds no final fuel: on the ground the extra fuel is minus the final fuel.
    manager->ComputeExtraFuel();
    EXPECT_NEAR(page->extraFuel.fuel, -page->finalFuel.fuel, 1.0);
}

TEST_F(FuelFixture, FuelPlanningFailsOnAMissingWaypointOrAnOverfullTrip)
{
    // The overfull case has to come second: its long leg distances are not undone by Predict,
    // whereas the waypoint count is set afresh when planning starts.
    for (const bool overfull : {false, true}) {
        Predict();
        page->fmsInputs.onGround = 1;
        page->blockFuel = 20000.0;
        page->fuelPlanningState = 1;
        manager->PlanFuel();
        ASSERT_EQ(page->fuelPlanningState, 2);
        if (overfull) {
            // Three legs of 14,000 s at 2.94 kg/s pass 111 t.
            for (int slot = 1; slot <= 3; ++slot) {
                At(slot)->SetPhase(POF_CLIMB);
                At(slot)->SetLegDistance(200.0 * 14000.0);
            }
        } else {
            page->fuelPlanningCount = 8;  // more slots than the plan holds
        }
        for (int i = 0; i < 10 && page->fuelPlanningState == 2; ++i)
            manager->PlanFuel();
        EXPECT_EQ(page->fuelPlanningState, 4) << overfull;
        if (overfull) {
            EXPECT_DOUBLE_EQ(page->tripFuelSum, 111000.0);
        }
        manager->PlanFuel();
        EXPECT_DOUBLE_EQ(page->blockFuel, 0.0);
        EXPECT_EQ(page->fuelPlanningActive, 0);
        // Counts the call above as the first. The failed state stays for a while and returns to 0
        // on call 21, so a new plan can be requested only after that.
        int calls = 1;
        while (page->fuelPlanningState == 4 && calls < 50) {
            manager->PlanFuel();
            ++calls;
        }
        EXPECT_EQ(calls, 21) << overfull;
        EXPECT_EQ(page->fuelPlanningState, 0);
    }
}

TEST_F(FuelFixture, AlternateFuelBySegments)
{
    page->weightsBlock.landingWeight = 180000.0;
    page->greenDotTas = 120.0;
    const double climb = 2.94, descent = 1.47;
    const double cruise = manager->a330Tables.GetFuelFlow(180000.0, 5000.0, 0.77);
    // From 50 km on, the climb and the descent take 900 s each, which makes 4.41 * 900 = 3,969 kg.
    // From 100 km a cruise at 1.2 times green dot, 144 m/s, fills the time beyond those 1,800 s.
    // At 500 km that is 3,472 - 1,800 = 1,672 s; at 100 km it would be 694 - 1,800, so no cruise
    // is added.
    const struct {
        double distance;
        double fuel;
    } cases[] = {
        {40000.0, cruise * 720.0},
        {50000.0, (climb + descent) * 900.0},
        {99999.0, (climb + descent) * 900.0},
        {100000.0, (climb + descent) * 900.0},  // the cruise time comes out negative: none
        {500000.0, (climb + descent) * 900.0 + cruise * (500000.0 / 144.0 - 1800.0)},
    };
    for (const auto& c : cases) {
        manager->ComputeAlternateFuel(c.distance);
        EXPECT_NEAR(page->alternateFuel.fuel, c.fuel, 1e-6) << c.distance;
        EXPECT_EQ(page->alternateFuel.time, manager->FuelToTime(c.fuel, true)) << c.distance;
    }
    // Nothing below 10 m, for an entered alternate fuel, or before a green-dot speed exists.
    const double kept = page->alternateFuel.fuel;
    manager->ComputeAlternateFuel(5.0);
    manager->ComputeAlternateFuel(kNaN);
    page->greenDotTas = 0.0;
    manager->ComputeAlternateFuel(200000.0);
    EXPECT_DOUBLE_EQ(page->alternateFuel.fuel, kept);
    page->greenDotTas = 120.0;
    page->alternateFuel.fuelEntered = 1;
    manager->ComputeAlternateFuel(200000.0);
    EXPECT_DOUBLE_EQ(page->alternateFuel.fuel, kept);
}

TEST_F(FuelFixture, TheRouteManagerAsksForTheAlternateFuel)
{
    // An alternate route after the plan: measured on one pass, latched on the next.
    const struct {
        waypoint_type kind;
        const char* ident;
        double longitude;
    } points[] = {{END_OF_ROUTE_WAYPOINT, "---", 8.5},
                  {ALTN_ORIGIN_WAYPOINT, "EDDF", 8.5},
                  {ALTERNATE_ROUTE_WAYPOINT, "R1", 10.0},
                  {ALTERNATE_WAYPOINT, "EDDM", 11.5},
                  {END_OF_ALTN_RTE_WPT, "-- END", 11.5}};
    for (const auto& p : points) {
        waypoint r{};
        r.kind = p.kind;
        r.constraint = NO_CSTR;
        r.phase = POF_CRUISE;
        std::strncpy(r.ident, p.ident, sizeof r.ident - 1);
        const int slot = route->GetNumberOfWayPoints();
        r.latitude = 50.0;
        r.longitude = p.longitude;
        r.slotId = static_cast<std::int16_t>(slot);
        std::unique_ptr<CWayPoint> w = route->CreateNewWayPoint(r);
        // The slot has to be opened before the waypoint is put into it, and the && chain keeps
        // that order. The route takes ownership of the waypoint, and the count goes up afterwards
        // so that the next point lands behind this one.
        ASSERT_TRUE(w && route->OpenSlot(slot) && route->PutWayPoint(slot, std::move(w))) << p.ident;
        route->IncrementWayPointCount();
    }
    page->weightsBlock.landingWeight = 180000.0;
    page->greenDotTas = 120.0;
    for (int pass = 0; pass < 2; ++pass)
        for (int s = 6; s < route->GetNumberOfWayPoints(); ++s)
            route->UpdateAlternateLeg(s);
    const double distance = route->GetAlternateDistanceMetres();
    // Puts the alternate in the longest distance band. Three degrees of longitude at 50 degrees
    // north are about 214 km, or 1,490 s at 144 m/s. That is under 1,800 s, so the expected fuel
    // is the climb and descent share of 3,969 kg.
    ASSERT_GT(distance, 100000.0);
    // Read before the direct call below, so it is the fuel that the route manager's own request
    // produced. Calling ComputeAlternateFuel with the same distance must then change nothing.
    const double expected = page->alternateFuel.fuel;
    manager->ComputeAlternateFuel(distance);
    // Some 115 NM: an A330 burns about 4 t to get there.
    EXPECT_GT(expected, 3000.0);
    EXPECT_LT(expected, 6000.0);
    EXPECT_DOUBLE_EQ(page->alternateFuel.fuel, expected);
    EXPECT_DOUBLE_EQ(page->alternateFuelTonnes, expected / 1000.0);
}

TEST_F(FuelFixture, HoldExitTimeFromTheExtraFuel)
{
    // While holding, the host flow is used: 7,200 kg/h is 2 kg/s, so 1,000 kg last 500 s.
    // Otherwise, or with no host flow, a standard rate applies: 2.5 kg/s for the A330, so 150 kg
    // last 60 s, and about 1.11 kg/s for the A320, so 999 kg last 899 s. The remaining fuel is the
    // fuel on board less the extra. Negative extra fuel gives a time of 0 and -2 as the remaining
    // fuel.
    const struct {
        bool a320, holding;
        float flow;  // kg/h
        double extra;
        int exitTime;
        double remaining;
        bool message;
    } cases[] = {
        {false, false, 7200.0f, 9000.0, 36000 + 3600, 21000.0, false},
        {false, true, 7200.0f, 1000.0, 36000 + 500, 29000.0, false},
        {false, true, 7200.0f, 150.0, 36000 + 75, 29850.0, true},
        {false, false, 7200.0f, 150.0, 36000 + 60, 29850.0, false},
        {true, false, 0.0f, 999.0, 36000 + 899, 29001.0, false},
        {false, true, 0.0f, 1000.0, 36000 + 400, 29000.0, false},  // no host flow: the standard rate
        {false, false, 0.0f, -5.0, 0, -2.0, false},
    };
    for (const auto& c : cases) {
        c.a320 ? manager->SetA320Performance() : manager->SetA330Performance();
        page->hold.holding = c.holding;
        page->fmsInputs.fuelFlow = c.flow;
        page->fmsInputs.timeOfDay = 36000;
        page->fuelOnBoard = 30000.0;
        page->extraFuel.fuel = c.extra;
        char text[30] = {};
        // Reading a message also removes it, so one raised by the previous row cannot be taken for
        // this row's. Only the holding row with 75 s left is expected to raise one.
        manager->GetPerfMessage(text, sizeof text, nullptr);  // nothing left pending
        manager->ComputeHoldExitTime();
        EXPECT_EQ(page->holdExitTime, c.exitTime) << c.extra << " " << c.holding;
        EXPECT_DOUBLE_EQ(page->holdFuelRemaining, c.remaining) << c.extra;
        int value = 0;
        EXPECT_EQ(manager->GetPerfMessage(text, sizeof text, &value), c.message) << c.extra;
        if (c.message) {
            EXPECT_STREQ(text, "TIME TO EXIT");
            EXPECT_EQ(value, 1);
        }
    }
}

// A plan FROM -> hold at FIX, flown by the route manager with the
// performance manager bound to it.
struct FlownHold : ::testing::Test, PerfRecords {
    CWayPoint* hold = nullptr;

    void SetUp() override
    {
        ClearRecords();
        page->fmsInputs.phaseOfFlight = PM::CRUISE;
        ASSERT_TRUE(StartRoute());
        waypoint from{};
        std::strcpy(from.ident, "FROM");
        from.kind = STANDARD_WAYPOINT;
        from.constraint = NO_CSTR;
        from.latitude = 47.7;
        from.longitude = 11.0;
        waypoint fix = from;
        std::strcpy(fix.ident, "FIX");
        fix.latitude = 48.0;
        ASSERT_GE(route->InsertWayPoint(from, 0), 0);
        ASSERT_GE(route->InsertWayPoint(fix, 1), 0);
        // The hold is attached to the waypoint inserted last, which is FIX. It starts as a
        // temporary hold and has to be made permanent before it is fetched as the TO waypoint.
        ASSERT_GT(route->InsertHoldWayPoint(route->GetLastInsertedUniqueId(), false, 0.0, "HOLD1"), 0);
        route->MakeTemporaryHoldPermanent();
        hold = route->GetToWaypoint();
        ASSERT_NE(hold, nullptr);
        ASSERT_TRUE(StartPerformance());
    }
};

TEST_F(FlownHold, TheHoldFixOnTheInboundLegRefreshesTheExitTime)
{
    page->fmsInputs.hostTrueAirspeed = 120.0f;
    // Places the aircraft exactly on FIX, so the next course request sees the fix being reached.
    page->fmsInputs.presentLatitude = 48.0;
    page->fmsInputs.presentLongitude = 11.0;
    page->fmsInputs.fuelFlow = 7200.0f;
    page->fmsInputs.timeOfDay = 36000;
    page->fuelOnBoard = 30000.0;
    page->extraFuel.fuel = 1000.0;
    hold->SetHoldState(1);
    ASSERT_TRUE(route->EnterHold(hold));
    ASSERT_EQ(page->hold.holding, 1);
    // Set after EnterHold, so that whatever state the entry chose does not decide the result.
    page->hold.holdState = 0;  // inbound, over the fix
    // Asking for the hold course is what triggers the refresh; the test never calls
    // ComputeHoldExitTime itself. With the aircraft holding, 1,000 kg at 2 kg/s give 500 s, and
    // 30,000 - 1,000 kg remain.
    route->GetHoldCourse(0.05);
    EXPECT_EQ(page->hold.holdState, 9);
    EXPECT_EQ(page->holdExitTime, 36000 + 500);
    EXPECT_DOUBLE_EQ(page->holdFuelRemaining, 29000.0);
}

} // namespace
