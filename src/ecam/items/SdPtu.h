// The power-transfer-unit symbol: three triangles on a line between the
// green and yellow systems, an arc in the middle and "PTU".
#pragma once

#include "display/CBaseDisplayItem.h"
#include "ecam/items/SystemLine.h"

class SdPtu : public CBaseDisplayItem {
public:
    void Layout() override;
    // 1 idle, 2 transfer to the right, 3 transfer to the left, other failed.
    void Draw(int state);

    const SystemTriangle& GetTriangle(int i) const { return triangles_[i < 0 || i > 2 ? 0 : i]; }
    DisplayLine GetLine(int i) const { return lines_[i < 0 || i > 3 ? 0 : i]; }
    DisplayPoint GetTextPoint() const { return {textX_, textY_}; }
    DisplayRect GetArcRect() const { return arcRect_; }

private:
    int textX_ = 0;
    int textY_ = 0;
    SystemTriangle triangles_[3];
    DisplayLine lines_[4];
    DisplayRect arcRect_;
    int arcY_ = 0;
    DisplayRect box_;
};
