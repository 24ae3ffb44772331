// N2 of one engine with tenths, on grey while the engine is below idle.
#pragma once

#include "display/CBaseDisplayItem.h"

class DisplayN2 : public CBaseDisplayItem {
public:
    DisplayN2();
    ~DisplayN2() override;

    void Layout() override;
    void DrawN2(float value, int status);
    void DrawN2A320(float value, int status);

    DisplayPoint GetValuePoint() const { return valuePoint_; }
    const DisplayRect& GetGreyBox() const { return greyBox_; }

private:
    void DrawOnBackground(float value, int status, float greyUpTo);

    DisplayPoint valuePoint_;
    DisplayRect greyBox_;
};
