#include "pfd/CAltTape.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "display/QnBitMap.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "pfd/AltitudeStrips.h"
#include "shm/PfdRecord.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% AltTape QN-P-0001-03-1712 CAltTape.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% AltTape QN-P-0001-03-1712 CAltTape.cpp $Revision: 1.1 $";

constexpr double kLowestAltitude = -190.0;
constexpr double kHighestAltitude = 50000.0;
constexpr double kTargetMargin = 80.0;
constexpr int kTargetYCorrection = 4;
constexpr double kRollBand = 20.0;
constexpr int kFrameCounterTop = 16;

constexpr TapeScale kAltitudeScale = {1100.0, 500.0, 100.0, -550.0, 50000.0, 0.0, 40.0, 10.0, 40.0, 3};

// Strip offset, centring offset and pixels per digit by the item scale.
ScrollStripRecord StripParameters(double scale)
{
    ScrollStripRecord strip;
    strip.vertical = true;
    strip.rollWindow = kRollBand;
    strip.span = 0.2;
    if (scale > 0.9) {
        strip.reference = 12.55;
        strip.pixelsPerUnit = 40;
    } else if (scale > 0.6) {
        strip.reference = 12.5;
        strip.pixelsPerUnit = 24;
    } else {
        // Up to 0.6, and below 0.3 as well: the strip's own 16-pixel pitch.
        strip.reference = 12.65;
        strip.pixelsPerUnit = 16;
    }
    return strip;
}

DisplayRect Offset(const DisplayRect& r, int x, int y)
{
    return {SaturatingAdd(r.left, x), SaturatingAdd(r.top, y), SaturatingAdd(r.right, x), SaturatingAdd(r.bottom, y)};
}

} // namespace

CAltTape::CAltTape() : CTape(kRevisionSource, kRevisionHeader) {}

CAltTape::~CAltTape()
{
    drumDc_.Attach(nullptr);
}

void CAltTape::Layout()
{
    CTape::Layout();
    SetScale(kAltitudeScale);
    SetModeRight();
    SetBackgroundColour(kGrey);
    SetMajorTickColour(kWhite);
    SetMinorTickColour(kWhite);
    SetColour(kWhite);

    ItemPlacement drum;
    drum.width = 4.0;
    drum.height = 9.0;
    drum.x = placement_.x + placement_.width;
    drum.y = placement_.height / 2.0 + placement_.y - 4.5;
    drum.scale = placement_.scale;
    drum.context = context_;
    scrollTape_.SetPosition(drum);
    scrollTape_.SetScale(80.0, 20.0);

    const int middle = SaturatingAdd(offsetY_, pixelHeight_ / 2);
    window_ = {offsetX_, SaturatingAdd(middle, -ScaleLength(10)), SaturatingAdd(offsetX_, pixelWidth_),
               SaturatingAdd(middle, ScaleLength(10))};
    labelInset_ = scale_ >= 0.43 ? tapeWidth_ / 6 : tapeWidth_ / 8;
    const int width888 = context_ ? context_->TextWidth(kFontLargeDigits, "888") : 0;
    labelX_ = SaturatingAdd(tapeRect_.right, -(width888 + labelInset_));

    GetTopCentre(topCentre_);
    GetBottomCentre(bottomCentre_);
    aboveTextY_ = SaturatingAdd(topCentre_.y, -(ScaleLength(30) + ScaleLength(5)));
    belowTextY_ = SaturatingAdd(bottomCentre_.y, ScaleLength(2));
    baroPosition_ = {bottomCentre_.x, SaturatingAdd(bottomCentre_.y, ScaleLength(25) + ScaleLength(18))};
    qnhX_ = SaturatingAdd(baroPosition_.x, -ScaleLength(60));
    stdX_ = SaturatingAdd(bottomCentre_.x, -ScaleLength(10));
    DisplayPoint leftCentre;
    GetLeftCentre(leftCentre);
    const int x = SaturatingAdd(leftCentre.x, -ScaleLength(13));
    negPoints_[0] = {x, SaturatingAdd(leftCentre.y, -ScaleLength(35))};
    negPoints_[1] = {x, SaturatingAdd(leftCentre.y, -ScaleLength(10))};
    negPoints_[2] = {x, SaturatingAdd(leftCentre.y, ScaleLength(15))};

    if (digitsCreated_) {
        PlaceDigits();
    }
}

