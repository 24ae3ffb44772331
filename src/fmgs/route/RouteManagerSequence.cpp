// CRouteManager: the per-frame cycle. Each call takes over origin and
// destination changes, recomputes one leg, keeps the distance to the TO
// waypoint and sequences it once it is reached.
#include "fmgs/route/CRouteManager.h"

#include "foundation/GeoFunctions.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace {

// Up to and including this phase AtNextWaypoint sequences nothing, and UpdateStoredApproach drops
// a stored approach.
constexpr int kPhasePreflight = 1;
constexpr int kPhaseApproach = 6;
constexpr int kPhaseGoAround = 7;
constexpr int kPhaseDone = 8;
// Pause between two passes over the legs. The index is set to -8 and raised before it is tested,
// so seven calls see -7 to -1 and the eighth updates slot 0.
constexpr int kIdleFrames = 8;
// Past the last history record every sequencing overwrites it.
constexpr int kLastHistoryRecord = fmgs::kPlanSlots - 1;
// Stands in for the distance when there is no TO waypoint or the computed value is not finite. It
// is far above the fixed sequencing distances, so it does not look like an arrival.
constexpr double kNoToDistance = 100000.0;
// The time one call is taken to last. The closure rate and the going-away timer are built on it,
// so calling DoRouteManagement at another rate would falsify both.
constexpr double kFrameSeconds = 0.1;
constexpr double kMinSequenceSpeed = 10.0 * kMetresPerSecondPerKnot;
// Lower limit of the sequencing distance. The two hold distances below already exceed it.
constexpr double kMinSequenceDistance = 1100.0;
constexpr double kHoldApproachDistance = 2000.0;
constexpr double kHoldExitDistance = 2200.0;
// Half width of the band around the sequencing distance. With a sequencing distance of 1100 the
// band covers distances below 6100.
constexpr double kSequenceZone = 5000.0;
// At 0.1 seconds a frame this takes about 30 receding frames in a row.
constexpr double kGoingAwayDelay = 3.0;
constexpr double kPerfUpdateDistance = 10000.0;
// At 0.1 seconds a frame, 200 frames are 20 seconds.
constexpr int kPerfUpdateFrames = 200;

bool IsHoldApproachKind(int kind)
{
    return kind == DECCEL_WAYPOINT || kind == HOLD_WAYPOINT || kind == HOLD_FIX_WAYPOINT;
}

bool IsMissedApproachKind(int kind)
{
    return kind == MAPP_WAYPOINT || kind == MAPP_HOLD_WAYPOINT || kind == MAPP_FIX_WAYPOINT;
}

const char* const kPlusLine = "++++++++++++++++++++++++++++++++++++++++++++++++++++";
const char* const kEqualsLine = "===========================================================";

}  // namespace

// Returns the cycle to its starting state: leg index, countdown, closure data, airport detectors
// and stored approach. The waypoints in the slots are not touched.
void CRouteManager::ResetSequencing()
{
    legUpdateIndex_ = 0;
    // A negative value means that no countdown is running; the next call of AtNextWaypoint brings
    // it to -1.
    sequenceCountdown_ = -10;
    previousDistanceToGo_ = 0.0;
    closureRate_ = 0.0;
    goingAwayTimer_ = 0.0;
    exitingHold_ = 0;
    originDetector_ = QN_Remember();
    destinationDetector_ = QN_Remember();
    storedApproach_.Reset();
    InitialisePresentPositionWaypoint();
}

// Builds a waypoint for the aircraft's own position. It is a separate member outside the slots, so
// it does not count as part of the plan. Its position and course are filled in by
// UpdatePresentPositionWaypoint.
void CRouteManager::InitialisePresentPositionWaypoint()
{
    waypoint r{};
    // Five bytes, so the end of the text is copied too.
    std::memcpy(r.ident, "PPOS", 5);
    r.kind = PRESENT_POS_WAYPOINT;
    r.phase = static_cast<waypoint_pof>(9);
    r.constraint = NO_CSTR;
    r.databaseRef = -1;
    presentPosition_.Reset();
    presentPosition_.SetData(r);
    presentPosition_.SetTurnDistance(0.0);
    presentPosition_.SetCurveRadius(0.0, false);
}

