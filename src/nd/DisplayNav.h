// The ROSE NAV page of an ND: the map centred on the aircraft inside the
// full compass rose.
#pragma once

#include "nd/MapRosePage.h"

class DisplayNav : public MapRosePage {
public:
    explicit DisplayNav(NdSharedTables& tables);
    ~DisplayNav();

    void RegisterRevisions();
    // Every paint, whatever the side shows: the record's aircraft position
    // to the map's active-waypoint tracker.
    void TrackActiveWaypoint(const NdRecord* record);
};
