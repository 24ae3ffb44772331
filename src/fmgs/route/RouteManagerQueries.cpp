// CRouteManager: queries by slot, Unique Id, kind and name, the constraint
// edits and the active-leg and distance services.
#include "fmgs/route/CRouteManager.h"

#include "foundation/GeoFunctions.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// At this phase value GetWayPoint hands out no waypoint, although the slots themselves may still
// be filled.
constexpr int kPhaseDone = 8;

// Two kinds count as a destination, so a search using this test stops at whichever it meets first,
// and the scan direction decides the result.
bool IsDestinationKind(int kind)
{
    return kind == END_RWY_WAYPOINT || kind == END_WAYPOINT;
}

}  // namespace

// ---- queries by slot ----

CWayPoint* CRouteManager::GetWayPoint(int slot)
{
    // An empty route is a normal state and returns null without a log line; the messages below are
    // for a bad index into a route that has waypoints.
    if (count_ <= 0)
        return nullptr;
    const FmsInputRecord* inputs = Inputs();
    // Without an input record the phase test is skipped and the lookup goes on. GetWayPointData
    // and the Unique Id searches do not make this test, so they still answer in this phase.
    if (inputs != nullptr && inputs->phaseOfFlight == kPhaseDone)
        return nullptr;
    char line[120];
    if (slot < 0) {
        SafeFormat(line, sizeof line, "CRouteManager::GetWayPoint-> NULL waypoint for %d", slot);
        log_.WriteLineOnce(line, 1);
        return nullptr;
    }
    if (slot >= kSlots) {
        SafeFormat(line, sizeof line, "CRouteManager::GetWayPoint-> NULL waypoint for %d where max waypoints is %d",
                   slot, kSlots);
        log_.WriteLineOnce(line, 2);
        return nullptr;
    }
    // The slot exists in storage but lies past the end of the route. With count_ at 5, slot 4 is
    // the last one accepted and slot 5 is refused here.
    if (slot >= count_) {
        SafeFormat(line, sizeof line, "CRouteManager::GetWayPoint-> NULL waypoint for %d where WayPointIndex is %d",
                   slot, count_);
        log_.WriteLineOnce(line, 3);
        return nullptr;
    }
    // This can still be null when a slot inside the route is empty, so callers must test the
    // result. The slot keeps holding the object.
    return slots_[slot].get();
}

bool CRouteManager::GetWayPointData(int slot, waypoint& record)
{
    if (!ValidSlot(slot) || slot >= count_ || slots_[slot] == nullptr)
        return false;
    return slots_[slot]->GetData(record);
}

int CRouteManager::GetUniqueIdAtSlot(int slot) const
{
    if (slot < 0 || slot >= GetNumberOfWayPoints() || slots_[slot] == nullptr)
        return -1;
    return slots_[slot]->GetUniqueId();
}

// Compares with slot 0, not with from_, and an empty slot 0 matches no id.
bool CRouteManager::IsFromWayPoint(int uniqueId) const
{
    return slots_[0] != nullptr && slots_[0]->GetUniqueId() == uniqueId;
}

// Shared worker for the slot text getters. An unusable slot yields a marker text instead of null,
// so the result can be displayed directly. The count is tested first, so slot -1 on an empty route
// reads "> INDEX", not "< ZERO".
const char* CRouteManager::SlotText(int slot, bool name)
{
    const char* text;
    if (count_ <= 0 || slot >= count_)
        text = "> INDEX";
    else if (slot < 0)
        text = "< ZERO";
    else if (!ValidSlot(slot) || slots_[slot] == nullptr)
        text = name ? "NULL" : "-X-";
    else
        text = name ? slots_[slot]->GetName() : slots_[slot]->GetTypeText();
    // All the getters that return textBuffer_ share it, so the next such call overwrites the text.
    // A caller that needs two names at once must copy the first.
    SafeStrCopy(textBuffer_, text, sizeof textBuffer_);
    return textBuffer_;
}

