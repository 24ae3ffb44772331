#include "pfd/CAdiBall.h"

#include "display/PixelMath.h"
#include "foundation/ConfigControl.h"
#include "foundation/GeoFunctions.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% AdiBall QN-P-0001-03-1702 CAdiBall.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% AdiBall QN-P-0001-03-1702 CAdiBall.cpp $Revision: 1.4 $";

constexpr double kArmingAltitude = 243.84;      // 800 ft
constexpr double kLowAltitude = 121.92;         // 400 ft
constexpr double kChevronMinSpeed = 50.0 * kMetresPerSecondPerKnot;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kCyan = 0xFFE682;
constexpr COLORREF kBrown = 0x466482;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kYellow = 0x46EBFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kAmber = 0x2D8DFB;
constexpr COLORREF kSky = 0xC97636;
constexpr COLORREF kGround = 0x083F82;

// Chevron travel: arms, inner apex, outer apex.
constexpr double kChevronStart[3] = {85.0, 75.0, 65.0};
constexpr double kChevronLow[3] = {48.0, 38.0, 28.0};

int CosHalfLength(double degrees, int diameter)
{
    return SaturateToInt(std::cos(degrees * kDegToRad) * diameter) / 2;
}

} // namespace

CAdiBall::CAdiBall(const AdiBallSetup& setup)
{
    diameter_ = setup.diameter;
    radius_ = diameter_ / 2;
    centreX_ = setup.centreX;
    centreY_ = setup.centreY;
    left_ = centreX_ - radius_;
    top_ = centreY_ - radius_;
    rollTicks_ = setup.rollTicks;
    longHalf_ = diameter_ / 8;
    mediumHalf_ = longHalf_ / 2;
    shortHalf_ = mediumHalf_ / 2;
    upperLimitHalf_ = setup.upperLimitHalfLength;
    lowerLimitHalf_ = setup.lowerLimitHalfLength;
    pointerSize_ = setup.pointerSize;
    labelFontSize_ = setup.labelFontSize;
    radioFontSize_ = setup.radioFontSize;
    chevronOuter_ = setup.chevronOuterHalfWidth;
    chevronInner_ = setup.chevronInnerHalfWidth;
    headingSpacing_ = diameter_ / 5;
    horizonRow_ = centreY_;
    tenDegreeRow_ = centreY_ - SaturateToInt(radius_ * std::sin(20.0 * kDegToRad));
    CreatePens();
    Init();
    SetPitchLimits(30.0, -10.0);
}

CAdiBall::~CAdiBall() = default;

void CAdiBall::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, "ADI Ball Class", {kRevisionHeader, kRevisionSource});
}

void CAdiBall::Init()
{
    RegisterRevisions();
    coarseLadder_ = false;
    plainMode_ = false;
    std::memcpy(chevron_, kChevronStart, sizeof chevron_);
    SafeStrCopy(dhText_, "DH", sizeof dhText_);
}

void CAdiBall::CreatePens()
{
    whitePen_ = PenDesc::Solid(2, kWhite);
    blackPen_ = PenDesc::Solid(0, kBlack);
    cyanPen_ = PenDesc::Solid(2, kCyan);
    brownPen_ = PenDesc::Solid(2, kBrown);
    greenPen_ = PenDesc::Solid(2, kGreen);
    yellowPen_ = PenDesc::Solid(2, kYellow);
    redPen_ = PenDesc::Solid(2, kRed);
    skyBrush_ = BrushDesc::Solid(kSky);
    groundBrush_ = BrushDesc::Solid(kGround);
}

void CAdiBall::SetPitchLimits(double upper, double lower)
{
    upperLimit_ = upper * 2.0;
    lowerLimit_ = lower * 2.0;
}

// Labels and the readout turn with the roll in whole degrees.
void CAdiBall::MakeFonts()
{
    const int escapement = SaturateToInt(std::fmod(roll_, 360.0)) * 10;
    labelFont_ = PointFont("Arial", labelFontSize_, escapement);
    radioFont_ = PointFont("Arial", radioFontSize_, escapement);
    fontRoll_ = roll_;
    fontsMade_ = true;
}

