// The test host's ND commands against blocks this test holds: the route
// streaming protocol frame by frame, named fields with values in their
// units, the intruder feed and the synthetic terrain; and the ND map script
// read by an HSI base while the host streams, its route drawn on ARC.
#include "display/CBaseDisplay.h"
#include "display/FontCodes.h"
#include "foundation/BlockAccess.h"
#include "foundation/Units.h"
#include "nd/BaseHsi.h"
#include "nd/DisplayArch.h"
#include "ostrel/CTrnShm.h"
#include "ostrel/QN_P_0001_02_Shm.h"
#include "platform/NamedBlock.h"
#include "platform/RecordingDeviceContext.h"
#include "shm/GenericSimLayout.h"
#include "shm/NdRecord.h"
#include "shm/TerrainGrid.h"
#include "shm/WaypointKinds.h"
#include "support/UnitPlacement.h"

#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

class NdHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string prefix = "nd_host_test_" + std::to_string(getpid()) + "_";
        setenv("OSTREL_SHM_PREFIX", prefix.c_str(), 1);
        gsBlock = std::make_unique<QN_P_0001_02_Shm>();
        tsBlock = std::make_unique<CTrnShm>();
        ASSERT_TRUE(gsBlock->IsOk() && tsBlock->IsOk());
        gs = static_cast<unsigned char*>(gsBlock->GetData());
        ts = static_cast<unsigned char*>(tsBlock->GetData());
    }
    void TearDown() override
    {
        tsBlock.reset();
        gsBlock.reset();
        NamedBlock::Remove("GenericSimSharedMemory");
        NamedBlock::Remove("TrnShmSpace");
        unsetenv("OSTREL_SHM_PREFIX");
    }
    // Runs host commands to their end; the exit status.
    int Host(const std::string& commands)
    {
        return RunToEnd({OSTREL_HOST, "-c", "open; use ts; open; use gs; " + commands}, {}, 20.0, out);
    }
    std::string Streamed() const
    {
        return ReadTextAt<HsiWaypoint::kIdentSize>(gs, kGsStreamedWaypoint + HsiWaypoint::kIdent).data();
    }
    int Version() const { return ReadAt<int>(gs, kGsNdCommonBlock + NdCommonBlock::kRouteVersion); }
    int Value(int row, int column) const { return ReadAt<int>(ts, TerrainGridPoint(row, column) + TerrainPoint::kValue); }

    std::unique_ptr<QN_P_0001_02_Shm> gsBlock;
    std::unique_ptr<CTrnShm> tsBlock;
    unsigned char* gs = nullptr;
    unsigned char* ts = nullptr;
    std::string out;
};

TEST_F(NdHostTest, RouteRecordsHeldTwoFramesAndTheVersionAfterAWholeCycle)
{
    ASSERT_EQ(Host("route 0 ident AAA latitude 43.5; route 1 ident BBB kind HOLD; frames 1 0"), 0) << out;
    EXPECT_EQ(ReadAt<short>(gs, kGsNdCommonBlock + NdCommonBlock::kRouteCount), 2);
    EXPECT_EQ(Streamed(), "AAA");
    EXPECT_EQ(ReadAt<float>(gs, kGsStreamedWaypoint + HsiWaypoint::kLatitude), 43.5f);
    EXPECT_EQ(Version(), 0);

    // Frame by frame: A A B B, then back at A with the version raised.
    struct Step {
        int frames;
        const char* streamed;
        unsigned short slot;
        int version;
    } steps[] = {{2, "AAA", 0, 0}, {3, "BBB", 1, 0}, {4, "BBB", 1, 0}, {5, "AAA", 0, 1}, {9, "AAA", 0, 1}};
    for (const Step& s : steps) {
        ASSERT_EQ(Host("route 0 ident AAA; route 1 ident BBB kind HOLD; frames " + std::to_string(s.frames) + " 0"), 0)
            << out;
        EXPECT_EQ(Streamed(), s.streamed) << s.frames;
        EXPECT_EQ(ReadAt<unsigned short>(gs, kGsStreamedWaypoint + HsiWaypoint::kSlot), s.slot) << s.frames;
        // Each run starts from the version the block holds.
        EXPECT_EQ(Version(), s.version) << s.frames;
        EXPECT_EQ(ReadAt<int>(gs, kGsStreamedWaypoint + HsiWaypoint::kKind), s.slot == 1 ? HOLD_WAYPOINT : 0);
        WriteAt(gs, kGsNdCommonBlock + NdCommonBlock::kRouteVersion, 0);
    }

    // A change raises the version at the next return to slot 0 only.
    ASSERT_EQ(Host("route 0 ident AAA; frames 3 0; route 0 ident CCC; frames 1 0; expect-int 73540 1; frames 2 0"), 0) << out;
    EXPECT_EQ(Version(), 2);
    EXPECT_EQ(Streamed(), "CCC");
    EXPECT_EQ(ReadAt<int>(gs, kGsRouteVersionCopy), 2);
}

