// IRS MONITOR: the three IRSs; 1L..3L choose one and open its data page.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CIrsMonPage : public CMcduBasePage {
public:
    CIrsMonPage();
    ~CIrsMonPage() override;

    // Once a frame while shown; the IRS data page after 1L..3L, else the id given.
    int Update(int key, const char* scratchpadText, int id);

    void InitialisePage() override;

private:
    std::uint8_t keyReleased = 1;
};
