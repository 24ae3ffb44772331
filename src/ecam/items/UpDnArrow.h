// Cabin vertical-speed trend arrow of the CRUISE page: a shaft from the left
// and a leg with its head up to the top-right or down to the bottom-right.
#pragma once

#include "display/CBaseDisplayItem.h"

class UpDnArrow : public CBaseDisplayItem {
public:
    UpDnArrow();
    ~UpDnArrow() override;

    void Layout() override;
    void Draw(bool up, COLORREF colour);

private:
    void Line(const DisplayLine& line, COLORREF colour);

    DisplayLine shaft_;
    DisplayLine upLeg_;
    DisplayLine downLeg_;
    DisplayLine upHead_[2];
    DisplayLine downHead_[2];
};
