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

#include "support/MapTestData.h"
#include "support/TerrainTestGrid.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

const GeoPosition kCentre{8.0, 46.0};
constexpr double kCockpitScale = 370.0 / 800.0;

std::string Ident(std::mt19937& random, int length)
{
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += static_cast<char>('A' + random() % 26);
    }
    return text;
}

// Stations spread over the 160 NM range round the centre.
std::vector<map_test::Station> Stations(std::mt19937& random, int count, int identLength)
{
    std::uniform_real_distribution<double> latitude(-2.5, 2.5);
    std::uniform_real_distribution<double> longitude(-3.6, 3.6);
    std::vector<map_test::Station> out;
    for (int i = 0; i < count; ++i) {
        out.push_back({Ident(random, identLength), kCentre.latitude + latitude(random), kCentre.longitude + longitude(random)});
    }
    return out;
}

struct BusyMap {
    Image picture;
    CairoDeviceContext dc;
    CBaseDisplay ctx;
    Image bands[TerrainBitmapSet::kSlots];
    TerrainBitmapSet set;
    terrain_test::Grid grid;
    std::unique_ptr<GenericSimBlock> block = std::make_unique<GenericSimBlock>();
    std::unique_ptr<MapDisplay> map = std::make_unique<MapDisplay>();
    std::unique_ptr<map_test::Databases> databases;
    MapUpdateRecord record;
    int counter = 0;