const char* CRouteManager::GetNameAtSlot(int slot)
{
    return SlotText(slot, true);
}

const char* CRouteManager::GetTypeTextAtSlot(int slot)
{
    return SlotText(slot, false);
}

const char* CRouteManager::GetFromName()
{
    SafeStrCopy(textBuffer_, from_ ? from_->GetName() : "NULL", sizeof textBuffer_);
    return textBuffer_;
}

const char* CRouteManager::GetToName()
{
    SafeStrCopy(textBuffer_, to_ ? to_->GetName() : "NULL", sizeof textBuffer_);
    return textBuffer_;
}

const char* CRouteManager::GetFromTypeText()
{
    SafeStrCopy(textBuffer_, from_ ? from_->GetTypeText() : "-X-", sizeof textBuffer_);
    return textBuffer_;
}

const char* CRouteManager::GetToTypeText()
{
    SafeStrCopy(textBuffer_, to_ ? to_->GetTypeText() : "-X-", sizeof textBuffer_);
    return textBuffer_;
}

// Nothing reports a missing To waypoint: the record is then left as it was, so the caller should
// initialise it beforehand.
void CRouteManager::GetToWayPointData(waypoint& record) const
{
    if (to_)
        to_->GetData(record);
}

void CRouteManager::GetFromWayPointData(waypoint& record) const
{
    if (from_)
        from_->GetData(record);
}

// ---- queries by Unique Id ----

int CRouteManager::FindSlotOfUniqueId(int uniqueId) const
{
    // The lowest slot holding the id wins, and -1 means not found. The other lookups by Unique Id
    // build on this search.
    const int n = GetNumberOfWayPoints();
    for (int s = 0; s < n; ++s)
        if (slots_[s] && slots_[s]->GetUniqueId() == uniqueId)
            return s;
    return -1;
}

// An unknown id gives 0, which is also a real slot. Use FindSlotOfUniqueId where the two cases
// must be told apart.
int CRouteManager::GetSlotOfUniqueId(int uniqueId) const
{
    return std::max(0, FindSlotOfUniqueId(uniqueId));
}

CWayPoint* CRouteManager::AcquireWayPoint(int uniqueId)
{
    const int slot = FindSlotOfUniqueId(uniqueId);
    if (slot >= 0)
        return slots_[slot].get();
    // Repeated requests for the same missing id are logged once. Only the latest missing id is
    // remembered, so requests for 7, 7, 9, 7 write three lines: 7, 9 and 7 again. A successful
    // lookup in between does not reset this.
    if (uniqueId != lastMissingUniqueId_) {
        log_.Write("CRouteManager::AcquireWayPoint->No such waypoint with Unique Id %d", uniqueId);
        lastMissingUniqueId_ = uniqueId;
    }
    return nullptr;
}

bool CRouteManager::AcquireWayPoint(CWayPoint& out, int uniqueId)
{
    // Negative ids, such as the -1 the searches return for not found, are refused without a log
    // line.
    if (uniqueId < 0)
        return false;
    const int slot = FindSlotOfUniqueId(uniqueId);
    if (slot < 0) {
        log_.Write("CRouteManager::AcquireWayPoint()->No such waypoint with Unique Id %d", uniqueId);
        return false;
    }
    out.Copy(slots_[slot].get());
    // Set after the copy, so that the caller's object ends up with the requested id whatever Copy
    // did with it.
    out.SetUniqueId(uniqueId);
    return true;
}

bool CRouteManager::AcquireWayPoint(waypoint& out, int uniqueId)
{
    if (uniqueId < 0)
        return false;
    const int slot = FindSlotOfUniqueId(uniqueId);
    if (slot < 0) {
        log_.Write("CRouteManager::AcquireWayPoint(struct waypoint)->No such waypoint with Unique Id %d", uniqueId);
        return false;
    }
    return GetWayPointData(slot, out);
}

