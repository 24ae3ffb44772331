// CRouteManager: the editing operations that build and change the plan
// (inserting database, free-position, computed, place/bearing/distance and
// copied waypoints, cutting stretches out) and the alternate-route waypoints a
// flight-plan file adds.
#include "fmgs/route/CRouteManager.h"

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr int kFreePositionRef = 130000;
constexpr int kPseudoRef = 999999;
constexpr double kMinCruiseAltitude = 4999.0 * kMetresPerFoot;
constexpr double kMaxCruiseAltitude = 12497.1048;  // 41,001 ft
constexpr double kIlsNearHeight = 650.0;            // m above the runway
constexpr double kGlideSlopeRadians = 3.0 * std::numbers::pi / 180.0;
constexpr double kIlsFarDistance = 14000.0;         // m from the threshold

// Copies at most `limit` characters of a text that need not be terminated
// into a 10-byte record field; the field's last byte stays 0.
void StoreField(char* destination, const char* source, std::size_t limit)
{
    std::memset(destination, 0, waypoint::kIdentSize);
    if (source == nullptr)
        return;
    const std::size_t n = strnlen(source, std::min<std::size_t>(limit, waypoint::kIdentSize - 1));
    std::memcpy(destination, source, n);
}

// Positions from files and pages: a NaN or off-the-globe value would follow
// the waypoint into every leg computation.
bool ValidPosition(double latitude, double longitude)
{
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
}

waypoint FreePositionRecord(const NamedPositionRecord& position, waypoint_type kind, waypoint_pof phase)
{
    waypoint r{};
    StoreField(r.ident, position.ident, sizeof position.ident);
    StoreField(r.airway, position.via, sizeof position.via);
    r.spare = -1;
    r.kind = kind;
    r.phase = phase;
    r.constraint = NO_CSTR;
    r.latitude = position.latitude;
    r.longitude = position.longitude;
    r.databaseRef = kFreePositionRef;
    return r;
}

// The record of a database fix or navaid as the plan holds it.
waypoint DatabaseRecord(const NavAidRecord& entry, int databaseIndex, int spare)
{
    waypoint r{};
    const bool fix = databaseIndex >= WayPointManager::FixIndexBase;
    StoreField(r.ident, fix ? entry.name : entry.ident, fix ? sizeof entry.name : sizeof entry.ident);
    r.spare = spare;
    r.kind = STANDARD_WAYPOINT;
    r.phase = POF_NONE;
    r.constraint = NO_CSTR;
    r.latitude = entry.latitude;
    r.longitude = entry.longitude;
    r.databaseRef = fix ? databaseIndex : entry.index;
    return r;
}

}  // namespace

// ---- building blocks ----

CWayPoint* CRouteManager::PutNewWayPoint(std::unique_ptr<CWayPoint> object, int slot)
{
    lastInsertedId_ = -1;
    if (!object || !CanInsertAt(slot))
        return nullptr;
    CWayPoint* w = object.get();
    if (!OpenSlot(slot) || !PutWayPoint(slot, std::move(object)))
        return nullptr;
    w->SetSlotId(slot);
    lastInsertedId_ = w->GetUniqueId();
    IncrementWayPointCount();
    RefreshToFrom();
    return w;
}

void CRouteManager::LogWaypointIndex()
{
    char line[48];
    SafeFormat(line, sizeof line, "WaypointIndex now at %d", count_);
    LogRouteText(line);
}

int CRouteManager::InsertEndOfRoute(int slot)
{
    waypoint r{};
    std::memcpy(r.ident, "---", 4);
    r.kind = END_OF_ROUTE_WAYPOINT;
    r.constraint = NO_CSTR;
    r.phase = POF_TAKEOFF;
    r.latitude = runways_[1].latitude;
    r.longitude = runways_[1].longitude;
    r.databaseRef = -1;
    r.slotId = static_cast<std::int16_t>(slot);
    if (PlaceNewWayPoint(r, slot, false) == nullptr)
        return -1;
    LogWaypointIndex();
    return count_;
}

void CRouteManager::ClearFlightPlan()
{
    DeleteAllWayPoints();
    ClearSlots();
    originEntered_ = false;
    if (page_ != nullptr) {
        for (auto& line : page_->slotIdTable)
            line.uniqueId = -1;
        page_->historyCount = 0;
    }
}

// ---- inserting ----

