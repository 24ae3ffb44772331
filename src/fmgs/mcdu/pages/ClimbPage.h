// PERF CLB: the speed mode, cost index, managed climb speed and Mach, the
// preselected or FCU-selected speed, EXPEDITE, time and distance to an
// entered altitude (PRED TO) and the climb derate; PREV and NEXT PHASE and,
// in the climb phase, ACTIVATE APPR PHASE. In cruise it hands over to CRZ.
#pragma once

#include "fmgs/mcdu/pages/ClbDesPage.h"

#include <cstdint>

class CClimbPage : public CClbDesPage {
public:
    CClimbPage();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);
    // The auto-thrust drops the preselection when the climb phase starts.
    void ClearPreselectedSpeed();

    void Reset() override;
    void InitialisePage() override;
    void ShowPageData() override;
    // The speed of the selected prediction: the FCU's in climb, else the preselection.
    void UpdateData() override;

private:
    bool IsSpeedManaged() const;
    bool HasDerate() const;
    void ShowSelectedSpeed();
    void ShowPhasePrompts();
    void DoPredictions();
    void ShowPredictions();
    void ShowDerate();
    int HandleKeys(int key, int result);

    std::int32_t predictionCycle = 0;  // 0..2
};