// An unknown id gives 0.0, which cannot be told from a stored value of zero; the two wind getters
// below behave the same way.
double CRouteManager::GetEstAltById(int uniqueId) const
{
    const int slot = FindSlotOfUniqueId(uniqueId);
    return slot >= 0 ? slots_[slot]->GetEstAlt() : 0.0;
}

double CRouteManager::GetWindDirById(int uniqueId) const
{
    const int slot = FindSlotOfUniqueId(uniqueId);
    return slot >= 0 ? slots_[slot]->GetWindDir() : 0.0;
}

double CRouteManager::GetWindSpeedById(int uniqueId) const
{
    const int slot = FindSlotOfUniqueId(uniqueId);
    return slot >= 0 ? slots_[slot]->GetWindSpeed() : 0.0;
}

// The result is a Unique Id, not a slot. If several waypoints share the database reference, the
// one in the lowest slot is taken.
int CRouteManager::FindUniqueIdByDatabaseIndex(int databaseRef) const
{
    const int n = GetNumberOfWayPoints();
    for (int s = 0; s < n; ++s)
        if (slots_[s] && slots_[s]->GetDatabaseRef() == databaseRef)
            return slots_[s]->GetUniqueId();
    return -1;
}

// ---- queries by kind and name ----

CWayPoint* CRouteManager::FindWayPointOfType(int kind) const
{
    // Scans upward from slot 0, so the first waypoint of the kind is returned when there are
    // several.
    const int n = GetNumberOfWayPoints();
    for (int s = 0; s < n; ++s)
        if (slots_[s] && slots_[s]->GetType() == kind)
            return slots_[s].get();
    return nullptr;
}

int CRouteManager::FindUniqueIdOfKind(int kind) const
{
    const CWayPoint* w = FindWayPointOfType(kind);
    return w ? w->GetUniqueId() : -1;
}

CWayPoint* CRouteManager::GetDestinationWaypoint() const
{
    const int n = GetNumberOfWayPoints();
    for (int s = 0; s < n; ++s)
        if (slots_[s] && IsDestinationKind(slots_[s]->GetType()))
            return slots_[s].get();
    return nullptr;
}

CWayPoint* CRouteManager::GetIlsInterceptWaypoint() const
{
    return FindWayPointOfType(ILS_INCPT_WAYPOINT);
}

// Searches upward and includes slot 0, so a result of 0 means either a destination in slot 0 or
// none at all; only the logged text tells them apart.
int CRouteManager::GetDestinationWaypointPlace()
{
    const int n = GetNumberOfWayPoints();
    char line[120];
    for (int s = 0; s < n; ++s) {
        if (slots_[s] && IsDestinationKind(slots_[s]->GetType())) {
            SafeFormat(line, sizeof line, ">>CRouteManager::GetDestinationWaypointPlace EndRunway is at slot %d of %d",
                       s, n);
            LogRouteText(line);
            return s;
        }
    }
    LogRouteText(">>CRouteManager::GetDestinationWaypointPlace Did not find End Runway");
    return 0;
}

// Searches downward and leaves out slot 0. With destination kinds in slots 6 and 9 this returns 9,
// while GetDestinationWaypointPlace returns 6.
int CRouteManager::FindDestinationSlot() const
{
    for (int s = GetNumberOfWayPoints() - 1; s >= 1; --s)
        if (slots_[s] && IsDestinationKind(slots_[s]->GetType()))
            return s;
    return -1;
}

// Here 0 clearly means none, because the search underneath never accepts slot 0.
int CRouteManager::FindLastDestinationSlot() const
{
    return std::max(0, FindDestinationSlot());
}

int CRouteManager::FindEndOfRouteSlot() const
{
    int found = -1;
    // The loop runs on after a match, so the lowest matching slot from 1 upward is what remains.
    // With matches in slots 12 and 8, found becomes 12 and then 8.
    for (int s = GetNumberOfWayPoints() - 1; s >= 1; --s)
        if (slots_[s] && slots_[s]->GetType() == END_OF_ROUTE_WAYPOINT)
            found = s;
    return found;
}

