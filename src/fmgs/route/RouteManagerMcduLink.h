// The MCDU base page's view of a plan's route manager: each operation the
// page asks for goes to the route manager's own operation of that name.
#pragma once

#include "fmgs/base/McduPlanLinks.h"

class CRouteManager;

class RouteManagerMcduLink : public McduRouteLink {
public:
    explicit RouteManagerMcduLink(CRouteManager& route) : route_(route) {}

    void EnableAlternate(int afterSlot) override;
    void AcceptTemporaryAlternate() override;
    void MakeAlternateDestination() override;
    void UpdateAllWayPoints() override;
    void InsertNewDestination(int slot) override;
    int InsertDiscontinuity(int slot, bool returnId) override;

    int InsertXingPoints(double firstValue, double step, int count, bool isLatitude, bool deleteOld) override;
    bool InsertPlaceDistanceWaypoint(int slot, const char* name, const char* place, double distance,
                                     bool temporary) override;
    bool InsertPbdWaypointAtIndex(int slot, const char* name, int databaseIndex, double bearing, double distance,
                                  bool temporary) override;
    bool InsertPbdWaypointAtPosition(int slot, const char* name, double bearing, double distance, double latitude,
                                     double longitude, bool temporary) override;

    int FindUniqueIdByName(const char* name) const override;
    bool AcquireWayPoint(waypoint& out, int uniqueId) override;
    bool GetDestinationData(waypoint& out) const override;

    void SetTgtAltConstraint(int slot, double altitude, bool above, bool below) override;
    void UpdateTgtSpd(int slot, double speed) override;
    double GetEstAltById(int uniqueId) const override;
    bool GetEfobById(int uniqueId, double& efob) const override;

private:
    CRouteManager& route_;
};
