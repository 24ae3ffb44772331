#include "foundation/CAtmosphere.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/Table.h"

#include <benchmark/benchmark.h>

static void BM_GetAirDataSubsonic(benchmark::State& state)
{
    CAtmosphere atm;
    AirDataRecord r{};
    double h = 0.0;
    for (auto _ : state) {
        atm.GetAirData(h, 230.0, &r);
        h = h < 12000.0 ? h + 10.0 : 0.0;
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_GetAirDataSubsonic);

// The supersonic CAS comes from the Mach iteration.
static void BM_TasFromCasSupersonic(benchmark::State& state)
{
    CAtmosphere atm;
    for (auto _ : state)
        benchmark::DoNotOptimize(atm.TasFromCas(450.0, 9000.0));
}
BENCHMARK(BM_TasFromCasSupersonic);

static void BM_TableLookup(benchmark::State& state)
{
    static const double axisData[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 6500};
    static const double valueData[] = {0, 24, 35, 48, 60, 65, 70, 80, 85, 100};
    TableAxis axis{axisData, 10};
    TableAxis values{valueData, 10};
    Table table(&axis, &values);
    double x = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.Lookup(x));
        x = x < 7000.0 ? x + 7.0 : 0.0;
    }
}
BENCHMARK(BM_TableLookup);

static void BM_FilterLag(benchmark::State& state)
{
    EngineeringFilter lag(2.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(lag.Filter(1.0, 0.05));
}
BENCHMARK(BM_FilterLag);