void CRouteManager::UpdatePresentPositionWaypoint()
{
    const FmsInputRecord* inputs = Inputs();
    if (inputs == nullptr)
        return;
    presentPosition_.SetCourse(FiniteOrZero(page_->presentCourseDeg) * kDegToRad);
    presentPosition_.SetLatitude(FiniteOrZero(inputs->presentLatitude));
    presentPosition_.SetLongitude(FiniteOrZero(inputs->presentLongitude));
    // DoRouteManagement calls this before it refreshes the distance, so the value is the one from
    // the previous frame.
    presentPosition_.SetLegDistance(distanceToGo_);
}

// Takes the angles from the first of the three records that is marked valid and has two finite
// angles, so record 0 goes before 1 and 1 before 2. If none qualifies, the last angles stay in
// use.
void CRouteManager::SelectHeadingSource()
{
    const FmsInputRecord* inputs = Inputs();
    if (inputs == nullptr)
        return;
    fmgs::HoldRecord& hold = page_->hold;
    for (const FmsIrsRecord* irs : {&inputs->sensorRecord0, &inputs->sensorRecord1, &inputs->sensorRecord2}) {
        if (irs->anglesValid && std::isfinite(irs->angleA) && std::isfinite(irs->angleB)) {
            hold.headingSourceA = irs->angleA;
            hold.headingSourceB360 = Angle180To360(irs->angleB);
            break;
        }
    }
    hold.headingSourceA360 = Angle180To360(hold.headingSourceA);
}

// Makes the detectors accept the present airports without building waypoints from them, unlike the
// two Take methods, which set the start or destination and its transition altitude.
void CRouteManager::AcceptOriginDestination()
{
    if (page_ == nullptr)
        return;
    originDetector_.SetInt(page_->originAirportIndex);
    originDetector_.Accept();
    destinationDetector_.SetInt(page_->destinationAirportIndex);
    destinationDetector_.Accept();
}

// Relies on the page test in DoRouteManagement, as it uses page_ without one of its own.
void CRouteManager::TakeOriginChange()
{
    originDetector_.SetInt(page_->originAirportIndex);
    AirportRecord airport{};
    // Index 0 stands for no airport. The tests run from left to right, so the database is asked
    // only for a changed index that is not 0.
    if (!originDetector_.Changed() || page_->originAirportIndex == 0 ||
        !airports_.GetAirport(page_->originAirportIndex, &airport))
        return;
    waypoint r{};
    SafeStrCopy(r.ident, airport.ident, sizeof airport.ident);
    r.latitude = airport.latitude;
    r.longitude = airport.longitude;
    r.kind = FIRST_WAYPOINT;
    r.databaseRef = page_->originAirportIndex;
    SetStartWayPoint(r);
    page_->originTransitionAltitude = airport.transitionAltitude;
    SetReferenceWaypoint(r.ident, 0);
}

void CRouteManager::TakeDestinationChange()
{
    destinationDetector_.SetInt(page_->destinationAirportIndex);
    AirportRecord airport{};
    if (!destinationDetector_.Changed() || page_->destinationAirportIndex == 0 ||
        !airports_.GetAirport(page_->destinationAirportIndex, &airport))
        return;
    waypoint r{};
    SafeStrCopy(r.ident, airport.ident, sizeof airport.ident);
    r.latitude = airport.latitude;
    r.longitude = airport.longitude;
    r.kind = END_WAYPOINT;
    r.databaseRef = page_->destinationAirportIndex;
    // The elevation is whatever the page holds at this moment, so it has to be in place before the
    // new airport index is taken over.
    r.targetAltitude = FiniteOrZero(page_->destinationElevation);
    SetDestinationRecord(r);
    page_->destinationTransitionAltitude = airport.transitionAltitude;
    SetReferenceWaypoint(r.ident, 1);
}

