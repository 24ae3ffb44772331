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
    LinePlacement line;
    line.scale = SdPagePlacement::ClampScale(record.scale);
    line.x1 = a.x;
    line.y1 = a.y;
    line.x2 = b.x;
    line.y2 = b.y;
    line.vertical = vertical ? 1 : 0;
    line.context = record.context;
    return line;
}

DisplayPoint OffsetBy(const CBaseDisplayItem& item, DisplayPoint p, int dx, int dy)
{
    return {SaturatingAdd(p.x, item.ScaleLength(dx)), SaturatingAdd(p.y, item.ScaleLength(dy))};
}
