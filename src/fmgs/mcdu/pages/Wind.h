// The forecast winds of a plan: four sets of up to five winds (climb, cruise,
// descent and the history winds of the last flight), each kept in ascending
// order of altitude. CWindPage holds what the wind pages share: the entry
// grammar DIR/SPD/ALT, the sorted insertion, CLR on a line, the drawing of a
// line and the spreading of a cruise wind along the cruise; it is also the
// bare WIND page. The CLIMB, CRUISE, DESCENT and HISTORY WIND pages build on
// it.
//
// A wind record stores the reciprocal of the direction the crew typed. Its
// `entered` byte marks a record that holds a wind (the performance manager
// reads it so) and its `predicted` byte is the font flag of its line, set for
// a wind the crew entered or copied in.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CPerformanceManager;
class CRouteManager;

class CWindPage : public CMcduBasePage {
public:
    static constexpr int kClimbSet = 0;
    static constexpr int kCruiseSet = 1;
    static constexpr int kDescentSet = 2;
    static constexpr int kHistorySet = 3;
    static constexpr int kSets = 4;
    static constexpr int kWindsPerSet = 5;
    static constexpr int kTextSize = 7;

    CWindPage();

    // The plan whose waypoints a cruise wind reaches; without them a cruise
    // wind stays in its set only.
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);

    // The WIND page: its title only; 6R goes back.
    int Update(int key, const char* scratchpadText, int pageId);

    // A DIR/SPD/ALT entry on 1L..4L (5L too, except on the cruise set); a
    // refused entry leaves the set as it was.
    void ParseWindEntry(int set, int key, const char* text);
    // Direction as entered (deg), speed m/s, altitude m. False, with the set
    // unchanged, when the set already holds five winds.
    bool InsertWind(int set, double direction, double speed, double altitude);
    // "CLR" on 1L..4L removes that line's wind.
    void DeleteWindLine(int set, int key, const char* text);
    void ClearWindSet(int set);
    void FormatWindLine(int line, int set, std::uint8_t colour);
    void PropagateCruiseWind(int slot);
    void FillCruiseWindFromWaypoint(int slot);
    // The last scratchpad text split at its first '/'; false without one.
    bool SplitEntry(char (&first)[kMcduTextSize], char (&second)[kMcduTextSize]) const;
    static double ReadDirection(const char* text);  // -1.0 unless 0..360
    static double ReadSpeed(const char* text);      // -1.0 unless 0..700

    // One line of a set, in the colour its page gives it.
    void ShowClimbWind(int line, bool locked);
    void ShowCruiseWind(int line);
    void ShowDescentWind(int line, bool locked);
    void ShowHistoryWind(int line);

    // The set and its count in the plan record; null for another set.
    fmgs::WindSet* WindSetOf(int set) const;
    std::int32_t* WindCountOf(int set) const;
    static int CountWinds(const fmgs::WindSet& set);

protected:
    // Title and the twelve fixed lines, all in the title colour.
    void ShowTitleAndLines(const char* title, const char (&lines)[12][kMcduTextSize]);
    // The key handling every wind page ends with: the scratchpad copy and the
    // table's links, taken only on a fresh press.
    int TakeKeyLinks(int key, const char* scratchpadText, int pageId);
    // A page id of this page's plan: the SEC form on the secondary instance.
    int PlanPageId(int active, int secondary) const { return IsSecondaryPlan() ? secondary : active; }
    void DisableLink(int key);
    void EnableLink(int key);
    int Phase() const;

    CRouteManager* route = nullptr;
    CPerformanceManager* perf = nullptr;
    // The cruise waypoint whose winds the CRUISE WIND page shows; -1 none.
    std::int32_t waypointUniqueId = -1;
    std::uint8_t keyReleased = 1;
    char lastScratchpad[kMcduTextSize] = {};

private:
    void RefuseEntry(const char* reason);
};

class CWindClimbPage : public CWindPage {
public:
    CWindClimbPage();
    int Update(int key, const char* scratchpadText, int pageId);
    void InitialisePage() override;
    void ShowPageData() override;

private:
    std::uint8_t locked = 0;
};

class CWindDescentPage : public CWindPage {
public:
    CWindDescentPage();
    int Update(int key, const char* scratchpadText, int pageId);
    void InitialisePage() override;
    void ShowPageData() override;

private:
    std::uint8_t locked = 0;
};

class CWindCruisePage : public CWindPage {
public:
    static constexpr int kSatTextSize = 7;

    CWindCruisePage();
    int Update(int key, const char* scratchpadText, int pageId);
    void InitialisePage() override;
    void ShowPageData() override;

    // The SAT/ALT entry of 5L: "-45/FL350" first, then "-50" or "/FL370".
    void UpdateSatAlt(const char* text);
    int GetWaypointUniqueId() const { return waypointUniqueId; }
    int GetSat() const { return sat; }

private:
    bool CheckSatRange(const char* text);
    bool CheckSatAltFormat(const char* text);
    void SatFormatError(const char* text, const char* reason);

    std::int32_t sat = 0;  // deg C
    char satAltitudeText[kSatTextSize] = {};
    std::uint8_t satEntered = 0;
};

class CWindHistoryPage : public CWindPage {
public:
    CWindHistoryPage();
    int Update(int key, const char* scratchpadText, int pageId);
    void InitialisePage() override;
    void ShowPageData() override;

    // The page's winds become the plan's history winds.
    void StoreHistoryWinds();
    // At the end of a flight: the descent winds become the history winds.
    void CaptureWinds();
    bool IsStored() const { return stored != 0; }

private:
    fmgs::WindSet winds{};
    std::int32_t windCount = 0;
    std::uint8_t stored = 0;
};
