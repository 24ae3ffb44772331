// The HSI base: route streaming into the shared staging and live tables,
// the route count with its version, the intruder sets, extra-record filing,
// the per-cycle copies and the small rules of its interface.
#include "nd/BaseHsi.h"

#include "support/GenericSimBuilder.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdRecord.h"
#include "shm/SharedBlocks.h"
#include "shm/WaypointKinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

constexpr std::size_t kCommon = kGsNdCommonBlock;

class BaseHsiTest : public ::testing::Test {
protected:
    void SetUp() override { hsi.AttachSharedMemory(block.get()); }

    template <typename T>
    void Put(std::size_t offset, T value)
    {
        WriteAt(block->raw, offset, value);
    }
    // The host streams one record: its slot, Unique Id, kind and ident.
    void Stream(unsigned short slot, short uniqueId, int kind = STANDARD_WAYPOINT, const char* ident = "WPT")
    {
        unsigned char* r = block->raw + kGsStreamedWaypoint;
        std::memset(r, 0, HsiWaypoint::kSize);
        WriteAt(r, HsiWaypoint::kSlot, slot);
        WriteAt(r, HsiWaypoint::kUniqueId, uniqueId);
        WriteAt(r, HsiWaypoint::kKind, kind);
        std::memcpy(r + HsiWaypoint::kIdent, ident, std::strlen(ident));
    }
    void SetCount(short count) { Put(kCommon + NdCommonBlock::kRouteCount, count); }
    void SetVersion(int version) { Put(kCommon + NdCommonBlock::kRouteVersion, version); }
    // Streams records 0..count-1 (Unique Id 100 + slot), one cycle each, then
    // switches the version.
    void StreamRoute(int count, int version, short idBase = 100)
    {
        SetCount(static_cast<short>(count));
        for (int i = 0; i < count; ++i) {
            Stream(static_cast<unsigned short>(i), static_cast<short>(idBase + i));
            hsi.ReadSharedMemory(block.get());
        }
        SetVersion(version);
        hsi.ReadSharedMemory(block.get());
    }
    short IdOf(int index) const
    {
        HsiWaypoint w{};
        return hsi.GetWaypoint(index, w) ? ReadAt<short>(w.raw, HsiWaypoint::kUniqueId) : short(-1);
    }
    void FeedIntruder(BaseHsi& store, int index, unsigned char tag)
    {
        TcasFeed feed{};
        WriteAt(feed.raw, TcasFeed::kIndex, index);
        feed.raw[TcasFeed::kIntruder + TcasIntruder::kPresent] = 1;
        feed.raw[TcasFeed::kIntruder + TcasIntruder::kLabel] = tag;
        store.StoreIntruder(&feed);
    }
    static unsigned char Tag(const TcasIntruder& intruder) { return intruder.raw[TcasIntruder::kLabel]; }

    std::unique_ptr<GenericSimBlock> block = GenericSimBuilder::NewBlock();
    // Shared by every HSI base of a test, as by the NDs of a display manager.
    NdSharedTables tables;
    BaseHsi hsi{tables};
};

TEST_F(BaseHsiTest, NewVersionMakesTheStreamedRouteReadable)
{
    StreamRoute(3, 1);
    EXPECT_EQ(hsi.GetWaypointCount(), 3);
    EXPECT_EQ(IdOf(0), 100);
    EXPECT_EQ(IdOf(2), 102);
    HsiWaypoint w{};
    EXPECT_FALSE(hsi.GetWaypoint(3, w));
    EXPECT_FALSE(hsi.GetWaypoint(-1, w));
}

TEST_F(BaseHsiTest, RecordsReachTheLiveTableOnlyWithTheNextVersion)
{
    StreamRoute(2, 1);
    // A changed record 1 is staged but not shown until the version changes.
    Stream(1, 555);
    hsi.ReadSharedMemory(block.get());
    EXPECT_EQ(IdOf(1), 101);
    SetVersion(2);
    hsi.ReadSharedMemory(block.get());
    EXPECT_EQ(IdOf(1), 555);
    // The record streamed in the frame of a switch waits for the version after it.
    Stream(0, 777);
    SetVersion(3);
    hsi.ReadSharedMemory(block.get());
    EXPECT_EQ(IdOf(0), 100);
    SetVersion(4);
    hsi.ReadSharedMemory(block.get());
    EXPECT_EQ(IdOf(0), 777);
}

