// What the MCDU base page asks of its plan's route and performance managers.
// The base page sits below the route and performance code, so it reaches
// them through these two interfaces, which that code implements.
#pragma once

#include "shm/WaypointRecord.h"

class McduRouteLink {
public:
    virtual ~McduRouteLink() = default;

    // Alternate route and NEW DEST.
    virtual void EnableAlternate(int afterSlot) = 0;
    virtual void AcceptTemporaryAlternate() = 0;
    virtual void MakeAlternateDestination() = 0;
    virtual void UpdateAllWayPoints() = 0;
    virtual void InsertNewDestination(int slot) = 0;
    // The discontinuity's Unique Id when returnId, else its slot; -1 when refused.
    virtual int InsertDiscontinuity(int slot, bool returnId) = 0;

    // Generated waypoints; the name is the one the page made ("PD01", "PBD02").
    virtual int InsertXingPoints(double firstValue, double step, int count, bool isLatitude,
                                 bool deleteOld) = 0;
    virtual bool InsertPlaceDistanceWaypoint(int slot, const char* name, const char* place, double distance,
                                             bool temporary) = 0;
    virtual bool InsertPbdWaypointAtIndex(int slot, const char* name, int databaseIndex, double bearing,
                                          double distance, bool temporary) = 0;
    virtual bool InsertPbdWaypointAtPosition(int slot, const char* name, double bearing, double distance,
                                             double latitude, double longitude, bool temporary) = 0;

    // Lookups; -1 / false when the plan does not hold the waypoint.
    virtual int FindUniqueIdByName(const char* name) const = 0;
    virtual bool AcquireWayPoint(waypoint& out, int uniqueId) = 0;
    // False while the plan has no destination.
    virtual bool GetDestinationData(waypoint& out) const = 0;

    // Constraint and fuel columns.
    virtual void SetTgtAltConstraint(int slot, double altitude, bool above, bool below) = 0;
    virtual void UpdateTgtSpd(int slot, double speed) = 0;
    virtual double GetEstAltById(int uniqueId) const = 0;
    // EFOB (kg) of the waypoint; false when the plan does not hold it.
    virtual bool GetEfobById(int uniqueId, double& efob) const = 0;
};

class McduPerfLink {
public:
    virtual ~McduPerfLink() = default;

    virtual bool HasAltitudeConstraint(int uniqueId) const = 0;
};
