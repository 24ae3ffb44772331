#include "pfd/CSpdTape.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/PfdRecord.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% SpdTape QN-P-0001-03-1711 CSpdTape.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SpdTape QN-P-0001-03-1711 CSpdTape.cpp $Revision: 1.1 $";

constexpr double kSixKnots = 6.0 * kMetresPerSecondPerKnot;
constexpr double kMinimumSpeed = 30.0;
constexpr double kMaximumSpeed = 500.0;
constexpr double kHalfWindow = 40.0;
constexpr double kTimerStep = 0.033;

constexpr TapeScale kSpeedScale = {80.0, 20.0, 10.0, 0.0, 500.0, 0.0, 40.0, 20.0, 40.0, 3};

} // namespace

CSpdTape::CSpdTape() : CTape(kRevisionSource, kRevisionHeader)
{
    SetRange(kMinimumSpeed, kMaximumSpeed);
}

CSpdTape::~CSpdTape() = default;

void CSpdTape::Layout()
{
    CTape::Layout();
    SetScale(kSpeedScale);
    SetModeRight();
    SetBackgroundColour(kGrey);
    SetMajorTickColour(kWhite);
    SetMinorTickColour(kWhite);
    SetColour(kWhite);

    const int w = tapeWidth_;
    const int h = tapeHeight_;
    targetLength_ = ScaleLength(24);
    targetHalfWidth_ = ScaleLength(12);
    trendHeadHeight_ = ScaleLength(15);
    trendHalfWidth_ = ScaleLength(6);
    equalsHalfLength_ = ScaleLength(12);
    equalsHalfGap_ = ScaleLength(6);
    referenceWidth_ = ScaleLength(16);
    referenceHalfHeight_ = ScaleLength(6);
    barberSegment_ = LimitInt(2, h / 40, h);
    bandWide_ = LimitInt(2, w / 5, w);
    bandMiddle_ = LimitInt(2, w / 8, w);
    bandNarrow_ = LimitInt(2, w / 11, w);
    markerTickLeft_ = SaturatingAdd(tapeRect_.right, -ScaleLength(1));
    markerTickRight_ = SaturatingAdd(tapeRect_.right, ScaleLength(20));
    firstMarkerTextPosition_ = {SaturatingAdd(tapeRect_.right, ScaleLength(20)),
                                SaturatingAdd(tapeRect_.top, ScaleLength(50))};
    GetTopCentre(topCentre_);
    GetBottomCentre(bottomCentre_);
}

CSpdTape::SpeedY CSpdTape::SpeedToY(double v, double s) const
{
    SpeedY out;
    const double r = (v - s) / tapeScale_.span;
    if (r > 0.5) {
        out = {kBelow, tapeRect_.bottom, -2};
    } else if (r < -0.5) {
        out = {kAbove, tapeRect_.top, -1};
    } else if (r == r) {
        const int y = SaturatingAdd(refY_, SaturateToInt((v - s) / unitsPerPixel_));
        out = {kOnScale, y, y};
    } else {
        out = {kUnknown, 0, -3};
    }
    return out;
}

