#include "ecam/pages/FlapSlatDisplay.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% FlapSlatDisplay QN-P-0001-03-1141 FlapSlatDisplay.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% FlapSlatDisplay QN-P-0001-03-1141 FlapSlatDisplay.cpp $Revision: 1.4 $";

constexpr double kTrackEnd = 32.0;
// A symbol beyond this percentage leaves the wing along its offset.
constexpr double kOffsetFrom = 5.0;

constexpr double kSlatDetents[] = {18, 26, 32};
constexpr double kFlapDetents[] = {17, 22, 26, 32};

int PercentOfInt(int length, double percent)
{
    return SaturateToInt(length * percent / 100.0);
}

} // namespace

FlapSlatDisplay::FlapSlatDisplay() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

FlapSlatDisplay::~FlapSlatDisplay() = default;

double FlapSlatDisplay::TrackPercent(double position)
{
    if (std::isnan(position)) {
        return 0.0;
    }
    const double r = position / kTrackEnd;
    return 100.0 * r * r * r * r;
}

const char* FlapSlatDisplay::ConfigurationText(int code, COLORREF& colour)
{
    colour = kGreen;
    switch (code) {
    case -1: colour = kAmber; return " ";
    case 2: return " 1";
    case 3: return " 2";
    case 4: return " 3";
    case 5: return "FULL";
    case 16: return "1+F";
    case 17: return "2 A";
    default: break;
    }
    colour = kCyan;
    switch (code) {
    case 10: return " 0";
    case 12: return " 1";
    case 13: return " 2";
    case 14: return " 3";
    case 15: return "FULL";
    default: return nullptr;
    }
}

DisplayPoint FlapSlatDisplay::TrackPoint(DisplayPoint from, DisplayPoint to, double percent)
{
    // Saturated: positions far beyond the track still give pixel values.
    const double f = percent / 100.0;
    return {SaturateToInt(from.x + (static_cast<double>(to.x) - from.x) * f),
            SaturateToInt(from.y + (static_cast<double>(to.y) - from.y) * f)};
}

DisplayPoint FlapSlatDisplay::Moved(DisplayPoint p, DisplayPoint offset)
{
    return {SaturatingAdd(p.x, offset.x), SaturatingAdd(p.y, offset.y)};
}

void FlapSlatDisplay::Layout()
{
    const int l = rect_.left;
    const int t = rect_.top;
    const int w = pixelWidth_;
    const int h = pixelHeight_;
    PercentToPoint(38, 42, configurationPoint_);
    PercentToPoint(70, 0, flapLabelPoint_);
    PercentToPoint(0, 0, slatLabelPoint_);
    symbolHeight_ = static_cast<int>(static_cast<long long>(h) * 8 / 100 * 100 / 35);
    slatRetracted_ = {SaturatingAdd(l, PercentOfInt(w, 41.88)), SaturatingAdd(t, PercentOf(h, 20))};
    slatFar_ = {SaturatingAdd(l, PercentOf(w, 20)), SaturatingAdd(t, PercentOf(h, 40))};
    flapRetracted_ = {SaturatingAdd(l, PercentOf(w, 50)), SaturatingAdd(t, PercentOf(h, 20))};
    flapFar_ = {SaturatingAdd(l, PercentOf(w, 90)), SaturatingAdd(t, PercentOf(h, 50))};
    slatOffset_ = {-ScaleLength(20), ScaleLength(10)};
    flapOffset_ = {ScaleLength(20), ScaleLength(10)};
}

void FlapSlatDisplay::Line(DisplayPoint a, DisplayPoint b, COLORREF colour)
{
    context_->DrawLine({a.x, a.y, b.x, b.y}, thinPenWidth_, colour);
}

DisplayPoint FlapSlatDisplay::DrawSlatSymbol(double p, COLORREF colour)
{
    DisplayPoint p1 = SlatPoint(p + 25);
    DisplayPoint p2 = SlatPoint(p);
    DisplayPoint p3 = SlatPoint(p + 7);
    if (p > kOffsetFrom) {
        p1 = Moved(p1, slatOffset_);
        p2 = Moved(p2, slatOffset_);
        p3 = Moved(p3, slatOffset_);
    }
    const int h = symbolHeight_;
    const DisplayPoint corner = {SaturatingAdd(p1.x, -ScaleLength(4)), SaturatingAdd(p1.y, h)};
    const DisplayPoint p3Low = {p3.x, SaturatingAdd(p3.y, h)};
    Line(p2, p1, colour);
    Line(p3Low, corner, colour);
    Line(p1, corner, colour);
    Line(p2, p3Low, colour);
    return corner;
}

DisplayPoint FlapSlatDisplay::DrawFlapSymbol(double p, COLORREF colour)
{
    DisplayPoint p1 = FlapPoint(p);
    DisplayPoint p2 = FlapPoint(p + 14);
    DisplayPoint p3 = FlapPoint(p + 6);
    if (p > kOffsetFrom) {
        p1 = Moved(p1, flapOffset_);
        p2 = Moved(p2, flapOffset_);
        p3 = Moved(p3, flapOffset_);
    }
    const int h = symbolHeight_;
    const DisplayPoint p2Low = {SaturatingAdd(p2.x, ScaleLength(5)), SaturatingAdd(p2.y, h)};
    const DisplayPoint corner = {p3.x, SaturatingAdd(p3.y, h)};
    Line(p2, p1, colour);
    Line(p2Low, corner, colour);
    Line(p2, p2Low, colour);
    Line(p1, corner, colour);
    return corner;
}