// ---- Geometry ---------------------------------------------------------------

DcPoint CAdiBall::Point(double v, double u) const
{
    const double d = radius_ * std::sin((pitch_ - v) * kDegToRad);
    return RotatedPoint(d, u);
}

DcPoint CAdiBall::RotatedPoint(double d, double u) const
{
    return {SaturatingAdd(centreX_, SaturateToInt(u * cosRoll_ + d * sinRoll_)),
            SaturatingAdd(centreY_, SaturateToInt(-u * sinRoll_ + d * cosRoll_))};
}

void CAdiBall::Line(DcPoint a, DcPoint b)
{
    dc_->MoveTo(a.x, a.y);
    dc_->LineTo(b.x, b.y);
}

void CAdiBall::LineAt(double v, int halfLength, const PenDesc& pen)
{
    dc_->SelectPen(pen);
    Line(Point(v, -halfLength), Point(v, halfLength));
}

// ---- Drawing ----------------------------------------------------------------

void CAdiBall::Begin(const AdiBallInput& input)
{
    input_ = input;
    dc_ = input.dc;
    // A radio altitude that is no number is a failed one.
    if (!std::isfinite(input_.radioAltitude)) {
        input_.radioAltitude = 0.0;
        input_.radioAltitudeAvailable = 0;
        input_.radioAltitudeNormal = 0;
    }
}

void CAdiBall::Draw(const AdiBallInput& input)
{
    if (input.dc == nullptr || !std::isfinite(input.pitch) || !std::isfinite(input.roll)) {
        return;
    }
    Begin(input);
    UpdateGroundReference();

    pitch_ = input_.pitch;
    roll_ = input_.roll;
    cosRoll_ = std::cos(roll_ * kDegToRad);
    sinRoll_ = std::sin(roll_ * kDegToRad);
    if (!haveGroundReferenceValue_) {
        groundReferenceValue_ = pitch_ + 2.0 * groundReference_;
        haveGroundReferenceValue_ = true;
    }

    DrawSkyAndGround();
    DrawPitchLine(0.0, CosHalfLength(pitch_, diameter_));
    DrawLadder();
    const int capHalf = CosHalfLength(45.0, diameter_);
    LineAt(pitch_ + 45.0, capHalf, cyanPen_);

    const int groundHalf = CosHalfLength(2.0 * groundReference_, diameter_);
    groundReferenceValue_ = pitch_ + 2.0 * groundReference_;
    if (!input_.noGroundReference) {
        LineAt(Limit(-89.0, groundReferenceValue_, 0.0), groundHalf, whitePen_);
    }
    DrawPitchLimits();
    if (rollTicks_) {
        DrawRollTicks();
    }
    UpdatePitchChevron();
    if (pitch_ <= -20.0) {
        dc_->SelectPen(redPen_);
        DrawChevron(-90.0, -75.0, -65.0);
    }
    DrawCaps();
    DrawRollPointer();
    DrawSideslip();
    if (input_.radioAltitudeNormal || !input_.radioAltitudeAvailable) {
        DrawRadioAltitude();
    }
}

void CAdiBall::DrawStandby(const AdiBallInput& input)
{
    if (input.dc == nullptr || !std::isfinite(input.pitch) || !std::isfinite(input.roll)) {
        return;
    }
    AdiBallInput reduced;
    reduced.pitch = input.pitch;
    reduced.roll = input.roll;
    reduced.dc = input.dc;
    reduced.radioAltitude = input.radioAltitude;
    reduced.sideslip = input.sideslip;
    reduced.radioAltitudeAvailable = input.radioAltitudeAvailable;
    Begin(reduced);

    pitch_ = input_.pitch;
    roll_ = input_.roll;
    cosRoll_ = std::cos(roll_ * kDegToRad);
    sinRoll_ = std::sin(roll_ * kDegToRad);
    if (!haveGroundReferenceValue_) {
        groundReferenceValue_ = pitch_ - 45.0;
        haveGroundReferenceValue_ = true;
    }

    longHalf_ = SaturateToInt(0.8 * radius_ / 3.0);
    mediumHalf_ = longHalf_ / 2;
    shortHalf_ = mediumHalf_ / 2;

    DrawSkyAndGround();
    DrawPitchLine(0.0, CosHalfLength(pitch_, diameter_));
    DrawLadder();
    const int capHalf = CosHalfLength(45.0, diameter_);
    LineAt(pitch_ + 45.0, capHalf, cyanPen_);
    LineAt(pitch_ - 45.0, capHalf, brownPen_);
    groundReferenceValue_ = pitch_ - 45.0;
}

