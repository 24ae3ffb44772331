// The ND map item driven directly with update records: the search window,
// the database layers and their label passes, the range-change message,
// the traffic latch, the route with its tracker, turns, holds,
// constraints, runways and arrows, and the host's level-arc and
// intercept points.
#include "nd/MapDisplay.h"

#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdRecord.h"
#include "support/GenericSimBuilder.h"
#include "support/ItemTestSupport.h"
#include "support/MapTestData.h"
#include "support/TerrainTestGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using map_test::Station;
using map_test::Waypoint;

namespace {

// Record puts this position at pixel (400, 400). Many expected pixels follow from it: 0.1 degrees
// of latitude is 6 NM, which at range 40 and radius 300 is 6 / 40 * 300 = 45 pixels above the
// centre when the heading is 0.
constexpr double kLat = 46.0;
constexpr double kLon = 8.0;
constexpr double kNmOfLatitude = 1.0 / 60.0;

// Drives a real map on a zeroed simulator block. A test writes fields or streams a route, runs
// Cycle, and then compares the recorded operations with pixels from At, which uses the map's own
// projection. Such comparisons check what is drawn at which position; the search window and ring
// tests check absolute values.
class MapTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // Zero is a real value for several fields: index 0 is not negative and so counts as a
        // station, and latitude 0 is on the equator. That is why some fields get explicit unset
        // values after the clearing.
        std::memset(block->raw, 0, sizeof block->raw);
        map->AttachSharedMemory(block.get());
        NdPageInit init;
        init.side = 0;
        init.scale = 1.0;
        init.right = 800;
        init.bottom = 800;
        init.context = &ctx;
        init.genericSim = block.get();
        map->Initialise(init);
        // No tuned station: the index of both radio records is negative.
        for (std::size_t radio : {NdRecord::kMapRadio1, NdRecord::kMapRadio2}) {
            PutNd(radio + RadioDataRecord::kNavaidIndex, -1);
        }
        // No level-arc, intercept or arrow point.
        PutCommon(NdCommonBlock::kLevelArcLatitude, 91.0f);
        PutCommon(NdCommonBlock::kInterceptLatitude, 91.0f);
        PutCommon(NdCommonBlock::kArrowKind, 5);
        PutCommon(NdCommonBlock::kHoldState, static_cast<int>(kHoldNotInHold));
        rec.Clear();
    }

    // The type of the argument decides how many bytes are written. A one-byte flag needs a cast to
    // unsigned char, and a coordinate must be a float; a plain 1 or 91.0 would also overwrite the
    // bytes after the field.
    template <typename T>
    void PutCommon(std::size_t offset, T value)
    {
        WriteAt(block->raw, kGsNdCommonBlock + offset, value);
    }
    template <typename T>
    void PutNd(std::size_t offset, T value)
    {
        WriteAt(block->raw, kGsNdRecord + offset, value);
    }
    unsigned char* Fm() { return block->raw + kGsNdFmBlock; }

    // A north-up cycle unless a heading is given: the cut direction follows the heading and the
    // rings have a radius of 300 pixels. The layer options keep their defaults, and a test turns
    // on the ones it needs.
    MapUpdateRecord Record(int range, double heading = 0.0) const
    {
        MapUpdateRecord r;
        r.centreX = 400;
        r.centreY = 400;
        r.radius = 300;
        r.latitude = kLat;
        r.longitude = kLon;
        r.heading = heading;
        r.cutDirection = heading;
        r.mapValid = 1;
        r.range = static_cast<std::uint16_t>(range);
        r.context = const_cast<CBaseDisplay*>(&ctx);
        return r;
    }
    // One cycle, with only this cycle's drawing recorded.
    void Cycle(const MapUpdateRecord& r)
    {
        rec.Clear();
        map->Update(r);
    }
    void Route(const std::vector<HsiWaypoint>& route) { map_test::StreamRoute(block.get(), *map, route, ++version); }
    std::vector<std::string> TextsIn(COLORREF colour) const
    {
        std::vector<std::string> out;
        for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
            if (r->textColour == colour) {
                out.push_back(r->text);
            }
        }
        return out;
    }
    int CountText(const std::string& text) const { return static_cast<int>(TextsOf(text).size()); }
    // Turns, holds and the level arc are solid; the range rings dashed.
    std::vector<const DcRecord*> ArcsIn(COLORREF colour, PenStyle style = PenStyle::Solid) const
    {
        std::vector<const DcRecord*> out;
        for (const DcRecord* r : rec.Of(DcOp::Arc)) {
            if (r->pen.colour == colour && r->pen.style == style) {
                out.push_back(r);
            }
        }
        return out;
    }
    // Projects with the centre and radius left by the last SetProjection or Cycle, so call it
    // after one of them and with the same range. The range goes in as metres. Exact comparisons
    // with drawn points work because both sides use the same rounding.
    DcPoint At(double latitude, double longitude, int range, double heading = 0.0) const
    {
        MapPoint p;
        p.range = range * kMetresPerNm;
        p.latitude = latitude;
        p.longitude = longitude;
        p.heading = heading;
        EXPECT_TRUE(map->ProjectPoint(p));
        return {p.x, p.y};
    }

    // The map is built on the tables and attached to the block, so both are declared first and
    // thus destroyed after it.
    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    NdSharedTables tables;
    std::unique_ptr<MapDisplay> map = std::make_unique<MapDisplay>(tables);
    int version = 0;
};

// ---- Search window -----------------------------------------------------------------------

