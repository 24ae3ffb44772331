#include "ecam/items/SdPageHelpers.h"

#include "display/PixelMath.h"

DisplayPoint TopCentreOf(const CBaseDisplayItem& item)
{
    DisplayPoint p;
    item.GetTopCentre(p);
    return p;
}

DisplayPoint BottomCentreOf(const CBaseDisplayItem& item)
{
    DisplayPoint p;
    item.GetBottomCentre(p);
    return p;
}

DisplayPoint LeftCentreOf(const CBaseDisplayItem& item)
{
    DisplayPoint p;
    item.GetLeftCentre(p);
    return p;
}

DisplayPoint RightCentreOf(const CBaseDisplayItem& item)
{
    DisplayPoint p;
    item.GetRightCentre(p);
    return p;
}

DisplayPoint Offset(DisplayPoint p, int dx, int dy)
{
    return {SaturatingAdd(p.x, dx), SaturatingAdd(p.y, dy)};
}

COLORREF GreenOrAmber(bool green)
{
    return green ? kGreen : kAmber;
}
