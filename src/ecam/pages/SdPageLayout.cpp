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

SpoilerRowSetup SpoilerRowAt(const SdPagePlacement& place, double width, double height, double x, double y)
{
    const DisplayPoint corner = place.PercentPoint(x, y);
    const DisplayPoint far = place.PercentPoint(x + width, y + height);
    SpoilerRowSetup row;
    row.context = place.Context();
    row.left = corner.x;
    row.top = corner.y;
    row.right = far.x;
    row.bottom = far.y;
    row.scale = place.Scale();
    return row;
}

DisplayPoint OffsetBy(const CBaseDisplayItem& item, DisplayPoint p, int dx, int dy)
{
    return {SaturatingAdd(p.x, item.ScaleLength(dx)), SaturatingAdd(p.y, item.ScaleLength(dy))};
}
