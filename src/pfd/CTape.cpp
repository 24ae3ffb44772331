#include "pfd/CTape.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% Tape QN-P-0001-03-1710 CTape.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% Tape QN-P-0001-03-1710 CTape.cpp $Revision: 1.1 $";

// Labels and ticks a pass may visit beyond what the span holds.
constexpr int kExtraSteps = 3;

bool InLabelPalette(COLORREF colour)
{
    switch (colour) {
    case 0x0000FF:
    case 0x00FF00:
    case 0x2D8DFB:
    case 0x46EBFF:
    case 0xD30ED3:
    case 0xFF0000:
    case 0xFFE682:
    case 0xFFFFFF:
        return true;
    default:
        return false;
    }
}

} // namespace

CTape::CTape(const char* sourceRevision, const char* headerRevision)
    : CBaseDisplayItem(sourceRevision, headerRevision)
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

CTape::~CTape() = default;

void CTape::SetRange(double minimum, double maximum)
{
    minimum_ = minimum;
    maximum_ = maximum;
}

void CTape::Layout()
{
    CalcBoundingRect(boundingRect_);
    tapeRect_ = boundingRect_;
    const int left = tapeRect_.left;
    const int top = tapeRect_.top;
    const int right = tapeRect_.right;
    const int bottom = tapeRect_.bottom;
    tapeWidth_ = SaturatingAdd(right, -left);
    tapeHeight_ = SaturatingAdd(bottom, -top);
    const int w = tapeWidth_;
    const int h = tapeHeight_;
    if (IsVertical()) {
        maskA_ = {SaturatingAdd(left, -(w / 7)), SaturatingAdd(top, -(h / 4)), SaturatingAdd(right, w / 10), top};
        maskB_ = {SaturatingAdd(left, -(w / 7)), bottom, SaturatingAdd(right, w / 10), SaturatingAdd(bottom, h / 4)};
    } else {
        maskA_ = {SaturatingAdd(left, -(w / 10)), top, left, bottom};
        maskB_ = {right, top, SaturatingAdd(right, w / 10), bottom};
    }

    int textWidth = 0;
    int textHeight = 0;
    if (context_) {
        const char* measured = std::strlen(name_) < 2 ? "XXX" : name_;
        textWidth = context_->TextWidth(kFontLargeDigits, measured);
        textHeight = context_->TextHeight(kFontLargeDigits, measured);
        if (measured != name_) {
            labelHeight_ = textHeight;
        }
    }
    namePosition_ = {SaturatingAdd(SaturatingAdd(left, w / 2), -(textWidth / 2)),
                     SaturatingAdd(SaturatingAdd(top, h / 2), -(textHeight / 2))};
}

void CTape::SetModeLeft()
{
    mode_ = kModeLeft;
    refX_ = edgeX_ = tapeRect_.left;
    refY_ = SaturatingAdd(tapeRect_.top, (SaturatingAdd(tapeRect_.bottom, -tapeRect_.top)) / 2);
    labelX_ = SaturatingAdd(tapeRect_.right, tapeWidth_ / 20);
}

void CTape::SetModeRight()
{
    mode_ = kModeRight;
    refX_ = edgeX_ = tapeRect_.right;
    refY_ = SaturatingAdd(tapeRect_.top, (SaturatingAdd(tapeRect_.bottom, -tapeRect_.top)) / 2);
    labelX_ = SaturatingAdd(tapeRect_.left, tapeWidth_ / 20);
}

void CTape::SetModeTop()
{
    mode_ = kModeTop;
    refX_ = SaturatingAdd(tapeRect_.left, (SaturatingAdd(tapeRect_.right, -tapeRect_.left)) / 2);
    refY_ = tapeRect_.top;
}

void CTape::SetModeBottom()
{
    mode_ = kModeBottom;
    refX_ = SaturatingAdd(tapeRect_.left, (SaturatingAdd(tapeRect_.right, -tapeRect_.left)) / 2);
    refY_ = tapeRect_.bottom;
}

void CTape::SetName(const char* name)
{
    if (name) {
        SafeStrCopy(name_, name, kNameLength);
    }
}

void CTape::SetScale(const TapeScale& scale)
{
    tapeScale_ = scale;
    tapeScale_.halfSpan = scale.span / 2.0;
    const int cross = IsVertical() ? tapeWidth_ : tapeHeight_;
    const int length = IsVertical() ? tapeHeight_ : tapeWidth_;
    majorTickLength_ = SaturateToInt(cross * tapeScale_.majorTickPercent / 100.0);
    minorTickLength_ = SaturateToInt(cross * tapeScale_.minorTickPercent / 100.0);
    unitsPerPixel_ = tapeScale_.span / length;
    pixelsPerLabelStep_ = SaturateToInt(tapeScale_.labelStep / unitsPerPixel_);
    pixelsPerTickStep_ = SaturateToInt(tapeScale_.tickStep / unitsPerPixel_);
    labelStepsInSpan_ = SaturateToInt(tapeScale_.span / tapeScale_.labelStep);
}