int CRouteManager::AddWayPoint(int slot, int databaseIndex)
{
    SetRouteChange("AddWayPoint", true);
    NavAidRecord entry{};
    if (slot < 0 || slot > GetNumberOfWayPoints() || !wayPoints_.GetByIndex(databaseIndex, &entry))
        return -1;
    waypoint r = DatabaseRecord(entry, databaseIndex, count_);
    if (slot < GetNumberOfWayPoints() && OccupiedSlot(slot)) {
        // The waypoint in the slot takes the new values but stays the same
        // object: its Unique Id is what the pages hold.
        CWayPoint* w = slots_[slot].get();
        r.uniqueId = static_cast<std::int16_t>(w->GetUniqueId());
        r.slotId = static_cast<std::int16_t>(slot);
        w->SetData(r);
        w->SetMagVar(terrain_.GetMagVar(r.latitude, r.longitude));
        LogWaypointIndex();
        return w->GetUniqueId();
    }
    CWayPoint* w = PlaceNewWayPoint(r, slot, false);
    if (w == nullptr)
        return -1;
    LogWaypointIndex();
    return w->GetUniqueId();
}

int CRouteManager::InsertAirportWayPoint(int slot, const NamedPositionRecord& position)
{
    if (!ValidPosition(position.latitude, position.longitude))
        return -1;
    waypoint r = FreePositionRecord(position, TEMPORAY_WAYPOINT, POF_CRUISE);
    r.targetAltitude = 1.0;
    r.targetSpeed = 1.0;
    if (PlaceNewWayPoint(r, slot, true) == nullptr)
        return -1;
    LogWaypointIndex();
    return count_;
}

int CRouteManager::InsertComputedWayPoint(int slot, const NamedPositionRecord& position)
{
    SetRouteChange("InsertComputedWayPoint", true);
    if (!ValidPosition(position.latitude, position.longitude))
        return -1;
    waypoint r = FreePositionRecord(position, COMPUTED_WAYPOINT, POF_NONE);
    r.targetSpeed = std::isfinite(position.speed) ? position.speed : 0.0;
    r.targetAltitude = std::isfinite(position.altitude) ? position.altitude : 0.0;
    CWayPoint* w = PlaceNewWayPoint(r, slot, true);
    if (w == nullptr)
        return -1;
    LogWaypointIndex();
    // The predictions must see the point once its leg has settled.
    SetRouteChangeIn("InsertComputedWayPoint", kCreationHoldOff);
    return w->GetUniqueId();
}

int CRouteManager::InsertIlsWayPoint(const NamedPositionRecord& position, bool nearRunway)
{
    SetRouteChange("InsertIlsWayPoint", true);
    const int slot = FindDestinationSlot();
    // The intercept and its discontinuity go in together or not at all.
    if (slot < 0 || !CanInsertAt(slot) || GetNumberOfWayPoints() + 2 > kMaxWayPoints ||
        !ValidPosition(position.latitude, position.longitude))
        return -1;
    waypoint r = FreePositionRecord(position, ILS_INCPT_WAYPOINT, POF_APPROACH);
    std::memset(r.airway, 0, sizeof r.airway);
    r.airway[0] = ' ';
    r.constraint = AT_ALT;
    r.targetSpeed = perf_ != nullptr ? perf_->defaultClimbSpeed : 0.0;
    const double elevation = page_ != nullptr ? page_->destinationElevation : 0.0;
    r.targetAltitude = elevation + (nearRunway ? kIlsNearHeight : std::tan(kGlideSlopeRadians) * kIlsFarDistance);
    CWayPoint* w = PlaceNewWayPoint(r, slot, false);
    if (w == nullptr)
        return -1;
    const int id = w->GetUniqueId();
    InsertDiscontinuity(slot);
    LogWaypointIndex();
    return id;
}

bool CRouteManager::InsertPdRecord(waypoint& record, int slot)
{
    SetRouteChange("InsertPesudoWaypint", true);
    if (PlaceNewWayPoint(record, slot, true) == nullptr)
        return false;
    UpdateAllWayPoints();
    LogWaypointIndex();
    return true;
}

