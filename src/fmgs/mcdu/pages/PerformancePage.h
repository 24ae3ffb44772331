// The page behind the PERF key: it shows nothing and leads to the PERF page
// of the current flight phase (of the secondary plan on a SEC instance).
#pragma once

#include "fmgs/mcdu/pages/ClbDesPage.h"

class CPerformancePage : public CClbDesPage {
public:
    CPerformancePage();

    // The PERF page of the flight phase; 0 for a phase the host should not give.
    int Update(int key, const char* scratchpadText, int pageId);
};