void CSpdTape::Update(const PfdRecord* record)
{
    if (!record || !context_) {
        return;
    }
    if (firstUpdate_) {
        firstUpdate_ = false;
        textHeight_ = context_->TextHeight(kFontLarge, "0.99");
        const int textWidth = context_->TextWidth(kFontLarge, "0.99");
        topTextPosition_ = {SaturatingAdd(topCentre_.x, -(textWidth / 2)),
                            SaturatingAdd(tapeRect_.top, -(thickPenWidth_ + textHeight_))};
        machTextPosition_ = {SaturatingAdd(bottomCentre_.x, -(textHeight_ / 2)),
                             SaturatingAdd(tapeRect_.bottom, textHeight_ / 2)};
    }

    speed_ = ReadAt<float>(record, PfdRecord::kAirspeed);
    speedFailed_ = ReadAt<int>(record, PfdRecord::kAirspeedStatus);
    trendSpeed_ = ReadAt<float>(record, PfdRecord::kTrendSpeed);
    trendHidden_ = ReadAt<int>(record, PfdRecord::kTrendSpeedHidden);
    mach_ = ReadAt<float>(record, PfdRecord::kMach);
    machStatus_ = ReadAt<int>(record, PfdRecord::kMachStatus);
    highSpeed_ = ReadAt<float>(record, PfdRecord::kHighSpeedLimit);
    highSpeedHidden_ = ReadAt<int>(record, PfdRecord::kHighSpeedHidden);
    lowSpeedA_ = ReadAt<float>(record, PfdRecord::kLowSpeedA);
    lowSpeedC_ = ReadAt<float>(record, PfdRecord::kLowSpeedC);
    lowSpeedB_ = ReadAt<float>(record, PfdRecord::kLowSpeedB);
    threeValueForm_ = ReadAt<unsigned char>(record, PfdRecord::kLowSpeedForm);
    lowSpeedShown_ = ReadAt<unsigned char>(record, PfdRecord::kLowSpeedBands);
    phaseReset_ = ReadAt<unsigned char>(record, PfdRecord::kSpeedPhaseReset);
    managedTarget1_ = ReadAt<unsigned short>(record, PfdRecord::kManagedTarget1);
    managedTarget2_ = ReadAt<unsigned short>(record, PfdRecord::kManagedTarget2);
    managedShown_ = ReadAt<unsigned char>(record, PfdRecord::kManagedTargetsShown);
    selectedMach_ = ReadAt<unsigned short>(record, PfdRecord::kSelectedMach);
    selectedSpeed_ = ReadAt<unsigned short>(record, PfdRecord::kSelectedSpeed);
    selectedValid_ = ReadAt<unsigned char>(record, PfdRecord::kSelectedSpeedValid);
    targetManaged_ = ReadAt<unsigned char>(record, PfdRecord::kSpeedTargetColour);

    // The phase is chosen on the timer as it stood before this update's step.
    if (phaseReset_) {
        markerTimer_ = 0.0;
    }
    if (markerTimer_ < 2.0) {
        markerValues_[0] = ReadAt<float>(record, PfdRecord::kCharacteristicSpeed1);
        markerValues_[1] = ReadAt<float>(record, PfdRecord::kCharacteristicSpeed2);
    } else {
        markerValues_[2] = ReadAt<float>(record, PfdRecord::kCharacteristicSpeed4);
        markerValues_[3] = ReadAt<float>(record, PfdRecord::kCharacteristicSpeed1);
        markerValues_[4] = ReadAt<float>(record, PfdRecord::kCharacteristicSpeed2);
        markerValues_[5] = ReadAt<float>(record, PfdRecord::kCharacteristicSpeed3);
    }
    markerValues_[6] = highSpeed_ + kSixKnots;
    if (!phaseReset_) {
        markerTimer_ += kTimerStep;
    }

    DrawOutline();

    const double knots = speed_ * kKnotsPerMetrePerSecond;
    if (speedFailed_ != 0 || knots != knots) {
        DrawFailed();
        DrawMarkers(0.0);
        DrawText(topTextPosition_, "SEL SPD", kRed);
        DrawText(machTextPosition_, "MACH", kRed);
        return;
    }

    const double v = Limit(kMinimumSpeed, knots, kMaximumSpeed);
    DrawHighSpeedBand(v);
    DrawLowSpeedBands(v);
    CTape::Draw(v);
    DrawMarkers(v);
    DrawUpperMask();
    DrawLowerMask();
    DrawSpeedReference();
    if (managedShown_ != 0 && phaseReset_ == 0) {
        DrawManagedTargets(v);
    } else {
        DrawSelectedTarget(v);
    }
    DrawTrendArrow(v);
    DrawMach();
    DrawRightEdge(kWhite);
    DrawTopEdge(kWhite);
    DrawBottomEdge(kWhite);
}

void CSpdTape::DrawText(DisplayPoint p, const char* text, COLORREF colour)
{
    context_->DrawTextAt(p, text, kBlack, colour, kFontLarge);
}

// ---- Bands ------------------------------------------------------------------

