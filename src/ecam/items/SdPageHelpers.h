// Small helpers the A330 and A320-family system-display pages share: the
// anchor points of an item, a point moved in pixels, the green-or-amber
// colour rule and the external-power style value box.
#pragma once

#include "display/CBaseDisplay.h"
#include "display/CBaseDisplayItem.h"
#include "ecam/items/SystemBox.h"

// Anchor points of an item, returned instead of written out.
DisplayPoint TopCentreOf(const CBaseDisplayItem& item);
DisplayPoint BottomCentreOf(const CBaseDisplayItem& item);
DisplayPoint LeftCentreOf(const CBaseDisplayItem& item);
DisplayPoint RightCentreOf(const CBaseDisplayItem& item);

// p moved by (dx, dy) pixels, saturating.
DisplayPoint Offset(DisplayPoint p, int dx, int dy);

// Green while the value is in its normal range, else amber.
COLORREF GreenOrAmber(bool green);

// A titled two-row box of a power source: volts and hertz in cyan.
SystemBoxSetup PowerBoxSetup(const char* title, int fontCode);
// The fixed 115 V / 400 Hz in green of a source that shows no measured values.
SystemBoxValues NominalPower();
