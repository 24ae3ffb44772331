#include "ecam/pages/SdPageLayout.h"

#include "display/PixelMath.h"
#include "shm/SharedBlocks.h"

UnitAreaRecord ClampedPageRecord(const UnitAreaRecord& record)
{
    UnitAreaRecord clamped = record;
    if (!(clamped.scale > 0.0)) {
        clamped.scale = 0.0;
    } else if (clamped.scale > 1.0) {
        clamped.scale = 1.0;
    }
    return clamped;
}

ItemPlacement PagePlacement(const UnitAreaRecord& record, double width, double height, double x, double y)
{
    return PlacementOn(record.context, record.scale, record.left, record.top, width, height, x, y);
}

DisplayPoint PagePoint(const UnitAreaRecord& record, double u, double v)
{
    return {SaturatingAdd(record.left, SaturateToInt(u * record.scale)),
            SaturatingAdd(record.top, SaturateToInt(v * record.scale))};
}

LinePlacement PageLine(const UnitAreaRecord& record, DisplayPoint a, DisplayPoint b, bool vertical)
{
    LinePlacement line;
    line.scale = record.scale;
    line.x1 = a.x;
    line.y1 = a.y;
    line.x2 = b.x;
    line.y2 = b.y;
    line.vertical = vertical ? 1 : 0;
    line.context = record.context;
    return line;
}

const SdDataBlock* SdDataOf(const GenericSimBlock* block)
{
    if (block == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<const SdDataBlock*>(block->raw + kGsSdDataBlock);
}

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

DisplayPoint OffsetBy(const CBaseDisplayItem& item, DisplayPoint p, int dx, int dy)
{
    return {SaturatingAdd(p.x, item.ScaleLength(dx)), SaturatingAdd(p.y, item.ScaleLength(dy))};
}