void CAdiBall::UpdateGroundReference()
{
    if (plainMode_) {
        groundReference_ = -22.5;
        groundCap_ = false;
        return;
    }
    if (!input_.radioAltitudeAvailable) {
        groundReference_ = -22.5;
        groundCap_ = true;
        return;
    }
    double g = Limit(-22.5, -0.45 * input_.radioAltitude * kFeetPerMetre, 0.0);
    if (g > -1.0) {
        g = 0.0;
    }
    groundReference_ = g;
    groundCap_ = g < -22.0;
}

void CAdiBall::DrawSkyAndGround()
{
    const DcRect square{left_, top_, left_ + diameter_, top_ + diameter_};
    dc_->SelectPen(blackPen_);
    dc_->SelectBrush(skyBrush_);
    dc_->Ellipse(square);
    const double a = (roll_ + pitch_) * kDegToRad;
    const double b = (roll_ - pitch_) * kDegToRad;
    const DcPoint start{SaturatingAdd(centreX_, -SaturateToInt(radius_ * std::cos(a))),
                        SaturatingAdd(centreY_, SaturateToInt(radius_ * std::sin(a)))};
    const DcPoint end{SaturatingAdd(centreX_, SaturateToInt(radius_ * std::cos(b))),
                      SaturatingAdd(centreY_, -SaturateToInt(radius_ * std::sin(b)))};
    // The chord without an outline: its straight edge is the horizon line,
    // and an outline would not fall on the line's pixels when banked.
    dc_->SelectPen(PenDesc::Null());
    dc_->SelectBrush(groundBrush_);
    dc_->Chord(square, start, end);
}

void CAdiBall::DrawPitchLine(double v, int halfLength)
{
    if (halfLength <= 0) {
        return;
    }
    LineAt(v, halfLength, whitePen_);
    if (halfLength == longHalf_) {
        DrawPitchLabels(v, halfLength);
    }
    const double d = radius_ * std::sin((pitch_ - v) * kDegToRad);
    if (std::fabs(v) < 1.0) {
        horizonRow_ = SaturatingAdd(centreY_, SaturateToInt(d));
    }
    if (std::fabs(v - 20.0) < 0.01) {
        tenDegreeRow_ = SaturatingAdd(centreY_, SaturateToInt(d));
    }
    if (v >= 0.0 && v <= 0.2) {
        DrawHeadingMarks(halfLength);
    }
}

void CAdiBall::DrawLadder()
{
    int top;
    const double p = pitch_;
    if (p > 60.0) top = 100;
    else if (p > 55.0) top = 95;
    else if (p > 50.0) top = 90;
    else if (p > 45.0) top = 85;
    else if (p > 40.0) top = 80;
    else if (p > 35.0) top = 75;
    else if (p > 30.0) top = 70;
    else if (p > 25.0) top = 65;
    else if (p > 20.0) top = 60;
    else if (p > 15.0) top = 55;
    else if (p > 10.0) top = 50;
    else if (p > 5.0) top = 45;
    else if (p > 0.0) top = 40;
    else if (p > -5.0) top = 35;
    else if (p > -10.0) top = 30;
    else if (p > -20.0) top = 25;
    else if (p > -30.0) top = 20;
    else top = 0;
    if (!coarseLadder_) {
        top += 10;
    }
    bandTop_ = top;
    bandBottom_ = top - 90;

    // Nothing below last cycle's ground reference.
    const long long cutOff = 10LL * SaturateToInt(groundReferenceValue_);
    for (int n = 10 * bandBottom_; n < 10 * bandTop_; n += 50) {
        if (n > cutOff && n < 650) {
            DrawPitchLine(n / 10.0, LadderHalfLength(n));
        }
    }
}

