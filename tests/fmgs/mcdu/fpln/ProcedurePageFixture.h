// A procedure page over a real route manager and the sample databases, with
// a SID file of its own: LFBO runway 14R (ILS TBS) has a SID straight to
// TOE, one with the transitions GAI and MEN and one that starts with a climb
// to 1600 ft. The STARs and missed approaches are the sample's: LFBO 14 has
// GAI7N without transitions and MEN3N with the transitions GAI and TOU.
#pragma once

#include "PlanPageFixture.h"

#include "foundation/TextFunctions.h"
#include "fmgs/mcdu/fpln/NavDatabases.h"
#include "navdb/CRunwayManager.h"
#include "shm/GenericSimLayout.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// Adds to the plan fixture what a procedure page reads from outside the plan: runways, sample
// databases and the three procedure files named in the settings slots. A test normally calls
// CityPair for the plan and AttachWithRunways for the page, then looks at the result with Names
// and CountOfKind.
struct ProcedurePageFixture : PlanPageFixture {
    CRunwayManager runwayDb;
    std::filesystem::path folder;

    // One leg as a line of comma-separated fields, newline included, so that legs can be strung
    // together below a bracketed header. Only the arguments differ between legs; the other fields
    // are fixed.
    static std::string Leg(int n, const char* kind, const char* fix, const char* lat, const char* lon,
                           const char* terminator, const char* sign, const char* altitude)
    {
        return std::to_string(n) + "," + kind + ",10," + fix + "," + lat + "," + lon + ",X," + terminator +
               ",R,143,0,0,0,0,0,0," + sign + "," + altitude + ",0,0\n";
    }

    void SetUp() override
    {
        PlanPageFixture::SetUp();
        // The runways are cleared through the class, not the object, so they are emptied here and
        // again in TearDown to keep one test's data from the next.
        CRunwayManager::ClearDataBase();
        ASSERT_TRUE(runwayDb.ReadDataBase(OSTREL_NAVDATA "/runways.dat"));
        ASSERT_NO_FATAL_FAILURE(ReadSampleDatabases(*plan));
        // Test name and process id keep tests that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() /
                 ("procpage_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                  std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        // A header names airport, procedure, runway and transition. GAI2B has two headers that
        // differ in the last field, which gives it its two transitions; the first leg of VAL1B has
        // a blank fix and only its altitude counts.
        const std::string sids =
            "SIDs\n[LFBO/TOE1B/RW14R/TOE]\n" + Leg(1, "SID", "TOE", "43.4811", "1.6799", "TF", "+", "4000") +
            "\n[LFBO/GAI2B/RW14R/GAI]\n" + Leg(1, "SID", "TOE", "43.4811", "1.6799", "TF", " ", "0") +
            Leg(2, "SID", "GAI", "43.9541", "1.8242", "TF", "+", "FL070") +
            "\n[LFBO/GAI2B/RW14R/MEN]\n" + Leg(1, "SID", "TOE", "43.4811", "1.6799", "TF", " ", "0") +
            Leg(2, "SID", "MEN", "44.6083", "3.1624", "TF", "+", "FL110") +
            "\n[LFBO/VAL1B/RW14R/TOE]\n" + Leg(1, "SID", " ", "999", "999", "VA", "+", "01600") +
            Leg(2, "SID", "TOE", "43.4811", "1.6799", "TF", " ", "0") + "\n";
        Path(kGsSidFile, Write("sids.txt", sids));
        Path(kGsStarFile, OSTREL_NAVDATA "/stars.dat");
        Path(kGsMappFile, OSTREL_NAVDATA "/mapp.dat");
    }

    void TearDown() override
    {
        CRunwayManager::ClearDataBase();
        // With an error code the removal reports a failure instead of throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = (folder / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a page can open it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    void Path(std::size_t offset, const std::string& path)
    {
        SafeStrCopy(reinterpret_cast<char*>(shm->raw + offset), path.c_str(), kGsSettingsSlotSize);
    }

    template <class Page>
    void AttachWithRunways(Page& page, bool secondary = false)
    {
        // Attach passes the base links on unchanged; here the runway manager is replaced by the
        // one loaded in SetUp.
        McduPageLinks links = Links(0, secondary);
        links.runwayManager = &runwayDb;
        ASSERT_TRUE(page.Initialise(shm.get(), links));
        page.SetPlanManagers(plan.get(), perfManager.get());
    }

    // The plan from origin to destination, as INIT A leaves it.
    void CityPair(const char* origin, const char* destination)
    {
        ASSERT_TRUE(plan->AddOriginWayPoint(origin));
        ASSERT_TRUE(plan->AddDestinationWayPoint(destination));
        waypoint record{};
        ASSERT_TRUE(plan->GetWayPointData(0, record));
        plan->SetOriginData(record);
        // The destination's slot is asked for, not assumed, and the same record is reused for both
        // ends.
        ASSERT_TRUE(plan->GetWayPointData(plan->GetDestinationWaypointPlace(), record));
        plan->SetDestinationData(record);
        fmc->fromToEntry.valid = 1;
        SafeStrCopy(fmc->fromIdent, origin, sizeof fmc->fromIdent);
        SafeStrCopy(fmc->toIdent, destination, sizeof fmc->toIdent);
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int s = 0; s < plan->GetNumberOfWayPoints(); ++s)
            names.push_back(NameAt(s));
        return names;
    }
    int CountOfKind(int kind)
    {
        int n = 0;
        for (int s = 0; s < plan->GetNumberOfWayPoints(); ++s)
            n += KindAt(s) == kind ? 1 : 0;
        return n;
    }
};
