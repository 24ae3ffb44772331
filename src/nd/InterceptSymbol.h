// The small intercept symbol of the ND map: a path with a step that ends in
// an arrowhead pointing right, drawn at a screen point in a colour.
#pragma once

#include "display/CBaseDisplayItem.h"

class InterceptSymbol : public CBaseDisplayItem {
public:
    InterceptSymbol();
    ~InterceptSymbol() override;

    void Layout() override;
    // The box moves so that its right edge is at x and its top at y + height / 2.
    void Draw(int x, int y, COLORREF colour);

private:
    int width_ = 0;
    int height_ = 0;
    int third_ = 0;
    int ninth_ = 0;
    int quarter_ = 0;
    DisplayLine lines_[7] = {};
};
