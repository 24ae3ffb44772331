// The PERF key, the wind pages and DEPARTURE driven through the whole FMGC
// model as the crew uses them.
#include "McduScriptFixture.h"

#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct PerfWindScript : McduScript {
    void SetUp() override { StartOnGround(); }
};

// The PERF key opens the PERF page of the flight phase.
TEST_F(PerfWindScript, PerfKeyOpensThePageOfTheFlightPhase)
{
    struct Case {
        int phase;
        int page;
        const char* title;
    } const cases[] = {
        {1, 18, "TAKE OFF"}, {2, 18, "TAKE OFF"}, {3, 19, "CLB"},       {4, 20, "CRZ"},
        {5, 21, "DES"},      {6, 22, "APPROACH"}, {7, 73, "GO AROUND"},
    };
    for (const Case& c : cases) {
        h.SetInput("phase-of-flight", c.phase);
        Press("INIT");
        Press("PERF");
        EXPECT_EQ(Page(), c.page) << "phase " << c.phase << "\n" << h.Dump(0);
        EXPECT_NE(h.Title(0).find(c.title), std::string::npos) << "phase " << c.phase << "\n" << h.Dump(0);
    }
}

// A climb wind typed as DIR/SPD/FL on CLIMB WIND (from INIT A) is stored
// and shown as typed.
TEST_F(PerfWindScript, ClimbWindEntryIsStoredAndShown)
{
    h.SetInput("phase-of-flight", 1);
    Press("INIT");
    Press("R5");
    ASSERT_EQ(Page(), McduPageId::kClimbWind) << h.Dump(0);
    Enter("270/30/FL350", "L1");
    EXPECT_EQ(h.Scratchpad(0), "") << h.Dump(0);
    const std::string line = h.DataLine(0, 0);
    EXPECT_NE(line.find("270"), std::string::npos) << h.Dump(0);
    EXPECT_NE(line.find("30"), std::string::npos) << h.Dump(0);
    EXPECT_NE(line.find("FL350"), std::string::npos) << h.Dump(0);
    // Shown again after leaving the page and coming back.
    Press("INIT");
    Press("R5");
    EXPECT_EQ(h.DataLine(0, 0), line) << h.Dump(0);
}

// CRUISE WIND (INIT A, WIND, then NEXT PHASE) is the wind at the waypoint
// last revised from F-PLN: its ident from the plan INIT A and F-PLN built.
struct CruiseWindScript : McduPlanScript {};

TEST_F(CruiseWindScript, TitleNamesTheWaypointLastRevisedOnFpln)
{
    h.SetInput("phase-of-flight", 1);
    BuildPlan();
    Enter("ONE", "L3");  // onto the discontinuity: LFBD, ALPHA, ONE, discontinuity, LFBI
    h.Step(20);
    const struct {
        const char* key;
        const char* title;
    } cases[] = {
        {"R2", " CRUISE WIND AT ALPHA    "},
        {"R3", " CRUISE WIND AT ONE      "},
        {"R2", " CRUISE WIND AT ALPHA    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Press("F-PLN", 4);
        Press(c.key, 4);
        ASSERT_EQ(Page(), McduPageId::kVerticalRevision) << h.Dump(0);
        Press("INIT");
        Press("R5", 4);
        ASSERT_EQ(Page(), McduPageId::kClimbWind) << h.Dump(0);
        Press("R5", 4);
        ASSERT_EQ(Page(), McduPageId::kCruiseWind) << h.Dump(0);
        EXPECT_EQ(h.Title(0), c.title) << h.Dump(0);
    }
}

// The departure of the sample data through LAT REV at the origin: LFBO's
// runways are listed, a runway and a SID are chosen as temporary selections
// and INSERT puts them into the plan.
struct DepartureScript : PerfWindScript {
    static void SetUpTestSuite() { LoadHostAirports(); }
    static void TearDownTestSuite() { ClearHostAirports(); }
};

TEST_F(DepartureScript, DepartureListsRunwaysAndPutsTheSidIntoThePlan)
{
    SafeStrCopy(reinterpret_cast<char*>(h.Raw() + kGsSidFile), OSTREL_NAVDATA "/sids.dat", kGsSettingsSlotSize);
    h.SetInput("present-latitude", 43.6350);
    h.SetInput("present-longitude", 1.3678);
    h.SetInput("phase-of-flight", 1);
    Press("INIT");
    Enter("LFBO/LFMN", "R1");
    Press("F-PLN", 20);
    Press("L1");  // LAT REV at the origin
    ASSERT_EQ(Page(), McduPageId::kLatRev) << h.Dump(0);
    Press("L1", 10);
    ASSERT_EQ(Page(), McduPageId::kDeparture) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).find("{14L"), 0u) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).find("{32R"), 0u) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).find("{ILS14R"), 0u) << h.Dump(0);

    // ILS14R, then the one SID of 14R: both temporary until INSERT.
    Press("L4", 10);
    EXPECT_NE(h.DataLine(0, 1).find("GAI5B"), std::string::npos) << h.Dump(0);
    Press("L2", 30);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 14), "ILS14R   GAI5B") << h.Dump(0);
    EXPECT_NE(h.DataLine(0, 5).find("INSERT*"), std::string::npos) << h.Dump(0);

    Press("R6", 30);
    EXPECT_EQ(Page(), McduPageId::kFlightPlan) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 7), "LFBO14R") << h.Dump(0);
    EXPECT_EQ(h.LabelLine(0, 2).substr(0, 5), "GAI5B") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).substr(0, 4), "GAI ") << h.Dump(0);
}

// The end of the flight (the host's phase DONE) writes the end-of-flight
// report into the log folder the settings name.
TEST_F(PerfWindScript, FlightDoneWritesTheEndOfFlightReport)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("endflt_" + std::to_string(getpid()));
    fs::create_directories(folder);
    SafeStrCopy(reinterpret_cast<char*>(h.Raw() + kGsLogFilePath), folder.string().c_str(), kGsSettingsSlotSize);
    const fs::path report = folder / "EndFltReport.txt";

    // The host's flight phase word of the block.
    WriteAt<std::int32_t>(h.Raw(), kGsFmgsPhase, 5);
    h.Step(4);
    EXPECT_FALSE(fs::exists(report));
    WriteAt<std::int32_t>(h.Raw(), kGsFmgsPhase, 8);
    h.Step(4);
    ASSERT_TRUE(fs::exists(report));
    std::ostringstream text;
    text << std::ifstream(report).rdbuf();
    EXPECT_EQ(text.str().rfind("Report No. 1", 0), 0u) << text.str();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