TEST_F(MapTest, SearchWindowHalfWidths)
{
    // The half height is about 1.2 times the range: 320 NM is 5.333 degrees, and times 1.2 that
    // gives 6.40. The half width is the half height divided by the cosine of the latitude, so at
    // 60 north it doubles to 12.80 and at 46 north 0.7984 becomes 1.1494. Range 0 gives an empty
    // window around the centre.
    struct Case {
        int range;
        double latitude;
        double latitudeHalf;
        double longitudeHalf;
    };
    const Case cases[] = {
        {320, 0.0, 6.4005, 6.4005},
        {10, 0.0, 0.1996, 0.1996},
        {320, 60.0, 6.4005, 12.8009},
        {40, 46.0, 0.7984, 1.1494},
        {0, 46.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        MapUpdateRecord r = Record(c.range);
        r.latitude = c.latitude;
        map->SetProjection(r);
        EXPECT_NEAR(map->GetSearchNorth() - c.latitude, c.latitudeHalf, 1e-4) << c.range << " " << c.latitude;
        EXPECT_NEAR(c.latitude - map->GetSearchSouth(), c.latitudeHalf, 1e-4) << c.range << " " << c.latitude;
        EXPECT_NEAR(map->GetSearchEast() - kLon, c.longitudeHalf, 1e-4) << c.range << " " << c.latitude;
        EXPECT_NEAR(kLon - map->GetSearchWest(), c.longitudeHalf, 1e-4) << c.range << " " << c.latitude;
    }
}

TEST_F(MapTest, SearchWindowNearThePoleIsLimitedToHalfTheGlobe)
{
    // Dividing 6.40 degrees by the cosine of 89.9, about 0.0017, would give some 3667 degrees. The
    // limit of 180 either way already covers the whole circle.
    MapUpdateRecord r = Record(320);
    r.latitude = 89.9;
    map->SetProjection(r);
    EXPECT_DOUBLE_EQ(map->GetSearchEast() - kLon, 180.0);
    EXPECT_DOUBLE_EQ(kLon - map->GetSearchWest(), 180.0);
}

TEST_F(MapTest, StationAtThreeOClockNearTheRangeEdgeIsDrawnAtFiftyNorth)
{
    // 75 NM east at 50 N lies 1.94 degrees of longitude away: beyond a
    // window as wide in longitude as in latitude (1.60 degrees at 80 NM).
    const double east = 75.0 * kNmOfLatitude / std::cos(50.0 * kDegToRad);
    // The window reaches 1.60 / cos 50 = 2.49 degrees to either side here, so both stations fall
    // inside it. One on each side checks the east and west bounds alike.
    map_test::Databases db({}, {}, {{"EAST", 50.0, kLon + east}, {"WEST", 50.0, kLon - east}}, {});
    ASSERT_TRUE(db.Ok());
    MapUpdateRecord r = Record(80);
    r.latitude = 50.0;
    r.showVors = 1;
    Cycle(r);
    EXPECT_EQ(CountText("EAST"), 1);
    EXPECT_EQ(CountText("WEST"), 1);
}

// ---- Database layers and labels ----------------------------------------------------------

TEST_F(MapTest, LabelsAreDrawnInAlphabeticalPassesAndDigitsNever)
{
    // The fixes are out of order on purpose. Drawing goes by the first character: the two A names
    // keep their list order, ALPHA before ABLE, then come B, C and the star. No pass takes a
    // digit, so 9NINE is missing.
    map_test::Databases db({},
                           {{"BRAVO", kLat + 0.1, kLon}, {"ALPHA", kLat + 0.2, kLon}, {"CHARLIE", kLat + 0.3, kLon},
                            {"9NINE", kLat + 0.4, kLon}, {"*STAR", kLat + 0.5, kLon}, {"ABLE", kLat + 0.6, kLon}},
                           {}, {});
    ASSERT_TRUE(db.Ok());
    MapUpdateRecord r = Record(80);
    r.showWaypoints = 1;
    Cycle(r);
    // Same first letter: in list order.
    EXPECT_EQ(TextsIn(kMagenta), (std::vector<std::string>{"ALPHA", "ABLE", "BRAVO", "CHARLIE", "*STAR"}));
    EXPECT_FALSE(map->IsMapPartiallyDisplayed());
}

TEST_F(MapTest, HundredAndFiftyLabelsDrawOnlyTheFirstHundredAndOneAndMarkTheMapPartial)
{
    std::vector<Station> fixes;
    for (int i = 0; i < 150; ++i) {
        // The names A1000 to A1149 share one first letter and therefore one pass. The last lies
        // 0.298 degrees or about 18 NM north, well inside range 40, so it is the label limit and
        // not the window that cuts the list.
        fixes.push_back({"A" + std::to_string(1000 + i), kLat + 0.002 * i, kLon + 0.1});
    }
    map_test::Databases db({}, fixes, {}, {});
    ASSERT_TRUE(db.Ok());
    MapUpdateRecord r = Record(40);
    r.showWaypoints = 1;
    Cycle(r);
    // Counting goes on past the limit: the counter reaches 150 while 101 texts are drawn, which is
    // kLabelLimit plus one.
    EXPECT_EQ(map->GetLayerLabelCount(), 150);
    EXPECT_EQ(TextsIn(kMagenta).size(), 101u);
    EXPECT_TRUE(map->IsMapPartiallyDisplayed());
    // The next cycle starts clean again.
    r.showWaypoints = 0;
    Cycle(r);
    EXPECT_FALSE(map->IsMapPartiallyDisplayed());
}

TEST_F(MapTest, LayersFollowTheirOptionsAndTheRange)
{
    map_test::Databases db({{"LSGG", kLat + 0.1, kLon}, {"FAR1", kLat + 3.0, kLon}}, {{"FIXA", kLat - 0.1, kLon}},
                           {{"VORA", kLat, kLon + 0.1}}, {{"NDBA", kLat, kLon - 0.1}});
    ASSERT_TRUE(db.Ok());
    struct Case {
        unsigned char airports, waypoints, vors, ndbs;
        std::vector<std::string> texts;
    };
    // One option at a time, then the four together, which also fixes the order of the layers:
    // airports, waypoints, VORs, NDBs. FAR1 is 3 degrees or 180 NM north, outside range 40, so it
    // is in none of the lists.
    const Case cases[] = {
        {1, 0, 0, 0, {"LSGG"}},
        {0, 1, 0, 0, {"FIXA"}},
        {0, 0, 1, 0, {"VORA"}},
        {0, 0, 0, 1, {"NDBA"}},
        {1, 1, 1, 1, {"LSGG", "FIXA", "VORA", "NDBA"}},
        {0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        MapUpdateRecord r = Record(40);
        r.showAirports = c.airports;
        r.showWaypoints = c.waypoints;
        r.showVors = c.vors;
        r.showNdbs = c.ndbs;
        Cycle(r);
        EXPECT_EQ(TextsIn(kMagenta), c.texts);
    }
}

// An airport's star sits at the label point, 5 right and 8 below the projected position. A VOR's
// symbol is centred on the station, and just its text is shifted by that offset.
TEST_F(MapTest, AirportStarIsDrawnAtTheLabelPointAndStationSymbolsAtTheStation)
{
    map_test::Databases db({{"LSGG", kLat + 0.1, kLon}}, {}, {{"VORA", kLat, kLon + 0.1}}, {});
    ASSERT_TRUE(db.Ok());
    MapUpdateRecord r = Record(40);
    r.showAirports = 1;
    r.showVors = 1;
    Cycle(r);
    const DcPoint airport = At(kLat + 0.1, kLon, 40);
    const DcPoint label{airport.x + 5, airport.y + 8};
    ASSERT_EQ(TextsOf("LSGG").size(), 1u);
    EXPECT_EQ(TextsOf("LSGG")[0]->points.at(0), label);
    // Star: horizontal arm of the long size round the label point.
    EXPECT_TRUE(HasSegment({label.x - 10, label.y}, {label.x + 10, label.y}, kMagenta));
    const DcPoint vor = At(kLat, kLon + 0.1, 40);
    EXPECT_TRUE(HasSegment({vor.x, vor.y - 8}, {vor.x, vor.y + 8}, kMagenta));
    EXPECT_EQ(TextsOf("VORA")[0]->points.at(0), (DcPoint{vor.x + 5, vor.y + 8}));
}

// With range 0 there is no pixels-per-mile factor, so the map must skip what needs a projected
// position, while the messages do not depend on one. The range message appears because a map's
// first cycle counts as a change, even to 0.
TEST_F(MapTest, RangeZeroDrawsNoSymbolsButRingsAndMessages)
{
    map_test::Databases db({{"LSGG", kLat + 0.1, kLon}}, {}, {}, {});
    ASSERT_TRUE(db.Ok());
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon + 0.1), Waypoint(RUNWAY_WAYPOINT, "RW05", kLat, kLon + 0.2),
           Waypoint(HOLD_WAYPOINT, "HLD", kLat, kLon + 0.3)});
    MapUpdateRecord r = Record(0);
    r.showAirports = 1;
    Cycle(r);
    EXPECT_EQ(CountText("LSGG"), 0);
    EXPECT_EQ(CountText("RW05"), 0);
    EXPECT_EQ(CountText("RANGE CHANGE"), 1);
    EXPECT_EQ(map->RunwayWidth(), 1);
}

TEST_F(MapTest, MapNotAvailableReplacesLayersAndRoute)
{
    map_test::Databases db({{"LSGG", kLat + 0.1, kLon}}, {}, {}, {});
    ASSERT_TRUE(db.Ok());
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), Waypoint(STANDARD_WAYPOINT, "BBB", kLat + 0.1, kLon)});
    MapUpdateRecord r = Record(40);
    r.showAirports = 1;
    r.mapValid = 0;
    Cycle(r);
    EXPECT_EQ(CountText("MAP NOT AVAIL"), 1);
    EXPECT_EQ(CountText("LSGG"), 0);
    EXPECT_EQ(CountText("BBB"), 0);
}

// ---- Range change and traffic ------------------------------------------------------------

TEST_F(MapTest, RangeChangeShowsForFourteenCyclesFromTheChange)
{
    // The first cycle counts as a change, giving cycles 0 to 13; the step from 40 to 80 at cycle
    // 20 gives 20 to 33. Collecting the cycle numbers reveals a gap or a late start as well as a
    // wrong count.
    std::vector<int> shown;
    for (int cycle = 0; cycle < 40; ++cycle) {
        Cycle(Record(cycle < 20 ? 40 : 80));
        if (CountText("RANGE CHANGE") == 1) {
            shown.push_back(cycle);
        }
    }
    std::vector<int> expected;
    for (int c = 0; c < 14; ++c) {
        expected.push_back(c);
    }
    for (int c = 20; c < 34; ++c) {
        expected.push_back(c);
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(MapTest, HeadingInvalidTurnsTheRingsRed)
{
    // A heading of -401 counts as invalid. The single dashed ring of range 40 is then red, and one
    // cycle with a valid heading ends that.
    Cycle(Record(40, -401.0));
    EXPECT_EQ(ArcsIn(kRed, PenStyle::Dash).size(), 1u);
    Cycle(Record(40, 10.0));
    EXPECT_TRUE(ArcsIn(kRed, PenStyle::Dash).empty());
}

// Every ND page owns a map, and most show no terrain: only a map showing
// the terrain picture holds its cells and snapshot, and one shown again
// builds the picture as a map shown it for the first time does.
TEST_F(MapTest, TerrainStorageIsHeldOnlyWhileTheTerrainPictureIsShown)
{
    terrain_test::Grid grid;
    grid.Fill({kLon, kLat}, terrain_test::RidgeAndValley);
    Image tiles[TerrainBitmapSet::kSlots];
    TerrainBitmapSet set;
    for (int k = 0; k < TerrainBitmapSet::kSlots; ++k) {
        tiles[k].Create(8, 8);
        tiles[k].Fill(0x101010u * static_cast<unsigned>(k + 1));
        set.images[k] = &tiles[k];
    }
    // A second map on the same block, tables and grid stays unused until both are updated side by
    // side. It shows what a first picture looks like, for comparison with one that was switched
    // off and on again.
    auto fresh = std::make_unique<MapDisplay>(tables);
    fresh->AttachSharedMemory(block.get());
    for (MapDisplay* m : {map.get(), fresh.get()}) {
        m->SetTerrainGrid(grid.Raw());
        m->SetTerrainData(&set);
    }
    unsigned char* terrain = Fm() + NdFmBlock::kTerrain;
    WriteAt<float>(terrain, TerrainRecord::kAltitude, 1000.0f);
    WriteAt<int>(terrain, TerrainRecord::kDensity, 100);
    int counter = 0;
    // The host time goes up once per cycle, before the maps run, so maps updated together see the
    // same count and their pictures can be compared.
    const auto cycles = [&](int count, int range, std::initializer_list<MapDisplay*> maps) {
        for (int i = 0; i < count; ++i) {
            WriteAt<int>(block->raw, kGsHostTimeCount, ++counter);
            for (MapDisplay* m : maps) {
                m->Update(Record(range));
            }
        }
    };
    const auto held = [&] { return map->GetTerrainPicture().HeldBytes(); };

    cycles(3, 160, {map.get()});
    EXPECT_EQ(held(), 0u) << "never shown";
    terrain[TerrainRecord::kPictureOn] = 1;
    cycles(10, 160, {map.get()});
    EXPECT_GT(held(), 0u) << "coarse cells";
    // Range 20 uses the fine table, and its snapshot takes the storage over 600000 bytes.
    // Switching the picture off must give it back within one cycle.
    cycles(3, 20, {map.get()});
    EXPECT_GT(held(), 600000u) << "with the fine table's snapshot";
    terrain[TerrainRecord::kPictureOn] = 0;
    cycles(1, 20, {map.get()});
    EXPECT_EQ(held(), 0u) << "terrain switched off";

    terrain[TerrainRecord::kPictureOn] = 1;
    // Both maps get the same twelve cycles at range 160. The first one last showed range 20, so
    // leftovers from that picture would make its cell lists differ from the fresh map's.
    cycles(12, 160, {map.get(), fresh.get()});
    int cells = 0;
    for (int i = 0; i < CEgpwsMap::kLists; ++i) {
        const CellList& shown = map->GetTerrainPicture().GetDisplayedList(i);
        const CellList& first = fresh->GetTerrainPicture().GetDisplayedList(i);
        ASSERT_EQ(shown.Count(), first.Count()) << "list " << i;
        for (int c = 0; c < shown.Count(); ++c) {
            ASSERT_EQ(shown[c].rect, first[c].rect) << "list " << i << ", cell " << c;
        }
        cells += shown.Count();
    }
    // Two empty pictures would also match, so at least one cell must exist.
    EXPECT_GT(cells, 0);
}

// Switches traffic on in threat-only mode, where showing an intruder depends on a flag the map
// keeps between cycles. The altitude text +05 stands for the whole symbol in these tests: it is
// recorded when the intruder is drawn.
class MapTrafficTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        Fm()[NdFmBlock::kTcasFeed + TcasFeed::kTrafficShown] = 1;
        Fm()[NdFmBlock::kTcasFeed + TcasFeed::kThreatOnly] = 1;
    }
    // One intruder 500 ft above, 6 NM north, sent as the host sends a complete set.
    void Intruder(int threatClass)
    {
        map_test::StreamIntruderSet(*map, {map_test::Intruder(threatClass, 5, kLat + 0.1, kLon)});
    }
};