int CSpdTape::BarberPoleUp(const DisplayRect& rect, COLORREF first, COLORREF second)
{
    if (rect.top > rect.bottom || rect.top < 0) {
        return 0;
    }
    const int s = barberSegment_;
    int whole = 0;
    int y = rect.bottom;
    while (y - s >= rect.top) {
        context_->FillRect({rect.left, y - s, rect.right, y}, whole % 2 == 0 ? first : second);
        y -= s;
        ++whole;
    }
    if (y > rect.top) {
        context_->FillRect({rect.left, rect.top, rect.right, y}, whole % 2 == 0 ? first : second);
    }
    return whole;
}

int CSpdTape::BarberPoleDown(const DisplayRect& rect, COLORREF first, COLORREF second)
{
    if (rect.top > rect.bottom || rect.top < 0) {
        return 0;
    }
    const int s = barberSegment_;
    int whole = 0;
    int y = rect.top;
    while (y + s <= rect.bottom) {
        context_->FillRect({rect.left, y, rect.right, y + s}, whole % 2 == 0 ? first : second);
        y += s;
        ++whole;
    }
    if (y < rect.bottom) {
        context_->FillRect({rect.left, y, rect.right, rect.bottom}, whole % 2 == 0 ? first : second);
    }
    return whole;
}

void CSpdTape::DrawHighSpeedBand(double v)
{
    if (highSpeedHidden_ != 0) {
        return;
    }
    const SpeedY s = SpeedToY(v, highSpeed_ * kKnotsPerMetrePerSecondF);
    if (s.where == kAbove || s.where == kUnknown) {
        return;
    }
    const int right = tapeRect_.right;
    const int outer = SaturatingAdd(right, bandWide_);
    if (BarberPoleUp({right, tapeRect_.top, outer, s.y}, kRed, kBlack) > 0) {
        context_->DrawLine({outer, s.y, outer, tapeRect_.top}, thinPenWidth_, kRed);
    }
}

void CSpdTape::DrawLowSpeedBands(double v)
{
    if (lowSpeedShown_ == 0 || markerTimer_ < 2.0) {
        return;
    }
    const SpeedY a = SpeedToY(v, lowSpeedA_ * kKnotsPerMetrePerSecondF);
    const SpeedY b = SpeedToY(v, lowSpeedB_ * kKnotsPerMetrePerSecondF);
    const SpeedY c = SpeedToY(v, lowSpeedC_ * kKnotsPerMetrePerSecondF);
    if (a.where == kBelow || a.where == kUnknown) {
        return;
    }
    const int right = tapeRect_.right;
    const int top = tapeRect_.top;
    const int bottom = tapeRect_.bottom;
    const int wide = SaturatingAdd(right, bandWide_);
    const int middle = SaturatingAdd(right, bandMiddle_);

    if (threeValueForm_ == 0) {
        context_->DrawLine({right, a.y, middle, a.y}, thinPenWidth_, kAmber);
        context_->DrawLine({middle, a.y, middle, bottom}, thinPenWidth_, kAmber);
        if (b.where != kBelow && b.where != kUnknown) {
            const int yb = b.y > top ? b.y : top;
            BarberPoleDown({right, yb, wide, bottom}, kRed, kBlack);
            context_->DrawLine({wide, yb, wide, bottom}, thinPenWidth_, kRed);
        }
        return;
    }

    // The three-value form works on the raw positions: off-scale values are
    // -1 (above) and -2 (below) and fail the tests below.
    if (markerTimer_ < 10.0) {
        return;
    }
    BarberPoleDown({right, c.raw, middle, b.raw > bottom ? b.raw : bottom}, kAmber, kBlack);
    if (c.raw > 0) {
        const int x = SaturatingAdd(middle, ScaleLength(1));
        const int from = c.raw > top ? c.raw : top;
        int to = b.raw < bottom ? b.raw : bottom;
        if (to < 1) {
            to = bottom;
        }
        context_->DrawLine({x, from, x, to}, thinPenWidth_, kAmber);
    }
    if (a.raw > 0) {
        const int y = a.raw > top ? a.raw : top;
        const int x = SaturatingAdd(right, bandNarrow_);
        int to = c.raw < bottom ? c.raw : bottom;
        if (to < 1) {
            to = bottom;
        }
        context_->DrawLine({right, y, x, y}, thinPenWidth_, kAmber);
        context_->DrawLine({x, y, x, to}, thinPenWidth_, kAmber);
    }
    if (b.raw >= 0 && b.raw <= bottom) {
        context_->FillRect({right, b.raw, wide, bottom}, kRed);
    }
}

