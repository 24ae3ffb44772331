// RUNWAY data page: an airport ident and a runway designator typed together
// on 1L ("LFBO14L"); the first runway in the database that matches both
// parts is shown while the entry stands.
#pragma once

#include "fmgs/mcdu/pages/NavDataPage.h"

class CRunwayDataPage : public CNavDataPage {
public:
    CRunwayDataPage();
    ~CRunwayDataPage() override;

    void InitialisePage() override;
    void ShowPageData() override;

    void LookUp() override;
    int GetRunwayIndex() const { return runwayIndex; }

private:
    McduTextField& Entry() override { return fmcBlock->runwayIdentEntry; }
    // The first runway whose airport contains airportPart and designator runwayPart; -1 none.
    int FindRunway(const char* airportPart, const char* runwayPart) const;

    std::int32_t runwayIndex = -1;
};
