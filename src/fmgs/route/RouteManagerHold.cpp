// Holds of the route manager: insertion into the plan, and the hold being
// flown, which a state machine steers frame by frame with course commands.
#include "fmgs/route/CRouteManager.h"

#include "foundation/GeoFunctions.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// NaN goes to the low end.
double Clamp(double value, double low, double high)
{
    if (!(value >= low))
        return low;
    return value > high ? high : value;
}

// The short text is what GetHoldStateText returns, the long one goes to the log when the state
// changes.
struct HoldStateTexts {
    const char* shortText;
    const char* logText;
};

// Indexed by the HoldState value, so the order must follow the enum below. A state added there
// without a row here would fall outside kStateCount, and GetHoldCourse would treat it as not in
// hold.
constexpr HoldStateTexts kStateTexts[] = {
    {"DN_LEG", "DOWN_FLIGHT_PLAN_LEG"}, {"TO_UP_LEG", "TURN_ONTO_UP_LEG"}, {"UP_LEG", "UP_FLIGHT_PLAN_LEG"},
    {"TO_DN_LEG", "TURN_ONTO_DN_LEG"},  {"EXIT_NOW", "EMEDIATE_EXIT"},    {"EXIT_NEXT", "EXIT_NEXT_CICUIT"},
    {"TEAR DROP", "TEAR DROP"},         {"PARALELLE", "PARALELLE"},       {"NOT IN HOLD", ""},
    {"UP WIND", "UP WIND LEG"},         {"DN WIND", "DOWM WIND LEG"},
};
constexpr int kStateCount = sizeof kStateTexts / sizeof kStateTexts[0];

// The values are stored as plain numbers in the hold record. A full circuit runs kDownLeg,
// kUpWind, kTurnToUpLeg, kUpLeg, kTurnToDownLeg and back to kDownLeg. The tear drop joins it at
// kTurnToDownLeg, the parallel entry at kDownLeg.
enum HoldState {
    kDownLeg = 0,
    kTurnToUpLeg = 1,
    kUpLeg = 2,
    kTurnToDownLeg = 3,
    kExitNow = 4,
    kExitNext = 5,
    kTearDrop = 6,
    kParallel = 7,
    kNotInHold = 8,
    kUpWind = 9,
    kDownWind = 10,
};

// Temporary holds do not count; MakeTemporaryHoldPermanent first has to turn them into
// HOLD_WAYPOINT.
bool IsFlownHoldKind(int kind)
{
    return kind == HOLD_WAYPOINT || kind == DATABASE_HOLD_WAYPOINT;
}

} // namespace

// Chooses the entry from the heading relative to the inbound course. With inbound 090, heading 200
// is 110 off, which gives a tear drop for right turns and a parallel entry for left turns; heading
// 300 is 210 off and gives the opposite. EnterHold stores the result as the hold state and
// compares it with kTearDrop and kParallel, so these constants must agree with HoldState.
int CRouteManager::HoldEntryForHeading(double heading, double inboundCourse, bool leftTurn)
{
    const double r = Normalise360(heading - inboundCourse);
    // A heading that is no angle at all joins the hold directly.
    if (!(r >= 90.0 && r < 270.0))
        return kHoldDownLeg;
    const bool firstHalf = r < 180.0;
    if (leftTurn)
        return firstHalf ? kHoldParallel : kHoldTearDrop;
    return firstHalf ? kHoldTearDrop : kHoldParallel;
}

// The order of the two angles does not matter. The bound is strict, so a difference equal to the
// tolerance does not count.
bool CRouteManager::AnglesWithin(double a, double b, double tolerance)
{
    return std::fabs(NormaliseAngle180(std::fabs(a - b))) < tolerance;
}

// ---- insertion ----

CWayPoint* CRouteManager::HoldInsertSource(int uniqueId)
{
    CWayPoint* w = AcquireWayPoint(uniqueId);
    if (w == nullptr) {
        log_.Write("CRouteManager::InsertHoldWayPoint->No such waypoint with Unique Id %d ", uniqueId);
        return nullptr;
    }
    return w;
}

// Stores the id of the hold on its fix so that the two can be found together. A missing source or
// an id that is not positive only skips the link.
void CRouteManager::FinishHoldInsert(CWayPoint* source, int holdId)
{
    if (source != nullptr && holdId > 0)
        source->SetHoldNumber(holdId);
    log_.Write("CRouteManager::InsertHoldWayPoint->Associated Hold Id is %d ", holdId);
    DumpWayPoints();
}

// Computes the course from the previous waypoint in degrees. The stored course serves instead when
// there is no previous waypoint, when that one ends the route or is a discontinuity, or when both
// lie at the same place and no course exists between them.
double CRouteManager::CourseIntoWayPoint(const CWayPoint& w) const
{
    const int slot = FindSlotOfUniqueId(w.GetUniqueId());
    const CWayPoint* previous = slot > 0 && slot < GetNumberOfWayPoints() ? slots_[slot - 1].get() : nullptr;
    if (previous == nullptr || previous->IsDiscOrRouteEnd())
        return w.GetCourse();
    const GeoPosition from{previous->GetLongitude(), previous->GetLatitude()};
    const GeoPosition to{w.GetLongitude(), w.GetLatitude()};
    if (GreatCircleDistanceMetres(&from, &to) == 0.0)
        return w.GetCourse();
    return GreatCircleCourse(&from, &to, 0) * kRadToDeg;
}

namespace {

waypoint HoldRecordFor(const char* ident, const char* airway, waypoint_type kind, waypoint_pof phase,
                       const CWayPoint& at, double speed)
{
    waypoint r{};
    SafeStrCopy(r.ident, ident, waypoint::kIdentSize);
    SafeStrCopy(r.airway, airway, waypoint::kIdentSize);
    r.kind = kind;
    r.constraint = NO_CSTR;
    r.phase = phase;
    r.latitude = at.GetLatitude();
    r.longitude = at.GetLongitude();
    // Base and current position start out equal. A caller that moves the record, as for the
    // deceleration point, has to set both pairs.
    r.baseLatitude = r.latitude;
    r.baseLongitude = r.longitude;
    r.targetAltitude = at.GetTgtAlt();
    r.targetSpeed = speed;
    r.eta = 0;
    r.databaseRef = 999999;
    r.spare = -1;
    return r;
}

HoldDefinition DefinitionFor(const CWayPoint& at, double course, double altitude, double speed, const char* name)
{
    HoldDefinition d{};
    d.inboundCourse = course;
    // The leg time follows from the altitude; the other values are passed through. The position is
    // that of the waypoint given, which is the hold fix.
    d.legTime = CRouteManager::HoldLegTimeFor(altitude);
    d.speed = speed;
    d.latitude = at.GetLatitude();
    d.longitude = at.GetLongitude();
    SafeStrCopy(d.name, name, HoldDefinition::kNameSize);
    return d;
}

} // namespace