// ---- Markers ----------------------------------------------------------------

void CSpdTape::DrawMarkers(double v)
{
    if (markerTimer_ < 1.0) {
        DrawMarker(v, {0, '1', 0, kCyan, true});
        DrawMarker(v, {1, 'O', 0, kCyan, false});
    } else {
        DrawMarker(v, {2, '=', -ScaleLength(15), kAmber, false});
        DrawMarker(v, {3, '#', -ScaleLength(8), kGreen, false});
        DrawMarker(v, {4, 'F', ScaleLength(15), kGreen, false});
        DrawMarker(v, {5, 'S', ScaleLength(15), kGreen, false});
        DrawMarker(v, {6, '=', -ScaleLength(15), kGreen, false});
    }
}

void CSpdTape::DrawMarker(double v, const Marker& marker)
{
    const double value = markerValues_[marker.slot];
    if (!(value > 1.0)) {
        return;
    }
    const double knots = value * kKnotsPerMetrePerSecond;
    if (!(knots > v - kHalfWindow && knots < v + kHalfWindow)) {
        const DisplayPoint p = firstMarkerTextPosition_;
        if (marker.hasText && p.x > 0 && p.y > 0) {
            SafeFormat(buffer_, kTextLength, "%3d", TruncateShown(knots));
            DrawText({p.x, SaturatingAdd(p.y, -24)}, buffer_, marker.colour);
        }
        return;
    }
    const int x = SaturatingAdd(tapeRect_.right, marker.offset);
    const int y = SpeedToY(v, knots).y;
    switch (marker.symbol) {
    case '=': {
        const COLORREF colour = marker.colour == kAmber ? kAmber : kGreen;
        const int x1 = SaturatingAdd(x, -equalsHalfLength_);
        const int x2 = SaturatingAdd(x, equalsHalfLength_);
        context_->DrawLine({x1, y - equalsHalfGap_, x2, y - equalsHalfGap_}, thinPenWidth_, colour);
        context_->DrawLine({x1, y + equalsHalfGap_, x2, y + equalsHalfGap_}, thinPenWidth_, colour);
        break;
    }
    case '#':
        context_->DrawTextTransparent(x, y, "O ", kGreen, kFontLarge);
        break;
    default: {
        const char text[2] = {marker.symbol, '\0'};
        context_->DrawLine({markerTickLeft_, y, markerTickRight_, y}, 1, marker.colour);
        DrawText({x, y - textHeight_ / 2}, text, marker.colour);
        break;
    }
    }
}

// ---- Symbols ----------------------------------------------------------------

void CSpdTape::DrawSpeedReference()
{
    const int right = tapeRect_.right;
    const int y = refY_;
    const int inner = SaturatingAdd(right, -(tapeWidth_ / 3));
    context_->DrawLine({right, y, inner, y}, thickPenWidth_, kYellow);
    context_->DrawLine({inner, y, tapeRect_.left, y}, thinPenWidth_, kYellow);
    context_->DrawTriangle({right, y - referenceHalfHeight_, SaturatingAdd(right, referenceWidth_),
                            y + referenceHalfHeight_},
                           9, kYellow);
}