void CAltTape::CreateDigitBitmaps(int resourceId)
{
    digitResource_ = resourceId;
    DeviceContext* target = context_ ? context_->GetDC() : nullptr;
    for (CAltDigit& digit : digits_) {
        digit.SetResource(resourceId);
        digit.LoadBitmap(target);
        digit.SetDrawingContext(context_);
    }
    digitsCreated_ = true;
    PlaceDigits();
}

void CAltTape::PlaceDigits()
{
    stripParameters_ = StripParameters(scale_);
    const int o = SaturateToInt(tapeWidth_ * scale_ * 0.08);
    const int w = ScaleLength(23);
    const int c = window_.top + (window_.bottom - window_.top) / 2;
    const int half = SaturateToInt(20.0 * scale_);
    const double steps[3] = {100.0, 1000.0, 10000.0};
    for (int i = 0; i < 3; ++i) {
        const int left = SaturatingAdd(window_.left, (2 - i) * w + o);
        digits_[i].Place({left, c - half, SaturatingAdd(left, w), c + half}, steps[i], stripParameters_, originX_,
                         originY_);
    }
    boxHalfHeight_ = SaturateToInt(40.0 * scale_) / 2;
    blackBox_ = {window_.left, c - boxHalfHeight_, SaturatingAdd(window_.right, o), c + boxHalfHeight_};
}

void CAltTape::SetFont(int resourceId)
{
    drumDc_.Attach(nullptr);
    drumReady_ = QnBitMap::LoadResource(resourceId, drumStrip_) && !drumStrip_.Empty();
    if (!drumReady_) {
        return;
    }
    drumDc_.Attach(&drumStrip_);
    drumPixelsPerFoot_ = drumStrip_.Height() / 300.0;
    drumReference_ = 200.0;
    drumRecord_.source = &drumDc_;
    drumRecord_.bitmap = &drumStrip_;
    drumRecord_.reference = 100.0;
    drumRecord_.span = 200.0;
    drumRecord_.pixelsPerUnit = 1;
    drumRecord_.vertical = true;
}

int CAltTape::AltToY(double h, double v, double margin) const
{
    if (!(h - 500.0 - margin < v && v < h + 500.0 + margin)) {
        return -1;
    }
    const double d = h + 500.0 - v;
    const int steps = SaturateToInt(d) * (tapeHeight_ / 10) / 100;
    return SaturatingAdd(SaturatingAdd(topCentre_.y, steps), SaturateToInt((500.0 - d) / 500.0 * labelHeight_ / 2.0));
}

void CAltTape::Update(const PfdRecord* record)
{
    if (!record || !context_) {
        return;
    }
    if (++frameCounter_ > kFrameCounterTop) {
        frameCounter_ = 0;
    }
    if (firstUpdate_) {
        firstUpdate_ = false;
        labelHeight_ = context_->TextHeight(kFontLargeDigits, "0.99");
        labelX_ = SaturatingAdd(tapeRect_.right, -(context_->TextWidth(kFontLargeDigits, "888") + labelInset_));
        const COLORREF colour = digits_[kHundreds].GetDigitColour();
        if (colour != 0) {
            loadedColour_ = colour;
        }
    }

    altitude_ = ReadAt<float>(record, PfdRecord::kAltitude);
    const int failed = ReadAt<int>(record, PfdRecord::kAltitudeStatus);
    radioHeight_ = ReadAt<float>(record, PfdRecord::kRadioAltitude);
    radioInvalid_ = ReadAt<int>(record, PfdRecord::kRadioAltitudeStatus);
    groundElevation_ = ReadAt<float>(record, PfdRecord::kGroundElevation);
    minimumAltitude_ = ReadAt<float>(record, PfdRecord::kMinimumAltitude);
    SafeStrCopy(baro_, TextAt(record, PfdRecord::kBaroReference), kBaroLength);
    flash_ = ReadAt<unsigned char>(record, PfdRecord::kAltitudeFlash);
    target_ = ReadAt<unsigned short>(record, PfdRecord::kSelectedAltitude);
    targetManaged_ = ReadAt<unsigned char>(record, PfdRecord::kSelectedAltitudeColour);

    if (failed != 0 || altitude_ != altitude_) {
        DrawFailed();
        DrawTargetAltitude(0.0);
        return;
    }

    UpdateDigitColour();
    const double h = Limit(kLowestAltitude, altitude_ * kFeetPerMetre, kHighestAltitude);
    drawnAltitude_ = h;
    CTape::Draw(h);
    DrawReferenceLine();
    DrawUpperMask();
    DrawLowerMask();
    DrawBaroReference();
    DrawRightEdge(kWhite);
    DrawTopEdge(kWhite);
    DrawBottomEdge(kWhite);
    DrawTargetAltitude(h);
    scrollTape_.Update(h);
    // Below zero the window reads the feet below zero, "NEG" beside it: the
    // rolling digits and the drum would read 9s and the tens' complement.
    DrawDigitWindow(std::fabs(h));
    DrawTensDrum(std::fabs(h));
    DrawLowHeightBand(h);
    DrawWindowOutline();
    DrawNeg();
}