TEST_F(BaseHsiTest, StreamedSlotIndexAbove249IsDropped)
{
    Stream(0, 1);
    hsi.ReadSharedMemory(block.get());
    Stream(249, 2);
    hsi.ReadSharedMemory(block.get());
    for (unsigned short dropped : {250, 251, 500, 65535}) {
        Stream(dropped, 3);
        hsi.ReadSharedMemory(block.get());
    }
    // Neither wrapped nor clamped into the table: only the two records are there.
    EXPECT_EQ(ReadAt<short>(hsi.GetStagedWaypoint(0).raw, HsiWaypoint::kUniqueId), 1);
    EXPECT_EQ(ReadAt<short>(hsi.GetStagedWaypoint(249).raw, HsiWaypoint::kUniqueId), 2);
    for (int i = 1; i < 249; ++i) {
        EXPECT_EQ(ReadAt<short>(hsi.GetStagedWaypoint(i).raw, HsiWaypoint::kUniqueId), 0) << i;
    }
}

TEST_F(BaseHsiTest, CountIsClampedToTheTable)
{
    struct Case {
        short count;
        int shown;
    } cases[] = {{0, 0}, {1, 1}, {250, 250}, {251, 250}, {300, 250}, {32767, 250}, {-1, 0}, {-32768, 0}};
    int version = 10;
    for (const Case& c : cases) {
        SetCount(c.count);
        SetVersion(++version);
        hsi.ReadSharedMemory(block.get());
        EXPECT_EQ(hsi.GetWaypointCount(), c.shown) << c.count;
        HsiWaypoint w{};
        EXPECT_EQ(hsi.GetWaypoint(249, w), c.shown == 250) << c.count;
        EXPECT_FALSE(hsi.GetWaypoint(250, w)) << c.count;
    }
}

TEST_F(BaseHsiTest, CountIsTakenWithTheVersionThatFilledTheLiveTable)
{
    StreamRoute(3, 1);
    // A longer route starts streaming: its count arrives before its version,
    // and the old route's stale slots must not show under it.
    SetCount(5);
    Stream(0, 900);
    hsi.ReadSharedMemory(block.get());
    EXPECT_EQ(hsi.GetWaypointCount(), 3);
    EXPECT_EQ(IdOf(0), 100);
    // A shorter count neither cuts the old route short.
    SetCount(2);
    hsi.ReadSharedMemory(block.get());
    EXPECT_EQ(hsi.GetWaypointCount(), 3);
    // With its version the new route shows whole, with its own count.
    SetVersion(2);
    hsi.ReadSharedMemory(block.get());
    EXPECT_EQ(hsi.GetWaypointCount(), 2);
    EXPECT_EQ(IdOf(0), 900);
}

TEST_F(BaseHsiTest, DeletedRouteHidesAtOnceAndReturnsOnlyWithANewVersion)
{
    StreamRoute(3, 1);
    SetCount(0);
    hsi.ReadSharedMemory(block.get());
    EXPECT_EQ(hsi.GetWaypointCount(), 0);
    HsiWaypoint w{};
    EXPECT_FALSE(hsi.GetWaypoint(0, w));
    // The next route's count alone does not bring the old records back.
    SetCount(3);
    hsi.ReadSharedMemory(block.get());
    EXPECT_EQ(hsi.GetWaypointCount(), 0);
    SetVersion(2);
    hsi.ReadSharedMemory(block.get());
    EXPECT_EQ(hsi.GetWaypointCount(), 3);
}

TEST_F(BaseHsiTest, TwoItemsOnOneVersionShareTheLiveTable)
{
    BaseHsi second(tables);
    second.SetSide(1);
    StreamRoute(2, 1);
    // The second item sees the version for the first time and copies again.
    second.ReadSharedMemory(block.get());
    EXPECT_EQ(second.GetRouteVersionSeen(), 1);
    EXPECT_EQ(second.GetWaypointCount(), 2);
    HsiWaypoint a{};
    HsiWaypoint b{};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(hsi.GetWaypoint(i, a));
        ASSERT_TRUE(second.GetWaypoint(i, b));
        EXPECT_EQ(std::memcmp(a.raw, b.raw, sizeof a.raw), 0) << i;
    }
}