// Inserts a deceleration point and a right-hand hold ahead of the fix. With the fix in slot 5, the
// deceleration point takes 5, the hold 6, and the fix ends up in 7. Returns the id of the hold, or
// -1.
int CRouteManager::InsertHoldWayPoint(int uniqueId)
{
    CWayPoint* w = HoldInsertSource(uniqueId);
    if (w == nullptr)
        return -1;
    // A latitude of -99 cannot occur, so this centre cannot be mistaken for a real one.
    w->SetCurveCentre({-99.0, -99.0});
    const double speed = kHoldSpeed;
    // Leaves its result in holdSteer_.deccelPoint, which fills the first record below.
    if (!FindDeccelPoint(w->GetPredSpeedRaw(), speed, uniqueId)) {
        log_.WriteLine("CRouteManager::InsertHoldWayPoint->No deceleration point, no hold inserted");
        return -1;
    }
    const int slot = GetSlotOfUniqueId(uniqueId);
    // Room for both records is checked before the first goes in; otherwise a full plan could end
    // up with a deceleration point and no hold.
    if (slot < 0 || count_ + 2 > kMaxWayPoints)
        return -1;
    char ident[waypoint::kIdentSize] = {};
    SafeStrCopy(ident, w->GetName(), waypoint::kIdentSize);
    const double altitude = w->GetTgtAlt();
    // Taken before the insertion: afterwards the waypoint ahead of the fix would be the
    // deceleration point, and the course would be measured from there.
    const double course = CourseIntoWayPoint(*w);

    waypoint decel = HoldRecordFor(ident, " ", TEMP_DECCEL_WAYPOINT, POF_NONE, *w, speed);
    decel.latitude = decel.baseLatitude = holdSteer_.deccelPoint.latitude;
    decel.longitude = decel.baseLongitude = holdSteer_.deccelPoint.longitude;
    if (InsertWayPoint(decel, slot) < 0)
        return -1;
    // lastInsertedId_ holds the id of the latest insertion only, so it has to be used before the
    // next InsertWayPoint.
    if (CWayPoint* d = AcquireWayPoint(lastInsertedId_)) {
        d->SetTgtVtas(speed);
        d->ClearTurnCurve();
    }
    // The fix is looked up again by its id instead of trusting the pointer from before the
    // insertion.
    w = AcquireWayPoint(uniqueId);
    if (w == nullptr)
        return -1;
    waypoint hold = HoldRecordFor("HOLD", " ", TEMP_HOLD_WAYPOINT, POF_NONE, *w, speed);
    if (InsertWayPoint(hold, slot + 1) < 0)
        return -1;
    const int holdId = lastInsertedId_;
    CWayPoint* h = AcquireWayPoint(holdId);
    if (h == nullptr)
        return -1;
    h->DefineRightHold(DefinitionFor(*w, course, altitude, speed, ident));
    h->SetTgtSpeedValue(speed);
    FinishHoldInsert(AcquireWayPoint(uniqueId), holdId);
    return holdId;
}

int CRouteManager::InsertHoldWayPoint(int uniqueId, bool left, double course, const char* name)
{
    CWayPoint* w = HoldInsertSource(uniqueId);
    if (w == nullptr)
        return -1;
    w->SetCurveCentre({-99.0, -99.0});
    // Holds at a missed approach point are named HOLD and get their own kind. Others carry the
    // name passed in and start as temporary holds.
    const bool missed = w->GetType() == MAPP_WAYPOINT || w->GetType() == MAPP_FIX_WAYPOINT;
    const int slot = GetSlotOfUniqueId(uniqueId);
    char ident[waypoint::kIdentSize] = {};
    SafeStrCopy(ident, name ? name : "", waypoint::kIdentSize);
    waypoint r = missed ? HoldRecordFor("HOLD", left ? " L" : " R", MAPP_HOLD_WAYPOINT, POF_APPROACH, *w, 50.0)
                        : HoldRecordFor(ident, " ", TEMP_HOLD_WAYPOINT, POF_APPROACH, *w, 50.0);
    if (slot < 0 || InsertWayPoint(r, slot) < 0)
        return -1;
    const int holdId = lastInsertedId_;
    CWayPoint* h = AcquireWayPoint(holdId);
    w = AcquireWayPoint(uniqueId);
    if (h == nullptr || w == nullptr)
        return -1;
    // The definition is written first as a right-hand hold; the next call then sets the real turn
    // side and course.
    h->DefineRightHold(DefinitionFor(*w, course, w->GetTgtAlt(), 50.0, w->GetName()));
    h->SetHoldCourseMagnetic(left, course);
    char airway[waypoint::kIdentSize] = {};
    // Course 90.7 becomes C090^, with the fraction cut off. The clamp keeps the number to three
    // digits and turns NaN into 0. The text replaces the airway given in the record.
    SafeFormat(airway, sizeof airway, "C%03d%c", static_cast<int>(Clamp(course, 0.0, 999.0)), '^');
    h->SetAirway(airway);
    h->SetTgtSpeedValue(50.0);
    FinishHoldInsert(w, holdId);
    return holdId;
}

