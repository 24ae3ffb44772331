/*
 * Strokes one arc of the ellipse that fills rect_: Layout stores the box's corners and Draw picks
 * two of them as start and end rays, so Layout must run again whenever the box changes.
 */
#include "ecam/items/DisplayPartElipse.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayPartElipse QN7301 DisplayPartElipse.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayPartElipse QN7301 DisplayPartElipse.cpp $Revision: 1.1 $";

} // namespace

DisplayPartElipse::DisplayPartElipse() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayPartElipse::~DisplayPartElipse() = default;

void DisplayPartElipse::Layout()
{
    topLeft_ = {rect_.left, rect_.top};
    topRight_ = {rect_.right, rect_.top};
    bottomLeft_ = {rect_.left, rect_.bottom};
    bottomRight_ = {rect_.right, rect_.bottom};
}

// Counter-clockwise from the start corner's ray to the end corner's.
void DisplayPartElipse::Draw(int part, COLORREF colour)
{
    if (context_ == nullptr) {
        return;
    }
    DisplayPoint start = topLeft_;
    DisplayPoint end = bottomLeft_;
    // In a square box, 0 gives the top and left quarters, 1 the right and top, 2 everything but
    // the top, 3 the bottom, and another number the left quarter.
    switch (part) {
    case 0: start = topRight_; end = bottomLeft_; break;
    case 1: start = bottomRight_; end = topLeft_; break;
    case 2: start = topLeft_; end = topRight_; break;
    case 3: start = bottomLeft_; end = bottomRight_; break;
    default: break;
    }
    context_->DrawArc(rect_, start, end, thickPenWidth_, colour);
}