int CRouteManager::FindTopOfClimbSlot() const
{
    for (int s = GetNumberOfWayPoints() - 1; s >= 0; --s)
        if (slots_[s] && slots_[s]->GetType() == TOC_WAYPOINT)
            return s;
    return 0;
}

int CRouteManager::FindTopOfDescentSlot() const
{
    // The last match wins here, whereas GetTopOfDescentData takes the first. They describe the
    // same waypoint only while the route holds a single one of this kind.
    for (int s = GetNumberOfWayPoints() - 1; s >= 0; --s)
        if (slots_[s] && slots_[s]->GetType() == TOD_WAYPOINT)
            return s;
    return 0;
}

// Temporary STAR waypoints are not counted here but are in FindLastStarSlot. A route with only
// temporary ones therefore gives 0 here and a positive slot there.
int CRouteManager::FindFirstStarSlot() const
{
    const int n = GetNumberOfWayPoints();
    for (int s = 1; s < n; ++s)
        if (slots_[s] && slots_[s]->GetType() == STAR_WAYPOINT)
            return s;
    return 0;
}

int CRouteManager::FindLastStarSlot() const
{
    for (int s = GetNumberOfWayPoints() - 1; s >= 1; --s)
        if (slots_[s] && (slots_[s]->GetType() == STAR_WAYPOINT || slots_[s]->GetType() == TEMP_STAR_WAYPOINT))
            return s;
    return 0;
}

bool CRouteManager::GetTopOfDescentData(waypoint& record) const
{
    const CWayPoint* w = FindWayPointOfType(TOD_WAYPOINT);
    return w != nullptr && w->GetData(record);
}

bool CRouteManager::HasDiscontinuity() const
{
    return FindWayPointOfType(DISC_WAYPOINT) != nullptr;
}

int CRouteManager::CountStandardWayPoints() const
{
    int n = 0;
    const int count = GetNumberOfWayPoints();
    for (int s = 0; s < count; ++s)
        if (slots_[s] && slots_[s]->GetType() == STANDARD_WAYPOINT)
            ++n;
    return n;
}

void CRouteManager::CheckTemporaryPresent()
{
    // Cleared first, so the flag drops once the last temporary waypoint is gone. The loop visits
    // all the storage, not just the slots below the route count, and stops at the first temporary
    // kind.
    temporaryPlan_ = false;
    for (const auto& slot : slots_) {
        if (!slot)
            continue;
        switch (slot->GetType()) {
        case TEMPORAY_WAYPOINT:
        case TEMP_SID_WAYPOINT:
        case TEMP_STAR_WAYPOINT:
        case TEMP_HOLD_WAYPOINT:
        case TEMP_DECCEL_WAYPOINT:
        case TEMP_PPOS_WAYPOINT:
        case TEMP_ALTERNATE_WAYPOINT:
        case TEMP_DESTINATION_WAYPOINT: temporaryPlan_ = true; return;
        default: break;
        }
    }
}

bool CRouteManager::IsToTopOfDescent() const
{
    return to_ != nullptr && to_->GetType() == TOD_WAYPOINT;
}

bool CRouteManager::IsProfilePseudoWaypoint(const CWayPoint* object)
{
    if (object == nullptr)
        return false;
    const int k = object->GetType();
    return k == TOD_WAYPOINT || k == TOC_WAYPOINT || k == DES_DECCEL_WAYPOINT || k == CLB_ACCELL_WAYPOINT;
}

int CRouteManager::FindSlotByName(const char* name) const
{
    // The name is resolved to an id and the id back to a slot, so both name searches share one set
    // of matching rules.
    const int id = FindUniqueIdByName(name);
    return id < 0 ? -1 : FindSlotOfUniqueId(id);
}