int CRouteManager::InsertHoldWayPoint(int uniqueId, bool left, const char* name)
{
    CWayPoint* w = HoldInsertSource(uniqueId);
    if (w == nullptr)
        return -1;
    w->SetCurveCentre({-99.0, -99.0});
    const int slot = GetSlotOfUniqueId(uniqueId);
    // Taken before the hold goes in ahead of the fix, which would end the leg in its place.
    const double course = CourseIntoWayPoint(*w);
    char ident[waypoint::kIdentSize] = {};
    SafeStrCopy(ident, name ? name : "", waypoint::kIdentSize);
    waypoint r = HoldRecordFor(ident, " ", MAPP_HOLD_WAYPOINT, POF_APPROACH, *w, 50.0);
    if (slot < 0 || InsertWayPoint(r, slot) < 0)
        return -1;
    const int holdId = lastInsertedId_;
    CWayPoint* h = AcquireWayPoint(holdId);
    w = AcquireWayPoint(uniqueId);
    if (h == nullptr || w == nullptr)
        return -1;
    // Defined with the true course first. With a true course of 100 and a variation of 5, the call
    // below is then given 95.
    h->DefineRightHold(DefinitionFor(*w, course, w->GetTgtAlt(), 50.0, w->GetName()));
    // The course is true: handed over as magnetic so that the hold keeps it.
    h->SetHoldCourseMagnetic(left, Normalise360(course - h->GetMagVar()));
    h->SetTgtSpeedValue(50.0);
    FinishHoldInsert(w, holdId);
    return holdId;
}

// Position, altitude, course and speed come from the record, not from the waypoint with the id,
// but that waypoint must exist before anything is inserted. The hold goes in after the given slot,
// where the other overloads insert at the slot of the fix.
int CRouteManager::InsertHoldWayPoint(int slot, int uniqueId, const waypoint& record)
{
    CWayPoint* w = HoldInsertSource(uniqueId);
    if (w == nullptr)
        return -1;
    waypoint r{};
    SafeStrCopy(r.ident, "HOLD", waypoint::kIdentSize);
    SafeStrCopy(r.airway, " ", waypoint::kIdentSize);
    r.kind = TEMP_HOLD_WAYPOINT;
    r.constraint = NO_CSTR;
    r.phase = POF_NONE;
    r.latitude = r.baseLatitude = record.latitude;
    r.longitude = r.baseLongitude = record.longitude;
    r.targetAltitude = record.targetAltitude;
    r.targetSpeed = kHoldSpeed;
    r.databaseRef = 999999;
    r.spare = -1;
    if (InsertWayPoint(r, slot + 1) < 0)
        return -1;
    const int holdId = lastInsertedId_;
    w = AcquireWayPoint(uniqueId);
    if (w == nullptr)
        return -1;
    HoldDefinition d{};
    d.inboundCourse = record.course;
    d.legTime = HoldLegTimeFor(record.targetAltitude);
    d.speed = record.predictedTas;
    d.latitude = record.latitude;
    d.longitude = record.longitude;
    SafeStrCopy(d.name, record.ident, HoldDefinition::kNameSize);
    w->DefineRightHold(d);
    w->SetTgtSpeedValue(record.predictedTas);
    FinishHoldInsert(w, holdId);
    return holdId;
}

// Finds the point on the leg into the waypoint where slowing down has to begin, and stores it in
// holdSteer_.deccelPoint. It needs a previous waypoint, so slot 0 fails. On failure the stored
// point keeps its former value.
bool CRouteManager::FindDeccelPoint(double predictedSpeed, double holdSpeed, int uniqueId)
{
    const int slot = GetSlotOfUniqueId(uniqueId);
    CWayPoint* w = slot > 0 ? slots_[slot].get() : nullptr;
    CWayPoint* previous = slot > 0 ? slots_[slot - 1].get() : nullptr;
    if (w == nullptr || previous == nullptr)
        return false;
    const GeoPosition end{w->GetLongitude(), w->GetLatitude()};
    const GeoPosition start{previous->GetLongitude(), previous->GetLatitude()};
    const double leg = GreatCircleDistanceMetres(&start, &end);
    // The distance used when the predicted speed is less than one unit above the hold speed.
    double d = 3000.0;
    if (!(predictedSpeed - 1.0 < holdSpeed)) {
        // A leg too short for the lowest distance has no room to slow down on.
        d = Clamp(predictedSpeed * (predictedSpeed - holdSpeed) / kMetresPerSecondPerKnot, 3000.0,
                  std::max(3000.0, 0.8 * leg));
    }
    // Also refuses a NaN length. The point must lie strictly within the leg, not on the previous
    // waypoint.
    if (!(leg > d))
        return false;
    const double back = Normalise360(CourseTo(&end, &start) * kRadToDeg);
    GeoPosition out{};
    if (!PositionFromBearingDistance(&end, back, d, &out))
        return false;
    holdSteer_.deccelPoint = out;
    return true;
}

void CRouteManager::MakeTemporaryHoldPermanent()
{
    // Only the kinds change. Slots, ids and positions stay as they are, so links to a hold by its
    // id remain valid.
    for (auto& slot : slots_) {
        if (!slot)
            continue;
        switch (slot->GetType()) {
        case TEMP_HOLD_WAYPOINT: slot->SetType(HOLD_WAYPOINT); break;
        case TEMP_DECCEL_WAYPOINT: slot->SetType(DECCEL_WAYPOINT); break;
        case TEMPORAY_WAYPOINT:
        case TEMP_PPOS_WAYPOINT: slot->SetType(STANDARD_WAYPOINT); break;
        default: break;
        }
    }
    CheckTemporaryPresent();
    RefreshToFrom();
}

void CRouteManager::EraseTemporaryHold()
{
    // Goes from the last slot down because closing a slot affects those behind it, which have been
    // checked by then.
    for (int slot = kSlots - 1; slot >= 0; --slot) {
        const CWayPoint* w = slots_[slot].get();
        if (w == nullptr)
            continue;
        const int kind = w->GetType();
        // TEMPORAY_WAYPOINT is not among the kinds removed here, although
        // MakeTemporaryHoldPermanent converts it.
        if (kind == TEMP_HOLD_WAYPOINT || kind == TEMP_DECCEL_WAYPOINT || kind == TEMP_PPOS_WAYPOINT) {
            CloseSlot(slot);
            DecrementWayPointCount();
        }
    }
    CheckTemporaryPresent();
    RefreshToFrom();
    SetRouteChange("EraseTemporaryHold", true);
}

// ---- the flown hold ----

void CRouteManager::PublishHoldFlags()
{
    // The members are the masters and the record receives a copy, so each change of a flag has to
    // be followed by this call to become visible there.
    if (fmgs::HoldRecord* h = HoldRec()) {
        h->holding = holding_;
        h->holdFlag2 = holdFlag2_;
        h->holdExitRequested = holdExitRequested_;
    }
}

