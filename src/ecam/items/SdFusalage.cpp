/*
 * Draws the cabin side view in two forms that share one set of children and one left end arc.
 * Layout turns percent positions of the item's rectangle into child placements and three stored
 * end arcs, so it has to run before either update. Update and UpdateA320 then paint straight to
 * the context in a fixed order: names, white lines, black floor cuts, end arcs, values. The order
 * matters because the black strokes and the black mask erase what lies beneath them.
 */
#include "ecam/items/SdFusalage.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionHeader = "%Z% SdFusalage QN7301 SdFusalage.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SdFusalage QN7301 SdFusalage.cpp $Revision: 1.1 $";

// Both lists index the child arrays, so their order has to match the tables in Layout. The digit
// in an enumerator is the number of the value pair, not the slot: kUpperA320 takes slot 4, so
// kLower4 is slot 5 and kLower5 is slot 6.
enum { kCkpt, kFwd, kMid, kAft, kAftA320 };
enum { kUpper0, kUpper1, kUpper2, kUpper3, kUpperA320, kLower4, kLower5 };

} // namespace

SdFusalage::SdFusalage() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

SdFusalage::~SdFusalage() = default;

// Uses the item's own rectangle both as parent area and as origin, and hands on the scale and
// context as they are during Layout.
void SdFusalage::PlaceChild(CBaseDisplayItem& child, double width, double height, double x, double y)
{
    ItemPlacementEx q;
    q.parentLeft = rect_.left;
    q.parentTop = rect_.top;
    q.parentRight = rect_.right;
    q.parentBottom = rect_.bottom;
    q.width = width;
    q.height = height;
    q.x = x;
    q.y = y;
    q.scale = scale_;
    q.originX = rect_.left;
    q.originY = rect_.top;
    q.context = context_;
    child.SetPositionEx(q);
}

void SdFusalage::Layout()
{
    const SdTextFormat large{1, 0, 0, 0};
    const struct {
        const char* text;
        // The fifth entry repeats "AFT" at the x of "MID", because the shorter form has no middle
        // zone and its aft name moves forward.
        double x;
    } names[5] = {{"CKPT", 10}, {"FWD", 30}, {"MID", 55}, {"AFT", 80}, {"AFT", 55}};
    for (int i = 0; i < 5; ++i) {
        PlaceChild(names_[i], 5, 5, names[i].x, 12);
        names_[i].SetText(names[i].text, large);
    }

    const SdValueFormat format{1, 0, 1, 0};
    const struct {
        double x;
        // Slots 2 and 4 share the place (50, 28); each form draws just one of them, so they never
        // overlap on screen.
        double y;
    } boxes[7] = {{10, 28}, {30, 28}, {50, 28}, {75, 28}, {50, 28}, {30, 60}, {75, 60}};
    for (int i = 0; i < 7; ++i) {
        PlaceChild(values_[i], 10, 10, boxes[i].x, boxes[i].y);
        values_[i].SetFormat(format);
    }

    DisplayPoint p;
    // Both helpers write the shared point p and return one coordinate by value; the other axis is
    // passed as 0 and ignored.
    auto x = [&](double a) {
        PercentToPoint(a, 0, p);
        return p.x;
    };
    auto y = [&](double b) {
        PercentToPoint(0, b, p);
        return p.y;
    };
    const int s10 = ScaleLength(10);
    const int s30 = ScaleLength(30);
    const int s50 = ScaleLength(50);
    const int s70 = ScaleLength(70);
    const int s80 = ScaleLength(80);

    int a = x(90);
    int x1 = a - s50;
    int x2 = x1 + s80;
    int xm = x2 - s30;
    // The offsets cancel out: with a at 900 and scale 1, x1 is 850, x2 is 930 and xm is 900 again,
    // so the arc ends meet the horizontal lines that stop at 90 percent. The second rectangle is
    // the mask, which starts 30 units below the top and ends 30 above the bottom.
    rightA330_ = {{x1, y(8), x2, y(80)}, {a, y(8) + s30, x2, y(80) - s30}, {xm, y(80)}, {xm, y(8)}};

    a = x(70);
    x1 = a - s50;
    x2 = x1 + s80;
    xm = x2 - s30;
    rightA320_ = {{x1, y(8), x2, y(50)}, {a, y(8) + s10, x2 + s10, y(50) - s10}, {xm, y(50)}, {xm, y(8)}};

    a = x(9);
    x1 = a - s50;
    x2 = x1 + s70;
    xm = x2 - s30;
    // The left arc runs from top to bottom, the right ones from bottom to top, which picks the
    // opposite side of the ellipse. Its mask stays empty because DrawEndArcs does not fill one on
    // the left.
    left_ = {{x1, y(20), x2, y(50)}, {}, {xm, y(20)}, {xm, y(50)}};
}