void CTape::SetColour(COLORREF colour)
{
    labelColour_ = colour;
    paletteColour_ = InLabelPalette(colour) ? colour : 0x0000FF;
}

int CTape::ValueToY(double value) const
{
    return SaturatingAdd(refY_, SaturateToInt((currentValue_ - value) / unitsPerPixel_));
}

int CTape::VerticalStepCount(double step) const
{
    if (!(step > 0.0)) {
        return -1;
    }
    const int n = SaturateToInt((topValue_ - refLabelValue_) / step);
    const int bound = SaturateToInt(tapeScale_.span / step) + kExtraSteps;
    return n < bound ? n : bound;
}

void CTape::Draw(double value)
{
    DrawBackground();
    currentValue_ = value;
    const TapeScale& s = tapeScale_;
    const double lower = value - s.halfSpan;
    const double upper = value + s.halfSpan;
    topValue_ = Limit(lower - s.tickStep, upper + s.tickStep, maximum_);
    bottomValue_ = Limit(minimum_, lower - s.tickStep, topValue_);

    if (IsVertical()) {
        refLabelValue_ = s.labelStep * std::trunc(lower / s.labelStep);
        refLabelY_ = SaturatingAdd(refY_, SaturateToInt((value - refLabelValue_) / unitsPerPixel_));
        refLabelX_ = refX_;
        if (refLabelValue_ >= s.referenceTickFloor) {
            DrawMajorTickAt(refLabelY_);
        }
        DrawVerticalLabels(true);
        DrawVerticalTicks();
    } else {
        refLabelValue_ = s.labelStep * std::trunc(value / s.labelStep);
        refLabelX_ = SaturatingAdd(refX_, -SaturateToInt((value - refLabelValue_) / unitsPerPixel_));
        refLabelY_ = refY_;
        DrawMajorTickAt(refLabelX_);
        DrawHorizontalLabels();
        DrawHorizontalTicks();
    }

    if (endMasks_) {
        DrawUpperMask();
        DrawLowerMask();
    }
}

void CTape::DrawBackground()
{
    if (context_) {
        context_->FillRect(tapeRect_, backgroundColour_);
    }
}

bool CTape::LabelShown(double value) const
{
    return bottomValue_ <= value && value <= topValue_;
}

void CTape::DrawVerticalLabels(bool draw)
{
    if (!draw) {
        return;
    }
    const double step = tapeScale_.labelStep;
    const int n = VerticalStepCount(step);
    for (int i = 0; i <= n; ++i) {
        const int y = SaturatingAdd(refLabelY_, -i * pixelsPerLabelStep_);
        const double v = refLabelValue_ + i * step;
        if (LabelShown(v)) {
            DrawMajorTickAt(y);
            DrawLabel(refLabelX_, y, v);
        }
    }
}

void CTape::DrawVerticalTicks()
{
    const double step = tapeScale_.tickStep;
    const int n = VerticalStepCount(step);
    int drawn = 0;
    for (int i = 0; i <= n; ++i) {
        const double v = refLabelValue_ + (i + 1) * step;
        if (bottomValue_ <= v && v <= topValue_) {
            // Each tick drawn is raised by one pixel more than the one before.
            const int y = SaturatingAdd(refLabelY_, -(i * pixelsPerTickStep_ + pixelsPerTickStep_ + drawn));
            DrawMinorTickAt(y);
            ++drawn;
        }
    }
}

void CTape::DrawLabel(int /*x*/, int y, double value)
{
    if (!context_) {
        return;
    }
    const int n = TruncateShown(value);
    switch (tapeScale_.digits) {
    case 1: SafeFormat(text_, kTextLength, "%01d", n); break;
    case 3: SafeFormat(text_, kTextLength, "% 2d", n); break;
    case 4: SafeFormat(text_, kTextLength, "% 3d", n); break;
    case 5: SafeFormat(text_, kTextLength, "% 4d", n); break;
    case 6: SafeFormat(text_, kTextLength, "% 5d", n); break;
    default: SafeStrCopy(text_, "----", kTextLength); break;
    }
    const int top = SaturatingAdd(y, -(labelHeight_ / 2));
    if (top < SaturatingAdd(maskB_.bottom, -(tapeHeight_ / 10)) && top > maskA_.top &&
        value > tapeScale_.labelFloor) {
        context_->DrawTextAt({labelX_, top}, text_, backgroundColour_, paletteColour_, kFontLargeDigits);
    }
}

