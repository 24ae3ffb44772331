// The WAYPOINT, NAVAID and RUNWAY data pages over this folder's small
// databases (an ident with three navaids, one with a VOR and an NDB, two
// fixes, four runways); the shared sample goes back for the next suite.
#pragma once

#include "SensorPageFixture.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "fmgs/mcdu/fpln/NavDatabases.h"
#include "navdb/CRunwayManager.h"
#include "navdb/WayPointManager.h"

#include <memory>
#include <string>

struct NavDataFixture : SensorPageFixture {
    std::unique_ptr<WayPointManager> waypoints;
    CRunwayManager runwayDb;

    static void LoadDatabases(const char* folder, CRunwayManager& runwayTable)
    {
        CRunwayManager::ClearDataBase();
        ASSERT_NO_FATAL_FAILURE(LoadNavDatabases(folder));
        ASSERT_TRUE(runwayTable.ReadDataBase((std::string(folder) + "/runways.dat").c_str()));
    }

    void SetUp() override
    {
        SensorPageFixture::SetUp();
        LoadDatabases(OSTREL_TEST_DATA, runwayDb);
        waypoints = std::make_unique<WayPointManager>();
    }
    void TearDown() override { LoadDatabases(OSTREL_NAVDATA, runwayDb); }

    McduPageLinks DataLinks()
    {
        McduPageLinks links = Links(0);
        links.navAidManager = waypoints.get();
        links.runwayManager = &runwayDb;
        return links;
    }
    // The entry typed on one frame and 1L pressed on the next (latches open).
    template <class Page>
    void Enter1L(Page& p, int id, const char* text)
    {
        Frame(p, id);
        Frame(p, id);
        CMcduBasePage::SetPreviousPage(id);
        p.Update(McduKey::kL1, text, id);
    }
    // Two frames: the lookup of the first shows on the second.
    template <class Page>
    void Show(Page& p, int id)
    {
        Frame(p, id);
        Frame(p, id);
    }
};
