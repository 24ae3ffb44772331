// One part of the ellipse inscribed in the item's box (the fuselage pieces
// of the DOOR pages), each part an arc between two of the box's corners.
#pragma once

#include "display/CBaseDisplayItem.h"

class DisplayPartElipse : public CBaseDisplayItem {
public:
    DisplayPartElipse();
    ~DisplayPartElipse() override;

    void Layout() override;
    void Draw(int part, COLORREF colour);

private:
    DisplayPoint topLeft_;
    DisplayPoint topRight_;
    DisplayPoint bottomLeft_;
    DisplayPoint bottomRight_;
};
