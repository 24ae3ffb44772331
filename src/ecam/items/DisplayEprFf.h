// Fuel flow of one engine on the A330 E/WD: "FF" label, "KG/H" unit and digits.
#pragma once

#include "display/CBaseDisplayItem.h"

class DisplayEprFf : public CBaseDisplayItem {
public:
    DisplayEprFf();
    ~DisplayEprFf() override;

    void Layout() override;
    // The unit label in pounds an hour when the value is in pounds.
    void DrawFuelFlow(float value, int status, bool pounds = false);

    DisplayPoint GetValuePoint() const { return valuePoint_; }
    DisplayPoint GetLabelPoint() const { return labelPoint_; }
    DisplayPoint GetUnitPoint() const { return unitPoint_; }

private:
    DisplayPoint valuePoint_;
    DisplayPoint labelPoint_;
    DisplayPoint unitPoint_;
};
