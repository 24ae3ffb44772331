// The display manager's threads draw the positions side by side: the
// picture must be the one drawn a position after another on one thread,
// byte for byte, frame after frame while the host data change (the maps of
// both sides sharing the route and traffic tables, formats moving between
// units, pages and modes changing, the route switching versions).
#include "support/GenericSimBuilder.h"
#include "support/MapTestData.h"
#include "support/PictureCheck.h"
#include "support/TerrainTestGrid.h"

#include "display/CBaseDisplay.h"
#include "display/CBaseDisplayHead.h"
#include "units/CDisplayManager.h"
#include "foundation/BlockAccess.h"
#include "nd/EgpwsMap.h"
#include "pfd/AltitudeStrips.h"
#include "platform/CairoDeviceContext.h"
#include "platform/DirtyTiles.h"
#include "platform/Image.h"
#include "shm/EwdEngineRecord.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdCommonBlock.h"
#include "shm/NdFmBlock.h"
#include "shm/NdRecord.h"
#include "shm/PanelBlocks.h"
#include "shm/PfdRecord.h"
#include "shm/SdControlBlock.h"
#include "shm/SdDataBlock.h"
#include "shm/SharedBlocks.h"
#include "shm/TcasFeed.h"
#include "shm/TerrainRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPictureSize = 2600;
constexpr DisplayRect kWholeView = {0, 0, kPictureSize, kPictureSize};
// Twice round the ten visible positions.
constexpr int kFrames = 20;
const GeoPosition kCentre{8.0, 46.0};
// No picture is registered for it: the NDs make blank canvases.
constexpr int kNdCanvas = 131;

std::vector<map_test::Station> Stations(int count, const char* prefix, double spread)
{
    std::vector<map_test::Station> out;
    for (int i = 0; i < count; ++i) {
        const double a = 0.7 * i;
        out.push_back({prefix + std::to_string(i), kCentre.latitude + spread * std::sin(a) * (i % 7) / 7.0,
                       kCentre.longitude + spread * std::cos(a) * (i % 5) / 5.0});
    }
    return out;
}

std::vector<HsiWaypoint> Route()
{
    std::vector<HsiWaypoint> route;
    for (int i = 0; i < 12; ++i) {
        const double latitude = kCentre.latitude - 0.6 + 0.12 * i;
        const double longitude = kCentre.longitude - 0.5 + 0.1 * i + (i % 2) * 0.05;
        const int kind = i == 6 ? HOLD_WAYPOINT : STANDARD_WAYPOINT;
        HsiWaypoint w = map_test::Waypoint(kind, ("WP" + std::to_string(i)).c_str(), latitude, longitude);
        WriteAt<unsigned short>(w.raw, HsiWaypoint::kSlot, static_cast<unsigned short>(i));
        WriteAt<short>(w.raw, HsiWaypoint::kUniqueId, static_cast<short>(100 + i));
        WriteAt<float>(w.raw, HsiWaypoint::kTurnRadius, 3000.0f);
        if (i % 3 == 0) {
            std::memcpy(w.raw + HsiWaypoint::kAltitudeConstraint, "xFL120^", 7);
        }
        route.push_back(w);
    }
    return route;
}

// A holding pattern north of its fix at the centre, and the parallel entry into it.
HsiWaypoint Hold()
{
    const double fix = kCentre.latitude + 0.05;
    HsiWaypoint w = map_test::Waypoint(HOLD_WAYPOINT, "HLD", fix, kCentre.longitude);
    const std::size_t turns[2] = {HsiWaypoint::kHoldTurns, HsiWaypoint::kHoldTurns + HsiWaypoint::kHoldTurnSize};
    const double latitudes[2] = {fix + 0.1, fix};
    for (int k = 0; k < 2; ++k) {
        const auto lat = static_cast<float>(latitudes[k]);
        const auto west = static_cast<float>(kCentre.longitude - 0.03);
        const auto east = static_cast<float>(kCentre.longitude + 0.03);
        WriteAt<float>(w.raw, turns[k] + HsiWaypoint::kHoldPointALatitude, lat);
        WriteAt<float>(w.raw, turns[k] + HsiWaypoint::kHoldPointALongitude, k == 0 ? west : east);
        WriteAt<float>(w.raw, turns[k] + HsiWaypoint::kHoldCentreLatitude, lat);
        WriteAt<float>(w.raw, turns[k] + HsiWaypoint::kHoldCentreLongitude, static_cast<float>(kCentre.longitude));
        WriteAt<float>(w.raw, turns[k] + HsiWaypoint::kHoldPointBLatitude, lat);
        WriteAt<float>(w.raw, turns[k] + HsiWaypoint::kHoldPointBLongitude, k == 0 ? east : west);
    }
    WriteAt<float>(w.raw, HsiWaypoint::kHoldRadius, 2300.0f);
    w.raw[HsiWaypoint::kHoldDirection] = 'R';
    return w;
}