void CAltTape::UpdateDigitColour()
{
    const bool amber = minimumAltitude_ > 0.0f && minimumAltitude_ > altitude_;
    if (amber == amber_) {
        return;
    }
    amber_ = amber;
    const COLORREF colour = amber ? kAmber : loadedColour_;
    for (CAltDigit& digit : digits_) {
        digit.Recolour(colour);
    }
    RecolourStrip(drumStrip_, colour);
}

void CAltTape::DrawBackground()
{
    if (!context_) {
        return;
    }
    context_->FillRect(tapeRect_, kGrey);
    const double h = drawnAltitude_;
    const double g = groundElevation_ * kFeetPerMetre;
    if (!(g >= -3000.0 && g >= h - 500.0)) {
        return;
    }
    int y = tapeRect_.top;
    if (!(g > h + 500.0)) {
        y = AltToY(h, g, 0.0);
        if (y == -1) {
            // Exactly at an end of the window: at its foot nothing shows.
            if (g < h) {
                return;
            }
            y = tapeRect_.top;
        }
    }
    // The context's own brown: any other colour would fill red.
    context_->FillRect({tapeRect_.left, y, tapeRect_.right, tapeRect_.bottom}, kBrown);
}

void CAltTape::DrawVerticalLabels(bool draw)
{
    if (!draw || !context_) {
        return;
    }
    const double step = tapeScale_.labelStep;
    const int n = VerticalStepCount(step);
    const int l = majorTickLength_ / 3;
    for (int i = 0; i <= n; ++i) {
        const int y = SaturatingAdd(refLabelY_, -i * pixelsPerLabelStep_);
        const double v = refLabelValue_ + i * step;
        if (bottomValue_ <= v && v <= topValue_) {
            context_->DrawChevronLeft(tapeRect_.left, y, thinPenWidth_, l, l, majorTickColour_);
            DrawLabel(refLabelX_, y, v);
        }
    }
}

void CAltTape::DrawLabel(int /*x*/, int y, double value)
{
    const int n = TruncateShown(value / 100.0);
    if (!context_ || n == target_) {
        return;
    }
    const int top = SaturatingAdd(y, -(labelHeight_ / 2));
    if (top < SaturatingAdd(maskB_.bottom, -(tapeHeight_ / 10)) && top > maskA_.top &&
        value > tapeScale_.labelFloor) {
        SafeFormat(text_, kTextLength, "%03d", n);
        context_->DrawTextTransparent(labelX_, top, text_, kWhite, kFontLargeDigits);
    }
}

void CAltTape::DrawReferenceLine()
{
    const int y = refY_;
    const int inner = SaturatingAdd(tapeRect_.right, -(tapeWidth_ / 3));
    context_->DrawLine({tapeRect_.right, y, inner, y}, thickPenWidth_, kYellow);
    context_->DrawLine({inner, y, tapeRect_.left, y}, thinPenWidth_, kYellow);
}

void CAltTape::DrawBaroReference()
{
    if (std::strlen(baro_) < 2) {
        return;
    }
    const int y = baroPosition_.y;
    if (std::atoi(baro_) == 0) {
        std_ = true;
        const int s5 = ScaleLength(5);
        const int x = stdX_;
        context_->DrawTextAt({x - s5, y + 2 * s5}, "STD", kBlack, kCyan, kFontSmall);
        context_->DrawRectOutline({x - 4 * s5, y + s5, x + 3 * s5 + ScaleLength(50), y + 2 * s5 + ScaleLength(25)},
                                  thinPenWidth_, kAmber);
    } else {
        std_ = false;
        context_->DrawTextAt(baroPosition_, baro_, kBlack, kCyan, kFontSmall);
        context_->DrawTextAt({qnhX_, y}, "QNH", kBlack, kWhite, kFontSmall);
    }
}

