// Zeroed route records before departure with a route manager and a performance
// manager bound to them: the plan fixtures and the performance benchmark build
// their plans on it.
#pragma once

#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/route/CRouteManager.h"

#include <cstring>
#include <memory>

struct PerfRecords {
    std::unique_ptr<RoutePageInterface> page = std::make_unique<RoutePageInterface>();
    std::unique_ptr<RoutePerfInterface> perf = std::make_unique<RoutePerfInterface>();
    std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();
    std::unique_ptr<CPerformanceManager> manager = std::make_unique<CPerformanceManager>();

    void ClearRecords()
    {
        std::memset(page.get(), 0, sizeof *page);
        std::memset(perf.get(), 0, sizeof *perf);
        page->fmsInputs.phaseOfFlight = CPerformanceManager::PREFLIGHT;
    }

    bool StartRoute() { return route->InitialiseRouteManagement({page.get(), perf.get()}); }

    bool StartPerformance()
    {
        const PerformanceLinks links{route.get(), perf.get(), page.get()};
        return manager->Initialise(&links);
    }

    // The four entries the predictions wait for; weights in kg, the cruise at 11000 m
    // and cost index 30.
    void MakeRequiredEntries(double zfw, double fuel)
    {
        page->fromToEntry.valid = 1;
        page->cruiseAltitudeEntered = 1;
        page->cruiseAltitude = 11000.0;
        page->costIndexEntered = 1;
        page->costIndex = 30;
        page->zfwEntry.valid = 1;
        page->zfwEntry.value = zfw / 1000.0;
        page->blockFuelEntry.valid = 1;
        page->weightsBlock.zfw = zfw;
        page->fuelOnBoard = fuel;
        page->blockFuel = fuel;
        page->weightsBlock.grossWeight = zfw + fuel;
    }
};
