// NAVAID data page: an ident typed on 1L is looked up every frame while it
// stands; one of up to four matches is shown at a time, the page keys step
// through them.
#pragma once

#include "fmgs/base/CMcduBasePage.h"

#include <cstdint>

class CNavAidDataPage : public CMcduBasePage {
public:
    static constexpr int kActivePageId = 38;
    static constexpr int kMatches = 4;

    CNavAidDataPage();
    ~CNavAidDataPage() override;

    // Once a frame while shown; always the id given.
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePage() override;
    void ShowPageData() override;
    void UpdateData() override;

    void LookUp();
    int GetShownMatch() const { return shownMatch; }

private:
    void StepShownMatch(int key);

    void* targets[kTargetKeys] = {};
    std::int32_t nextIds[kKeys] = {};
    std::int32_t matchIndexes[kMatches] = {};
    std::int32_t matchCount = 0;
    std::int32_t shownMatch = 0;
    std::uint8_t keyReleased = 1;
};
