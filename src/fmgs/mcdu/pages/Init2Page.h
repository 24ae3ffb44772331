// INIT B: taxi fuel, ZFW and its CG, block fuel, route reserve, alternate and
// final fuel and a trip wind, entered on the ground before engine start; the
// performance manager's fuel plan and the take-off and landing weights. The
// FUEL PLANNING prompt raises a request that a fuel planner answers through
// the plan record.
#pragma once

#include "fmgs/mcdu/pages/FuelEntryPage.h"

#include <cstdint>

class CInit2Page : public CFuelEntryPage {
public:
    CInit2Page();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    void Reset() override { ResetPageData(); }
    void InitialisePage() override;
    void ShowPageData() override;

    void ResetPageData();
    int GetTitleState() const { return titleState; }

private:
    void ShowTitle();
    void HandleKey(int key, const char* text);
    void DoZfwEntry(const char* text);
    bool RequestFuelPlanning();
    bool ConfirmFuelPlanning();
    void ApplyTripWind(double component);
    void ShowBlock();
    void ShowPlanningPrompt();
    void ShowTripTime();
    void ShowWeights();
    void ShowTripWind();
    void ShowZfwPair();
    std::uint8_t initialised = 0;
    std::int32_t titleState = 0;  // 0 INIT, 1 FUEL PREDICTION, 2 FUEL PLANING
    std::uint8_t planningAvailable = 0;
    std::uint8_t taxiEntered = 0;
    char titlePrefix[5] = " ";
    std::uint8_t keyReleased = 1;
};
