// GPS MONITOR: both GPS lines drawn from the FMS position, IRS 1's track
// and ground speed, the clock and the altitude.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CGpsPage : public CMcduBasePage {
public:
    CGpsPage();
    ~CGpsPage() override;

    // Once a frame while shown; the next page id.
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePage() override;
    void ShowPageData() override;

private:
    std::uint8_t keyReleased = 1;
};
