/*
 * Wraps the item's anchor getters, which write to an output parameter, so that callers can use the
 * point directly in an expression.
 */
#include "ecam/items/SdPageHelpers.h"

#include "display/PixelMath.h"

namespace {

// The getter arrives as a member pointer, so the four public functions differ in one argument.
DisplayPoint AnchorOf(const CBaseDisplayItem& item, void (CBaseDisplayItem::*get)(DisplayPoint&) const)
{
    DisplayPoint p;
    (item.*get)(p);
    return p;
}

} // namespace

DisplayPoint TopCentreOf(const CBaseDisplayItem& item)
{
    return AnchorOf(item, &CBaseDisplayItem::GetTopCentre);
}

DisplayPoint BottomCentreOf(const CBaseDisplayItem& item)
{
    return AnchorOf(item, &CBaseDisplayItem::GetBottomCentre);
}

DisplayPoint LeftCentreOf(const CBaseDisplayItem& item)
{
    return AnchorOf(item, &CBaseDisplayItem::GetLeftCentre);
}

DisplayPoint RightCentreOf(const CBaseDisplayItem& item)
{
    return AnchorOf(item, &CBaseDisplayItem::GetRightCentre);
}

DisplayPoint Offset(DisplayPoint p, int dx, int dy)
{
    // Saturating addition keeps a coordinate near the integer limits from wrapping to the opposite
    // side.
    return {SaturatingAdd(p.x, dx), SaturatingAdd(p.y, dy)};
}

COLORREF GreenOrAmber(bool green)
{
    return green ? kGreen : kAmber;
}
