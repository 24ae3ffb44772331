// One full performance recompute (climb, cruise and descent predictions, fuel
// and T/C, T/D placement) of a 120-waypoint plan built from the sample
// navigation data, before departure with the crew's entries made.
#include "fmgs/route/example/SamplePlan.h"

#include "fmgs/perf/CPerformanceManager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kPlanSize = 120;

const sample_plan::PlanRequest kCircuit{
    "LFBO",
    "LFBO",
    {"MEN6A", "32L", "MEN"},
    {{"UM601", "MEN", "SZA"}, {"UM601", "SZA", "MEN"}},
    {"GAI7N", "32L", "GAI"},
    kPlanSize,
};

struct PlannedFlight {
    std::unique_ptr<RoutePageInterface> page = std::make_unique<RoutePageInterface>();
    std::unique_ptr<RoutePerfInterface> perf = std::make_unique<RoutePerfInterface>();
    std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();
    std::unique_ptr<CPerformanceManager> manager = std::make_unique<CPerformanceManager>();

    bool Start(std::string* error)
    {
        std::memset(page.get(), 0, sizeof *page);
        std::memset(perf.get(), 0, sizeof *perf);
        page->fmsInputs.phaseOfFlight = CPerformanceManager::PREFLIGHT;
        if (!route->InitialiseRouteManagement({page.get(), perf.get()}) ||
            !sample_plan::Build(*route, OSTREL_NAVDATA, kCircuit, error))
            return false;
        if (route->GetNumberOfWayPoints() != kPlanSize) {
            *error = "plan size " + std::to_string(route->GetNumberOfWayPoints());
            return false;
        }
        const CWayPoint* origin = route->GetWayPoint(0);
        page->fmsInputs.presentLatitude = origin->GetLatitude();
        page->fmsInputs.presentLongitude = origin->GetLongitude();
        route->UpdateAllWayPoints();
        route->SetRouteUpdateDone(true);

        page->fromToEntry.valid = 1;
        page->cruiseAltitudeEntered = 1;
        page->cruiseAltitude = 11000.0;
        page->costIndexEntered = 1;
        page->costIndex = 30;
        page->zfwEntry.valid = 1;
        page->zfwEntry.value = 170.0;
        page->blockFuelEntry.valid = 1;
        page->weightsBlock.zfw = 170000.0;
        page->fuelOnBoard = 40000.0;
        page->blockFuel = 40000.0;
        page->weightsBlock.grossWeight = 210000.0;
        const PerformanceLinks links{route.get(), perf.get(), page.get()};
        if (!manager->Initialise(&links)) {
            *error = "the performance manager did not initialise";
            return false;
        }
        // Let the cycle take the entries once, as it would before the crew
        // looks at the predictions.
        PerfUpdateInput input{};
        for (int i = 0; i < 40; ++i)
            manager->Update(input);
        return true;
    }
};

void BM_FullRecompute120(benchmark::State& state)
{
    PlannedFlight flight;
    std::string error;
    if (!flight.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(flight.manager->DoPerformanceCalculations(0));
    // Where the last recompute put T/C and T/D (-1: not placed).
    state.counters["toc_slot"] = flight.route->FindTopOfClimbSlot();
    state.counters["tod_slot"] = flight.route->FindTopOfDescentSlot();
    state.counters["waypoints"] = flight.route->GetNumberOfWayPoints();
}
BENCHMARK(BM_FullRecompute120)->Unit(benchmark::kMicrosecond);

}  // namespace
