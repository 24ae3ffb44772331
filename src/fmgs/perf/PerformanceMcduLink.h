// The MCDU base page's view of a plan's performance manager. Its one
// question, whether a waypoint carries an altitude constraint, is the
// manager's own check on the waypoint the plan holds under that Unique Id.
#pragma once

#include "fmgs/base/McduPlanLinks.h"

class CRouteManager;

class PerformanceMcduLink : public McduPerfLink {
public:
    explicit PerformanceMcduLink(CRouteManager& route) : route_(route) {}

    // False for a Unique Id the plan does not hold.
    bool HasAltitudeConstraint(int uniqueId) const override;

private:
    CRouteManager& route_;
};
