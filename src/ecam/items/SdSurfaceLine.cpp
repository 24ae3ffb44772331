/*
 * Draws a vertical control-surface scale with a triangular index at the surface position. Layout
 * stores the fixed geometry, and IndexY converts a position to a height at draw time. The public
 * draw methods check the context, paint the scale and then the index on top; the private helpers
 * rely on that check. Update and UpdatePlain go through Finish, which can show "XX" instead of the
 * index.
 */
#include "ecam/items/SdSurfaceLine.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% SdSurfaceLine QN-P-0001-03-1155 SdSurfaceLine.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SdSurfaceLine QN-P-0001-03-1155 SdSurfaceLine.cpp $Revision: 1.1 $";

} // namespace

SdSurfaceLine::SdSurfaceLine() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

SdSurfaceLine::~SdSurfaceLine() = default;

void SdSurfaceLine::Layout()
{
    DisplayPoint top;
    GetTopCentre(top);
    const int cx = top.x;
    const int t = rect_.top;
    const int b = rect_.bottom;
    const int h = SaturatingSpan(t, b);
    const int s3 = ScaleLength(3);
    const int s4 = ScaleLength(4);
    const int s6 = ScaleLength(6);
    const int s8 = ScaleLength(8);
    const int s12 = ScaleLength(12);
    const int s20 = ScaleLength(20);
    // Five percent of the height in whole pixels: a height of 150 gives 7.
    const int endBox = h * 5 / 100;

    frame_ = rect_;
    halfHeight_ = h / 2;
    scaleCentreY_ = SaturatingAdd(t, halfHeight_);
    scaleLine_ = {cx, t, cx, b};
    topEndBox_ = {cx - s3, t, cx + s3, t + endBox};
    bottomEndBox_ = {cx - s3, b - endBox, cx + s3, b};
    // The zero heights are placeholders that DrawLeftIndex and DrawRightIndex overwrite on each
    // call.
    leftIndex_ = {cx - s20, 0, cx, 0};
    rightIndex_ = {cx, 0, cx + s20, 0};
    indexHalfHeight_ = s8;
    topLeftBox_ = {cx - s6, t - s12, cx, t + s4};
    bottomLeftBox_ = {cx - s6, b, cx, b + s8};
    topRightBox_ = {cx + s6, t - s12, cx, t + s4};
    bottomRightBox_ = {cx + s6, b, cx, b + s8};
    sideX_ = leftHand_ ? cx - s6 : cx + s6;
}

// The mark stays in force for later draws and is shown by Update, not by the plain scale.
SdSurfaceLine& SdSurfaceLine::SetMark(double position)
{
    markSet_ = true;
    mark_ = static_cast<float>(position);
    return *this;
}

SdSurfaceLine& SdSurfaceLine::SetLeftHand()
{
    leftHand_ = true;
    return *this;
}

SdSurfaceLine& SdSurfaceLine::SetRightHand()
{
    leftHand_ = false;
    return *this;
}

// Positive positions lie above the centre. For a scale from 100 to 300, halfHeight_ is 100 and the
// centre 200, so 0.5 gives 150 and -1 gives 300. The position is not limited, so a value beyond 1
// lands outside the scale.
int SdSurfaceLine::IndexY(double position) const
{
    return SaturatingSpan(SaturateToInt(static_cast<double>(halfHeight_) * position), scaleCentreY_);
}

void SdSurfaceLine::Line(const DisplayLine& line, COLORREF colour)
{
    context_->DrawLine(line, thinPenWidth_, colour);
}

void SdSurfaceLine::DrawPlainScale(COLORREF colour)
{
    Line(scaleLine_, colour);
    context_->DrawRectOutline(topEndBox_, 1, kWhite);
    context_->DrawRectOutline(bottomEndBox_, 1, kWhite);
}

