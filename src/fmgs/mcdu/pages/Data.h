// DATA INDEX 1/2: the page of the DATA mode key, an index of the position
// monitors, the closest airports, the equi-time point and the print page.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

class CDataPage : public CMcduBasePage {
public:
    CDataPage();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    void InitialisePage() override;
    void ShowPageData() override;
};
