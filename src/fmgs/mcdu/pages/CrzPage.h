// PERF CRZ: the speed mode, cost index, managed cruise Mach, destination
// time and EFOB, the descent cabin rate, a preselected speed before the
// cruise and the next step; PREV and NEXT PHASE, STEP ALTS and, in cruise
// without a step, ACTIVATE APPR PHASE. In descent it hands over to DES.
#pragma once

#include "fmgs/mcdu/pages/ClbDesPage.h"

#include <cstdint>

class CCrzPage : public CClbDesPage {
public:
    static constexpr std::int32_t kDefaultCabinRate = 350;  // ft/min

    // What the page offers: before the cruise, in cruise with a step, in cruise without.
    enum DisplayMode : int { kNotCruise = 0, kCruiseWithStep = 2, kCruiseNoStep = 3 };

    CCrzPage();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);
    // The auto-thrust drops the preselection when the cruise phase starts.
    void ClearPreselectedSpeed();

    void Reset() override;
    void InitialisePage() override;
    void ShowPageData() override;

    int GetDisplayMode() const { return displayMode; }

private:
    int ChooseDisplayMode() const;
    void ReadCabinRate(const char* text);
    void ShowCabinRate();
    void ShowStepAltsLink();
    void ShowStepTo();
    int HandleKeys(int key, int result);

    std::int32_t displayMode = kNotCruise;
};
