// The flight-plan pages reached from LAT REV driven through the whole FMGC
// model: FIX INFO with a radial crossing the plan, ALTERNATE, LAT REV at each
// kind of waypoint and AIRWAYS.
#include "FplnListing.h"
#include "McduScriptFixture.h"

#include "fmgs/mcdu/base/McduPageIds.h"

#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <vector>
#include <string>
#include <unistd.h>

namespace {

// The settings slot of a file path in the host's block.
void SetPath(FmgcHarness& h, std::size_t offset, const std::string& file)
{
    SafeStrCopy(reinterpret_cast<char*>(h.Raw() + offset), file.c_str(), kGsSettingsSlotSize);
}

struct FplnPagesScript : McduPlanScript {
    explicit FplnPagesScript(const std::string& navFolder = kFplnNavFolder) : McduPlanScript(navFolder) {}

    // LAT REV at the waypoint on the F-PLN row of `key`, then AIRWAYS.
    void OpenAirways(const char* key)
    {
        Press("F-PLN");
        Press(key);
        Press("R5");  // AIRWAYS>
        ASSERT_EQ(Page(), McduPageId::kAirways) << h.Dump(0);
    }
    // The permanent plan on F-PLN rows 1-4 (row 5 is the destination line).
    void ExpectPlanRows(std::initializer_list<const char*> idents)
    {
        EXPECT_EQ(h.Title(0).find("TEMPY"), std::string::npos) << h.Dump(0);
        int row = 1;
        for (const char* ident : idents) {
            const std::string shown = h.DataLine(0, row).substr(0, 8);
            EXPECT_EQ(shown.substr(0, shown.find(' ')), ident) << "row " << row << "\n" << h.Dump(0);
            ++row;
        }
    }
};

// ONE's radial 090 crosses the leg ALPHA-LFBI 22 km west of ONE, where one
// 5 km step of the search turns the bearing by 13 degrees: the crossing is
// still found, offered with '*' and inserted as ONE090 after ALPHA.
TEST_F(FplnPagesScript, FixInfoRadialCrossingIsInsertedIntoThePlan)
{
    BuildPlan();
    ASSERT_NO_FATAL_FAILURE(ClearDiscontinuity());
    Press("F-PLN");
    Press("L1");  // LAT REV at the origin
    Press("R1");  // FIX INFO>
    ASSERT_EQ(Page(), McduPageId::kFixInfo) << h.Dump(0);
    Enter("ONE", "L1");
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 3), "ONE") << h.Dump(0);
    Enter("090", "L2");
    // The background search takes one step every 17 frames.
    for (int frames = 0; frames < 2000 && h.DataLine(0, 1)[0] != '*'; frames += 20)
        h.Step(20);
    ASSERT_EQ(h.DataLine(0, 1).substr(0, 4), "* 90") << h.Dump(0);
    EXPECT_EQ(h.Scratchpad(0).find("NO INTERSECTION"), std::string::npos) << h.Dump(0);
    EXPECT_NE(h.DataLine(0, 1).substr(9, 4), "----") << h.Dump(0);

    Press("L2");  // empty scratchpad: insert the crossing
    h.Step(20);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 4), "  90") << "inserted: no longer offered\n" << h.Dump(0);
    Press("L2");  // a second press inserts nothing more
    h.Step(20);

    Press("F-PLN", 20);
    ASSERT_EQ(Page(), McduPageId::kFlightPlan) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 5), "ALPHA") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 6), "ONE090") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).substr(0, 4), "LFBI") << h.Dump(0);
}

// The alternate typed on INIT A is measured from LFBI on ALTERNATE's OTHER
// ALTN row; a distance of 300 NM typed at 3R gives 35 kg a mile of extra
// fuel, 10.5 thousand kilograms with the kilogram unit.
TEST_F(FplnPagesScript, AlternateOtherAltn300NmGivesTenAndAHalf)
{
    h.Raw()[kGsUnitsOption] = 1;  // kilograms
    BuildPlan();
    Press("INIT");
    Enter("LFBO", "R2");  // ALTN
    ASSERT_EQ(Page(), McduPageId::kAlternate) << h.Dump(0);
    h.Step(2);
    EXPECT_EQ(h.Title(0).substr(8, 9), "LFBI/LFBO") << h.Dump(0);
    EXPECT_EQ(h.LabelLine(0, 2).substr(8, 10), "OTHER ALTN") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 6), "<-LFBO") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(8, 4), "165^") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(12), " 6.4   183NM ") << h.Dump(0);

    Enter("300", "R3");
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 6), "<-LFBO") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(12), "10.5   300NM ") << h.Dump(0);

    Press("L6");
    EXPECT_EQ(Page(), McduPageId::kInitA) << h.Dump(0);
}

