// Fuel used by one engine: digits, or a rounded number whose colour the
// status gives.
#pragma once

#include "display/CBaseDisplayItem.h"

class DisplayFuelUsed : public CBaseDisplayItem {
public:
    DisplayFuelUsed();
    ~DisplayFuelUsed() override;

    void Layout() override;
    void Draw(float value, int status);
    void DrawRounded(float value, int status, bool small);

    DisplayPoint GetValuePoint() const { return valuePoint_; }

private:
    DisplayPoint valuePoint_;
    char text_[20] = {};
};