bool CRouteManager::InsertPdWaypint(NavAidRecord place, int slot, const char* ident, double magneticBearing,
                                    double distance, bool temporary)
{
    geogPosition_ = GeoPosition{0.0, 0.0};
    if (ident == nullptr)
        ident = "";
    if (!CanInsertAt(slot))
        return false;
    const GeoPosition start{place.longitude, place.latitude};
    bool found = ValidPosition(place.latitude, place.longitude);
    if (found) {
        const double trueBearing = Normalise360(magneticBearing + terrain_.GetMagVar(place.latitude, place.longitude));
        GeoPosition out{};
        found = PositionFromBearingDistance(&start, trueBearing, distance, &out) &&
                ValidPosition(out.latitude, out.longitude);
        if (found)
            geogPosition_ = out;
    }
    char text[120];
    if (!found) {
        SafeFormat(text, sizeof text, "Internal Error can not find position %f from %s ", distance, ident);
        PostMcduText(text);
        LogRouteText(text);
        return false;
    }
    waypoint r{};
    StoreField(r.ident, ident, waypoint::kIdentSize);
    r.spare = slot;
    r.latitude = geogPosition_.latitude;
    r.longitude = geogPosition_.longitude;
    r.kind = temporary ? TEMPORAY_WAYPOINT : STANDARD_WAYPOINT;
    r.phase = POF_CLIMB;
    r.constraint = NO_CSTR;
    r.databaseRef = kPseudoRef;
    return InsertPdRecord(r, slot);
}

bool CRouteManager::InsertPdWaypint(const PdWaypointEntry& entry)
{
    char ident[sizeof entry.ident + 1] = {};
    std::memcpy(ident, entry.ident, sizeof entry.ident);
    NavAidRecord place{};
    SafeStrCopy(place.name, ident, sizeof place.name);
    place.latitude = entry.placeLatitude;
    place.longitude = entry.placeLongitude;
    return InsertPdWaypint(place, entry.slot, ident, entry.magneticBearing, entry.distance, entry.temporary != 0);
}

bool CRouteManager::InsertPdWaypint(int slot, const char* ident, int databaseIndex, double magneticBearing,
                                    double distance, bool temporary)
{
    NavAidRecord place{};
    if (!wayPoints_.GetByIndex(databaseIndex, &place))
        return false;
    return InsertPdWaypint(place, slot, ident, magneticBearing, distance, temporary);
}

bool CRouteManager::InsertPdWaypint(int slot, const char* ident, const PlaceDistanceRecord& placeDistance,
                                    bool temporary)
{
    geogPosition_ = GeoPosition{0.0, 0.0};
    if (ident == nullptr)
        ident = "";
    char name[sizeof placeDistance.place + 1] = {};
    std::memcpy(name, placeDistance.place, sizeof placeDistance.place);
    char text[120];
    const int placeSlot = FindSlotByName(name);
    if (placeSlot < 1) {
        SafeFormat(text, sizeof text, "%s is not in the flight plan", name);
        PostMcduText(text);
        LogRouteText(text);
        return false;
    }
    const CWayPoint* place = GetWayPoint(placeSlot);
    if (place == nullptr) {
        SafeFormat(text, sizeof text, "Internal Error can not find %s is in the flight plan", name);
        PostMcduText(text);
        LogRouteText(text);
        return false;
    }
    const GeoPosition start{place->GetLongitude(), place->GetLatitude()};
    GeoPosition out{};
    const bool found = ValidPosition(start.latitude, start.longitude) &&
                       PositionAlongLeg(*place, placeDistance.distance, out) &&
                       ValidPosition(out.latitude, out.longitude);
    if (!found) {
        SafeFormat(text, sizeof text, "Internal Error can not find position %f from %s ", placeDistance.distance,
                   ident);
        PostMcduText(text);
        LogRouteText(text);
        return false;
    }
    geogPosition_ = out;
    waypoint r{};
    StoreField(r.ident, ident, waypoint::kIdentSize);
    r.spare = slot;
    r.latitude = out.latitude;
    r.longitude = out.longitude;
    r.kind = temporary ? TEMPORAY_WAYPOINT : STANDARD_WAYPOINT;
    r.phase = POF_CLIMB;
    r.constraint = NO_CSTR;
    r.targetAltitude = place->GetTgtAlt();
    r.targetSpeed = place->GetTgtSpeed();
    r.databaseRef = kPseudoRef;
    return InsertPdRecord(r, slot);
}

bool CRouteManager::GetComputedPosition(double* latitude, double* longitude) const
{
    if (latitude)
        *latitude = geogPosition_.latitude;
    if (longitude)
        *longitude = geogPosition_.longitude;
    return geogPosition_.latitude != 0.0 || geogPosition_.longitude != 0.0;
}

