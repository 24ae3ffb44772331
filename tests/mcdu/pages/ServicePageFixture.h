// The menu, status and maintenance pages over a zeroed block and plan
// record (McduPageFixture), with the frame helpers their tests share.
#pragma once

#include "fmgs/base/McduPageFixture.h"
#include "shm/McduScreenBlock.h"

#include <cstring>
#include <string>

struct ServicePageFixture : McduPageFixture {
    void SetUp() override
    {
        McduPageFixture::SetUp();
        CMcduBasePage::SetPreviousPage(0);
    }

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
    // A frame with nothing pressed, then the key pressed on the next.
    template <class Page>
    int Press(Page& p, int key, int id, const char* text = "")
    {
        Frame(p, id, text);
        return p.Update(key, text, id);
    }

    void BlankScreen() { std::memset(shm->raw + McduScreenOffset(0), 0, kMcduScreenBlockSize); }
    std::string DataAt(int row, int column, int count) const { return Data(row).substr(column, count); }
    std::string LabelAt(int row, int column, int count) const { return Label(row).substr(column, count); }
    std::string TitleColours() const { return mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine); }
};
