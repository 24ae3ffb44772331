// Full-capacity airport and runway databases: loads and the common lookups.
#include "foundation/GeoFunctions.h"
#include "navdb/CAirportManager.h"
#include "navdb/CRunwayManager.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

std::string Ident(int i)
{
    std::string s(4, 'A');
    for (int k = 3; k >= 0; --k) {
        s[k] = static_cast<char>('A' + i % 26);
        i /= 26;
    }
    return s;
}

// Airports spread over a 140 x 60 degree area; every airport has two runways.
struct SampleFiles {
    std::string airports = "/tmp/ostrel_bench_airports_" + std::to_string(getpid()) + ".dat";
    std::string runways = "/tmp/ostrel_bench_runways_" + std::to_string(getpid()) + ".dat";

    SampleFiles()
    {
        FILE* a = fopen(airports.c_str(), "w");
        FILE* r = fopen(runways.c_str(), "w");
        fprintf(a, "generated airports\n; $Version$ = 1\n");
        fprintf(r, "generated runways\n");
        for (int i = 0; i < CAirportManager::MaxAirports; ++i) {
            double lat = -60.0 + (i % 200) * 0.6;
            double lon = -70.0 + (i / 200) * 1.4;
            std::string id = Ident(i);
            fprintf(a, "%s|%.5f|%.5f|%d|%.1f|GENERATED AIRPORT %d\n", id.c_str(), lat, lon, i % 9000, (i % 40) * 0.5,
                    i);
            if (2 * i + 1 < CRunwayManager::TableSize) {
                fprintf(r, "%s,09,I%03d,3000,%.2f,90.0,%.5f,%.5f,100,3.0\n", id.c_str(), i % 1000,
                        108.1 + (i % 40) * 0.05, lat, lon - 0.02);
                fprintf(r, "%s,27,,3000,0,270.0,%.5f,%.5f,100,0\n", id.c_str(), lat, lon + 0.02);
            }
        }
        fclose(a);
        fclose(r);
    }
    ~SampleFiles()
    {
        remove(airports.c_str());
        remove(runways.c_str());
    }
};

const SampleFiles& Files()
{
    static SampleFiles files;
    return files;
}

// A full table packed into one nearest-airport box: the worst case of the
// all-at-once search, where every airport is a candidate.
struct DenseFile {
    std::string airports = "/tmp/ostrel_bench_dense_airports_" + std::to_string(getpid()) + ".dat";

    DenseFile()
    {
        FILE* a = fopen(airports.c_str(), "w");
        fprintf(a, "generated airports\n; $Version$ = 1\n");
        for (int i = 0; i < CAirportManager::MaxAirports; ++i) {
            double lat = 34.1 + (i % 141) * 0.027;
            double lon = -88.9 + (i / 141) * 0.027;
            fprintf(a, "%s|%.5f|%.5f|%d|0.0|DENSE AIRPORT %d\n", Ident(i).c_str(), lat, lon, i % 900, i);
        }
        fclose(a);
    }
    ~DenseFile() { remove(airports.c_str()); }
};

// Loads the airport file into the shared table unless it is already there.
void UseAirports(const std::string& path)
{
    static std::string loaded;
    if (loaded == path)
        return;
    CAirportManager::ClearDataBase();
    CAirportManager db;
    db.ReadDataBase(path.c_str());
    loaded = path;
}

void LoadAirports()
{
    UseAirports(Files().airports);
}

void LoadRunways()
{
    static bool loaded = false;
    if (loaded)
        return;
    CRunwayManager::ClearDataBase();
    CRunwayManager db;
    db.ReadDataBase(Files().runways.c_str());
    loaded = true;
}

void BM_LoadAirports(benchmark::State& state)
{
    const std::string& path = Files().airports;
    CAirportManager db;
    for (auto _ : state) {
        CAirportManager::ClearDataBase();
        benchmark::DoNotOptimize(db.ReadDataBase(path.c_str()));
    }
    state.counters["airports"] = db.GetCount();
}
BENCHMARK(BM_LoadAirports)->Unit(benchmark::kMillisecond);

