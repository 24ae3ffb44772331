// A valve symbol: a circle in the item's box crossed by a vertical,
// horizontal or diagonal bar, green or amber.
#pragma once

#include "display/CBaseDisplayItem.h"

class CDisplayValve : public CBaseDisplayItem {
public:
    CDisplayValve();
    CDisplayValve(const char* sourceRevision, const char* headerRevision);
    ~CDisplayValve() override;

    void Layout() override;
    // States 0..2 green, 3..5 amber: vertical, horizontal, diagonal bar.
    virtual void SetDrawState(int state);
    void SetDrawStateColour(int state, COLORREF colour);
    // Status code to drawing state.
    void SetValveState(int status);

    DisplayPoint GetTop() const { return top_; }
    DisplayPoint GetLeft() const { return left_; }
    DisplayPoint GetRight() const { return right_; }
    DisplayPoint GetBottom() const { return bottom_; }
    DisplayPoint GetDiagonalStart() const { return diagonalStart_; }
    DisplayPoint GetDiagonalEnd() const { return diagonalEnd_; }

private:
    void DrawBar(int state, COLORREF colour);

    DisplayPoint top_;
    DisplayPoint left_;
    DisplayPoint right_;
    DisplayPoint bottom_;
    DisplayPoint diagonalStart_;
    DisplayPoint diagonalEnd_;
};
