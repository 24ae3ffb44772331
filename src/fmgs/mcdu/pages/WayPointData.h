// WAYPOINT data page: an ident typed on 1L is looked up in the navaid and
// fix databases every frame while it stands, and the positions of up to
// four exact matches are shown.
#pragma once

#include "fmgs/mcdu/pages/NavDataPage.h"

class CWayPointDataPage : public CNavDataPage {
public:
    static constexpr int kMatches = kNavAidMatches;

    CWayPointDataPage();
    ~CWayPointDataPage() override;

    void ShowPageData() override;

    void LookUp() override;

private:
    McduTextField& Entry() override { return fmcBlock->waypointIdentEntry; }
};
