// CRouteManager: the equi-time point, the point of the plan whose ETA lies
// halfway between the ETAs at two reference points, and the bearings,
// distances and times the equi-time-point page shows.
#include "fmgs/route/CRouteManager.h"

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The spread must be at least this much: ComputeEpt and EtpOffItsTime both accept a difference of
// exactly 10 and refuse 9.
constexpr int kMinEtaSpread = 10;  // s between the two reference ETAs
// s off the halfway time before new predictions move the ETP: some 4 NM in cruise.
constexpr long long kEtpTimeTolerance = 30;
constexpr int kPhasePreflight = 1;

// Only records 0 and 1 hold reference points. The ComputeEtpRef methods use records 2 and 3 for
// results measured from the ETP, so a caller may not pass those numbers as a reference.
bool ValidReference(int r)
{
    return r == 0 || r == 1;
}

// Clearing the whole field and copying at most one byte less than its size keeps the text
// terminated. A longer ident is cut short.
void CopyReferenceIdent(fmgs::EtpReferenceRecord& ref, const char* ident)
{
    std::memset(ref.ident, 0, sizeof ref.ident);
    std::strncpy(ref.ident, ident, sizeof ref.ident - 1);
}

// Whole seconds of a time that may be out of range.
int WholeSeconds(double t)
{
    // NaN, infinity and times of zero or less all become 0, which the ETP code treats as no valid
    // time.
    if (!std::isfinite(t) || t <= 0.0)
        return 0;
    // Converting a double that does not fit an int is undefined, so large times stop at
    // 2000000000, just below the 32-bit limit. Fractions are cut off: 59.9 gives 59.
    return t >= 2.0e9 ? 2000000000 : static_cast<int>(t);
}

// A time of day plus a duration, kept within an int.
int AtTimeOfDay(int seconds, std::int32_t timeOfDay)
{
    // The sum is made in double so that it cannot overflow before WholeSeconds limits it. It does
    // not wrap at midnight: 1000 s after 86000 gives 87000.
    return WholeSeconds(static_cast<double>(seconds) + static_cast<double>(timeOfDay));
}

}  // namespace

void CRouteManager::SetReferenceWaypoint(const char* ident, int reference)
{
    if (page_ == nullptr || ident == nullptr || !ValidReference(reference))
        return;
    fmgs::EtpReferenceRecord& ref = page_->etpReferenceRecords[reference];
    // Airports are tried first, so an ident that is both an airport and a waypoint of the plan is
    // taken as the airport.
    if (airports_.FindIndex(ident)) {
        const int index = airports_.GetCurrentIndex();
        AirportRecord airport{};
        if (!airports_.GetAirport(index, &airport)) {
            log_.Write("CRouteManager::SetReferenceWaypoint->%s ", airports_.GetErrorText());
            return;
        }
        // Nothing has been written to the record yet, so an airport that is refused here leaves
        // the earlier reference as it was.
        if (index != page_->originAirportIndex && index != page_->destinationAirportIndex &&
            index != page_->alternateReferenceIndex) {
            log_.Write("CRouteManager::SetReferenceWaypoint->%s Not in flightplan", ident);
            return;
        }
        CopyReferenceIdent(ref, ident);
        ref.set = 1;
        ref.latitude = airport.latitude;
        ref.longitude = airport.longitude;
        // An airport is accepted even if no slot carries its name. The slot is then negative and
        // the unique Id becomes -1, while the position from the airport record still serves for
        // bearings and distances.
        SetReferenceSlot(reference, FindSlotByName(ident));
        page_->etpReferenceIsAirport = 1;
        // Clearing the mark makes GetReferenceTime follow the waypoint's current ETA again instead
        // of the time stored for the previous reference.
        ref.passed = 0;
        return;
    }
    const int slot = FindSlotByName(ident);
    if (slot < 0) {
        log_.Write("CRouteManager::SetReferenceWaypoint-> No slot for this waypoint >%s< ", ident);
        return;
    }
    CWayPoint* w = GetWayPoint(slot);
    if (w == nullptr) {
        log_.Write("CRouteManager::SetReferenceWaypoint->Failed to aquire waypoint  >%s<  for slot %d", ident, slot);
        return;
    }
    CopyReferenceIdent(ref, ident);
    ref.set = 1;
    ref.latitude = w->GetLatitude();
    ref.longitude = w->GetLongitude();
    ref.slot = slot;
    // The time lookup goes by unique Id, not by slot, because inserting or deleting waypoints
    // shifts the slots.
    ref.uniqueId = w->GetUniqueId();
    page_->etpReferenceIsAirport = 0;
    ref.passed = 0;
}

