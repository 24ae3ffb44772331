// Unit texts beside a group of wheels: "C" with a degree circle, "R" or
// "REL", and "PSI".
#pragma once

#include "display/CBaseDisplayItem.h"

class WheelUnits : public CBaseDisplayItem {
public:
    WheelUnits();
    ~WheelUnits() override;

    void Layout() override;
    // The A330 group: degree circle, "C", "R", "PSI".
    void DrawOutline() override;
    void DrawUnitsA320();
    void DrawPsi();

    const DisplayRect& GetDegreeCircle() const { return degreeCircle_; }

    static constexpr int kFont = kFontSmall;

private:
    void DrawDegreeCircle();
    void Text(DisplayPoint at, const char* text, COLORREF colour);

    DisplayRect degreeCircle_;
    DisplayPoint upperPoint_;
    DisplayPoint middlePoint_;
    DisplayPoint lowerPoint_;
};
