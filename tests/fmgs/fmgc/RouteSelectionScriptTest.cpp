// ROUTE SELECTION driven through the whole FMGC model: INSERT onto INIT A and
// the paging over the pair's routes.
#include "FplnListing.h"
#include "LfboToLfmnScript.h"
#include "PreflightPlanScript.h"

#include <gtest/gtest.h>

namespace {

struct RouteSelectionScript : PreflightPlanScript {
    // INSERT* on ROUTE SELECTION: back on INIT A, which names the route.
    void InsertShownRoute(const std::string& name)
    {
        Press("R6", 40);
        ASSERT_EQ(Page(), McduPageId::kInitA) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), name) << h.Dump(0);
    }
};

// ROUTE SELECTION after a city pair with a company route: INSERT hands the
// route to INIT A, which loads it into the plan.
TEST_F(RouteSelectionScript, RouteSelectionInsertLoadsTheRouteOnInitA)
{
    const char folder[] = OSTREL_NAVDATA "/../CoRoutes";
    std::memcpy(h.Raw() + kGsCompanyRoutesPath, folder, sizeof folder);
    Press("INIT");
    Enter("LFBD/LFML", "R1");
    ASSERT_EQ(Page(), McduPageId::kRouteSelection) << h.Dump(0);
    EXPECT_NE(h.Title(0).find("LFBD/LFML    1/1"), std::string::npos) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "RTE1") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5).substr(17, 7), "INSERT*") << h.Dump(0);

    ASSERT_NO_FATAL_FAILURE(InsertShownRoute("RTE1"));
    EXPECT_EQ(h.DataLine(0, 0).substr(15, 9), "LFBD/LFML") << h.Dump(0);
    ClearMessage();

    Press("F-PLN", 20);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "LFBD") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 4).substr(0, 6), "N4340E") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5).substr(0, 4), "LFML") << h.Dump(0);
}

// ROUTE SELECTION pages over every route of the pair, each page with its
// name and summary together; INSERT takes the route on the page shown.
TEST_F(RouteSelectionScript, RouteSelectionPagesOverThePairsRoutes)
{
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/ostrel-coroutes-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    const char* summaries[3] = {"LFBD|TOU|GAI|N4340E|LFML|", "LFBD|GAI|N4340E|LFML|", "LFBD|TOU|N4340E|LFML|"};
    const char* fixes[3][3] = {{"TOU", "GAI", "N4340E"}, {"GAI", "N4340E", nullptr}, {"TOU", "N4340E", nullptr}};
    const std::string blank(25, ' ');
    const std::string summaryLines[3][2] = {{"  LFBD   TOU   GAIN4340E ", "  LFML                   "},
                                           {"  LFBD   GAIN4340E  LFML ", blank},
                                           {"  LFBD   TOUN4340E  LFML ", blank}};
    for (int r = 0; r < 3; ++r) {
        std::ofstream file(folder / ("LFBD_LFML_RTE" + std::to_string(r + 1) + ".Flp"));
        file << "<Start Of Flight Plan>\nFlightPlanFormat=1\nOrigin=LFBD\nDestination=LFML\nSummary=" << summaries[r]
             << "\n";
        for (const char* fix : fixes[r]) {
            if (fix == nullptr)
                break;
            if (std::string(fix) == "N4340E")
                file << "Name=N4340E|Index=130000|Lat=N43 40 00|Long=E003 30 00|Airway= \n";
            else
                file << "Name=" << fix << "|Index=" << (std::string(fix) == "TOU" ? 7 : 6) << "\n";
        }
        file << "<End Of Flight Plan>\n";
    }
    // Another pair's route is not listed.
    fs::copy_file(OSTREL_NAVDATA "/../CoRoutes/LFBO_LFMN_RTE1.Flp", folder / "LFBO_LFMN_RTE1.Flp");
    const std::string text = folder.string();
    ASSERT_LT(text.size(), kGsSettingsSlotSize);
    std::memcpy(h.Raw() + kGsCompanyRoutesPath, text.c_str(), text.size() + 1);

    Press("INIT");
    Enter("LFBD/LFML", "R1");
    ASSERT_EQ(Page(), McduPageId::kRouteSelection) << h.Dump(0);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const std::string name = "RTE" + std::to_string(r + 1);
        EXPECT_NE(h.Title(0).find("LFBD/LFML    " + std::to_string(r + 1) + "/3"), std::string::npos) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), name) << h.Dump(0);
        // Four summary items a line, each right-aligned in six columns, on
        // consecutive screen lines.
        EXPECT_EQ(h.DataLine(0, 1), summaryLines[r][0]) << h.Dump(0);
        EXPECT_EQ(h.LabelLine(0, 2), summaryLines[r][1]) << h.Dump(0);
        Press("KEY-16");  // next page; it stays on the last
    }
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "RTE3") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1), "  LFBD   TOUN4340E  LFML ") << h.Dump(0);
    // Back to the second (key 15, the previous page) and insert it.
    Press("NEXT-PAGE");
    EXPECT_NE(h.Title(0).find("LFBD/LFML    2/3"), std::string::npos) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1), "  LFBD   GAIN4340E  LFML ") << h.Dump(0);
    ASSERT_NO_FATAL_FAILURE(InsertShownRoute("RTE2"));
    ClearMessage();
    Press("F-PLN", 20);
    // RTE2's two points (its database index 6 is ABC in the harness's
    // navaids) and no third.
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "LFBD") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 4), "ABC ") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).substr(0, 6), "N4340E") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 4).substr(0, 4), "LFML") << h.Dump(0);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// The bundled company routes over the sample data: both files are called
// RTE1, one for LFBO/LFMN and one for LFBD/LFML. INSERT loads the route the
// page listed for the pair entered, with its flight number, cost index and
// cruise level, and leaves the pair as it was.
struct BundledRouteScript : LfboToLfmnScript {
    void SetUp() override
    {
        LfboToLfmnScript::SetUp();
        const char folder[] = OSTREL_NAVDATA "/../CoRoutes";
        std::memcpy(h.Raw() + kGsCompanyRoutesPath, folder, sizeof folder);
    }
};

