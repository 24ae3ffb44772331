// A plan's route manager over zeroed records, the test navaid and fix
// databases of this folder (duplicate idents at known distances) and the
// screen block a page writes into, read back as text.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"
#include "fmgs/route/CRouteManager.h"
#include "fmgs/mcdu/fpln/PlanPoints.h"
#include "fmgs/mcdu/fpln/NavDatabases.h"
#include "support/GenericSimBuilder.h"
#include "support/McduScreenDump.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

struct FplnFixture : ::testing::Test {
    std::unique_ptr<GenericSimBlock> shm = GenericSimBuilder::NewBlock();
    std::unique_ptr<RoutePageInterface> fmc = std::make_unique<RoutePageInterface>();
    std::unique_ptr<RoutePerfInterface> perf = std::make_unique<RoutePerfInterface>();
    std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();

    void SetUp() override
    {
        LoadNavDatabases(OSTREL_TEST_DATA);
        const std::int32_t none[CMcduBasePage::kNameKinds] = {};
        CMcduBasePage::SetEntryCounters(none);
        CMcduBasePage::SetWeightUnitFactor(1.0);
        CMcduBasePage::SetPreviousPage(McduPageId::kAcStatus);
        fmc->fmsInputs.phaseOfFlight = 1;
        fmc->fmsInputs.presentLatitude = 45.0;
        fmc->fmsInputs.presentLongitude = 0.0;
        ASSERT_TRUE(route->InitialiseRouteManagement({fmc.get(), perf.get()}));
    }

    void TearDown() override { LoadNavDatabases(OSTREL_NAVDATA); }

    WayPointManager& NavAids() { return route->GetWayPointManager(); }

    int IndexOf(const char* ident, int n = 0)
    {
        std::int32_t list[50];
        NavAids().FindIdent(ident, list, 50);
        return list[n];
    }

    // A plan of points (kind STANDARD unless given) with its legs measured.
    using Point = PlanPoint;
    void Build(const std::vector<Point>& points)
    {
        ASSERT_NO_FATAL_FAILURE(InsertPlanPoints(*route, points, route->GetNumberOfWayPoints()));
        route->UpdateAllWayPoints();
    }
    // Changes the record of the waypoint in a slot.
    template <class Edit>
    void EditSlot(int slot, Edit edit)
    {
        CWayPoint* w = route->GetWayPoint(slot);
        ASSERT_NE(w, nullptr) << slot;
        waypoint r{};
        ASSERT_TRUE(w->GetData(r));
        edit(r);
        w->SetData(r);
    }

    std::string Names()
    {
        std::string names;
        for (int s = 0; s < route->GetNumberOfWayPoints(); ++s)
            names += std::string(route->GetNameAtSlot(s)) + " ";
        return names;
    }

    std::string Data(int row, int side = 0) const { return mcdu_dump::DataLine(shm.get(), side, row); }
    std::string Label(int row, int side = 0) const { return mcdu_dump::LabelLine(shm.get(), side, row); }
    std::string DataColours(int row) const
    {
        return mcdu_dump::LineColours(shm.get(), 0, McduDataLineOffset(row));
    }
    std::string LabelColours(int row) const
    {
        return mcdu_dump::LineColours(shm.get(), 0, McduLabelLineOffset(row));
    }
    std::string Title() const { return mcdu_dump::TitleLine(shm.get(), 0); }
    std::string Screen() const { return mcdu_dump::DumpMcduScreen(shm.get(), 0); }
    // The scratchpad message a page raised on the side: a type I text, one
    // of the standard flags, else the text written straight to the slot.
    std::string Posted(int side = 0) const
    {
        const auto& typeOne = fmc->typeOneMessage[side];
        if (typeOne.textPending != 0)
            return std::string(typeOne.text, strnlen(typeOne.text, sizeof typeOne.text));
        if (typeOne.notAllowed != 0)
            return "NOT ALLOWED";
        if (typeOne.formatError != 0)
            return "FORMAT ERROR";
        if (typeOne.outOfRange != 0)
            return "ENTRY OUT OF RANGE";
        const auto& slot = fmc->mcduMessage[side];
        return std::string(slot.text, strnlen(slot.text, sizeof slot.text));
    }
    void ClearScreen() { std::memset(shm->raw + McduScreenOffset(0), 0, kMcduScreenBlockSize); }
};