// Runs one frame and must be called at a steady rate. One leg at most is recomputed per call,
// which spreads the work: with 20 waypoints, a full round is 20 leg calls, one closing call and
// seven idle ones, 28 in all. The result is true in the idle calls and during fuel planning.
bool CRouteManager::DoRouteManagement()
{
    // Counts down even without a page. While it is above 0, AtNextWaypoint declines to sequence.
    --creationHoldOff_;
    if (page_ == nullptr)
        return routeUpdateDone_;
    RoutePageInterface& p = *page_;
    UpdatePresentPositionWaypoint();
    SelectHeadingSource();
    routeUpdateDone_ = false;
    TakeOriginChange();
    TakeDestinationChange();
    // Fuel planning ends the frame here: origin and destination changes are still taken over, but
    // no leg is computed and no waypoint is sequenced.
    if (p.fuelPlanningActive)
        return true;

    ++legUpdateIndex_;
    const int n = GetNumberOfWayPoints();
    if (legUpdateIndex_ < 0) {
        // Before the first history record the step base follows the plan's cruise altitude. From
        // then on RecordSequencing sets it.
        if (p.historyCount < 1)
            p.cruiseAltitudeForSteps = p.cruiseAltitude;
        routeUpdateDone_ = true;
    } else if (legUpdateIndex_ >= n) {
        // The pass is complete: its plan length was taken when slot 0 came round.
        if (p.v2Entered && perf_ != nullptr)
            perf_->routeSpeed = p.v2Knots * kMetresPerSecondPerKnot;
        legUpdateIndex_ = -kIdleFrames;
        ++routeUpdateCount_;
        if (n > 0 && slots_[n - 1])
            SetDestinationEta(slots_[n - 1]->GetEta());
        // Also after new predictions: the performance manager's own insertions clear the change.
        if (!p.predictionsUnavailable && (routeChange_ || !p.etpPresent || EtpOffItsTime()))
            UpdateEtp();
    } else if (CWayPoint* w = slots_[legUpdateIndex_].get()) {
        if (w->IsAlternateKind())
            UpdateAlternateLeg(legUpdateIndex_);
        else
            UpdateWayPoint(legUpdateIndex_);
    }

    // Has to precede AtNextWaypoint, which compares this distance with the sequencing distance and
    // with that of the frame before.
    RefreshDistanceToGo();
    // With a discontinuity as TO, AtNextWaypoint is not called at all, so the plan does not run
    // across the gap by itself.
    if (to_ != nullptr)
        p.atNextWaypoint = to_->GetType() == DISC_WAYPOINT ? 0 : (AtNextWaypoint() ? 1 : 0);
    // Slot 0 holds FROM and slot 1 TO, so slot 2 is the waypoint behind TO and needs at least
    // three in the plan.
    p.discontinuityAfterTo = GetNumberOfWayPoints() > 2 && slots_[2] && slots_[2]->GetType() == DISC_WAYPOINT;
    p.routeLengthLatched = latchedRouteLength_;
    p.distanceToDestination = GetDistanceToDestination();
    const double groundSpeed = FiniteOrZero(p.fmsInputs.groundSpeed);
    // At 1.0 or below the last time stays, which avoids dividing by a speed near zero.
    if (groundSpeed > 1.0)
        p.timeToGo = distanceToGo_ / groundSpeed;

    // Follows the sequencing test because it reads the atNextWaypoint mark set just above.
    CheckSequencePerfUpdate(distanceToGo_);
    DoBackgroundTasks();
    RouteChangeCountdown();
    UpdateSegmentSlots();
    UpdateStoredApproach();
    return routeUpdateDone_;
}

