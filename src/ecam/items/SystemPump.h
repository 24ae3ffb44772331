// The fuel-pump symbol: a square with a bar whose position and colour show
// the pump state, or an amber "LO".
#pragma once

#include "display/CBaseDisplayItem.h"

class SystemPump : public CBaseDisplayItem {
public:
    enum Bar { kVertical, kShortVertical, kHorizontal, kShortHorizontal, kDiagonal, kBarCount };

    SystemPump();
    ~SystemPump() override;

    void Layout() override;
    SystemPump& UseThinPen();
    void Draw(int state);

    DisplayLine GetBar(int bar) const { return bars_[bar < 0 || bar >= kBarCount ? 0 : bar]; }
    int GetFramePen() const { return framePen_; }
    int GetBarPen() const { return barPen_; }

private:
    DisplayLine bars_[kBarCount];
    int framePen_ = 1;
    int barPen_ = 3;
};
