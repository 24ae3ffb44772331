// ROUTE SELECTION: the company routes stored for the INIT A city pair, one
// at a time with its summary; INSERT makes the shown route the CO RTE of
// INIT A. Also the base of the alternate-route selection page, which
// replaces the title and the list set-up.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "navdb/CCompanyRoute.h"

class CRouteSelectionPage : public CMcduBasePage {
public:
    static constexpr int kMaxRoutes = 5;
    static constexpr int kItemWidth = 6;
    static constexpr int kItemsPerLine = 4;

    CRouteSelectionPage();
    // For a derived page: its own revision strings.
    CRouteSelectionPage(const char* cppRevisionText, const char* hRevisionText);
    ~CRouteSelectionPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    void ShowPageData() override;
    virtual void ShowTitle();
    virtual void ShowLabels();
    virtual void InitialisePageDisplay();
    virtual void ShowNone();
    virtual void ShowRouteName();
    virtual void ShowRouteSummary();
    virtual bool IsCityPairChanged();

    int GetRouteCount() const { return routeCount; }
    int GetRouteIndex() const { return routeIndex; }

protected:
    // The list search for a pair; the count is kept within the list.
    void ListRoutes();
    // The summary of the shown route as list lines, each item cut to its column.
    void BuildSummaryLines(const char* summary);
    // Keys 15 and 16 page through the listed routes.
    void PageRoutes(int key);
    const char* ShownRouteName() const;
    // The shown route's name into the field's text, marked valid.
    void EnterShownRoute(McduTextField& field) const;

    CCompanyRoute companyRoutes;
    CompanyRouteEntry routes[kMaxRoutes] = {};
    std::int32_t routeCount = 0;
    std::int32_t routeIndex = 0;
    char fromIdent[10] = {};
    char toIdent[10] = {};
    char lastFrom[5] = {};
    char lastTo[5] = {};
    const char* summaryText = nullptr;
    std::uint8_t summaryReload = 0;
    std::uint8_t keyReleased = 1;

private:
    void Construct();
};