TEST_F(BaseHsiTest, ConstructionEmptiesTheSharedRouteTables)
{
    StreamRoute(2, 1);
    BaseHsi another(tables);
    EXPECT_EQ(hsi.GetWaypointCount(), 0);
    EXPECT_EQ(ReadAt<short>(hsi.GetStagedWaypoint(0).raw, HsiWaypoint::kUniqueId), 0);
}

TEST_F(BaseHsiTest, LookupsByUniqueIdAndKindScanTheLiveRoute)
{
    SetCount(3);
    Stream(0, 7, SID_WAYPOINT);
    hsi.ReadSharedMemory(block.get());
    Stream(1, 8, RUNWAY_WAYPOINT);
    hsi.ReadSharedMemory(block.get());
    Stream(2, 9, RUNWAY_WAYPOINT);
    hsi.ReadSharedMemory(block.get());
    // A fourth record beyond the count is not found.
    Stream(3, 10, ILS_WAYPOINT);
    hsi.ReadSharedMemory(block.get());
    SetVersion(1);
    hsi.ReadSharedMemory(block.get());

    HsiWaypoint w{};
    ASSERT_TRUE(hsi.FindWaypoint(8, w));
    EXPECT_EQ(ReadAt<unsigned short>(w.raw, HsiWaypoint::kSlot), 1);
    EXPECT_FALSE(hsi.FindWaypoint(10, w));
    EXPECT_FALSE(hsi.FindWaypoint(-1, w));
    ASSERT_TRUE(hsi.FindWaypointByKind(RUNWAY_WAYPOINT, w));
    EXPECT_EQ(ReadAt<short>(w.raw, HsiWaypoint::kUniqueId), 8);
    EXPECT_FALSE(hsi.FindWaypointByKind(ILS_WAYPOINT, w));
    // A failed lookup leaves the caller's record alone.
    EXPECT_EQ(ReadAt<short>(w.raw, HsiWaypoint::kUniqueId), 8);
}

TEST_F(BaseHsiTest, IntruderSetCompletesWhenIndexZeroFollowsAnother)
{
    BaseHsi store(tables);
    FeedIntruder(store, 0, 'a');
    FeedIntruder(store, 1, 'b');
    FeedIntruder(store, 2, 'c');
    FeedIntruder(store, 0, 'd');
    const TcasIntruder* previous = hsi.GetPreviousIntruders();
    EXPECT_EQ(Tag(previous[0]), 'a');
    EXPECT_EQ(Tag(previous[1]), 'b');
    EXPECT_EQ(Tag(previous[2]), 'c');
    const TcasIntruder* current = hsi.GetIntruderTable();
    EXPECT_EQ(Tag(current[0]), 'd');
    for (int i = 1; i < BaseHsi::kIntruderSlots; ++i) {
        EXPECT_EQ(current[i].raw[TcasIntruder::kPresent], 0) << i;
    }
    EXPECT_EQ(hsi.GetSharedIntruderIndex(), 0);

    // Index 0 again and again never completes a set.
    FeedIntruder(store, 0, 'e');
    FeedIntruder(store, 0, 'f');
    EXPECT_EQ(Tag(hsi.GetPreviousIntruders()[0]), 'a');
    EXPECT_EQ(Tag(hsi.GetIntruderTable()[0]), 'f');

    // Indices outside 0..8 are ignored, and do not count as the last index.
    FeedIntruder(store, 9, 'x');
    FeedIntruder(store, -1, 'x');
    EXPECT_EQ(store.GetLastIntruderIndex(), 0);
    FeedIntruder(store, 8, 'g');
    EXPECT_EQ(Tag(hsi.GetIntruderTable()[8]), 'g');
    FeedIntruder(store, 0, 'h');
    EXPECT_EQ(Tag(hsi.GetPreviousIntruders()[8]), 'g');
    EXPECT_EQ(Tag(hsi.GetPreviousIntruders()[0]), 'f');
}

