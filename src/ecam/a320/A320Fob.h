// The fuel-on-board item of the A320-family engine/warning display: "FOB :",
// the value and its unit; a failed value shows amber crosses in its place.
#pragma once

#include "display/CBaseDisplayItem.h"

class A320Fob : public CBaseDisplayItem {
public:
    A320Fob();
    ~A320Fob() override;

    void Layout() override;
    void Draw(float value, int status, bool pounds);

    DisplayPoint GetLabelPoint() const { return label_; }
    DisplayPoint GetValuePoint() const { return value_; }
    DisplayPoint GetUnitPoint() const { return unit_; }

private:
    DisplayPoint label_;
    DisplayPoint value_;
    DisplayPoint unit_;
};
