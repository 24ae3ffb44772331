// LAT REV of an ordinary flight-plan waypoint: HOLD, AIRWAYS, the LL XING
// entry, NEXT WPT (a lat/long, place/bearing/distance, place/distance or a
// database ident, through DUPLICATE NAMES when it has several matches),
// NEW DEST and the alternate enable.
#pragma once

#include "mcdu/fpln/PlanPage.h"
#include "mcdu/fpln/WayPointEntry.h"

class CPerformanceManager;
class CRouteManager;

class CStandardLatRevPage : public CPlanPage {
public:
    static constexpr int kActivePageId = 35;
    static constexpr int kSecondaryPageId = 82;

    CStandardLatRevPage();
    ~CStandardLatRevPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

private:
    int FplnPage() const;
    void ShowScreen();
    int NextWaypointEntry(int id);
    int InsertLatLong(int id);
    WaypointEntryRequest Request(int kind) const;

    CWayPointEntry wayPointEntry;
    std::uint8_t keyArmed = 1;
    std::uint8_t xingEntered = 0;
    std::uint8_t airwayInserted = 0;
    std::uint8_t entryWasPbd = 0;
    std::uint8_t choosing = 0;
    char viaIdent[11] = {};
    char toIdent[11] = {};
    std::int32_t linkKind = 0;
    std::int32_t linkPageId = 0;
    waypoint revised{};
};
