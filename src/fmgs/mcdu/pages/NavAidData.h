// NAVAID data page: an ident typed on 1L is looked up every frame while it
// stands; one of up to four matches is shown at a time, the page keys step
// through them.
#pragma once

#include "fmgs/mcdu/pages/NavDataPage.h"

class CNavAidDataPage : public CNavDataPage {
public:
    static constexpr int kMatches = kNavAidMatches;

    CNavAidDataPage();
    ~CNavAidDataPage() override;

    void InitialisePage() override;
    void ShowPageData() override;

    void LookUp() override;
    int GetShownMatch() const { return shownMatch; }

private:
    McduTextField& Entry() override { return fmcBlock->navaidIdentEntry; }
    void AfterKeys(int key) override;

    std::int32_t shownMatch = 0;
};
