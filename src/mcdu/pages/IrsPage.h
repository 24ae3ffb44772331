// IRS data page of one IRS (the record's IRS index): position, track,
// ground speed and heading while it navigates; 6R steps to the next IRS and
// 6L freezes the display until the page is entered again.
#pragma once

#include "fmgs/base/CMcduBasePage.h"
#include "shm/FmsInputBlock.h"

#include <cstdint>

class CIrsPage : public CMcduBasePage {
public:
    static constexpr int kActivePageId = 31;

    CIrsPage();
    ~CIrsPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePage() override;
    void ShowPageData() override;

    bool IsFrozen() const { return frozen != 0; }

private:
    void ShowTitle();
    int ShownIrs() const;

    void* targets[kTargetKeys] = {};
    std::int32_t nextIds[kKeys] = {};
    std::uint8_t frozen = 0;
    std::uint8_t keyReleased = 1;
    FmsIrsFullRecord irs[kFmsIrsCount] = {};
    double fmsLatitude = 0.0;
    double fmsLongitude = 0.0;
    std::int32_t copiedTime = 0;
};