TEST_F(BaseHsiTest, ExtraRecordsAreFiledByKind)
{
    for (int kind = 0; kind < 256; ++kind) {
        BaseHsi item(tables);
        NdExtraRecord record{};
        record.raw[NdExtraRecord::kKind] = static_cast<unsigned char>(kind);
        record.raw[NdExtraRecord::kPayload] = 1; // shown
        record.raw[NdExtraRecord::kPayload + 2] = 'L';
        item.StoreExtraRecord(&record);
        int filed = 0;
        for (int s = 0; s < NdExtraRecord::kSymbolSlots; ++s) {
            if (item.GetExtraSymbol(s).raw[ExtraSymbolPayload::kShown]) {
                EXPECT_EQ(s, kind - 1) << kind;
                EXPECT_EQ(item.GetExtraSymbol(s).raw[ExtraSymbolPayload::kLabel], 'L');
                ++filed;
            }
        }
        for (int s = 0; s < NdExtraRecord::kLineSlots; ++s) {
            if (item.GetExtraLine(s).raw[ExtraLinePayload::kShown]) {
                EXPECT_EQ(s, kind) << kind;
                ++filed;
            }
        }
        const bool line = (kind >= 5 && kind <= 7) || (kind >= 9 && kind <= 11) || (kind >= 13 && kind <= 15) ||
                          (kind >= 17 && kind <= 19);
        EXPECT_EQ(filed, (kind == 1 || kind == 2 || line) ? 1 : 0) << kind;
    }
}

