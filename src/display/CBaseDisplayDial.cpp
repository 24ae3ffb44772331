/*
 * Draws dial needles, pointers and ticks as single lines whose end points come from the dial.
 * Value calls end in DrawDialNeedle, tick calls go through GetDialTickPoints, and each line is
 * drawn only after the dial has delivered the points it needs. No state of the context is touched
 * here beyond what DrawLine does.
 */
#include "display/CBaseDisplay.h"

#include "display/CDial.h"

// With a dial from 20 to 120 the range is 100, so a value of 110 is already drawn red.
void CBaseDisplay::DrawDialValue(const DialNeedlePoint& p, const CDial& dial)
{
    // Against the range, as the dials have always done: a dial whose minimum
    // is not 0 turns red before its needle reaches full scale.
    DrawDialNeedle(p, dial, p.value > dial.GetRange() ? kRed : kGreen);
}

void CBaseDisplay::DrawDialValueFloat(float value, const CDial& dial)
{
    DrawDialValueDouble(value, dial);
}

void CBaseDisplay::DrawDialValueDouble(double value, const CDial& dial)
{
    DialNeedlePoint p;
    p.x = dial.GetCentreX();
    p.y = dial.GetCentreY();
    p.value = value;
    DrawDialValue(p, dial);
}

void CBaseDisplay::DrawDialNeedle(const DialNeedlePoint& p, const CDial& dial, COLORREF colour)
{
    DisplayPoint rim;
    if (!dial.ValueToRimPoint(p.value, rim)) {
        return;
    }
    DrawLine({p.x, p.y, rim.x, rim.y}, 3, colour);
}

void CBaseDisplay::DrawDialPointer(const DialNeedlePoint& p, const CDial& dial, int r, int width,
                                   COLORREF colour)
{
    DisplayPoint inner;
    DisplayPoint rim;
    // Both points must succeed before drawing; otherwise a line would start or end at an unset
    // point.
    if (!dial.ValueToPoint(p.value, inner, r) || !dial.ValueToRimPoint(p.value, rim)) {
        return;
    }
    DrawLine({inner.x, inner.y, rim.x, rim.y}, width, colour);
}

void CBaseDisplay::DrawDialPointerGreen(const DialNeedlePoint& p, const CDial& dial, int r, int width)
{
    DrawDialPointer(p, dial, r, width, kGreen);
}

void CBaseDisplay::DrawDialTick(const DialNeedlePoint& p, const CDial& dial, int r1, int r2, int width,
                                COLORREF colour)
{
    DisplayPoint q1;
    DisplayPoint q2;
    if (!GetDialTickPoints(p, dial, r1, r2, q1, q2)) {
        return;
    }
    DrawLine({q1.x, q1.y, q2.x, q2.y}, width, colour);
}

bool CBaseDisplay::GetDialTickPoints(const DialNeedlePoint& p, const CDial& dial, int r1, int r2,
                                     DisplayPoint& q1, DisplayPoint& q2)
{
    // The order matters to callers: when q1 fails, q2 stays as it was.
    return dial.ValueToPoint(p.value, q1, r1) && dial.ValueToPoint(p.value, q2, r2);
}