void SdFusalage::WhiteLine(double a1, double b1, double a2, double b2)
{
    DisplayPoint from;
    DisplayPoint to;
    PercentToPoint(a1, b1, from);
    PercentToPoint(a2, b2, to);
    context_->DrawLine({from.x, from.y, to.x, to.y}, thinPenWidth_, kWhite);
}

// Two black lines just under the floor cut the dividers there.
void SdFusalage::FloorCuts()
{
    for (const double b : {52.0, 54.0}) {
        DisplayPoint from;
        DisplayPoint to;
        PercentToPoint(8, b, from);
        PercentToPoint(90, b, to);
        context_->DrawLine({from.x, from.y, to.x, to.y}, thickPenWidth_, kBlack);
    }
}

// The mask has to follow the right arc at once: it blanks the middle of the curve and leaves the
// rounded corners.
void SdFusalage::DrawEndArcs(const EndArc& right)
{
    context_->DrawArc(right.rect, right.start, right.end, thinPenWidth_, kWhite);
    context_->FillRect(right.mask, kBlack);
    context_->DrawArc(left_.rect, left_.start, left_.end, thinPenWidth_, kWhite);
}

void SdFusalage::Update(const CabinZoneValues& values)
{
    if (context_ == nullptr) {
        return;
    }
    for (const int n : {kCkpt, kMid, kFwd, kAft}) {
        names_[n].Draw(kWhite);
    }
    WhiteLine(15, 8, 90, 8);
    WhiteLine(8, 50, 90, 50);
    WhiteLine(27, 80, 50, 80);
    WhiteLine(75, 80, 90, 80);
    WhiteLine(27, 8, 27, 80);
    WhiteLine(50, 30, 50, 80);
    WhiteLine(75, 30, 75, 80);
    FloorCuts();
    DrawEndArcs(rightA330_);
    // Maps pair number to slot and skips slot 4, so pair 4 goes to slot 5.
    const int boxes[6] = {kUpper0, kUpper1, kUpper2, kUpper3, kLower4, kLower5};
    for (int i = 0; i < 6; ++i) {
        values_[boxes[i]].Draw(values.pairs[i].temperature, values.pairs[i].status);
    }
}

void SdFusalage::UpdateA320(const CabinZoneValues& values)
{
    if (context_ == nullptr) {
        return;
    }
    for (const int n : {kCkpt, kFwd, kAftA320}) {
        names_[n].Draw(kWhite);
    }
    WhiteLine(15, 8, 70, 8);
    WhiteLine(8, 50, 70, 50);
    WhiteLine(27, 8, 27, 50);
    WhiteLine(50, 30, 50, 50);
    FloorCuts();
    DrawEndArcs(rightA320_);
    values_[kUpper0].Draw(values.pairs[0].temperature, values.pairs[0].status);
    values_[kUpper1].Draw(values.pairs[1].temperature, values.pairs[1].status);
    // Pair 3 is the aft zone in both forms; here it goes to the box at x 50 instead of 75, and
    // pairs 2, 4 and 5 are not shown.
    values_[kUpperA320].Draw(values.pairs[3].temperature, values.pairs[3].status);
}
