// NO FUNCTION: the placeholder of links whose function this aircraft does
// not have (the stored lists of DATA INDEX 2/2 among them). RETURN goes back.
#pragma once

#include "fmgs/base/CMcduBasePage.h"

#include <cstdint>

class CNoFunctionPage : public CMcduBasePage {
public:
    static constexpr int kPageId = 41;
    static constexpr int kSecondPageId = 58;

    CNoFunctionPage();

    // One frame; returns the page id to show next (1 after RETURN).
    int Update(int key, const char* scratchpadText, int pageId);

    void ShowPageData() override {}
    void UpdateData() override {}

private:
    std::uint8_t keyReleased = 1;
};
