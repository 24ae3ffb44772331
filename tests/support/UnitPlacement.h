// A display unit's start-up record: its side, its area of the picture and
// its scale, with the drawing context and the block it draws from.
#pragma once

#include "display/UnitRecords.h"
#include "platform/DeviceContext.h"

inline UnitInitRecord PlaceUnit(int side, const DcRect& area, double scale, CBaseDisplay* context,
                                GenericSimBlock* block = nullptr)
{
    UnitInitRecord r;
    r.side = side;
    r.scale = scale;
    r.left = area.left;
    r.top = area.top;
    r.right = area.right;
    r.bottom = area.bottom;
    r.context = context;
    r.genericSim = block;
    return r;
}
