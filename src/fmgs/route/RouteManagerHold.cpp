// Hold steering of the route manager.
#include "fmgs/route/CRouteManager.h"

#include "foundation/GeoFunctions.h"

#include <cmath>

int CRouteManager::HoldEntryForHeading(double heading, double inboundCourse, bool leftTurn)
{
    const double r = Normalise360(heading - inboundCourse);
    // A heading that is no angle at all joins the hold directly.
    if (!(r >= 90.0 && r < 270.0))
        return kHoldDownLeg;
    const bool firstHalf = r < 180.0;
    if (leftTurn)
        return firstHalf ? kHoldParallel : kHoldTearDrop;
    return firstHalf ? kHoldTearDrop : kHoldParallel;
}

bool CRouteManager::AnglesWithin(double a, double b, double tolerance)
{
    return std::fabs(NormaliseAngle180(std::fabs(a - b))) < tolerance;
}
