// ATSU DATA LINK: the data-link menu of MCDU MENU, leading to FLT PLAN SAVE
// and to COMM MENU.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CAtsuPage : public CMcduBasePage {
public:
    CAtsuPage();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

private:
    std::uint8_t keyReleased = 1;
};
