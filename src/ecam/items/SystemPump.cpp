/*
 * Draws the pump symbol as a black-filled square with one bar, or with the text "LO". Layout works
 * out all five bars and both pen widths in advance, and Draw then only maps the state to a bar and
 * a colour. Layout has to come before Draw, and before UseThinPen if thin strokes are wanted.
 */
#include "ecam/items/SystemPump.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% SystemPump QN-P-0001-03-1142 SystemPump.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SystemPump QN-P-0001-03-1142 SystemPump.cpp $Revision: 1.1 $";

// One row per Bar value, in the order of that enum, as x1, y1, x2, y2 in percent. Row
// kShortVertical, for example, runs at x 50 from y 25 to y 75.
constexpr double kBarPercent[SystemPump::kBarCount][4] = {
    {50, 0, 50, 100}, {50, 25, 50, 75}, {0, 50, 100, 50}, {25, 50, 75, 50}, {25, 75, 75, 25},
};

} // namespace

SystemPump::SystemPump() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

SystemPump::~SystemPump() = default;

void SystemPump::Layout()
{
    for (int i = 0; i < kBarCount; ++i) {
        DisplayPoint a;
        DisplayPoint b;
        PercentToPoint(kBarPercent[i][0], kBarPercent[i][1], a);
        PercentToPoint(kBarPercent[i][2], kBarPercent[i][3], b);
        bars_[i] = {a.x, a.y, b.x, b.y};
    }
    // Resets both pens, which undoes an earlier UseThinPen.
    framePen_ = thinPenWidth_;
    barPen_ = thickPenWidth_;
}

SystemPump& SystemPump::UseThinPen()
{
    framePen_ = thinPenWidth_;
    barPen_ = thinPenWidth_;
    return *this;
}

void SystemPump::Draw(int state)
{
    if (context_ == nullptr) {
        return;
    }
    // The amber short horizontal bar is what state 5 and any unlisted state show.
    int bar = kShortHorizontal;
    COLORREF colour = kAmber;
    bool low = false;
    switch (state) {
    case 1: bar = kVertical; colour = kGreen; break;
    case 2: bar = kShortVertical; colour = kGreen; break;
    case 3: bar = kHorizontal; colour = kGreen; break;
    case 4: bar = kShortHorizontal; colour = kGreen; break;
    case 5: break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: bar = kDiagonal; colour = kGreen; break;
    case 11: low = true; break;
    default: break;
    }
    DisplayRect box;
    CalcBoundingRect(box);
    // Clears the previous bar or text, since a new state may draw in a different place.
    context_->FillRect(box, kBlack);
    if (low) {
        context_->DrawRectOutline(box, framePen_, kAmber);
        const int cx = box.left + (box.right - box.left) / 2;
        const int cy = box.top + (box.bottom - box.top) / 2;
        context_->DrawTextXY(SaturatingAdd(cx, -ScaleLength(12)), SaturatingAdd(cy, -ScaleLength(10)), "LO", kBlack,
                             kAmber, kFontSmall);
        return;
    }
    context_->DrawRectOutline(box, barPen_, colour);
    context_->DrawLine(bars_[bar], barPen_, colour);
}
