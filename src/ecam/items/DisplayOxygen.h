// Crew oxygen indication of the DOOR pages: "CKPT OXY", the pressure in PSI
// and "REGUL LO PR".
#pragma once

#include "display/CBaseDisplayItem.h"
#include "ecam/items/DisplaySdValue.h"
#include "ecam/items/SdText.h"

struct OxygenValues {
    float pressure = 0.0f;   // Pa
    int status = 0;
};

class DisplayOxygen : public CBaseDisplayItem {
public:
    DisplayOxygen();
    ~DisplayOxygen() override;

    void Layout() override;
    void Update(const OxygenValues& values, bool smallValue, bool halfFrame);

private:
    void PlaceChild(CBaseDisplayItem& child, double x, double y);

    SdText title_;
    DisplaySdValue pressure_;
    SdText psi_;
    SdText regulLow_;
};
