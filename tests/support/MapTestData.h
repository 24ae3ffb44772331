// Small synthetic navigation databases and routes for the ND map: the
// database files written into a scratch folder and read into the static
// tables, route records streamed to an HSI base the way the host streams
// them, a record a cycle, then the version switch, and TCAS intruders
// streamed the way the host sends them, a slot a frame.
#pragma once

#include "foundation/BlockAccess.h"
#include "foundation/Units.h"
#include "navdb/CAirportManager.h"
#include "navdb/CFixManager.h"
#include "navdb/CNavAidManager.h"
#include "nd/BaseHsi.h"
#include "nd/MapDisplay.h"
#include "platform/RecordingDeviceContext.h"
#include "shm/NdCommonBlock.h"
#include "shm/SharedBlocks.h"
#include "shm/TcasFeed.h"
#include "shm/WaypointKinds.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace map_test {

struct Station {
    std::string ident;
    double latitude;
    double longitude;
};

// The four databases read from files written for the occasion; the tables
// are emptied first and again when the object goes.
class Databases {
public:
    Databases(const std::vector<Station>& airports, const std::vector<Station>& fixes,
              const std::vector<Station>& vors, const std::vector<Station>& ndbs)
    {
        char pattern[] = "/tmp/ostrel_map_XXXXXX";
        folder_ = mkdtemp(pattern) ? pattern : "";
        Clear();
        std::ofstream airportFile(Path("airports.dat"));
        airportFile << "Airports\n";
        for (const Station& s : airports) {
            airportFile << s.ident << ' ' << s.latitude << ' ' << s.longitude << " 100 ;" << s.ident << "\n";
        }
        airportFile.close();
        std::ofstream fixFile(Path("fixes.dat"));
        fixFile << "IDENT|LATITUDE|LONGITUDE\n";
        for (const Station& s : fixes) {
            fixFile << s.ident << '|' << s.latitude << '|' << s.longitude << "\n";
        }
        fixFile.close();
        std::ofstream vorFile(Path("pssvor.dat"));
        vorFile << "VOR stations\n";
        for (const Station& s : vors) {
            vorFile << s.ident << ' ' << s.latitude << ' ' << s.longitude << " 113.30 ;" << s.ident << "\n";
        }
        vorFile.close();
        std::ofstream ndbFile(Path("pssndb.dat"));
        ndbFile << "NDB stations\n";
        for (const Station& s : ndbs) {
            ndbFile << s.ident << ' ' << s.latitude << ' ' << s.longitude << " 335 ;" << s.ident << "\n";
        }
        ndbFile.close();
        CAirportManager airportManager;
        CFixManager fixManager;
        CNavAidManager navAidManager;
        ok_ = (airports.empty() || airportManager.ReadDataBase(Path("airports.dat").c_str())) &&
              (fixes.empty() || fixManager.ReadFixDataBase(Path("fixes.dat").c_str())) &&
              ((vors.empty() && ndbs.empty()) || navAidManager.ReadDataBase(folder_.c_str()));
    }
    ~Databases()
    {
        Clear();
        for (const char* name : {"airports.dat", "fixes.dat", "pssvor.dat", "pssndb.dat"}) {
            std::remove(Path(name).c_str());
        }
        std::remove(folder_.c_str());
    }
    Databases(const Databases&) = delete;
    Databases& operator=(const Databases&) = delete;

    bool Ok() const { return ok_; }

private:
    std::string Path(const char* name) const { return folder_ + "/" + name; }
    static void Clear()
    {
        CAirportManager::ClearDataBase();
        CFixManager::ClearDataBase();
        CNavAidManager navAids;
        navAids.ClearDataBase();
    }

    std::string folder_;
    bool ok_ = false;
};