int CRouteManager::FindUniqueIdByName(const char* name) const
{
    if (name == nullptr)
        return -1;
    // An empty name would find a waypoint that has no ident.
    if (name[std::strspn(name, " ")] == 0)
        return -1;
    const int n = GetNumberOfWayPoints();
    for (int s = 0; s < n; ++s) {
        if (!slots_[s])
            continue;
        // One byte longer than the ident and zero-filled, so the text is terminated even when the
        // ident uses its full width.
        char ident[waypoint::kIdentSize + 1] = {};
        std::memcpy(ident, slots_[s]->Record().ident, waypoint::kIdentSize);
        if (MatchStrings(ident, name))
            return slots_[s]->GetUniqueId();
    }
    return -1;
}

bool CRouteManager::IsCruiseWayPoint(const char* name) const
{
    if (name == nullptr)
        return false;
    const int n = GetNumberOfWayPoints();
    for (int s = 0; s < n; ++s) {
        // Waypoints of other phases are passed over before the name is compared, so a name found
        // only in the climb, for example, gives false.
        if (!slots_[s] || slots_[s]->GetPhase() != POF_CRUISE)
            continue;
        char ident[waypoint::kIdentSize + 1] = {};
        std::memcpy(ident, slots_[s]->Record().ident, waypoint::kIdentSize);
        if (MatchStrings(ident, name))
            return true;
    }
    return false;
}

// Returns null when no waypoint is marked, unlike GetCmsEndName, which then returns an empty text.
// The pointer comes from the waypoint itself, not from textBuffer_.
const char* CRouteManager::GetCmsStartName()
{
    const int n = GetNumberOfWayPoints();
    for (int s = 0; s < n; ++s)
        if (slots_[s] && slots_[s]->IsCms())
            return slots_[s]->GetName();
    return nullptr;
}

const char* CRouteManager::GetCmsEndName()
{
    std::memset(cmsEndName_, 0, sizeof cmsEndName_);
    // Searching from the end finds the last marked waypoint, the counterpart of the upward search
    // in GetCmsStartName.
    for (int s = GetNumberOfWayPoints() - 1; s >= 0; --s) {
        if (slots_[s] && slots_[s]->IsCms()) {
            std::memcpy(cmsEndName_, slots_[s]->Record().ident, sizeof cmsEndName_);
            // memcpy copies a fixed number of bytes and adds no terminator, so the last byte is
            // forced to zero.
            cmsEndName_[sizeof cmsEndName_ - 1] = 0;
            break;
        }
    }
    return cmsEndName_;
}

void CRouteManager::ClearCms()
{
    for (auto& slot : slots_)
        if (slot)
            slot->ClearCms();
    SetRouteChange("ClearCms", true);
}

bool CRouteManager::GetFixByIndex(int index, NavAidRecord* record)
{
    return record != nullptr && wayPoints_.GetByIndex(index, record);
}

// ---- constraint edits ----

void CRouteManager::ClearConstraint(int slot)
{
    if (!ValidSlot(slot) || slot >= count_)
        return;
    if (slots_[slot])
        slots_[slot]->ClearConstraint();
    // Reached for an empty slot too: any slot within the route reports a route change, even if
    // nothing was cleared.
    SetRouteChange("ClearConstraint", true);
}

void CRouteManager::ClearAltConstraint(int slot)
{
    if (!ValidSlot(slot) || slot >= count_ || !slots_[slot])
        return;
    CWayPoint* w = slots_[slot].get();
    w->ClearConstraint();
    // A positive hold number is the Unique Id of a linked waypoint that carries the same
    // constraint, so both must be cleared together. If the id is not found, only the first one
    // changes.
    if (w->GetHoldNumber() > 0)
        if (CWayPoint* hold = AcquireWayPoint(w->GetHoldNumber()))
            hold->ClearConstraint();
    SetRouteChange("ClearAltConstraint", true);
}

void CRouteManager::ClearSpdConstraint(int slot)
{
    if (!ValidSlot(slot) || slot >= count_)
        return;
    if (slots_[slot])
        slots_[slot]->ClearSpdConstraint();
    SetRouteChange("ClearSpdConstraint", true);
}

