// A page of fixed lines, a title and a RETURN on 6R that goes back: the
// placeholders NO FUNCTION and IN DEVELOPMENT.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CFixedTextPage : public CMcduBasePage {
public:
    struct Look {
        const char* title;
        std::int32_t titleColour;
        const char (*lines)[12][kMcduTextSize];
        std::int32_t lineColour;
    };

    // One frame; returns the page id to show next (1 after RETURN).
    int Update(int key, const char* scratchpadText, int pageId);

    void ShowPageData() override {}
    void UpdateData() override {}

protected:
    CFixedTextPage(const char* revisionSource, const char* revisionHeader, const Look& look);

private:
    Look look_;
    std::uint8_t keyReleased = 1;
};