int CRouteManager::CopyWayPoint(const CWayPoint* source, int slot)
{
    if (source == nullptr)
        return -1;
    SetRouteChange("CopyWayPoint", true);
    if (!CanInsertAt(slot))
        return -1;
    const waypoint& s = source->Record();
    waypoint r{};
    std::memcpy(r.ident, s.ident, waypoint::kIdentSize);
    r.kind = s.kind;
    r.phase = s.phase;
    r.constraint = s.constraint;
    r.latitude = s.latitude;
    r.longitude = s.longitude;
    r.targetAltitude = s.targetAltitude;
    r.targetSpeed = s.targetSpeed;
    r.spare = s.databaseRef;
    r.databaseRef = -1;
    r.slotId = static_cast<std::int16_t>(slot);
    std::unique_ptr<CWayPoint> object = CreateNewWayPoint(r);
    if (!object)
        return -1;
    // The copy keeps the Unique Id of its own plan.
    object->Copy(source);
    object->SetType(s.kind);
    object->SetPhase(s.phase);
    CWayPoint* w = PutNewWayPoint(std::move(object), slot);
    if (w == nullptr)
        return -1;
    LogWaypointIndex();
    return w->GetUniqueId();
}

int CRouteManager::InsertThisWayPoint(waypoint record, int slot)
{
    SetRouteChange("InsertThisWayPoint", true);
    if (!CanInsertAt(slot))
        return -1;
    record.slotId = static_cast<std::int16_t>(slot);
    CWayPoint* w = PutNewWayPoint(CreateNewWayPointAtSlot(record, slot), slot);
    if (w == nullptr)
        return -1;
    const int id = w->GetUniqueId();
    if (slot + 1 > 1 && slot + 1 < GetNumberOfWayPoints() && slots_[slot + 1] &&
        slots_[slot + 1]->GetType() == END_WAYPOINT)
        InsertDiscontinuity(slot + 1);
    LogWaypointIndex();
    return id;
}

int CRouteManager::InsertFromWayPoint()
{
    SetRouteChange("InsertFromWayPoint", true);
    waypoint r{};
    std::memcpy(r.ident, "PPOS", 5);
    r.spare = 1;
    r.kind = STANDARD_WAYPOINT;
    r.phase = POF_CLIMB;
    r.constraint = NO_CSTR;
    r.latitude = 88.0;
    r.longitude = 1.0;
    r.databaseRef = -1;
    std::unique_ptr<CWayPoint> object = CreateNewWayPoint(r);
    if (!object)
        return -1;
    object->Copy(&presentPosition_);
    object->SetSlotId(0);
    const int id = object->GetUniqueId();
    if (!ReplaceWayPoint(0, std::move(object)))
        return -1;
    // An empty plan gains its first waypoint; otherwise the old FROM is replaced.
    if (count_ == 0)
        IncrementWayPointCount();
    RefreshToFrom();
    LogWaypointIndex();
    return id;
}

void CRouteManager::InsertDiscontinuityAfterSid()
{
    const int last = FindLastSlotOfType(TEMP_SID_WAYPOINT);
    if (last < 0 || last + 1 >= GetNumberOfWayPoints() || !slots_[last + 1] ||
        slots_[last + 1]->GetType() == DISC_WAYPOINT)
        return;
    InsertDiscontinuity(last + 1);
}

// ---- deleting ----

void CRouteManager::CutBetween(int end, int start)
{
    const int n = GetNumberOfWayPoints();
    if (end < 0 || end >= kSlots || start < 0 || start >= kSlots || start > end || start > n || end > n)
        return;
    if (end > start && page_ != nullptr && OccupiedSlot(start) && slots_[start]->GetType() == ETP_WAYPOINT)
        page_->etpDeleted = 1;
    SetRouteChange("CutBetween", true);
    if (end > start) {
        for (int s = start; s < end; ++s)
            DeleteSlotObject(s);
        ShiftSlotsDown(end, end - start);
        if (end == n)
            ClearSlotsAboveCount();
    }
    UpdateAllWayPoints();
}

void CRouteManager::DeleteWayPoint(int slot)
{
    SetRouteChange("DeleteWayPoint", true);
    if (slot < 0 || slot >= kSlots)
        return;
    CutBetween(slot + 1, slot);
}