void CRouteManager::SetTgtAltConstraint(int slot, double altitude, bool above, bool below)
{
    if (!ValidSlot(slot) || slot >= count_)
        return;
    // Above takes precedence when both flags are set; with neither, the constraint is at the
    // altitude.
    const wpt_alt_constraint kind = above ? ABOVE_ALT : below ? BELOW_ALT : AT_ALT;
    // A speed constraint already entered stays: the altitude joins it.
    auto kindFor = [kind](const CWayPoint& w) {
        // Judged separately for the waypoint and its hold. With above set, a waypoint holding a
        // speed of 250 gets SPD_ABOVE_ALT, while a hold without a speed gets ABOVE_ALT.
        if (!w.IsSpdCstr() && !(w.GetSpdCstr() > 0.0))
            return kind;
        return kind == ABOVE_ALT ? SPD_ABOVE_ALT : kind == BELOW_ALT ? SPD_BELOW_ALT : SPD_AT_ALT;
    };
    if (CWayPoint* w = slots_[slot].get()) {
        w->SetTgtAlt(altitude, kindFor(*w));
        w->SetEstAlt(altitude);
        if (w->GetHoldNumber() > 0) {
            if (CWayPoint* hold = AcquireWayPoint(w->GetHoldNumber())) {
                hold->SetTgtAlt(altitude, kindFor(*hold));
                hold->SetEstAlt(altitude);
            }
        }
    }
    SetRouteChange("SetTgtAltConstraint", true);
}

// Passes no constraint kind and leaves the linked hold and the estimated altitude alone;
// SetTgtAltConstraint handles those.
void CRouteManager::UpdateTgtAlt(int slot, double altitude)
{
    if (!ValidSlot(slot) || slot >= count_)
        return;
    if (slots_[slot])
        slots_[slot]->SetTgtAlt(altitude);
    SetRouteChange("UpdateTgtAlt", true);
}

void CRouteManager::UpdateTgtSpd(int slot, double speed)
{
    if (!ValidSlot(slot) || slot >= count_ || !slots_[slot])
        return;
    slots_[slot]->SetSpdCstr(speed);
    SetRouteChange("UpdateTgtSpd", true);
}

// ---- active leg and distances ----

bool CRouteManager::HasToLeg() const
{
    return to_ != nullptr && count_ > 1 && to_->GetType() != DISC_WAYPOINT && to_->GetType() != END_WAYPOINT;
}

// Besides returning the course this stores the To position in toPosition_, so the call has an
// effect even if the result is ignored.
double CRouteManager::GetActiveLegCourse()
{
    if (from_ == nullptr) {
        // Both values are deliberately impossible: GeoPosition takes longitude first, so the
        // latitude is 99, and 9999 is no course. Callers must test for it before using the result
        // as an angle.
        toPosition_ = GeoPosition{0.0, 99.0};
        return 9999.0;
    }
    double course = count_ > 0 ? from_->GetCourse() : 0.0;
    if (to_ == nullptr)
        return course;
    // When just one end of the leg is offset, the stored course does not join the two points, so
    // the bearing to the To waypoint replaces it. That bearing is the last one stored, as by
    // GetBearingErrorToTo, and is not recalculated here.
    if (from_->IsOffset() != to_->IsOffset())
        course = bearingToTo_;
    toPosition_ = GeoPosition{to_->GetLongitude(), to_->GetLatitude()};
    return course;
}

double CRouteManager::GetBearingErrorToTo(double heading)
{
    if (to_ == nullptr || count_ == 0)
        return 0.0;
    const GeoPosition target{to_->GetLongitude(), to_->GetLatitude()};
    // The bearing is calculated in radians and kept in degrees, so a quarter turn is stored as 90.
    // It is stored because GetActiveLegCourse may use it later.
    bearingToTo_ = Normalise360(BearingFromPresentPosition(target) * kRadToDeg);
    return LatitudeDifference(heading, bearingToTo_);
}

