#include "ecam/pages/SdPageLayout.h"

#include "display/PixelMath.h"

SdPagePlacement PlacementOf(const SdPageInitRecord& record)
{
    SdPagePlacement placement;
    placement.Keep(record);
    return placement;
}

ItemPlacement PagePlacement(const SdPageInitRecord& record, double width, double height, double x, double y)
{
    return PlacementOf(record).Item(width, height, x, y);
}

DisplayPoint PagePoint(const SdPageInitRecord& record, double u, double v)
{
    const SdPagePlacement p = PlacementOf(record);
    return {SaturatingAdd(p.Left(), SaturateToInt(u * p.Scale())), SaturatingAdd(p.Top(), SaturateToInt(v * p.Scale()))};
}

LinePlacement PageLine(const SdPageInitRecord& record, DisplayPoint a, DisplayPoint b, bool vertical)
{
    return PlacementOf(record).PixelLine(a, b, vertical);
}

DisplayPoint OffsetBy(const CBaseDisplayItem& item, DisplayPoint p, int dx, int dy)
{
    return {SaturatingAdd(p.x, item.ScaleLength(dx)), SaturatingAdd(p.y, item.ScaleLength(dy))};
}
