/*
 * Draws one traffic target around a screen point. Initialise turns design lengths into pixels and
 * SetFeed stores the block with the display mode and the label switch, so both come before Draw.
 * Draw keeps the point in x_ and y_, from which the private drawing helpers place everything.
 * ShownClass settles both the shape and the colour, or suppresses the symbol together with its
 * altitude and arrow.
 */
#include "nd/IntruderDiamond.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char* const kRevisionHeader = "%Z% IntruderDiamond QN-P-0001-06-XXXX IntruderDiamond.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% IntruderDiamond QN-P-0001-06-XXXX IntruderDiamond.cpp $Revision: 1.1 $";

// Indexed by the result of ShownClass, which is 0 to 3 or -1; Draw tests for -1 before it looks up
// a colour.
constexpr COLORREF kClassColours[4] = {kWhite, kRed, kAmber, kWhite};

} // namespace

IntruderDiamond::IntruderDiamond() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

IntruderDiamond::~IntruderDiamond() = default;

int IntruderDiamond::Scaled(int designUnits) const
{
    return SaturateToInt(designUnits * scale_);
}

void IntruderDiamond::Initialise(CBaseDisplay* context, double scale)
{
    // A null context changes nothing: an earlier context, scale and set of sizes stay in force.
    if (context == nullptr) {
        return;
    }
    context_ = context;
    scale_ = scale;
    halfSize_ = Scaled(18);
    gapAbove_ = Scaled(22);
    gapBelow_ = Scaled(21);
    arrowLength_ = Scaled(20);
    arrowOffset_ = Scaled(30);
    // At scale 1 the half size 18 gives a half height of 9 and a head of 3. The lower limit of 1
    // keeps the arrow from vanishing at small scales.
    arrowHalfHeight_ = LimitInt(1, halfSize_ / 2, 10000);
    arrowHeadSize_ = LimitInt(1, arrowHalfHeight_ / 3, 1000);
}

void IntruderDiamond::SetFeed(const TcasFeed& feed)
{
    feed_ = feed;
}

int IntruderDiamond::ShownClass(const TcasIntruder& intruder) const
{
    const int threatClass = ReadAt<int>(&intruder, TcasIntruder::kThreatClass);
    if (threatClass < 0 || threatClass > 3) {
        return -1;
    }
    switch (ReadAt<int>(&feed_, TcasFeed::kDisplayMode)) {
    case 0:
    case 4:
        return threatClass;
    case 1:
        // In mode 1 a class 1 intruder takes the shape and colour of class 2, an amber ellipse in
        // place of a red box. Modes other than 0, 1 and 4 show no symbol.
        return threatClass == 1 ? 2 : threatClass;
    default:
        return -1;
    }
}

void IntruderDiamond::Draw(int x, int y, const TcasIntruder& intruder)
{
    if (context_ == nullptr) {
        return;
    }
    x_ = x;
    y_ = y;
    const int shownClass = ShownClass(intruder);
    if (shownClass >= 0) {
        const COLORREF colour = kClassColours[shownClass];
        DrawSymbol(shownClass, colour);
        DrawRelativeAltitude(ReadAt<short>(&intruder, TcasIntruder::kRelativeAltitude), colour);
        DrawArrow(intruder, colour);
    }
    // Outside the test above, so an intruder without a symbol still gets its label.
    if (feed_.raw[TcasFeed::kVectorsShown]) {
        DrawLabel(intruder);
    }
}

