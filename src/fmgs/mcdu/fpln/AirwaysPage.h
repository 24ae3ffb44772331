// AIRWAYS: up to five airway segments after the waypoint under lateral
// revision. Each line is an airway (VIA) and the fix where it is left (TO);
// a later airway starts where it meets the one before, found in the
// airway-intercept file or by geometry (then a computed "PDX" point joins
// them). The fixes go into the plan as each TO is accepted; INSERT keeps
// them, ERASE only empties the page.
#pragma once

#include "fmgs/mcdu/fpln/PlanPage.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"
#include "shm/GenericSimLayout.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPerformanceManager;
class CRouteManager;

class CAirwaysPage : public CPlanPage {
public:
    static constexpr int kLines = 5;

    CAirwaysPage();
    ~CAirwaysPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePage() override;
    void ShowPageData() override { ShowLines(); }
    void ShowLines();
    void ShowViaLabel(int row);

    bool IsInsertionPending() const { return insertionPending != 0; }

private:
    struct LineRecord {
        std::uint8_t intercept;
        std::uint8_t toTaken;
        char interceptName[10];
        double interceptLatitude;
        double interceptLongitude;
        char via[10];
        char from[10];
        char to[10];
    };

    void SetLinkPageIds();
    void ClearLines();
    void DoViaEntry(const char* text, int n);
    bool FindAirwayIntercept(const char* text, int n);
    void TakeComputedIntercept(const char* text, int n);
    void DoToEntry(const char* text, int n);
    void InsertSegment(int m);
    void InsertInterceptPoint(int m);
    // Takes the waypoints the lines inserted out of the plan again.
    void RemoveInserted();
    void InsertTemporary();
    int FindFixIndex(int line, const char* ident) const;
    void SetViaText(int n, const char* text);
    void SetToText(int n, const char* text);
    // The settings path at a GenericSim text slot, terminated within it.
    const char* SettingsPath(std::size_t offset);

    std::unique_ptr<AirwaysManager> airways;
    std::unique_ptr<AirwaysInterceptManager> intercepts;
    std::unique_ptr<AirwayRecord[]> airwayRecords;  // one per line: the line's whole airway
    std::unique_ptr<AirwayRecord> segment;
    std::int32_t segmentCount = 0;
    LineRecord lines[kLines] = {};
    std::int32_t ownPageId = McduPageId::kAirways;
    std::int32_t returnPageId = McduPageId::kBack;
    std::uint8_t pageReady = 0;
    std::uint8_t keyReleased = 1;
    std::int32_t region = AirwaysManager::RegionNone;
    std::int32_t lastLine = 0;
    std::uint8_t insertionPending = 0;
    std::vector<int> insertedIds;  // unique ids of the waypoints the lines inserted
    waypoint revised{};
    std::uint8_t revisedValid = 0;
    char path[kGsSettingsSlotSize] = {};
};
