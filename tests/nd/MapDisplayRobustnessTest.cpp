// The map item fed with whatever a host might write: random ND records,
// route records, intruders, extra records and terrain grids, and update
// records with any range, heading and position, NaN and the infinities
// among them. Run under the sanitizers, every cycle must stay defined.
#include "nd/MapDisplay.h"

#include "display/CBaseDisplay.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdFmBlock.h"
#include "shm/NdRecord.h"
#include "shm/TerrainGrid.h"
#include "support/GenericSimBuilder.h"
#include "support/MapTestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace {

// Produces host data from a seeded generator, so a failing run repeats with the same seed and
// standard library. The helpers share that one generator: adding, removing or reordering a call
// shifts the values of the calls after it.
class RandomHost {
public:
    explicit RandomHost(unsigned seed) : random_(seed) {}

    // Mostly plausible values, now and then one that is not.
    float Float(float low, float high)
    {
        // Six of the twelve outcomes are fixed values, zero among them; the other six fall in the
        // requested range. About a quarter of the calls therefore give NaN or an infinity.
        switch (random_() % 12) {
        case 0: return std::numeric_limits<float>::quiet_NaN();
        case 1: return std::numeric_limits<float>::infinity();
        case 2: return -std::numeric_limits<float>::infinity();
        case 3: return 1e30f;
        case 4: return -1e30f;
        case 5: return 0.0f;
        default: return std::uniform_real_distribution<float>(low, high)(random_);
        }
    }
    // Going through float passes on the special values too, and limits a plausible value to float
    // precision.
    double Double(double low, double high) { return Float(static_cast<float>(low), static_cast<float>(high)); }
    unsigned Next() { return static_cast<unsigned>(random_()); }
    void Bytes(unsigned char* at, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) {
            at[i] = static_cast<unsigned char>(random_());
        }
    }
    // Random bytes, then floats a host would plausibly put at the given offsets.
    void Record(unsigned char* at, std::size_t size, std::initializer_list<std::size_t> floats, float low, float high)
    {
        Bytes(at, size);
        for (std::size_t offset : floats) {
            // The size test comes first, so an offset that does not fit draws no random number.
            // About a third of the fitting floats keep their random bytes, which can form bit
            // patterns that Float does not return.
            if (offset + 4 <= size && Next() % 3 != 0) {
                WriteAt<float>(at, offset, Float(low, high));
            }
        }
    }

private:
    std::mt19937 random_;
};