bool CRouteManager::TurnsLeft() const
{
    // Without a page the turn counts as a right turn.
    return page_ != nullptr && page_->hold.holdTurnLeft != 0;
}

double CRouteManager::HoldHeading() const
{
    return page_ ? FiniteOrZero(page_->hold.headingSourceB360) : 0.0;
}

double CRouteManager::HoldTrack() const
{
    return page_ ? FiniteOrZero(page_->hold.headingSourceA360) : 0.0;
}

double CRouteManager::HoldTrueAirspeed() const
{
    const FmsInputRecord* in = Inputs();
    const double tas = in ? Clamp(in->hostTrueAirspeed, 0.0, 400.0) : 0.0;
    // The size of the crosswind is added to the airspeed, which the clamp keeps between 0 and 400
    // with NaN taken as 0. The crosswind is the one from the last ComputeHoldWind.
    return tas + std::fabs(holdSteer_.crossWind);
}

void CRouteManager::ComputeHoldWind()
{
    const FmsInputRecord* in = Inputs();
    if (in == nullptr || page_ == nullptr)
        return;
    const double w = Clamp(in->hostWindSpeed, 0.0, 200.0);
    // Splits the wind along and across the inbound course. With inbound 090 and wind direction 000
    // at 20, the angle is 90 and all 20 lie across; with wind direction 090 all 20 lie along.
    const double a = (FiniteOrZero(page_->hold.holdInboundCourse) - FiniteOrZero(in->hostWindDirection)) * kDegToRad;
    holdSteer_.alongWind = w * std::cos(a);
    holdSteer_.alongWindNeg = -holdSteer_.alongWind;
    const double across = w * std::sin(a);
    // The sign depends on the turn side: an across value of 20 is stored as 20 for left turns and
    // as -20 for right turns, so that the tests in NextHoldState need no case of their own for
    // each side.
    holdSteer_.crossWind = TurnsLeft() ? across : -across;
    holdSteer_.crossWindNeg = -holdSteer_.crossWind;
}

double CRouteManager::GetToHoldLegTime() const
{
    if (to_ == nullptr || !to_->IsHoldType())
        return -1.0;
    return to_->GetHoldLegTime();
}

// Copies the geometry of the hold into the record that steers the aircraft. Corner 0 becomes the
// target of the leg to the fix, and corner 5 the target of the leg away from it. Returns false for
// a hold in state 0 or when the data cannot be read.
bool CRouteManager::InitialiseHoldPatern(CWayPoint* object)
{
    if (object == nullptr) {
        log_.WriteLine("CRouteManager::InitialiseHoldPatern->NULL waypoint given");
        return false;
    }
    if (object->GetHoldState() == 0)
        return false;
    const double v = HoldTrueAirspeed();
    log_.Write("CRouteManager::InitialiseHoldPatern->For VTAS %f", v * kKnotsPerMetrePerSecond);
    object->SetHoldSpeed(v);
    fmgs::HoldRecord* h = HoldRec();
    waypoint r{};
    if (h == nullptr || !object->GetData(r) || !object->IsHoldType()) {
        log_.WriteLine("CRouteManager::InitialiseHoldPatern->Unable to get Hold waypoint Info");
        return false;
    }
    const HoldPatern& hold = object->Hold();
    h->holdTurnLeft = hold.IsLeftTurn() ? 1 : 0;
    h->holdFixLongitude = hold.GetCorner(0).longitude;
    h->holdFixLatitude = hold.GetCorner(0).latitude;
    h->holdOutboundEndLongitude = hold.GetCorner(5).longitude;
    h->holdOutboundEndLatitude = hold.GetCorner(5).latitude;
    h->holdInboundCourse = r.geometry.hold.inboundCourse;
    // The reciprocal, kept from 0 up: inbound 090 gives -90 and then 270, while 270 gives 090
    // directly.
    h->holdOutboundCourse = h->holdInboundCourse - 180.0;
    if (h->holdOutboundCourse < 0.0)
        h->holdOutboundCourse += 360.0;
    // Three leg times: 60 s gives a limit of 180 s. If the TO waypoint is no hold, the leg time is
    // -1 and the limit -3, which switches off the time-out in GetHoldCourse.
    holdSteer_.stateTimerLimit = 3.0 * GetToHoldLegTime();
    log_.WriteLine("CRouteManager::InitialiseHoldPatern->Initialised Hold Waypoint steering Data");
    return true;
}

// Refreshes the hold at the TO waypoint from the current speed and wind, and does nothing for
// other kinds. A failed set-up is logged, and the state, counter and mark are still written.
void CRouteManager::UpdateHoldPatern()
{
    if (to_ == nullptr || !IsFlownHoldKind(to_->GetType()))
        return;
    if (!InitialiseHoldPatern(to_))
        log_.WriteLine("CRouteManager::UpdateHoldPatern->Unable to update Hold");
    // State 3 stands for an armed exit, 2 for a hold flown without one.
    to_->SetHoldState(holdFlag2_ ? 3 : 2);
    if (page_)
        to_->SetHoldCounter(page_->hold.holdCircuitCounter);
    to_->SetHoldFlag(holdSteer_.entryMark);
    // Comes after the set-up because the wind is split along the inbound course and turn side
    // which that has just written to the record.
    ComputeHoldWind();
}

// Only tells whether the object is a hold that can be flown; nothing is updated here.
bool CRouteManager::UpdateHoldPatern(CWayPoint* object)
{
    if (object == nullptr) {
        log_.WriteLine("CRouteManager::UpdateHoldPatern->NULL waypoint for TO_WAYPOINT");
        return false;
    }
    if (!IsFlownHoldKind(object->GetType())) {
        log_.WriteLine("CRouteManager::UpdateHoldPatern->This is not a hold waypoint");
        return false;
    }
    return true;
}

