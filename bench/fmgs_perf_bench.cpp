// One full performance recompute (climb, cruise and descent predictions, fuel
// and T/C, T/D placement) of a 120-waypoint plan built from the sample
// navigation data, before departure with the crew's entries made.
#include "fmgs/route/example/SamplePlan.h"

#include "fmgs/perf/PerfRecords.h"

#include <benchmark/benchmark.h>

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

struct PlannedFlight : PerfRecords {
    bool Start(std::string* error)
    {
        ClearRecords();
        if (!StartRoute() || !sample_plan::Build(*route, OSTREL_NAVDATA, kCircuit, error))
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
        MakeRequiredEntries(170000.0, 40000.0);
        if (!StartPerformance()) {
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
