// The parts of CFltPlanAccess and CSidStarReader that work on the route
// itself: saving the active route, loading a plan file into a cleared route,
// and inserting a read plan or a SID, STAR or missed approach. They are built
// with the route manager so that the file readers stay below it.
#include "fmgs/base/RoutePageInterface.h"
#include "fmgs/route/CRouteManager.h"
#include "foundation/SettingsFileClass.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/CFltPlanAccess.h"
#include "navdb/CSidStarReader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kProcedureDatabaseRef = 30000;

// "FL" and at least one digit.
bool IsFlightLevel(const char* text)
{
    return text != nullptr && text[0] == 'F' && text[1] == 'L' && std::isdigit(static_cast<unsigned char>(text[2]));
}

NamedPositionRecord NamedFromEntry(const FlightPlanEntry& entry)
{
    NamedPositionRecord named{};
    SafeStrCopy(named.via, entry.airway, sizeof named.via);
    SafeStrCopy(named.ident, entry.name, sizeof named.ident);
    named.latitude = entry.latitude;
    named.longitude = entry.longitude;
    return named;
}

}  // namespace

bool CFltPlanAccess::SaveFlightPlan(const char* path, CRouteManager* route)
{
    const int count = route ? route->GetWayPointCount() : 0;
    savedCount_ = count;
    if (count <= 0) {
        SetError("CFltPlanAccess::SaveFlightPlan", "Nothing To save");
        return false;
    }
    std::vector<FlightPlanEntry> entries;
    for (int slot = 0; slot < count; ++slot) {
        waypoint record{};
        if (!route->GetWayPointData(slot, record) || record.kind != STANDARD_WAYPOINT)
            continue;
        FlightPlanEntry entry{};
        SafeStrCopy(entry.name, record.ident, sizeof entry.name);
        SafeStrCopy(entry.airway, record.airway, sizeof entry.airway);
        entry.index = record.databaseRef;
        entry.latitude = record.latitude;
        entry.longitude = record.longitude;
        entry.latLong = record.databaseRef == LatLongIndex;
        entries.push_back(entry);
    }
    char origin[waypoint::kIdentSize + 1] = {};
    char destination[waypoint::kIdentSize + 1] = {};
    SafeStrCopy(origin, route->GetOriginName(), sizeof origin);
    SafeStrCopy(destination, route->GetDestinationName(), sizeof destination);
    return WritePlanFile(path, origin, destination, entries.data(), static_cast<int>(entries.size()));
}

bool CFltPlanAccess::LoadFlightPlan(const char* path, CRouteManager* route)
{
    if (path == nullptr)
        return false;
    SettingsFileClass file(path, SettingsFileClass::Read);
    if (!file.IsOpen())
        return false;
    if (route != nullptr)
        route->ClearFlightPlan();
    return CountPlanEntries(file) >= 0;
}

void CFltPlanAccess::InsertFlightPlan(CRouteManager* route, RoutePageInterface* init)
{
    if (route == nullptr)
        return;
    int slot = route->GetDestinationWaypointPlace();
    if (slot < 0)
        return;
    for (int i = 0; i < count_; ++i) {
        const FlightPlanEntry& entry = plan_[i];
        const int result = entry.latLong ? route->InsertAirportWayPoint(slot, NamedFromEntry(entry))
                                         : route->InsertWayPoint(slot, entry.index);
        if (result != -1)
            ++slot;
    }
    route->MakeTemporaryPermanent();

    // A cruise level counts only as "FLnnn".
    const bool level = IsFlightLevel(cruiseLevel_);
    if (init != nullptr) {
        if (level) {
            SafeStrCopy(init->cruiseAltitudeText, cruiseLevel_, 6);
            init->cruiseAltitudeEntered = 1;
        }
        SafeStrCopy(init->flightNumberEntry.text, flightNumber_, 8);
        init->flightNumberEntry.valid = 1;
        init->costIndex = std::clamp(costIndex_, 0, 999);
        init->costIndexEntered = 1;
    }
    if (level)
        route->SetCruiseAltitude(std::atoi(cruiseLevel_ + 2) * 100.0 * kMetresPerDisplayFoot);
}

