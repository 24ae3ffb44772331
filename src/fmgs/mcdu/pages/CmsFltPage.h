// CMS FLIGHT DATA: the host's true airspeed and altitude as the model has
// them, for the technician. The slew keys step the lines; 6L returns to
// CMS MENUE.
#pragma once

#include "fmgs/mcdu/pages/CmsSubPage.h"

#include <cstdint>

class CCmsFltPage : public CCmsSubPage {
public:
    static constexpr int kInfoLines = 10;
    static constexpr int kMaxFirstLine = 4;

    CCmsFltPage();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

private:
    cms_pages::ScrollMap<kInfoLines> lines;
};
