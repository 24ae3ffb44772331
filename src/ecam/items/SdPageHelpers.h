// Small helpers the A330 and A320-family system-display pages share: the
// anchor points of an item, a point moved in pixels and the green-or-amber
// colour rule.
#pragma once

#include "display/CBaseDisplay.h"
#include "display/CBaseDisplayItem.h"

// Anchor points of an item, returned instead of written out.
DisplayPoint TopCentreOf(const CBaseDisplayItem& item);
DisplayPoint BottomCentreOf(const CBaseDisplayItem& item);
DisplayPoint LeftCentreOf(const CBaseDisplayItem& item);
DisplayPoint RightCentreOf(const CBaseDisplayItem& item);

// p moved by (dx, dy) pixels, saturating.
DisplayPoint Offset(DisplayPoint p, int dx, int dy);

// Green while the value is in its normal range, else amber.
COLORREF GreenOrAmber(bool green);
