// The MCDU layout test page: column rulers on every line, so the host's
// drawing of the screen block can be checked. The dispatcher shows it for
// the ids without a page of their own and for unknown ids.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

class CMcduPage : public CMcduBasePage {
public:
    CMcduPage();

    // Draws the rulers; returns pageId, so the page stays shown.
    int Update(int pageId);
};