void CRouteManager::RefreshDistanceToGo()
{
    toDistanceStale_ = false;
    distanceToGo_ = kNoToDistance;
    if (to_ != nullptr) {
        const double d = DistanceFromPresentPosition(GeoPosition{to_->GetLongitude(), to_->GetLatitude()});
        distanceToGo_ = std::isfinite(d) ? d : kNoToDistance;
    }
}

// Returns true in the frame in which a waypoint is consumed or a running countdown reaches 0. The
// tests come in a fixed order: countdown, conditions that forbid sequencing, an active hold, and
// then distance and direction.
bool CRouteManager::AtNextWaypoint()
{
    // A countdown of 3 gives 2 and 1, both answered with false, then 0, answered with true on the
    // third call.
    --sequenceCountdown_;
    if (sequenceCountdown_ > 0)
        return false;
    if (sequenceCountdown_ == 0)
        return true;
    // Keep the countdown from running through the int range in a long flight.
    sequenceCountdown_ = -1;

    const FmsInputRecord* inputs = Inputs();
    if (inputs == nullptr)
        return false;
    RoutePageInterface& p = *page_;
    const double groundSpeed = FiniteOrZero(inputs->groundSpeed);
    if (inputs->onGround || groundSpeed < kMinSequenceSpeed || inputs->phaseOfFlight <= kPhasePreflight ||
        creationHoldOff_ > 0) {
        p.wrongWay = 0;
        // Kept current while sequencing is barred, so the first frame after it is allowed does not
        // compute a closure rate from an old distance.
        previousDistanceToGo_ = distanceToGo_;
        return false;
    }
    if (GetNumberOfWayPoints() == 0)
        return false;

    // Once in a hold, the distance no longer matters: the hold remains TO until an exit is
    // requested, and is then consumed at the next call that gets this far.
    if (holding_) {
        if (holdExitRequested_) {
            // Stays set after the hold is consumed, so the waypoint behind it is sequenced at
            // kHoldExitDistance. It is cleared when that waypoint is passed.
            exitingHold_ = 1;
            holding_ = 0;
            holdFlag2_ = 0;
            log_.WriteLine(kPlusLine);
            log_.WriteLine("++++++++   Exit Hold at next crossing     ++++++++++");
            log_.WriteLine(kPlusLine);
            log_.WriteLine("CRouteManager::AtNextWaypoint->Cosumming Hold ");
            ConsumeWaypoint();
            return true;
        }
        p.wrongWay = 0;
        return false;
    }
    if (from_ == nullptr || to_ == nullptr)
        return false;

    const bool holdApproach = IsHoldApproachKind(to_->GetType());
    // The usual distance comes from the turn distance stored in FROM. A TO of a hold approach kind
    // overrides it, and that rule also goes before the one for leaving a hold.
    double sequenceDistance = from_->GetTurnDistance();
    if (holdApproach)
        sequenceDistance = kHoldApproachDistance;
    else if (exitingHold_)
        sequenceDistance = kHoldExitDistance;
    // A turn distance of 800 is raised to 1100, while 3000 stays as it is.
    sequenceDistance = std::max(sequenceDistance, kMinSequenceDistance);

    const bool inZone = std::fabs(distanceToGo_ - sequenceDistance) < kSequenceZone;
    // Set from the band alone, whether the aircraft is closing or receding. The receding test is
    // kept separately in goingAway.
    p.wrongWay = inZone ? 1 : 0;
    // Positive while closing: from 5000 to 4985 in one frame is 15 / 0.1 = 150 per second.
    closureRate_ = (previousDistanceToGo_ - distanceToGo_) / kFrameSeconds;
    previousDistanceToGo_ = distanceToGo_;
    bool goingAway = false;
    if (inZone) {
        // A single closing frame reloads the full three seconds, so brief jitter in the distance
        // does not count as flying away.
        if (closureRate_ < 0.0)
            goingAwayTimer_ -= kFrameSeconds;
        else
            goingAwayTimer_ = kGoingAwayDelay;
        goingAway = goingAwayTimer_ < 0.0;
    } else {
        goingAwayTimer_ = 0.0;
    }

    if (!(distanceToGo_ < sequenceDistance || goingAway))
        return false;
    // Waypoints that end with a turn or at an altitude are not judged by distance.
    // DeleteTurnCtlWaypoint and DeleteAltCtlWaypoint consume them.
    if (to_->IsTurnCtl() || to_->IsAltCtl())
        return false;

    if (goingAway && holdApproach) {
        log_.WriteLine(kEqualsLine);
        log_.WriteLine("== Waypoint sequenced with Going the Wrong Way flag set ===");
        log_.WriteLine(kEqualsLine);
    }
    bool sequenced = false;
    const int kind = to_->GetType();
    // If the exit was requested before the hold is reached, this block is skipped and the hold is
    // consumed below like an ordinary waypoint.
    if ((kind == HOLD_WAYPOINT || kind == DATABASE_HOLD_WYPT) && !holdExitRequested_) {
        holding_ = 1;
        log_.WriteLine(kPlusLine);
        log_.WriteLine("++++++++      Entering a Holding Patern   ++++++++++");
        log_.WriteLine(kPlusLine);
        // A hold that cannot be entered is given up by requesting its exit at once; the holding
        // branch above then consumes it on a later call.
        if (!EnterHold(to_))
            holdExitRequested_ = 1;
        to_->MarkHoldEntered();
    }
    if (GetNumberOfWayPoints() > 0 && !holding_) {
        log_.Write("CRouteManager::AtNextWaypoint->We are now at NextWaypoint %s", to_->GetName());
        ConsumeWaypoint();
        if (exitingHold_)
            log_.WriteLine("CRouteManager::AtNextWaypoint-> IsExitingHold is True");
        sequenced = true;
        exitingHold_ = 0;
    }
    // Consuming has moved TO on, so this looks at the new one. The conversion changes the kinds it
    // tests for, so it does not repeat in the next frame.
    if (to_ != nullptr && IsMissedApproachKind(to_->GetType()))
        ConvertMissedApproachWaypoints();
    return sequenced;
}

