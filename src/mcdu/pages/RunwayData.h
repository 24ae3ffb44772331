// RUNWAY data page: an airport ident and a runway designator typed together
// on 1L ("LFBO14L"); the first runway in the database that matches both
// parts is shown while the entry stands.
#pragma once

#include "fmgs/base/CMcduBasePage.h"

#include <cstdint>

class CRunwayDataPage : public CMcduBasePage {
public:
    static constexpr int kActivePageId = 39;

    CRunwayDataPage();
    ~CRunwayDataPage() override;

    // Once a frame while shown; always the id given.
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePage() override;
    void ShowPageData() override;
    void UpdateData() override;

    void LookUp();
    int GetRunwayIndex() const { return runwayIndex; }

private:
    // The first runway whose airport contains airportPart and designator runwayPart; -1 none.
    int FindRunway(const char* airportPart, const char* runwayPart) const;

    void* targets[kTargetKeys] = {};
    std::int32_t nextIds[kKeys] = {};
    std::int32_t runwayIndex = -1;
    std::uint8_t keyReleased = 1;
};
