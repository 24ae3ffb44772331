// What the IRS data page and POSITION MONITOR run alike: the IRS records and
// FMS position copied each frame unless frozen, a freeze cleared on entering
// the page again, and a frame of titles only.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "shm/FmsInputBlock.h"

#include <cstdint>

class CIrsSnapshotPage : public CMcduBasePage {
public:
    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePage() override;

    bool IsFrozen() const { return frozen != 0; }

protected:
    CIrsSnapshotPage(const char* revisionSource, const char* revisionHeader, const char (&frame)[12][kMcduTextSize]);

    virtual void ShowTitle() = 0;
    // After the keys of a frame, pressed or held.
    virtual void AfterKeys(int key) = 0;

    // Copies the IRS records, FMS position and time unless frozen.
    void TakeSnapshot();

    std::uint8_t frozen = 0;
    FmsIrsFullRecord irs[kFmsIrsCount] = {};
    double fmsLatitude = 0.0;
    double fmsLongitude = 0.0;
    std::int32_t copiedTime = 0;

private:
    const char (&frame)[12][kMcduTextSize];
    std::uint8_t keyReleased = 1;
};
