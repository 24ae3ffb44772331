// One frame of the flight-management top object: CDualFmc::Update with a
// 100-waypoint active plan built from the sample navigation data, both MCDUs
// powered and on the F-PLN page, and the predictions running. The heavy work
// is spread over six frames (performance on three, route management on the
// other three), so each iteration runs one whole cycle of six frames; the
// frame_time counter is the time of one frame, and the repetitions' median is
// the figure to read (target: under 0.5 ms).
//
// The top object offers no way to its route manager, so the plan reaches it
// as a host's would: a route manager set up like the performance benchmark's
// writes the active-plan section of a save file, and the model restores it.
#include "fmgs/route/example/SamplePlan.h"

#include "fmgs/fmgc/CDualFmc.h"
#include "fmgs/perf/PerfRecords.h"
#include "foundation/BlockAccess.h"
#include "foundation/SettingsFileClass.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdCommonBlock.h"
#include "support/FmgcInputNames.h"
#include "support/GenericSimBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kPlanSize = 100;
constexpr int kSlots = 6;
constexpr double kFrameTime = 0.05;  // s

const sample_plan::PlanRequest kCircuit{
    "LFBO",
    "LFBO",
    {"MEN6A", "32L", "MEN"},
    {{"UM601", "MEN", "SZA"}, {"UM601", "SZA", "MEN"}},
    {"GAI7N", "32L", "GAI"},
    kPlanSize,
};

// Writes the plan as the active-plan section of a save file.
bool WritePlanFile(const std::string& path, double* latitude, double* longitude, std::string* error)
{
    PerfRecords records;
    records.ClearRecords();
    if (!records.StartRoute() || !sample_plan::Build(*records.route, OSTREL_NAVDATA, kCircuit, error))
        return false;
    if (records.route->GetNumberOfWayPoints() != kPlanSize) {
        *error = "plan size " + std::to_string(records.route->GetNumberOfWayPoints());
        return false;
    }
    const CWayPoint* origin = records.route->GetWayPoint(0);
    *latitude = origin->GetLatitude();
    *longitude = origin->GetLongitude();
    records.page->fmsInputs.presentLatitude = *latitude;
    records.page->fmsInputs.presentLongitude = *longitude;
    records.route->UpdateAllWayPoints();
    records.MakeRequiredEntries(170000.0, 40000.0);
    // The entries a restore takes as made: the city pair and the block fuel (t).
    SafeStrCopy(records.page->fromIdent, kCircuit.origin, sizeof records.page->fromIdent);
    SafeStrCopy(records.page->toIdent, kCircuit.destination, sizeof records.page->toIdent);
    SafeStrCopy(records.page->fromToEntry.text, "LFBO/LFBO", sizeof records.page->fromToEntry.text);
    records.page->blockFuelEntry.value = 40.0;
    SettingsFileClass file(path, SettingsFileClass::Write);
    if (!file.IsOpen()) {
        *error = "cannot write " + path;
        return false;
    }
    file.WriteLine(" ");
    file.WriteLine("[FMGS_ACT]");
    records.route->SaveFlightPlan(&file);
    file.Close();
    return true;
}

struct PoweredModel {
    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    std::unique_ptr<CDualFmc> fmc;

    void Input(const char* name, double value)
    {
        fmgc_inputs::WriteFmsInput(block->raw, *fmgc_inputs::FindFmsInput(name), value);
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            fmc->Update(kFrameTime);
    }

    bool Start(std::string* error)
    {
        const std::string path =
            (std::filesystem::temp_directory_path() / ("fmgc_bench_" + std::to_string(::getpid()) + ".ini")).string();
        double latitude = 0.0;
        double longitude = 0.0;
        const bool written = WritePlanFile(path, &latitude, &longitude, error);
        std::memset(block->raw, 0, sizeof block->raw);
        GenericSimBuilder(*block).SetNavDataPaths(OSTREL_NAVDATA "/fixes.dat", OSTREL_NAVDATA);
        fmc = std::make_unique<CDualFmc>(block.get(), 0);
        if (!fmc->IsInitialised()) {
            *error = std::string("the model is not initialised: ") + fmc->GetErrorText();
            std::remove(path.c_str());
            return false;
        }
        // Before departure at the origin, both MCDUs powered and shown.
        for (const char* name : {"mcdu-power-0", "mcdu-power-1", "mcdu-display-0", "mcdu-display-1", "on-ground"})
            Input(name, 1.0);
        Input("phase-of-flight", 1.0);
        WriteAt<std::int32_t>(block->raw, kGsFmgsPhase, 1);
        Input("present-latitude", latitude);
        Input("present-longitude", longitude);
        // Engines at idle: every 20 frames the fuel burn changes the weights
        // the predictions start from (burn factor 1, real time).
        Input("fuel-flow", 1200.0);
        WriteAt<double>(block->raw, kGsSpeedFactor, 1.0);
        Frames(20);
        bool restored = false;
        if (written) {
            SettingsFileClass file(path, SettingsFileClass::Read);
            restored = fmc->RestoreFlightPlans(&file);
        }
        std::remove(path.c_str());
        if (!written)
            return false;
        if (!restored) {
            *error = "the model restored no plan";
            return false;
        }
        // A minute of frames: the legs, the predictions and the route stream
        // settle as they would while the crew looks at the pages.
        Frames(1200);
        return true;
    }
};

void BM_DualFmcFrame(benchmark::State& state)
{
    PoweredModel model;
    std::string error;
    if (!model.Start(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
        model.Frames(kSlots);
    state.counters["frame_time"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kSlots),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // What the ND was sent: the waypoints of both plans.
    state.counters["route_count"] =
        ReadAt<std::int16_t>(model.block->raw, kGsNdCommonBlock + NdCommonBlock::kRouteCount);
}
BENCHMARK(BM_DualFmcFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
