// The yellow aircraft symbol of the PLAN page: fuselage, wings and tail bar
// at any pixel point, turned by the aircraft heading, sized by its placement.
#pragma once

#include "display/CBaseDisplayItem.h"

class AcSymbol : public CBaseDisplayItem {
public:
    AcSymbol();
    ~AcSymbol() override;

    void Layout() override;
    // Heading in degrees: 0 points the nose up, 90 to the right.
    void Draw(int x, int y, double heading);

    int GetLength() const { return length_; }
    int GetHalfLength() const { return halfLength_; }
    int GetPenWidth() const { return penWidth_; }

private:
    int length_ = 0;
    int tailRadius_ = 0;
    int halfLength_ = 0;
    int penWidth_ = 0;
};
