// The labels in the middle of the engine/warning display, between the two
// engines: parameter names, their units and the leader lines towards the
// engines' values, by engine type. Placed over the whole display.
#pragma once

#include "display/CBaseDisplayItem.h"

class EwdCenter : public CBaseDisplayItem {
public:
    // Label points, in the order of the layout.
    enum Point { kEpr, kN1Top, kEgt, kN1Middle, kN2Low, kN2Middle, kFfMiddle, kFfLow, kN2High, kPoints };

    EwdCenter();
    ~EwdCenter() override;

    EwdCenter& SetFlag();
    void Layout() override;
    void Update(int engineType, bool pounds);

    bool GetFlag() const { return flag_ != 0; }
    DisplayPoint GetPoint(Point p) const { return points_[p]; }

private:
    enum Label { kLabelEpr, kLabelEgt, kLabelN1, kLabelN2, kLabelFf };

    void DrawLabel(Label label, Point at, bool pounds);

    unsigned char flag_ = 0;
    int unitOffset_ = 0;
    DisplayPoint points_[kPoints];
    TextItem text_;
};
