// The PERF pages over the small cruise plan of PlanManagersFixture, with
// the frame helpers their tests share.
#pragma once

#include "fmgs/mcdu/fpln/PlanManagersFixture.h"
#include "fmgs/mcdu/pages/McduFrames.h"
#include "shm/McduScreenBlock.h"

struct PerfPageFixture : McduFrames<PlanManagersFixture> {
    void SetPhase(int phase) { page->fmsInputs.phaseOfFlight = phase; }

    // The text typed on one frame, the key pressed on the next.
    template <class Page>
    int Press(Page& p, int key, const char* text, int id)
    {
        Frame(p, id, text);
        return p.Update(key, text, id);
    }

    bool ScreenIsBlank() const
    {
        const unsigned char* block = shm->raw + McduScreenOffset(0);
        for (std::size_t i = 0; i < kMcduScreenBlockSize; ++i)
            if (block[i] != 0)
                return false;
        return true;
    }
};