// Computes the four points of an entry path, each starting from the one before. If one fails, the
// earlier ones stay stored and the radius keeps the -1 set by EnterHold.
void CRouteManager::MakeEntryPoints(bool tearDrop)
{
    fmgs::HoldRecord* h = HoldRec();
    if (h == nullptr || to_ == nullptr)
        return;
    const bool left = h->holdTurnLeft != 0;
    const double inbound = h->holdInboundCourse;
    const double outbound = h->holdOutboundCourse;
    // Held between 2000 and 4500 m so that the drawn path keeps a usable shape at very low or very
    // high speeds.
    const double r = Clamp(to_->GetHoldTurnRadius(), 2000.0, 4500.0);
    const GeoPosition fix{h->holdFixLongitude, h->holdFixLatitude};
    GeoPosition p[4] = {};
    HoldEntryPoints& e = holdSteer_.entryPoints;
    auto keep = [&](int i) {
        e.points[i][0] = static_cast<float>(p[i].longitude);
        e.points[i][1] = static_cast<float>(p[i].latitude);
    };
    static const char* const kParallelTexts[4] = {
        "CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt A",
        "CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt B",
        "CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt C",
        "CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt D",
    };
    if (tearDrop) {
        // With inbound 090 and right turns, outbound is 270 and the first point lies at bearing
        // 225, on the side of the hold. For left turns it lies at 315.
        if (!PositionFromBearingDistance(&fix, Normalise360(outbound + (left ? 45.0 : -45.0)), 7000.0, &p[0])) {
            log_.WriteLine("CRouteManager::MakeTearDropPoints->Could not compute Tear Drop Pt A");
            return;
        }
        keep(0);
        const FmsInputRecord* in = Inputs();
        const double tas = in ? Clamp(in->hostTrueAirspeed, 0.0, 400.0) : 0.0;
        // Sixty percent of the outbound leg: 60 s at 120 m/s gives 4320 m.
        if (!PositionFromBearingDistance(&p[0], outbound, to_->GetHoldLegTime() * tas * 0.6, &p[1])) {
            log_.WriteLine("CRouteManager::MakeTearDropPoints->Could not compute Tear Drop Pt B");
            return;
        }
        keep(1);
        // The aircraft is steered straight from the fix to the second point. The kTearDrop state
        // uses this course, and gets its flying time from the distance.
        holdSteer_.tearDropCourse = Normalise360(CourseTo(&fix, &p[1]) * kRadToDeg);
        holdSteer_.tearDropDistance = GreatCircleDistanceMetres(&fix, &p[1]);
        if (!PositionFromBearingDistance(&p[1], Normalise360(outbound + (left ? -110.0 : 110.0)), 2.0 * r, &p[2])) {
            log_.WriteLine(kParallelTexts[2]);
            return;
        }
        keep(2);
        if (!PositionFromBearingDistance(&p[2], Normalise360(outbound + (left ? -90.0 : 90.0)), r, &p[3])) {
            log_.WriteLine(kParallelTexts[3]);
            return;
        }
        keep(3);
    } else {
        // The parallel entry first goes to the side away from the hold. With inbound 090 and right
        // turns the bearings are 315, 270, 155 and 180.
        const double courses[4] = {Normalise360(inbound + (left ? 135.0 : -135.0)), outbound,
                                   Normalise360(inbound + (left ? -65.0 : 65.0)),
                                   Normalise360(inbound + (left ? -90.0 : 90.0))};
        const double distances[4] = {3000.0, 12000.0, 2.0 * r, r};
        for (int i = 0; i < 4; ++i) {
            const GeoPosition from = i == 0 ? fix : p[i - 1];
            if (!PositionFromBearingDistance(&from, courses[i], distances[i], &p[i])) {
                log_.WriteLine(kParallelTexts[i]);
                return;
            }
            keep(i);
        }
    }
    // Written last, so a radius above zero means that all four points were computed.
    e.radius = static_cast<float>(r);
}

// Resets the state machine and picks the first state; GetHoldCourse then steers from it frame by
// frame. A failed set-up does not stop the entry, it only shows in the return value.
bool CRouteManager::EnterHold(CWayPoint* object)
{
    fmgs::HoldRecord* h = HoldRec();
    if (object == nullptr || h == nullptr)
        return false;
    holding_ = 1;
    PublishHoldFlags();
    // Has to come first: the course command, the wind and the choice of entry all read what it
    // writes to the record.
    const bool setUp = InitialiseHoldPatern(object);
    holdSteer_.courseCommand = h->holdInboundCourse;
    holdSteer_.turnTimer = holdSteer_.legTimer = holdSteer_.stateTimer = holdSteer_.flyingAwayTime = 0.0;
    ComputeHoldWind();
    const int entry = HoldEntryForHeading(HoldHeading(), holdSteer_.courseCommand, h->holdTurnLeft != 0);
    h->holdState = entry;
    // Zero is kDownLeg, so a tear drop or parallel entry counts as a change of state in the first
    // frame, while a hold that starts on kDownLeg does not.
    holdSteer_.previousState = 0;
    // The first pass over the fix raises this to 0, the next one to 1.
    h->holdCircuitCounter = -1;
    holdSteer_.onFlightPlanLeg = true;
    holdSteer_.entryTimer = 0.0;
    holdSteer_.entryMark = false;
    holdSteer_.tearDropMark = false;
    UpdateHoldPatern();
    for (auto& p : holdSteer_.entryPoints.points) {
        // Longitude -190 and latitude -99 lie outside the valid ranges and mark points that were
        // not computed.
        p[0] = -190.0f;
        p[1] = -99.0f;
    }
    holdSteer_.entryPoints.radius = -1.0f;
    if (entry == kTearDrop) {
        MakeEntryPoints(true);
        holdSteer_.entryMark = true;
    } else if (entry == kParallel) {
        MakeEntryPoints(false);
        holdSteer_.entryMark = true;
    } else {
        // A direct entry starts from the present track, and TurnCommandToward moves the command to
        // the inbound course from there.
        holdSteer_.courseCommand = HoldTrack();
    }
    holdSteer_.fixReference = {object->GetLongitude(), object->GetLatitude()};
    holdSteer_.lastFixReferenceDistance = 0.0;
    // Larger than any real distance, so the first CheckHoldLeg cannot take the aircraft to be
    // flying away.
    holdSteer_.lastDistance = 1e12;
    h->holdCourseCommand = holdSteer_.courseCommand;
    return setUp;
}

