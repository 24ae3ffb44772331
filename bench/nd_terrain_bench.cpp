// The ND's terrain picture and projection: one map cycle of the EGPWS
// picture over synthetic terrain (a ridge and a valley), drawn at the
// cockpit's ND scale (370 pixels for the 800-unit square) and at scale 1;
// and single projections.
#include "display/CBaseDisplay.h"
#include "nd/BaseMap.h"
#include "nd/EgpwsMap.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"
#include "shm/GenericSimLayout.h"
#include "shm/TerrainRecord.h"

#include "support/GenericSimBuilder.h"
#include "support/TerrainTestGrid.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const GeoPosition kAircraft{8.0, 46.0};

// The NDs of the cockpit picture are 370 pixels square.
constexpr double kCockpitScale = 370.0 / 800.0;

struct TerrainMap {
    Image picture;
    CairoDeviceContext dc;
    CBaseDisplay ctx;
    Image bands[TerrainBitmapSet::kSlots];
    TerrainBitmapSet set;
    terrain_test::Grid grid;
    std::unique_ptr<GenericSimBlock> genericSim = GenericSimBuilder::NewBlock();
    TerrainRecord record = {};
    BaseMap map;
    CEgpwsMap egpws;
    bool arc;
    int rangeNm;
    int cx, cy, radius;

    TerrainMap(bool arcMode, int range, int density, double scale)
        : picture(static_cast<int>(800 * scale), static_cast<int>(800 * scale)), dc(&picture), arc(arcMode),
          rangeNm(range)
    {
        ctx.SetDC(&dc, nullptr);
        ctx.SetScaleAndFonts(scale, kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall,
                             kFontLargeDigits);
        for (int k = 0; k < TerrainBitmapSet::kSlots; ++k) {
            bands[k].Create(64, 64);
            for (int y = 0; y < 64; y += 2) {
                for (int x = y % 4; x < 64; x += 3) {
                    bands[k].SetPixel(x, y, 0x101010u * static_cast<unsigned>(k + 3));
                }
            }
            bands[k].MarkDirty();
            set.images[k] = &bands[k];
        }
        grid.Fill(kAircraft, terrain_test::RidgeAndValley);
        WriteAt<float>(record.raw, TerrainRecord::kAltitude, 1000.0f);
        WriteAt<float>(record.raw, TerrainRecord::kGroundSpeed, 200.0f);
        WriteAt<int>(record.raw, TerrainRecord::kDensity, density);
        record.raw[TerrainRecord::kCaution] = 1;
        cx = static_cast<int>(400 * scale);
        cy = static_cast<int>((arc ? 650 : 400) * scale);
        radius = static_cast<int>((arc ? 580 : 300) * scale);
        egpws.SetTerrainData(&set);
        egpws.Layout(&ctx);
        egpws.SetSources(grid.Raw(), genericSim.get(), cx, cy, radius, &dc);
        // Past the first sweep, so that full lists are drawn every cycle.
        for (int i = 0; i < 40; ++i) {
            Cycle();
        }
    }

    void Cycle()
    {
        map.SetPolarScreen(radius, cx, cy);
        map.SetPolarCentre(kAircraft);
        const EgpwsRequest request{static_cast<unsigned char>(arc), 20.0, 20.0, kAircraft.latitude,
                                   kAircraft.longitude, rangeNm * kMetresPerNm, rangeNm, &map};
        egpws.Draw(request, record);
    }
};

// Arguments: pattern density, then 1 for scale 1 or 0 for the cockpit's scale.
void TerrainCycle(benchmark::State& state, bool arc, int rangeNm)
{
    TerrainMap terrain(arc, rangeNm, static_cast<int>(state.range(0)), state.range(1) ? 1.0 : kCockpitScale);
    for (auto _ : state) {
        terrain.Cycle();
    }
    int cells = 0;
    for (int i = 0; i < CEgpwsMap::kLists; ++i) {
        cells += terrain.egpws.GetDisplayedList(i).Count();
    }
    state.counters["cells"] = cells;
    state.counters["heldKB"] = static_cast<double>(terrain.egpws.HeldBytes()) / 1024.0;
}

void BM_TerrainArc160(benchmark::State& state)
{
    TerrainCycle(state, true, 160);
}
BENCHMARK(BM_TerrainArc160)->Args({100, 0})->Args({25, 0})->Args({100, 1})->Unit(benchmark::kMicrosecond);

void BM_TerrainArc320(benchmark::State& state)
{
    TerrainCycle(state, true, 320);
}
BENCHMARK(BM_TerrainArc320)->Args({100, 0})->Unit(benchmark::kMicrosecond);

void BM_TerrainRose40Fine(benchmark::State& state)
{
    TerrainCycle(state, false, 40);
}
BENCHMARK(BM_TerrainRose40Fine)->Args({100, 0})->Args({25, 0})->Args({100, 1})->Unit(benchmark::kMicrosecond);

void BM_RangeBearingToScreen(benchmark::State& state)
{
    BaseMap map;
    map.SetPolarScreen(580, 400, 650);
    map.SetPolarCentre(kAircraft);
    MapPoint point{160 * kMetresPerNm, 0.0, 0.0, 20.0, 0, 0};
    int i = 0;
    for (auto _ : state) {
        point.longitude = kAircraft.longitude + (i % 97) * 0.03 - 1.5;
        point.latitude = kAircraft.latitude + (i % 89) * 0.03 - 1.3;
        ++i;
        benchmark::DoNotOptimize(map.RangeBearingToScreen(point));
    }
}
BENCHMARK(BM_RangeBearingToScreen);

} // namespace