void CAltTape::DrawTargetAltitude(double h)
{
    const double target = target_ * 100.0;
    if (target > kHighestAltitude) {
        return;
    }
    if (std_) {
        SafeFormat(offScaleText_, kTargetTextLength, "FL%03d", target_);
        SafeFormat(onScaleText_, kTargetTextLength, " %03d  ", target_);
    } else {
        SafeFormat(offScaleText_, kTargetTextLength, "% 5d", TruncateShown(target));
        SafeFormat(onScaleText_, kTargetTextLength, "% 5d", TruncateShown(target));
    }
    const COLORREF colour = targetManaged_ ? kMagenta : kCyan;
    if (std::fabs(target - h) < 580.0) {
        const int y = SaturatingAdd(AltToY(h, target, kTargetMargin), kTargetYCorrection);
        const int x = SaturatingAdd(window_.left, -ScaleLength(6));
        DrawTargetSymbol(SaturatingAdd(x, originX_), y, colour);
        const int textX = std_ ? labelX_ : SaturatingAdd(SaturatingAdd(x, ScaleLength(6)), originX_);
        context_->DrawTextTransparent(textX, SaturatingAdd(y, -(labelHeight_ / 2)), onScaleText_, colour,
                                      kFontLargeDigits);
    } else {
        const int y = target > h ? aboveTextY_ : belowTextY_;
        context_->DrawTextAt({SaturatingAdd(window_.left, originX_), y}, offScaleText_, kBlack, colour, kFontLarge);
    }
}

void CAltTape::DrawTargetSymbol(int x, int y, COLORREF colour)
{
    const int a = ScaleLength(12);
    const int b = ScaleLength(40);
    const int c = ScaleLength(6);
    const int k = boxHalfHeight_;
    const int w = thinPenWidth_;
    const DisplayPoint upper[] = {{x + c, y}, {x, y - c}, {x, y - k - a}, {x + b, y - k - a}, {x + b, y - a}};
    const DisplayPoint lower[] = {{x + b, y + a}, {x + b, y + k + a}, {x, y + k + a}, {x, y + c}, {x + c, y}};
    for (int i = 0; i + 1 < 5; ++i) {
        context_->DrawLine({upper[i].x, upper[i].y, upper[i + 1].x, upper[i + 1].y}, w, colour);
    }
    for (int i = 0; i + 1 < 5; ++i) {
        context_->DrawLine({lower[i].x, lower[i].y, lower[i + 1].x, lower[i + 1].y}, w, colour);
    }
}

void CAltTape::DrawDigitWindow(double h)
{
    context_->FillRect(Offset(blackBox_, originX_, originY_), kBlack);
    for (CAltDigit& digit : digits_) {
        digit.Draw(h);
    }
}

void CAltTape::DrawTensDrum(double h)
{
    if (!drumReady_) {
        return;
    }
    const double r = h - 100.0 * std::trunc(h / 100.0);
    drumRecord_.destination = Offset(scrollTape_.GetBoundingRect(), originX_, originY_);
    const int offset = SaturateToInt((drumReference_ - r) * drumPixelsPerFoot_) - drumRecord_.destination.Height() / 2;
    context_->BlitScrollStrip(h, drumRecord_, offset);
}

void CAltTape::DrawLowHeightBand(double h)
{
    if (radioInvalid_ != 0) {
        return;
    }
    const double r = radioHeight_ * kFeetPerMetre;
    if (!(r >= -20.0 && r < 500.0)) {
        return;
    }
    const int left = SaturatingAdd(window_.right, originX_);
    context_->FillRect({left, AltToY(h, h - r, 0.0), SaturatingAdd(left, ScaleLength(10)), bottomCentre_.y}, kRed);
}

void CAltTape::DrawWindowOutline()
{
    int width = 3;
    if (flash_ != 0 && frameCounter_ <= 7) {
        width = 1;
    }
    const DisplayRect w = Offset(window_, originX_, originY_);
    const DisplayRect s = Offset(scrollTape_.GetBoundingRect(), originX_, originY_);
    const int s11 = ScaleLength(11);
    const DisplayPoint points[] = {{w.left, w.top - s11}, {w.right, w.top - s11}, {w.right, s.top},
                                   {s.right, s.top},      {s.right, s.bottom},    {s.left, s.bottom},
                                   {s.left, w.bottom + s11}, {w.left, w.bottom + s11}};
    for (int i = 0; i + 1 < 8; ++i) {
        context_->DrawLine({points[i].x, points[i].y, points[i + 1].x, points[i + 1].y}, width, kYellow);
    }
}

void CAltTape::DrawNeg()
{
    if (!(altitude_ < 0.0f)) {
        return;
    }
    static const char* const kLetters[] = {"N", "E", "G"};
    for (int i = 0; i < 3; ++i) {
        context_->DrawTextTransparent(negPoints_[i].x, negPoints_[i].y, kLetters[i], kWhite, kFontSmall);
    }
}