TEST(MapDisplayRobustness, RandomRecordsAndGridsKeepEveryCycleDefined)
{
    auto block = GenericSimBuilder::NewBlock();
    auto trnShm = std::make_unique<unsigned char[]>(kTrnShmBlockSize);
    std::memset(trnShm.get(), 0, kTrnShmBlockSize);
    // The stations lie among the positions drawn below, 44 to 48 north and 6 to 10 east, so that
    // the layers have something to find.
    map_test::Databases db({{"LSGG", 46.2, 6.1}, {"LSZH", 47.4, 8.5}}, {{"FIXA", 46.5, 7.0}},
                           {{"VOR", 46.0, 7.5}}, {{"NDB", 46.3, 8.2}});
    ASSERT_TRUE(db.Ok());

    Image image(400, 400);
    CairoDeviceContext dc(&image);
    CBaseDisplay ctx;
    ctx.SetDC(&dc, nullptr);
    ctx.SetScaleAndFonts(0.5, kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall,
                         kFontLargeDigits);
    Image bands[TerrainBitmapSet::kSlots];
    TerrainBitmapSet set;
    for (int k = 0; k < TerrainBitmapSet::kSlots; ++k) {
        bands[k].Create(16, 16);
        bands[k].Fill(0x202020u * static_cast<unsigned>(k));
        // The set stores pointers to the images, so the array must outlive the maps' use of the
        // set.
        set.images[k] = &bands[k];
    }

    // The arc and the rose each get a new map and new tables, but the simulator block and the
    // terrain grid keep what the arc run left in them. The second map thus starts on random
    // memory.
    for (bool arc : {true, false}) {
        // Declared before the map, which is built on them, so that they are destroyed after it.
        NdSharedTables tables;
        auto map = std::make_unique<MapDisplay>(tables);
        map->AttachSharedMemory(block.get());
        map->SetTerrainGrid(trnShm.get());
        map->SetTerrainData(&set);
        if (arc) {
            map->SetArcMode();
        }
        NdPageInit init;
        init.scale = 0.5;
        init.right = 400;
        init.bottom = 400;
        init.context = &ctx;
        init.genericSim = block.get();
        init.trnShm = trnShm.get();
        map->Initialise(init);

        RandomHost host(arc ? 11u : 12u);
        for (int cycle = 0; cycle < 400; ++cycle) {
            unsigned char* common = block->raw + kGsNdCommonBlock;
            host.Record(common, NdCommonBlock::kSize,
                        {NdCommonBlock::kArrowLatitude, NdCommonBlock::kArrowLongitude, NdCommonBlock::kLevelArcLatitude,
                         NdCommonBlock::kLevelArcLongitude, NdCommonBlock::kInterceptLatitude,
                         NdCommonBlock::kInterceptLongitude, NdCommonBlock::kCrossTrackError},
                        -200.0f, 200.0f);
            // A sensible hold state and route count now and then, to reach the
            // turns, holds and legs.
            if (host.Next() % 2) {
                // Random bytes would seldom form a usable state or count. Half the cycles
                // therefore get a state from 0 to 10 and a count from 0 to 299; the rest keep
                // whatever the bytes give.
                WriteAt<int>(common, NdCommonBlock::kHoldState, static_cast<int>(host.Next() % 11));
                WriteAt<short>(common, NdCommonBlock::kRouteCount, static_cast<short>(host.Next() % 300));
            }
            host.Record(block->raw + kGsNdRecord, kGsNdRecordSize, {}, 0.0f, 0.0f);
            if (host.Next() % 2) {
                for (std::size_t radio : {NdRecord::kMapRadio1, NdRecord::kMapRadio2}) {
                    // The indexes run from -1, which means no tuned station, to 4, beyond the two
                    // navaids loaded above.
                    WriteAt<int>(block->raw + kGsNdRecord, radio + RadioDataRecord::kNavaidIndex,
                                 static_cast<int>(host.Next() % 6) - 1);
                }
            }
            unsigned char* fm = block->raw + kGsNdFmBlock;
            host.Record(fm, kGsNdFmBlockSize,
                        {NdFmBlock::kTerrain + TerrainRecord::kAltitude,
                         NdFmBlock::kTerrain + TerrainRecord::kReferenceElevation,
                         NdFmBlock::kTerrain + TerrainRecord::kGroundSpeed,
                         NdFmBlock::kTcasFeed + TcasFeed::kIntruder + TcasIntruder::kLatitude,
                         NdFmBlock::kTcasFeed + TcasFeed::kIntruder + TcasIntruder::kLongitude},
                        -2000.0f, 2000.0f);
            if (host.Next() % 2) {
                WriteAt<int>(fm, NdFmBlock::kTcasFeed + TcasFeed::kIndex, static_cast<int>(host.Next() % 10));
            }
            // The feed holds one intruder and its index, and the map takes it over here, apart
            // from Update. The cast reads the record in place, at its offset in the block.
            map->StoreIntruder(reinterpret_cast<const TcasFeed*>(fm + NdFmBlock::kTcasFeed));

            unsigned char* streamed = block->raw + kGsStreamedWaypoint;
            host.Record(streamed, HsiWaypoint::kSize,
                        {HsiWaypoint::kLatitude, HsiWaypoint::kLongitude, HsiWaypoint::kSymbolLatitude,
                         HsiWaypoint::kSymbolLongitude, HsiWaypoint::kTurnRadius, HsiWaypoint::kTurnStartLongitude,
                         HsiWaypoint::kTurnStartLatitude, HsiWaypoint::kTurnCentreLongitude,
                         HsiWaypoint::kTurnCentreLatitude, HsiWaypoint::kTurnEndLongitude, HsiWaypoint::kTurnEndLatitude,
                         HsiWaypoint::kHoldTurns, HsiWaypoint::kHoldTurns + 4, HsiWaypoint::kHoldTurns + 8,
                         HsiWaypoint::kHoldTurns + 12, HsiWaypoint::kHoldRadius},
                        -100.0f, 100.0f);
            if (host.Next() % 2) {
                // The slot is 0 to 11 and the kind -1 to 48, a negative kind included; in the
                // other cycles both stay random.
                WriteAt<unsigned short>(streamed, HsiWaypoint::kSlot, static_cast<unsigned short>(host.Next() % 12));
                WriteAt<int>(streamed, HsiWaypoint::kKind, static_cast<int>(host.Next() % 50) - 1);
            }
            // A terrain grid with random points, some cells at a time.
            for (int n = 0; n < 200; ++n) {
                // The remainders keep the point inside the grid; the random values are meant to
                // test the map, not this write.
                const std::size_t at = TerrainGridPoint(static_cast<int>(host.Next() % kTsTerrainGridRows),
                                                        static_cast<int>(host.Next() % kTsTerrainGridColumns));
                WriteAt<int>(trnShm.get(), at + TerrainPoint::kValue, static_cast<int>(host.Next() % 5000) - 500);
                WriteAt<double>(trnShm.get(), at + TerrainPoint::kLongitude, host.Double(7.0, 9.0));
                WriteAt<double>(trnShm.get(), at + TerrainPoint::kLatitude, host.Double(45.0, 47.0));
            }
            // With three versions for 400 cycles, the number both changes and repeats from one
            // cycle to the next.
            WriteAt<int>(trnShm.get(), kTsFineTableVersion, static_cast<int>(host.Next() % 3));
            WriteAt<int>(trnShm.get(), kTsFineCentreRow, static_cast<int>(host.Next() % 200) - 25);
            WriteAt<int>(trnShm.get(), kTsFineCentreColumn, static_cast<int>(host.Next() % 200) - 25);
            WriteAt<int>(block->raw, kGsHostTimeCount, cycle);

            MapUpdateRecord r;
            r.showAirports = r.showWaypoints = r.showVors = r.showNdbs = r.showConstraints = 1;
            r.centreX = 200;
            r.centreY = arc ? 325 : 200;
            // A radius of 0 can occur here, as can a NaN or infinite position and heading below.
            r.radius = static_cast<int>(host.Next() % 400);
            r.latitude = host.Double(44.0, 48.0);
            r.longitude = host.Double(6.0, 10.0);
            r.heading = host.Double(-500.0, 500.0);
            r.cutDirection = host.Double(-500.0, 500.0);
            r.mapValid = static_cast<unsigned char>(host.Next() % 4 != 0);
            // Zero, an odd 7 and the largest 16-bit value stand beside the ordinary ranges. A
            // scale in pixels per mile has no value at range 0.
            const std::uint16_t ranges[] = {0, 5, 10, 20, 40, 80, 160, 320, 7, 65535};
            r.range = ranges[host.Next() % 10];
            r.context = &ctx;
            map->Update(r);
            // The tracker gets a position of its own, unrelated to the one just passed to Update,
            // and it may be NaN or infinite.
            map->TrackActiveWaypoint(host.Double(44.0, 48.0), host.Double(6.0, 10.0));
            map->DrawPageText();
        }
        // The labels drawn never exceed the cap of a layer.
        EXPECT_LE(map->GetLabelCount(), BaseHsi::kLabelLimit + 1);
    }
}

} // namespace