TEST_F(MapTrafficTest, ThreatOnlyTrafficShowsFromTheCycleAfterAThreat)
{
    // Class 3 does not count as a threat, class 2 does and class 0 does not. Drawing uses the flag
    // from the cycle before, and the flag is then renewed from the present set, so showing and
    // hiding both lag one cycle behind the traffic.
    Intruder(3);
    Cycle(Record(40));
    EXPECT_EQ(CountText("+05"), 0);
    // Becomes a threat: still hidden in this cycle, shown from the next.
    Intruder(2);
    Cycle(Record(40));
    EXPECT_EQ(CountText("+05"), 0);
    EXPECT_TRUE(map->GetThreatFlag());
    Cycle(Record(40));
    EXPECT_EQ(CountText("+05"), 1);
    // The threat is gone: one more cycle, then hidden.
    Intruder(0);
    Cycle(Record(40));
    EXPECT_EQ(CountText("+05"), 1);
    Cycle(Record(40));
    EXPECT_EQ(CountText("+05"), 0);
}

TEST_F(MapTrafficTest, WithoutThreatOnlyEveryIntruderIsShown)
{
    Fm()[NdFmBlock::kTcasFeed + TcasFeed::kThreatOnly] = 0;
    Intruder(0);
    Cycle(Record(40));
    EXPECT_EQ(CountText("+05"), 1);
    Fm()[NdFmBlock::kTcasFeed + TcasFeed::kTrafficShown] = 0;
    Cycle(Record(40));
    EXPECT_EQ(CountText("+05"), 0);
}

TEST_F(MapTrafficTest, EveryFrameDrawsTheLastCompleteSetWhileTheNextStreams)
{
    Fm()[NdFmBlock::kTcasFeed + TcasFeed::kThreatOnly] = 0;
    map_test::ExpectTheLastCompleteSetEveryFrame(*map, *map, rec, kLat, kLon, 40, 0.0, [&] { Cycle(Record(40)); });
}

// ---- Route -------------------------------------------------------------------------------

std::vector<HsiWaypoint> ThreeLegs()
{
    // The latitudes are 0.1 degrees or 6 NM apart, 45 pixels at range 40. TMP is the last record,
    // which matters to the leg tests: the leg into it is not drawn unless another record follows.
    return {Waypoint(STANDARD_WAYPOINT, "AAA", kLat + 0.05, kLon), Waypoint(STANDARD_WAYPOINT, "BBB", kLat + 0.15, kLon),
            Waypoint(STANDARD_WAYPOINT, "CCC", kLat + 0.25, kLon + 0.1),
            Waypoint(TEMP_WAYPOINT, "TMP", kLat + 0.35, kLon + 0.1)};
}

TEST_F(MapTest, LegsAreDashedWithoutTheLateralModeAndSolidWithIt)
{
    Route(ThreeLegs());
    Cycle(Record(40));
    const DcPoint a = At(kLat + 0.05, kLon, 40);
    const DcPoint b = At(kLat + 0.15, kLon, 40);
    const DcPoint c = At(kLat + 0.25, kLon + 0.1, 40);
    const DcPoint t = At(kLat + 0.35, kLon + 0.1, 40);
    // The legs into records 1 and 2; the last record's leg is not drawn
    // (no leg starts there) and the one into record 0 starts at the tracker.
    auto legs = [&](PenStyle style, int width, COLORREF colour) {
        int n = 0;
        for (const Segment& s : Segments()) {
            if (s.pen.style == style && s.pen.width == width && s.pen.colour == colour &&
                ((s.from == a && s.to == b) || (s.from == b && s.to == c))) {
                ++n;
            }
        }
        return n;
    };
    EXPECT_EQ(legs(PenStyle::Dash, 1, kGreen), 2);
    EXPECT_EQ(legs(PenStyle::Solid, 1, kGreen), 0);
    EXPECT_FALSE(HasSegment(c, t, kAmber));

    PutNd(NdRecord::kLateralModeFlag, static_cast<unsigned char>(1));
    Cycle(Record(40));
    // The context's thinnest solid pen.
    EXPECT_EQ(legs(PenStyle::Solid, 1, kGreen), 2);
    EXPECT_EQ(legs(PenStyle::Dash, 1, kGreen), 0);
}

TEST_F(MapTest, TemporaryLegIsDashedAmberAndSymbolsTakeTheirColours)
{
    std::vector<HsiWaypoint> route = ThreeLegs();
    // With END behind it, TMP is no longer the last record, and its leg from CCC is drawn.
    route.push_back(Waypoint(STANDARD_WAYPOINT, "END", kLat + 0.45, kLon));
    Route(route);
    Cycle(Record(40));
    const DcPoint c = At(kLat + 0.25, kLon + 0.1, 40);
    const DcPoint t = At(kLat + 0.35, kLon + 0.1, 40);
    bool amberDashed = false;
    for (const Segment& s : SegmentsIn(kAmber)) {
        amberDashed = amberDashed || (s.from == c && s.to == t && s.pen.style == PenStyle::Dash);
    }
    EXPECT_TRUE(amberDashed);
    // Record 0 gets no symbol; record 1 is white, then green, a temporary one amber.
    EXPECT_EQ(CountText("AAA"), 0);
    EXPECT_EQ(TextsOf("BBB").at(0)->textColour, kWhite);
    EXPECT_EQ(TextsOf("CCC").at(0)->textColour, kGreen);
    EXPECT_EQ(TextsOf("TMP").at(0)->textColour, kAmber);
}

TEST_F(MapTest, DiscontinuityStartsTheNextLegAtTheWaypoint)
{
    // The break has no position of its own. The leg across it from BBB to CCC is left out, and
    // drawing resumes with the leg from CCC to DDD. EEE follows so that DDD is not the last
    // record, whose leg would be missing for a different reason.
    std::vector<HsiWaypoint> route = {Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon + 0.05),
                                      Waypoint(STANDARD_WAYPOINT, "BBB", kLat + 0.1, kLon),
                                      Waypoint(DISCONTINUITY_WAYPOINT, "", 0.0, 0.0),
                                      Waypoint(STANDARD_WAYPOINT, "CCC", kLat + 0.2, kLon + 0.1),
                                      Waypoint(STANDARD_WAYPOINT, "DDD", kLat + 0.3, kLon + 0.1),
                                      Waypoint(STANDARD_WAYPOINT, "EEE", kLat + 0.4, kLon)};
    // A turn at CCC: its turn end is off its position.
    WriteAt<float>(route[3].raw, HsiWaypoint::kTurnEndLatitude, static_cast<float>(kLat + 0.22));
    Route(route);
    Cycle(Record(40));
    const DcPoint b = At(kLat + 0.1, kLon, 40);
    const DcPoint c = At(kLat + 0.2, kLon + 0.1, 40);
    const DcPoint d = At(kLat + 0.3, kLon + 0.1, 40);
    const DcPoint cEnd = At(kLat + 0.22, kLon + 0.1, 40);
    EXPECT_FALSE(HasSegment(b, c, kGreen));
    // The leg after the break starts at the turn end of the waypoint after it.
    EXPECT_TRUE(HasSegment(cEnd, d, kGreen));
}

