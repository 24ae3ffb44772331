/*
 * Draws the range rings, their labels and the point symbols of the map, all around the map centre
 * in mapX_ and mapY_. SetSymbolSizes has to run first, since the symbol methods use the pixel
 * sizes it stores. Rings and ticks come from a radius and an angle through PolarToXY, while the
 * level arc, intercept and arrow start from a latitude and longitude that Project turns into
 * pixels. Drawing methods do nothing without a context, and those that need a projected point drop
 * it when the projection fails.
 */
#include "nd/MapDisplay.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/NdCommonBlock.h"

#include <cstring>

// A const at namespace scope has internal linkage by default; this extern declaration makes the
// string visible to other source files.
extern const char* const kRangeRingsRevision;
const char* const kRangeRingsRevision = "%Z% MapDisplay QN6115 DisplayRangeRings.cpp $Revision: 1.1 $";

namespace {


// Saturating sums keep a far-off point at the integer limit instead of letting it overflow to the
// other side.
DisplayPoint Offset(DisplayPoint centre, DisplayPoint offset)
{
    return {SaturatingAdd(centre.x, offset.x), SaturatingAdd(centre.y, offset.y)};
}

} // namespace

void MapDisplay::SetSymbolSizes(const NdPageInit& init)
{
    // The scale is held between 0 and 1, so symbols shrink on small pages but never grow past
    // their design size. Casts cut off fractions: at 0.5 the star's short arm is 2 and the level
    // arc's half-width 62.
    const double s = Limit(0.0, init.scale, 1.0);
    starLong_ = static_cast<int>(s * 10);
    starShort_ = static_cast<int>(s * 5);
    triangle_ = static_cast<int>(s * 5);
    crossHalf_ = static_cast<int>(s * 8);
    circleRadius_ = static_cast<int>(s * 6);
    s8_ = static_cast<int>(s * 8);
    spareSize_ = static_cast<int>(s * 15);
    levelArcHalfWidth_ = static_cast<int>(s * 250) / 2;
    levelArcHeight_ = static_cast<int>(s * 150);
    levelArcEndPlus_ = CBaseDisplay::PolarToXY(levelArcHeight_, 120.0 * kDegToRad);
    levelArcEndMinus_ = CBaseDisplay::PolarToXY(levelArcHeight_, -120.0 * kDegToRad);
    // Both limits are exclusive: 0.75 still gives a pen of 2, and 0.5 a pen of 1.
    symbolPen_ = s > 0.75 ? 3 : (s > 0.5 ? 2 : 1);
    pageX_ = init.left;
    pageY_ = init.top;
    approachLabel_.SetPosition(PlacementOn(init.context, s, pageX_, pageY_, 30.0, 5.0, 50.0, 0.0));
    intercept_.SetPosition(PlacementOn(init.context, s, pageX_, pageY_, 10.0, 5.0, 0.0, 0.0));
}

// The tick straddles the ring, reaching quarterHeight_ inwards and outwards, so its full length is
// twice that.
void MapDisplay::DrawRingTick(int ringRadius, double angleDegrees, COLORREF colour)
{
    if (!context_) {
        return;
    }
    const DisplayPoint centre{mapX_, mapY_};
    const double a = angleDegrees * kDegToRad;
    const DisplayPoint p1 = Offset(centre, CBaseDisplay::PolarToXY(static_cast<double>(ringRadius) + quarterHeight_, a));
    const DisplayPoint p2 = Offset(centre, CBaseDisplay::PolarToXY(static_cast<double>(ringRadius) - quarterHeight_, a));
    context_->DrawLine({p1.x, p1.y, p2.x, p2.y}, 2, colour);
}

void MapDisplay::DrawSmallRangeRing(int divisor, COLORREF colour)
{
    // A divisor of zero or less means the full map radius, which also avoids dividing by zero. The
    // ring is only suggested, by twelve ticks 30 degrees apart.
    const int r = divisor > 0 ? mapRadius_ / divisor : mapRadius_;
    for (int angle = 0; angle < 360; angle += 30) {
        DrawRingTick(r, angle, colour);
    }
}

