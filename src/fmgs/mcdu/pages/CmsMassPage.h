// CMS A/C MASS DATA: the host's mass and fuel beside the flight-management
// values, for the technician. The slew keys step the lines; 6L returns to
// CMS MENUE.
#pragma once

#include "fmgs/mcdu/pages/CmsSubPage.h"

#include <cstdint>

class CRouteManager;
class CPerformanceManager;

class CCmsMassPage : public CCmsSubPage {
public:
    static constexpr int kInfoLines = 10;
    static constexpr int kMaxFirstLine = 4;

    CCmsMassPage();

    // The plan's performance manager, source of the FMC values (dashes without one).
    void SetPlanManagers(CRouteManager* route, CPerformanceManager* perf);

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

private:
    CPerformanceManager* performance = nullptr;
    cms_pages::ScrollMap<kInfoLines> lines;
};
