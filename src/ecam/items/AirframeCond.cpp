/*
 * Draws a white outline split by vertical dividers, with a name and a temperature for each zone,
 * in a four-zone or a three-zone form. Layout turns percentages of the item's area into points and
 * rectangles kept in groups_, and the draw methods use those without computing positions again, so
 * Layout has to run first. The curved parts are an ellipse and arcs, some of them partly covered
 * with black rectangles so that only the wanted pieces stay visible.
 */
#include "ecam/items/AirframeCond.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionHeader = "%Z% AirframeCond QN-P-0001-03-1160 AirframeCond.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% AirframeCond QN-P-0001-03-1160 AirframeCond.cpp $Revision: 1.1 $";

// Rows with the same index in these four tables describe one zone. Each table needs as many rows
// as the zone count given in Layout, 4 here and 3 for the set below, because LayoutGroup reads
// that many.
const char* const kFourNames[] = {"CKPT", "FWD", "MID", "AFT"};
const double kFourNamePos[][2] = {{10, 25}, {25, 25}, {50, 25}, {80, 25}};
const double kFourTempPos[][2] = {{10, 45}, {23.5, 45}, {45, 45}, {75, 45}};
const bool kFourTempCentred[] = {false, false, true, false};

const char* const kThreeNames[] = {"CKPT", "FWD", "AFT"};
const double kThreeNamePos[][2] = {{10, 40}, {40, 40}, {70, 40}};
// Here the temperature stands beside its name, 8 to the right at the same height; in the four-zone
// set it stands 20 lower.
const double kThreeTempPos[][2] = {{18, 40}, {48, 40}, {78, 40}};
const bool kThreeTempCentred[] = {false, false, false};

} // namespace

AirframeCond::AirframeCond() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

AirframeCond::~AirframeCond() = default;

void AirframeCond::Layout()
{
    DisplayRect r;
    CalcBoundingRect(r);
    left_ = r.left;
    top_ = r.top;
    right_ = r.right;
    bottom_ = r.bottom;
    // The line rows are x1, y1, x2, y2 in percent, ordered top, bottom, then dividers. The last
    // two numbers are the divider count and the x where the top and bottom lines end on the right.
    const GroupShape four{kFourNames,       kFourNamePos, kFourTempPos, kFourTempCentred, 4,
                          {{17, 8, 95, 8}, {8, 90, 95, 90}, {22, 8, 22, 90}, {35, 65, 35, 90}, {72, 65, 72, 90}},
                          3,                95};
    // With two dividers the fifth row is only filler and is not read.
    const GroupShape three{kThreeNames,      kThreeNamePos, kThreeTempPos, kThreeTempCentred, 3,
                           {{20, 8, 85, 8}, {8, 90, 85, 90}, {30, 8, 30, 90}, {60, 30, 60, 90}, {0, 0, 0, 0}},
                           2,                85};
    LayoutGroup(groups_[0], four);
    LayoutGroup(groups_[1], three);
}

