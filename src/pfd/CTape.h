// Moving-scale tape under the speed, altitude and heading tapes: scale
// geometry, ticks and labels, colours, end masks and the failure picture.
#pragma once

#include "display/CBaseDisplayItem.h"

// Scale description filled by the derived tape; the order is kept.
struct TapeScale {
    double span = 0.0;
    double labelStep = 0.0;
    double tickStep = 0.0;
    double labelFloor = 0.0;
    double referenceTickFloor = 0.0;
    double halfSpan = 0.0;
    double majorTickPercent = 0.0;
    double minorTickPercent = 0.0;
    double spare = 0.0;
    int digits = 0;
};
