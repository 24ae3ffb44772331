// Placement helpers shared by the system-display pages: the unit's record
// with its scale clamped once, items placed in percent of the 800-unit
// square, absolute points in design units and the SD data block.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "display/UnitRecords.h"
#include "ecam/items/SystemLine.h"
#include "shm/SdDataBlock.h"

struct GenericSimBlock;

// The record with its scale in 0..1 (NaN 0): a larger unit scale gives the
// scale-1 picture.
UnitAreaRecord ClampedPageRecord(const UnitAreaRecord& record);

// An item of width x height percent with its top-left corner at (x, y) percent.
ItemPlacement PagePlacement(const UnitAreaRecord& record, double width, double height, double x, double y);

// The point (u, v) in design units: origin + trunc(u x scale).
DisplayPoint PagePoint(const UnitAreaRecord& record, double u, double v);

// A line from a to b in pixels; vertical takes b's x from a, else b's y.
LinePlacement PageLine(const UnitAreaRecord& record, DisplayPoint a, DisplayPoint b, bool vertical);

// The SD data block inside the GenericSim block; null without a block.
const SdDataBlock* SdDataOf(const GenericSimBlock* block);

// Anchor points of an item, returned instead of written out.
DisplayPoint TopCentreOf(const CBaseDisplayItem& item);
DisplayPoint BottomCentreOf(const CBaseDisplayItem& item);
DisplayPoint LeftCentreOf(const CBaseDisplayItem& item);
DisplayPoint RightCentreOf(const CBaseDisplayItem& item);

// p moved by (dx, dy) design units of the item's scale.
DisplayPoint OffsetBy(const CBaseDisplayItem& item, DisplayPoint p, int dx, int dy);
