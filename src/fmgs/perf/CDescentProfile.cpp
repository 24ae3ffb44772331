/*
 * Works out, one state per call of Step, how late a descent can start without sinking too far
 * below its altitude constraints. SetUp copies the legs of the window into records, and Iterate
 * flies those records and shifts the start whenever an error is too large. Each shift ends the
 * pass, and the next call flies the shortened window again from the start altitude. SetUp removes
 * two kinds of computed waypoint from the route, but the shifts touch only the copied records.
 */
#include "fmgs/perf/CDescentProfile.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/TextFunctions.h"

namespace {

constexpr double kWindowLength = 350000.0;  // m before the end of the plan

// The kinds whose legs count towards the window before the end of the descent.
bool CountsTowardsWindow(int kind)
{
    switch (kind) {
    case STAR_WAYPOINT:
    case STANDARD_WAYPOINT:
    case ILS_INCPT_WAYPOINT:
    case STEP_CLIMB_WAYPOINT:
    case STEP_DESCENT_WAYPOINT:
    case DECCEL_WAYPOINT:
    case XING_WAYPOINT:
    case DES_DECCEL_WAYPOINT:
    case ETP_WAYPOINT:
    case SPEED_LIMIT_WAYPOINT:
    case COMPUTED_WAYPOINT:
        return true;
    default:
        return false;
    }
}

// The SPD_ kinds get the same mark as their plain counterparts, because only the altitude part
// matters to the solver.
int MarkOf(int constraint)
{
    switch (constraint) {
    case ABOVE_ALT:
    case SPD_ABOVE_ALT:
    case 13:
        return CDescentProfile::kMarkAbove;
    case AT_ALT:
    case SPD_AT_ALT:
    case 14:
        return CDescentProfile::kMarkAt;
    case BELOW_ALT:
    case SPD_BELOW_ALT:
    case 15:
        return CDescentProfile::kMarkBelow;
    default:
        return CDescentProfile::kMarkNone;
    }
}

// The BELOW kinds are left out: they set an upper limit, which flying too low cannot break.
bool IsAtOrAboveKind(int constraint)
{
    return constraint == ABOVE_ALT || constraint == AT_ALT || constraint == SPD_ABOVE_ALT || constraint == SPD_AT_ALT;
}

} // namespace

int FindDescentEndSlot(const CRouteManager& route)
{
    int slot = -1;
    for (int kind : {ILS_DECEL_WAYPOINT, ILS_INCPT_WAYPOINT, END_RWY_WAYPOINT, END_WAYPOINT}) {
        slot = route.FindFirstSlotOfType(kind);
        // Slot 0 does not count as a hit, so the search goes on to the next kind. If no kind is
        // found above slot 0, the answer of the last search is returned and may be 0 or less.
        if (slot > 0)
            return slot;
    }
    return slot;
}

CDescentProfile::CDescentProfile() = default;

void CDescentProfile::SelectA320Profile()
{
    type_ = kTypeA320;
}

void CDescentProfile::SelectA330Profile()
{
    type_ = kTypeA330;
}

void CDescentProfile::SelectThirdProfile()
{
    type_ = kTypeThird;
}

double CDescentProfile::DescentRate(double altitude, double speed, double weight)
{
    // The rate tables are entered with calibrated airspeed; the records carry TAS.
    const PerfDataRecord query{altitude, atmosphere_.CasFromTas(speed, altitude), weight, 1.0};
    return HasA320Mark() ? a320Tables_.GetDescentData(query) : a330Tables_.GetDescentData(query);
}

// Start is looked at only when idle, and a run takes at least four calls: start, set-up, one clean
// pass and the call that reports the end. The inputs are copied on every call, so the route
// manager must stay valid throughout the run.
bool CDescentProfile::Step(bool start, const Inputs& inputs)
{
    inputs_ = inputs;
    if (inputs_.routeManager == nullptr)
        return true;
    switch (state_) {
    case kIdle:
        if (start)
            state_ = kSetUp;
        return false;
    case kSetUp:
        SetUp();
        state_ = kIterate;
        return false;
    case kIterate:
        Iterate();
        return false;
    default:
        // Finished: the next run starts from the set-up again.
        state_ = kIdle;
        return true;
    }
}

