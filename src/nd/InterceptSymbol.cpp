/*
 * Layout splits the item's rectangle into the fractions that Draw needs, and Draw moves the
 * rectangle and builds seven lines from the centres of its sides. Five lines make the stepped path
 * and two the arrowhead. Draw works from the sizes the last Layout left.
 */
#include "nd/InterceptSymbol.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% InterceptSymbol QN6121 InterceptSymbol.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% InterceptSymbol QN6121 InterceptSymbol.cpp $Revision: 1.1 $";

} // namespace

InterceptSymbol::InterceptSymbol() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

InterceptSymbol::~InterceptSymbol() = default;

void InterceptSymbol::Layout()
{
    width_ = SaturatingSpan(rect_.left, rect_.right);
    height_ = SaturatingSpan(rect_.top, rect_.bottom);
    // Whole-number division: a width of 100 gives 33 and then 11, and the last stretch of the path
    // takes up the remainder.
    third_ = width_ / 3;
    ninth_ = third_ / 3;
    quarter_ = height_ / 4;
}

void InterceptSymbol::Draw(int x, int y, COLORREF colour)
{
    // The move comes first, so that the side centres are read at the new place.
    SetOrigin(SaturatingAdd(x, -width_), SaturatingAdd(y, height_ / 2));
    DisplayPoint lc;
    DisplayPoint rc;
    DisplayPoint bc;
    DisplayPoint tc;
    GetLeftCentre(lc);
    GetRightCentre(rc);
    GetBottomCentre(bc);
    GetTopCentre(tc);
    const int x1 = SaturatingAdd(lc.x, third_);
    const int x2 = SaturatingAdd(lc.x, 2 * third_);
    const int tipBack = SaturatingAdd(rc.x, -ninth_);
    lines_[0] = {lc.x, lc.y, x1, lc.y};
    lines_[1] = {x1, lc.y, x1, tc.y};
    lines_[2] = {x1, tc.y, x2, bc.y};
    lines_[3] = {x2, bc.y, x2, lc.y};
    lines_[4] = {x2, lc.y, rc.x, lc.y};
    lines_[5] = {rc.x, lc.y, tipBack, SaturatingAdd(lc.y, -quarter_)};
    lines_[6] = {rc.x, lc.y, tipBack, SaturatingAdd(lc.y, quarter_)};
    if (!context_) {
        return;
    }
    for (const DisplayLine& line : lines_) {
        context_->DrawLine(line, thinPenWidth_, colour);
    }
}