// The route into the hold: the hold is the active leg's end, slot 1.
std::vector<HsiWaypoint> HoldingRoute()
{
    std::vector<HsiWaypoint> route = {
        map_test::Waypoint(STANDARD_WAYPOINT, "AAA", kCentre.latitude - 0.1, kCentre.longitude), Hold(),
        map_test::Waypoint(STANDARD_WAYPOINT, "CCC", kCentre.latitude + 0.25, kCentre.longitude)};
    for (std::size_t i = 0; i < route.size(); ++i) {
        WriteAt<unsigned short>(route[i].raw, HsiWaypoint::kSlot, static_cast<unsigned short>(i));
        WriteAt<short>(route[i].raw, HsiWaypoint::kUniqueId, static_cast<short>(100 + i));
    }
    return route;
}

// What the block shows: everything changing, or both maps at once on a
// route in a hold, with traffic and terrain (the hold entry shown or not).
enum class Scene { Changing, HoldEntry, HoldWithoutEntry };

// One display manager over a block, trainer block and picture of its own,
// its NDs' shared tables empty as at start-up.
class Rig {
public:
    explicit Rig(bool serial, Scene scene = Scene::Changing) : scene_(scene)
    {
        GenericSimBuilder(*block).SetFontSizes();
        terrain.Fill(kCentre, terrain_test::RidgeAndValley);
        for (int k = 0; k < TerrainBitmapSet::kSlots; ++k) {
            bands[k].Create(32, 32);
            bands[k].Fill(0x101010u * static_cast<unsigned>(k + 3));
            set.images[k] = &bands[k];
        }
        picture.Fill(0x203040);
        changes.Resize(kPictureSize, kPictureSize);
        dc.Attach(&picture);
        dc.TrackChanges(&changes);
        ctx.SetDC(&dc, block.get());
        started = manager.Initialise(terrain.Raw(), block.get(), &ctx);
        RegisterAltitudeStrips();
        manager.SetPfdDigitBitmaps(kAltitudeDigitStripId, kAltitudeTensStripId);
        manager.SelectNdBitmaps(kNdCanvas, kNdCanvas);
        manager.SetSerialDrawing(serial);
        manager.SetNdTerrainData(&set);
    }

    void Paint(int frame)
    {
        WriteFrame(frame);
        manager.Draw(kWholeView, &dc);
    }

    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    terrain_test::Grid terrain;
    Image bands[TerrainBitmapSet::kSlots];
    TerrainBitmapSet set;
    Image picture{kPictureSize, kPictureSize};
    DirtyTiles changes;
    CairoDeviceContext dc;
    CBaseDisplay ctx;
    CDisplayManager manager;
    bool started = false;

private:
    // The host's block for a frame: everything moves a little every frame,
    // and now and then a format, a mode, a page or the route changes.
    void WriteFrame(int f)
    {
        WriteChangingFrame(f);
        if (scene_ != Scene::Changing)
            WriteHoldFrame(f);
    }