TEST_F(MapTest, TrackerKeepsThePreviousFirstRecordAndDirectToStartsAtTheAircraft)
{
    std::vector<HsiWaypoint> route = ThreeLegs();
    Route(route);
    // The tracker falls back on the map centre, so the projection has to be set before its first
    // call.
    map->SetProjection(Record(40));
    map->TrackActiveWaypoint(kLat, kLon);
    EXPECT_EQ(ReadAt<short>(map->GetTrackerCurrent().raw, HsiWaypoint::kUniqueId), 100);
    // Nothing before: the previous copy's turn end is the map centre.
    EXPECT_FLOAT_EQ(ReadAt<float>(map->GetTrackerPrevious().raw, HsiWaypoint::kTurnEndLatitude),
                    static_cast<float>(kLat));
    // Sequencing: record 0 changes and the old one becomes the previous copy.
    route.erase(route.begin());
    // The id 200 marks the new first record, so that the checks below can tell it from the old
    // one, which carries 100.
    WriteAt<short>(route[0].raw, HsiWaypoint::kUniqueId, 200);
    Route(route);
    map->TrackActiveWaypoint(kLat, kLon);
    EXPECT_EQ(ReadAt<short>(map->GetTrackerPrevious().raw, HsiWaypoint::kUniqueId), 100);
    EXPECT_EQ(ReadAt<short>(map->GetTrackerCurrent().raw, HsiWaypoint::kUniqueId), 200);

    // The first leg runs from the previous copy's turn end, AAA's position.
    Cycle(Record(40));
    const DcPoint a = At(kLat + 0.05, kLon, 40);
    const DcPoint b = At(kLat + 0.15, kLon, 40);
    EXPECT_TRUE(HasSegment(a, b, kGreen));

    // Direct to: from the aircraft, here 0.1 degrees west of the centre.
    PutCommon(NdCommonBlock::kDirectTo, static_cast<unsigned char>(1));
    // No Update runs between writing the flag and calling the tracker, so the block is read
    // explicitly.
    map->ReadSharedMemory(block.get());
    map->TrackActiveWaypoint(kLat, kLon - 0.1);
    // Both copies change for a direct-to: the previous one has no turn radius, and the current one
    // takes the aircraft's position. The leg to BBB then starts 0.1 degrees west of the centre.
    EXPECT_FLOAT_EQ(ReadAt<float>(map->GetTrackerPrevious().raw, HsiWaypoint::kTurnRadius), 0.0f);
    EXPECT_FLOAT_EQ(ReadAt<float>(map->GetTrackerCurrent().raw, HsiWaypoint::kLongitude),
                    static_cast<float>(kLon - 0.1));
    Cycle(Record(40));
    EXPECT_TRUE(HasSegment(At(kLat, kLon - 0.1, 40), b, kGreen));
    EXPECT_FALSE(HasSegment(a, b, kGreen));
}

TEST_F(MapTest, TrackerKeepsATurnEndOnlyWithinTheLongitudeLimits)
{
    struct Case {
        float longitude;
        float kept;
    };
    // Longitudes run to 189.999 either way; outside, or at 0, the map centre replaces them.
    const Case cases[] = {{185.0f, 185.0f}, {-189.5f, -189.5f}, {179.5f, 179.5f},
                          {190.5f, static_cast<float>(kLon)}, {0.0f, static_cast<float>(kLon)}};
    for (const Case& c : cases) {
        std::vector<HsiWaypoint> route = ThreeLegs();
        // The turn end is put on the first record, which becomes the previous copy when the second
        // call finds id 200 in front. 190.5 lies past the limit and 0 counts as unset, so both
        // come out as the centre's longitude, 8.0.
        WriteAt<float>(route[0].raw, HsiWaypoint::kTurnEndLongitude, c.longitude);
        Route(route);
        map->SetProjection(Record(40));
        // The cases share one map, so the tracker is reset; otherwise the record left by the case
        // before would take part in this one.
        map->ResetRouteTracker();
        map->TrackActiveWaypoint(kLat, kLon);
        route.erase(route.begin());
        WriteAt<short>(route[0].raw, HsiWaypoint::kUniqueId, 200);
        Route(route);
        map->TrackActiveWaypoint(kLat, kLon);
        EXPECT_FLOAT_EQ(ReadAt<float>(map->GetTrackerPrevious().raw, HsiWaypoint::kTurnEndLongitude), c.kept)
            << c.longitude;
    }
}

TEST_F(MapTest, AlternateChainStartsAtTheAlternateOrigin)
{
    // ALA comes before the origin record and is not joined to it from its own position; the chain
    // begins at ORG. The leg from ORG to ALB is drawn although ALB is the last record, unlike the
    // last leg of the main route.
    std::vector<HsiWaypoint> route = {Waypoint(STANDARD_WAYPOINT, "AAA", kLat + 0.05, kLon),
                                      Waypoint(STANDARD_WAYPOINT, "BBB", kLat + 0.15, kLon),
                                      Waypoint(ROUTE_END_WAYPOINT, "", 0.0, 0.0),
                                      Waypoint(ALTERNATE_WAYPOINT, "ALA", kLat + 0.2, kLon + 0.1),
                                      Waypoint(ALTERNATE_ORIGIN_WAYPOINT, "ORG", kLat + 0.25, kLon),
                                      Waypoint(ALTERNATE_ROUTE_WAYPOINT, "ALB", kLat + 0.3, kLon + 0.1)};
    // The leg into the origin then starts off ALA's position.
    WriteAt<float>(route[3].raw, HsiWaypoint::kTurnEndLongitude, static_cast<float>(kLon + 0.13));
    Route(route);
    Cycle(Record(40));
    const DcPoint ala = At(kLat + 0.2, kLon + 0.1, 40);
    const DcPoint org = At(kLat + 0.25, kLon, 40);
    const DcPoint alb = At(kLat + 0.3, kLon + 0.1, 40);
    // Alternate legs are dashed cyan, position to position.
    EXPECT_FALSE(HasSegment(ala, org, kCyan));
    EXPECT_TRUE(HasSegment(org, alb, kCyan));
}

// ---- Turns -------------------------------------------------------------------------------

HsiWaypoint Turn(const char* ident, double latitude, double longitude, float radius, unsigned char side)
{
    // The turn start lies west of the centre and the end north of it, so the points describe a
    // quarter circle. At 46 north, 0.03 degrees of longitude and 0.02 of latitude are both about
    // 1.2 NM. The radius is a separate value in metres and need not match these points.
    HsiWaypoint w = Waypoint(STANDARD_WAYPOINT, ident, latitude, longitude);
    WriteAt<float>(w.raw, HsiWaypoint::kTurnRadius, radius);
    WriteAt<float>(w.raw, HsiWaypoint::kTurnStartLatitude, static_cast<float>(latitude - 0.02));
    WriteAt<float>(w.raw, HsiWaypoint::kTurnEndLongitude, static_cast<float>(longitude + 0.03));
    WriteAt<float>(w.raw, HsiWaypoint::kTurnCentreLongitude, static_cast<float>(longitude + 0.03));
    WriteAt<float>(w.raw, HsiWaypoint::kTurnCentreLatitude, static_cast<float>(latitude - 0.02));
    w.raw[HsiWaypoint::kTurnSide] = side;
    return w;
}

TEST_F(MapTest, TurnArcRadiusSideAndSmallestRadius)
{
    struct Case {
        float radius;
        unsigned char side;
        int arcs;
    };
    // 499 and 500 metres straddle the smallest turn that is drawn. The two 3000-metre cases differ
    // in the side byte alone, which swaps the start and end points of the arc.
    const Case cases[] = {{499.0f, 0, 0}, {500.0f, 0, 1}, {3000.0f, 0, 1}, {3000.0f, 1, 1}};
    for (const Case& c : cases) {
        Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat - 0.1, kLon), Turn("BBB", kLat, kLon, c.radius, c.side),
               Waypoint(STANDARD_WAYPOINT, "CCC", kLat, kLon + 0.2), Waypoint(STANDARD_WAYPOINT, "DDD", kLat + 0.1, kLon + 0.2)});
        MapUpdateRecord r = Record(10);
        r.radius = 200;
        Cycle(r);
        const auto arcs = ArcsIn(kGreen);
        ASSERT_EQ(static_cast<int>(arcs.size()), c.arcs) << c.radius;
        if (c.arcs == 0) {
            continue;
        }
        const DcPoint centre = At(kLat - 0.02, kLon + 0.03, 10);
        // The division is by the range in metres, 10 times 1852. For 3000 metres, 200 * 3000 /
        // 18520 = 32.4 is cut to 32; the 500-metre turn gives 5.4 and so a radius of 5.
        const int r0 = static_cast<int>(200 * (c.radius / (10 * kMetresPerNm)));
        EXPECT_EQ(arcs[0]->rect, (DcRect{centre.x - r0, centre.y - r0, centre.x + r0, centre.y + r0}));
        const DcPoint start = At(kLat - 0.02, kLon, 10);
        const DcPoint end = At(kLat, kLon + 0.03, 10);
        EXPECT_EQ(arcs[0]->points, (c.side ? std::vector<DcPoint>{end, start} : std::vector<DcPoint>{start, end}));
        if (c.radius == 3000.0f) {
            EXPECT_EQ(r0, 32);
        }
    }
}

