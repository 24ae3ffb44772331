// The menu, status and maintenance pages over a zeroed block and plan
// record (McduPageFixture), with the frame helpers their tests share.
#pragma once

#include "fmgs/mcdu/base/McduPageFixture.h"
#include "fmgs/mcdu/pages/McduFrames.h"
#include "shm/McduScreenBlock.h"

#include <string>

struct ServicePageFixture : McduFrames<McduPageFixture> {
    void SetUp() override
    {
        McduPageFixture::SetUp();
        CMcduBasePage::SetPreviousPage(McduPageId::kAcStatus);
    }

    // A frame with nothing pressed, then the key pressed on the next.
    template <class Page>
    int Press(Page& p, int key, int id, const char* text = "")
    {
        Frame(p, id, text);
        return p.Update(key, text, id);
    }

    std::string TitleColours() const { return mcdu_dump::LineColours(shm.get(), 0, kMcduTitleLine); }
};
