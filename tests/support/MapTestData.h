// Small synthetic navigation databases and routes for the ND map: the
// database files written into a scratch folder and read into the static
// tables, and route records streamed to an HSI base the way the host
// streams them, a record a cycle, then the version switch.
#pragma once

#include "foundation/BlockAccess.h"
#include "navdb/CAirportManager.h"
#include "navdb/CFixManager.h"
#include "navdb/CNavAidManager.h"
#include "nd/BaseHsi.h"
#include "shm/NdCommonBlock.h"
#include "shm/SharedBlocks.h"
#include "shm/WaypointKinds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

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

} // namespace map_test
