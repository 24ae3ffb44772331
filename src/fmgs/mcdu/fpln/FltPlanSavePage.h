// FLT PLAN SAVE: saves the active flight plan as a company-route file under
// a name the crew types, in the Routes folder of this side's save folder.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "navdb/CFltPlanAccess.h"

class CRouteManager;

class CFltPlanSavePage : public CMcduBasePage {
public:
    static constexpr int kSavedFrames = 10;

    CFltPlanSavePage();
    ~CFltPlanSavePage() override;

    // The route manager of the plan to save; the page saves nothing without it.
    void SetPlanManagers(CRouteManager* route);

    // Once a frame while shown; the next page id (always this page).
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePage() override;
    void ShowPageData() override;

private:
    bool SavePlan();
    void ShowFailure();

    CFltPlanAccess planFile;
    CRouteManager* route = nullptr;
    std::int32_t savedCounter = 0;
    std::uint8_t keyReleased = 1;
    // A failed save is tried again only after the crew's next key press.
    std::uint8_t saveArmed = 0;
    std::uint8_t saveFailed = 0;
    char failureText[kMcduTextSize * 3] = {};
};