    // Both NDs every paint, on a map mode each, with the route streamed a
    // record a frame and switched in once it is complete.
    void WriteHoldFrame(int f)
    {
        GenericSimBuilder host(*block);
        unsigned char* gs = block->raw;
        host.Set<unsigned char>(kGsFullUpdateOption, 1);
        host.Set<unsigned char>(kEfisDmcOutput + kEfisDmcOutPfdNdTransfer, 0);
        host.Set<unsigned char>(kClockOutput + kClockOutEcamKnob, 0);
        for (int side = 0; side < 2; ++side) {
            unsigned char* nd = gs + kGsNdRecord + kGsNdRecordSize * static_cast<std::size_t>(side);
            WriteAt<int>(nd, NdRecord::kMode, side == 0 ? 3 : 4);
            WriteAt<std::uint16_t>(nd, NdRecord::kMapRange, 20);
            WriteAt<double>(nd, NdRecord::kMapLatitude, kCentre.latitude);
            unsigned char* fm = gs + kGsNdFmBlock + kGsNdFmBlockSize * static_cast<std::size_t>(side);
            fm[NdFmBlock::kTerrain + TerrainRecord::kPictureOn] = 1;
            fm[NdFmBlock::kTcasFeed + TcasFeed::kTrafficShown] = 1;
        }
        unsigned char* common = gs + kGsNdCommonBlock;
        const std::vector<HsiWaypoint> route = HoldingRoute();
        const int streamed = static_cast<int>(route.size());
        WriteAt<short>(common, NdCommonBlock::kRouteCount, static_cast<short>(route.size()));
        std::memcpy(gs + kGsStreamedWaypoint, route[static_cast<std::size_t>(f % streamed)].raw, HsiWaypoint::kSize);
        WriteAt<int>(common, NdCommonBlock::kRouteVersion, f < streamed ? 0 : 1);
        WriteAt<float>(common, NdCommonBlock::kCrossTrackError, 0.0f);
        WriteAt<int>(common, NdCommonBlock::kHoldState,
                     static_cast<int>(scene_ == Scene::HoldEntry ? kHoldParallel : kHoldNotInHold));
        // Intermediate point, entry turn start and end, its centre and radius.
        const double lat = kCentre.latitude;
        const double lon = kCentre.longitude;
        const float entry[9] = {static_cast<float>(lon + 0.1),  static_cast<float>(lat),
                                static_cast<float>(lon + 0.1),  static_cast<float>(lat + 0.1),
                                static_cast<float>(lon + 0.06), static_cast<float>(lat + 0.13),
                                static_cast<float>(lon + 0.08), static_cast<float>(lat + 0.11), 2300.0f};
        for (std::size_t k = 0; k < 9; ++k)
            WriteAt<float>(common, NdCommonBlock::kHoldEntry + 4 * k, entry[k]);
    }

