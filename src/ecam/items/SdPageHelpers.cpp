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

SystemBoxSetup PowerBoxSetup(const char* title, int fontCode)
{
    SystemBoxSetup setup;
    setup.fontCode = fontCode;
    setup.valueColumn = 25.0;
    setup.unitColumn = 65.0;
    setup.title = title;
    setup.kind = 1;
    setup.unitColour = kCyan;
    setup.units[0] = "V";
    setup.units[1] = "Hz";
    return setup;
}

SystemBoxValues NominalPower()
{
    SystemBoxValues v;
    v.rows[0] = {115.0, kGreen};
    v.rows[1] = {400.0, kGreen};
    return v;
}
