// ROUTE data: looks stored company routes up without touching the flight
// plan, by name (1L: the route's city pair and summary are shown) or by city
// pair (1R: the routes stored for the pair are listed, the page keys step
// through them). The page has no exit of its own; a mode key leaves it.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "navdb/CCompanyRoute.h"

#include <cstdint>

class CRouteDataPage : public CMcduBasePage {
public:
    static constexpr int kMaxRoutes = 5;

    CRouteDataPage();
    ~CRouteDataPage() override;

    // One frame; returns pageId.
    int Update(int key, const char* scratchpadText, int pageId);

    void InitialisePage() override;
    void ShowPageData() override;
    void UpdateData() override {}

    int GetRouteCount() const { return routeCount; }
    int GetRouteIndex() const { return routeIndex; }

private:
    void ClearPage();
    void ClearLists();
    void HandleKey(int key);
    void StepRoute(int key);
    void FindRouteByName();
    void ListRoutesForCityPair();
    void ShowRouteSummary();
    void ShowListedRoute();
    void ReadFolder(char (&folder)[1001]) const;

    CCompanyRoute companyRoutes;
    CompanyRouteEntry routeList[kMaxRoutes] = {};
    std::int32_t routeCount = 0;
    std::int32_t routeIndex = 0;
    std::uint8_t summaryReload = 0;
    std::uint8_t pairSearched = 0;
    std::uint8_t messageShown = 0;
    char originText[5] = {};
    char destinationText[5] = {};
    std::uint8_t initialised = 0;
    std::uint8_t keyReleased = 1;
};