    void WriteChangingFrame(int f)
    {
        GenericSimBuilder host(*block);
        unsigned char* gs = block->raw;
        host.SetInEveryUnitRecord(kRecordUpdateFlag, 1).PowerEveryUnit(0x3F);
        host.Set<unsigned char>(kGsFullUpdateOption, f % 5 == 4 ? 0 : 1);
        host.Set<unsigned char>(kGsStandbySmoothOption, f % 3 == 0 ? 1 : 0);
        host.Set<int>(kGsPilotInCommand, f % 2);
        host.Set<int>(kGsTickCounter, f);
        // A PFD and an ND swap places, then the captain's ND shows the ECAM.
        host.Set<unsigned char>(kEfisDmcOutput + kEfisDmcOutPfdNdTransfer, f >= 6 && f <= 8 ? 1 : 0);
        host.Set<unsigned char>(kClockOutput + kClockOutEcamKnob, f >= 12 && f <= 14 ? 7 : 0);
        host.Set<unsigned short>(kGsEcamSwitching + kEcamSwitchingWord, f >= 13 && f <= 15 ? 11 : 10);
        host.Set<unsigned char>(kGsDataScreenInputs + kDataScreenStep, static_cast<unsigned char>(f / 4));

        for (int side = 0; side < 2; ++side) {
            host.Pfd(side)
                .Set(PfdRecord::kPitch, 2.5f + 0.7f * f - side)
                .Set(PfdRecord::kRoll, -10.0f + 1.5f * f)
                .Set(PfdRecord::kHeading, 90.0f + 7.0f * f + 20.0f * side)
                .Set(PfdRecord::kAirspeed, 120.0f + 1.3f * f)
                .Set(PfdRecord::kAltitude, 3000.0f + 25.0f * f);

            unsigned char* nd = gs + kGsNdRecord + kGsNdRecordSize * static_cast<std::size_t>(side);
            // Captain: ARC, then ROSE NAV; first officer: ROSE NAV, PLAN, ARC.
            const int mode = side == 0 ? (f < 10 ? 3 : 4) : (f < 8 ? 4 : (f < 14 ? 5 : 3));
            WriteAt<int>(nd, NdRecord::kMode, mode);
            WriteAt<float>(nd, NdRecord::kMapHeading, 90.0f + 7.0f * f + 20.0f * side);
            WriteAt<float>(nd, NdRecord::kHeading, 90.0f + 7.0f * f + 20.0f * side);
            WriteAt<double>(nd, NdRecord::kMapLatitude, kCentre.latitude + 0.01 * f);
            WriteAt<double>(nd, NdRecord::kMapLongitude, kCentre.longitude);
            WriteAt<std::uint16_t>(nd, NdRecord::kMapRange, side == 0 ? 80 : (f % 2 ? 40 : 160));
            for (std::size_t option : {NdRecord::kWaypointOption, NdRecord::kAirportOption, NdRecord::kVorOption,
                                       NdRecord::kNdbOption, NdRecord::kConstraintOption}) {
                nd[option] = 1;
            }
            // The flags the maps share, different on each side.
            nd[NdRecord::kLateralModeFlag] = side == 0 ? 1 : 0;
            nd[NdRecord::kLateralModeFlag + 2] = static_cast<unsigned char>(side);

            unsigned char* fm = gs + kGsNdFmBlock + kGsNdFmBlockSize * static_cast<std::size_t>(side);
            fm[NdFmBlock::kMapValid] = 1;
            fm[NdFmBlock::kTrueReference] = static_cast<unsigned char>(side == 0 ? (f / 2) % 2 : f % 3 == 0);
            const char* clock = side == 0 ? "1234" : "1235";
            std::memcpy(fm + NdFmBlock::kTime, clock, 4);
            unsigned char* terrainRecord = fm + NdFmBlock::kTerrain;
            WriteAt<float>(terrainRecord, TerrainRecord::kAltitude, 1000.0f);
            WriteAt<float>(terrainRecord, TerrainRecord::kGroundSpeed, 200.0f);
            WriteAt<int>(terrainRecord, TerrainRecord::kDensity, 100);
            terrainRecord[TerrainRecord::kPictureOn] = side == 0 ? 1 : 0;
            unsigned char* tcas = fm + NdFmBlock::kTcasFeed;
            tcas[TcasFeed::kTrafficShown] = static_cast<unsigned char>(side == 1 || f % 2);
            tcas[TcasFeed::kVectorsShown] = 1;
            tcas[TcasFeed::kTcasMode] = static_cast<unsigned char>(side);
        }

        // The route, a record a frame, switched in at frame 6 and again at 15.
        unsigned char* common = gs + kGsNdCommonBlock;
        const std::vector<HsiWaypoint> route = Route();
        WriteAt<short>(common, NdCommonBlock::kRouteCount, static_cast<short>(route.size()));
        std::memcpy(gs + kGsStreamedWaypoint, route[static_cast<std::size_t>(f) % route.size()].raw,
                    HsiWaypoint::kSize);
        WriteAt<int>(common, NdCommonBlock::kRouteVersion, f < 6 ? 0 : (f < 15 ? 1 : 2));
        WriteAt<float>(common, NdCommonBlock::kLevelArcLatitude, 91.0f);
        WriteAt<float>(common, NdCommonBlock::kInterceptLatitude, 91.0f);
        WriteAt<float>(common, NdCommonBlock::kCrossTrackError, 300.0f * (f % 4));
        WriteAt<int>(common, NdCommonBlock::kHoldState, static_cast<int>(kHoldNotInHold));

        // An intruder a frame into the traffic store.
        TcasFeed feed{};
        WriteAt<int>(feed.raw, TcasFeed::kIndex, f % 5);
        unsigned char* intruder = feed.raw + TcasFeed::kIntruder;
        intruder[TcasIntruder::kPresent] = 1;
        WriteAt<int>(intruder, TcasIntruder::kThreatClass, f % 4);
        WriteAt<short>(intruder, TcasIntruder::kRelativeAltitude, static_cast<short>(f * 3 - 12));
        WriteAt<float>(intruder, TcasIntruder::kLatitude, static_cast<float>(kCentre.latitude + 0.05 * (f % 5)));
        WriteAt<float>(intruder, TcasIntruder::kLongitude, static_cast<float>(kCentre.longitude - 0.04 * (f % 5)));
        std::memcpy(gs + kGsTcasIntruderStream, feed.raw, TcasFeed::kSize);

        using R = EwdEngineRecord;
        EwdRecordBuilder ewd = host.Ewd();
        ewd.Set<int>(R::kEngineType, 4).SetWithStatus(R::kFuelOnBoard, 12100.0f - 10.0f * f, 0);
        ewd.SetText(R::kModeText, f < 10 ? "CLB" : "CRZ", R::kModeTextSize).Set<float>(R::kThrustLimitA320, 1.3f);
        for (int n = 0; n < 2; ++n) {
            const std::size_t pair = R::kPairStride * static_cast<std::size_t>(n);
            const std::size_t word = R::kWordStride * static_cast<std::size_t>(n);
            ewd.SetWithStatus(R::kEpr + pair, 1.2f + 0.01f * f, 0).SetWithStatus(R::kN1 + pair, 70.0f + f, 0);
            ewd.SetWithStatus(R::kN2 + pair, 85.0f + 0.5f * f, 0).SetWithStatus(R::kEgt + pair, 550.0f + 10.0f * f, 0);
            ewd.Set<float>(R::kEgtAmber + word, 750.0f).Set<float>(R::kEgtRed + word, 800.0f);
        }
        const int pages[] = {kSdPageEngine, kSdPageBleed, kSdPageElecAc, kSdPageHyd, kSdPageDoor, kSdPageFuel};
        host.Sd().Set<int>(SdControlBlock::kPageNumber, pages[(f / 3) % 6]);
        for (std::size_t n = 0; n < 2; ++n) {
            using F = SdEngineFields;
            host.Set<float>(kGsSdDataBlock + F::kN2 + F::kStride8 * n, 88.0f + f)
                .Set<float>(kGsSdDataBlock + F::kOilQuantity + F::kStride24 * n, 18.5f);
        }
        StandbyRecord standby{};
        standby.attitudeValid = f % 7 != 3;
        standby.altimeterValid = 1;
        standby.pitch = 2.0 + 0.5 * f;
        standby.roll = -5.0 + f;
        standby.altitude = 3000.0 + 25.0 * f;
        standby.airspeed = 120.0 + 1.3 * f;
        standby.baroSetting = 1013;
        host.SetStandby(standby);
    }

