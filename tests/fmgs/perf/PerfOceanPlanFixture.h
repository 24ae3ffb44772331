// A performance manager bound to a plan as INIT A and F-PLN build it (the
// origin a runway-phase SID point, the destination an END_WAYPOINT) over
// zeroed records: Shannon to Ottawa over twelve lat/long points with one
// ocean leg of 1,928 km, or any other list of points, with the crew's
// entries, a cruise wind and the managers cycled as the model runs them, on
// the ground or flown to the destination.
#pragma once

#include "PerfRecords.h"

#include "foundation/GeoFunctions.h"

#include "foundation/Units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

struct OceanPlanPoint {
    const char* ident;
    double latitude, longitude;
};

inline const std::vector<OceanPlanPoint> kShannonToOttawa = {
    {"EINN", 52.70, -8.92},     {"53N015W", 53.0, -15.0}, {"54N020W", 54.0, -20.0}, {"55N025W", 55.0, -25.0},
    {"55N030W", 55.0, -30.0},   {"55N035W", 55.0, -35.0}, {"54N065W", 54.0, -65.0}, {"53N067W", 53.0, -67.0},
    {"52N069W", 52.0, -69.0},   {"50N071W", 50.0, -71.0}, {"48N072W", 48.0, -72.0}, {"47N073W", 47.0, -73.0},
    {"46N074W", 46.0, -74.0},   {"CYOW", 45.32, -75.67}};

struct PerfOceanPlanFixture : ::testing::Test, PerfRecords {
    PerfUpdateInput input{};
    // Time of day (s) of the take-off; the clock runs on from it in flight.
    int departureTime = 0;

    // The plan on the ground at its origin, with ZFW, fuel (kg), cruise level
    // (ft) and cost index entered.
    void StartPlan(const std::vector<OceanPlanPoint>& points, double zfw = 170000.0, double fuel = 70000.0,
                   double cruiseFeet = 35000.0, int costIndex = 80)
    {
        // Fresh managers: a plan started again must not inherit the last one's state.
        route = std::make_unique<CRouteManager>();
        manager = std::make_unique<CPerformanceManager>();
        ClearRecords();
        ASSERT_TRUE(StartRoute());
        const int last = static_cast<int>(points.size()) - 1;
        for (int i = 0; i <= last; ++i) {
            const OceanPlanPoint& p = points[static_cast<std::size_t>(i)];
            waypoint r{};
            r.kind = i == 0 ? SID_WAYPOINT : (i == last ? END_WAYPOINT : STANDARD_WAYPOINT);
            r.phase = i == 0 || i == last ? POF_RUNWAY : POF_NONE;
            r.constraint = NO_CSTR;
            std::strncpy(r.ident, p.ident, sizeof r.ident - 1);
            r.latitude = r.baseLatitude = p.latitude;
            r.longitude = r.baseLongitude = p.longitude;
            ASSERT_GT(route->InsertWayPoint(r, i), 0) << p.ident;
        }
        // The origin as INIT A leaves it: on the runway.
        At(0)->SetPhase(POF_RUNWAY);
        page->fmsInputs.presentLatitude = points.front().latitude;
        page->fmsInputs.presentLongitude = points.front().longitude;
        page->fmsInputs.onGround = 1;
        page->fmsInputs.timeOfDay = departureTime;
        route->UpdateAllWayPoints();
        route->UpdateAllWayPoints();
        route->SetRouteUpdateDone(false);
        route->GetDistanceToDestination();  // latches the plan length
        route->SetRouteUpdateDone(true);
        ASSERT_TRUE(StartPerformance());
        MakeRequiredEntries(zfw, fuel);
        page->cruiseAltitude = cruiseFeet * kMetresPerFoot;
        page->costIndex = costIndex;
    }

    // One cruise wind level, as the wind page enters it (direction in degrees).
    void SetCruiseWind(double direction, double knots, double feet = 35000.0)
    {
        fmgs::WindEntry& e = page->windTable[1].entries[0];
        e.direction = direction;
        e.speed = knots * kMetresPerSecondPerKnot;
        e.altitude = feet * kMetresPerFoot;
        e.entered = 1;
        ++page->windEntryCounter;
    }

