// INIT A: the first initialisation page of a plan. The crew enters the city
// pair or a company route, the alternate, flight number, cost index, cruise
// level and temperature and the tropopause, checks the initial position and,
// before the IRS are aligned, selects ALIGN IRS (whose position the slew keys
// move). A company route loads its stored file and builds the plan from it,
// one step a frame; a city pair alone builds the bare origin-destination
// plan and opens ROUTE SELECTION.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "navdb/CCompanyRoute.h"
#include "navdb/CFltPlanAccess.h"

#include <cstdint>

class CRouteManager;

class CInitPage : public CMcduBasePage {
public:
    // The slew keys move the position by a tenth of a minute of arc.
    static constexpr double kSlewStep = 1.0 / 600.0;

    CInitPage();
    ~CInitPage() override;

    // The plan the page builds; nothing is built without it.
    void SetRouteManager(CRouteManager* route);
    // The F-PLN page of the same side; kept for the manager, not used here.
    void SetFlightPlanPage(CMcduBasePage* page) { flightPlanPage = page; }
    bool IsAlignIrsAvailable() const { return alignIrsOffered != 0; }

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    void Reset() override { ResetPageData(); }
    void InitialisePage() override;
    void ShowPageData() override;
    void UpdateData() override { CheckCruiseLevelChange(); }

    void ResetPageData();
    void CheckCruiseLevelChange();
    // The company-route step of this frame.
    void DoCompanyRoute();

private:
    bool LoadCompanyRoute();
    // The file title of the entered city pair's route of this name; null when none.
    const char* PairRouteTitle(const char* name);
    bool IsCoRouteNameChanged();
    void TakeCityPairFromRoute();
    void CheckCityPairChange(const char* text);
    // The scratchpad pair's airports in the database; false (and the message
    // shown) for the first one missing.
    bool CityPairAirportsKnown(const char* text);
    bool CheckCityPairAirports();
    void BuildRouteFromCityPair();
    int DoAlternateEntry(int pageId, bool secondary, const char* text);
    void SlewPosition(int key);
    void ShowCompanyRoute();
    void ShowAlternate();
    bool IsAnyIrsAligning() const;
    void Write(const char* text, int row, int column, std::uint8_t colour, bool font, bool labelLine = false);

    CRouteManager* route = nullptr;
    CMcduBasePage* flightPlanPage = nullptr;
    std::uint8_t alignIrsOffered = 0;
    std::uint8_t slewOnLatitude = 0;
    std::uint8_t coRouteHidden = 0;
    // Set while a frame of a flight phase draws the page without acting.
    std::uint8_t frozenFrame = 0;
    char lastCruiseLevel[kMcduTextSize] = {};
    std::uint8_t keyReleased = 1;
    CFltPlanAccess planFile;
    CCompanyRoute companyRoutes;
    char pairRouteTitle[sizeof CompanyRouteEntry::title + 1] = {};
    // The cost index as an integer entry field (the plan record keeps its two parts apart).
    fmgs::ShortEntryRecord costIndexField{};
};
