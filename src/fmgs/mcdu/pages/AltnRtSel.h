// ALTN RTE SEL: the company routes stored for the pair destination /
// alternate; 6R chooses the shown one as the alternate company route for
// the ALTERNATE page. Built on ROUTE SELECTION's list, paging and summary.
#pragma once

#include "fmgs/mcdu/pages/RouteSelection.h"

class CAltnRteSelPage : public CRouteSelectionPage {
public:
    CAltnRteSelPage();
    ~CAltnRteSelPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePageDisplay() override;
    void ShowTitle() override;
};
