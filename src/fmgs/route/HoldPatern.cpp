#include "fmgs/route/HoldPatern.h"

#include "foundation/ConfigControl.h"
#include "foundation/GeoFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7102:02 HoldPatern.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7102:01 HoldPatern.cpp $Revision: 1.1 $";

constexpr double kBankFactor = 0.5 * 1.15 * 9.8065; // sin 30 deg x load x g
constexpr double kMinRadius = 250.0;
constexpr double kMaxRadius = 75000.0;

// NaN goes to the low end.
double Saturate(double value, double low, double high)
{
    if (!(value >= low))
        return low;
    return value > high ? high : value;
}

} // namespace

HoldPatern::HoldPatern()
{
    RegisterRevisions();
    Reset();
}

void HoldPatern::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "QN-P-00001-02_HoldPatern", {kRevisionHeader, kRevisionSource});
}

double HoldPatern::TurnRadius(double speed)
{
    const double v = Saturate(speed, kMinSpeed, kMaxSpeed);
    return Saturate(v * v / (kBankFactor + 1e-10) + kMinRadius, 0.0, kMaxRadius);
}

double HoldPatern::SaturateCourse(double course)
{
    return Saturate(course, 0.0, 359.99999);
}

double HoldPatern::SaturateLegTime(double seconds)
{
    // A leg time drives distances and the float block: keep it finite.
    return Saturate(seconds, 0.0, kMaxLegTime);
}

bool HoldPatern::Define(const HoldDefinition& d, bool left)
{
    if (!(d.latitude >= -90.0 && d.latitude <= 90.0) || !(d.longitude >= -180.0 && d.longitude <= 180.0)) {
        SetError("HoldPatern::Define", "Hold fix is not a valid position");
        log_.WriteLine("HoldPatern::Define->Hold fix is not a valid position");
        return false;
    }
    inboundCourse_ = SaturateCourse(d.inboundCourse);
    legTime_ = SaturateLegTime(d.legTime);
    fix_ = {d.longitude, d.latitude, 0.0};
    leftTurn_ = left ? 1 : 0;
    SetSpeed(d.speed);
    // The saved definition keeps the side given, so a restore does not flip it.
    savedCourse_ = inboundCourse_;
    savedLegTime_ = legTime_;
    savedLeft_ = leftTurn_;
    modified_ = 0;
    std::memset(name_, 0, sizeof name_);
    std::size_t n = 0;
    while (n < sizeof name_ - 1 && d.name[n] != '\0')
        ++n;
    std::memcpy(name_, d.name, n);
    return true;
}

void HoldPatern::SetSpeed(double speed)
{
    speed_ = Saturate(speed, kMinSpeed, kMaxSpeed);
    Recompute();
}

void HoldPatern::Recompute()
{
    if (leftTurn_) {
        sideCourse_ = inboundCourse_ - 90.0;
        if (sideCourse_ < 0.0)
            sideCourse_ += 360.0;
    } else {
        sideCourse_ = inboundCourse_ + 90.0;
        if (sideCourse_ > 360.0)
            sideCourse_ -= 360.0;
    }
    turnRadius_ = TurnRadius(speed_);
    legDistance_ = legTime_ * speed_;

    const GeoPosition fix{fix_.longitude, fix_.latitude};
    GeoPosition p[kCorners] = {fix, fix, fix, fix, fix, fix};
    bool ok = PositionFromBearingDistance(&fix, inboundCourse_, 0.0, &p[0]);
    ok = ok && PositionFromBearingDistance(&fix, inboundCourse_, -legDistance_, &p[1]);
    ok = ok && PositionFromBearingDistance(&p[0], sideCourse_, turnRadius_, &p[2]);
    ok = ok && PositionFromBearingDistance(&p[1], sideCourse_, turnRadius_, &p[3]);
    ok = ok && PositionFromBearingDistance(&p[0], sideCourse_, 2.0 * turnRadius_, &p[4]);
    ok = ok && PositionFromBearingDistance(&p[1], sideCourse_, 2.0 * turnRadius_, &p[5]);
    if (!ok)
        log_.WriteLine("HoldPatern::Recompute->Could not compute the hold corners");
    for (int i = 0; i < kCorners; ++i)
        corners_[i] = {p[i].longitude, p[i].latitude, 0.0};
    FillGeometry();
}

void HoldPatern::FillGeometry()
{
    static constexpr int kRightOrder[kCorners] = {0, 2, 4, 5, 3, 1};
    static constexpr int kLeftOrder[kCorners] = {4, 2, 0, 1, 3, 5};
    const int* order = leftTurn_ ? kLeftOrder : kRightOrder;
    for (int i = 0; i < kCorners; ++i) {
        geometry_.corners[i][0] = static_cast<float>(corners_[order[i]].latitude);
        geometry_.corners[i][1] = static_cast<float>(corners_[order[i]].longitude);
    }
    geometry_.inboundCourse = static_cast<float>(inboundCourse_);
    geometry_.turnRadius = static_cast<float>(turnRadius_);
    geometry_.turnLetter = leftTurn_ ? 'L' : 'R';
}

void HoldPatern::SetInboundCourse(double course)
{
    inboundCourse_ = SaturateCourse(course);
    Recompute();
    modified_ = 1;
}

void HoldPatern::SetTurnDirection(bool left)
{
    leftTurn_ = left ? 1 : 0;
    Recompute();
    modified_ = 1;
}

void HoldPatern::SetCourseAndDirection(bool left, double course)
{
    inboundCourse_ = SaturateCourse(course);
    leftTurn_ = left ? 1 : 0;
    savedCourse_ = inboundCourse_;
    savedLegTime_ = legTime_;
    savedLeft_ = leftTurn_;
    Recompute();
}

void HoldPatern::SetLegTime(double seconds)
{
    legTime_ = SaturateLegTime(seconds);
    Recompute();
    modified_ = 1;
}

void HoldPatern::Restore()
{
    inboundCourse_ = savedCourse_;
    legTime_ = savedLegTime_;
    leftTurn_ = savedLeft_;
    Recompute();
    modified_ = 0;
}

void HoldPatern::SetCircuitCounter(int count)
{
    geometry_.circuitCounter = static_cast<std::uint8_t>(std::clamp(count, 0, 255));
}

const HoldPoint& HoldPatern::GetCorner(int index) const
{
    return corners_[std::clamp(index, 0, kCorners - 1)];
}

void HoldPatern::Copy(const HoldPatern& other)
{
    if (&other == this)
        return;
    legTime_ = other.legTime_;
    legDistance_ = other.legDistance_;
    inboundCourse_ = other.inboundCourse_;
    speed_ = other.speed_;
    geometry_ = other.geometry_;
    savedCourse_ = other.savedCourse_;
    savedLegTime_ = other.savedLegTime_;
    savedLeft_ = other.savedLeft_;
    fix_ = other.fix_;
    std::memcpy(corners_, other.corners_, sizeof corners_);
    turnRadius_ = other.turnRadius_;
    sideCourse_ = other.sideCourse_;
    leftTurn_ = other.leftTurn_;
    std::memcpy(name_, other.name_, sizeof name_);
}

void HoldPatern::Reset()
{
    legTime_ = 0.0;
    legDistance_ = 0.0;
    inboundCourse_ = 0.0;
    speed_ = 0.0;
    leftTurn_ = 0;
    modified_ = 0;
    holdState_ = 0;
    geometry_ = {};
    savedCourse_ = 0.0;
    savedLegTime_ = 0.0;
    savedLeft_ = 0;
    entered_ = 1;
}
