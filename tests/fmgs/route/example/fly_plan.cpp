// Builds a flight plan from the sample navigation data (a SID, an airway and a
// STAR between two airports) and flies it headless:
// the aircraft steers straight for the TO waypoint at a constant speed and
// the route manager, called once per 0.1 s frame, sequences the waypoints,
// and the departure's controlled legs are cleared as the aircraft climbs.
//
//   fly_plan [navdata folder]
#include "fmgs/route/example/SamplePlan.h"

#include "foundation/GeoFunctions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr double kFrameSeconds = 0.1;
constexpr float kGroundSpeed = 230.0f;  // m/s
constexpr int kMaxFrames = 200000;
constexpr double kClimbRate = 20.0;          // m/s
constexpr double kCruiseAltitude = 11000.0;  // m

// Out of runway 32L on the GAI5A departure, UN871 from GAI to MEN, UM601 from
// MEN to LUC, and the LUC8A arrival for runway 22R.
const sample_plan::PlanRequest kToulouseToNice{
    "LFBO",
    "LFMN",
    {"GAI5A", "32L", "GAI"},
    {{"UN871", "GAI", "MEN"}, {"UM601", "MEN", "LUC"}},
    {"LUC8A", "22R", "LUC"},
};

}  // namespace

int main(int argc, char** argv)
{
    const char* navdata = argc > 1 ? argv[1] : OSTREL_NAVDATA;
    auto page = std::make_unique<RoutePageInterface>();
    auto perf = std::make_unique<RoutePerfInterface>();
    std::memset(page.get(), 0, sizeof *page);
    std::memset(perf.get(), 0, sizeof *perf);
    auto route = std::make_unique<CRouteManager>();
    std::string error;
    if (!route->InitialiseRouteManagement({page.get(), perf.get()}) ||
        !sample_plan::Build(*route, navdata, kToulouseToNice, &error)) {
        std::fprintf(stderr, "fly_plan: %s\n", error.c_str());
        return 1;
    }

    std::printf("Plan %s to %s, %d waypoints:\n", kToulouseToNice.origin, kToulouseToNice.destination,
                route->GetNumberOfWayPoints());
    for (int slot = 0; slot < route->GetNumberOfWayPoints(); ++slot)
        std::printf("  %2d  %-9s %s\n", slot, route->GetNameAtSlot(slot), route->GetWayPoint(slot)->GetTypeText());

    page->fmsInputs.phaseOfFlight = 4;
    page->fmsInputs.groundSpeed = kGroundSpeed;
    GeoPosition aircraft{route->GetWayPoint(0)->GetLongitude(), route->GetWayPoint(0)->GetLatitude()};
    std::printf("Flying at %.0f m/s:\n", static_cast<double>(kGroundSpeed));
    int frame = 0;
    int printed = 0;
    for (; frame < kMaxFrames && route->GetNumberOfWayPoints() > 1; ++frame) {
        page->fmsInputs.presentLatitude = aircraft.latitude;
        page->fmsInputs.presentLongitude = aircraft.longitude;
        page->fmsInputs.altitude = std::min(kClimbRate * frame * kFrameSeconds, kCruiseAltitude);
        page->fmsInputs.timeOfDay = 36000 + static_cast<int>(frame * kFrameSeconds);
        sample_plan::ClearControlledLegs(*route, aircraft);
        route->DoRouteManagement();
        if (page->atNextWaypoint) {
            std::printf("  %s  sequenced %-9s altitude %5.0f m, distance to go %5.0f m, %6.1f km to destination\n",
                        page->lastSequencedTime, page->lastSequencedRecord.ident,
                        static_cast<double>(page->fmsInputs.altitude), route->GetDistanceToGo(),
                        page->distanceToDestination / 1000.0);
            ++printed;
        }
        const CWayPoint* to = route->GetToWaypoint();
        if (to == nullptr)
            break;
        const GeoPosition target{to->GetLongitude(), to->GetLatitude()};
        GeoPosition next{};
        if (PositionFromBearingDistance(&aircraft, GreatCircleCourse(&aircraft, &target, 0) * kRadToDeg,
                                        kGroundSpeed * kFrameSeconds, &next))
            aircraft = next;
    }
    const bool arrived = route->GetNumberOfWayPoints() == 1;
    // The history also holds the departure legs this example cleared itself.
    std::printf("%s after %.0f s (%d frames): %d waypoints sequenced in flight, %d in the flight history.\n",
                arrived ? "Arrived" : "Stopped", frame * kFrameSeconds, frame, printed, page->historyCount);
    return arrived ? 0 : 1;
}
