// CRouteManager: the common insertion path, the procedure-leg inserters and
// the origin and destination of the plan.
#include "fmgs/route/CRouteManager.h"

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cstring>

namespace {

// 235 knots in metres per second, about 120.9.
constexpr double kStarSpeed = 235.0 * kMetresPerSecondPerKnot;

// Value-initialises the record, so kind and phase stay zero until the caller sets them. The
// identifier is copied as a fixed block of kIdentSize bytes, and the last byte is then forced to
// zero, which cuts an identifier that fills the whole field.
waypoint RecordFromEntry(const ProcedureLegEntry& entry)
{
    waypoint r{};
    std::memcpy(r.ident, entry.ident, waypoint::kIdentSize);
    r.ident[waypoint::kIdentSize - 1] = 0;
    r.databaseRef = entry.databaseRef;
    r.latitude = entry.latitude;
    r.longitude = entry.longitude;
    r.constraint = entry.constraint == 0 ? NO_CSTR : static_cast<wpt_alt_constraint>(entry.constraint);
    return r;
}

bool IsEndKind(int kind)
{
    return kind == END_WAYPOINT || kind == END_RWY_WAYPOINT;
}

}  // namespace

// Common path of the inserters here. It creates the object first and opens the slot only
// afterwards, so a failed creation never reaches OpenSlot. On failure it returns null and
// lastInsertedId_ stays -1; on success the slot table owns the object and the caller gets a
// borrowed pointer.
CWayPoint* CRouteManager::PlaceNewWayPoint(waypoint& record, int slot, bool bySegment)
{
    lastInsertedId_ = -1;
    if (!CanInsertAt(slot))
        return nullptr;
    std::unique_ptr<CWayPoint> object = bySegment ? CreateNewWayPointAtSlot(record, slot) : CreateNewWayPoint(record);
    if (!object)
        return nullptr;
    // Taken before the move, because the unique_ptr is empty once PutWayPoint has been given the
    // object.
    CWayPoint* w = object.get();
    if (!OpenSlot(slot) || !PutWayPoint(slot, std::move(object)))
        return nullptr;
    w->SetSlotId(slot);
    lastInsertedId_ = w->GetUniqueId();
    IncrementWayPointCount();
    RefreshToFrom();
    return w;
}

// Returns count_ after the insertion, neither a slot nor an id, and -1 on failure. The route
// change is reported before the attempt, so a refused insertion reports one too.
int CRouteManager::InsertWayPoint(waypoint& record, int slot)
{
    SetRouteChange("InsertWayPoint", true);
    return PlaceNewWayPoint(record, slot, true) ? count_ : -1;
}

// Returns the unique id or count_ depending on returnId, and -1 on failure. Unlike the
// InsertWayPoint overloads, it does not call SetRouteChange itself.
int CRouteManager::InsertDiscontinuity(int slot, bool returnId)
{
    waypoint r{};
    // Four bytes: the three dashes and their terminator.
    std::memcpy(r.ident, "---", 4);
    r.kind = DISC_WAYPOINT;
    r.constraint = NO_CSTR;
    r.phase = POF_TAKEOFF;
    r.latitude = 88.0;
    r.databaseRef = -1;
    r.spare = slot;
    r.slotId = static_cast<std::int16_t>(slot);
    CWayPoint* w = PlaceNewWayPoint(r, slot, false);
    if (w == nullptr)
        return -1;
    char line[80];
    SafeFormat(line, sizeof line, "CRouteManager::InsertDiscontinuity->WayPointIndex is %d", count_);
    LogRouteText(line);
    return returnId ? w->GetUniqueId() : count_;
}

int CRouteManager::InsertWayPoint(int slot, int databaseIndex)
{
    SetRouteChange("InsertWayPoint", true);
    NavAidRecord entry{};
    if (!CanInsertAt(slot) || !wayPoints_.GetByIndex(databaseIndex, &entry))
        return -1;
    waypoint r{};
    // Indices from FixIndexBase upwards are fixes: they take their identifier from entry.name and
    // keep databaseIndex itself as the reference. Lower indices use entry.ident and entry.index.
    const bool fix = databaseIndex >= WayPointManager::FixIndexBase;
    SafeStrCopy(r.ident, fix ? entry.name : entry.ident, waypoint::kIdentSize);
    r.spare = count_;
    r.kind = STANDARD_WAYPOINT;
    r.phase = POF_NONE;
    r.constraint = NO_CSTR;
    r.latitude = entry.latitude;
    r.longitude = entry.longitude;
    r.databaseRef = fix ? databaseIndex : entry.index;

    // A database waypoint inserted after slot 1 is followed by a discontinuity
    // unless it continues a discontinuity or the missed approach.
    bool wanted = false;
    if (slot >= 2 && slots_[slot - 1]) {
        const int before = slots_[slot - 1]->GetType();
        wanted = before != DISC_WAYPOINT && before != MAPP_WAYPOINT && before != MAPP_HOLD_WAYPOINT &&
                 before != MAPP_FIX_WAYPOINT;
    }
    CWayPoint* w = PlaceNewWayPoint(r, slot, true);
    if (w == nullptr)
        return -1;
    // Taken before a discontinuity may be added, so the result counts the new waypoint but not the
    // discontinuity behind it.
    const int result = count_;
    // If a discontinuity already follows the new waypoint, a second one would only double it.
    if (slot + 1 < kSlots && slots_[slot + 1] && slots_[slot + 1]->GetType() == DISC_WAYPOINT)
        wanted = false;
    // Inserting at slot 3 behind a standard waypoint puts the waypoint in 3 and the discontinuity
    // in 4. The result is ignored, so the insertion still counts as done if the discontinuity
    // finds no room.
    if (wanted)
        InsertDiscontinuity(slot + 1);
    // InsertDiscontinuity runs through PlaceNewWayPoint and overwrites lastInsertedId_. It is set
    // back here because the overload with a kind looks up the new waypoint by this id.
    lastInsertedId_ = w->GetUniqueId();
    return result;
}