TEST_F(MapTest, InAHoldOnlyTheTurnAtTheTrackerCanAppear)
{
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat - 0.1, kLon), Turn("BBB", kLat, kLon, 3000.0f, 0),
           Waypoint(STANDARD_WAYPOINT, "CCC", kLat, kLon + 0.2), Waypoint(STANDARD_WAYPOINT, "DDD", kLat + 0.1, kLon + 0.2)});
    // This replaces the not-in-hold state from the set-up. The turn at BBB is then suppressed,
    // although its radius of 3000 metres is large enough to be drawn otherwise.
    PutCommon(NdCommonBlock::kHoldState, static_cast<int>(kHoldUpLeg));
    Cycle(Record(10));
    EXPECT_TRUE(ArcsIn(kGreen).empty());
}

TEST_F(MapTest, HugeHostTurnRadiusSaturates)
{
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat - 0.1, kLon), Turn("BBB", kLat, kLon, 1e30f, 0),
           Waypoint(STANDARD_WAYPOINT, "CCC", kLat, kLon + 0.2), Waypoint(STANDARD_WAYPOINT, "DDD", kLat + 0.1, kLon + 0.2)});
    Cycle(Record(10));
    const auto arcs = ArcsIn(kGreen);
    ASSERT_EQ(arcs.size(), 1u);
    // The pixel radius would be about 1.6e28, far beyond int, and converting such a value directly
    // is undefined in C++. Limited to INT_MAX, the radius puts the right edge at INT_MAX and the
    // left edge near -2147483647.
    EXPECT_EQ(arcs[0]->rect.right, INT_MAX);
    EXPECT_LT(arcs[0]->rect.left, -2000000000);
}

TEST_F(MapTest, HugeNegativeHostHoldRadiusSaturates)
{
    HsiWaypoint hold = Waypoint(HOLD_WAYPOINT, "HLD", kLat + 0.1, kLon);
    WriteAt<float>(hold.raw, HsiWaypoint::kHoldTurns + HsiWaypoint::kHoldCentreLatitude, static_cast<float>(kLat + 0.1));
    WriteAt<float>(hold.raw, HsiWaypoint::kHoldTurns + HsiWaypoint::kHoldCentreLongitude, static_cast<float>(kLon));
    WriteAt<float>(hold.raw, HsiWaypoint::kHoldRadius, -1e30f);
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), Waypoint(STANDARD_WAYPOINT, "BBB", kLat + 0.05, kLon), hold});
    Cycle(Record(10));
    const auto arcs = ArcsIn(kGreen);
    ASSERT_FALSE(arcs.empty());
    // A negative radius is limited at the other end, so the edges change places: subtracting it
    // sends the left edge to INT_MAX, and adding it sends the right edge far below zero.
    EXPECT_EQ(arcs[0]->rect.left, INT_MAX);
    EXPECT_LT(arcs[0]->rect.right, -2000000000);
}

// ---- Holds -------------------------------------------------------------------------------

HsiWaypoint Hold(int kind, char direction)
{
    HsiWaypoint w = Waypoint(kind, "HOLD", kLat + 0.1, kLon);
    // A racetrack north of the fix: turn 0 at the top, turn 1 at the fix.
    const float lat0 = static_cast<float>(kLat + 0.2);
    const float lat1 = static_cast<float>(kLat + 0.1);
    const float lonA = static_cast<float>(kLon - 0.03);
    const float lonB = static_cast<float>(kLon + 0.03);
    const std::size_t t0 = HsiWaypoint::kHoldTurns;
    const std::size_t t1 = HsiWaypoint::kHoldTurns + HsiWaypoint::kHoldTurnSize;
    // Turn 0 goes from its point A in the west to B in the east, and turn 1 from A in the east
    // back to B in the west. The straight legs therefore join A of turn 0 to B of turn 1, and B of
    // turn 0 to A of turn 1.
    WriteAt<float>(w.raw, t0 + HsiWaypoint::kHoldPointALatitude, lat0);
    WriteAt<float>(w.raw, t0 + HsiWaypoint::kHoldPointALongitude, lonA);
    WriteAt<float>(w.raw, t0 + HsiWaypoint::kHoldCentreLatitude, lat0);
    WriteAt<float>(w.raw, t0 + HsiWaypoint::kHoldCentreLongitude, static_cast<float>(kLon));
    WriteAt<float>(w.raw, t0 + HsiWaypoint::kHoldPointBLatitude, lat0);
    WriteAt<float>(w.raw, t0 + HsiWaypoint::kHoldPointBLongitude, lonB);
    WriteAt<float>(w.raw, t1 + HsiWaypoint::kHoldPointALatitude, lat1);
    WriteAt<float>(w.raw, t1 + HsiWaypoint::kHoldPointALongitude, lonB);
    WriteAt<float>(w.raw, t1 + HsiWaypoint::kHoldCentreLatitude, lat1);
    WriteAt<float>(w.raw, t1 + HsiWaypoint::kHoldCentreLongitude, static_cast<float>(kLon));
    WriteAt<float>(w.raw, t1 + HsiWaypoint::kHoldPointBLatitude, lat1);
    WriteAt<float>(w.raw, t1 + HsiWaypoint::kHoldPointBLongitude, lonA);
    // 2300 metres is 1.24 NM, which fits the 0.03 degrees of longitude between the centre and the
    // end points: 0.03 * 60 * cos 46 = 1.25 NM.
    WriteAt<float>(w.raw, HsiWaypoint::kHoldRadius, 2300.0f);
    w.raw[HsiWaypoint::kHoldDirection] = static_cast<unsigned char>(direction);
    return w;
}

// Adds a hold entry to the shared block. The map keeps its decision about the entry between
// cycles, so where a test sets several states in turn, the order of its cycles matters.
class MapHoldTest : public MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        map->ClearHoldEntryLatch();
        // A parallel entry: intermediate point, entry turn start and end, centre.
        const float e[9] = {static_cast<float>(kLon + 0.1), static_cast<float>(kLat + 0.05),
                            static_cast<float>(kLon + 0.1), static_cast<float>(kLat + 0.15),
                            static_cast<float>(kLon + 0.06), static_cast<float>(kLat + 0.18),
                            static_cast<float>(kLon + 0.08), static_cast<float>(kLat + 0.16), 2300.0f};
        // Nine floats in a row, with longitude before latitude in the four pairs: the intermediate
        // point is stored as 8.1, 46.05. The ninth value is the radius.
        for (int k = 0; k < 9; ++k) {
            PutCommon(NdCommonBlock::kHoldEntry + 4 * static_cast<std::size_t>(k), e[k]);
        }
    }
    void State(HoldState state) { PutCommon(NdCommonBlock::kHoldState, static_cast<int>(state)); }
    DcPoint Fix() const { return At(kLat + 0.1, kLon, 40); }
    DcPoint Intermediate() const { return At(kLat + 0.05, kLon + 0.1, 40); }
    DcPoint EntryStart() const { return At(kLat + 0.15, kLon + 0.1, 40); }
};

TEST_F(MapHoldTest, RacetrackTwoTurnsAndTwoLegs)
{
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), Hold(HOLD_WAYPOINT, 'R'),
           Waypoint(STANDARD_WAYPOINT, "CCC", kLat + 0.3, kLon)});
    Cycle(Record(40));
    EXPECT_EQ(ArcsIn(kGreen).size(), 2u);
    EXPECT_TRUE(HasSegment(At(kLat + 0.2, kLon - 0.03, 40), At(kLat + 0.1, kLon - 0.03, 40), kGreen));
    EXPECT_TRUE(HasSegment(At(kLat + 0.2, kLon + 0.03, 40), At(kLat + 0.1, kLon + 0.03, 40), kGreen));
}

TEST_F(MapHoldTest, MissedApproachHoldDrawsOnlyTurnZeroWhite)
{
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), Waypoint(STANDARD_WAYPOINT, "BBB", kLat + 0.05, kLon),
           Hold(MAPP_HOLD_WAYPOINT, 'R')});
    Cycle(Record(40));
    EXPECT_EQ(ArcsIn(kWhite).size(), 1u);
    EXPECT_TRUE(ArcsIn(kGreen).empty());
}