void MapDisplay::DrawRoseRing(int divisor, COLORREF colour)
{
    if (!context_) {
        return;
    }
    const int r = divisor > 0 ? mapRadius_ / divisor : mapRadius_;
    const DisplayRect square{SaturatingAdd(mapX_, -r), SaturatingAdd(mapY_, -r), SaturatingAdd(mapX_, r),
                             SaturatingAdd(mapY_, r)};
    const DisplayPoint bottom{mapX_, SaturatingAdd(mapY_, r)};
    // The same point as start and end asks for the whole circle and not a part of it.
    context_->DrawArcColour(square, bottom, bottom, 1, colour);
}

void MapDisplay::DrawArcInnerTicks(int divisor, COLORREF colour)
{
    const int r = divisor > 0 ? mapRadius_ / divisor : mapRadius_;
    // Both limits are included, so there are five ticks: 120, 150, 180, 210 and 240 degrees.
    for (int angle = 120; angle <= 240; angle += 30) {
        DrawRingTick(r, angle, colour);
    }
}

// Works out the label offsets and the decimal texts ahead of time. DrawArcRings calls it while
// arcLabelsPrepared_ is false, so the offsets belong to the radius of that call. Dividing before
// multiplying keeps the rings evenly spaced: radius 403 gives 100, 200 and 300.
void MapDisplay::PrepareArcRingLabels(int mapRadius)
{
    for (int k = 3; k >= 1; --k) {
        arcLabelOffsets_[k] = CBaseDisplay::PolarToXY(static_cast<double>(mapRadius / 4 * k), 125.0 * kDegToRad);
    }
    const char* texts[4] = {"0.0", "2.5", "5.0", "7.5"};
    for (int k = 0; k < 4; ++k) {
        SafeStrCopy(arcLabelTexts_[k], texts[k], sizeof arcLabelTexts_[k]);
    }
    arcLabelsPrepared_ = true;
}

void MapDisplay::DrawArcRings(int rangeNm, int mapRadius, COLORREF colour)
{
    if (!context_) {
        return;
    }
    if (!arcLabelsPrepared_) {
        PrepareArcRingLabels(mapRadius);
    }
    context_->SetTransparentBkMode();
    const DisplayPoint centre{mapX_, mapY_};
    for (int k = 3; k >= 1; --k) {
        // At a range of 10 the innermost ring gives way to ticks and has no label, so the 2.5 text
        // shows only at other ranges below 11.
        if (rangeNm == 10 && k == 1) {
            DrawArcInnerTicks(4, colour);
            continue;
        }
        // This has to stay the same expression as in PrepareArcRingLabels, or the labels would
        // drift off their rings.
        const int r = mapRadius / 4 * k;
        const DisplayRect square{SaturatingAdd(mapX_, -r), SaturatingAdd(mapY_, -r), SaturatingAdd(mapX_, r),
                                 SaturatingAdd(mapY_, r)};
        context_->DrawArcColour(square, Offset(centre, CBaseDisplay::PolarToXY(r, 125.0 * kDegToRad)),
                                Offset(centre, CBaseDisplay::PolarToXY(r, -125.0 * kDegToRad)), 1, colour);
        char text[5];
        // Quarters of a short range need a decimal, so the prepared texts are used. Longer ranges
        // are computed: 40 gives 30, 20 and 10 from the outer ring inwards.
        if (rangeNm < 11) {
            SafeStrCopy(text, arcLabelTexts_[k], sizeof text);
        } else {
            SafeFormat(text, sizeof text, "%3d", rangeNm / 4 * k);
        }
        const DisplayPoint offset = arcLabelOffsets_[k];
        const int y = SaturatingAdd(mapY_, offset.y);
        // The same offset mirrored in x puts a label at each end of the arc.
        context_->DrawTextXY(SaturatingAdd(mapX_, -offset.x), y, text, kBlack, kCyan, kFontSmall);
        context_->DrawTextXY(SaturatingAdd(mapX_, offset.x), y, text, kBlack, kCyan, kFontSmall);
    }
    context_->SetOpaqueBkMode();
}

