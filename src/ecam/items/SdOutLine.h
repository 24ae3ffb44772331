// Outline of the tail fin with "RUD" on the F/CTL page: two outer sides
// rising to a cut corner each, no line along the top, and two short inner
// lines from the bottom corners.
#pragma once

#include "display/CBaseDisplayItem.h"

class SdOutLine : public CBaseDisplayItem {
public:
    SdOutLine();
    ~SdOutLine() override;

    void Layout() override;
    // Every line white with the one-pixel pen, then the text.
    void DrawOutline() override;
    void Draw(COLORREF colour);

    const DisplayLine& GetLine(int n) const { return lines_[n]; }
    DisplayPoint GetTextPoint() const { return {text_.x, text_.y}; }

private:
    void DrawRud();

    DisplayRect frame_;
    // Four outer lines, then the two inner ones.
    DisplayLine lines_[6];
    char textBuffer_[4] = "RUD";
    TextItem text_;
};
