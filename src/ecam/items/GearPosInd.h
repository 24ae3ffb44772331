// Landing-gear position triangle (apex down) of the A320-family WHEEL page:
// drawn as an outline or filled black and hatched, green when down and
// locked, red in transit, amber "XX" when the position is not known.
#pragma once

#include "display/CBaseDisplayItem.h"

class GearPosInd : public CBaseDisplayItem {
public:
    GearPosInd();
    ~GearPosInd() override;

    void Layout() override;

    void DrawFrame(int state, bool valid);
    void DrawHatched(int state, bool valid);

    // Colour of a state code; false when the state draws nothing.
    static bool StateColour(int state, COLORREF& colour);

    const DisplayLine& GetHatch(int n) const { return hatch_[n]; }
    const DisplayLine& GetCentreLine() const { return centreLine_; }

    static constexpr int kXxFont = kFontSmall;

private:
    // Returns true when the valid triangle is still to be drawn in colour.
    bool Begin(int state, bool valid, COLORREF& colour);
    void Line(const DisplayLine& line, COLORREF colour);

    DisplayRect frame_;
    DisplayLine top_;
    DisplayLine leftSide_;
    DisplayLine rightSide_;
    DisplayLine hatch_[6];
    DisplayLine centreLine_;
    DisplayLine leftStub_;
    DisplayLine rightStub_;
    DisplayPoint xxPoint_;
};