// Returns the stored time for a reference already passed and the waypoint's live ETA otherwise. 0
// means no time is available, for example when the unique Id no longer finds a waypoint.
int CRouteManager::GetReferenceTime(int reference)
{
    if (page_ == nullptr || !ValidReference(reference))
        return 0;
    const fmgs::EtpReferenceRecord& ref = page_->etpReferenceRecords[reference];
    if (ref.passed)
        return WholeSeconds(ref.eta);
    const CWayPoint* w = AcquireWayPoint(ref.uniqueId);
    return w != nullptr ? w->GetEta() : 0;
}

void CRouteManager::StoreReferenceSlot(int reference, int slot)
{
    if (page_ != nullptr && ValidReference(reference))
        page_->etpReferenceRecords[reference].slot = slot;
}

void CRouteManager::FindReferenceSlot(int reference)
{
    if (page_ == nullptr || !ValidReference(reference))
        return;
    fmgs::EtpReferenceRecord& ref = page_->etpReferenceRecords[reference];
    // The buffer is one byte longer than the field and starts zeroed, so the name is terminated
    // even if the ident fills its field completely.
    char ident[sizeof ref.ident + 1] = {};
    std::memcpy(ident, ref.ident, sizeof ref.ident);
    ref.slot = FindSlotByName(ident);
}

void CRouteManager::UpdateReferenceUniqueId(int reference)
{
    if (page_ == nullptr || !ValidReference(reference))
        return;
    fmgs::EtpReferenceRecord& ref = page_->etpReferenceRecords[reference];
    // Resetting first means that a slot outside the plan, such as the negative one for a name not
    // found, leaves no Id of an earlier waypoint behind.
    ref.uniqueId = -1;
    if (const CWayPoint* w = GetWayPoint(ref.slot); w != nullptr && ref.slot >= 0 && ref.slot < GetNumberOfWayPoints())
        ref.uniqueId = w->GetUniqueId();
}

void CRouteManager::SetReferenceSlot(int reference, int slot)
{
    // The slot has to be stored first, since the Id is then read from the waypoint in the stored
    // slot.
    StoreReferenceSlot(reference, slot);
    UpdateReferenceUniqueId(reference);
}