void CSpdTape::DrawSelectedTarget(double v)
{
    const COLORREF colour = targetManaged_ ? kMagenta : kCyan;
    const double t = selectedSpeed_ > kMaximumSpeed ? kMaximumSpeed : selectedSpeed_;
    if (t > v - kHalfWindow && t < v + kHalfWindow && selectedValid_ != 0) {
        const int y = SpeedToY(v, t).y;
        context_->DrawArrowHead(tapeRect_.right, y, thinPenWidth_, targetLength_, targetHalfWidth_, colour);
        return;
    }
    if (selectedValid_ == 0) {
        DrawText(topTextPosition_, "SEL SPD", kRed);
        return;
    }
    if (selectedMach_ != 0) {
        char digits[8];
        SafeFormat(digits, sizeof digits, "%d", selectedMach_);
        // "0." and the first two digits as they come: 72 gives 0.72, 5 gives 0.5.
        SafeFormat(buffer_, kTextLength, "0.%c%c", digits[0], digits[1]);
    } else {
        SafeFormat(buffer_, kTextLength, "%03d", TruncateShown(t));
    }
    DrawText(topTextPosition_, buffer_, colour);
}

void CSpdTape::DrawManagedTargets(double v)
{
    bool target1HiddenBelow = false;
    bool target2HiddenAbove = false;

    const SpeedY s1 = SpeedToY(v, managedTarget1_);
    if (s1.where == kBelow) {
        target1HiddenBelow = true;
    } else {
        const int y = s1.where == kAbove ? rect_.top : s1.y;
        context_->DrawArrowHeadDir(true, tapeRect_.right, y, thickPenWidth_, targetLength_, targetHalfWidth_,
                                   kMagenta);
    }

    const SpeedY s2 = SpeedToY(v, managedTarget2_);
    if (s2.where == kAbove) {
        target2HiddenAbove = true;
    } else {
        const int y = s2.where == kBelow ? rect_.bottom : s2.y;
        context_->DrawArrowHeadDir(false, tapeRect_.right, y, thickPenWidth_, targetLength_, targetHalfWidth_,
                                   kMagenta);
    }

    if (target2HiddenAbove) {
        SafeFormat(buffer_, kTextLength, "%03d", managedTarget2_);
        DrawText(topTextPosition_, buffer_, kMagenta);
    } else if (target1HiddenBelow) {
        SafeFormat(buffer_, kTextLength, "%03d", managedTarget1_);
        DrawText(topTextPosition_, buffer_, kMagenta);
    }
}

void CSpdTape::DrawTrendArrow(double v)
{
    if (trendHidden_ != 0) {
        return;
    }
    const double t = trendSpeed_ * kKnotsPerMetrePerSecond;
    const SpeedY s = SpeedToY(v, t);
    if (s.where == kUnknown) {
        return;
    }
    const int x = SaturatingAdd(tapeRect_.left, SaturateToInt(0.75 * tapeWidth_));
    if (t > v) {
        context_->DrawChevronDown(x, s.y, thickPenWidth_, trendHeadHeight_, trendHalfWidth_, kYellow);
    } else {
        context_->DrawChevronUp(x, s.y, thickPenWidth_, trendHeadHeight_, trendHalfWidth_, kYellow);
    }
    context_->DrawLine({x, refY_, x, s.y}, thickPenWidth_, kYellow);
}

void CSpdTape::DrawMach()
{
    if (machStatus_ != 0 && machStatus_ != 4 && machStatus_ != 5) {
        return;
    }
    if (mach_ != mach_) {
        return;
    }
    SafeFormat(buffer_, kTextLength, ".%3d", TruncateShown(mach_ * 1000.0));
    DrawText(machTextPosition_, buffer_, kGreen);
}

// ---- Scale ------------------------------------------------------------------

// Speeds of zero and below, and the top value itself, carry no label.
bool CSpdTape::LabelShown(double value) const
{
    return bottomValue_ <= value && value > 0.0 && value < topValue_;
}

void CSpdTape::DrawVerticalTicks()
{
    // One minor tick between each pair of labels.
    const double step = tapeScale_.labelStep;
    const int n = VerticalStepCount(step) + 1;
    for (int i = 0; i <= n; ++i) {
        const double v = refLabelValue_ + tapeScale_.tickStep + i * step;
        if (bottomValue_ <= v && v <= topValue_ && v > 0.0) {
            DrawMinorTickAt(SaturatingAdd(refLabelY_, -(i * pixelsPerLabelStep_ + pixelsPerTickStep_)));
        }
    }
}
