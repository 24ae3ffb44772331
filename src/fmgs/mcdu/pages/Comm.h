// COMM MENU: the data-link communication menu. Its prompts are shown only;
// 6R shows the menu again.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

class CCommPage : public CMcduBasePage {
public:
    CCommPage();

    // One frame; returns the page id to show next.
    int Update(int key, const char* scratchpadText, int pageId);

    void ShowPageData() override;

private:
    std::uint8_t keyReleased = 1;
};