TEST_F(MapHoldTest, TurnZeroHiddenKeepsBothLegs)
{
    HsiWaypoint hold = Hold(HOLD_WAYPOINT, 'R');
    // Hiding turn 0 removes its arc but not the straight legs: one of the two arcs is left, and
    // the west leg still runs from that turn's point A.
    hold.raw[HsiWaypoint::kHoldTurn0Hidden] = 1;
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), hold, Waypoint(STANDARD_WAYPOINT, "CCC", kLat + 0.3, kLon)});
    Cycle(Record(40));
    EXPECT_EQ(ArcsIn(kGreen).size(), 1u);
    EXPECT_TRUE(HasSegment(At(kLat + 0.2, kLon - 0.03, 40), At(kLat + 0.1, kLon - 0.03, 40), kGreen));
}

TEST_F(MapHoldTest, EntryLatchesFromTheStateAndIsDrawnOnlyForTheFirstHold)
{
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), Hold(HOLD_WAYPOINT, 'R'),
           Waypoint(STANDARD_WAYPOINT, "CCC", kLat + 0.3, kLon)});
    State(kHoldParallel);
    Cycle(Record(40));
    EXPECT_TRUE(map->IsHoldEntryShown());
    // The parallel form runs from the fix over the intermediate point to the start of the entry
    // turn. Its arc is the third green one, after the two of the racetrack.
    EXPECT_TRUE(HasSegment(Fix(), Intermediate(), kGreen));
    EXPECT_TRUE(HasSegment(Intermediate(), EntryStart(), kGreen));
    // Parallel entry with a right hold: the entry turn runs from start to end.
    const auto arcs = ArcsIn(kGreen);
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_EQ(arcs[2]->points.at(0), EntryStart());

    // Any other state keeps the decision; the direct form goes straight to the turn.
    State(kHoldTearDrop);
    // The teardrop state switches to the direct form, and the down-leg state that follows must
    // leave that form in place, which is why the checks come after the second cycle. The arc's
    // first point is now the entry turn's end instead of its start.
    Cycle(Record(40));
    State(kHoldToDownLeg);
    Cycle(Record(40));
    EXPECT_TRUE(HasSegment(Fix(), EntryStart(), kGreen));
    EXPECT_FALSE(HasSegment(Fix(), Intermediate(), kGreen));
    EXPECT_EQ(ArcsIn(kGreen).at(2)->points.at(0), At(kLat + 0.18, kLon + 0.06, 40));

    State(kHoldUpWind);
    // The up-wind state is the exception to the rule above: it ends the entry, leaving the two
    // racetrack turns.
    Cycle(Record(40));
    EXPECT_FALSE(map->IsHoldEntryShown());
    EXPECT_EQ(ArcsIn(kGreen).size(), 2u);
}

TEST_F(MapHoldTest, NoEntryAtIndexTwoOrWithAnUnsetEntryPoint)
{
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), Waypoint(STANDARD_WAYPOINT, "BBB", kLat + 0.05, kLon),
           Hold(HOLD_WAYPOINT, 'R')});
    // The entry belongs to a hold at index 1, so for this one at index 2 the parallel state adds
    // no entry path.
    State(kHoldParallel);
    Cycle(Record(40));
    EXPECT_FALSE(HasSegment(Fix(), Intermediate(), kGreen));

    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), Hold(HOLD_WAYPOINT, 'R'),
           Waypoint(STANDARD_WAYPOINT, "CCC", kLat + 0.3, kLon)});
    // The parallel state is still set and the hold is back at index 1, so the entry would be
    // drawn. Latitude 95 marks the intermediate point as unset and drops the whole entry, arc
    // included.
    PutCommon(NdCommonBlock::kHoldEntry + HoldEntryRecord::kIntermediateLatitude, 95.0f);
    Cycle(Record(40));
    EXPECT_EQ(ArcsIn(kGreen).size(), 2u);
}

// ---- Constraints, runway, arrows -----------------------------------------------------------

// A runway end just past a constrained fix, at a range where the two lie a
// few pixels apart: the runway's ident stays clear of the constraint below.
TEST_F(MapTest, RunwayIdentKeepsClearOfAConstraintUnderIt)
{
    // The runway's first end is 0.0345 degrees or 2.07 NM south of the fix: about 8 pixels at
    // range 80 and 2 at range 320. The two labels thus start from almost the same point.
    for (const int range : {80, 160, 320}) {
        HsiWaypoint fix = Waypoint(STANDARD_WAYPOINT, "LSE", kLat + 0.2, kLon);
        std::memcpy(fix.raw + HsiWaypoint::kAltitudeConstraint, "+5000", 5);
        HsiWaypoint runway = Waypoint(END_RWY_WAYPOINT, "LFLL35R", kLat + 0.2 - 0.0345, kLon + 0.004);
        WriteAt<double>(runway.raw, HsiWaypoint::kRunwayEnd1Latitude, kLat + 0.2 - 0.0345);
        WriteAt<double>(runway.raw, HsiWaypoint::kRunwayEnd1Longitude, kLon + 0.004);
        WriteAt<double>(runway.raw, HsiWaypoint::kRunwayEnd2Latitude, kLat + 0.2 - 0.0106);
        WriteAt<double>(runway.raw, HsiWaypoint::kRunwayEnd2Longitude, kLon + 0.001);
        Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), fix, runway});
        MapUpdateRecord r = Record(range);
        r.showConstraints = 1;
        Cycle(r);
        const DcRecord* ident = nullptr;
        const DcRecord* constraint = nullptr;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            if (t->text == "LFLL35R")
                ident = t;
            if (t->text == "+5000")
                constraint = t;
        }
        ASSERT_NE(ident, nullptr) << range;
        ASSERT_NE(constraint, nullptr) << range;
        const DcPoint a = ident->points.at(0), b = constraint->points.at(0);
        // Overlap of two half-open rectangles, built from the drawn origins and the recorded text
        // sizes. Texts whose edges just touch do not count as meeting.
        const bool meet = a.x < b.x + constraint->extent.cx && b.x < a.x + ident->extent.cx &&
                          a.y < b.y + constraint->extent.cy && b.y < a.y + ident->extent.cy;
        EXPECT_FALSE(meet) << range << ": ident at " << a.y << ", constraint at " << b.y;
    }
}

TEST_F(MapTest, ConstraintTextsTakeTheirColourAndMarkerAndStayWithinTheirFields)
{
    // Each text fills its field to the last byte, the next field following at once.
    HsiWaypoint w = Waypoint(STANDARD_WAYPOINT, "CST", kLat + 0.1, kLon);
    // The texts appear in the order altitude, time, speed, and not as stored: xFL1200^ shows as
    // +FL1200^, x12345~ as -2345~, and 250 gains the unit KT. No terminators are written, so
    // reading past a field would pick up bytes of the next one.
    std::memcpy(w.raw + HsiWaypoint::kTimeText, "x12345~", 7);
    std::memcpy(w.raw + HsiWaypoint::kAltitudeConstraint, "xFL1200^", 8);
    std::memcpy(w.raw + HsiWaypoint::kSpeedConstraint, "250", 3);
    HsiWaypoint skipped = Waypoint(TEMP_WAYPOINT, "TMP", kLat + 0.2, kLon);
    std::memcpy(skipped.raw + HsiWaypoint::kAltitudeConstraint, "FL200", 5);
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), w, skipped});
    MapUpdateRecord r = Record(40);
    r.showConstraints = 1;
    Cycle(r);
    const DcPoint p = At(kLat + 0.1, kLon, 40);
    struct Shown {
        const char* text;
        COLORREF colour;
        int dy;
    };
    // A line of the constraint font apart, so that none blanks the foot of the one above.
    const int line = ctx.CharHeight(kFontSmall);
    EXPECT_GT(line, 14);
    for (const Shown& e : {Shown{"+FL1200^", kWhite, 38}, Shown{"-2345~", kAmber, 38 + line},
                           Shown{"250 KT", kMagenta, 38 + 2 * line}}) {
        ASSERT_EQ(TextsOf(e.text).size(), 1u) << e.text;
        EXPECT_EQ(TextsOf(e.text)[0]->textColour, e.colour) << e.text;
        EXPECT_EQ(TextsOf(e.text)[0]->points.at(0), (DcPoint{p.x + 5, p.y + e.dy})) << e.text;
    }
    EXPECT_EQ(CountText("FL200"), 0);
    // The circle takes the colour of the last text.
    bool circle = false;
    for (const DcRecord* e : rec.Of(DcOp::Ellipse)) {
        circle = circle || (e->rect == DcRect{p.x - 16, p.y - 16, p.x + 16, p.y + 16} && e->pen.colour == kMagenta);
    }
    EXPECT_TRUE(circle);
}

TEST_F(MapTest, RunwayWidthByRange)
{
    struct Case {
        int range;
        int width;
    };
    // The widths agree with 80 divided by the range: 80 / 10 = 8 and 80 / 40 = 2. At 320 the
    // quotient is below 1 and at 0 there is none, and both give the floor of 1.
    for (const Case& c : {Case{320, 1}, Case{10, 8}, Case{40, 2}, Case{0, 1}}) {
        map->SetProjection(Record(c.range));
        EXPECT_EQ(map->RunwayWidth(), c.width) << c.range;
    }
}