// Stores the values at the moment of passing twice, as the last sequenced waypoint and as a
// history record. It must run before ConsumeWaypoint shifts the slots, because it reads the passed
// waypoint from slot 1.
void CRouteManager::RecordSequencing(CWayPoint& w)
{
    RoutePageInterface& p = *page_;
    const FmsInputRecord& inputs = p.fmsInputs;
    const double altitude = FiniteOrZero(inputs.altitude);
    if (GetWayPointData(1, p.lastSequencedRecord))
        ++p.sequencedCount;
    p.lastSequencedAltitudeActual = altitude;
    p.lastSequencedTemperature = FiniteOrZero(inputs.hostTemperature);
    p.lastSequencedValueB = FiniteOrZero(inputs.hostWindDirection);
    p.lastSequencedValueC = FiniteOrZero(inputs.hostWindSpeed);
    p.lastSequencedFob = FiniteOrZero(p.weightFob);
    // Nothing in the plan supplies this value yet: it is recorded as 0.
    p.lastSequencedExtra = 0.0;
    char time[8] = {};
    const std::time_t seconds = inputs.timeOfDay;
    FormatTimeHHMM(time, &seconds);
    SafeStrCopy(p.lastSequencedTime, time, sizeof p.lastSequencedTime);

    // Passing a cruise waypoint makes its target altitude the new step base; other phases fall
    // back to the plan's cruise altitude.
    p.cruiseAltitudeForSteps = w.GetPhase() == POF_CRUISE ? w.GetTgtAlt() : p.cruiseAltitude;

    const int index = std::clamp<int>(p.historyCount, 0, kLastHistoryRecord);
    fmgs::HistoryRecord& h = p.sequencedHistory[index];
    // The record may be the last one, already in use, so its old content is wiped before the
    // fields are filled.
    std::memset(&h, 0, sizeof h);
    SafeStrCopy(h.ident, p.lastSequencedRecord.ident, sizeof h.ident);
    SafeStrCopy(h.timeText, p.lastSequencedTime, sizeof h.timeText);
    const double tas = FiniteOrZero(inputs.hostTrueAirspeed);
    h.cas = FiniteOrZero(atmosphere_.CasFromTas(tas, altitude));
    h.altitude = altitude;
    h.fuelOnBoard = p.lastSequencedFob;
    h.value = w.GetWindComponent();
    h.tas = tas;
    h.temperature = p.lastSequencedTemperature;
    h.legCourse = w.GetCourse();
    h.historySourceValue = p.lastSequencedExtra;
    // The count stops at kLastHistoryRecord, which is also the index then used, so earlier records
    // stay and the last one is replaced.
    p.historyCount = index < kLastHistoryRecord ? index + 1 : kLastHistoryRecord;
}