// Finds the halfway time between the references, then the last waypoint before that time, and goes
// along its leg at its ground speed for the seconds left over. The pseudo waypoint is inserted
// there. It does not remove an earlier ETP; UpdateEtp calls RemoveEtp first. Returns true only
// once the new waypoint is in the plan and marked present.
bool CRouteManager::ComputeEpt()
{
    if (page_ == nullptr)
        return false;
    LogRouteText("  ");
    LogRouteText("---- CRouteManager::ComputeEpt-> ETP Computation started ----");
    fmgs::EtpReferenceRecord* refs = page_->etpReferenceRecords;
    if (!refs[0].set) {
        LogRouteText("   XXXX CRouteManager::ComputeEpt->Ref 0 not set");
        return false;
    }
    if (!refs[1].set) {
        LogRouteText("   XXXX CRouteManager::ComputeEpt->Ref 1 not set");
        return false;
    }
    if (HasDiscontinuity()) {
        LogRouteText("  XXXX CRouteManager::ComputeEpt->Discontinuity present");
        return false;
    }
    const int t0 = EtpStartTime();
    // Both times are kept in the records because they are what GetReferenceTime returns once a
    // reference is passed, and what EtpStartTime returns in flight for an airport.
    refs[0].eta = t0;
    const int t1 = GetReferenceTime(1);
    refs[1].eta = t1;
    // EtpOffItsTime compares against these to tell whether the references have moved since this
    // computation.
    etpTimesUsed_[0] = t0;
    etpTimesUsed_[1] = t1;
    // The subtraction is widened to long long so that extreme times cannot overflow it.
    if (std::abs(static_cast<long long>(t0) - t1) < kMinEtaSpread) {
        log_.Write("  XXXX CRouteManager::ComputeEpt->ETA same time: Start %d > End %d", t0, t1);
        return false;
    }
    if (t1 < t0) {
        log_.Write("  XXXX CRouteManager::ComputeEpt->ETA : Start %d > End %d", t0, t1);
        return false;
    }
    if (t0 < 1) {
        log_.Write("  XXXX CRouteManager::ComputeEpt->ETA : Start %d invalid", t0);
        return false;
    }
    if (t1 < 1) {
        log_.Write("  XXXX CRouteManager::ComputeEpt->ETA : End %d invalid", t1);
        return false;
    }
    // Adding half the difference avoids overflowing on the sum of two large times. With 36000 and
    // 50401 the difference is 14401, half of it 7200, and the ETP time 43200.
    const int etpTime = t0 + (t1 - t0) / 2;
    page_->etpTime = etpTime;

    const int n = GetNumberOfWayPoints();
    int before = -1;
    int after = -1;
    double remaining = 0.0;
    double speed = 0.0;
    for (int s = 0; s < n; ++s) {
        CWayPoint* w = slots_[s].get();
        if (w == nullptr)
            continue;
        // A waypoint exactly at the ETP time counts as the one after, so the time left over from
        // the waypoint before is always positive. Empty slots are skipped, so the two waypoints
        // need not be in adjoining slots.
        if (w->GetEta() >= etpTime) {
            after = s;
            break;
        }
        before = s;
        remaining = static_cast<double>(etpTime) - w->GetEta();
        // The speed the leg's ETA was made with: without predicted speeds
        // the raw airspeed is 0 and the ETP would sit on this waypoint.
        speed = w->GetGroundSpeed();
    }
    // Seconds times ground speed gives the way past the waypoint before: with an ETP time of
    // 43200, an ETA of 43000 and a speed of 230, it is 200 * 230 = 46000.
    const double offset = speed * remaining;
    if (CWayPoint* next = after >= 0 ? slots_[after].get() : nullptr) {
        page_->etpDistanceToNext = next->GetRouteDistance() - offset;
        std::memset(page_->etpNextIdent, 0, sizeof page_->etpNextIdent);
        std::strncpy(page_->etpNextIdent, next->GetName(), sizeof page_->etpNextIdent - 1);
        log_.Write("  CRouteManager::ComputeEpt->Slot After ETP is %s", page_->etpNextIdent);
    }
    // Without a waypoint earlier than the ETP time there is no leg to place the ETP on. The page's
    // next ident may already have been updated by then.
    if (before < 0)
        return false;
    CWayPoint* b = slots_[before].get();
    log_.Write("  CRouteManager::ComputeEpt->Slot before ETP is %s", b->GetName());
    GeoPosition at{};
    const double along = b->LimitToLegWindow(offset);
    // Finiteness is tested on the raw offset, not on the limited one, so a bad speed is caught
    // even if limiting turned it into a usable number.
    if (!std::isfinite(offset) || !PositionAlongLeg(*b, along, at, nullptr, true)) {
        log_.Write("   XXXX CRouteManager::ComputeEpt->Could not compute a position to insert ETP for offset %f", along);
        return false;
    }
    log_.Write("  CRouteManager::ComputeEpt->ETP is Lat %9.6f Long %9.6f ", at.latitude, at.longitude);
    page_->etpLatitude = at.latitude;
    page_->etpLongitude = at.longitude;
    PseudoWayPointEntry entry{};
    // The slot directly behind the waypoint before puts the ETP on that waypoint's leg.
    entry.slot = before + 1;
    entry.latitude = at.latitude;
    entry.longitude = at.longitude;
    entry.altitude = b->GetEstAlt();
    entry.course = b->GetCourse();
    entry.speed = b->GetPredSpeedRaw();
    const int id = InsertPesudoWaypint("(ETP)", ETP_WAYPOINT, entry);
    CWayPoint* w = id >= 0 ? AcquireWayPoint(id) : nullptr;
    if (w == nullptr) {
        log_.Write("XXXX CRouteManager::ComputeEpt->Unable to set ETP waypoint Alt at %d", before + 1);
        return false;
    }
    // The insertion may have moved the waypoint before; find it again.
    CWayPoint* source = GetWayPoint(FindSlotOfUniqueId(w->GetUniqueId()) - 1);
    if (source != nullptr) {
        source->InheritStep(w);
        source->InheritTgtAlt(w);
        source->InheritSpeeds(w);
        source->InheritPhase(w);
    }
    w->SetType(ETP_WAYPOINT);
    // RemoveEtp and EtpOffItsTime find the waypoint again by this Id, so it is stored together
    // with the present mark and only after the insertion has succeeded.
    page_->etpUniqueId = id;
    page_->etpPresent = 1;
    w->WriteDebugLine();
    LogRouteText("---- CRouteManager::ComputeEpt-> ETP Computation Ended ----");
    LogRouteText("  ");
    return true;
}