TEST_F(MapTest, RunwayIsDrawnBetweenItsEndsWithItsIdent)
{
    // The two ends have coordinates of their own, stored as doubles, and the runway is drawn
    // between those. The ident goes beside end 1, 0.04 degrees east of the waypoint's position, so
    // the test can tell which of the two anchors it.
    HsiWaypoint runway = Waypoint(RUNWAY_WAYPOINT, "RW27", kLat + 0.1, kLon);
    WriteAt<double>(runway.raw, HsiWaypoint::kRunwayEnd1Latitude, kLat + 0.1);
    WriteAt<double>(runway.raw, HsiWaypoint::kRunwayEnd1Longitude, kLon + 0.04);
    WriteAt<double>(runway.raw, HsiWaypoint::kRunwayEnd2Latitude, kLat + 0.1);
    WriteAt<double>(runway.raw, HsiWaypoint::kRunwayEnd2Longitude, kLon);
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), runway});
    Cycle(Record(10));
    const DcPoint e1 = At(kLat + 0.1, kLon + 0.04, 10);
    const DcPoint e2 = At(kLat + 0.1, kLon, 10);
    bool drawn = false;
    for (const Segment& s : SegmentsIn(kGrey)) {
        // Range 10 gives a runway width of 8, and the grey line is 6 wide, two less.
        drawn = drawn || (s.from == e1 && s.to == e2 && s.pen.width == 6);
    }
    EXPECT_TRUE(drawn);
    ASSERT_EQ(TextsOf("RW27").size(), 1u);
    EXPECT_EQ(TextsOf("RW27")[0]->points.at(0), (DcPoint{e1.x + 5, e1.y + 8}));
    EXPECT_EQ(TextsOf("RW27")[0]->textColour, kGreen);
}

TEST_F(MapTest, TopOfDescentAndStepArrows)
{
    HsiWaypoint stepUp = Waypoint(STEP_UP_WAYPOINT, "", kLat + 0.2, kLon);
    stepUp.raw[HsiWaypoint::kTurnSide] = 1;
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), Waypoint(TOD_WAYPOINT, "", kLat + 0.1, kLon), stepUp,
           Waypoint(TOC_WAYPOINT, "", kLat + 0.3, kLon)});
    Cycle(Record(40));
    const DcPoint tod = At(kLat + 0.1, kLon, 40);
    EXPECT_TRUE(HasSegment(tod, {tod.x + 20, tod.y}, kMagenta));
    // Top of descent runs level for 20 pixels and then falls 15 over the next 15. Top of climb,
    // below, goes the other way round: up 25 over 30 pixels, then level for 20.
    EXPECT_TRUE(HasSegment({tod.x + 20, tod.y}, {tod.x + 35, tod.y + 15}, kMagenta));
    const DcPoint step = At(kLat + 0.2, kLon, 40);
    // Blue lines are drawn with the context's cyan pen.
    EXPECT_TRUE(HasSegment(step, {step.x + 30, step.y - 25}, kCyan));
    const DcPoint toc = At(kLat + 0.3, kLon, 40);
    EXPECT_TRUE(HasSegment({toc.x + 30, toc.y - 25}, {toc.x + 50, toc.y - 25}, kMagenta));

    PutCommon(NdCommonBlock::kTodArrowColour, static_cast<unsigned char>(1));
    Cycle(Record(40));
    EXPECT_TRUE(HasSegment(tod, {tod.x + 20, tod.y}, kWhite));
}

TEST_F(MapTest, HostClimbDescentArrowByKind)
{
    PutCommon(NdCommonBlock::kArrowLatitude, static_cast<float>(kLat + 0.1));
    PutCommon(NdCommonBlock::kArrowLongitude, static_cast<float>(kLon));
    for (int kind : {0, 1, 2}) {
        PutCommon(NdCommonBlock::kArrowKind, kind);
        Cycle(Record(40));
        const DcPoint p = At(kLat + 0.1, kLon, 40);
        // Blue lines are drawn with the context's cyan pen.
        EXPECT_EQ(HasSegment(p, {p.x - 15, p.y}, kCyan), kind != 2) << kind;
        EXPECT_EQ(HasSegment({p.x - 30, p.y + 10}, {p.x - 15, p.y}, kCyan), kind == 0) << kind;
    }
}

TEST_F(MapTest, ExtraPointWithItsRouteLinkAndAnExtraLine)
{
    // The streamed records have unique ids from 100 upwards, so BBB is 101, the number the link
    // refers to.
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), Waypoint(STANDARD_WAYPOINT, "BBB", kLat + 0.2, kLon)});
    unsigned char* extra = block->raw + kGsNdCommonBlock + NdCommonBlock::kExtraRecord;
    // Symbol slot 0: a star labelled to its last byte, linked to BBB (Unique Id 101).
    extra[NdExtraRecord::kKind] = 1;
    unsigned char* point = extra + NdExtraRecord::kPayload;
    point[ExtraSymbolPayload::kShown] = 1;
    point[ExtraSymbolPayload::kSymbolKind] = 2;
    std::memcpy(point + ExtraSymbolPayload::kLabel, "POINTLABEL", 10);
    WriteAt<float>(point, ExtraSymbolPayload::kLatitude, static_cast<float>(kLat + 0.1));
    WriteAt<float>(point, ExtraSymbolPayload::kLongitude, static_cast<float>(kLon + 0.1));
    // Links are two bytes long, so this is the second one. The first stays 0 and matches neither
    // record.
    WriteAt<unsigned short>(point, ExtraSymbolPayload::kLinks + 2, 101);
    Cycle(Record(40));
    const DcPoint p = At(kLat + 0.1, kLon + 0.1, 40);
    const DcPoint b = At(kLat + 0.2, kLon, 40);
    EXPECT_TRUE(HasSegment({p.x - 10, p.y}, {p.x + 10, p.y}, kCyan));
    ASSERT_EQ(TextsOf("POINTLABEL").size(), 1u);
    EXPECT_EQ(TextsOf("POINTLABEL")[0]->points.at(0), (DcPoint{p.x + 5, p.y + 8}));
    bool link = false;
    for (const Segment& s : SegmentsIn(kCyan)) {
        link = link || (s.from == p && s.to == b && s.pen.style == PenStyle::Dash);
    }
    EXPECT_TRUE(link);

    // Line slot 5, with its label at its first end.
    std::memset(extra, 0, NdExtraRecord::kSize);
    // A line's payload has its own layout, so the record was cleared first to keep the symbol's
    // bytes from being read as line fields. The line's label is 8 right and 8 below its first end,
    // against 5 and 8 for the symbol.
    extra[NdExtraRecord::kKind] = 5;
    unsigned char* line = extra + NdExtraRecord::kPayload;
    line[ExtraLinePayload::kShown] = 1;
    std::memcpy(line + ExtraLinePayload::kLabel, "LINE", 4);
    WriteAt<float>(line, ExtraLinePayload::kFirstLatitude, static_cast<float>(kLat - 0.1));
    WriteAt<float>(line, ExtraLinePayload::kFirstLongitude, static_cast<float>(kLon));
    WriteAt<float>(line, ExtraLinePayload::kSecondLatitude, static_cast<float>(kLat - 0.1));
    WriteAt<float>(line, ExtraLinePayload::kSecondLongitude, static_cast<float>(kLon + 0.2));
    Cycle(Record(40));
    const DcPoint first = At(kLat - 0.1, kLon, 40);
    EXPECT_TRUE(HasSegment(first, At(kLat - 0.1, kLon + 0.2, 40), kCyan));
    ASSERT_EQ(TextsOf("LINE").size(), 1u);
    EXPECT_EQ(TextsOf("LINE")[0]->textColour, kCyan);
    EXPECT_EQ(TextsOf("LINE")[0]->points.at(0), (DcPoint{first.x + 8, first.y + 8}));
}

// ---- Level arc, intercept point, approach label, page text --------------------------------

TEST_F(MapTest, LevelArcOnlyWithAPointAndWithoutTheLateralMode)
{
    struct Case {
        float latitude, longitude;
        unsigned char lateral;
        size_t arcs;
    };
    // The first row is drawn; the others each change one thing: a latitude of 91, a longitude of
    // 181, or the lateral mode. The lateral field is an unsigned char so that PutNd writes one
    // byte.
    const Case cases[] = {{static_cast<float>(kLat + 0.1), static_cast<float>(kLon), 0, 1},
                          {91.0f, static_cast<float>(kLon), 0, 0},
                          {static_cast<float>(kLat + 0.1), 181.0f, 0, 0},
                          {static_cast<float>(kLat + 0.1), static_cast<float>(kLon), 1, 0}};
    for (const Case& c : cases) {
        PutCommon(NdCommonBlock::kLevelArcLatitude, c.latitude);
        PutCommon(NdCommonBlock::kLevelArcLongitude, c.longitude);
        PutNd(NdRecord::kLateralModeFlag, c.lateral);
        Cycle(Record(40));
        EXPECT_EQ(ArcsIn(kGreen).size(), c.arcs) << c.latitude << " " << c.longitude;
    }
    // Its top touches the point's height, centred on the map.
    PutCommon(NdCommonBlock::kLevelArcLatitude, static_cast<float>(kLat + 0.1));
    PutCommon(NdCommonBlock::kLevelArcLongitude, static_cast<float>(kLon + 0.05));
    PutNd(NdRecord::kLateralModeFlag, static_cast<unsigned char>(0));
    Cycle(Record(40));
    // The point sets the arc's vertical position alone. Although it lies 0.05 degrees to the east,
    // the box stays centred on x 400, from 275 to 525, and is 150 high.
    const DcPoint p = At(kLat + 0.1, kLon + 0.05, 40);
    ASSERT_EQ(ArcsIn(kGreen).size(), 1u);
    EXPECT_EQ(ArcsIn(kGreen)[0]->rect, (DcRect{400 - 125, p.y, 400 + 125, p.y + 150}));
}