TEST_F(NdHostTest, NamedFieldsAndTheIntruderFeed)
{
    ASSERT_EQ(Host("nd 1 mode 3 map-range 160 map-latitude 43.8 heading 52.5; radio 1 map 2 ident ABCDEFG kind 1;"
                   "fm 0 terrain-altitude 3000.0 tcas-display-mode 4; common approach-ident I35R hold-state 6;"
                   "intruder 2 present 1 label XYZ threat-class 3 latitude 43.9; frames 3 0"),
              0)
        << out;
    const std::size_t nd1 = kGsNdRecord + kGsNdRecordSize;
    EXPECT_EQ(ReadAt<int>(gs, nd1 + NdRecord::kMode), 3);
    EXPECT_EQ(ReadAt<unsigned short>(gs, nd1 + NdRecord::kMapRange), 160);
    EXPECT_EQ(ReadAt<double>(gs, nd1 + NdRecord::kMapLatitude), 43.8);
    EXPECT_EQ(ReadAt<float>(gs, nd1 + NdRecord::kHeading), 52.5f);
    // A text is cut to its field with no terminator.
    const std::size_t radio = nd1 + NdRecord::kMapRadio2;
    EXPECT_EQ(std::string(TextAt(gs, radio + RadioDataRecord::kIdent), 6), std::string("ABCDE\0", 6));
    EXPECT_EQ(ReadAt<float>(gs, kGsNdFmBlock + NdFmBlock::kTerrain + TerrainRecord::kAltitude), 3000.0f);
    EXPECT_EQ(ReadAt<int>(gs, kGsNdFmBlock + NdFmBlock::kTcasFeed + TcasFeed::kDisplayMode), 4);
    EXPECT_EQ(std::string(TextAt(gs, kGsNdCommonBlock + NdCommonBlock::kApproachIdent), 4), "I35R");
    EXPECT_EQ(ReadAt<int>(gs, kGsNdCommonBlock + NdCommonBlock::kHoldState), 6);
    // Slots 0, 1, 2 went out in turn: the last frame's is slot 2.
    EXPECT_EQ(ReadAt<int>(gs, kGsTcasIntruderStream + TcasFeed::kIndex), 2);
    const std::size_t intruder = kGsTcasIntruderStream + TcasFeed::kIntruder;
    EXPECT_STREQ(TextAt(gs, intruder + TcasIntruder::kLabel), "XYZ");
    EXPECT_EQ(ReadAt<int>(gs, intruder + TcasIntruder::kThreatClass), 3);
    EXPECT_EQ(ReadAt<float>(gs, intruder + TcasIntruder::kLatitude), 43.9f);
    EXPECT_EQ(ReadAt<int>(gs, kGsHostTimeCount), 3);

    EXPECT_EQ(Host("nd 0 no-such-field 1"), 2);
    EXPECT_EQ(Host("route 250 ident X"), 2);
    EXPECT_EQ(Host("intruder 9 present 1"), 2);
}