void MapDisplay::DrawRingLabel(int value, bool inner)
{
    // Values of 3 or less get no label at all.
    if (value <= 3 || !context_) {
        return;
    }
    char text[8];
    SafeFormat(text, sizeof text, "%3d", value);
    const int r = mapRadius_;
    // Positions are fractions of the radius, left of and below the centre. For a radius of 350 the
    // inner label is 50 left and 140 down, the outer one 116 left and 300 down.
    const int x = inner ? mapX_ - r / 7 : mapX_ - r / 3;
    const int y = inner ? mapY_ + r / 2 - r / 10 : mapY_ + r - r / 7;
    context_->SetTransparentBkMode();
    context_->DrawTextXY(x, y, text, kBlack, kCyan, kFontSmall);
    context_->SetOpaqueBkMode();
}

void MapDisplay::DrawAirportSymbol(int x, int y)
{
    DrawStar(x, y, kMagenta);
}

// Four strokes make eight arms. The offsets are added without saturation, so callers have to pass
// a position near the page.
void MapDisplay::DrawStar(int x, int y, COLORREF colour)
{
    if (!context_) {
        return;
    }
    const int l = starLong_;
    const int s = starShort_;
    context_->DrawLine({x - l, y, x + l, y}, symbolPen_, colour);
    context_->DrawLine({x, y - l, x, y + l}, symbolPen_, colour);
    context_->DrawLine({x - s, y - s, x + s, y + s}, symbolPen_, colour);
    context_->DrawLine({x - s, y + s, x + s, y - s}, symbolPen_, colour);
}

void MapDisplay::DrawTriangleSymbol(int x, int y, COLORREF colour)
{
    if (!context_) {
        return;
    }
    // The apex is t above the point and the base t below it, so the point lies half way up the
    // symbol.
    const int t = triangle_;
    context_->DrawLine({x, y - t, x + t, y + t}, symbolPen_, colour);
    context_->DrawLine({x, y - t, x - t, y + t}, symbolPen_, colour);
    context_->DrawLine({x - t, y + t, x + t, y + t}, symbolPen_, colour);
}

void MapDisplay::DrawCrossCircleSymbol(int x, int y, COLORREF colour)
{
    if (!context_) {
        return;
    }
    // At full scale the arms reach 8 pixels and the circle 6, so the cross sticks out of the
    // circle by 2.
    const int h = crossHalf_;
    context_->DrawLine({x, y - h, x, y + h}, symbolPen_, colour);
    context_->DrawLine({x - h, y, x + h, y}, symbolPen_, colour);
    context_->DrawCircle(x, y, circleRadius_, symbolPen_, colour);
}

void MapDisplay::DrawLevelArc()
{
    const float latitude = GetLevelArcLatitude();
    const float longitude = GetLevelArcLongitude();
    // Written as a negated comparison so that a NaN is turned away too; a plain greater-than test
    // would let it through.
    if (!(latitude <= NdCommonBlock::kNoLatitude) || !(longitude <= NdCommonBlock::kNoLongitude)) {
        return;
    }
    int x = 0;
    int y = 0;
    if (Project(latitude, longitude, x, y) && InClip(x, y)) {
        DrawLevelArcSymbol(x, y, kGreen);
    }
}

