/*
 * Lays out and draws an arrow of straight strokes: a level shaft from the left edge to the middle
 * of the box, then a leg to a right-hand corner with a two-stroke head. Layout works out both
 * directions at once, so Draw only picks a set and relies on a Layout for the current box.
 */
#include "ecam/items/UpDnArrow.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionHeader = "%Z% UpDnArrow QN7301 UpDnArrow.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% UpDnArrow QN7301 UpDnArrow.cpp $Revision: 1.1 $";

} // namespace

UpDnArrow::UpDnArrow() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

UpDnArrow::~UpDnArrow() = default;

void UpDnArrow::Layout()
{
    DisplayPoint left;
    DisplayPoint right;
    DisplayPoint bottom;
    DisplayPoint top;
    GetLeftCentre(left);
    GetRightCentre(right);
    GetBottomCentre(bottom);
    GetTopCentre(top);
    const int r = right.x;
    const int t = top.y;
    const int b = bottom.y;
    const int s5 = ScaleLength(5);
    const int s10 = ScaleLength(10);
    shaft_ = {left.x, left.y, top.x, left.y};
    upLeg_ = {top.x, left.y, r, t};
    downLeg_ = {top.x, left.y, r, b};
    // Both strokes start at the corner: one follows the box edge, the other turns back towards the
    // middle height.
    upHead_[0] = {r, t, r - s10, t};
    upHead_[1] = {r, t, r - s5, t + s10};
    downHead_[0] = {r, b, r - s10, b};
    downHead_[1] = {r, b, r - s5, b - s10};
}

void UpDnArrow::Line(const DisplayLine& line, COLORREF colour)
{
    context_->DrawLine(line, thinPenWidth_, colour);
}

void UpDnArrow::Draw(bool up, COLORREF colour)
{
    if (context_ == nullptr) {
        return;
    }
    Line(shaft_, colour);
    const DisplayLine* head = up ? upHead_ : downHead_;
    Line(up ? upLeg_ : downLeg_, colour);
    Line(head[0], colour);
    Line(head[1], colour);
}