void SdSurfaceLine::DrawMarkedScale(COLORREF colour)
{
    const int cx = scaleLine_.x1;
    const int s6 = ScaleLength(6);
    // Worked out again here so that a change of hand after Layout takes effect at the next draw.
    sideX_ = leftHand_ ? cx - s6 : cx + s6;
    neutralTick_ = {cx, scaleCentreY_, sideX_, scaleCentreY_};
    const int markY = IndexY(mark_);
    markTick_ = {cx, markY, sideX_, markY};
    Line(scaleLine_, colour);
    context_->DrawRectOutline(leftHand_ ? topLeftBox_ : topRightBox_, thinPenWidth_, kWhite);
    context_->DrawRectOutline(leftHand_ ? bottomLeftBox_ : bottomRightBox_, thinPenWidth_, kWhite);
    // The neutral tick is always drawn, the mark tick only once SetMark has been called.
    Line(neutralTick_, colour);
    if (markSet_) {
        Line(markTick_, colour);
    }
}

// Draws an open-ended shape as three lines: a vertical base at baseX and two sides meeting on the
// scale. With baseX 80, scale at 100, y 150 and half height 8, the base runs from 142 to 158 and
// the tip is at (100, 150).
void SdSurfaceLine::DrawIndex(int baseX, double position)
{
    const int cx = scaleLine_.x1;
    const int y = IndexY(position);
    const int top = SaturatingAdd(y, -indexHalfHeight_);
    const int bottom = SaturatingAdd(y, indexHalfHeight_);
    Line({baseX, top, baseX, bottom}, kGreen);
    Line({baseX, top, cx, y}, kGreen);
    Line({baseX, bottom, cx, y}, kGreen);
}

void SdSurfaceLine::DrawLeftIndex(double position)
{
    leftIndex_.y1 = leftIndex_.y2 = IndexY(position);
    DrawIndex(leftIndex_.x1, position);
}

void SdSurfaceLine::DrawRightIndex(double position)
{
    rightIndex_.y1 = rightIndex_.y2 = IndexY(position);
    DrawIndex(rightIndex_.x2, position);
}

void SdSurfaceLine::DrawXx(int x)
{
    // The text sits at the middle of the scale, whatever the last position was.
    context_->DrawTextXY(x, scaleCentreY_, "XX", kBlack, kAmber, kXxFont);
}

void SdSurfaceLine::DrawPosition(float position, int /*unused*/)
{
    if (context_ == nullptr) {
        return;
    }
    DrawPlainScale(kWhite);
    // The index is on the same side as the hand here, the opposite of what Finish does, because
    // this scale carries no side marks.
    if (leftHand_) {
        DrawLeftIndex(position);
    } else {
        DrawRightIndex(position);
    }
}

void SdSurfaceLine::DrawTwo(float leftPosition, float rightPosition, int /*unused*/)
{
    if (context_ == nullptr) {
        return;
    }
    DrawPlainScale(kWhite);
    DrawLeftIndex(leftPosition);
    DrawRightIndex(rightPosition);
}

// The index and the lost-position text sit on the side away from the marks.
void SdSurfaceLine::Finish(float position, int status, bool /*valid*/)
{
    const int cx = scaleLine_.x1;
    if (leftHand_) {
        // Status 1 replaces the index with the text; any other status draws the index, even when
        // the value is flagged invalid.
        if (status == 1) {
            DrawXx(cx + ScaleLength(10));
        } else {
            DrawRightIndex(position);
        }
    } else {
        if (status == 1) {
            // The net offset at scale 1 is 20 - 50, so the text begins 30 pixels left of the scale
            // line.
            DrawXx(cx + ScaleLength(20) - ScaleLength(50));
        } else {
            DrawLeftIndex(position);
        }
    }
}

void SdSurfaceLine::Update(float position, int /*unused1*/, int /*unused2*/, int status, bool valid)
{
    if (context_ == nullptr) {
        return;
    }
    // Validity affects the colour of the scale line and ticks; the end boxes stay white and the
    // index green.
    DrawMarkedScale(valid ? kWhite : kAmber);
    Finish(position, status, valid);
}

void SdSurfaceLine::UpdatePlain(float position, int /*unused1*/, int /*unused2*/, int status, bool valid)
{
    if (context_ == nullptr) {
        return;
    }
    // Without side marks, the hand still decides on which side Finish puts the index.
    DrawPlainScale(valid ? kWhite : kAmber);
    Finish(position, status, valid);
}
