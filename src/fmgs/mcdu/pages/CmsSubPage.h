// What the CMS data pages (flight data, route, waypoint, mass) run alike:
// a blank screen under the title, 6L back to CMS MENUE, and the slew keys
// kept for the page while it is shown.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/mcdu/pages/CmsPage.h"

#include <cstdint>

class CCmsSubPage : public CMcduBasePage {
protected:
    CCmsSubPage(const char* revisionSource, const char* revisionHeader);

    // The twelve lines blank.
    void SendBlankScreen();

    // The end of a frame: page data, scratchpad, the 6L link and the slew
    // keys held for this side; returns the page id to show next.
    int FinishFrame(int key, const char* scratchpadText, int pageId);

private:
    std::uint8_t keyReleased = 1;
};