void BM_LoadRunways(benchmark::State& state)
{
    const std::string& path = Files().runways;
    CRunwayManager db;
    for (auto _ : state) {
        CRunwayManager::ClearDataBase();
        benchmark::DoNotOptimize(db.ReadDataBase(path.c_str()));
    }
    state.counters["runways"] = db.GetCount();
}
BENCHMARK(BM_LoadRunways)->Unit(benchmark::kMillisecond);

void BM_AirportFindIndex(benchmark::State& state)
{
    LoadAirports();
    CAirportManager db;
    int i = 0;
    for (auto _ : state) {
        std::string id = Ident((i += 7919) % CAirportManager::MaxAirports);
        benchmark::DoNotOptimize(db.FindIndex(id.c_str()));
    }
}
BENCHMARK(BM_AirportFindIndex)->Unit(benchmark::kMicrosecond);

void BM_AirportFindContaining(benchmark::State& state)
{
    LoadAirports();
    CAirportManager db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.FindContaining("QX"));
}
BENCHMARK(BM_AirportFindContaining)->Unit(benchmark::kMicrosecond);

void BM_AirportFindNearest(benchmark::State& state)
{
    LoadAirports();
    CAirportManager db;
    NearestAirportEntry out[CAirportManager::NearestListSize];
    for (auto _ : state)
        benchmark::DoNotOptimize(db.FindNearest(10.3, 20.1, out, CAirportManager::NearestListSize));
}
BENCHMARK(BM_AirportFindNearest)->Unit(benchmark::kMicrosecond);

// Every airport of the table inside the box; the argument is the list size asked for.
void BM_AirportFindNearestDense(benchmark::State& state)
{
    static DenseFile dense;
    UseAirports(dense.airports);
    CAirportManager db;
    NearestAirportEntry out[CAirportManager::NearestListSize];
    const int max = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(db.FindNearest(36.0, -87.0, out, max));
    state.counters["airports"] = db.GetCount();
}
BENCHMARK(BM_AirportFindNearestDense)->Arg(10)->Arg(CAirportManager::NearestListSize)->Unit(benchmark::kMicrosecond);

// One complete nearest-airport sweep: 401 calls, as a caller spreads them over frames.
void BM_AirportSweepNearest(benchmark::State& state)
{
    LoadAirports();
    CAirportManager db;
    for (auto _ : state) {
        while (!db.SweepNearest(10.3, 20.1)) {
        }
        benchmark::DoNotOptimize(db.GetNearestIndex());
    }
}
BENCHMARK(BM_AirportSweepNearest)->Unit(benchmark::kMicrosecond);

void BM_AirportInBox(benchmark::State& state)
{
    LoadAirports();
    CAirportManager db;
    const LatLonBox box{12.0, 8.0, 17.0, 23.0};
    AirportRecord r;
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < db.GetCount(); ++i)
            found += db.GetAirportInBox(&box, i, &r);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_AirportInBox)->Unit(benchmark::kMicrosecond);

void BM_RunwayFindRunways(benchmark::State& state)
{
    LoadRunways();
    CRunwayManager db;
    int i = 0;
    for (auto _ : state) {
        std::string text = Ident((i += 7919) % (CRunwayManager::TableSize / 2)) + "27";
        benchmark::DoNotOptimize(db.FindRunways(text.c_str()));
    }
}
BENCHMARK(BM_RunwayFindRunways)->Unit(benchmark::kMicrosecond);

void BM_RunwayFindByFrequencyNear(benchmark::State& state)
{
    LoadRunways();
    CRunwayManager db;
    const GeoPosition here{20.1, 10.3};
    int out[32];
    for (auto _ : state)
        benchmark::DoNotOptimize(db.FindByFrequencyNear(109.10, out, 32, &here));
}
BENCHMARK(BM_RunwayFindByFrequencyNear)->Unit(benchmark::kMicrosecond);

} // namespace
