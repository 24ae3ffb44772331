// POSITION MONITOR: the FMS position, the mixed IRS position and each IRS's
// distance from the FMS position; 6L freezes and unfreezes the display.
#pragma once

#include "fmgs/base/CMcduBasePage.h"
#include "shm/FmsInputBlock.h"

#include <cstdint>

class CPositionMonPage : public CMcduBasePage {
public:
    static constexpr int kActivePageId = 32;

    CPositionMonPage();
    ~CPositionMonPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePage() override;
    void ShowPageData() override;

    bool IsFrozen() const { return frozen != 0; }

private:
    void ShowTitle();

    void* targets[kTargetKeys] = {};
    std::int32_t nextIds[kKeys] = {};
    std::uint8_t frozen = 0;
    std::uint8_t keyReleased = 1;
    FmsIrsFullRecord irs[kFmsIrsCount] = {};
    double fmsLatitude = 0.0;
    double fmsLongitude = 0.0;
    std::int32_t copiedTime = 0;
};
