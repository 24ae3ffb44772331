#include "pfd/CAdi.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"
#include "shm/PfdRecord.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% Adi QN-P-0001-03-1701 CAdi.h $Revision: 1.3 $";
const char* const kRevisionSource = "%Z% Adi QN-P-0001-03-1701 CAdi.cpp $Revision: 1.6 $";

// Flight-director flag word.
constexpr unsigned kFdFailed = 0x0001;
constexpr unsigned kFdBars = 0x0002;
constexpr unsigned kFdOff = 0x0004;
constexpr unsigned kFdPathDirector = 0x0008;
constexpr unsigned kFdBarsOnly = 0x0010;
constexpr unsigned kFdYawBar = 0x0020;
constexpr unsigned kFdSidestick = 0x0040;
constexpr unsigned kFdTrackReference = 0x0080;

constexpr double kUnusablePitch = 39.0;
constexpr int kPitchUnusable = 6;
constexpr int kPitchCheck = 4;
constexpr int kSidestickAbsent = 111;
constexpr int kYawSlideCycles = 20;

struct MarkDef {
    double angle;
    int length; // design units
};
// The two sides differ: 8/-10, 18/-20, 28/-31.
constexpr MarkDef kOrdinaryMarks[8] = {{8, 10}, {18, 10}, {-10, 10}, {-20, 10},
                                       {28, 16}, {45, 16}, {-31, 16}, {-45, 16}};
constexpr MarkDef kBankLimits[2] = {{67, 20}, {-67, 20}};
constexpr double kArcAngles[CAdi::kArcPoints] = {0, 5, 10, 15, 20, 25, 29};

DisplayPoint Offset(DisplayPoint p, int dx, int dy)
{
    return {SaturatingAdd(p.x, dx), SaturatingAdd(p.y, dy)};
}

} // namespace

CAdi::CAdi() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CAdi::~CAdi() = default;

DisplayPoint CAdi::Radial(double degrees, int radius) const
{
    const double a = degrees * kDegToRad;
    return {cx_ - SaturateToInt(radius * std::sin(a)), cy_ - SaturateToInt(radius * std::cos(a))};
}

// ---- Layout -----------------------------------------------------------------