// LAT REV at each kind of waypoint of the plan INIT A and F-PLN built: the
// page of that kind with the waypoint's ident and position (the airports'
// from the airport database, LFBD 44.8286N 0.7153W, LFBI 46.5875N 0.3067E):
// DEPARTURE at the origin, AIRWAYS at ALPHA, ARRIVAL and ALT at the
// destination.
TEST_F(FplnPagesScript, LatRevShowsTheWaypointOfThePlanItIsCalledAt)
{
    BuildPlan();  // LFBD, ALPHA, discontinuity, LFBI
    const struct {
        const char* key;
        int page;
        const char* title;
        const char* position;
        const char* row0;
        const char* row4;
    } cases[] = {
        {"L1", McduPageId::kLatRev, "     LAT REV FROM LFBD { ", "    44^49.7N 000^42.9W   ",
         "<DEPARTURE     FIX INFO> ", "                         "},
        {"L2", McduPageId::kStandardLatRev, "     LAT REV FROM ALPHA  ", "    45^12.0N 000^12.0E   ",
         "                         ", "                AIRWAYS> "},
        {"L4", McduPageId::kDestinationLatRev, "     LAT REV FROM LFBI   ", "    46^35.2N 000^18.4E   ",
         "                ARRIVAL> ", "<ALT                     "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Press("F-PLN", 4);
        Press(c.key, 6);
        ASSERT_EQ(Page(), c.page) << h.Dump(0);
        EXPECT_EQ(h.Title(0), c.title) << h.Dump(0);
        EXPECT_EQ(h.LabelLine(0, 0), c.position) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0), c.row0) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 4), c.row4) << h.Dump(0);
    }
}

// The sample airways and their intercept file (data/navdata), with a plan
// through TOU: UN871 and UM601 are listed together and meet at MEN.
struct SampleAirwaysScript : FplnPagesScript {
    SampleAirwaysScript() : FplnPagesScript(OSTREL_NAVDATA) {}

    void SetUp() override
    {
        FplnPagesScript::SetUp();
        SetPath(h, kGsAirwaysFile, OSTREL_NAVDATA "/airways.dat");
        SetPath(h, kGsAirwaysInterceptFile, OSTREL_NAVDATA "/intercepts.dat");
    }
};

TEST_F(SampleAirwaysScript, AirwaysOfTheInterceptFileMeetAtTheirCommonFix)
{
    BuildPlan("TOU");
    ASSERT_NO_FATAL_FAILURE(OpenAirways("L2"));  // TOU
    EXPECT_EQ(h.Title(0).substr(4, 17), "AIRWAYS FROM  TOU") << h.Dump(0);
    Enter("UN871", "L1");
    EXPECT_EQ(h.DataLine(0, 0).substr(17, 5), "[   ]") << h.Dump(0);
    Enter("UM601", "L2");
    EXPECT_EQ(h.Scratchpad(0), "") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(17, 3), "MEN") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 5), "UM601") << h.Dump(0);
    Enter("LUC", "R2");
    EXPECT_EQ(h.DataLine(0, 1).substr(17, 3), "LUC") << h.Dump(0);
    // INSERT* at once, before the route manager's own frames have marked the
    // plan temporary: the plan is made permanent all the same.
    Press("R6", 20);

    Press("F-PLN", 20);
    EXPECT_EQ(h.Title(0).find("TEMPY"), std::string::npos) << h.Dump(0);
    // No computed point: the airways meet at MEN.
    ExpectPlanRows({"TOU", "GAI", "MEN", "LUC"});
}

// Each leg of the inserted airways is labelled with the airway it flies:
// TOU to MEN on UN871, MEN to LUC on UM601, and none after LUC.
TEST_F(SampleAirwaysScript, EachLegIsLabelledWithTheAirwayItFlies)
{
    BuildPlan("TOU");
    ASSERT_NO_FATAL_FAILURE(OpenAirways("L2"));  // TOU
    Enter("UN871", "L1");
    Enter("UM601", "L2");
    Enter("LUC", "R2");
    Press("R6", 20);
    const std::vector<std::string> plan = FplnListing(h, true);
    const std::vector<std::string> expected = {
        "LFBD | ",
        "TOU | UN871   TRK053 27",
        "GAI | UN871   TRK055 69",
        "MEN | UM601   TRK119 152",
        "LUC |         TRK358 ----",
        "---F-PLN DISCONTINUITY-- | ",
        "LFBI |         TRK000 ----",
    };
    EXPECT_EQ(plan, expected) << Joined(plan);
}