// In flight an airport origin keeps the time it was left at.
int CRouteManager::EtpStartTime()
{
    const fmgs::EtpReferenceRecord& ref = page_->etpReferenceRecords[0];
    if (!page_->etpReferenceIsAirport || page_->fmsInputs.phaseOfFlight == kPhasePreflight)
        return GetReferenceTime(0);
    return WholeSeconds(ref.eta);
}

// Tells whether the predictions have moved the ETP far enough from the halfway time to be worth
// placing again. It changes nothing itself.
bool CRouteManager::EtpOffItsTime()
{
    if (page_ == nullptr || !page_->etpPresent || page_->etpDeleted)
        return false;
    const fmgs::EtpReferenceRecord* refs = page_->etpReferenceRecords;
    if (!refs[0].set || !refs[1].set)
        return false;
    const CWayPoint* etp = AcquireWayPoint(page_->etpUniqueId);
    if (etp == nullptr || etp->GetType() != ETP_WAYPOINT || etp == from_)
        return false;
    const int t0 = EtpStartTime();
    const int t1 = GetReferenceTime(1);
    // The same reference times place it where it is.
    if (t0 == etpTimesUsed_[0] && t1 == etpTimesUsed_[1])
        return false;
    // This also covers references in reverse order, whose difference is negative. ComputeEpt would
    // refuse such times, so no new computation is asked for.
    if (t0 < 1 || static_cast<long long>(t1) - t0 < kMinEtaSpread)
        return false;
    const long long middle = t0 + (static_cast<long long>(t1) - t0) / 2;
    // The deviation must exceed the tolerance: with a middle of 43200, an ETP at 43230 stays and
    // one at 43231 is reported.
    return std::llabs(etp->GetEta() - middle) > kEtpTimeTolerance;
}

void CRouteManager::UpdateEtp()
{
    if (page_ == nullptr || page_->etpDeleted)
        return;
    // The old ETP goes first, so that the new one is computed on the plan without it. If the
    // computation then fails, the plan is left without an ETP.
    RemoveEtp();
    if (page_->etpReferenceRecords[0].set && page_->etpReferenceRecords[1].set) {
        EstimateEtpDistance();
        ComputeEpt();
    }
}