TEST_F(BaseHsiTest, ReadSharedMemoryCopiesTheSidesRecords)
{
    const std::size_t fm1 = kGsNdFmBlock + kGsNdFmBlockSize;
    const std::size_t nd1 = kGsNdRecord + kGsNdRecordSize;
    hsi.SetSide(1);
    Put<unsigned char>(fm1 + NdFmBlock::kTrueReference, 1);
    Put<unsigned char>(fm1 + NdFmBlock::kCrossTrackForm, 7);
    Put(fm1 + NdFmBlock::kTerrain + TerrainRecord::kAltitude, 1234.0f);
    Put<unsigned char>(fm1 + NdFmBlock::kTcasFeed + TcasFeed::kTrafficShown, 1);
    Put<int>(fm1 + NdFmBlock::kTcasFeed + TcasFeed::kDisplayMode, 4);
    // Bytes of the feed outside the status bytes stay out of the item's own copy.
    Put<int>(fm1 + NdFmBlock::kTcasFeed + TcasFeed::kIndex, 5);
    Put<unsigned char>(nd1 + NdRecord::kLateralModeFlag, 1);
    Put<unsigned char>(nd1 + NdRecord::kInterceptColour, 1);
    Put(kCommon + NdCommonBlock::kCrossTrackError, 1851.60413505f);
    Put(kCommon + NdCommonBlock::kLevelArcLongitude, 2.5f);
    Put(kCommon + NdCommonBlock::kInterceptLatitude, 43.5f);
    Put(kCommon + NdCommonBlock::kArrowKind, 1);
    Put(kCommon + NdCommonBlock::kHoldState, int(kHoldParallel));
    Put(kCommon + NdCommonBlock::kHoldEntry + HoldEntryRecord::kTurnRadius, 3000.0f);
    hsi.ReadSharedMemory(block.get());

    EXPECT_EQ(hsi.GetTrueReference(), 1);
    EXPECT_EQ(hsi.GetCrossTrackForm(), 7);
    EXPECT_FLOAT_EQ(ReadAt<float>(hsi.GetTerrainRecord().raw, TerrainRecord::kAltitude), 1234.0f);
    EXPECT_FLOAT_EQ(ReadAt<float>(hsi.GetSharedTerrain().raw, TerrainRecord::kAltitude), 1234.0f);
    EXPECT_EQ(hsi.GetTcasFeed().raw[TcasFeed::kTrafficShown], 1);
    EXPECT_EQ(ReadAt<int>(hsi.GetTcasFeed().raw, TcasFeed::kDisplayMode), 4);
    EXPECT_EQ(ReadAt<int>(hsi.GetTcasFeed().raw, TcasFeed::kIndex), 0);
    EXPECT_TRUE(hsi.IsLateralModeFlagSet());
    EXPECT_TRUE(hsi.GetSymbolColourFlag());
    EXPECT_NEAR(hsi.GetCrossTrackErrorNm(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(hsi.GetLevelArcLongitude(), 2.5f);
    EXPECT_FLOAT_EQ(hsi.GetInterceptLatitude(), 43.5f);
    EXPECT_EQ(hsi.GetArrowKind(), 1);
    EXPECT_EQ(hsi.GetHoldState(), kHoldParallel);
    HoldEntryRecord entry{};
    hsi.GetHoldEntryRecord(entry.raw, sizeof entry.raw);
    EXPECT_FLOAT_EQ(ReadAt<float>(entry.raw, HoldEntryRecord::kTurnRadius), 3000.0f);
    EXPECT_EQ(hsi.GetSharedGenericSim(), block.get());
}

TEST_F(BaseHsiTest, ToWaypointDataNeedsARouteAndKeepsItsTextsToTheirFields)
{
    unsigned char* to = block->raw + kCommon + NdCommonBlock::kToWaypoint;
    // Ten ident letters and seven ETA characters with no terminator.
    std::memcpy(to + HsiWaypoint::kIdent, "ABCDEFGHIJ", 10);
    std::memcpy(to + HsiWaypoint::kTimeText, "1234567", 7);
    WriteAt<unsigned short>(to, HsiWaypoint::kBearing, 275);
    WriteAt<unsigned short>(to, HsiWaypoint::kDistance, 123);
    to[HsiWaypoint::kTrueReference] = 1;
    to[HsiWaypoint::kAltitudeConstraint] = 'Z';
    hsi.ReadSharedMemory(block.get());
    ToWaypointRecord out{};
    EXPECT_FALSE(hsi.GetToWaypointData(out));

    StreamRoute(1, 1);
    ASSERT_TRUE(hsi.GetToWaypointData(out));
    EXPECT_EQ(std::string(out.ident, sizeof out.ident), "ABCDEFGHIJ");
    EXPECT_EQ(std::string(out.eta, sizeof out.eta), "1234567");
    EXPECT_EQ(out.bearing, 275);
    EXPECT_EQ(out.distance, 123.0);
    EXPECT_EQ(out.trueReference, 1);
}

TEST_F(BaseHsiTest, ScaleSideAndMapPartially)
{
    hsi.SetScale(1.5);
    EXPECT_EQ(hsi.GetItemScale(), 1.0);
    hsi.SetScale(-0.2);
    EXPECT_EQ(hsi.GetItemScale(), 0.0);
    hsi.SetScale(0.5);
    EXPECT_EQ(hsi.Scale(666), 333);
    EXPECT_EQ(hsi.Scale(667), 333);
    EXPECT_EQ(hsi.Scale(-667), -333);

    hsi.SetSide(1);
    hsi.SetSide(2);
    hsi.SetSide(-1);
    EXPECT_EQ(hsi.GetSide(), 1);

    EXPECT_FALSE(hsi.CheckMapPartially(100));
    EXPECT_FALSE(hsi.IsMapPartiallyDisplayed());
    EXPECT_TRUE(hsi.CheckMapPartially(101));
    EXPECT_TRUE(hsi.IsMapPartiallyDisplayed());
    // A later small count leaves the flag; only clearing takes it away.
    EXPECT_FALSE(hsi.CheckMapPartially(3));
    EXPECT_TRUE(hsi.IsMapPartiallyDisplayed());
    hsi.ClearMapPartially();
    EXPECT_FALSE(hsi.IsMapPartiallyDisplayed());
}

TEST_F(BaseHsiTest, LayoutPlacesRadioBlocksAndPointersFromTheOrigin)
{
    hsi.SetScale(0.5);
    hsi.LayoutRadioData(100, 10);
    const DisplayRadioData& radio = hsi.GetRadioData();
    EXPECT_EQ(radio.GetSymbolBase(0), (DcPoint{120, 10 + 333 + 73 / 6}));
    EXPECT_EQ(radio.GetTextOrigin(0), (DcPoint{137, 343}));
    EXPECT_EQ(radio.GetTextOrigin(1), (DcPoint{437, 343}));
    EXPECT_EQ(radio.GetFontCode(), 80);
    const NavPointerPlacement& p = hsi.GetPointers().GetPlacement();
    EXPECT_EQ(p.first, (DcPoint{300, 310}));
    EXPECT_EQ(p.second, (DcPoint{300, 189}));
    EXPECT_EQ(p.arcLength, 255);
    EXPECT_EQ(p.roseLength, 125);
    EXPECT_EQ(p.headSize1, 17);
    EXPECT_EQ(p.headSize2, 19);
}

} // namespace