void CAdi::Layout()
{
    yellowPen_ = PenDesc::Solid(yellowPenWidth_, kYellow);
    blackPen_ = PenDesc::Solid(1, kBlack);
    blackBrush_ = BrushDesc::Solid(kBlack);
    fdPen_ = PenDesc::Solid(4, kGreen);

    diameter_ = pixelWidth_;
    radius_ = diameter_ / 2;
    cx_ = rect_.left + (rect_.right - rect_.left) / 2;
    cy_ = rect_.top + (rect_.bottom - rect_.top) / 2;

    const int w = SaturateToInt(CBaseDisplay::PercentOf(4.0, pixelWidth_));
    leftMask_ = {cx_ - radius_, cy_ - radius_, cx_ - radius_ + w, cy_ + radius_};
    xRight_ = cx_ + radius_ - w;
    rightMask_ = {xRight_, cy_ - radius_, xRight_ + 4 + w, cy_ + radius_};
    xLeft_ = cx_ - radius_ + w;

    const int t = ScaleLength(12);
    const int a = ScaleLength(210);
    const int b = ScaleLength(110);
    const int c = ScaleLength(15);
    symbolThickness_ = t;
    leftWing_ = {cx_ - a + c, cy_ - t / 2, cx_ - a + b, cy_ + t / 2};
    leftLeg_ = {cx_ - a + b - t, cy_ - t / 2, cx_ - a + b, cy_ - t / 2 + b / 3};
    rightWing_ = {cx_ + a - b, cy_ - t / 2, cx_ + a - c, cy_ + t / 2};
    rightLeg_ = {cx_ + a - b, cy_ - t / 2, cx_ + a - b + t, cy_ - t / 2 + b / 3};
    centreSquare_ = {cx_ - t / 2, cy_ - t / 2, cx_ + t / 2, cy_ + t / 2};

    fdPitchScale_ = diameter_ / 100.0;
    fdRollScale_ = diameter_ / 140.0;
    fdBarLength_ = ScaleLength(200);
    fdBarX_ = cx_ - fdBarLength_ / 2;
    fdBarY_ = cy_ - fdBarLength_ / 2;

    yawScale_ = diameter_ / 140.0;
    yawTop_ = (cy_ - t / 2) + ScaleLength(10);
    yawLength_ = ScaleLength(100);
    yawHalfWidth_ = ScaleLength(5);

    LayoutRollMarks();
    LayoutRollArcs();
    rollIndexSize_ = ScaleLength(20);

    const int inset = ScaleLength(65);
    bracketLeg_ = ScaleLength(40);
    topLeft_ = {xLeft_ + inset, cy_ - radius_ + inset};
    topRight_ = {xRight_ - inset, cy_ - radius_ + inset};
    bottomLeft_ = {xLeft_ + inset, cy_ + radius_ - inset};
    bottomRight_ = {xRight_ - inset, cy_ + radius_ - inset};
    fdTextPoint_ = topLeft_;
    checkAttPoint_ = {topLeft_.x + ScaleLength(70), topLeft_.y};

    LayoutFlightPathVector();
    fpdLength_ = ScaleLength(180);
    flightPathPoint_ = {cx_, cy_};

    AdiBallSetup setup;
    setup.diameter = diameter_;
    setup.centreX = cx_;
    setup.centreY = cy_;
    setup.rollTicks = 0;
    setup.spare1 = ScaleLength(5);
    setup.diameterCopy = diameter_;
    setup.radius = radius_;
    setup.upperLimitHalfLength = ScaleLength(39);
    setup.lowerLimitHalfLength = ScaleLength(20);
    setup.spare2 = ScaleLength(3);
    setup.pointerSize = ScaleLength(60);
    setup.labelFontSize = ScaleLength(170);
    setup.radioFontSize = ScaleLength(250);
    setup.chevronOuterHalfWidth = ScaleLength(60);
    setup.chevronInnerHalfWidth = ScaleLength(35);
    // A second placement brings new geometry: the sphere is made again.
    sphere_ = std::make_unique<CAdiBall>(setup);
    sphere_->SetPitchLimits(30.0, -15.0);
}

void CAdi::LayoutRollMarks()
{
    auto mark = [this](const MarkDef& def) {
        const int length = ScaleLength(def.length);
        return RollMark{Radial(def.angle + 1.5, radius_), Radial(def.angle + 1.5, radius_ + length),
                        Radial(def.angle - 1.5, radius_), Radial(def.angle - 1.5, radius_ + length)};
    };
    for (int i = 0; i < 8; ++i) {
        rollMarks_[i] = mark(kOrdinaryMarks[i]);
    }
    rollMarks_[8] = mark(kBankLimits[0]);
    rollMarks_[9] = mark(kBankLimits[1]);
}

void CAdi::LayoutRollArcs()
{
    for (int i = 0; i < kArcPoints; ++i) {
        leftArc_[i] = Radial(kArcAngles[i], radius_);
        rightArc_[i] = Radial(-kArcAngles[i], radius_);
    }
}

void CAdi::LayoutFlightPathVector()
{
    fpvBand_ = ScaleLength(130);
    fpvZoneHalfWidth_ = ScaleLength(150);
    fpvLateralScale_ = diameter_ / 60.0;
    fpvRadius_ = ScaleLength(12);
    fpvWingEnd_ = ScaleLength(20);
    fpvTailEnd_ = ScaleLength(24);
}

// ---- Per cycle ----------------------------------------------------------------

