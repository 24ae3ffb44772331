// A page of side 0 over a zeroed GenericSim block, bound to a real route
// manager and performance manager of a small cruise plan (origin, four
// waypoints, destination), with the screen read back as text.
#pragma once

#include "fmgs/base/CMcduBasePage.h"
#include "fmgs/perf/CPerformanceManager.h"
#include "fmgs/perf/PerformanceMcduLink.h"
#include "fmgs/perf/PerfRecords.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/route/CWayPoint.h"
#include "fmgs/route/RouteManagerMcduLink.h"
#include "support/McduScreenDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

struct PlanManagersFixture : ::testing::Test, PerfRecords {
    std::unique_ptr<GenericSimBlock> shm = std::make_unique<GenericSimBlock>();
    std::unique_ptr<RouteManagerMcduLink> routeLink;
    std::unique_ptr<PerformanceMcduLink> perfLink;
    CAirportManager airports;
    WayPointManager* navAids = reinterpret_cast<WayPointManager*>(0x10);  // never called by these pages
    CRunwayManager* runways = reinterpret_cast<CRunwayManager*>(0x20);

    void SetUp() override
    {
        ClearRecords();
        page->debugTextBuffer = reasons;
        ASSERT_TRUE(StartRoute());
        struct Point {
            const char* ident;
            double latitude, longitude;
            waypoint_type kind;
            waypoint_pof phase;
        };
        const Point points[] = {{"LFPG", 49.0, 2.5, FIRST_WAYPOINT, POF_RUNWAY},
                                {"ALPHA", 49.5, 3.5, STANDARD_WAYPOINT, POF_CLIMB},
                                {"BRAVO", 50.0, 4.5, STANDARD_WAYPOINT, POF_CRUISE},
                                {"CHARL", 50.5, 5.5, STANDARD_WAYPOINT, POF_CRUISE},
                                {"DELTA", 50.5, 6.5, STANDARD_WAYPOINT, POF_DESCENT},
                                {"EDDF", 50.0, 8.5, END_WAYPOINT, POF_RUNWAY}};
        int slot = 0;
        for (const Point& p : points) {
            waypoint r{};
            r.kind = p.kind;
            r.constraint = NO_CSTR;
            std::strncpy(r.ident, p.ident, sizeof r.ident - 1);
            r.latitude = p.latitude;
            r.longitude = p.longitude;
            ASSERT_GT(route->InsertWayPoint(r, slot++), 0) << p.ident;
        }
        route->UpdateAllWayPoints();
        route->UpdateAllWayPoints();
        for (const Point& p : points)
            Named(p.ident)->SetPhase(p.phase);
        ASSERT_TRUE(StartPerformance());
        routeLink = std::make_unique<RouteManagerMcduLink>(*route);
        perfLink = std::make_unique<PerformanceMcduLink>(*route);
        // The shared values belong to the whole program: every test starts them afresh.
        const std::int32_t none[CMcduBasePage::kNameKinds] = {};
        CMcduBasePage::SetEntryCounters(none);
        CMcduBasePage::SetWeightUnitFactor(1.0);
    }

    McduPageLinks Links(bool secondary = false)
    {
        return McduPageLinks{0,        static_cast<std::uint8_t>(secondary ? 1 : 0),
                             page.get(), navAids,
                             &airports, runways,
                             routeLink.get(), perfLink.get()};
    }

    CWayPoint* Named(const char* ident)
    {
        const int slot = route->FindSlotByName(ident);
        return slot >= 0 ? route->GetWayPoint(slot) : nullptr;
    }
    int SlotOf(const char* ident) { return route->FindSlotByName(ident); }

    std::string Data(int row) const { return mcdu_dump::DataLine(shm.get(), 0, row); }
    std::string Label(int row) const { return mcdu_dump::LabelLine(shm.get(), 0, row); }
    std::string Title() const { return mcdu_dump::TitleLine(shm.get(), 0); }
    std::string DataColours(int row) const { return mcdu_dump::LineColours(shm.get(), 0, McduDataLineOffset(row)); }
    std::string LabelColours(int row) const
    {
        return mcdu_dump::LineColours(shm.get(), 0, McduLabelLineOffset(row));
    }
    std::string Screen() const { return mcdu_dump::DumpMcduScreen(shm.get(), 0); }
    // The scratchpad message posted for side 0: the flag messages by name
    // ("OUT OF RANGE" for both range messages), else the pending text.
    std::string Posted() const
    {
        const auto& typeOne = page->typeOneMessage[0];
        if (typeOne.formatError != 0)
            return "FORMAT ERROR";
        if (typeOne.outOfRange != 0)
            return "OUT OF RANGE";
        if (typeOne.notAllowed != 0)
            return "NOT ALLOWED";
        if (typeOne.textPending != 0)
            return std::string(typeOne.text, strnlen(typeOne.text, sizeof typeOne.text));
        const auto& slot = page->mcduMessage[0];
        return std::string(slot.text, strnlen(slot.text, sizeof slot.text));
    }
    void ClearPosted()
    {
        std::memset(&page->typeOneMessage[0], 0, sizeof page->typeOneMessage[0]);
        std::memset(&page->mcduMessage[0], 0, sizeof page->mcduMessage[0]);
    }
    // A fresh plan and managers for the next case of a table.
    void Renew()
    {
        manager.reset();
        route = std::make_unique<CRouteManager>();
        manager = std::make_unique<CPerformanceManager>();
        SetUp();
    }
    // The last reason text sent to the FMC message buffer.
    std::string Reason() const { return std::string(reasons, strnlen(reasons, 500)); }

    char reasons[1024] = {};
};
