// LAT REV of an ordinary flight-plan waypoint: HOLD, AIRWAYS, the LL XING
// entry, NEXT WPT (a lat/long, place/bearing/distance, place/distance or a
// database ident, through DUPLICATE NAMES when it has several matches),
// NEW DEST and the alternate enable.
#pragma once

#include "fmgs/mcdu/fpln/PlanPage.h"
#include "fmgs/mcdu/fpln/WayPointEntry.h"
#include "navdb/AirwaysManager.h"

#include <memory>

class CPerformanceManager;
class CRouteManager;

class CStandardLatRevPage : public CPlanPage {
public:
    CStandardLatRevPage();
    ~CStandardLatRevPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    // The segment of the kept VIA airway from the FROM to the TO fix, both
    // fixes included, into the segment record; false when not found.
    bool GetAirwaysData();
    // "VIA/TO": the airway from the revised waypoint to the TO fix inserted
    // after the revised waypoint; false when nothing was inserted.
    bool InsertAirway(const char* entry);
    // A new destination after the revised waypoint: a discontinuity follows
    // it and the pending new destination is recorded.
    bool NewDestinationEntry(const char* ident);

    int GetSegmentFixCount() const { return segmentCount; }
    const AirwayRecord& GetAirwaySegment() const { return *segment; }

private:
    int FplnPage() const;
    void ShowScreen();
    int NextWaypointEntry(int id);
    int InsertLatLong(int id);
    WaypointEntryRequest Request(int kind) const;

    CWayPointEntry wayPointEntry;
    std::unique_ptr<AirwaysManager> airways;
    std::unique_ptr<AirwayRecord> segment;
    std::int32_t segmentCount = 0;
    std::uint8_t keyArmed = 1;
    std::uint8_t xingEntered = 0;
    std::uint8_t airwayInserted = 0;
    std::uint8_t entryWasPbd = 0;
    std::uint8_t choosing = 0;
    char viaIdent[11] = {};
    char toIdent[11] = {};
    char fromIdent[11] = {};
    std::int32_t linkKind = 0;
    std::int32_t linkPageId = 0;
    waypoint revised{};
};