void CAdi::ReadRecord(const PfdRecord* record)
{
    pitch_ = ReadAt<float>(record, PfdRecord::kPitch);
    pitchStatus_ = ReadAt<int>(record, PfdRecord::kPitchStatus);
    roll_ = ReadAt<float>(record, PfdRecord::kRoll);
    rollValid_ = ReadAt<int>(record, PfdRecord::kRollStatus) == 0 ? 1 : 0;
    cosRoll_ = std::cos(roll_ * kDegToRad);
    sinRoll_ = std::sin(roll_ * kDegToRad);
    heading_ = ReadAt<float>(record, PfdRecord::kHeading);
    speed_ = ReadAt<float>(record, PfdRecord::kAirspeed);
    radioAltitude_ = ReadAt<float>(record, PfdRecord::kRadioAltitude);
    const int radioStatus = ReadAt<int>(record, PfdRecord::kRadioAltitudeStatus);
    radioAvailable_ = radioStatus == 0 || radioStatus == 1;
    radioNormal_ = radioStatus == 0;
    fdPitch_ = ReadAt<float>(record, PfdRecord::kFdPitch);
    fdRoll_ = ReadAt<float>(record, PfdRecord::kFdRoll);
    yawCommand_ = ReadAt<float>(record, PfdRecord::kFdYaw);
    sideslip_ = ReadAt<float>(record, PfdRecord::kSideslip);
    fdFlags_ = ReadAt<unsigned short>(record, PfdRecord::kFdFlags);
    flightPathAngle_ = ReadAt<float>(record, PfdRecord::kFlightPathAngle);
    drift_ = ReadAt<float>(record, PfdRecord::kDrift);
    flightPathWanted_ = ReadAt<unsigned char>(record, PfdRecord::kFpvWanted);
    noFlightPath_ = ReadAt<unsigned char>(record, PfdRecord::kNoFlightPath);
    showDh_ = ReadAt<unsigned char>(record, PfdRecord::kDecisionHeight);
    radioAmber_ = ReadAt<unsigned char>(record, PfdRecord::kRadioAltitudeAmber);
    radioGreen_ = ReadAt<unsigned char>(record, PfdRecord::kRadioAltitudeGreen);
    sidestickVertical_ = ReadAt<unsigned short>(record, PfdRecord::kSidestickVertical);
    sidestickHorizontal_ = ReadAt<unsigned short>(record, PfdRecord::kSidestickHorizontal);
    selectedHeading_ = ReadAt<unsigned short>(record, PfdRecord::kSelectedHeading);
}

void CAdi::Update(const PfdRecord* record)
{
    if (record == nullptr || context_ == nullptr || !sphere_) {
        return;
    }
    ReadRecord(record);

    // A roll that is no number cannot be drawn either: the attitude is failed.
    const bool usable = std::fabs(pitch_) < kUnusablePitch && pitchStatus_ != kPitchUnusable &&
                        std::isfinite(roll_);
    if (!usable) {
        DrawAttFlag();
        if (fdPitch_ > 98.0) {
            DrawFdFlag();
        }
        return;
    }

    DrawSphere();
    DrawAircraftSymbol();
    if (pitchStatus_ == kPitchCheck) {
        DrawCheckAtt();
    }
    UpdateFlightDirector();
    if (flightPathWanted_ && !noFlightPath_ &&
        !(fdFlags_ & (kFdBars | kFdBarsOnly | kFdYawBar | kFdSidestick))) {
        DrawFlightPathVector();
    }
}

void CAdi::SetAttitude(double pitch, double roll)
{
    if (!sphere_ || context_ == nullptr) {
        return;
    }
    sphere_->SetCoarseLadder();
    sphere_->SetPlainMode();
    AdiBallInput input;
    input.pitch = pitch * 2.0;
    input.roll = roll;
    input.dc = context_->GetDC();
    sphere_->DrawStandby(input);
}

void CAdi::DrawSphere()
{
    AdiBallInput input;
    input.pitch = pitch_ * 2.0;
    input.roll = roll_;
    input.heading = heading_;
    input.dc = context_->GetDC();
    input.radioAltitude = radioAltitude_;
    input.sideslip = sideslip_;
    input.selectedHeading = selectedHeading_;
    input.speed = speed_;
    input.radioAltitudeAvailable = radioAvailable_;
    input.radioAltitudeNormal = radioNormal_;
    input.rollValid = rollValid_;
    input.trackReference = (fdFlags_ & kFdTrackReference) ? 1 : 0;
    input.noGroundReference = noFlightPath_;
    input.showDh = showDh_;
    input.radioAltitudeAmber = radioAmber_;
    input.radioAltitudeGreen = radioGreen_;
    sphere_->Draw(input);

    context_->FillRect(leftMask_, kBlack);
    context_->FillRect(rightMask_, kBlack);
    DrawRollScale();
    DisplayPoint top;
    GetTopCentre(top);
    context_->DrawTriangleDown(top.x, top.y, thinPenWidth_, rollIndexSize_, rollIndexSize_, kYellow);
}

