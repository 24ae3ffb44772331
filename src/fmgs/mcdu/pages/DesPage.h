// PERF DES: speed mode, cost index, the managed descent speed and Mach, the
// FCU selection in the descent, EXPEDITE, PRED TO, the destination time and
// EFOB. Before the descent the crew may change the cost index and the
// managed descent speed or Mach; CLR brings back the values the page saved.
#pragma once

#include "fmgs/mcdu/pages/ClbDesPage.h"

#include <cstdint>

class CDesPage : public CClbDesPage {
public:
    static constexpr double kDefaultDescentMach = 0.6;

    CDesPage();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    // Saved cost index 0, saved descent Mach 0.6, nothing captured.
    void Reset() override;
    void InitialisePage() override;
    void ShowPageData() override;
    // The selected prediction's speed: the FCU speed in the descent, else the preselection.
    void UpdateData() override;

    // Predictions to the PRED TO altitude, for the performance manager's schedule.
    void PredictManaged();
    void PredictSelected();
    void PredictExpedite();

    int GetSavedCostIndex() const { return savedCostIndex; }
    double GetSavedDescentMach() const { return savedDescentMach; }

private:
    void EnterCostIndex(const char* text);
    void EnterDescentSpeed(const char* text);
    void ShowSelectedSpeed();

    std::int32_t savedCostIndex = 0;
    double savedDescentMach = kDefaultDescentMach;
    std::uint8_t savedCaptured = 0;
};
