// Fuel-flow digits of one engine on the E/WD.
#pragma once

#include "display/CBaseDisplayItem.h"

class DisplayFf : public CBaseDisplayItem {
public:
    DisplayFf();
    ~DisplayFf() override;

    void Layout() override;
    void Draw(float value, int status);

    DisplayPoint GetValuePoint() const { return valuePoint_; }

private:
    DisplayPoint valuePoint_;
};