void CAdi::DrawRollScale()
{
    const int w = thickPenWidth_;
    for (int i = 0; i < 8; ++i) {
        const RollMark& m = rollMarks_[i];
        context_->DrawLine({m.inner1.x, m.inner1.y, m.outer1.x, m.outer1.y}, w, kWhite);
    }
    for (int i = 0; i + 1 < kArcPoints; ++i) {
        context_->DrawLine({leftArc_[i].x, leftArc_[i].y, leftArc_[i + 1].x, leftArc_[i + 1].y}, w, kWhite);
        context_->DrawLine({rightArc_[i].x, rightArc_[i].y, rightArc_[i + 1].x, rightArc_[i + 1].y}, w,
                           kWhite);
    }
    for (int i = 8; i < kRollMarks; ++i) {
        const RollMark& m = rollMarks_[i];
        if (rollValid_) {
            context_->DrawLine({m.inner1.x, m.inner1.y, m.outer1.x, m.outer1.y}, w, kGreen);
            context_->DrawLine({m.inner2.x, m.inner2.y, m.outer2.x, m.outer2.y}, w, kGreen);
        } else {
            context_->DrawLine({m.inner1.x, m.inner1.y, m.outer2.x, m.outer2.y}, w, kAmber);
            context_->DrawLine({m.inner2.x, m.inner2.y, m.outer1.x, m.outer1.y}, w, kAmber);
        }
    }
}

void CAdi::DrawAircraftSymbol()
{
    DeviceContext* dc = context_->GetDC();
    if (dc == nullptr) {
        return;
    }
    dc->SelectPen(blackPen_);
    dc->SelectBrush(blackBrush_);
    for (const DisplayRect& r : {leftWing_, leftLeg_, rightWing_, rightLeg_, centreSquare_}) {
        dc->Rectangle(r);
    }

    dc->SelectPen(yellowPen_);
    const int t = symbolThickness_;
    const int legBottom = leftLeg_.bottom;
    {
        const DisplayRect& w = leftWing_;
        const int legLeft = w.right - t;
        dc->MoveTo(w.left, w.top);
        dc->LineTo(w.right, w.top);
        dc->LineTo(w.right, legBottom);
        dc->LineTo(legLeft, legBottom);
        dc->LineTo(legLeft, w.bottom);
        dc->LineTo(w.left, w.bottom);
        dc->LineTo(w.left, w.top);
    }
    {
        const DisplayRect& w = rightWing_;
        const int legRight = w.left + t;
        dc->MoveTo(w.right, w.top);
        dc->LineTo(w.left, w.top);
        dc->LineTo(w.left, legBottom);
        dc->LineTo(legRight, legBottom);
        dc->LineTo(legRight, w.bottom);
        dc->LineTo(w.right, w.bottom);
        dc->LineTo(w.right, w.top);
    }
    const DisplayRect& s = centreSquare_;
    dc->MoveTo(s.left, s.top);
    dc->LineTo(s.right, s.top);
    dc->LineTo(s.right, s.bottom);
    dc->LineTo(s.left, s.bottom);
    dc->LineTo(s.left, s.top);
}

void CAdi::DrawAttFlag()
{
    const TextItem item{cx_ - ScaleLength(20), cy_ - ScaleLength(20), "ATT", kBlack, kRed, kItemFont213, kRed};
    context_->DrawTextItem(item);
}

void CAdi::DrawFdFlag()
{
    context_->DrawTextAt(fdTextPoint_, "FD", kBlack, kRed, kFontLarge);
}

void CAdi::DrawCheckAtt()
{
    context_->DrawTextTransparent(checkAttPoint_.x, checkAttPoint_.y, "CHECK ATT", kAmber, kFontLarge);
}

