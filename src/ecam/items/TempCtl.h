// A zone's temperature-control indicator of the COND pages: a small dial of
// the trim-valve position, the duct temperature above it, optional "C" and
// "H" at its ends and the line up to the duct.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "ecam/items/DisplayDial.h"
#include "ecam/items/DisplaySdValue.h"

class TempCtl : public CBaseDisplayItem {
public:
    TempCtl();
    ~TempCtl() override;

    void Layout() override;
    TempCtl& HideTemperature();
    TempCtl& ShowHot();
    TempCtl& ShowCold();
    void Update(float ductTemperature, float valvePosition, COLORREF lineColour);

    const DisplayDial& GetDial() const { return dial_; }
    DisplayLine GetStem() const { return stem_; }
    DisplayLine GetTopLine() const { return topLine_; }
    DisplayPoint GetColdPoint() const { return coldPoint_; }
    DisplayPoint GetHotPoint() const { return hotPoint_; }

private:
    DisplaySdValue temperature_;
    bool showTemperature_ = true;
    bool showCold_ = false;
    bool showHot_ = false;
    DisplayPoint coldPoint_;
    DisplayPoint hotPoint_;
    DisplayDial dial_;
    DisplayLine stem_;
    DisplayLine topLine_;
};