// A route record at a position; its symbol, turn start and turn end all there.
inline HsiWaypoint Waypoint(int kind, const char* ident, double latitude, double longitude)
{
    HsiWaypoint w{};
    WriteAt<int>(w.raw, HsiWaypoint::kKind, kind);
    std::memcpy(w.raw + HsiWaypoint::kIdent, ident, std::min<std::size_t>(std::strlen(ident), HsiWaypoint::kIdentSize));
    for (std::size_t lat : {HsiWaypoint::kLatitude, HsiWaypoint::kSymbolLatitude, HsiWaypoint::kTurnStartLatitude,
                            HsiWaypoint::kTurnEndLatitude, HsiWaypoint::kTurnCentreLatitude}) {
        WriteAt<float>(w.raw, lat, static_cast<float>(latitude));
    }
    for (std::size_t lon : {HsiWaypoint::kLongitude, HsiWaypoint::kSymbolLongitude, HsiWaypoint::kTurnStartLongitude,
                            HsiWaypoint::kTurnEndLongitude, HsiWaypoint::kTurnCentreLongitude}) {
        WriteAt<float>(w.raw, lon, static_cast<float>(longitude));
    }
    return w;
}

// Streams the records, a cycle each, with their slots and Unique Ids
// (100 + slot), then switches the version.
inline void StreamRoute(GenericSimBlock* block, BaseHsi& hsi, std::vector<HsiWaypoint> route, int version)
{
    WriteAt<short>(block->raw, kGsNdCommonBlock + NdCommonBlock::kRouteCount, static_cast<short>(route.size()));
    for (std::size_t i = 0; i < route.size(); ++i) {
        WriteAt<unsigned short>(route[i].raw, HsiWaypoint::kSlot, static_cast<unsigned short>(i));
        if (ReadAt<short>(route[i].raw, HsiWaypoint::kUniqueId) == 0) {
            WriteAt<short>(route[i].raw, HsiWaypoint::kUniqueId, static_cast<short>(100 + i));
        }
        std::memcpy(block->raw + kGsStreamedWaypoint, route[i].raw, HsiWaypoint::kSize);
        hsi.ReadSharedMemory(block);
    }
    WriteAt<int>(block->raw, kGsNdCommonBlock + NdCommonBlock::kRouteVersion, version);
    hsi.ReadSharedMemory(block);
}

// An intruder to draw (state 0) of a threat class, its relative altitude
// in hundreds of feet above the aircraft.
inline TcasIntruder Intruder(int threatClass, short hundredsAbove, double latitude, double longitude)
{
    TcasIntruder i{};
    i.raw[TcasIntruder::kPresent] = 1;
    WriteAt<int>(i.raw, TcasIntruder::kThreatClass, threatClass);
    WriteAt<short>(i.raw, TcasIntruder::kRelativeAltitude, hundredsAbove);
    WriteAt<float>(i.raw, TcasIntruder::kLatitude, static_cast<float>(latitude));
    WriteAt<float>(i.raw, TcasIntruder::kLongitude, static_cast<float>(longitude));
    return i;
}

// The host's intruder stream, one set a pass: slots 0..8 a frame each, the
// set in the first slots and empty ones after it. Each frame `draw` runs
// before the store files the frame's slot, as the display manager files it
// once its maps have drawn. A set is complete when the next pass begins.
template <typename Draw>
void StreamIntruders(BaseHsi& store, const std::vector<std::vector<TcasIntruder>>& passes, Draw draw)
{
    for (const std::vector<TcasIntruder>& set : passes) {
        for (int slot = 0; slot < TcasFeed::kIntruderSlots; ++slot) {
            draw();
            TcasFeed feed{};
            WriteAt<int>(feed.raw, TcasFeed::kIndex, slot);
            if (slot < static_cast<int>(set.size())) {
                std::memcpy(feed.raw + TcasFeed::kIntruder, set[slot].raw, TcasIntruder::kSize);
            }
            store.StoreIntruder(&feed);
        }
    }
}

// The set streamed and completed by the next pass's first slot: what the
// maps draw from then on.
inline void StreamIntruderSet(BaseHsi& store, const std::vector<TcasIntruder>& set)
{
    StreamIntruders(store, {set}, [] {});
    TcasFeed next{};
    if (!set.empty()) {
        std::memcpy(next.raw + TcasFeed::kIntruder, set[0].raw, TcasIntruder::kSize);
    }
    store.StoreIntruder(&next);
}