int CRouteManager::InsertWayPoint(int slot, int databaseIndex, waypoint_type kind)
{
    const int result = InsertWayPoint(slot, databaseIndex);
    if (result < 0)
        return -1;
    // The new waypoint itself takes the kind, not an older one of the same fix.
    if (CWayPoint* w = AcquireWayPoint(lastInsertedId_))
        w->SetType(kind);
    return result;
}

// The speed and altitude a procedure leg brings; the estimated altitude only
// where the leg starts a departure.
static void ApplyLegTargets(CWayPoint& w, const ProcedureLegEntry& entry, CAtmosphere& atmosphere, bool estimated)
{
    // A speed of 10 or less counts as not given and leaves the waypoint's speed alone. Otherwise
    // the calibrated airspeed becomes a true airspeed and then a Mach number, both at the leg's
    // own altitude.
    if (entry.speed > 10.0) {
        const double tas = atmosphere.TasFromCas(entry.speed, entry.altitude);
        w.SetTgtSpeedValue(atmosphere.MachFromTas(tas, entry.altitude));
        w.SetProcedureMark();
    }
    if (entry.altitude > 0.0) {
        // Uses the waypoint's current phase, so the phase has to be set before this function is
        // called.
        w.SetTgtAlt(entry.altitude, w.GetPhase());
        w.SetLevelAlt(entry.altitude);
        if (estimated)
            w.SetEstAlt(entry.altitude);
    }
}

// Inserts a departure leg and returns its unique id, or -1. Slot 0 gets SID_WAYPOINT, any other
// slot TEMP_SID_WAYPOINT. The overload taking a waypoint does something else: it updates the
// destination.
int CRouteManager::UpdateEndWayPoint(const ProcedureLegEntry& entry)
{
    SetRouteChange("UpdateEndWayPoint", true);
    waypoint r = RecordFromEntry(entry);
    r.kind = entry.slot == 0 ? SID_WAYPOINT : TEMP_SID_WAYPOINT;
    if (InsertWayPoint(r, entry.slot) < 0)
        return -1;
    CWayPoint* w = slots_[entry.slot].get();
    // Must come before ApplyLegTargets, which files the target altitude under the phase it reads
    // back from the waypoint.
    w->SetPhase(POF_TAKEOFF);
    ApplyLegTargets(*w, entry, atmosphere_, true);
    return w->GetUniqueId();
}

int CRouteManager::InsertStarWayPoint(const ProcedureLegEntry& entry)
{
    SetRouteChange("InsertStarWayPoint", true);
    waypoint r = RecordFromEntry(entry);
    r.kind = entry.slot == 1 ? STAR_WAYPOINT : TEMP_STAR_WAYPOINT;
    r.phase = POF_APPROACH;
    // A default only: an entry speed above 10 replaces it in ApplyLegTargets.
    r.targetSpeed = kStarSpeed;
    if (InsertWayPoint(r, entry.slot) < 0)
        return -1;
    CWayPoint* w = slots_[entry.slot].get();
    ApplyLegTargets(*w, entry, atmosphere_, false);
    return w->GetUniqueId();
}

// ---- origin and destination ----

const char* CRouteManager::GetOriginName()
{
    // The origin and destination getters share this buffer, so a returned name lasts only until
    // the next call of either. An invalid origin gives an empty string.
    std::memset(nameBuffer_, 0, sizeof nameBuffer_);
    if (origin_.IsValid())
        std::memcpy(nameBuffer_, origin_.Record().ident, waypoint::kIdentSize);
    return nameBuffer_;
}

const char* CRouteManager::GetDestinationName()
{
    std::memset(nameBuffer_, 0, sizeof nameBuffer_);
    if (destination_.IsValid())
        std::memcpy(nameBuffer_, destination_.Record().ident, waypoint::kIdentSize);
    return nameBuffer_;
}