void AirframeCond::LayoutGroup(AirframeCondGroup& group, const GroupShape& shape)
{
    // One placement record serves names and temperatures. Parent, scale and origin stay the same,
    // while each loop must set the size, centring and position again.
    ItemPlacementEx p;
    p.parentLeft = left_;
    p.parentTop = top_;
    p.parentRight = right_;
    p.parentBottom = bottom_;
    p.scale = scale_;
    p.originX = left_;
    p.originY = top_;
    p.context = context_;
    for (int i = 0; i < shape.zones; ++i) {
        p.centreX = false;
        p.width = 5.0;
        p.height = 5.0;
        p.x = shape.namePos[i][0];
        p.y = shape.namePos[i][1];
        group.names[i].SetPositionEx(p);
        group.names[i].SetText(shape.names[i], {1, 0, 0, 0});
    }

    auto line = [this](const double* c) {
        DisplayPoint a;
        DisplayPoint b;
        PercentToPoint(c[0], c[1], a);
        PercentToPoint(c[2], c[3], b);
        return DisplayLine{a.x, a.y, b.x, b.y};
    };
    group.top = line(shape.lines[0]);
    group.bottom = line(shape.lines[1]);
    for (int i = 0; i < shape.dividers; ++i) {
        group.dividers[i] = line(shape.lines[2 + i]);
    }

    for (int i = 0; i < shape.zones; ++i) {
        p.centreX = shape.tempCentred[i];
        p.width = 10.0;
        p.height = 10.0;
        p.x = shape.tempPos[i][0];
        p.y = shape.tempPos[i][1];
        group.temperatures[i].SetPositionEx(p);
        group.temperatures[i].SetFormat({0, 0, 1, 0});
    }

    DisplayPoint pt;
    PercentToPoint(shape.rightX, 8, pt);
    const int a = pt.x;
    const int b = pt.y;
    PercentToPoint(shape.rightX, 90, pt);
    const int c = pt.y;
    // At a scale of 1 the box runs from a - 50 to a + 30 and xm comes back to a, so the arc's ends
    // line up with the right ends of the top and bottom lines.
    int x1 = a - ScaleLength(50);
    int x2 = x1 + ScaleLength(80);
    int xm = x2 - ScaleLength(30);
    group.rightArc = {x1, b - ScaleLength(2), x2, c + ScaleLength(2)};
    // Covers the middle of the right arc: at a scale of 1 from b + 28 down to c - 28, which leaves
    // just the two rounded corners.
    group.rightMask = {a, b - ScaleLength(2) + ScaleLength(30), x2 + ScaleLength(5), c + ScaleLength(2) - ScaleLength(30)};
    group.rightStart = {xm, c + ScaleLength(2)};
    group.rightEnd = {xm, b - ScaleLength(2)};

    PercentToPoint(9, 40, pt);
    const int la = pt.x;
    const int d = pt.y;
    PercentToPoint(9, 90, pt);
    const int e = pt.y;
    // At a scale of 1 this box runs from la - 50 to la + 20, with both arc ends at la - 10. It
    // starts at 40 percent of the height, well below the right arc, and begins at the top where
    // the right one begins at the bottom.
    x1 = la - ScaleLength(50);
    x2 = x1 + ScaleLength(70);
    xm = x2 - ScaleLength(30);
    group.leftArc = {x1, d, x2, e};
    group.leftStart = {xm, d};
    group.leftEnd = {xm, e};

    PercentToPoint(8, 9, pt);
    const int f = pt.x;
    const int g = pt.y;
    PercentToPoint(15, 9, pt);
    const int h = pt.x;
    group.curve = {f, g, f + ScaleLength(150), g + ScaleLength(100)};
    // The first mask hides the ellipse to the right of h + 5 and the second its lower half, from
    // 49 of its 100 units down. What stays is mainly the upper left curve.
    group.curveMasks[0] = {h + ScaleLength(5), g + ScaleLength(2), f + ScaleLength(150) + ScaleLength(5),
                           g + ScaleLength(100) + ScaleLength(5)};
    group.curveMasks[1] = {h - ScaleLength(60), g + ScaleLength(49), f + ScaleLength(150) + ScaleLength(5),
                           g + ScaleLength(100) + ScaleLength(5)};
}

// Both counts must match what LayoutGroup filled for this group, and temperatures must hold at
// least zones values.
void AirframeCond::DrawGroup(AirframeCondGroup& group, int dividers, const float* temperatures, int zones)
{
    if (context_ == nullptr) {
        return;
    }
    context_->DrawLine(group.top, thinPenWidth_, kWhite);
    context_->DrawLine(group.bottom, thinPenWidth_, kWhite);
    context_->DrawArc(group.rightArc, group.rightStart, group.rightEnd, thinPenWidth_, kWhite);
    context_->FillRect(group.rightMask, kBlack);
    context_->DrawArc(group.leftArc, group.leftStart, group.leftEnd, thinPenWidth_, kWhite);
    context_->DrawEllipse(group.curve, thinPenWidth_, kWhite);
    // The masks must follow the ellipse they trim, and come before the dividers, names and
    // temperatures, which they would otherwise paint over where they overlap.
    context_->FillRect(group.curveMasks[0], kBlack);
    context_->FillRect(group.curveMasks[1], kBlack);
    for (int i = 0; i < dividers; ++i) {
        context_->DrawLine(group.dividers[i], thinPenWidth_, kWhite);
    }
    for (int i = 0; i < zones; ++i) {
        group.names[i].Draw(kWhite);
    }
    for (int i = 0; i < zones; ++i) {
        group.temperatures[i].DrawValue(temperatures[i]);
    }
}

// Expects four values in the order CKPT, FWD, MID, AFT; a null pointer draws nothing, not even the
// outline.
void AirframeCond::DrawFirstGroup(const float* temperatures)
{
    if (temperatures == nullptr) {
        return;
    }
    DrawGroup(groups_[0], 3, temperatures, 4);
}

void AirframeCond::DrawSecondGroup(float cockpit, float forward, float aft)
{
    // The order must match kThreeNames, since names and temperatures are paired by index.
    const float temperatures[] = {cockpit, forward, aft};
    DrawGroup(groups_[1], 2, temperatures, 3);
}