void CRouteManager::RemoveEtp()
{
    if (page_ == nullptr)
        return;
    if (from_ != nullptr && from_->GetUniqueId() == page_->etpUniqueId) {
        LogRouteText("CRouteManager::RemoveEtp-> XXXX Cant remove the ETP as it is the FROM waypoint");
        return;
    }
    // Only the ETP waypoint itself: the Unique Id may have been given to
    // another waypoint since.
    // The plan cut marks a removed ETP as deleted by the crew; this removal
    // is the recomputation's own and must not stop the next one.
    const std::uint8_t deleted = page_->etpDeleted;
    const CWayPoint* w = AcquireWayPoint(page_->etpUniqueId);
    if (w != nullptr && w->GetType() == ETP_WAYPOINT)
        DeleteThisWayPoint(page_->etpUniqueId);
    page_->etpDeleted = deleted;
    page_->etpPresent = 0;
}

void CRouteManager::EstimateEtpDistance()
{
    if (page_ == nullptr)
        return;
    const fmgs::EtpReferenceRecord* refs = page_->etpReferenceRecords;
    if (!refs[0].set || !refs[1].set)
        return;
    // The braces fill longitude first and latitude second. Swapping them would compile and give
    // wrong distances.
    const GeoPosition present{page_->fmsInputs.presentLongitude, page_->fmsInputs.presentLatitude};
    const GeoPosition r0{refs[0].longitude, refs[0].latitude};
    const GeoPosition r1{refs[1].longitude, refs[1].latitude};
    // Present position to the first reference, plus half the way between the references: 100 km
    // and 400 km give 300 km. This needs no ETAs, so it is available even when ComputeEpt fails.
    page_->etpEstimatedDistance =
        GreatCircleDistanceMetres(&present, &r0) + GreatCircleDistanceMetres(&r0, &r1) * 0.5;
}

void CRouteManager::ClearEtpReferences()
{
    if (page_ == nullptr)
        return;
    for (int r = 0; r < 2; ++r) {
        fmgs::EtpReferenceRecord& ref = page_->etpReferenceRecords[r];
        ref.set = 0;
        ref.slot = 0;
        ref.uniqueId = -1;
        // Together with the Id of -1, the passed mark keeps GetReferenceTime on the stored time
        // instead of looking for a waypoint. Setting a new reference clears it.
        ref.passed = 1;
    }
}

// From here on the reference's time is frozen at the value last stored, so the ETP can still be
// computed after its waypoint has been passed. Both records are checked, as both may refer to the
// same waypoint.
void CRouteManager::MarkEtpReferencePassed(int uniqueId)
{
    if (page_ == nullptr)
        return;
    for (int r = 0; r < 2; ++r)
        if (page_->etpReferenceRecords[r].uniqueId == uniqueId)
            page_->etpReferenceRecords[r].passed = 1;
}

void CRouteManager::ComputeEtpRefBearing(int reference, bool fromEtp)
{
    if (page_ == nullptr || !ValidReference(reference))
        return;
    fmgs::EtpReferenceRecord& ref = page_->etpReferenceRecords[reference];
    // Values measured from the present position go into the reference's own record and those from
    // the ETP two records further on: reference 1 uses record 1 or record 3.
    fmgs::EtpReferenceRecord& out = page_->etpReferenceRecords[fromEtp ? reference + 2 : reference];
    if (!ref.set) {
        // A bearing of -1 marks that there is none, as 0 is a valid course.
        out.bearing = -1.0;
        return;
    }
    const GeoPosition from = fromEtp ? GeoPosition{page_->etpLongitude, page_->etpLatitude}
                                     : GeoPosition{page_->fmsInputs.presentLongitude, page_->fmsInputs.presentLatitude};
    const GeoPosition to{ref.longitude, ref.latitude};
    out.bearing = CourseTo(&from, &to) * kRadToDeg;
}

