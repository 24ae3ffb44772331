// The white outline of the wing tanks on the fuel page.
#pragma once

#include "display/CBaseDisplayItem.h"

class FuelOutline : public CBaseDisplayItem {
public:
    static constexpr int kLineCount = 14;

    FuelOutline();
    ~FuelOutline() override;

    void DrawOutline() override;
    void Layout() override;

    DisplayLine GetLine(int i) const { return lines_[i < 0 || i >= kLineCount ? 0 : i]; }

private:
    DisplayLine lines_[kLineCount];
};