// Tenths of a sphere degree: every 10 degrees of pitch labelled, the odd 5s
// medium, the 2.5s short.
int CAdiBall::LadderHalfLength(int n) const
{
    if (n == 0 || n == 950 || n < -600 || n > 1000) {
        return 0;
    }
    switch (n) {
    case 200: case -200: case 400: case -400: case 600: case -600: case 800: case 1000:
        return longHalf_;
    case 100: case -100: case 300: case -300: case 500: case -500: case 700: case 900:
        return mediumHalf_;
    default:
        return coarseLadder_ ? 0 : shortHalf_;
    }
}

void CAdiBall::DrawPitchLabels(double v, int halfLength)
{
    if (!fontsMade_ || std::fabs(roll_ - fontRoll_) > 0.7) {
        MakeFonts();
    }
    if (plainMode_) {
        return;
    }
    char text[16];
    SafeFormat(text, sizeof text, "% 03d", TruncateShown(std::fabs(v) / 2.0));
    const int length = static_cast<int>(std::strlen(text));
    const int width = length * (labelFontSize_ / 12);
    const int raise = labelFontSize_ / 10;
    dc_->SelectFont(labelFont_);
    dc_->SetTextColor(kWhite);
    dc_->SetBkMode(BkMode::Transparent);
    const DcPoint leftLabel = Point(v, -(halfLength + width));
    const DcPoint rightLabel = Point(v, halfLength);
    dc_->TextOut(leftLabel.x, SaturatingAdd(leftLabel.y, -raise), text);
    dc_->TextOut(rightLabel.x, SaturatingAdd(rightLabel.y, -raise), text);
    dc_->SetBkMode(BkMode::Opaque);
}

void CAdiBall::DrawHeadingMarks(int halfLength)
{
    const int k = headingSpacing_;
    const double heading = input_.heading;
    dc_->SelectPen(whitePen_);
    if (std::isfinite(heading)) {
        const int offset = SaturateToInt(k * (std::trunc(heading / 10.0) - heading / 10.0));
        auto mark = [&](int i) {
            const int x = k * i - offset;
            if (std::abs(x) <= halfLength - 5) {
                Line(Point(0.0, -x), Point(-3.0, -x));
            }
        };
        for (int i = 0; i <= 4; ++i) {
            mark(i);
        }
        for (int i = 0; i >= -4; --i) {
            mark(i);
        }
    }
    if (input_.trackReference && std::isfinite(heading) && std::isfinite(input_.selectedHeading)) {
        const double difference = SignedAngleDifference(input_.selectedHeading, heading);
        const int x = SaturateToInt(k * 0.1 * -difference);
        // Wide: a far-off difference saturates x to INT_MIN.
        const long long distance = std::abs(static_cast<long long>(x));
        if (distance <= 5 * k && distance <= halfLength - 5) {
            dc_->SelectPen(cyanPen_);
            Line(Point(0.0, -x), Point(10.0, -x));
        }
    }
}

void CAdiBall::DrawPitchLimits()
{
    dc_->SelectPen(input_.rollValid ? greenPen_ : yellowPen_);
    if (bandTop_ > upperLimit_) {
        DrawLimitMark(upperLimit_, upperLimitHalf_);
    }
    if (bandBottom_ < lowerLimit_ && groundReferenceValue_ < lowerLimit_) {
        DrawLimitMark(lowerLimit_, lowerLimitHalf_);
    }
}

// Two short bars each side, 2 sphere degrees either side of the limit.
void CAdiBall::DrawLimitMark(double v, int halfLength)
{
    const double outer = 1.3 * halfLength;
    for (double value : {v + 2.0, v - 2.0}) {
        Line(Point(value, halfLength), Point(value, outer));
        Line(Point(value, -halfLength), Point(value, -outer));
    }
}