void CRouteManager::ComputeEtpRefDistance(int reference, bool fromEtp)
{
    if (page_ == nullptr || !ValidReference(reference))
        return;
    fmgs::EtpReferenceRecord& ref = page_->etpReferenceRecords[reference];
    fmgs::EtpReferenceRecord& out = page_->etpReferenceRecords[fromEtp ? reference + 2 : reference];
    if (!ref.set) {
        out.distance = -1.0;
        return;
    }
    const GeoPosition from = fromEtp ? GeoPosition{page_->etpLongitude, page_->etpLatitude}
                                     : GeoPosition{page_->fmsInputs.presentLongitude, page_->fmsInputs.presentLatitude};
    const GeoPosition to{ref.longitude, ref.latitude};
    out.distance = GreatCircleDistanceMetres(&from, &to);
}

// Uses the distance already stored in the same output record, so ComputeEtpRefDistance must have
// run before with the same arguments.
void CRouteManager::ComputeEtpRefTime(int reference, bool fromEtp)
{
    if (page_ == nullptr || !ValidReference(reference))
        return;
    fmgs::EtpReferenceRecord& ref = page_->etpReferenceRecords[reference];
    fmgs::EtpReferenceRecord& out = page_->etpReferenceRecords[fromEtp ? reference + 2 : reference];
    if (!ref.set) {
        ref.eta = 0;
        return;
    }
    const double groundSpeed = page_->fmsInputs.groundSpeed;
    // At a standstill or near it the time is taken as 0 instead of dividing by a tiny speed.
    const double t = groundSpeed > 1.0 ? out.distance / groundSpeed : 0.0;
    // From the ETP the result is a time of day: 230000 m at 230 m/s is 1000 s, and at 43000 that
    // gives 44000. From the present position only the duration is stored, which leaves the
    // reference's own eta, used to place the ETP, untouched.
    if (fromEtp)
        out.eta = AtTimeOfDay(WholeSeconds(t), page_->fmsInputs.timeOfDay);
    else
        out.timeToGo = WholeSeconds(t);
}

void CRouteManager::ComputeEtpBearing()
{
    if (page_ == nullptr)
        return;
    if (!page_->etpPresent) {
        page_->bearingToEtp = -1.0;
        return;
    }
    const GeoPosition present{page_->fmsInputs.presentLongitude, page_->fmsInputs.presentLatitude};
    const GeoPosition etp{page_->etpLongitude, page_->etpLatitude};
    page_->bearingToEtp = CourseTo(&present, &etp) * kRadToDeg;
}

// Straight great-circle distance from the present position, not the distance along the route.
// ComputeTimeToEtp divides this result by the ground speed, so it has to be called after this
// method.
void CRouteManager::ComputeDistanceToEtp()
{
    if (page_ == nullptr)
        return;
    if (!page_->etpPresent) {
        page_->distanceToEtp = 0.0;
        return;
    }
    const GeoPosition present{page_->fmsInputs.presentLongitude, page_->fmsInputs.presentLatitude};
    const GeoPosition etp{page_->etpLongitude, page_->etpLatitude};
    page_->distanceToEtp = GreatCircleDistanceMetres(&present, &etp);
}

void CRouteManager::ComputeTimeToEtp()
{
    if (page_ == nullptr)
        return;
    if (!page_->etpPresent) {
        page_->distanceToEtp = 0.0;
        return;
    }
    const double groundSpeed = page_->fmsInputs.groundSpeed;
    const double t = groundSpeed > 1.0 ? page_->distanceToEtp / groundSpeed : 0.0;
    // Less than one second to go, or too little ground speed, gives 0 instead of a time of day.
    // Otherwise 460000 m at 230 m/s is 2000 s, and at 43000 the result is 45000.
    page_->etaAtEtp = t < 1.0 ? 0 : AtTimeOfDay(WholeSeconds(t), page_->fmsInputs.timeOfDay);
}
