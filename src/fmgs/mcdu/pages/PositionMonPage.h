// POSITION MONITOR: the FMS position, the mixed IRS position and each IRS's
// distance from the FMS position; 6L freezes and unfreezes the display.
#pragma once

#include "fmgs/mcdu/pages/IrsSnapshotPage.h"

class CPositionMonPage : public CIrsSnapshotPage {
public:
    CPositionMonPage();
    ~CPositionMonPage() override;

    void ShowPageData() override;

private:
    void ShowTitle() override;
    void AfterKeys(int key) override;
};