void CAdiBall::DrawRollTicks()
{
    dc_->SelectPen(whitePen_);
    for (double a : {0.0, 10.0, -10.0, 20.0, -20.0, 30.0, -30.0, 45.0, -45.0, 60.0, -60.0}) {
        const double s = std::sin(a * kDegToRad);
        const double c = std::cos(a * kDegToRad);
        Line({centreX_ + SaturateToInt(radius_ * s), centreY_ - SaturateToInt(radius_ * c)},
             {centreX_ + SaturateToInt((radius_ + 3) * s), centreY_ - SaturateToInt((radius_ + 3) * c)});
    }
}

void CAdiBall::DrawChevron(double arms, double inner, double outer)
{
    const DcPoint outerLeft = Point(arms, -chevronOuter_);
    const DcPoint outerRight = Point(arms, chevronOuter_);
    const DcPoint innerLeft = Point(arms, -chevronInner_);
    const DcPoint innerRight = Point(arms, chevronInner_);
    const DcPoint outerApex = Point(outer, 0.0);
    const DcPoint innerApex = Point(inner, 0.0);
    Line(outerApex, outerLeft);
    Line(outerApex, outerRight);
    Line(innerApex, innerLeft);
    Line(innerApex, innerRight);
    Line(outerLeft, innerLeft);
    Line(outerRight, innerRight);
}

// Armed above 800 ft; below 400 ft it steps down towards the horizon one
// sphere degree per drawn cycle, and back up otherwise.
void CAdiBall::UpdatePitchChevron()
{
    const double ra = input_.radioAltitude;
    if (ra > kArmingAltitude) {
        chevronArmed_ = true;
    }
    if (input_.speed < kChevronMinSpeed || !input_.radioAltitudeAvailable) {
        chevronArmed_ = false;
    }
    const bool active = chevronArmed_ && ra < kLowAltitude;
    const double threshold = active ? -20.0 : 20.0;
    if (!(pitch_ >= threshold)) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        chevron_[i] = Limit(kChevronLow[i], chevron_[i] + (active ? -1.0 : 1.0), kChevronStart[i]);
    }
    dc_->SelectPen(redPen_);
    DrawChevron(chevron_[0], chevron_[1], chevron_[2]);
}

void CAdiBall::DrawCaps()
{
    const DcRect square{left_, top_, left_ + diameter_, top_ + diameter_};
    const int capHalf = CosHalfLength(45.0, diameter_);
    const double capValue = pitch_ + 45.0;
    // The caps, like the ground, without outlines: their lines are the edges.
    dc_->SelectPen(PenDesc::Null());
    dc_->SelectBrush(skyBrush_);
    dc_->Chord(square, Point(capValue, capHalf), Point(capValue, -capHalf));
    LineAt(capValue, capHalf, cyanPen_);

    if (groundCap_) {
        const int groundHalf = CosHalfLength(2.0 * groundReference_, diameter_);
        const double groundValue = Limit(-89.0, pitch_ + 2.0 * groundReference_, 0.0);
        dc_->SelectPen(PenDesc::Null());
        dc_->SelectBrush(groundBrush_);
        dc_->Chord(square, Point(groundValue, -groundHalf), Point(groundValue, groundHalf));
        LineAt(groundValue, groundHalf, brownPen_);
    }
}

void CAdiBall::DrawRollPointer()
{
    const int l = pointerSize_;
    const DcPoint apex{centreX_ - SaturateToInt(radius_ * sinRoll_), centreY_ - SaturateToInt(radius_ * cosRoll_)};
    const DcPoint base{apex.x + SaturateToInt(l / 2 * sinRoll_), apex.y + SaturateToInt(l / 2 * cosRoll_)};
    const int dx = SaturateToInt(l / 4 * cosRoll_);
    const int dy = -SaturateToInt(l / 4 * sinRoll_);
    const DcPoint corner1{base.x + dx, base.y + dy};
    const DcPoint corner2{base.x - dx, base.y - dy};
    dc_->SelectPen(yellowPen_);
    dc_->MoveTo(apex.x, apex.y);
    dc_->LineTo(corner1.x, corner1.y);
    dc_->LineTo(corner2.x, corner2.y);
    dc_->LineTo(apex.x, apex.y);
}