TEST_F(BundledRouteScript, InsertLoadsTheRouteListedForThePair)
{
    Press("INIT");
    Enter("LFBO/LFMN", "R1", 20);
    ASSERT_EQ(Page(), McduPageId::kRouteSelection) << h.Dump(0);
    EXPECT_EQ(Field(h.Title(0), 0), "      LFBO/LFMN    1/1") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "RTE1") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1), "  LFBO   GAI   MENN44E00 ") << h.Dump(0);

    Press("R6", 40);
    ASSERT_EQ(Page(), McduPageId::kInitA) << h.Dump(0);
    struct Line {
        int row;
        const char* text;
    } const lines[] = {
        {0, "RTE1           LFBO/LFMN "},
        {2, "AF770                    "},
        {4, " 40                WIND> "},
    };
    for (const Line& line : lines)
        EXPECT_EQ(h.DataLine(0, line.row), line.text) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5).substr(0, 5), "FL350") << h.Dump(0);
    ClearMessage();

    const std::vector<std::string> plan = FplnListing(h);
    const std::vector<std::string> expected = {
        "LFBO", "---F-PLN DISCONTINUITY--", "GAI", "MEN", "N44E004", "LUC", "---F-PLN DISCONTINUITY--", "LFMN",
    };
    EXPECT_EQ(plan, expected) << Joined(plan);
}

// ROUTE (DATA INDEX 2/2) looks a typed name up in the bundled folder: its
// summary and city pair are shown; a name not found leaves FROM/TO as it
// was, and neither touches the plan.
TEST_F(BundledRouteScript, RouteDataFindsABundledRouteByName)
{
    CityPair();
    const std::vector<std::string> plan = FplnListing(h);
    ASSERT_EQ(plan, (std::vector<std::string>{"LFBO", "---F-PLN DISCONTINUITY--", "LFMN"})) << Joined(plan);
    Press("DATA");
    Press("KEY-16");
    Press("L4", 4);
    ASSERT_EQ(Page(), McduPageId::kRouteData) << h.Dump(0);
    struct Step {
        const char* typed;
        const char* message;
        const char* row0;
        const char* row1;
    } const steps[] = {
        // The first file of that name in the folder's order.
        {"RTE1", "", "RTE1           LFBD/LFML ", "  LFBD   TOU   GAIN4340E "},
        {"NOPE", "NOPE NOT FOUND", "NOPE           LFBD/LFML ", "                         "},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        Enter(step.typed, "L1", 4);
        EXPECT_EQ(Message(), step.message) << h.Dump(0);
        ClearMessage();
        EXPECT_EQ(h.DataLine(0, 0), step.row0) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 1), step.row1) << h.Dump(0);
    }
    EXPECT_EQ(FplnListing(h), plan);
}

}  // namespace
