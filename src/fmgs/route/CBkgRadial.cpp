#include "fmgs/route/CBkgRadial.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/GeoFunctions.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% QN-P-00001-02 QN-P-0001-02-7162:02 BkgRadial.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7162:01 BkgRadial.cpp $Revision: 1.1 $";

constexpr double kLegLimit = 500000.0;        // m
constexpr double kCrossingRange = 500000.0;   // m
constexpr double kSearchRange = 750000.0;     // m
constexpr double kNoDistance = 500001.0;
constexpr double kBearingTolerance = 4.0;     // deg
constexpr int kCrossingHalvings = 24;         // 5 km to well under a metre

// Where a point lies against the radial's line: the course from the point to
// the fix less the radial, folded into -90..90 so that either end counts.
double OffRadial(const GeoPosition& point, const GeoPosition& fix, double radial)
{
    const double d = NormaliseAngle180(CourseBetweenCopies(point, fix) * kRadToDeg - radial);
    return d > 90.0 ? d - 180.0 : (d < -90.0 ? d + 180.0 : d);
}

// The point of the stretch from -> to where the radial's line passes, found
// by halving the stretch (all three positions set); along is its distance
// from `from`. Near the fix one step turns the bearing by more than the
// tolerance, so the line can pass between two tested points.
bool CrossingBetween(const GeoPosition& from, const GeoPosition& to, const GeoPosition& fix, double radial,
                     GeoPosition* crossing, double* along)
{
    const double first = OffRadial(from, fix, radial);
    const double last = OffRadial(to, fix, radial);
    // A change of side through 90 degrees is the point passing abeam the fix.
    if (!(first * last < 0.0) || !(std::fabs(first - last) < 90.0))
        return false;
    const double length = DistanceMetres(&from, &to);
    const double course = CourseBetweenCopies(from, to) * kRadToDeg;
    if (!std::isfinite(length) || !std::isfinite(course))
        return false;
    double low = 0.0;
    double high = length;
    GeoPosition p{};
    for (int i = 0; i < kCrossingHalvings; ++i) {
        const double middle = 0.5 * (low + high);
        if (!PositionFromBearingDistance(&from, course, middle, &p))
            return false;
        if ((OffRadial(p, fix, radial) < 0.0) == (first < 0.0))
            low = middle;
        else
            high = middle;
    }
    *along = 0.5 * (low + high);
    if (!PositionFromBearingDistance(&from, course, *along, &p) || !(DistanceMetres(&p, &fix) < kCrossingRange))
        return false;
    *crossing = p;
    return true;
}

}  // namespace

CBkgRadial::CBkgRadial()
    : CBkgTask(kRevisionHeader, kRevisionSource)
{
}

void CBkgRadial::Request(int fix, int radial)
{
    if (!IsAvailable() || !Linked() || fix < 0 || fix >= kFixes || radial < 0 || radial >= kRadials)
        return;
    fix_ = fix;
    radial_ = radial;
    requestState_ = LoadRecord(fix).radialStates[radial];
    Run();
}

void CBkgRadial::SetState(FixInfoFields& fields, int state)
{
    requestState_ = state;
    fields.radialStates[radial_] = state;
}

void CBkgRadial::OnStart()
{
    FixInfoFields fields = LoadRecord(fix_);
    legCount_ = route_->GetNumberOfWayPoints();
    stepCounter_ = 0;
    SetState(fields, kFixInfoWorking);
    fixPosition_ = GeoPosition{fields.longitude, fields.latitude};
    BeginLeg(fields);
    StoreRecord(fix_, fields);
}

