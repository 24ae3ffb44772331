#include "fmgs/route/RouteManagerMcduLink.h"

#include "fmgs/route/CRouteManager.h"
#include "foundation/TextFunctions.h"

void RouteManagerMcduLink::EnableAlternate(int afterSlot) { route_.EnableAlternate(afterSlot); }

void RouteManagerMcduLink::AcceptTemporaryAlternate() { route_.AcceptTemporaryAlternate(); }

void RouteManagerMcduLink::MakeAlternateDestination() { route_.MakeAlternateDestination(); }

void RouteManagerMcduLink::UpdateAllWayPoints() { route_.UpdateAllWayPoints(); }

void RouteManagerMcduLink::InsertNewDestination(int slot) { route_.InsertNewDestination(slot); }

int RouteManagerMcduLink::InsertDiscontinuity(int slot, bool returnId)
{
    return route_.InsertDiscontinuity(slot, returnId);
}

int RouteManagerMcduLink::InsertXingPoints(double firstValue, double step, int count, bool isLatitude,
                                           bool deleteOld)
{
    return route_.InsertXingPoints(firstValue, step, count, isLatitude, deleteOld);
}

bool RouteManagerMcduLink::InsertPlaceDistanceWaypoint(int slot, const char* name, const char* place,
                                                       double distance, bool temporary)
{
    PlaceDistanceRecord record{};
    record.distance = distance;
    if (place != nullptr)
        SafeStrCopy(record.place, place, sizeof record.place);
    return route_.InsertPdWaypint(slot, name, record, temporary);
}

bool RouteManagerMcduLink::InsertPbdWaypointAtIndex(int slot, const char* name, int databaseIndex, double bearing,
                                                    double distance, bool temporary)
{
    return route_.InsertPdWaypint(slot, name, databaseIndex, bearing, distance, temporary);
}

bool RouteManagerMcduLink::InsertPbdWaypointAtPosition(int slot, const char* name, double bearing, double distance,
                                                       double latitude, double longitude, bool temporary)
{
    NavAidRecord place{};
    if (name != nullptr)
        SafeStrCopy(place.name, name, sizeof place.name);
    place.latitude = latitude;
    place.longitude = longitude;
    return route_.InsertPdWaypint(place, slot, name, bearing, distance, temporary);
}

int RouteManagerMcduLink::FindUniqueIdByName(const char* name) const
{
    return name == nullptr ? -1 : route_.FindUniqueIdByName(name);
}

bool RouteManagerMcduLink::AcquireWayPoint(waypoint& out, int uniqueId)
{
    return route_.AcquireWayPoint(out, uniqueId);
}

bool RouteManagerMcduLink::GetDestinationData(waypoint& out) const
{
    if (!route_.HasDestinationData())
        return false;
    route_.GetDestinationData(out);
    return true;
}

void RouteManagerMcduLink::SetTgtAltConstraint(int slot, double altitude, bool above, bool below)
{
    route_.SetTgtAltConstraint(slot, altitude, above, below);
}

void RouteManagerMcduLink::UpdateTgtSpd(int slot, double speed) { route_.UpdateTgtSpd(slot, speed); }

double RouteManagerMcduLink::GetEstAltById(int uniqueId) const { return route_.GetEstAltById(uniqueId); }

bool RouteManagerMcduLink::GetEfobById(int uniqueId, double& efob) const
{
    const CWayPoint* waypoint = route_.AcquireWayPoint(uniqueId);
    if (waypoint == nullptr)
        return false;
    efob = waypoint->GetEfob();
    return true;
}