// A TO typed again on the first line replaces the segment that line had
// inserted: the plan runs TOU GAI MEN LSE, not out to MEN and back.
TEST_F(SampleAirwaysScript, ASecondToOnTheFirstLineReplacesItsSegment)
{
    BuildPlan("TOU");
    ASSERT_NO_FATAL_FAILURE(OpenAirways("L2"));  // TOU
    Enter("UN871", "L1");
    struct Step {
        const char* to;
        const char* line0;
    } const steps[] = {{"MEN", "UN871            MEN     "}, {"LSE", "UN871            LSE     "}};
    for (const Step& step : steps) {
        Enter(step.to, "R1", 4);
        EXPECT_EQ(h.DataLine(0, 0), step.line0) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 5), "<-ERASE          INSERT* ") << h.Dump(0);
    }
    Press("R6", 20);
    const std::vector<std::string> plan = FplnListing(h, true);
    const std::vector<std::string> expected = {
        "LFBD | ",
        "TOU | UN871   TRK053 27",
        "GAI | UN871   TRK055 69",
        "MEN | UN871   TRK049 106",
        "LSE |         TRK358 ----",
        "---F-PLN DISCONTINUITY-- | ",
        "LFBI |         TRK000 ----",
    };
    EXPECT_EQ(plan, expected) << Joined(plan);
}

// An airways file of its own beside the test navaids: AW1 runs east from
// ALPHA (ALPHA P2 P3 P4); AW3 runs south along 1.1E (R0 R1 R2 R3) and
// crosses AW1 between P2 and P3 with no common fix.
struct FplnAirwaysScript : FplnPagesScript {
    std::filesystem::path folder;

    void SetUp() override
    {
        FplnPagesScript::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("fpln_airways_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const std::string airways = (folder / "airways.txt").string();
        std::ofstream(airways) << "REGION,AIRWAY,SEQ,FIX,LATITUDE,LONGITUDE,MEA,MAA,DISTANCE,LEVEL\n"
                                  "EUR,AW1,10,ALPHA,45.2,0.2,FL195,FL660,0,h\n"
                                  "EUR,AW1,20,P2,45.3,0.8,FL195,FL660,26,h\n"
                                  "EUR,AW1,30,P3,45.4,1.4,FL195,FL660,26,h\n"
                                  "EUR,AW1,40,P4,45.5,2.0,FL195,FL660,26,h\n"
                                  "EUR,AW3,10,R0,46.2,1.1,FL195,FL660,0,h\n"
                                  "EUR,AW3,20,R1,45.8,1.1,FL195,FL660,24,h\n"
                                  "EUR,AW3,30,R2,44.9,1.1,FL195,FL660,54,h\n"
                                  "EUR,AW3,40,R3,44.5,1.1,FL195,FL660,24,h\n";
        const std::string intercepts = (folder / "intercepts.txt").string();
        std::ofstream(intercepts) << "Format=2\n";
        SetPath(h, kGsAirwaysFile, airways);
        SetPath(h, kGsAirwaysInterceptFile, intercepts);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// AW3 meets AW1 only by geometry: the crossing becomes PDX1, shown as the
// TO of the AW1 line; northbound, AW3 is joined at R1, the northern end of
// its crossed leg, and flown to R0.
TEST_F(FplnAirwaysScript, GeometricCrossingInsertsPdx1)
{
    BuildPlan();
    ASSERT_NO_FATAL_FAILURE(OpenAirways("L2"));  // ALPHA
    EXPECT_EQ(h.Title(0).substr(4, 19), "AIRWAYS FROM  ALPHA") << h.Dump(0);
    Enter("AW1", "L1");
    Enter("AW3", "L2");
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 3), "AW1") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(17, 4), "PDX1") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 3), "AW3") << h.Dump(0);
    Enter("R0", "R2");
    EXPECT_EQ(h.DataLine(0, 1).substr(17, 2), "R0") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5), "<-ERASE          INSERT* ") << h.Dump(0);
    h.Step(20);  // the route manager makes the plan temporary on its own frames
    Press("R6", 20);  // INSERT*

    Press("F-PLN", 20);
    ExpectPlanRows({"ALPHA", "P2", "PDX1", "R1"});
    Press("SLEW-FORWARD");
    ExpectPlanRows({"P2", "PDX1", "R1", "R0"});
}

}  // namespace