// Either pointer may be null if the caller wants just one coordinate. On false neither output is
// written.
bool CRouteManager::GetToPosition(double* latitude, double* longitude) const
{
    if (count_ <= 0 || to_ == nullptr || to_->IsEndOrDisc())
        return false;
    if (latitude)
        *latitude = to_->GetLatitude();
    if (longitude)
        *longitude = to_->GetLongitude();
    return true;
}

double CRouteManager::DistanceFromPresentPosition(const GeoPosition& position) const
{
    const FmsInputRecord* inputs = Inputs();
    // Without inputs the distance is 0.0, the same as being exactly at the position.
    if (inputs == nullptr)
        return 0.0;
    const GeoPosition present{inputs->presentLongitude, inputs->presentLatitude};
    return GreatCircleDistanceMetres(&present, &position);
}

double CRouteManager::BearingFromPresentPosition(const GeoPosition& position) const
{
    const FmsInputRecord* inputs = Inputs();
    if (inputs == nullptr)
        return 0.0;
    const GeoPosition present{inputs->presentLongitude, inputs->presentLatitude};
    return GreatCircleCourse(&present, &position, 0);
}

double CRouteManager::GetDistanceToDestination()
{
    // Until the route update is done, the latched length stands in for the distance. It overwrites
    // the member, not just the returned value.
    if (!routeUpdateDone_)
        distanceToDestination_ = latchedRouteLength_;
    return distanceToDestination_;
}

double CRouteManager::DistanceBetweenTurns(const CWayPoint* a, const CWayPoint* b) const
{
    if (a == nullptr || b == nullptr)
        return -1.0;
    // The gap runs from the end of b's turn to the start of a's, so swapping the arguments
    // measures something different. The -1.0 above cannot be mistaken for a distance.
    const WaypointLonLat end = b->GetCurveEnd();
    const WaypointLonLat start = a->GetCurveStart();
    const GeoPosition p1{end.longitude, end.latitude};
    const GeoPosition p2{start.longitude, start.latitude};
    return GreatCircleDistanceMetres(&p1, &p2);
}

double CRouteManager::GetAlongRouteDistanceTo(const CWayPoint* object) const
{
    if (object == nullptr)
        return -1.0;
    const double extra = page_ ? page_->lastSequencedExtra : 0.0;
    // The last bracket is the distance already covered since the object's route distance was set.
    // With a cumulative distance of 500, an extra of 20, a route distance of 800 and 700 to go,
    // the result is 500 - 20 - 100 = 380.
    return object->GetCumDistance() - extra - (object->GetRouteDistance() - distanceToGo_);
}

void CRouteManager::SetPlanCentreSlot(int slot, int side)
{
    // Only the two MCDU sides have a centre slot.
    if (side < 0 || side > 1)
        return;
    // Clamping comes before the narrowing cast, so a large slot cannot wrap. Both limits, -1 and
    // kSlots, lie outside the route and make GetPlanCentreUniqueId return 0.
    planCentreSlot_[side] = static_cast<std::int16_t>(std::clamp(slot, -1, kSlots));
}

int CRouteManager::GetPlanCentreUniqueId(int side)
{
    if (side < 0 || side > 1)
        return 0;
    const int n = GetNumberOfWayPoints();
    int slot = planCentreSlot_[side];
    if (slot < 0 || slot >= n || !slots_[slot])
        return 0;
    if (slots_[slot]->GetType() != DISC_WAYPOINT)
        return slots_[slot]->GetUniqueId();
    // A discontinuity cannot serve as centre, so the centre moves on one slot and the move is
    // stored for that side. With 10 waypoints, slot 4 becomes 5; a discontinuity in slot 9 stays
    // at 9 and its own id is returned.
    slot = std::clamp(slot + 1, 0, n - 1);
    planCentreSlot_[side] = static_cast<std::int16_t>(slot);
    return slots_[slot] ? slots_[slot]->GetUniqueId() : 0;
}