void CAdi::UpdateFlightDirector()
{
    const unsigned f = fdFlags_;
    if (f & kFdOff) {
        return;
    }
    if (f & kFdFailed) {
        DrawFdFlag();
        return;
    }
    if (f & kFdBarsOnly) {
        DrawFdBars();
        return;
    }
    if (!(f & kFdTrackReference)) {
        if (f & kFdBars) {
            DrawFdBars();
        } else if (f & kFdPathDirector) {
            DrawFlightPathDirector();
        }
    }
    if (f & kFdYawBar) {
        DrawYawBar();
    } else {
        yawCounter_ = kYawSlideCycles;
    }
    if (f & kFdSidestick) {
        DrawSidestickOrder();
    }
}

void CAdi::DrawFdPitchBar()
{
    DeviceContext* dc = context_->GetDC();
    if (dc == nullptr || !(fdPitch_ < 90.0)) {
        return;
    }
    const int y = SaturatingAdd(cy_, SaturateToInt(-fdPitch_ * fdPitchScale_));
    dc->SelectPen(fdPen_);
    dc->MoveTo(fdBarX_, y);
    dc->LineTo(fdBarX_ + fdBarLength_, y);
}

void CAdi::DrawFdBars()
{
    DrawFdPitchBar();
    DeviceContext* dc = context_->GetDC();
    if (dc == nullptr || !(fdRoll_ < 90.0)) {
        return;
    }
    const int x = LimitInt(xLeft_ + 3, SaturatingAdd(cx_, SaturateToInt(fdRoll_ * fdRollScale_)), xRight_ - 3);
    dc->SelectPen(fdPen_);
    dc->MoveTo(x, fdBarY_);
    dc->LineTo(x, fdBarY_ + fdBarLength_);
}

// Each appearance slides in from about 30 degrees to the command over 20 cycles.
void CAdi::DrawYawBar()
{
    yawCounter_ = LimitInt(0, yawCounter_ - 1, kYawSlideCycles);
    const double k = yawCounter_ / static_cast<double>(kYawSlideCycles);
    const double v = yawCommand_;
    if (!(v < 90.0)) {
        return;
    }
    const double shown = (1.0 - k) * v + k * 30.0;
    const int x = LimitInt(xLeft_ + 3, SaturatingAdd(cx_, SaturateToInt(shown * yawScale_)), xRight_ - 3);
    context_->DrawRectOutline({x - yawHalfWidth_, yawTop_, x + yawHalfWidth_, yawTop_ + yawLength_},
                              thickPenWidth_, kGreen);
}

void CAdi::DrawSidestickOrder()
{
    if (sidestickVertical_ >= kSidestickAbsent) {
        return;
    }
    const int w = thickPenWidth_;
    const int l = bracketLeg_;
    auto line = [&](DisplayPoint a, DisplayPoint b) {
        context_->DrawLine({a.x, a.y, b.x, b.y}, w, kWhite);
    };
    line(topLeft_, Offset(topLeft_, l, 0));
    line(topLeft_, Offset(topLeft_, 0, l));
    line(topRight_, Offset(topRight_, -l, 0));
    line(topRight_, Offset(topRight_, 0, l));
    line(bottomLeft_, Offset(bottomLeft_, l, 0));
    line(bottomLeft_, Offset(bottomLeft_, 0, -l));
    line(bottomRight_, Offset(bottomRight_, -l, 0));
    line(bottomRight_, Offset(bottomRight_, 0, -l));

    const int hSpan = topRight_.x - topLeft_.x;
    const int vSpan = bottomLeft_.y - topLeft_.y;
    const int x = LimitInt(topLeft_.x, topLeft_.x + SaturateToInt(sidestickHorizontal_ * static_cast<double>(hSpan) / 99.0),
                           topRight_.x);
    const int y = LimitInt(topLeft_.y, topLeft_.y + SaturateToInt(sidestickVertical_ * static_cast<double>(vSpan) / 99.0),
                           bottomRight_.y);
    const int a = ScaleLength(6);
    const int r = ScaleLength(28);
    line({x - r, y - a}, {x - a, y - a});
    line({x - a, y - a}, {x - a, y - r});
    line({x + a, y - a}, {x + a, y - r});
    line({x + a, y - a}, {x + r, y - a});
    line({x + a, y + a}, {x + r, y + a});
    line({x + a, y + a}, {x + a, y + r});
    line({x - a, y + a}, {x - a, y + r});
    line({x - a, y + a}, {x - r, y + a});
}

