// MCDU MENU: the page of the MCDU MENU mode key. It leads to A/C STATUS
// (the FMC prompt), the CMS menu, the ATSU pages and back; its NAV B/UP
// prompt leads to the page that is still in development.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CMcduMenuPage : public CMcduBasePage {
public:
    CMcduMenuPage();

    // One frame; returns the page id to show next (1: the page before the last mode key).
    int Update(int key, const char* scratchpadText, int pageId);

    void ShowPageData() override {}
    void UpdateData() override {}

private:
    std::uint8_t keyReleased = 1;
};
