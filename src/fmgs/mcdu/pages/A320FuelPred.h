// FUEL PRED in the A320 layout: the ZFW/ZFWCG pair, the alternate fuel and
// the minimum destination fuel on board are shown, and the route reserve,
// alternate and final fuel may be corrected in flight as on INIT B.
#pragma once

#include "fmgs/mcdu/pages/FuelPred.h"

class CA320FuelPredPage : public CFuelPredPage {
public:
    CA320FuelPredPage();

    void ShowPageData() override;
    void ShowLabels() override;

private:
    void HandleKey(int key, const char* text) override;
    void ShowGroundData() override;
    void ShowZfwPair();
};