// Moves the command one step per call in the turn direction of the hold, even if the other way is
// shorter; a negative rate turns against it. The rate is degrees per call and not scaled by time.
// In a right turn from 060 to 090 the command creeps up until it passes 070 and then jumps to 090,
// since closer than 20 degrees the target is taken at once.
void CRouteManager::TurnCommandToward(double target, double rate)
{
    double c = holdSteer_.courseCommand + (TurnsLeft() ? -rate : rate);
    c = std::fmod(FiniteOrZero(c), 360.0);
    if (c < 0.0)
        c += 360.0;
    holdSteer_.courseCommand = AnglesWithin(c, target, 20.0) ? Normalise360(target) : c;
}

// Tells whether the end of a leg is reached: closer than 500 m, closer than 4500 m with the
// distance growing, or flying away for more than 5 seconds. The last distance is shared by all
// legs, so it has to be set back to 1e12 when the target changes; otherwise a farther target looks
// like flying away.
bool CRouteManager::CheckHoldLeg(const GeoPosition& target, double dt)
{
    const FmsInputRecord* in = Inputs();
    if (in == nullptr)
        return false;
    const GeoPosition present{in->presentLongitude, in->presentLatitude};
    const double d = GreatCircleDistanceMetres(&present, &target);
    const bool away = holdSteer_.lastDistance < d;
    holdSteer_.lastDistance = d;
    holdSteer_.distance = d;
    // One frame without a growing distance sets the time back to zero, so only uninterrupted
    // flying away adds up.
    holdSteer_.flyingAwayTime = away ? holdSteer_.flyingAwayTime + Clamp(dt, 0.0, 10.0) : 0.0;
    if (d < 500.0) {
        log_.WriteLine("++++++ CRouteManager::CheckHoldLeg-> At Turn Point");
        return true;
    }
    if (away && d < 4500.0) {
        log_.WriteLine("++++++ CRouteManager::CheckHoldLeg-> Close to Turn and flying away");
        return true;
    }
    if (holdSteer_.flyingAwayTime > 5.0) {
        log_.WriteLine("++++++ CRouteManager::CheckHoldLeg-> Flying away for more than 5 seconds");
        return true;
    }
    return false;
}

void CRouteManager::CheckHoldExit(double dt)
{
    fmgs::HoldRecord* h = HoldRec();
    // Runs only while an exit is armed. It raises the request but does not take it back;
    // SetHoldExit(false) does that.
    if (h == nullptr || !holdFlag2_)
        return;
    const double heading = HoldHeading();
    if (AnglesWithin(heading, h->holdInboundCourse, 15.0) &&
        std::fabs(LatitudeDifference(heading, h->holdInboundCourse)) < 30.0) {
        log_.Write("CRouteManager::GetHoldCourse->Exit Now Set ,Trk %f, CrsDev %f", HoldTrack(),
                   LatitudeDifference(heading, h->holdInboundCourse));
        holdExitRequested_ = 1;
    }
    // The second way to an exit: reaching the fix raises the request even if the heading is not
    // yet on the inbound course.
    if (CheckHoldLeg({h->holdFixLongitude, h->holdFixLatitude}, dt)) {
        log_.WriteLine("CRouteManager::GetHoldCourse->Exit Set due to Closeness");
        holdExitRequested_ = 1;
    }
    PublishHoldFlags();
}