// The sideslip is taken in degrees and turned into radians before it joins
// the roll.
void CAdiBall::DrawSideslip()
{
    double s = input_.sideslip;
    if (!std::isfinite(s)) {
        return;
    }
    if (std::fabs(s) < 90.0) {
        dc_->SelectPen(yellowPen_);
    } else {
        dc_->SelectPen(cyanPen_);
        s = s > 0.0 ? s - 90.0 : s + 90.0;
    }
    const double alpha = roll_ * kDegToRad + s * kDegToRad;
    const double sinA = std::sin(alpha);
    const double cosA = std::cos(alpha);
    const int l = pointerSize_;
    const double topRadius = radius_ - l / 2;
    const double bottomRadius = 0.8 * radius_;
    const DcPoint p{centreX_ - SaturateToInt(topRadius * sinA), centreY_ - SaturateToInt(topRadius * cosA)};
    const DcPoint q{centreX_ - SaturateToInt(bottomRadius * sinA), centreY_ - SaturateToInt(bottomRadius * cosA)};
    const int topX = SaturateToInt(l / 4 * cosRoll_);
    const int topY = -SaturateToInt(l / 4 * sinRoll_);
    const int bottomX = SaturateToInt(l / 3 * cosRoll_);
    const int bottomY = -SaturateToInt(l / 3 * sinRoll_);
    const DcPoint topLeft{p.x - topX, p.y - topY};
    const DcPoint topRight{p.x + topX, p.y + topY};
    const DcPoint bottomLeft{q.x - bottomX, q.y - bottomY};
    const DcPoint bottomRight{q.x + bottomX, q.y + bottomY};
    Line(topLeft, topRight);
    Line(bottomLeft, bottomRight);
    Line(topLeft, bottomLeft);
    Line(topRight, bottomRight);
}

void CAdiBall::DrawRadioAltitude()
{
    if (!fontsMade_) {
        return;
    }
    const double ra = input_.radioAltitude;
    COLORREF colour;
    if (!input_.radioAltitudeAvailable) {
        colour = kRed;
    } else if (input_.radioAltitudeAmber) {
        colour = kAmber;
    } else if (ra >= kLowAltitude || input_.radioAltitudeGreen) {
        colour = kGreen;
    } else {
        colour = kAmber;
    }
    char text[16];
    if (input_.radioAltitudeAvailable) {
        const double feet = ra * kFeetPerMetre;
        // In doubles: a far-off altitude saturates instead of overflowing.
        double shown = TruncateShown(feet);
        if (feet > 50.0) {
            shown = TruncateShown(feet / 10.0) * 10.0;
        } else if (feet > 10.0) {
            shown = TruncateShown(feet / 5.0) * 5.0;
        }
        SafeFormat(text, sizeof text, "% 4d", SaturateToInt(shown));
    } else {
        SafeStrCopy(text, "RA", sizeof text);
    }
    const double d = radius_ * std::sin(53.0 * kDegToRad);
    const int width = static_cast<int>(std::strlen(text)) * (radioFontSize_ / 14);
    dc_->SelectFont(radioFont_);
    dc_->SetTextColor(colour);
    dc_->SetBkMode(BkMode::Transparent);
    const DcPoint at = RotatedPoint(d, -width / 2.0);
    dc_->TextOut(at.x, at.y, text);
    if (input_.showDh) {
        const int dhWidth = static_cast<int>(std::strlen(dhText_)) * (radioFontSize_ / 14);
        const DcPoint dh = RotatedPoint(d * 0.85, -dhWidth / 2.0);
        dc_->TextOut(dh.x, dh.y, dhText_);
    }
    dc_->SetBkMode(BkMode::Opaque);
}
