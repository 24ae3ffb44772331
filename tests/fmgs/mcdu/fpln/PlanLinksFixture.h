// Real route and performance managers over zeroed records (PerfRecords),
// linked to the pages of side 0 over a zeroed GenericSim block; the plan
// and the pages are the deriving fixture's.
#pragma once

#include "support/GenericSimBuilder.h"

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/perf/PerfRecords.h"
#include "fmgs/perf/PerformanceMcduLink.h"
#include "fmgs/route/RouteManagerMcduLink.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

struct PlanLinksFixture : ::testing::Test, PerfRecords {
    std::unique_ptr<GenericSimBlock> shm = GenericSimBuilder::NewBlock();
    std::unique_ptr<RouteManagerMcduLink> routeLink;
    std::unique_ptr<PerformanceMcduLink> perfLink;
    CAirportManager airports;
    WayPointManager* navAids = reinterpret_cast<WayPointManager*>(0x10);  // never called by these pages
    CRunwayManager* runways = reinterpret_cast<CRunwayManager*>(0x20);
    char reasons[1024] = {};

    // Zeroed records, the reason texts kept here, the route manager started.
    void StartRecords()
    {
        ClearRecords();
        page->debugTextBuffer = reasons;
        ASSERT_TRUE(StartRoute());
    }
    // The links over the route manager, once its plan is built.
    void LinkManagers()
    {
        routeLink = std::make_unique<RouteManagerMcduLink>(*route);
        perfLink = std::make_unique<PerformanceMcduLink>(*route);
    }

    McduPageLinks Links(bool secondary = false)
    {
        return McduPageLinks{0,        static_cast<std::uint8_t>(secondary ? 1 : 0),
                             page.get(), navAids,
                             &airports, runways,
                             routeLink.get(), perfLink.get()};
    }

    // The last reason text sent to the FMC message buffer.
    std::string Reason() const { return std::string(reasons, strnlen(reasons, 500)); }
};