void CRouteManager::DeleteThisWayPoint(int uniqueId)
{
    if (uniqueId < 0)
        return;
    int slot = -1;
    for (int s = 0; s < GetNumberOfWayPoints(); ++s)
        if (slots_[s] && slots_[s]->GetUniqueId() == uniqueId)
            slot = s;
    if (slot < 0)
        return;
    char line[96];
    SafeFormat(line, sizeof line, "CRouteManager::DeleteThisWayPoint->Deleting waypoint with Unique Id %d ", uniqueId);
    LogRouteText(line);
    SetRouteChange("DeleteThisWayPoint", true);
    CutBetween(slot + 1, slot);
}

void CRouteManager::DeleteWayPointsOfType(int kind)
{
    // The stretch is taken from the slots themselves: the slot ids kept in
    // the records lag behind until the next leg pass.
    const int first = FindFirstSlotOfType(kind);
    const int last = FindLastSlotOfType(kind);
    if (first < 0)
        return;
    CutBetween(last + 1, first);
    UpdateAllWayPoints();
}

void CRouteManager::DeleteAllOfKind(int kind)
{
    for (int guard = 0; guard < kSlots; ++guard) {
        const int slot = FindFirstSlotOfType(kind);
        if (slot < 0)
            return;
        DeleteWayPoint(slot);
    }
}

void CRouteManager::DeletePseudoWayPoints()
{
    for (int kind : {TOD_WAYPOINT, TOC_WAYPOINT, DES_DECCEL_WAYPOINT, CLB_ACCELL_WAYPOINT})
        DeleteAllOfKind(kind);
}

// ---- other ----

int CRouteManager::GetDataBaseRefAtSlot(int slot) const
{
    if (slot < 0 || slot >= GetNumberOfWayPoints() || !slots_[slot])
        return -1;
    return slots_[slot]->GetDatabaseRef();
}

void CRouteManager::SetCruiseAltitude(double altitude)
{
    if (!std::isfinite(altitude))
        return;
    altitude = std::clamp(altitude, kMinCruiseAltitude, kMaxCruiseAltitude);
    for (int s = 0; s < GetNumberOfWayPoints(); ++s) {
        CWayPoint* w = slots_[s].get();
        if (w != nullptr && w->GetPhase() == POF_CRUISE) {
            w->SetTgtAlt(altitude);
            w->SetEstAlt(altitude);
        }
    }
}

void CRouteManager::SetOverflyById(int uniqueId)
{
    if (CWayPoint* w = AcquireWayPoint(uniqueId))
        w->SetOverfly();
}

// ---- alternate-route waypoints ----

int CRouteManager::InsertAltRouteRecord(int slot, waypoint& record)
{
    if (!CanInsertAt(slot))
        return -1;
    CWayPoint* w = PutNewWayPoint(CreateNewWayPoint(record), slot);
    LogWaypointIndex();
    return w != nullptr ? w->GetUniqueId() : -1;
}

int CRouteManager::InsertAltRouteWayPoint(int slot, const NamedPositionRecord& position)
{
    char line[96];
    char ident[waypoint::kIdentSize] = {};
    StoreField(ident, position.ident, sizeof position.ident);
    SafeFormat(line, sizeof line, "CRouteManager::InsertAltRouteWayPoint->Inserting Awy Alt Wpt %s at slot %d", ident,
               slot);
    LogRouteText(line);
    if (!ValidPosition(position.latitude, position.longitude))
        return -1;
    waypoint r = FreePositionRecord(position, ALTERNATE_ROUTE_WAYPOINT, POF_CRUISE);
    return InsertAltRouteRecord(slot, r);
}

int CRouteManager::InsertAltRouteWayPoint(int slot, int databaseIndex)
{
    SetRouteChange("InsertWayPoint", true);
    NavAidRecord entry{};
    if (!wayPoints_.GetByIndex(databaseIndex, &entry)) {
        LogWaypointIndex();
        return -1;
    }
    NamedPositionRecord position{};
    const waypoint database = DatabaseRecord(entry, databaseIndex, 0);
    std::memcpy(position.ident, database.ident, waypoint::kIdentSize);
    position.latitude = entry.latitude;
    position.longitude = entry.longitude;
    char line[96];
    SafeFormat(line, sizeof line, "CRouteManager::InsertAltRouteWayPoint->Inserting Alt Wpt %s at slot %d",
               position.ident, slot);
    LogRouteText(line);
    waypoint r = FreePositionRecord(position, ALTERNATE_ROUTE_WAYPOINT, POF_CRUISE);
    return InsertAltRouteRecord(slot, r);
}

int CRouteManager::FindAlternateSlot() const
{
    return FindLastSlotOfType(ALTERNATE_WAYPOINT);
}