TEST_F(MapTest, InterceptSymbolOnlyWithAPointAndTheLateralMode)
{
    struct Case {
        float latitude, longitude;
        unsigned char lateral, blue;
        bool drawn;
        COLORREF colour;
    };
    // The float values are used for the expected point too. Projecting the double kLat + 0.1 could
    // round to a different pixel than the float in the block.
    const float lat = static_cast<float>(kLat + 0.1);
    const float lon = static_cast<float>(kLon);
    // Blue lines are drawn with the context's cyan pen.
    const Case cases[] = {{lat, lon, 1, 0, true, kWhite}, {lat, lon, 1, 1, true, kCyan},
                          {91.0f, lon, 1, 0, false, 0},   {lat, 181.0f, 1, 0, false, 0},
                          {lat, lon, 0, 0, false, 0}};
    for (const Case& c : cases) {
        PutCommon(NdCommonBlock::kInterceptLatitude, c.latitude);
        PutCommon(NdCommonBlock::kInterceptLongitude, c.longitude);
        PutNd(NdRecord::kLateralModeFlag, c.lateral);
        PutNd(NdRecord::kInterceptColour, c.blue);
        Cycle(Record(40));
        const DcPoint p = At(lat, lon, 40);
        // The arrowhead ends at the point's x.
        bool found = false;
        for (const Segment& s : Segments()) {
            found = found || ((s.to.x == p.x || s.from.x == p.x) && s.pen.colour == c.colour && c.drawn);
        }
        EXPECT_EQ(found, c.drawn) << c.latitude << " " << c.longitude << " " << int(c.lateral);
    }
}

TEST_F(MapTest, ApproachLabelReadsItsIdentWithinTheField)
{
    struct Case {
        int kind;
        const char* text;
    };
    // The ident fills its four bytes; the byte after it is not part of it.
    std::memcpy(block->raw + kGsNdCommonBlock + NdCommonBlock::kApproachIdent, "27LZ", 4);
    block->raw[kGsNdCommonBlock + NdCommonBlock::kApproachIdent + 4] = 'Q';
    // Kinds 1 and 3 append the ident, kind 2 does not. Kind 0 still records a text, a single
    // space, so one text operation is expected there and not none.
    for (const Case& c : {Case{1, "ILS 27LZ"}, Case{2, "VOR APP"}, Case{3, "RNAV 27LZ"}, Case{0, " "}}) {
        PutCommon(NdCommonBlock::kApproachKind, c.kind);
        Cycle(Record(40));
        EXPECT_EQ(CountText(c.text), 1) << c.kind;
    }
}

TEST_F(MapTest, RouteIdentFilledToTheLastByteIsReadWithinTheField)
{
    HsiWaypoint w = Waypoint(STANDARD_WAYPOINT, "ABCDEFGHIJ", kLat + 0.1, kLon);
    // The byte after the ident field is not part of the ident.
    w.raw[HsiWaypoint::kIdent + HsiWaypoint::kIdentSize] = 'Z';
    // The long ident is put second because the first record gets no symbol and so no text.
    Route({Waypoint(STANDARD_WAYPOINT, "AAA", kLat, kLon), w});
    Cycle(Record(40));
    EXPECT_EQ(CountText("ABCDEFGHIJ"), 1);
}

TEST_F(MapTest, CrossTrackText)
{
    struct Case {
        float metres;
        int approach;
        const char* text;
        COLORREF colour;
        int x;
    };
    // The sign picks the side: a positive error puts the text at x 450, a negative one at 350, 50
    // either side of the centre, and the number itself has no sign. 0.05 NM shows with approach
    // kind 3 but not with kind 1.
    const float nm = static_cast<float>(kMetresPerNm);
    const Case cases[] = {{0.05f * nm, 3, "0.05", kGreen, 450}, {0.05f * nm, 1, nullptr, 0, 0},
                          {-2.5f * nm, 1, "2.5", kYellow, 350}, {1.5f * nm, 0, "1.5", kGreen, 450},
                          // RNAV approach: two decimals below 0.2 NM either side, one from there.
                          {0.15f * nm, 3, "0.15", kGreen, 450}, {-0.15f * nm, 3, "0.15", kGreen, 350},
                          {0.3f * nm, 3, "0.3", kGreen, 450}};
    for (const Case& c : cases) {
        PutCommon(NdCommonBlock::kCrossTrackError, c.metres);
        PutCommon(NdCommonBlock::kApproachKind, c.approach);
        Cycle(Record(40));
        // Update has drawn its own texts by now. Clearing them leaves the output of DrawPageText
        // alone, which the check for no text at 0.05 NM depends on.
        rec.Clear();
        map->DrawPageText();
        if (!c.text) {
            EXPECT_TRUE(rec.Of(DcOp::TextOut).empty());
            continue;
        }
        ASSERT_EQ(TextsOf(c.text).size(), 1u) << c.text;
        EXPECT_EQ(TextsOf(c.text)[0]->textColour, c.colour);
        EXPECT_EQ(TextsOf(c.text)[0]->points.at(0), (DcPoint{c.x, 420}));
    }
}

// ---- Clip and sizes ------------------------------------------------------------------------

TEST_F(MapTest, ClipRectangleIsInsetByFivePercent)
{
    // Five percent of the 400-pixel side is 20, taken off at each edge. InClip nevertheless
    // accepts (-100, 1000), far outside, so callers cannot use it to drop points.
    map->SetClipRect(0, 0, 400, 400);
    EXPECT_EQ(map->GetClipRect(), (DcRect{20, 20, 380, 380}));
    EXPECT_TRUE(map->InClip(-100, 1000));
}

TEST(MapSizes, SymbolSizesFollowTheScale)
{
    NdSharedTables tables;
    MapDisplay map(tables);
    NdPageInit init;
    // Neither a context nor shared memory is given: Initialise has to work out the sizes without
    // them. They are cut to whole pixels; the star's long arm of 10 gives 6, and the cross
    // half-length of 8 gives 4.8 and so 4.
    init.scale = 0.6;
    map.Initialise(init);
    EXPECT_EQ(map.GetStarLongArm(), 6);
    EXPECT_EQ(map.GetStarShortArm(), 3);
    EXPECT_EQ(map.GetTriangleHalfSize(), 3);
    EXPECT_EQ(map.GetCrossHalfLength(), 4);
    EXPECT_EQ(map.GetCircleRadius(), 3);
    EXPECT_EQ(map.GetSymbolPenWidth(), 2);
}

// ---- Rings ---------------------------------------------------------------------------------

TEST_F(MapTest, RoseRingsAndLabels)
{
    Cycle(Record(5));
    // Twelve ticks on the half-radius ring, no circle; the inner label (2) not drawn.
    EXPECT_TRUE(ArcsIn(kWhite, PenStyle::Dash).empty());
    EXPECT_EQ(SegmentsIn(kWhite, 1).size(), 12u);
    EXPECT_EQ(TextsIn(kCyan), (std::vector<std::string>{"  5"}));
    Cycle(Record(10));
    ASSERT_EQ(ArcsIn(kWhite, PenStyle::Dash).size(), 1u);
    EXPECT_EQ(ArcsIn(kWhite, PenStyle::Dash)[0]->rect, (DcRect{250, 250, 550, 550}));
    EXPECT_EQ(TextsIn(kCyan), (std::vector<std::string>{"  5", " 10"}));
}

TEST_F(MapTest, ArcRingsAndLabels)
{
    map->SetArcMode();
    Cycle(Record(10));
    EXPECT_EQ(ArcsIn(kWhite, PenStyle::Dash).size(), 2u);
    // Two labels per ring. At range 10 the labelled rings stand at three quarters and half of the
    // range, with one decimal since 7.5 needs it, and five short lines are drawn besides. At range
    // 40 there are three arcs, labelled 30, 20 and 10.
    EXPECT_EQ(TextsIn(kCyan), (std::vector<std::string>{"7.5", "7.5", "5.0", "5.0"}));
    EXPECT_EQ(SegmentsIn(kWhite, 1).size(), 5u);
    Cycle(Record(40));
    EXPECT_EQ(ArcsIn(kWhite, PenStyle::Dash).size(), 3u);
    EXPECT_EQ(TextsIn(kCyan), (std::vector<std::string>{" 30", " 30", " 20", " 20", " 10", " 10"}));
}

} // namespace