    // Frames of the model: the route pass, then the performance cycle.
    void Cycle(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            route->DoRouteManagement();
            manager->Update(input);
        }
    }

    // Enough cycles for the entries and every recompute they start.
    void Settle() { Cycle(600); }

    // The flight as the host flies it, from the origin on the ground to 2 km
    // before the destination in steps of dt seconds: along the great circle to
    // the TO waypoint at the ground speed predicted for the leg, the engines
    // burning what the manager's burn rate gives at the weight of the moment,
    // the host's phase moving to CRUISE at the T/C and DESCENT at the T/D.
    // Each sequenced waypoint is passed to the caller with the time flown.
    template <class OnSequence>
    double FlyToDestination(OnSequence onSequence, double dt = 5.0)
    {
        return FlyToDestination(onSequence, [](double) {}, dt);
    }

    // The same flight, onFrame(t) called after every frame of the model.
    template <class OnSequence, class OnFrame>
    double FlyToDestination(OnSequence onSequence, OnFrame onFrame, double dt)
    {
        page->fmsInputs.onGround = 0;
        page->fmsInputs.phaseOfFlight = input.hostPhase = CPerformanceManager::CLIMB;
        GeoPosition at{page->fmsInputs.presentLongitude, page->fmsInputs.presentLatitude};
        double t = 0.0;
        for (int step = 0; step < 40000; ++step) {
            CWayPoint* to = route->GetToWaypoint();
            CWayPoint* from = route->GetFromWaypoint();
            if (to == nullptr || from == nullptr ||
                (to->GetType() == END_WAYPOINT && route->GetDistanceToGo() < 2000.0))
                break;
            const double gs = from->GetGroundSpeed();
            const waypoint_pof phase = from->GetPhase() == POF_RUNWAY ? POF_CLIMB : from->GetPhase();
            const double flow = manager->GetBurnRate({phase, page->weightsBlock.zfw + page->fuelOnBoard,
                                                      from->GetPredSpeed(), from->GetEstAlt(), from->GetTgtSpeed()});
            page->fmsInputs.fuelFlow = static_cast<float>(flow * 3600.0);
            page->fmsInputs.groundSpeed = static_cast<float>(gs);
            page->fmsInputs.altitude = static_cast<float>(to->GetEstAlt());
            input.altitude = to->GetEstAlt();
            page->fmsInputs.timeOfDay = departureTime + static_cast<int>(t);
            const GeoPosition target{to->GetLongitude(), to->GetLatitude()};
            GeoPosition next{};
            if (PositionFromBearingDistance(&at, GreatCircleCourse(&at, &target, 0) * kRadToDeg, gs * dt, &next))
                at = next;
            page->fmsInputs.presentLatitude = at.latitude;
            page->fmsInputs.presentLongitude = at.longitude;
            Cycle();
            if (page->atNextWaypoint) {
                const int kind = page->lastSequencedRecord.kind;
                if (kind == TOC_WAYPOINT)
                    page->fmsInputs.phaseOfFlight = input.hostPhase = CPerformanceManager::CRUISE;
                if (kind == TOD_WAYPOINT)
                    page->fmsInputs.phaseOfFlight = input.hostPhase = CPerformanceManager::DESCENT;
                onSequence(page->lastSequencedRecord, t);
            }
            onFrame(t);
            manager->BurnFuel(dt, 1.0);
            t += dt;
        }
        return t;
    }

    CWayPoint* Destination() { return route->GetDestinationWaypoint(); }
    CWayPoint* At(int slot) { return route->GetWayPoint(slot); }
};

// The point halfway along the great circle from a to b (spherical earth).
inline OceanPlanPoint HalfWay(const OceanPlanPoint& a, const OceanPlanPoint& b, const char* ident)
{
    const double d = std::numbers::pi / 180.0;
    const double x = std::cos(a.latitude * d) * std::cos(a.longitude * d) + std::cos(b.latitude * d) * std::cos(b.longitude * d);
    const double y = std::cos(a.latitude * d) * std::sin(a.longitude * d) + std::cos(b.latitude * d) * std::sin(b.longitude * d);
    const double z = std::sin(a.latitude * d) + std::sin(b.latitude * d);
    return {ident, std::atan2(z, std::hypot(x, y)) / d, std::atan2(y, x) / d};
}