void IntruderDiamond::DrawSymbol(int shownClass, COLORREF colour)
{
    const int d = halfSize_;
    const int left = SaturatingAdd(x_, -d);
    const int right = SaturatingAdd(x_, d);
    const int top = SaturatingAdd(y_, -d);
    const int bottom = SaturatingAdd(y_, d);
    switch (shownClass) {
    // Two triangles, one above and one below y_, share the middle row of the box.
    case 0:
        context_->DrawTriangle({left, top, right, y_}, 4, colour);
        context_->DrawTriangle({left, y_, right, bottom}, 5, colour);
        break;
    case 1:
        context_->FillWithColour({left, top, right, bottom}, colour);
        break;
    case 2:
        context_->DrawFilledEllipse({left, top, right, bottom}, colour);
        break;
    default:
        // Four lines join the middles of the box's sides into an open diamond.
        context_->DrawLine({x_, top, right, y_}, thinPenWidth_, colour);
        context_->DrawLine({x_, bottom, left, y_}, thinPenWidth_, colour);
        context_->DrawLine({right, y_, x_, bottom}, thinPenWidth_, colour);
        context_->DrawLine({left, y_, x_, top}, thinPenWidth_, colour);
        break;
    }
}

void IntruderDiamond::DrawRelativeAltitude(short hundredsOfFeet, COLORREF colour)
{
    const int v = hundredsOfFeet;
    char text[16];
    // The sign counts towards the width of 2 in the format, so a single digit would get no zero.
    // The other branch writes it: 5 gives "+05", -3 gives "-03" and 0 gives "+00", while 12 gives
    // "+12" here.
    if (std::abs(v) >= 10) {
        std::snprintf(text, sizeof text, "%+02d", v);
    } else {
        std::snprintf(text, sizeof text, v >= 0 ? "+0%d" : "-0%d", std::abs(v));
    }
    // At scale 1 the text starts 43 pixels above y_ for a higher intruder and 21 below it for a
    // lower or level one.
    const int top = v > 0 ? SaturatingAdd(y_, -(gapAbove_ + gapBelow_)) : SaturatingAdd(y_, gapBelow_);
    context_->DrawTextItem({SaturatingAdd(x_, -halfSize_), top, text, kBlack, colour, kItemFont160, kBlack});
}

void IntruderDiamond::DrawArrow(const TcasIntruder& intruder, COLORREF colour)
{
    const int h = arrowHalfHeight_;
    const int k = arrowHeadSize_;
    const int ax = SaturatingAdd(x_, arrowOffset_);
    // Climbing wins if both flags are set; with neither there is no arrow.
    if (intruder.raw[TcasIntruder::kClimbing]) {
        context_->DrawRadialLine({ax, SaturatingAdd(y_, h)}, arrowLength_, 0.0, thinPenWidth_, colour);
        const int tip = SaturatingAdd(y_, -h);
        context_->DrawTriangle({SaturatingAdd(ax, -k), SaturatingAdd(tip, -k), SaturatingAdd(ax, k), tip}, 4, colour);
    } else if (intruder.raw[TcasIntruder::kDescending]) {
        context_->DrawRadialLine({ax, SaturatingAdd(y_, -h)}, arrowLength_, 180.0, thinPenWidth_, colour);
        const int tip = SaturatingAdd(y_, h);
        context_->DrawTriangle({SaturatingAdd(ax, -k), tip, SaturatingAdd(ax, k), SaturatingAdd(tip, k)}, 5, colour);
    }
}

void IntruderDiamond::DrawLabel(const TcasIntruder& intruder)
{
    const auto label = ReadTextAt<TcasIntruder::kLabelSize>(&intruder, TcasIntruder::kLabel);
    char text[10];
    // At most nine characters and the terminator fit; a longer label is cut.
    std::snprintf(text, sizeof text, "%s", label.data());
    const int h = arrowHalfHeight_;
    // At scale 1 this is 67 pixels above y_, higher than the altitude text at 43.
    const int top = SaturatingAdd(y_, -(2 * halfSize_ + h + gapAbove_));
    context_->DrawTextItem({SaturatingAdd(x_, -h), top, text, kBlack, kCyan, kItemFont160, kBlack});
}

void IntruderDiamond::DrawLine(int x1, int y1, int x2, int y2)
{
    if (context_ == nullptr) {
        return;
    }
    context_->DrawLine({x1, y1, x2, y2}, thinPenWidth_, kBlue);
}