void FlapSlatDisplay::DrawSlatExtension(double p, COLORREF colour)
{
    const DisplayPoint at = SlatPoint(p);
    Line(p >= kOffsetFrom ? Moved(at, slatOffset_) : at, SlatPoint(0), colour);
}

void FlapSlatDisplay::DrawFlapExtension(double p, COLORREF colour)
{
    const DisplayPoint at = FlapPoint(p);
    Line(p >= kOffsetFrom ? Moved(at, flapOffset_) : at, FlapPoint(0), colour);
}

void FlapSlatDisplay::DrawWingOutline(COLORREF colour)
{
    const DisplayPoint slat0 = SlatPoint(0);
    const DisplayPoint flap0 = FlapPoint(0);
    Line(slat0, flap0, colour);
    Line(flapCorner_, slatCorner_, colour);
    Line(slat0, slatCorner_, colour);
    Line(flap0, flapCorner_, colour);
}

void FlapSlatDisplay::DrawDetentMarks()
{
    // ScaleLength(-n) is not -ScaleLength(n): the marks keep that rounding.
    for (double v : kSlatDetents) {
        const DisplayPoint p = SlatPoint(TrackPercent(v));
        const int top = p.y + ScaleLength(7) + ScaleLength(10);
        const int bottom = p.y + ScaleLength(15) + ScaleLength(10);
        context_->FillWithColour({p.x + ScaleLength(-5) - ScaleLength(20), top,
                                  p.x + ScaleLength(-15) - ScaleLength(20), bottom},
                                 kWhite);
    }
    for (double v : kFlapDetents) {
        const DisplayPoint p = FlapPoint(TrackPercent(v));
        const int top = p.y + ScaleLength(7) + ScaleLength(10);
        const int bottom = p.y + ScaleLength(15) + ScaleLength(10);
        context_->FillWithColour({p.x + ScaleLength(5) + ScaleLength(20), top,
                                  p.x + ScaleLength(15) + ScaleLength(20), bottom},
                                 kWhite);
    }
}

void FlapSlatDisplay::WorkOutLabels(bool draw)
{
    const uint8_t bits = record_.stateBits;
    const char* slatText = nullptr;
    COLORREF slatColour = kWhite;
    slatNormal_ = true;
    if (bits & kAlphaLock) {
        slatText = record_.flash != 0 ? "A LOCKED" : " ";
        slatColour = kGreen;
    } else if (bits & kSlatsLocked) {
        slatNormal_ = false;
        slatText = "S LOCKED";
        slatColour = kAmber;
    } else {
        slatText = "   S";
        slatColour = (bits & kSlatsAmber) ? kAmber : kWhite;
    }

    const char* flapText = nullptr;
    COLORREF flapColour = kWhite;
    flapNormal_ = true;
    if (bits & kFlapRelief) {
        flapText = record_.flash != 0 ? "F RELIEF" : " ";
        flapColour = kGreen;
    } else if (bits & kFlapsLocked) {
        flapNormal_ = false;
        flapText = "F LOCKED";
        flapColour = kAmber;
    } else {
        flapText = "F";
        flapColour = (bits & kFlapsAmber) ? kAmber : kWhite;
    }

    if (draw) {
        context_->DrawTextAt(slatLabelPoint_, slatText, kBlack, slatColour, kFontLarge);
        context_->DrawTextAt(flapLabelPoint_, flapText, kBlack, flapColour, kFontLarge);
    }
}

void FlapSlatDisplay::DrawConfiguration()
{
    COLORREF colour = kGreen;
    const char* text = ConfigurationText(record_.configuration, colour);
    if (text != nullptr) {
        context_->DrawTextAt(configurationPoint_, text, kBlack, colour, kFontLarge);
    }
}

void FlapSlatDisplay::DrawTargets()
{
    if (record_.targetsHidden != 0) {
        return;
    }
    const int code = record_.configuration;
    const bool targetCode = code == 10 || (code >= 12 && code <= 15);
    const double flapTarget = targetCode ? TrackPercent(record_.flapTarget) : 0.0;
    const double slatTarget = targetCode ? TrackPercent(record_.slatTarget) : 0.0;
    if (flapNormal_) {
        DrawFlapSymbol(flapTarget, kBlue);
        DrawFlapExtension(flapTarget, kBlue);
    }
    if (slatNormal_) {
        DrawSlatSymbol(slatTarget, kBlue);
        DrawSlatExtension(slatTarget, kBlue);
    }
}

void FlapSlatDisplay::Update(const FlapSlatRecord* record)
{
    if (record == nullptr || context_ == nullptr) {
        return;
    }
    // The colours follow the labels of the previous draw.
    const COLORREF slatColour = slatNormal_ ? kGreen : kAmber;
    const COLORREF flapColour = flapNormal_ ? kGreen : kAmber;
    record_ = *record;

    if (firstDraw_) {
        slatCorner_ = DrawSlatSymbol(0, kGreen);
        flapCorner_ = DrawFlapSymbol(0, kGreen);
        firstDraw_ = false;
    }

    if (record_.configuration == 1) {
        DrawWingOutline(flapColour);
        WorkOutLabels(false);
    } else {
        DrawWingOutline(kGrey);
        DrawDetentMarks();
        WorkOutLabels(true);
        DrawConfiguration();
    }
    DrawTargets();

    const double flap = TrackPercent(record_.flap);
    const double slat = TrackPercent(record_.slat);
    DrawFlapSymbol(flap, flapColour);
    DrawFlapExtension(flap, flapColour);
    DrawSlatSymbol(slat, slatColour);
    DrawSlatExtension(slat, slatColour);
}
