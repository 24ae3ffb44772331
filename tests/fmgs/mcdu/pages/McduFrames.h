// The frame helpers the PERF and service page fixtures share, over whichever
// fixture holds the block (shm) and reads its lines back (Data, Label).
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/mcdu/base/McduKeys.h"
#include "shm/McduScreenBlock.h"

#include <cstring>
#include <string>

template <class Base>
struct McduFrames : Base {
    // The page's first frame after another page.
    template <class Page>
    int Enter(Page& p, int id, int previous = McduPageId::kFlightPlan)
    {
        CMcduBasePage::SetPreviousPage(previous);
        return p.Update(McduKey::kNoKey, "", id);
    }
    // A frame on the page with nothing pressed.
    template <class Page>
    int Frame(Page& p, int id, const char* text = "")
    {
        CMcduBasePage::SetPreviousPage(id);
        return p.Update(McduKey::kNoKey, text, id);
    }

    void BlankScreen() { std::memset(this->shm->raw + McduScreenOffset(0), 0, kMcduScreenBlockSize); }
    // The text of a data or label line from a column, as many characters as asked.
    std::string DataAt(int row, int column, int count) const { return this->Data(row).substr(column, count); }
    std::string LabelAt(int row, int column, int count) const { return this->Label(row).substr(column, count); }
};
