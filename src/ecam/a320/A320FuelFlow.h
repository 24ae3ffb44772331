// The fuel-flow item of the A320-family engine/warning display: "F.F.", the
// unit and one engine's fuel flow per draw.
#pragma once

#include "display/CBaseDisplayItem.h"

class A320FuelFlow : public CBaseDisplayItem {
public:
    A320FuelFlow();
    ~A320FuelFlow() override;

    void Layout() override;
    // Engine 0 or 1; any other index draws nothing.
    void Draw(int engine, float value, int status, bool pounds);

    DisplayPoint GetValuePoint(int engine) const { return values_[engine & 1]; }
    DisplayPoint GetLabelPoint() const { return label_; }
    DisplayPoint GetUnitPoint() const { return unit_; }

private:
    DisplayPoint values_[2];
    DisplayPoint label_;
    DisplayPoint unit_;
};
