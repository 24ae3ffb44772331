// The busy ND data set of the map benchmarks, shared by the map draw and the
// whole-frame benchmark: 300 airports, 1,000 fixes and 200 navaids spread
// over a 160 NM range round one centre, a 40-leg route with turns, two holds
// and constraints, 9 TCAS intruders, the terrain band bitmaps and synthetic
// terrain (a ridge and a valley), and a side's ND records for an ARC map at
// 160 NM over it.
#pragma once

#include "foundation/BlockAccess.h"
#include "nd/BaseHsi.h"
#include "nd/EgpwsMap.h"
#include "platform/Image.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdCommonBlock.h"
#include "shm/NdFmBlock.h"
#include "shm/NdRecord.h"
#include "shm/TcasFeed.h"
#include "shm/TerrainGrid.h"
#include "shm/TerrainRecord.h"

#include "support/MapTestData.h"
#include "support/TerrainTestGrid.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace nd_busy {

const GeoPosition kCentre{8.0, 46.0};
constexpr std::uint16_t kRangeNm = 160;

inline std::string Ident(std::mt19937& random, int length)
{
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += static_cast<char>('A' + random() % 26);
    }
    return text;
}

// Stations spread over the 160 NM range round the centre.
inline std::vector<map_test::Station> Stations(std::mt19937& random, int count, int identLength)
{
    std::uniform_real_distribution<double> latitude(-2.5, 2.5);
    std::uniform_real_distribution<double> longitude(-3.6, 3.6);
    std::vector<map_test::Station> out;
    for (int i = 0; i < count; ++i) {
        out.push_back({Ident(random, identLength), kCentre.latitude + latitude(random), kCentre.longitude + longitude(random)});
    }
    return out;
}

// The four databases, read into the static tables every map shares.
inline std::unique_ptr<map_test::Databases> MakeDatabases()
{
    std::mt19937 random(7);
    const auto airports = Stations(random, 300, 4);
    const auto fixes = Stations(random, 1000, 5);
    const auto vors = Stations(random, 100, 3);
    const auto ndbs = Stations(random, 100, 3);
    return std::make_unique<map_test::Databases>(airports, fixes, vors, ndbs);
}

// 40 legs north-east across the map, turns at every waypoint, two holds.
inline std::vector<HsiWaypoint> Route()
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

// Nine intruders of every class filed into the shared store as one complete set.
inline void StoreIntruders(BaseHsi& hsi)
{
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
        hsi.StoreIntruder(&feed);
    }
}

// Ten dotted band bitmaps for the terrain picture.
struct TerrainBands {
    TerrainBands()
    {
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
    }
    Image bands[TerrainBitmapSet::kSlots];
    TerrainBitmapSet set;
};

// The synthetic terrain round the centre, copied into a trainer block's
// terrain area.
inline void WriteTerrain(unsigned char* trnShm)
{
    terrain_test::Grid grid;
    grid.Fill(kCentre, terrain_test::RidgeAndValley);
    std::memcpy(trnShm + kTsTerrainGrid, grid.Raw() + kTsTerrainGrid, kTsFineCentreColumn + 4 - kTsTerrainGrid);
}

// A side's ND record for an ARC map at 160 NM over the centre with every
// layer on, tuned stations, the managed lateral mode; its terrain picture on
// with a caution, its traffic with vectors; no level arc, intercept or hold.
inline void WriteSide(unsigned char* gs, int side, float heading)
{
    unsigned char* nd = gs + kGsNdRecord + kGsNdRecordSize * static_cast<std::size_t>(side);
    WriteAt<int>(nd, NdRecord::kMode, 3);
    WriteAt<float>(nd, NdRecord::kMapHeading, heading);
    WriteAt<float>(nd, NdRecord::kHeading, heading);
    WriteAt<double>(nd, NdRecord::kMapLatitude, kCentre.latitude);
    WriteAt<double>(nd, NdRecord::kMapLongitude, kCentre.longitude);
    WriteAt<std::uint16_t>(nd, NdRecord::kMapRange, kRangeNm);
    for (std::size_t option : {NdRecord::kWaypointOption, NdRecord::kAirportOption, NdRecord::kVorOption,
                               NdRecord::kNdbOption, NdRecord::kConstraintOption, NdRecord::kLateralModeFlag}) {
        nd[option] = 1;
    }
    for (std::size_t radio : {NdRecord::kMapRadio1, NdRecord::kMapRadio2}) {
        WriteAt<int>(nd, radio + RadioDataRecord::kNavaidIndex, 3);
    }
    unsigned char* common = gs + kGsNdCommonBlock;
    WriteAt<float>(common, NdCommonBlock::kLevelArcLatitude, 91.0f);
    WriteAt<float>(common, NdCommonBlock::kInterceptLatitude, 91.0f);
    WriteAt<int>(common, NdCommonBlock::kHoldState, static_cast<int>(kHoldNotInHold));

    unsigned char* fm = gs + kGsNdFmBlock + kGsNdFmBlockSize * static_cast<std::size_t>(side);
    fm[NdFmBlock::kMapValid] = 1;
    unsigned char* terrain = fm + NdFmBlock::kTerrain;
    WriteAt<float>(terrain, TerrainRecord::kAltitude, 1000.0f);
    WriteAt<float>(terrain, TerrainRecord::kGroundSpeed, 200.0f);
    WriteAt<int>(terrain, TerrainRecord::kDensity, 100);
    terrain[TerrainRecord::kPictureOn] = 1;
    terrain[TerrainRecord::kCaution] = 1;
    unsigned char* tcas = fm + NdFmBlock::kTcasFeed;
    tcas[TcasFeed::kTrafficShown] = 1;
    tcas[TcasFeed::kVectorsShown] = 1;
}

} // namespace nd_busy