void CTape::DrawHorizontalLabels()
{
    const int y = SaturatingAdd(SaturatingAdd(refY_, majorTickLength_), ScaleLength(4));
    for (int i = 0; i <= labelStepsInSpan_; ++i) {
        const int x = SaturatingAdd(refLabelX_, i * pixelsPerLabelStep_);
        if (x < tapeRect_.right) {
            DrawMajorTickAt(x);
            DrawLabel(x, y, refLabelValue_ + i * tapeScale_.labelStep);
        }
    }
    for (int i = 0; i <= labelStepsInSpan_; ++i) {
        const int x = SaturatingAdd(refLabelX_, -i * pixelsPerLabelStep_);
        if (x > tapeRect_.left) {
            DrawMajorTickAt(x);
            DrawLabel(x, y, refLabelValue_ - i * tapeScale_.labelStep);
        }
    }
}

void CTape::DrawHorizontalTicks()
{
    for (int i = 0; i <= labelStepsInSpan_; ++i) {
        const int right = SaturatingAdd(refLabelX_, i * pixelsPerLabelStep_ + pixelsPerTickStep_);
        if (right < tapeRect_.right) {
            DrawMinorTickAt(right);
        }
        const int left = SaturatingAdd(refLabelX_, -(i * pixelsPerLabelStep_ + pixelsPerTickStep_));
        if (left > tapeRect_.left) {
            DrawMinorTickAt(left);
        }
    }
}

void CTape::DrawMajorTickAt(int position)
{
    DrawTick(position, majorTickLength_, majorTickColour_);
}

void CTape::DrawMinorTickAt(int position)
{
    DrawTick(position, minorTickLength_, minorTickColour_);
}

void CTape::DrawTick(int position, int length, COLORREF colour)
{
    if (!context_) {
        return;
    }
    if (IsVertical()) {
        const int d = mode_ == kModeLeft ? 1 : -1;
        context_->DrawLine({refX_, position, SaturatingAdd(edgeX_, d * length), position}, thinPenWidth_, colour);
    } else {
        const int end = mode_ == kModeTop ? SaturatingAdd(refY_, length) : SaturatingAdd(refY_, -length);
        context_->DrawLine({position, refY_, position, end}, thinPenWidth_, colour);
    }
}

void CTape::DrawFailed()
{
    if (!context_) {
        return;
    }
    context_->FillRect(tapeRect_, backgroundColour_);
    DrawOutline();
    context_->DrawLinedText(namePosition_.x, namePosition_.y, name_, kBlack, kRed, kItemFont213);
}

void CTape::FillMask(const DisplayRect& mask)
{
    const DisplayRect clipped = {std::max(mask.left, maskLimit_.left), std::max(mask.top, maskLimit_.top),
                                 std::min(mask.right, maskLimit_.right), std::min(mask.bottom, maskLimit_.bottom)};
    if (context_ && clipped.left < clipped.right && clipped.top < clipped.bottom) {
        context_->FillRect(clipped, kBlack);
    }
}

void CTape::DrawUpperMask()
{
    FillMask(maskA_);
}

void CTape::DrawLowerMask()
{
    FillMask(maskB_);
}

void CTape::DrawLeftEdge(COLORREF colour)
{
    if (context_) {
        context_->DrawLine({tapeRect_.left, tapeRect_.top, tapeRect_.left, tapeRect_.bottom}, thinPenWidth_, colour);
    }
}

void CTape::DrawRightEdge(COLORREF colour)
{
    if (context_) {
        context_->DrawLine({tapeRect_.right, tapeRect_.top, tapeRect_.right, tapeRect_.bottom}, thinPenWidth_,
                           colour);
    }
}

void CTape::DrawTopEdge(COLORREF colour)
{
    if (context_) {
        const int end = SaturatingAdd(tapeRect_.right, tapeWidth_ / 5);
        context_->DrawLine({tapeRect_.left, tapeRect_.top, end, tapeRect_.top}, thinPenWidth_, colour);
    }
}

void CTape::DrawBottomEdge(COLORREF colour)
{
    if (context_) {
        const int end = SaturatingAdd(tapeRect_.right, tapeWidth_ / 5);
        context_->DrawLine({tapeRect_.left, tapeRect_.bottom, end, tapeRect_.bottom}, thinPenWidth_, colour);
    }
}
