// One outflow valve of the cabin-pressure pages: an 80-degree dial of the
// opening, the valve on its base line, a "FWD"/"AFT" label and an optional
// green "MAN".
#pragma once

#include "display/CBaseDisplayItem.h"
#include "ecam/items/DisplayDial.h"
#include "ecam/items/SdText.h"

class SdOutFlow : public CBaseDisplayItem {
public:
    SdOutFlow();
    ~SdOutFlow() override;

    void Layout() override;
    void SetSide(int side);
    void Update(double opening, bool manual);
    void UpdateA320(double opening, bool manual, bool showLabel, bool normal);
    void UpdatePlain(double opening);

    int GetSide() const { return side_; }
    const char* GetSideText() const { return sideText_; }
    const DisplayDial& GetDial() const { return dial_; }

private:
    void Draw(double opening, bool showMan, bool manual, bool showLabel, COLORREF needle);

    DisplayDial dial_;
    SdText sideLabel_;
    char sideText_[4] = "---";
    SdText man_;
    int side_ = 0;
    DisplayLine base_;
    DisplayLine skin_;
    DisplayRect valveCentre_;
    DisplayRect valveTop_;
};
