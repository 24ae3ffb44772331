// Layout helpers of the system-display pages over the unit's record, each
// with the scale clamped as the page keeps it (SdPagePlacement): items in
// percent of the 800-unit square, absolute points in design units, lines
// between pixel points and points moved in an item's scale.
#pragma once

#include "display/CBaseDisplayItem.h"
#include "ecam/items/SdPageHelpers.h"
#include "ecam/items/SystemLine.h"
#include "ecam/pages/SdPagePlacement.h"

// The record's placement, kept with its clamped scale.
SdPagePlacement PlacementOf(const SdPageInitRecord& record);

// An item of width x height percent with its top-left corner at (x, y) percent.
ItemPlacement PagePlacement(const SdPageInitRecord& record, double width, double height, double x, double y);

// The point (u, v) in design units: origin + trunc(u x scale).
DisplayPoint PagePoint(const SdPageInitRecord& record, double u, double v);

// A line from a to b in pixels; vertical takes b's x from a, else b's y.
LinePlacement PageLine(const SdPageInitRecord& record, DisplayPoint a, DisplayPoint b, bool vertical);

// p moved by (dx, dy) design units of the item's scale (ScaleLength, which
// rounds half up: -30 gives -29 pixels at scale 1).
DisplayPoint OffsetBy(const CBaseDisplayItem& item, DisplayPoint p, int dx, int dy);
