// IN DEVELOPMENT: the placeholder of links whose pages are not written yet
// (NAV B/UP of MCDU MENU among them). RETURN goes back.
#pragma once

#include "fmgs/base/CMcduBasePage.h"

#include <cstdint>

class CNotYetDonePage : public CMcduBasePage {
public:
    static constexpr int kPageId = 11;
    static constexpr int kSecondPageId = 24;

    CNotYetDonePage();

    // One frame; returns the page id to show next (1 after RETURN).
    int Update(int key, const char* scratchpadText, int pageId);

    void ShowPageData() override {}
    void UpdateData() override {}

private:
    std::uint8_t keyReleased = 1;
};