// Moves the plan on by one: the passed TO becomes FROM, and side effects follow from its kind.
// Without a TO nothing happens. AtNextWaypoint and the two methods for turn and altitude waypoints
// all go through here.
void CRouteManager::ConsumeWaypoint()
{
    CWayPoint* p = to_;
    if (p == nullptr)
        return;
    log_.WriteLine("================================================================================================");
    log_.Write("CRouteManager::ConsumeWaypoint->Sequencing %s, ID=%d of type %s", p->GetName(), p->GetUniqueId(),
               p->GetTypeText());
    if (page_ != nullptr)
        log_.Write("Estimated Alt % 8.1f Actual Alt % 8.1f", p->GetEstAlt() * kFeetPerMetre,
                   FiniteOrZero(page_->fmsInputs.altitude) * kFeetPerMetre);
    log_.WriteLine("================================================================================================");
    if (page_ != nullptr)
        RecordSequencing(*p);

    if (GetNumberOfWayPoints() > 0) {
        // Only the old FROM in slot 0 is deleted. The passed waypoint moves from slot 1 to slot 0
        // and lives on, so p can still be used below.
        DeleteSlotObject(0);
        ShiftSlotsDown(0, 1);
    }
    if (std::strstr(p->GetName(), "(LOC)") != nullptr) {
        log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing LOC waypoint");
        if (page_ != nullptr)
            page_->locSequenced = 1;
    }
    // After the shift slot 1 is the new TO. If there is none the method ends here, without the
    // actions by kind and without arming the performance update.
    CWayPoint* next = GetNumberOfWayPoints() > 1 ? slots_[1].get() : nullptr;
    if (next == nullptr)
        return;
    if (next->IsHoldType()) {
        log_.WriteLine("CRouteManager::ConsumeWaypoint->Next Waypoint is a Hold");
        next->SetHoldState(1);
    }
    if (page_ != nullptr)
        page_->toUniqueIdAfterSequencing = next->GetUniqueId();

    switch (p->GetType()) {
    case HOLD_WAYPOINT:
    case DATABASE_HOLD_WYPT:
        log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing HOLD WAYPOINT");
        SetHoldExit(false);
        break;
    case TEMPORAY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case TEMP_DECCEL_WAYPOINT:
        log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing  A temporary Waypoint");
        // The new type has to be set before RefreshToFrom, which could not choose the waypoint as
        // FROM under its temporary type.
        p->SetType(STANDARD_WAYPOINT);
        // The shift could not take a temporary waypoint as FROM; now it can.
        RefreshToFrom();
        break;
    case END_RWY_WAYPOINT:
        log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing END_RWY_WAYPOINT");
        if (page_ != nullptr)
            page_->endRunwaySequenced = 1;
        break;
    case TOD_WAYPOINT:
        log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing TOD WAYPOINT");
        if (page_ != nullptr)
            page_->todSequenced = 1;
        break;
    case ILS_INCPT_WAYPOINT:
        log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing ILS_INCPT_WAYPOINT");
        if (page_ != nullptr)
            page_->locSequenced = 1;
        break;
    case STEP_CLIMB_WAYPOINT:
    case STEP_DESCENT_WAYPOINT:
        log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing a STEP ALT");
        CheckSequencedStep(p);
        break;
    case ETP_WAYPOINT:
        log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing ETP WAYPOINT");
        ClearEtpReferences();
        break;
    case ILS_DECEL_WAYPOINT:
        log_.WriteLine("CRouteManager::ConsumeWaypoint->Sequencing  ILS DECEL WAYPOINT");
        if (page_ != nullptr)
            page_->ilsDecelSequenced = 1;
        break;
    default: break;
    }
    p->ClearRtaMark();
    MarkEtpReferencePassed(p->GetUniqueId());
    ArmSequencePerfUpdate();
}

