// The PERF pages over the small cruise plan of PlanManagersFixture, with
// the frame helpers their tests share.
#pragma once

#include "mcdu/fpln/PlanManagersFixture.h"
#include "shm/McduScreenBlock.h"

#include <cstring>
#include <string>

struct PerfPageFixture : PlanManagersFixture {
    void SetPhase(int phase) { page->fmsInputs.phaseOfFlight = phase; }

    // The page's first frame after another page.
    template <class Page>
    int Enter(Page& p, int id, int previous = 26)
    {
        CMcduBasePage::SetPreviousPage(previous);
        return p.Update(0, "", id);
    }
    // A frame on the page with nothing pressed.
    template <class Page>
    int Frame(Page& p, int id, const char* text = "")
    {
        CMcduBasePage::SetPreviousPage(id);
        return p.Update(0, text, id);
    }
    // The text typed on one frame, the key pressed on the next.
    template <class Page>
    int Press(Page& p, int key, const char* text, int id)
    {
        CMcduBasePage::SetPreviousPage(id);
        p.Update(0, text, id);
        return p.Update(key, text, id);
    }

    void BlankScreen() { std::memset(shm->raw + McduScreenOffset(0), 0, kMcduScreenBlockSize); }
    bool ScreenIsBlank() const
    {
        const unsigned char* block = shm->raw + McduScreenOffset(0);
        for (std::size_t i = 0; i < kMcduScreenBlockSize; ++i)
            if (block[i] != 0)
                return false;
        return true;
    }
    // The text of a data or label line from a column, as many characters as asked.
    std::string DataAt(int row, int column, int count) const { return Data(row).substr(column, count); }
    std::string LabelAt(int row, int column, int count) const { return Label(row).substr(column, count); }
};