    Scene scene_;
};

// How many pixels of a square differ between two pictures.
int DifferingPixels(const Image& a, const Image& b, int x, int y, int size)
{
    int count = 0;
    for (int row = y; row < y + size; ++row)
        for (int column = x; column < x + size; ++column)
            count += a.GetPixel(column, row) != b.GetPixel(column, row);
    return count;
}

class ParallelDrawing : public ::testing::Test {
protected:
    void TearDown() override { CBaseDisplayHead::SetGenericSim(nullptr); }
};

// How many pixels of a position's place differ from the fill.
int DrawnPixels(const Image& picture, int x, int y, int size)
{
    int count = 0;
    for (int row = y; row < y + size; ++row)
        for (int column = x; column < x + size; ++column)
            count += picture.GetPixel(column, row) != 0x203040u;
    return count;
}

TEST_F(ParallelDrawing, PicturesMatchTheOnesDrawnOnOneThreadFrameByFrame)
{
    const map_test::Databases databases(Stations(40, "A", 1.2), Stations(120, "F", 1.5), Stations(20, "V", 1.4),
                                        Stations(20, "N", 1.4));
    ASSERT_TRUE(databases.Ok());

    // Each rig on the heap: a display manager is large.
    std::vector<std::vector<unsigned char>> serialFrames;
    {
        auto serial = std::make_unique<Rig>(true);
        ASSERT_TRUE(serial->started);
        ASSERT_TRUE(serial->manager.IsSerialDrawing());
        for (int f = 0; f < kFrames; ++f) {
            serial->Paint(f);
            const unsigned char* data = serial->picture.Data();
            serialFrames.emplace_back(data, data + static_cast<std::size_t>(serial->picture.Stride()) * kPictureSize);
        }
    }

    auto rig = std::make_unique<Rig>(false);
    Rig& parallel = *rig;
    ASSERT_TRUE(parallel.started);
    ASSERT_FALSE(parallel.manager.IsSerialDrawing());
    std::vector<int> differing;
    for (int f = 0; f < kFrames; ++f) {
        parallel.Paint(f);
        const unsigned char* data = parallel.picture.Data();
        if (std::memcmp(data, serialFrames[static_cast<std::size_t>(f)].data(), serialFrames[0].size()) != 0)
            differing.push_back(f);
    }
    EXPECT_TRUE(differing.empty()) << "first differing frame " << (differing.empty() ? -1 : differing[0]);
    // Both maps and the E/WD drew.
    EXPECT_GT(DrawnPixels(parallel.picture, 420, 1807, 370), 20000);
    EXPECT_GT(DrawnPixels(parallel.picture, 1760, 1807, 370), 20000);
    EXPECT_GT(DrawnPixels(parallel.picture, 1107, 1807, 370), 20000);
}