// Starts the frame count at 0 and withdraws a pending update. ConsumeWaypoint calls it last, so
// each waypoint passed with another behind it restarts the wait.
void CRouteManager::ArmSequencePerfUpdate()
{
    if (page_ == nullptr)
        return;
    page_->sequencePerfArmed = 1;
    page_->framesSinceSequencing = 0;
    page_->sequencePerfUpdateDue = 0;
}

// Without the armed mark the count stays at 0, so no update falls due until the next waypoint arms
// it again.
void CRouteManager::ResetSequencePerfUpdate()
{
    if (page_ == nullptr)
        return;
    page_->sequencePerfArmed = 0;
    page_->framesSinceSequencing = 0;
    page_->sequencePerfUpdateDue = 0;
}

bool CRouteManager::IsSequencePerfUpdateDue() const
{
    return page_ != nullptr && page_->sequencePerfUpdateDue != 0;
}

bool CRouteManager::IsEndRunwaySequenced() const
{
    return page_ != nullptr && page_->endRunwaySequenced != 0;
}

bool CRouteManager::IsLocSequenced() const
{
    return page_ != nullptr && page_->locSequenced != 0;
}

// After arming, 200 frames are not enough; the 201st can make the update due. TO must also be more
// than 10000 away and not just being sequenced. Otherwise the due mark keeps its last value.
void CRouteManager::CheckSequencePerfUpdate(double distanceToGo)
{
    if (page_ == nullptr)
        return;
    RoutePageInterface& p = *page_;
    // Stops at the largest value so that a long leg cannot overflow the count.
    if (p.sequencePerfArmed && p.framesSinceSequencing < INT32_MAX)
        ++p.framesSinceSequencing;
    if (!(p.framesSinceSequencing > kPerfUpdateFrames && distanceToGo > kPerfUpdateDistance && !p.atNextWaypoint))
        return;
    if (to_ == nullptr) {
        log_.WriteLine("CRouteManager::CheckSequencePerfUpdate->Null To waypoint Pointer");
        p.sequencePerfUpdateDue = 0;
    } else if (from_ == nullptr) {
        log_.WriteLine("CRouteManager::CheckSequencePerfUpdate->Null From waypoint Pointer");
        p.sequencePerfUpdateDue = 0;
    } else {
        p.sequencePerfUpdateDue = !to_->IsPerfSequenceKind() && !from_->IsPerfSequenceKind();
    }
}

void CRouteManager::DeleteAltCtlWaypoint()
{
    if (to_ == nullptr || !to_->IsAltCtl())
        return;
    const double altitude = page_ != nullptr ? FiniteOrZero(page_->fmsInputs.altitude) : 0.0;
    // The aircraft must be above the altitude, not just at it. Without a page the altitude counts
    // as 0.
    if (altitude > to_->GetAltCtlMetres())
        ConsumeWaypoint();
    SetRouteChange("DeleteAltCtlWaypoint", false);
    LogWaypointIndex();
}

