// DATA INDEX 2/2: the stored-data index. Waypoint, navaid, runway and route
// lookups on the left; the stored lists on the right have no function.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

class CData2Page : public CMcduBasePage {
public:
    CData2Page();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    void InitialisePage() override;
    void ShowPageData() override;
};