// The window gets only the parts of the picture written since its last copy
// (the paint's copy of changes): every display position, drawn on its own
// row context, must report what it wrote, or the window keeps an old
// picture (a black ND after a mode change while the picture shows the new
// page). After every frame the window equals a whole copy of the picture.
TEST_F(ParallelDrawing, AWindowGivenOnlyTheChangesEqualsTheWholePicture)
{
    const map_test::Databases databases(Stations(40, "A", 1.2), Stations(120, "F", 1.5), Stations(20, "V", 1.4),
                                        Stations(20, "N", 1.4));
    ASSERT_TRUE(databases.Ok());
    for (bool serial : {true, false}) {
        auto rig = std::make_unique<Rig>(serial);
        ASSERT_TRUE(rig->started);
        Image window(kPictureSize, kPictureSize);
        window.Fill(0x203040);
        const std::size_t bytes = static_cast<std::size_t>(rig->picture.Stride()) * kPictureSize;
        std::vector<DcRect> changed;
        std::vector<int> differing;
        for (int f = 0; f < kFrames; ++f) {
            rig->Paint(f);
            changed.clear();
            rig->changes.Collect({0, 0, kPictureSize, kPictureSize}, changed);
            for (const DcRect& r : changed) {
                for (int y = r.top; y < r.bottom; ++y) {
                    const std::size_t at = static_cast<std::size_t>(y) * rig->picture.Stride() + 4u * r.left;
                    std::memcpy(window.Data() + at, rig->picture.Data() + at, 4u * r.Width());
                }
            }
            rig->changes.Clear();
            if (std::memcmp(window.Data(), rig->picture.Data(), bytes) != 0)
                differing.push_back(f);
        }
        EXPECT_TRUE(differing.empty()) << (serial ? "serial" : "parallel") << ": first differing frame "
                                       << (differing.empty() ? -1 : differing[0]);
    }
}

TEST_F(ParallelDrawing, BothMapsDrawTheHoldWithItsEntryTrafficAndTerrainAtOnce)
{
    // Past the route's streaming and switching in, and a few paints more.
    constexpr int kHoldFrames = 8;
    std::vector<std::vector<unsigned char>> serialFrames;
    {
        auto serial = std::make_unique<Rig>(true, Scene::HoldEntry);
        ASSERT_TRUE(serial->started);
        for (int f = 0; f < kHoldFrames; ++f) {
            serial->Paint(f);
            const unsigned char* data = serial->picture.Data();
            serialFrames.emplace_back(data, data + static_cast<std::size_t>(serial->picture.Stride()) * kPictureSize);
        }
    }
    auto withoutEntry = std::make_unique<Rig>(false, Scene::HoldWithoutEntry);
    ASSERT_TRUE(withoutEntry->started);
    for (int f = 0; f < kHoldFrames; ++f)
        withoutEntry->Paint(f);

    auto parallel = std::make_unique<Rig>(false, Scene::HoldEntry);
    ASSERT_TRUE(parallel->started);
    std::vector<int> differing;
    for (int f = 0; f < kHoldFrames; ++f) {
        parallel->Paint(f);
        if (std::memcmp(parallel->picture.Data(), serialFrames[static_cast<std::size_t>(f)].data(),
                        serialFrames[0].size()) != 0)
            differing.push_back(f);
    }
    EXPECT_TRUE(differing.empty()) << "first differing frame " << (differing.empty() ? -1 : differing[0]);
    EXPECT_TRUE(parallel->manager.GetNdTables().IsHoldEntryShown());
    // Each ND shows the entry: its map differs from the one without it.
    EXPECT_GT(DifferingPixels(parallel->picture, withoutEntry->picture, 420, 1807, 370), 50);
    EXPECT_GT(DifferingPixels(parallel->picture, withoutEntry->picture, 1760, 1807, 370), 50);
}

} // namespace