// Runs one frame of a state, sets the course command and returns the state for the next frame.
// Needs the page and the inputs, both of which GetHoldCourse has checked before the call.
int CRouteManager::NextHoldState(int state, bool entry, double dt)
{
    fmgs::HoldRecord& h = page_->hold;
    const bool left = h.holdTurnLeft != 0;
    const double heading = HoldHeading();
    const GeoPosition fix{h.holdFixLongitude, h.holdFixLatitude};
    // The states of the circuit start with a refreshed pattern and fresh timers. The entry states
    // are left out because they run on entryTimer, which EnterHold has set to zero.
    if (entry && ((state >= kDownLeg && state <= kTurnToDownLeg) || state == kUpWind)) {
        UpdateHoldPatern();
        holdSteer_.turnTimer = 0.0;
        holdSteer_.stateTimer = 0.0;
        holdSteer_.flyingAwayTime = 0.0;
    }
    switch (state) {
    case kDownLeg: {
        holdSteer_.onFlightPlanLeg = true;
        TurnCommandToward(h.holdInboundCourse);
        if (entry)
            log_.Write("---------------------------- HOLD::DownFltPlanLeg toward Hold fix Time in Last Hold state %f "
                       "Track",
                       holdSteer_.stateTimer);
        int next = kDownLeg;
        if (CheckHoldLeg(fix, 0.0)) {
            log_.Write("CRouteManager::GetHoldCourse->Turning onto down leg Exit Req = %c", holdFlag2_ ? 'Y' : 'N');
            // Tells the owner that the fix has been reached; without a registered function this is
            // skipped.
            if (holdExitTime_ != nullptr)
                holdExitTime_(holdExitTimeOwner_);
            holdSteer_.entryMark = false;
            next = kUpWind;
        }
        CheckHoldExit(dt);
        return next;
    }
    case kUpWind: {
        holdSteer_.onFlightPlanLeg = false;
        if (entry) {
            h.holdCircuitCounter += 1;
            log_.Write("----------------------------HOLD::TurningOntoUpLeg1,Circuit %d", h.holdCircuitCounter);
            holdSteer_.lastFixReferenceDistance = 0.0;
        }
        // The heading halfway through the turn: with inbound 090 it is 180 for right turns and 000
        // for left turns. The turn is split here so that the wind can be allowed for before the
        // second half.
        const double target = Normalise360(h.holdOutboundCourse + (left ? 90.0 : -90.0));
        TurnCommandToward(target);
        // Counts only time spent within 15 degrees of the target; leaving that range starts it
        // again at zero.
        holdSteer_.turnTimer = AnglesWithin(heading, target, 15.0) ? holdSteer_.turnTimer + dt : 0.0;
        const FmsInputRecord* in = Inputs();
        const GeoPosition present{in->presentLongitude, in->presentLatitude};
        const double d = GreatCircleDistanceMetres(&present, &holdSteer_.fixReference);
        const bool growing = d > holdSteer_.lastFixReferenceDistance;
        holdSteer_.lastFixReferenceDistance = d;
        // Ends when three things hold: enough time on the heading, a growing distance from the
        // fix, and a distance of more than 40 seconds of flight. A crosswind of 10 asks for more
        // than 9 s, and a hold speed of 120 m/s for more than 4800 m.
        if (holdSteer_.turnTimer > Clamp(0.9 * std::fabs(holdSteer_.crossWind), 0.0, 28.0) && growing &&
            d > 40.0 * HoldTrueAirspeed()) {
            log_.WriteLine("CRouteManager::TurningOntoUpLeg1->heading toward Up Leg");
            return kTurnToUpLeg;
        }
        return kUpWind;
    }
    case kTurnToUpLeg:
        holdSteer_.onFlightPlanLeg = false;
        if (entry)
            log_.Write("----------------------------HOLD::TurningOntoUpLeg, top bend over the Hold Fix Hold No. %d",
                       h.holdCircuitCounter);
        // With an exit armed, the outbound leg is cut to 25 s to bring the aircraft back sooner.
        // ResumeHold sets the normal time again.
        if (holdFlag2_ && to_ != nullptr && to_->IsHoldType())
            to_->SetHoldLegTime(25.0);
        TurnCommandToward(h.holdOutboundCourse);
        if (AnglesWithin(heading, h.holdOutboundCourse, 15.0)) {
            log_.Write("CRouteManager::TurningOntoUpLeg->heading toward Hold Fix Exit Req = %c", holdFlag2_ ? 'Y' : 'N');
            return kUpLeg;
        }
        return kTurnToUpLeg;
    case kUpLeg:
        holdSteer_.onFlightPlanLeg = false;
        TurnCommandToward(h.holdOutboundCourse);
        if (entry) {
            log_.WriteLine("----------------------------HOLD::UpFltPlanLeg flying away from hold fix reciprocal of "
                           "Inbound crs");
            holdSteer_.legTimer = 0.0;
            // After a tear drop entry the first outbound leg is flown 10 s longer. The mark is
            // cleared at once, so later circuits do not get the extra time.
            holdSteer_.legExtraTime = holdSteer_.tearDropMark ? 10.0 : 0.0;
            holdSteer_.tearDropMark = false;
            // The target is now the outbound end, so the distance kept from the former target must
            // not be compared with it.
            holdSteer_.lastDistance = 1e12;
        }
        if (CheckHoldLeg({h.holdOutboundEndLongitude, h.holdOutboundEndLatitude}, dt)) {
            // Adds up only in frames where the end of the leg counts as reached. Without extra
            // time, the first such frame that has a duration ends the leg.
            holdSteer_.legTimer += dt;
            if (holdSteer_.legTimer > holdSteer_.legExtraTime) {
                log_.Write("CRouteManager::GetHoldCourse->exiting hold down leg, %f sec Exit Req = %c",
                           holdSteer_.legTimer, holdFlag2_ ? 'Y' : 'N');
                return kTurnToDownLeg;
            }
        }
        return kUpLeg;
    case kTurnToDownLeg: {
        holdSteer_.onFlightPlanLeg = false;
        if (entry)
            log_.WriteLine("----------------------------HOLD::TurningOntoDnLeg bottom bend now turning toward Hold Fix");
        // Again the halfway heading: with inbound 090 it is 000 for right turns and 180 for left
        // turns. The rest of the turn is made in kDownLeg, once the fix bears close enough to the
        // inbound course.
        const double target = Normalise360(h.holdInboundCourse + (left ? 90.0 : -90.0));
        TurnCommandToward(target, 0.1);
        // Called for bearingToTo_, which is read just below.
        GetBearingErrorToTo(h.holdInboundCourse);
        // The whole bearing difference: a folded one would also pass with the fix behind.
        const double error = AbsAngleDifference(bearingToTo_, h.holdInboundCourse);
        // The crosswind shifts the moment of the final turn: the allowed error is 20 degrees in
        // still air, 10 with a crosswind of 50 and 30 with -50, within limits of 5 and 40.
        if (AnglesWithin(heading, target, 15.0) && error < Clamp(-holdSteer_.crossWind / 5.0 + 20.0, 5.0, 40.0)) {
            log_.Write("CRouteManager::TurningOntoDnLeg->Exiting this  state :: Hdg %f Crs %f Exit Armed = %c",
                       heading, h.holdInboundCourse, holdFlag2_ ? 'Y' : 'N');
            holdSteer_.lastDistance = 1e12;
            return kDownLeg;
        }
        return kTurnToDownLeg;
    }
    case kExitNow:
        // The state stays here and raises the request again in each frame until the hold state is
        // changed from outside.
        holdExitRequested_ = 1;
        PublishHoldFlags();
        return kExitNow;
    case kDownWind: return kTurnToDownLeg;
    case kTearDrop: {
        holdSteer_.onFlightPlanLeg = false;
        holdSteer_.tearDropMark = true;
        const double v = HoldTrueAirspeed();
        // The time needed for the direct path to the second entry point: 11000 m at 125 m/s takes
        // 88 s. It is held between 40 and 300 s, and speeds of 100 or less take 40 s.
        const double limit = v > 100.0 ? Clamp(holdSteer_.tearDropDistance / v, 40.0, 300.0) : 40.0;
        holdSteer_.entryTimer += dt;
        if (holdSteer_.entryTimer < limit) {
            holdSteer_.courseCommand = Normalise360(holdSteer_.tearDropCourse);
            return kTearDrop;
        }
        return kTurnToDownLeg;
    }
    case kParallel: {
        holdSteer_.onFlightPlanLeg = false;
        const FmsInputRecord* in = Inputs();
        const double tas = Clamp(in->hostTrueAirspeed, 0.0, 400.0);
        const double t = tas > 100.0 ? Clamp(3000.0 / tas, 30.0, 45.0) : 30.0;
        holdSteer_.entryTimer += dt;
        // Three phases on one timer. Up to t the aircraft flies away from the hold side, up to 4t
        // it turns to the outbound course, and after that it turns back towards the inbound
        // course. With t at 30 s, the changes come at 30 and 120 s.
        if (holdSteer_.entryTimer < t) {
            holdSteer_.courseCommand = Normalise360(h.holdInboundCourse + (left ? 135.0 : -135.0));
        } else if (holdSteer_.entryTimer < 4.0 * t) {
            // The negative rate turns against the hold direction. In a right-hand hold with
            // inbound 090 the command goes from 315 left to 270, and in the last phase left again
            // through 180.
            TurnCommandToward(h.holdOutboundCourse, -0.15);
        } else if (AnglesWithin(HoldTrack(), h.holdInboundCourse, 45.0)) {
            holdSteer_.courseCommand = h.holdInboundCourse;
            holdSteer_.lastDistance = 1e12;
            return kDownLeg;
        } else {
            TurnCommandToward(h.holdInboundCourse, -0.25);
        }
        return kParallel;
    }
    default: return state;
    }
}