void CFltPlanAccess::InsertAlternateRoute(CRouteManager* route)
{
    if (route == nullptr)
        return;
    int slot = route->FindAlternateSlot();
    if (slot < 0)
        return;
    for (int i = 0; i < count_; ++i) {
        const FlightPlanEntry& entry = plan_[i];
        if (entry.latLong)
            route->InsertAltRouteWayPoint(slot, NamedFromEntry(entry));
        else
            route->InsertAltRouteWayPoint(slot, entry.index);
        ++slot;
    }
}

void CFltPlanAccess::InsertSid(int procedure, CRouteManager* route)
{
    sidStar_.Insert(CSidStarReader::ModeSid, 1, procedure, route);
}

void CFltPlanAccess::InsertStar(int procedure, CRouteManager* route)
{
    if (route != nullptr)
        sidStar_.Insert(CSidStarReader::ModeStar, route->GetDestinationWaypointPlace(), procedure, route);
}

void CFltPlanAccess::InsertMapp(int slot, CRouteManager* route)
{
    mapp_.Insert(CSidStarReader::ModeMissedApproach, slot, 0, route);
}

bool CSidStarReader::Insert(int mode, int slot, int procedure, CRouteManager* route)
{
    if (route == nullptr || procedure < 0 || procedure >= MaxProcedures)
        return true;
    Procedure& table = procedures_[procedure];
    const int legs = std::clamp(table.legCount, 0, static_cast<int>(MaxLegs));

    // A repeated ident is flown once: the leg that carries the constraint stays.
    const char* previous = " ";
    for (int i = 0; i < legs; ++i) {
        ProcedureLeg& leg = table.legs[i];
        if (i > 0 && MatchStrings(leg.ident, previous)) {
            if (leg.constraint == 5)
                leg.skip = true;
            else
                table.legs[i - 1].skip = true;
        }
        previous = leg.ident;
    }

    auto applyAltitudeControl = [route](int id, const ProcedureLeg& leg) {
        CWayPoint* w = route->AcquireWayPoint(id);
        if (w == nullptr || !leg.altitudeControl)
            return w;
        w->SetAltCtl(leg.altitudeControlValue);
        if (w->GetType() == MAPP_WAYPOINT)
            w->SetAirway(route->GetRoutePageViaText());
        return w;
    };

    for (int i = 0; i < legs; ++i) {
        const ProcedureLeg& leg = table.legs[i];
        if (!(leg.latitude >= -90.0 && leg.latitude <= 90.0) || !(leg.longitude >= -180.0 && leg.longitude <= 180.0) ||
            leg.skip)
            continue;
        ProcedureLegEntry entry{};
        entry.slot = slot;
        SafeStrCopy(entry.ident, leg.ident, sizeof entry.ident);
        entry.databaseRef = kProcedureDatabaseRef;
        entry.latitude = leg.latitude;
        entry.longitude = leg.longitude;
        entry.altitude = leg.altitude;
        entry.unused = leg.value12;
        entry.speed = 0.0;
        entry.constraint = leg.constraint;

        if (mode == ModeSid) {
            const int id = route->UpdateEndWayPoint(entry);
            ++slot;
            CWayPoint* w = applyAltitudeControl(id, leg);
            if (w == nullptr)
                continue;
            if (leg.courseControl)
                w->SetCourseCtl(leg.courseControlValue, leg.courseControlKind);
            if (leg.pathTerminator == DF && (leg.turnCode == 0 || leg.turnCode == 1))
                w->SetTurnCtl(leg.turnCode);
        } else if (mode == ModeStar) {
            const int id = route->InsertStarWayPoint(entry);
            ++slot;
            if (leg.hold) {
                route->InsertHoldWayPoint(id, leg.holdTurnLeft, leg.holdCourse, leg.ident);
                ++slot;
            }
        } else if (mode == ModeMissedApproach) {
            if (!leg.hold) {
                const int id = route->InsertStarWayPoint(entry);
                ++slot;
                applyAltitudeControl(id, leg);
            } else {
                // Flown as the fix, the hold, then the fix again as the hold's own.
                route->InsertStarWayPoint(entry);
                ProcedureLegEntry twinEntry = entry;
                twinEntry.slot = slot + 1;
                const int twin = route->InsertStarWayPoint(twinEntry);
                route->SetTypeById(twin, MAPP_FIX_WAYPOINT);
                route->InsertHoldWayPoint(twin, leg.holdTurnLeft, leg.holdCourse, leg.ident);
                route->ClearTurnCurveById(twin);
                slot += 3;
            }
        }
    }
    return true;
}
