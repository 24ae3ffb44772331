// Course pointer of the heading tape: a magenta bar with a crossbar, placed
// inside the tape.
#pragma once

#include "display/CBaseDisplayItem.h"

class CPfdCrs : public CBaseDisplayItem {
public:
    CPfdCrs();
    ~CPfdCrs() override;

    void Layout() override;
    void Draw(int x);

    int GetCrossbarY() const { return crossbarY_; }
    int GetHalfWidth() const { return halfWidth_; }

private:
    int crossbarY_ = 0;
    int halfWidth_ = 0;
};
