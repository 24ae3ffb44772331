// The maintenance pages over the small cruise plan of PlanManagersFixture
// (LFPG, ALPHA, BRAVO, CHARL, DELTA, EDDF), with the frame helpers of the
// PERF pages.
#pragma once

#include "PerfPageFixture.h"

struct CmsPageFixture : PerfPageFixture {
    template <class Page>
    void Attach(Page& p)
    {
        ASSERT_TRUE(p.Initialise(shm.get(), Links()));
        p.SetPlanManagers(route.get(), manager.get());
    }
    // A key on a frame of its own after a frame without one.
    template <class Page>
    int Key(Page& p, int key, int id)
    {
        return Press(p, key, "", id);
    }
};