TEST_F(NdHostTest, NdMapScriptReachesAnHsiBase)
{
    const std::string script = std::string(OSTREL_TEST_DATA) + "/../../host/scripts/nd_map.host";
    const std::string log = ::testing::TempDir() + "nd_map_host.out";
    ChildProcess host;
    ASSERT_TRUE(host.Start({OSTREL_HOST, script}, ".", {}, log, log));
    // The ND reads the block while the host streams, as the map does once a paint.
    NdSharedTables tables;
    BaseHsi hsi(tables);
    BaseHsi store(tables);
    // The captain's ARC page on a recording, made before the stream: a new
    // page's map empties the shared route.
    RecordingDeviceContext rec;
    CBaseDisplay ctx;
    ctx.SetDC(&rec, nullptr);
    ctx.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
    DisplayArch arc(tables);
    arc.Initialise(PlaceUnit(0, {0, 0, 800, 800}, 1.0, &ctx, reinterpret_cast<GenericSimBlock*>(gs)));
    arc.SetSide(0);
    auto* block = reinterpret_cast<GenericSimBlock*>(gs);
    const auto* feed = reinterpret_cast<const TcasFeed*>(gs + kGsTcasIntruderStream);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (host.Running() && std::chrono::steady_clock::now() < until) {
        hsi.ReadSharedMemory(block);
        store.StoreIntruder(feed);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(ReadWholeFile(log).find("route streamed"), std::string::npos) << ReadWholeFile(log);
    hsi.ReadSharedMemory(block);

    const char* idents[] = {"LFBO32L", "TOU", "GAI", "MEN", "LSE", "LFLL35R"};
    const int kinds[] = {RUNWAY_WAYPOINT, SID_WAYPOINT, STANDARD_WAYPOINT, HOLD_WAYPOINT, STAR_WAYPOINT, END_RWY_WAYPOINT};
    ASSERT_EQ(hsi.GetWaypointCount(), 6);
    for (int i = 0; i < 6; ++i) {
        HsiWaypoint w{};
        ASSERT_TRUE(hsi.GetWaypoint(i, w));
        EXPECT_STREQ(ReadTextAt<HsiWaypoint::kIdentSize>(w.raw, HsiWaypoint::kIdent).data(), idents[i]);
        EXPECT_EQ(ReadAt<int>(w.raw, HsiWaypoint::kKind), kinds[i]);
        EXPECT_EQ(ReadAt<unsigned short>(w.raw, HsiWaypoint::kSlot), i);
    }
    HsiWaypoint hold{};
    ASSERT_TRUE(hsi.FindWaypointByKind(HOLD_WAYPOINT, hold));
    EXPECT_EQ(ReadAt<float>(hold.raw, HsiWaypoint::kHoldRadius), 5556.0f);
    EXPECT_EQ(hold.raw[HsiWaypoint::kHoldDirection], 'R');
    ToWaypointRecord to{};
    ASSERT_TRUE(hsi.GetToWaypointData(to));
    EXPECT_EQ(std::string(to.ident, 3), "GAI");
    EXPECT_EQ(to.bearing, 52);

    // The ARC page as the script set it (160 NM, heading 052, the lateral
    // mode on) draws the legs solid green: the climb-out from the far end of
    // 32L to TOU, TOU to GAI and, after the hold at MEN, MEN to LSE.
    arc.Update(reinterpret_cast<const NdRecord*>(gs + kGsNdRecord));
    const auto at = [&](double latitude, double longitude) {
        MapPoint p;
        p.range = 160 * kMetresPerNm;
        p.latitude = static_cast<float>(latitude);
        p.longitude = static_cast<float>(longitude);
        p.heading = 52.0;
        EXPECT_TRUE(arc.GetMap().ProjectPoint(p));
        return DcPoint{p.x, p.y};
    };
    const auto drewLeg = [&](DcPoint from, DcPoint to) {
        for (const DcRecord* r : rec.Of(DcOp::LineTo)) {
            if (r->pen.colour == kGreen && r->pen.style == PenStyle::Solid && r->points.at(0) == from &&
                r->points.at(1) == to) {
                return true;
            }
        }
        return false;
    };
    const DcPoint farEnd = at(43.64410, 1.34593);
    const DcPoint tou = at(43.6808, 1.3098);
    const DcPoint gai = at(43.9541, 1.8242);
    const DcPoint men = at(44.6083, 3.1624);
    const DcPoint lse = at(45.7455, 5.0906);
    EXPECT_TRUE(drewLeg(farEnd, tou));
    EXPECT_TRUE(drewLeg(tou, gai));
    EXPECT_TRUE(drewLeg(men, lse));

    // The last complete intruder set: one of each class in slots 0..3.
    const TcasIntruder* set = store.GetPreviousIntruders();
    for (int i = 0; i < BaseHsi::kIntruderSlots; ++i) {
        EXPECT_EQ(set[i].raw[TcasIntruder::kPresent], i < 4 ? 1 : 0) << i;
        if (i < 4) {
            EXPECT_EQ(ReadAt<int>(set[i].raw, TcasIntruder::kThreatClass), i);
        }
    }

    // Synthetic terrain round the aircraft: rows step east, columns south.
    EXPECT_EQ(ReadAt<int>(ts, kTsFineCentreRow), 75);
    EXPECT_EQ(ReadAt<int>(ts, kTsFineCentreColumn), 75);
    EXPECT_GE(ReadAt<int>(ts, kTsFineTableVersion), 1);
    EXPECT_NEAR(ReadAt<double>(ts, TerrainGridPoint(75, 75) + TerrainPoint::kLatitude), 43.80, 1e-9);
    EXPECT_NEAR(ReadAt<double>(ts, TerrainGridPoint(75, 75) + TerrainPoint::kLongitude), 1.55, 1e-9);
    EXPECT_GT(ReadAt<double>(ts, TerrainGridPoint(90, 75) + TerrainPoint::kLongitude), 1.55);
    EXPECT_LT(ReadAt<double>(ts, TerrainGridPoint(75, 90) + TerrainPoint::kLatitude), 43.80);
    int ridge = 0;
    int valley = 100000;
    for (int r = 84; r <= 96; ++r)
        ridge = std::max(ridge, Value(r, 75));
    for (int r = 60; r <= 68; ++r)
        valley = std::min(valley, Value(r, 75));
    EXPECT_GT(ridge, 2000);
    EXPECT_LT(valley, 150);
    EXPECT_GT(Value(75, 75), 200);
    for (int r = 0; r < kTsTerrainGridRows; r += 7) {
        for (int c = 0; c < kTsTerrainGridColumns; c += 7) {
            EXPECT_GT(Value(r, c), 0) << r << " " << c;
        }
    }
    EXPECT_GT(ReadAt<int>(ts, FineTableEntry(8, 8) + FineTerrainEntry::SubPoint(1, 1) + TerrainPoint::kValue), 0);
}

// The script that shows every ND mode: each side's ND goes through the five
// modes and the six ranges, and the script runs to its end against blocks
// with its route reaching an HSI base (its later frames without the pause).
TEST_F(NdHostTest, NdModesScriptStepsBothSidesThroughEveryModeAndRange)
{
    const std::string script = std::string(OSTREL_TEST_DATA) + "/../../host/scripts/nd_modes.host";
    std::ifstream in(script);
    ASSERT_TRUE(in) << script;
    std::map<int, std::set<int>> modes;
    std::map<int, std::set<int>> ranges;
    std::ostringstream fast;
    const std::regex nd(R"(^nd ([01]) .*)");
    const std::regex mode(R"( mode ([0-9]+))");
    const std::regex range(R"( (map|vor|ils)-range ([0-9]+))");
    const std::regex phaseFrames(R"(^frames 30$)");
    bool streamed = false;
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        std::smatch r;
        if (std::regex_match(line, m, nd)) {
            const int side = std::stoi(m[1]);
            // The ARC set-up while the route goes out counts as no step.
            if (streamed && std::regex_search(line, r, mode))
                modes[side].insert(std::stoi(r[1]));
            if (streamed && std::regex_search(line, r, range))
                ranges[side].insert(std::stoi(r[2]));
        }
        streamed = streamed || line == "echo route streamed";
        fast << (std::regex_match(line, phaseFrames) ? "frames 30 0" : line) << "\n";
    }
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(modes[side], (std::set<int>{1, 2, 3, 4, 5})) << side;
        EXPECT_EQ(ranges[side], (std::set<int>{10, 20, 40, 80, 160, 320})) << side;
    }

    const std::string copy = ::testing::TempDir() + "nd_modes_fast.host";
    std::ofstream(copy) << fast.str();
    const std::string log = ::testing::TempDir() + "nd_modes_host.out";
    ChildProcess host;
    ASSERT_TRUE(host.Start({OSTREL_HOST, copy}, ".", {}, log, log));
    NdSharedTables tables;
    BaseHsi hsi(tables);
    auto* block = reinterpret_cast<GenericSimBlock*>(gs);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (host.Running() && std::chrono::steady_clock::now() < until) {
        hsi.ReadSharedMemory(block);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string output = ReadWholeFile(log);
    ASSERT_NE(output.find("landed"), std::string::npos) << output;
    hsi.ReadSharedMemory(block);
    const char* idents[] = {"LFLL35R", "LSE", "LSE230", "MEN", "GAI", "FI14R", "TOU", "LFBO14R"};
    ASSERT_EQ(hsi.GetWaypointCount(), 8);
    for (int i = 0; i < 8; ++i) {
        HsiWaypoint w{};
        ASSERT_TRUE(hsi.GetWaypoint(i, w));
        EXPECT_STREQ(ReadTextAt<HsiWaypoint::kIdentSize>(w.raw, HsiWaypoint::kIdent).data(), idents[i]);
    }
    HsiWaypoint hold{};
    ASSERT_TRUE(hsi.FindWaypointByKind(HOLD_WAYPOINT, hold));
    EXPECT_STREQ(ReadTextAt<HsiWaypoint::kIdentSize>(hold.raw, HsiWaypoint::kIdent).data(), "GAI");
    // It ends on short final: the captain on ROSE VOR, the first officer on ROSE ILS.
    EXPECT_EQ(ReadAt<int>(gs, kGsNdRecord + NdRecord::kMode), 1);
    EXPECT_EQ(ReadAt<int>(gs, kGsNdRecord + kGsNdRecordSize + NdRecord::kMode), 2);
    EXPECT_EQ(ReadAt<float>(gs, kGsNdRecord + kGsNdRecordSize + NdRecord::kIlsCourse), 143.0f);
}

} // namespace