// Walks back from the end of the plan, adding up counted legs. With legs of 200, 100 and 80 km the
// sums are 200, 300 and 380, so the third one becomes the start slot. A plan that never exceeds
// the window leaves no records, and the next pass finishes at once.
void CDescentProfile::SetUp()
{
    CRouteManager& route = *inputs_.routeManager;
    route.DeleteTopOfDescent();
    route.DeleteDescentDecelWayPoint();
    const int last = route.GetNumberOfWayPoints() - 1;
    startSlot_ = -1;
    double sum = 0.0;
    for (int s = last; s >= 0; --s) {
        CWayPoint* w = route.GetWayPoint(s);
        if (w == nullptr || !CountsTowardsWindow(w->GetType()))
            continue;
        sum += w->GetRouteDistance();
        if (sum > kWindowLength) {
            startSlot_ = s;
            break;
        }
    }
    endSlot_ = FindDescentEndSlot(route);
    distanceShift_ = 0.0;
    recordCount_ = 0;
    if (startSlot_ < 0)
        return;
    for (int s = startSlot_; s <= endSlot_ && recordCount_ < kMaxRecords; ++s) {
        CWayPoint* w = route.GetWayPoint(s);
        if (w == nullptr)
            continue;
        LegRecord& r = records_[recordCount_++];
        r = LegRecord{};
        SafeStrCopy(r.name, w->GetName(), sizeof r.name);
        // A leg takes the first AT or ABOVE constraint at or after its own waypoint, so the legs
        // leading up to a constraint are all checked against it. The search runs to the end of the
        // plan, beyond the end slot if need be.
        for (int t = s; t <= last; ++t) {
            CWayPoint* c = route.GetWayPoint(t);
            if (c != nullptr && IsAtOrAboveKind(c->GetCstrType())) {
                r.constraintAltitude = c->GetCstrAlt();
                break;
            }
        }
        r.computedAltitude = 0.0;
        r.legDistance = w->GetLegDistance();
        r.speed = w->GetPredSpeedRaw();
        r.weight = w->GetEfob() + inputs_.zfw;
        r.mark = MarkOf(w->GetCstrType());
    }
}

void CDescentProfile::Iterate()
{
    workingAltitude_ = inputs_.startAltitude;
    altitudeError_ = 0.0;
    rateError_ = 0.0;
    for (int i = 0; i < recordCount_; ++i) {
        LegRecord& r = records_[i];
        // A speed of 1 m/s or less gives no flying time, which avoids a division by zero and
        // leaves the altitude unchanged on that leg.
        const double time = r.speed > 1.0 ? r.legDistance / r.speed : 0.0;
        workingAltitude_ -= DescentRate(workingAltitude_, r.speed, r.weight) * time;
        r.computedAltitude = workingAltitude_;
        // A record without a constraint (altitude 0) has nothing to miss.
        const double error = r.constraintAltitude > 0.0 ? r.constraintAltitude - r.computedAltitude : 0.0;
        altitudeError_ = error > 0.0 ? error : 0.0;
        bool shift = false;
        if (altitudeError_ > kAltitudeThreshold) {
            // Being 400 m too low shifts the start by 4000 m with the A320 gain of 10, or 8000 m
            // with the gain of 20. As errors up to 300 m are accepted, an altitude shift is always
            // more than 3000 m.
            distanceShift_ = altitudeError_ * GetGain();
            constraintMissed_ = 1;
            shift = true;
        }
        if (rateError_ < -kRateThreshold || rateError_ > kRateThreshold) {
            distanceShift_ = rateError_ * GetGain();
            shift = true;
        }
        if (shift) {
            ApplyShift();
            return;
        }
    }
    state_ = kDone;
}

void CDescentProfile::ApplyShift()
{
    if (recordCount_ > 0) {
        // A shift longer than the first leg drops that leg whole, and the remainder is not carried
        // over, since the next pass measures the error afresh. Shorter shifts only trim the leg.
        // Less distance flown means less height lost before the constraint.
        if (distanceShift_ <= records_[0].legDistance) {
            records_[0].legDistance -= distanceShift_;
        } else {
            ++startSlot_;
            for (int i = 1; i < recordCount_; ++i)
                records_[i - 1] = records_[i];
            --recordCount_;
        }
    }
    distanceShift_ = 0.0;
}

// Positive means too low, negative too high. For a limit of 3000 m, kMarkAbove at 2800 m gives 200
// and at 3100 m gives 0, while kMarkBelow at 3100 m gives -100.
double CDescentProfile::GetConstraintError(const LegRecord& record)
{
    const double difference = record.constraintAltitude - record.computedAltitude;
    switch (record.mark) {
    case kMarkAt:
        return difference;
    case kMarkAbove:
        return record.computedAltitude < record.constraintAltitude ? difference : 0.0;
    case kMarkBelow:
        return record.computedAltitude > record.constraintAltitude ? difference : 0.0;
    default:
        return 0.0;
    }
}
