// One ND map draw at 160 NM in ARC form over a busy area: 300 airports,
// 1,000 fixes and 200 navaids within range (every layer shown), a 40-leg
// route with turns and two holds, constraints, 9 intruders and a full
// terrain picture over synthetic terrain (a ridge and a valley); at the
// cockpit's ND scale and at scale 1.
#include "display/CBaseDisplay.h"
#include "nd/MapDisplay.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdRecord.h"

#include "NdBusyData.h"

#include "support/GenericSimBuilder.h"
#include "support/MapTestData.h"
#include "support/TerrainTestGrid.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using nd_busy::kCentre;
constexpr double kCockpitScale = 370.0 / 800.0;

struct BusyMap {
    Image picture;
    CairoDeviceContext dc;
    CBaseDisplay ctx;
    nd_busy::TerrainBands bands;
    terrain_test::Grid grid;
    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    NdSharedTables tables;
    std::unique_ptr<MapDisplay> map = std::make_unique<MapDisplay>(tables);
    std::unique_ptr<map_test::Databases> databases;
    MapUpdateRecord record;
    int counter = 0;

    explicit BusyMap(double scale)
        : picture(static_cast<int>(800 * scale), static_cast<int>(800 * scale)), dc(&picture)
    {
        ctx.SetDC(&dc, nullptr);
        ctx.SetScaleAndFonts(scale, kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall,
                             kFontLargeDigits);
        std::memset(block->raw, 0, sizeof block->raw);

        databases = nd_busy::MakeDatabases();
        grid.Fill(kCentre, terrain_test::RidgeAndValley);

        map->AttachSharedMemory(block.get());
        map->SetTerrainGrid(grid.Raw());
        map->SetArcMode();
        map->SetTerrainData(&bands.set);
        NdPageInit init;
        init.scale = scale;
        init.right = static_cast<int>(800 * scale);
        init.bottom = init.right;
        init.context = &ctx;
        init.genericSim = block.get();
        init.trnShm = grid.Raw();
        map->Initialise(init);

        nd_busy::WriteSide(block->raw, 0, 20.0f);
        map_test::StreamRoute(block.get(), *map, nd_busy::Route(), 1);
        nd_busy::StoreIntruders(*map);

        record.showAirports = 1;
        record.showWaypoints = 1;
        record.showVors = 1;
        record.showNdbs = 1;
        record.showConstraints = 1;
        record.centreX = static_cast<int>(400 * scale);
        record.centreY = static_cast<int>(650 * scale);
        record.radius = static_cast<int>(580 * scale);
        record.latitude = kCentre.latitude;
        record.longitude = kCentre.longitude;
        record.heading = 20.0;
        record.cutDirection = 20.0;
        record.mapValid = 1;
        record.range = 160;
        record.context = &ctx;
        // Past the first terrain sweeps and the range-change message.
        for (int i = 0; i < 60; ++i) {
            Draw();
        }
    }

    void Draw()
    {
        WriteAt<int>(block->raw, kGsHostTimeCount, ++counter);
        map->Update(record);
    }

    // One 20 Hz frame's flight at 250 kt along the heading.
    void Fly()
    {
        constexpr double kNmPerFrame = 250.0 / 3600.0 / 20.0;
        const double heading = record.heading * kDegToRad;
        record.latitude += kNmPerFrame * std::cos(heading) / 60.0;
        record.longitude += kNmPerFrame * std::sin(heading) / (60.0 * std::cos(record.latitude * kDegToRad));
    }
};

// Arguments: 1 for scale 1, 0 for the cockpit's scale; then the parts
// drawn: 0 everything, 1 no database layers, 2 no terrain either, 3
// everything with the aircraft flying on between frames (nothing drawn
// can be kept from one frame to the next but the terrain sweep).
void BM_MapArc160Busy(benchmark::State& state)
{
    BusyMap busy(state.range(0) ? 1.0 : kCockpitScale);
    if (state.range(1) == 1 || state.range(1) == 2) {
        busy.record.showAirports = busy.record.showWaypoints = busy.record.showVors = busy.record.showNdbs = 0;
    }
    if (state.range(1) == 2) {
        busy.block->raw[kGsNdFmBlock + NdFmBlock::kTerrain + TerrainRecord::kPictureOn] = 0;
    }
    const bool flying = state.range(1) == 3;
    for (auto _ : state) {
        if (flying) {
            busy.Fly();
        }
        busy.Draw();
    }
    int cells = 0;
    for (int i = 0; i < CEgpwsMap::kLists; ++i) {
        cells += busy.map->GetTerrainPicture().GetDisplayedList(i).Count();
    }
    state.counters["cells"] = cells;
}
BENCHMARK(BM_MapArc160Busy)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({0, 2})->Args({0, 3})->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
