// ACARS FUNCTION: a two-page menu of the data-link requests (1/2) and
// reports (2/2). The prompts are display only; 6L returns to DATA INDEX and
// 6R leads to PRINT FUNCTION.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CAcarsPage : public CMcduBasePage {
public:
    CAcarsPage();

    int Update(int key, const char* scratchpadText, int id);
    bool IsFirstSubPage() const { return firstSubPage != 0; }

private:
    void ShowSubPageItems();

    std::uint8_t firstSubPage = 1;
    // Clear until a frame without a key: a press held while the page
    // appears does not follow a link.
    std::uint8_t keyReleased = 0;
};