void CAdi::DrawFlightPathVector()
{
    // No number, no bird: it would stand on the horizon and lie.
    if (!std::isfinite(flightPathAngle_) || !std::isfinite(drift_)) {
        return;
    }
    const double fpa = Limit(-30.0, flightPathAngle_, 30.0);
    const double lateral = Limit(-45.0, drift_, 45.0);
    const int y0 = sphere_->GetHorizonRow();
    const int y10 = sphere_->GetTenDegreeRow();
    const double pixelsPerDegree = (y10 - y0) / 10.0;
    int y = SaturatingAdd(y0, SaturateToInt(fpa * pixelsPerDegree));
    int x = SaturatingAdd(cx_, SaturateToInt(lateral * fpvLateralScale_));
    flightPathPoint_ = {x, y};

    const int top = cy_ - radius_;
    const int bottom = cy_ + radius_;
    if (y < cy_ - fpvBand_) {
        y = LimitInt(top, y, cy_ - fpvBand_);
        x = LimitInt(cx_ - fpvZoneHalfWidth_, x, cx_ + fpvZoneHalfWidth_);
    } else if (y < cy_ + fpvBand_) {
        y = LimitInt(cy_ - fpvBand_, y, cy_ + fpvBand_);
        x = LimitInt(xLeft_, x, xRight_);
    } else {
        y = LimitInt(cy_ + fpvBand_, y, bottom);
        x = LimitInt(cx_ - fpvZoneHalfWidth_, x, cx_ + fpvZoneHalfWidth_);
    }
    const int w = thickPenWidth_;
    const int r = fpvRadius_;
    context_->DrawEllipseOutline({x - r, y - r, x + r, y + r}, w, kGreen);
    context_->DrawLine({x - r, y, x - fpvWingEnd_, y}, w, kGreen);
    context_->DrawLine({x + r, y, x + fpvWingEnd_, y}, w, kGreen);
    context_->DrawLine({x, y - r, x, y - fpvTailEnd_}, w, kGreen);
}

void CAdi::DrawFlightPathDirector()
{
    if (!std::isfinite(fdPitch_)) {
        return;
    }
    const double p = fdPitch_;
    DisplayPoint base = Offset(flightPathPoint_, SaturateToInt(-p * sinRoll_), SaturateToInt(-p * cosRoll_));
    base.x = LimitInt(topLeft_.x, base.x, topRight_.x);
    base.y = LimitInt(topLeft_.y, base.y, bottomRight_.y);
    const double r = fdRoll_;
    if (!(r >= -89.0 && r <= 89.0)) {
        return;
    }
    auto along = [](int rho, double degrees) {
        const double a = degrees * kDegToRad;
        return DisplayPoint{SaturateToInt(rho * std::cos(a)), SaturateToInt(rho * std::sin(a))};
    };
    const int w = thickPenWidth_;
    auto line = [&](DisplayPoint a, DisplayPoint b) {
        context_->DrawLine({a.x, a.y, b.x, b.y}, w, kGreen);
    };
    const int half = ScaleLength(90);
    const int forkStart = fpdLength_ * 7 / 20;
    const DisplayPoint end = along(half, r);
    line(Offset(base, end.x, end.y), Offset(base, -end.x, -end.y));
    for (int sign : {1, -1}) {
        const DisplayPoint from = along(forkStart, r);
        const DisplayPoint up = along(half, r + 3.0);
        const DisplayPoint down = along(half, r - 3.0);
        const DisplayPoint start = Offset(base, sign * from.x, sign * from.y);
        line(start, Offset(base, sign * up.x, sign * up.y));
        line(start, Offset(base, sign * down.x, sign * down.y));
    }
}