void CRouteManager::SetStartWayPoint(waypoint record)
{
    SetRouteChange("SetStartWayPoint", true);
    record.spare = 0;
    // Any other kind leaves the origin as it was, though the route change has already been
    // reported.
    if (record.kind == FIRST_WAYPOINT)
        origin_.SetData(record);
}

void CRouteManager::UpdateStartWayPoint(waypoint record)
{
    SetRouteChange("UpdateStartWayPoint", true);
    record.spare = 0;
    if (record.kind == RUNWAY_WAYPOINT)
        origin_.SetRunwayData(false, record);
    CWayPoint* first = slots_[0].get();
    // The plan holds its own copy of the origin in slot 0, which must follow the runway data as
    // well. A first waypoint of another type is left alone.
    if (count_ > 0 && first != nullptr && (first->GetType() == SID_WAYPOINT || first->GetType() == RUNWAY_WAYPOINT))
        first->SetRunwayData(false, record);
}

void CRouteManager::UpdateEndWayPoint(waypoint record)
{
    SetRouteChange("UpdateEndWayPoint", true);
    record.spare = 0;
    if (record.kind == RUNWAY_WAYPOINT) {
        destination_.SetRunwayData(true, record);
        destination_.SetTgtAlt(destinationElevation_, destination_.GetPhase());
    }
    const int slot = FindDestinationSlot();
    // The slot is touched only if it still holds an end waypoint; otherwise only the stored
    // destination has changed.
    if (slot < 0 || !slots_[slot] || !IsEndKind(slots_[slot]->GetType()))
        return;
    CWayPoint* w = slots_[slot].get();
    w->SetRunwayData(true, record);
    w->SetTgtAlt(destinationElevation_, AT_ALT);
}

void CRouteManager::SetDestinationRecord(waypoint record)
{
    record.spare = 999;
    if (record.kind == END_WAYPOINT)
        destination_.SetData(record);
    // Runs for every kind of record, whereas the other data is taken over only from an
    // END_WAYPOINT.
    destination_.SetTgtAlt(record.targetAltitude, destination_.GetPhase());
}

bool CRouteManager::AddOriginWayPoint(const char* ident)
{
    SetRouteChange("AddOriginWayPoint", true);
    AirportRecord airport{};
    if (ident == nullptr || !airports_.FindAirport(ident, &airport))
        return false;
    ProcedureLegEntry entry{};
    entry.slot = 0;
    SafeStrCopy(entry.ident, airport.ident, sizeof airport.ident);
    entry.databaseRef = kAirportDatabaseRef;
    entry.latitude = airport.latitude;
    entry.longitude = airport.longitude;
    // Reuses the departure inserter with slot 0, which makes the airport a SID_WAYPOINT in phase
    // POF_TAKEOFF; the phase is then replaced by POF_RUNWAY.
    if (UpdateEndWayPoint(entry) < 0)
        return false;
    slots_[0]->SetPhase(POF_RUNWAY);
    originEntered_ = true;
    FindReferenceSlot(0);
    UpdateReferenceUniqueId(0);
    SetRunwayRecord(0, airport.ident, airport.latitude, airport.longitude, airport.elevation);
    return true;
}

bool CRouteManager::AddDestinationWayPoint(const char* ident, int slot)
{
    // Cleared before the lookup, so an unknown airport or a failed insertion leaves zero and not
    // the elevation of an earlier destination.
    destinationElevation_ = 0.0;
    SetRouteChange("AddDestinationWayPoint", true);
    AirportRecord airport{};
    if (ident == nullptr || !airports_.FindAirport(ident, &airport))
        return false;
    ProcedureLegEntry entry{};
    entry.slot = slot;
    SafeStrCopy(entry.ident, airport.ident, sizeof airport.ident);
    entry.databaseRef = kAirportDatabaseRef;
    entry.latitude = airport.latitude;
    entry.longitude = airport.longitude;
    if (InsertStarWayPoint(entry) < 0)
        return false;
    CWayPoint* w = slots_[slot].get();
    w->SetPhase(POF_RUNWAY);
    // InsertStarWayPoint has stored a STAR kind. The end kind is what lets UpdateEndWayPoint
    // recognise this slot later and give it runway data.
    w->SetType(END_WAYPOINT);
    w->SetCstrType(AT_ALT);
    w->SetTgtAlt(airport.elevation, POF_RUNWAY);
    w->SetEstAlt(airport.elevation);
    // Kept for UpdateEndWayPoint, which uses it as target altitude when a runway is chosen later.
    destinationElevation_ = airport.elevation;
    FindReferenceSlot(1);
    UpdateReferenceUniqueId(1);
    SetRunwayRecord(1, airport.ident, airport.latitude, airport.longitude, airport.elevation);
    return true;
}