// Does not test whether the turn is complete, so the caller has to choose the moment.
void CRouteManager::DeleteTurnCtlWaypoint()
{
    if (to_ == nullptr || !to_->IsTurnCtl())
        return;
    ConsumeWaypoint();
    SetRouteChange("DeleteTurnCtlWaypoint", false);
    LogWaypointIndex();
}

// Turns the missed approach into ordinary route once it becomes active. Its hold becomes a
// database hold, a kind AtNextWaypoint enters as a hold, which it does not do for
// MAPP_HOLD_WAYPOINT.
void CRouteManager::ConvertMissedApproachWaypoints()
{
    for (int s = 0; s < GetNumberOfWayPoints(); ++s) {
        CWayPoint* w = slots_[s].get();
        if (w == nullptr)
            continue;
        if (w->GetType() == MAPP_WAYPOINT || w->GetType() == MAPP_FIX_WAYPOINT)
            w->SetType(STAR_WAYPOINT);
        else if (w->GetType() == MAPP_HOLD_WAYPOINT)
            w->SetType(DATABASE_HOLD_WYPT);
    }
    UpdateAllWayPoints();
}

// Runs each frame and is driven by the phase of flight: phases 0, 1 and 8 forget the approach, 6
// stores it and 7 puts it back after a go-around. The secondary plan takes no part.
void CRouteManager::UpdateStoredApproach()
{
    if (secondary_ || page_ == nullptr)
        return;
    switch (page_->fmsInputs.phaseOfFlight) {
    case 0:
    case kPhasePreflight:
    case kPhaseDone: storedApproach_.Reset(); break;
    case kPhaseApproach:
        // Stores once per approach, so later frames cannot replace the first copy after waypoints
        // have been passed.
        if (!storedApproach_.IsStored()) {
            storedApproach_.Store(GetIlsInterceptWaypoint(), ILS_INCPT_WAYPOINT);
            storedApproach_.Store(GetDestinationWaypoint(), END_RWY_WAYPOINT);
        }
        break;
    case kPhaseGoAround: {
        // Only a stored approach is put back, and only behind an end of route.
        const int e = FindEndOfRouteSlot();
        // The restored test keeps the block from inserting the same waypoints again in each
        // go-around frame.
        if (storedApproach_.IsRestored() || !storedApproach_.IsStored() || e < 0)
            break;
        const int discontinuity = InsertDiscontinuity(e, true);
        // A blank discontinuity record serves as a placeholder: it is inserted to create the slot,
        // and Restore is then given the waypoint in that slot. With e = 12, the intercept goes to
        // slot 13 and the runway end to 14.
        waypoint r{};
        std::memcpy(r.ident, "---", 4);
        r.kind = DISC_WAYPOINT;
        r.phase = static_cast<waypoint_pof>(0);
        r.constraint = NO_CSTR;
        r.latitude = 88.0;
        r.databaseRef = -1;
        r.slotId = static_cast<std::int16_t>(e + 1);
        waypoint ils = r;
        const int first = InsertWayPoint(ils, e + 1);
        if (first > 0)
            storedApproach_.Restore(GetWayPoint(e + 1), ILS_INCPT_WAYPOINT);
        r.slotId = static_cast<std::int16_t>(e + 2);
        const int second = InsertWayPoint(r, e + 2);
        if (second > 0)
            storedApproach_.Restore(GetWayPoint(e + 2), END_RWY_WAYPOINT);
        // The three ids are kept so that DeleteStoredApproachWaypoints can find the waypoints
        // again after their slots have shifted.
        storedApproach_.SetIds(discontinuity, first, second);
        break;
    }
    default: break;
    }
}

void CRouteManager::DeleteStoredApproachWaypoints()
{
    int ids[3];
    storedApproach_.GetIds(ids);
    for (int id : ids)
        DeleteThisWayPoint(id);
    // Done once after the three deletions, when the neighbours of the remaining waypoints are
    // final.
    UpdateAllWayPoints();
}