// The position gives only the height: the arc is always centred on the map's own x and always
// green. Its box starts at y, so the crown touches the projected point's level. At full scale the
// box is 250 by 150 and the end points are measured from 75 below y.
void MapDisplay::DrawLevelArcSymbol(int /*x*/, int y, COLORREF /*colour*/)
{
    if (!context_) {
        return;
    }
    const int middle = SaturatingAdd(y, levelArcHeight_ / 2);
    const DisplayRect rect{mapX_ - levelArcHalfWidth_, y, mapX_ + levelArcHalfWidth_, SaturatingAdd(y, levelArcHeight_)};
    const DisplayPoint start{mapX_ + levelArcEndPlus_.x, SaturatingAdd(middle, levelArcEndPlus_.y)};
    const DisplayPoint end{mapX_ + levelArcEndMinus_.x, SaturatingAdd(middle, levelArcEndMinus_.y)};
    context_->DrawArc(rect, start, end, thinPenWidth_, kGreen);
}

void MapDisplay::DrawApproachLabel()
{
    const int kind = ReadAt<int>(commonBlock_.raw, NdCommonBlock::kApproachKind);
    const auto ident = ReadTextAt<NdCommonBlock::kApproachIdentSize>(commonBlock_.raw, NdCommonBlock::kApproachIdent);
    char text[20];
    switch (kind) {
    case 1: SafeFormat(text, sizeof text, "ILS %s", ident.data()); break;
    case 2: SafeFormat(text, sizeof text, "VOR APP"); break;
    case 3: SafeFormat(text, sizeof text, "RNAV %s", ident.data()); break;
    // An unknown kind still yields a blank text, so the width and the right edge below are updated
    // in that case as well.
    default: SafeFormat(text, sizeof text, " "); break;
    }
    approachLabel_.DrawText(text, 17, kGreen);
    if (context_) {
        const int width = context_->TextWidth(kFontLarge, text);
        // The anchor is the middle of the text, so half the width lies to its right. Subtracting
        // width / 2 rounds that half up: 101 gives 51.
        approachLabelRight_ = SaturatingAdd(approachLabel_.GetTextAnchor().x, width - width / 2);
    }
}

void MapDisplay::DrawInterceptPoint()
{
    const float latitude = GetInterceptLatitude();
    const float longitude = GetInterceptLongitude();
    // Same guard as in DrawLevelArc: NaN and values above the limits both end here.
    if (!(latitude <= NdCommonBlock::kNoLatitude) || !(longitude <= NdCommonBlock::kNoLongitude)) {
        return;
    }
    int x = 0;
    int y = 0;
    if (Project(latitude, longitude, x, y) && InClip(x, y)) {
        DrawInterceptSymbol(x, y, GetSymbolColourFlag() ? kBlue : kWhite);
    }
}

void MapDisplay::DrawInterceptSymbol(int x, int y, COLORREF colour)
{
    // The flag is tested last, so a valid point inside the clip area still stays hidden while it
    // is clear.
    if (IsLateralModeFlagSet()) {
        intercept_.Draw(x, y, colour);
    }
}

void MapDisplay::DrawClimbDescentArrow()
{
    const int kind = GetArrowKind();
    int x = 0;
    int y = 0;
    // Project comes last because it fills x and y, which are used only if each test before it has
    // passed.
    if ((kind != 0 && kind != 1) || !context_ || !Project(GetArrowLatitude(), GetArrowLongitude(), x, y)) {
        return;
    }
    const auto at = [](int v, int d) { return SaturatingAdd(v, d); };
    context_->DrawLine({x, y, at(x, -15), y}, 2, kBlue);
    // Kind 0 starts 10 pixels lower and climbs to the level stroke; kind 1 starts 10 higher and
    // comes down to it. The last two lines form an arrowhead with its tip on the projected point.
    // These are fixed pixels, not scaled by SetSymbolSizes.
    context_->DrawLine({at(x, -30), at(y, kind == 0 ? 10 : -10), at(x, -15), y}, 2, kBlue);
    context_->DrawLine({x, y, at(x, -3), at(y, -3)}, 2, kBlue);
    context_->DrawLine({x, y, at(x, -3), at(y, 3)}, 2, kBlue);
}