    explicit BusyMap(double scale)
        : picture(static_cast<int>(800 * scale), static_cast<int>(800 * scale)), dc(&picture)
    {
        ctx.SetDC(&dc, nullptr);
        ctx.SetScaleAndFonts(scale, 213, 160, 200, 266, 193, 140, 240);
        std::memset(block->raw, 0, sizeof block->raw);

        std::mt19937 random(7);
        const auto airports = Stations(random, 300, 4);
        const auto fixes = Stations(random, 1000, 5);
        const auto vors = Stations(random, 100, 3);
        const auto ndbs = Stations(random, 100, 3);
        databases = std::make_unique<map_test::Databases>(airports, fixes, vors, ndbs);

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
        grid.Fill(kCentre, terrain_test::RidgeAndValley);

        map->AttachSharedMemory(block.get());
        map->SetTerrainGrid(grid.Raw());
        map->SetArcMode();
        map->SetTerrainData(&set);
        NdPageInit init;
        init.scale = scale;
        init.right = static_cast<int>(800 * scale);
        init.bottom = init.right;
        init.context = &ctx;
        init.genericSim = block.get();
        init.trnShm = grid.Raw();
        map->Initialise(init);

        unsigned char* nd = block->raw + kGsNdRecord;
        for (std::size_t radio : {NdRecord::kMapRadio1, NdRecord::kMapRadio2}) {
            WriteAt<int>(nd, radio + RadioDataRecord::kNavaidIndex, 3);
        }
        nd[NdRecord::kLateralModeFlag] = 1;
        unsigned char* common = block->raw + kGsNdCommonBlock;
        WriteAt<float>(common, NdCommonBlock::kLevelArcLatitude, 91.0f);
        WriteAt<float>(common, NdCommonBlock::kInterceptLatitude, 91.0f);
        WriteAt<int>(common, NdCommonBlock::kHoldState, static_cast<int>(kHoldNotInHold));

        unsigned char* terrain = block->raw + kGsNdFmBlock + NdFmBlock::kTerrain;
        WriteAt<float>(terrain, TerrainRecord::kAltitude, 1000.0f);
        WriteAt<float>(terrain, TerrainRecord::kGroundSpeed, 200.0f);
        WriteAt<int>(terrain, TerrainRecord::kDensity, 100);
        terrain[TerrainRecord::kPictureOn] = 1;
        terrain[TerrainRecord::kCaution] = 1;
        unsigned char* tcas = block->raw + kGsNdFmBlock + NdFmBlock::kTcasFeed;
        tcas[TcasFeed::kTrafficShown] = 1;
        tcas[TcasFeed::kVectorsShown] = 1;

        map_test::StreamRoute(block.get(), *map, Route(), 1);
        for (int i = 0; i < 9; ++i) {
            TcasFeed feed{};
            WriteAt<int>(feed.raw, TcasFeed::kIndex, i);
            unsigned char* intruder = feed.raw + TcasFeed::kIntruder;
            intruder[TcasIntruder::kPresent] = 1;
            WriteAt<int>(intruder, TcasIntruder::kThreatClass, i % 4);
            WriteAt<short>(intruder, TcasIntruder::kRelativeAltitude, static_cast<short>(i * 3 - 12));
            WriteAt<float>(intruder, TcasIntruder::kLatitude, static_cast<float>(kCentre.latitude + 0.1 * i));
            WriteAt<float>(intruder, TcasIntruder::kLongitude, static_cast<float>(kCentre.longitude - 0.05 * i));
            WriteAt<float>(intruder, TcasIntruder::kVectorLatitude, static_cast<float>(kCentre.latitude + 0.1 * i + 0.05));
            WriteAt<float>(intruder, TcasIntruder::kVectorLongitude, static_cast<float>(kCentre.longitude - 0.05 * i));
            std::memcpy(intruder + TcasIntruder::kLabel, "TFC", 3);
            map->StoreIntruder(&feed);
        }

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

    // 40 legs north-east across the map, turns at every waypoint, two holds.
    static std::vector<HsiWaypoint> Route()
    {
        std::vector<HsiWaypoint> route;
        for (int i = 0; i < 41; ++i) {
            const double latitude = kCentre.latitude - 1.0 + 0.06 * i;
            const double longitude = kCentre.longitude - 1.2 + 0.07 * i + (i % 2) * 0.05;
            const int kind = i == 12 || i == 30 ? HOLD_WAYPOINT : (i == 20 ? TOD_WAYPOINT : STANDARD_WAYPOINT);
            HsiWaypoint w = map_test::Waypoint(kind, ("WP" + std::to_string(i)).c_str(), latitude, longitude);
            WriteAt<float>(w.raw, HsiWaypoint::kTurnRadius, 4000.0f);
            WriteAt<float>(w.raw, HsiWaypoint::kTurnStartLatitude, static_cast<float>(latitude - 0.02));
            WriteAt<float>(w.raw, HsiWaypoint::kTurnEndLongitude, static_cast<float>(longitude + 0.02));
            if (IsHoldKind(kind)) {
                for (int k = 0; k < 2; ++k) {
                    const std::size_t t = HsiWaypoint::kHoldTurns + HsiWaypoint::kHoldTurnSize * static_cast<std::size_t>(k);
                    const double turnLatitude = latitude + 0.1 * k;
                    WriteAt<float>(w.raw, t + HsiWaypoint::kHoldPointALatitude, static_cast<float>(turnLatitude));
                    WriteAt<float>(w.raw, t + HsiWaypoint::kHoldPointALongitude, static_cast<float>(longitude));
                    WriteAt<float>(w.raw, t + HsiWaypoint::kHoldCentreLatitude, static_cast<float>(turnLatitude));
                    WriteAt<float>(w.raw, t + HsiWaypoint::kHoldCentreLongitude, static_cast<float>(longitude + 0.03));
                    WriteAt<float>(w.raw, t + HsiWaypoint::kHoldPointBLatitude, static_cast<float>(turnLatitude));
                    WriteAt<float>(w.raw, t + HsiWaypoint::kHoldPointBLongitude, static_cast<float>(longitude + 0.06));
                }
                WriteAt<float>(w.raw, HsiWaypoint::kHoldRadius, 2500.0f);
            }
            if (i % 5 == 0) {
                std::memcpy(w.raw + HsiWaypoint::kAltitudeConstraint, "xFL120^", 7);
                std::memcpy(w.raw + HsiWaypoint::kSpeedConstraint, "250", 3);
            }
            route.push_back(w);
        }
        return route;
    }

    void Draw()
    {
        WriteAt<int>(block->raw, kGsHostTimeCount, ++counter);
        map->Update(record);
    }
};

// Arguments: 1 for scale 1, 0 for the cockpit's scale; then the parts
// drawn: 0 everything, 1 no database layers, 2 no terrain either.
void BM_MapArc160Busy(benchmark::State& state)
{
    BusyMap busy(state.range(0) ? 1.0 : kCockpitScale);
    if (state.range(1) > 0) {
        busy.record.showAirports = busy.record.showWaypoints = busy.record.showVors = busy.record.showNdbs = 0;
    }
    if (state.range(1) > 1) {
        busy.block->raw[kGsNdFmBlock + NdFmBlock::kTerrain + TerrainRecord::kPictureOn] = 0;
    }
    for (auto _ : state) {
        busy.Draw();
    }
    int cells = 0;
    for (int i = 0; i < CEgpwsMap::kLists; ++i) {
        cells += busy.map->GetTerrainPicture().GetDisplayedList(i).Count();
    }
    state.counters["cells"] = cells;
}
BENCHMARK(BM_MapArc160Busy)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({0, 2})->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
