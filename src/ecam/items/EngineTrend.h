// The green trend arrow of an engine dial: a needle from the centre to the
// value plus the trend, a head at one and a half times the trend, and four
// rows of steps between the value and its trend.
#pragma once

#include "display/CBaseDisplay.h"

// `point(value, radius)` places a value on the dial; `scale(units)` turns
// design units into pixels.
template <class PointOf, class ScaleOf>
void DrawEngineTrend(CBaseDisplay* context, PointOf point, ScaleOf scale, DisplayPoint centre, int radius, int pen,
                     double value, double trend)
{
    const auto line = [&](DisplayPoint a, DisplayPoint b) { context->DrawLine({a.x, a.y, b.x, b.y}, pen, kGreen); };
    const double a = value + trend;
    const double b = value + 1.5 * trend;
    const int ra = radius - pen * scale(15);
    const int rb = radius - pen * scale(35);
    line(centre, point(a, ra));
    line(centre, point(b, rb));
    line(point(b, rb), point(a, rb));
    const double steps[4] = {value, value + 0.3333 * trend, value + 0.6666 * trend, a};
    for (int k = 1; k <= 4; ++k) {
        const int r = radius - pen * scale(10 * k);
        for (int i = 0; i < 3; ++i) {
            line(point(steps[i], r), point(steps[i + 1], r));
        }
    }
}
