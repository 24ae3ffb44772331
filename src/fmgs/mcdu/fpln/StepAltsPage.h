// STEP ALTS: up to four cruise step altitudes, each at a cruise waypoint of
// the plan or a distance after one. The step table lives in the plan record
// and outlasts the page; the performance manager places the step waypoints
// from it. The dispatcher also has the active instance check, on every pass,
// that each step waypoint is still in the plan and not yet passed.
#pragma once

#include "fmgs/mcdu/fpln/PlanPage.h"

#include <cstdint>

class CPerformanceManager;
class CRouteManager;

class CStepAltsPage : public CPlanPage {
public:
    static constexpr int kSteps = 4;
    static constexpr int kIdentSize = 10;
    static constexpr int kLevelTextSize = 6;

    CStepAltsPage();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);
    // Removes the rows whose step waypoint left the plan ("STEP DELETED") or
    // was passed (silently).
    void CheckSteps();
    // The position entry of a left key on row 0..3.
    void DoPosEntry(int row);
    // True beyond 50 NM from the top of descent.
    bool IsBeyond50NmFromTod() const;

    void Reset() override;
    void ShowPageData() override;

    // The page's view of one entry of the step table.
    static const char* Ident(const fmgs::StepEntry& entry, char (&out)[kIdentSize + 1]);
    static const char* LevelText(const fmgs::StepEntry& entry, char (&out)[kLevelTextSize + 1]);
    static bool HasPosition(const fmgs::StepEntry& entry);
    static bool HasAltitude(const fmgs::StepEntry& entry);

private:
    void HandleKey(int key);
    void ClearStep(int row);
    void DeleteStepEntry(int row);
    void DoPositionEntry(int row);
    void DoFlightLevelEntry(int row);
    // Whether the altitude (m) may follow the step before the row, and
    // whether it goes down from there.
    bool CheckStepAltitude(int row, double altitude, bool& descent);
    bool IsAboveMaximum(const char* text, double altitude);
    void ShowRow(int row);
    void ShowOptimumStep();
    void Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine = false);

    char scratchText[23] = {};
    std::int32_t insertState = 0;  // 0 none, 1 INSERT offered, 2 UPDATE shown
    // Dashes on the optimum line until the first reset.
    std::int32_t optimumCounter = 0;
    std::uint8_t keyReleased = 1;
};