// Called once per frame while a hold is flown. Returns the course to steer, or -1 when no hold is
// active or the record or inputs are absent.
double CRouteManager::GetHoldCourse(double dt)
{
    fmgs::HoldRecord* h = HoldRec();
    if (h == nullptr || Inputs() == nullptr || !holding_) {
        PublishHoldFlags();
        return -1.0;
    }
    PublishHoldFlags();
    // A long pause between frames counts as 10 s at most, so the timers cannot run out in a single
    // step.
    dt = Clamp(dt, 0.0, 10.0);
    int state = h->holdState;
    if (state < 0 || state >= kStateCount)
        state = kNotInHold;
    // True in the first frame of a state. It has to be worked out before previousState is
    // overwritten below.
    const bool entry = state != holdSteer_.previousState;
    const int next = NextHoldState(state, entry, dt);
    if (entry)
        log_.Write("----------------------------HOLD:: %s%s", "Hold State Changed to :", kStateTexts[state].logText);
    // Stores the state just run, not the next one, so that the next frame recognises the change.
    holdSteer_.previousState = state;
    h->holdState = next;
    holdSteer_.stateTimer = next != state ? 0.0 : holdSteer_.stateTimer + dt;
    // Time-out for an outbound leg whose end is not recognised: with a leg time of 60 s, the turn
    // back to the fix is forced after 180 s. Other states have no such way out. A limit of zero or
    // less disables the test.
    if (holdSteer_.stateTimer > holdSteer_.stateTimerLimit && holdSteer_.stateTimerLimit > 0.0) {
        if (h->holdState == kUpLeg) {
            h->holdState = kTurnToDownLeg;
            log_.Write("CRouteManager::GetHoldCourse->++++ Envoked saftety hold state exit +++ at %f sec Change to %d "
                       "from %d",
                       holdSteer_.stateTimer, kTurnToDownLeg, kUpLeg);
            holdSteer_.stateTimer = 0.0;
        }
    }
    h->holdCourseCommand = holdSteer_.courseCommand;
    return holdSteer_.courseCommand;
}

// ---- exit requests and queries ----

void CRouteManager::SetHoldExit(bool flag)
{
    // Arms or cancels the exit. Arming does not raise the exit request itself: CheckHoldExit does
    // so later, on the leg to the fix. Cancelling also withdraws a request already raised.
    holdFlag2_ = flag ? 1 : 0;
    if (to_ != nullptr && to_->IsHoldType()) {
        to_->SetHoldExitMark(flag);
        UpdateHoldPatern();
    }
    if (!flag)
        holdExitRequested_ = 0;
    PublishHoldFlags();
}

void CRouteManager::ResumeHold()
{
    if (!holdFlag2_ || to_ == nullptr || !to_->IsHoldType())
        return;
    const FmsInputRecord* in = Inputs();
    // The leg time goes back to the value for the altitude before the exit is cancelled, because
    // cancelling refreshes the pattern and the time-out from it. Without inputs the altitude
    // counts as 0.
    to_->SetHoldLegTime(HoldLegTimeFor(in ? in->altitude : 0.0));
    SetHoldExit(false);
}

bool CRouteManager::IsHoldExitRequested() const
{
    // Reports the armed exit, not holdExitRequested_, so it is already true while the aircraft
    // still flies the rest of the circuit.
    return to_ != nullptr && to_->IsHoldType() && holdFlag2_ != 0;
}

void CRouteManager::ClearHoldState()
{
    // The state goes straight to the record, which is its only home, while the flags are reset in
    // the members first and then published.
    if (fmgs::HoldRecord* h = HoldRec())
        h->holdState = kNotInHold;
    holding_ = 0;
    ResetHoldFlags();
    PublishHoldFlags();
}

void CRouteManager::GetHoldData(fmgs::HoldRecord& out) const
{
    if (page_ != nullptr) {
        out = page_->hold;
        // The flags are taken from the members, so the copy is right even if the record was not
        // yet updated.
        out.holding = holding_;
        out.holdFlag2 = holdFlag2_;
        out.holdExitRequested = holdExitRequested_;
    } else {
        out = {};
    }
}

int CRouteManager::GetHoldState() const
{
    return page_ ? page_->hold.holdState : kNotInHold;
}

const char* CRouteManager::GetHoldStateText(char* buffer, int size) const
{
    // A buffer that cannot be used gives a constant empty text, so the caller can print the result
    // either way. An unknown state gives an empty text in the buffer.
    if (buffer == nullptr || size <= 0)
        return "";
    const int state = GetHoldState();
    SafeStrCopy(buffer, state >= 0 && state < kStateCount ? kStateTexts[state].shortText : "", size);
    return buffer;
}

int CRouteManager::GetHoldNumber() const
{
    // Before the first pass over the fix this is -1, the value set by EnterHold; without a page it
    // is 0.
    return page_ ? page_->hold.holdCircuitCounter : 0;
}

// Gives the point the current state leads to: the fix for the inbound part, the outbound end for
// the rest of the circuit. In the entry and exit states and outside a hold, the outputs are left
// untouched, so the caller should set them beforehand.
void CRouteManager::GetHoldLegPoints(double* latitude, double* longitude) const
{
    if (page_ == nullptr || latitude == nullptr || longitude == nullptr)
        return;
    const fmgs::HoldRecord& h = page_->hold;
    switch (h.holdState) {
    case kDownLeg:
    case kTurnToDownLeg:
        *latitude = h.holdFixLatitude;
        *longitude = h.holdFixLongitude;
        break;
    case kTurnToUpLeg:
    case kUpLeg:
    case kUpWind:
        *latitude = h.holdOutboundEndLatitude;
        *longitude = h.holdOutboundEndLongitude;
        break;
    default: break;
    }
}