// An intruder symbol drawn above the aircraft: its relative-altitude text
// ("+01" .. "+09") and the symbol's centre, 18 px right of the text's start
// and 43 px below it at scale 1.
struct DrawnIntruder {
    std::string altitude;
    DcPoint at;
    bool operator==(const DrawnIntruder&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const DrawnIntruder& d)
    {
        return os << d.altitude << " at (" << d.at.x << ", " << d.at.y << ")";
    }
};

inline std::vector<DrawnIntruder> IntrudersAbove(const RecordingDeviceContext& rec)
{
    std::vector<DrawnIntruder> out;
    for (const DcRecord* r : rec.Of(DcOp::TextOut)) {
        const std::string& t = r->text;
        if (t.size() == 3 && t[0] == '+' && t[1] == '0' && std::isdigit(static_cast<unsigned char>(t[2]))) {
            out.push_back({t, {r->points[0].x + 18, r->points[0].y + 43}});
        }
    }
    std::sort(out.begin(), out.end(),
              [](const DrawnIntruder& a, const DrawnIntruder& b) { return a.altitude < b.altitude; });
    return out;
}

// Four intruders round a position, one of each class, the last in state 5,
// and a fifth in state 2, which is not drawn, streamed over three passes, the
// last two a mile further north, while `draw` draws each frame on `rec`: no
// traffic until the first set is complete, then in every frame the drawn
// intruders of the last complete set where `map` projects them.
template <typename Draw>
void ExpectTheLastCompleteSetEveryFrame(BaseHsi& store, const MapDisplay& map, const RecordingDeviceContext& rec,
                                        double latitude, double longitude, int rangeNm, double heading, Draw draw)
{
    const auto inState = [](TcasIntruder i, int state) {
        WriteAt<int>(i.raw, TcasIntruder::kState, state);
        return i;
    };
    const auto set = [&](double north) {
        return std::vector<TcasIntruder>{Intruder(0, 1, latitude + 0.10 + north, longitude - 0.10),
                                         Intruder(1, 2, latitude + 0.05 + north, longitude + 0.15),
                                         Intruder(2, 3, latitude - 0.08 + north, longitude + 0.05),
                                         inState(Intruder(3, 4, latitude - 0.12 + north, longitude - 0.12), 5),
                                         inState(Intruder(0, 5, latitude + 0.02 + north, longitude + 0.02), 2)};
    };
    const std::vector<TcasIntruder> first = set(0.0);
    const std::vector<TcasIntruder> moved = set(1.0 / 60.0);
    const auto drawnFrom = [&](const std::vector<TcasIntruder>& intruders) {
        std::vector<DrawnIntruder> out;
        for (const TcasIntruder& i : intruders) {
            const int state = ReadAt<int>(i.raw, TcasIntruder::kState);
            if (state != 0 && state != 5) {
                continue;
            }
            MapPoint p;
            p.range = rangeNm * kMetresPerNm;
            p.latitude = ReadAt<float>(i.raw, TcasIntruder::kLatitude);
            p.longitude = ReadAt<float>(i.raw, TcasIntruder::kLongitude);
            p.heading = heading;
            EXPECT_TRUE(map.ProjectPoint(p));
            out.push_back({"+0" + std::to_string(ReadAt<short>(i.raw, TcasIntruder::kRelativeAltitude)), {p.x, p.y}});
        }
        return out;
    };
    std::vector<std::vector<DrawnIntruder>> frames;
    StreamIntruders(store, {first, moved, moved}, [&] {
        draw();
        frames.push_back(IntrudersAbove(rec));
    });
    ASSERT_EQ(frames.size(), 3u * TcasFeed::kIntruderSlots);
    // Each set is complete once the next pass has filed its slot 0: after
    // frame 9 the first, after frame 18 the moved one.
    const std::vector<DrawnIntruder> none;
    const std::vector<DrawnIntruder> shownFirst = drawnFrom(first);
    const std::vector<DrawnIntruder> shownMoved = drawnFrom(moved);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const std::vector<DrawnIntruder>& expected = f <= 9 ? none : f <= 18 ? shownFirst : shownMoved;
        EXPECT_EQ(frames[f], expected) << "frame " << f;
    }
}

} // namespace map_test