void CBkgRadial::BeginLeg(FixInfoFields& fields)
{
    CWayPoint* w = route_->GetWayPoint(stepCounter_);
    if (w == nullptr) {
        SetState(fields, kFixInfoFailed);
        return;
    }
    point_ = GeoPosition{w->GetLongitude(), w->GetLatitude()};
    legStart_ = point_;
    const CWayPoint* end = route_->GetWayPoint(stepCounter_ + 1);
    hasLegEnd_ = end != nullptr && !end->IsDiscOrRouteEnd();
    if (hasLegEnd_)
        legEnd_ = GeoPosition{end->GetLongitude(), end->GetLatitude()};
    legLength_ = w->GetLegDistance();
    legCourse_ = w->GetCourse();
    stepped_ = 0.0;
    bearing_ = fields.radials[radial_].trueRadial;
    // Written as negated ranges so that NaN fails too.
    if (!(legLength_ >= 0.0 && legLength_ <= kLegLimit) || !(legCourse_ >= 0.0 && legCourse_ <= 360.0) ||
        !(point_.latitude >= -90.0))
        SetState(fields, kFixInfoFailed);
    fields.radials[radial_].legStartId = w->GetUniqueId();
}

bool CBkgRadial::TestCrossing() const
{
    const bool valid = point_.latitude > -90.0 && IsSetPosition(point_) && IsSetPosition(fixPosition_);
    const double distance = valid ? DistanceMetres(&point_, &fixPosition_) : kNoDistance;
    if (!valid || !(distance < kCrossingRange))
        return false;
    const double b = CourseBetweenCopies(point_, fixPosition_) * kRadToDeg;
    const double reverse = Normalise360(b + 180.0);
    // Either end of the radial counts, and the comparison wraps through north.
    return AbsAngleDifference(b, bearing_) < kBearingTolerance ||
           AbsAngleDifference(reverse, bearing_) < kBearingTolerance;
}

void CBkgRadial::OnWorking()
{
    FixInfoFields fields = LoadRecord(fix_);
    if (!(DistanceMetres(&point_, &fixPosition_) < kSearchRange)) {
        // Out of range: move on to the next leg. The counter names the leg
        // loaded, so no leg is passed over once the search comes in range.
        ++stepCounter_;
        BeginLeg(fields);
        StoreRecord(fix_, fields);
        return;
    }

    // The point tested last, on the leg loaded then.
    const GeoPosition before = point_;
    const double steppedBefore = stepped_;
    const std::int32_t legStartBefore = fields.radials[radial_].legStartId;

    GeoPosition moved{};
    const bool placed = hasLegEnd_ ? PositionTowards(&legStart_, &legEnd_, stepped_ + kStep, &moved)
                                   : PositionFromBearingDistance(&point_, legCourse_, kStep, &moved);
    if (placed) {
        point_ = moved;
        stepped_ += kStep;
    } else {
        // A point that cannot move would hold the search on this leg forever.
        stepped_ = legLength_;
    }
    if (stepped_ >= legLength_) {
        legCount_ = route_->GetNumberOfWayPoints();
        ++stepCounter_;
        if (stepCounter_ > legCount_)
            SetState(fields, kFixInfoFailed);
        else
            BeginLeg(fields);
    }

    auto usable = [](const GeoPosition& p) { return p.latitude > -90.0 && IsSetPosition(p); };
    GeoPosition crossing{};
    double along = 0.0;
    const bool working = requestState_ == kFixInfoWorking;
    if (working && TestCrossing()) {
        fields.intersections[radial_] = FixInfoPoint{point_.latitude, point_.longitude};
        fields.radials[radial_].legDistance = stepped_;
        SetState(fields, kFixInfoFound);
    } else if (working && usable(before) && usable(point_) && usable(fixPosition_) &&
               CrossingBetween(before, point_, fixPosition_, bearing_, &crossing, &along)) {
        fields.intersections[radial_] = FixInfoPoint{crossing.latitude, crossing.longitude};
        fields.radials[radial_].legDistance = steppedBefore + along;
        fields.radials[radial_].legStartId = legStartBefore;
        SetState(fields, kFixInfoFound);
    }
    StoreRecord(fix_, fields);
}
