// The boxed "TRU" caption of a true-referenced display: the compass rose and
// the PFD each place one.
#pragma once

#include "display/CBaseDisplayItem.h"

class DisplayTru : public CBaseDisplayItem {
public:
    DisplayTru();
    ~DisplayTru() override;

    void Layout() override;
    // The item's outline operation draws the box.
    void DrawOutline() override;
    void Draw() { DrawOutline(); }
    // The box, moved right as far as needed to start at or right of left.
    void DrawFrom(int left);

    DisplayPoint GetAnchor() const { return anchor_; }

private:
    DisplayPoint anchor_;
};
