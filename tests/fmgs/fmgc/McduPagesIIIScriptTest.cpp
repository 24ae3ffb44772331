// Pages driven through the whole FMGC model the way the crew uses them:
// INIT B (ZFWCG/ZFW by fit and in pounds, the FUEL PLANNING handshake),
// FUEL PRED's fuel-on-board source, PROG BRG/DIST and UPDATE AT, ROUTE
// SELECTION INSERT, SEC ACTIVATE, FLT PLAN SAVE and the RADIO NAV ILS.
#include "McduScriptFixture.h"

#include "foundation/BlockAccess.h"
#include "navdb/CFltPlanAccess.h"
#include "navdb/CRunwayManager.h"
#include "navdb/WayPointManager.h"
#include "shm/FmgcLayout.h"
#include "shm/GenericSimLayout.h"
#include "shm/McduKeyRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

constexpr int kInitBPage = 17;

struct McduPagesIIIScript : McduPlanScript {
    void SetUp() override
    {
        McduPlanScript::SetUp();
        h.SetInput("phase-of-flight", 1);
    }

    // The aircraft fit and the weight unit the host sets from its options.
    void SetFit(std::int32_t fit, bool kilograms)
    {
        WriteAt<std::int32_t>(h.Raw(), kGsAircraftOption, fit);
        h.Raw()[kGsUnitsOption] = kilograms ? 1 : 0;
        h.Step(2);
    }

    // CLR on the discontinuity after ALPHA: LFBD, ALPHA, LFBI.
    void ClearDiscontinuity()
    {
        Press("F-PLN");
        Press("CLR-B");
        Enter("CLR", "L3");
        h.Step(20);
        ASSERT_EQ(h.DataLine(0, 2).substr(0, 4), "LFBI") << h.Dump(0);
        ClearMessage();
    }
    void OpenInitB()
    {
        Press("INIT");
        Press("KEY-16");  // the pages take key 16 as NEXT PAGE
        ASSERT_EQ(Page(), kInitBPage) << h.Dump(0);
    }
};

// One fit and weight unit on INIT B and the ZFW entries typed there in turn,
// each with the ZFWCG/ZFW pair then shown from column 12 to the end of the
// line (both values whole, the "/" between them) and what is posted.
struct ZfwEntryStep {
    const char* entry;
    const char* pair;
    const char* posted;  // a scratchpad message, "" when the entry is taken
};

struct ZfwEntryOrder {
    const char* name;
    std::int32_t fit;
    bool kilograms;
    const char* label;
    ZfwEntryStep steps[3];
    const char* pairInKilograms;  // the pair once the unit is kilograms, if checked
};

void PrintTo(const ZfwEntryOrder& order, std::ostream* out) { *out << order.name; }

struct InitBZfwEntryFollowsTheFitAndThePoundUnit : McduPagesIIIScript,
                                                   ::testing::WithParamInterface<ZfwEntryOrder> {};

// The pair's order follows the fit (CG first, weight first on the data-link
// fits 10, 11 and 13), a weight typed in pounds is kept in tonnes, the limits
// are those of the host's fit (35 to 80 t on the A320 fits 10 to 13, 112 to
// 182 t otherwise) and neither value is overwritten by the other or the "/".
TEST_P(InitBZfwEntryFollowsTheFitAndThePoundUnit, PairShownWhole)
{
    const ZfwEntryOrder& order = GetParam();
    BuildPlan();
    SetFit(order.fit, order.kilograms);
    OpenInitB();
    EXPECT_EQ(h.LabelLine(0, 0).substr(15, 9), order.label) << h.Dump(0);
    for (const ZfwEntryStep& step : order.steps) {
        if (step.entry == nullptr)
            break;
        SCOPED_TRACE(step.entry);
        Enter(step.entry, "R1");
        if (step.posted[0] == 0)
            EXPECT_EQ(h.Scratchpad(0), "") << h.Dump(0);
        else
            EXPECT_NE(h.Scratchpad(0).find(step.posted), std::string::npos) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0).substr(12, 12), step.pair) << h.Dump(0);
        ClearMessage();
    }
    if (order.pairInKilograms == nullptr)
        return;
    SetFit(order.fit, true);
    Press("INIT");
    Press("KEY-16");
    EXPECT_EQ(h.DataLine(0, 0).substr(12, 12), order.pairInKilograms) << h.Dump(0);
}

// clang-format off
const ZfwEntryOrder kZfwEntryOrders[] = {
    {"A330CgFirstInPounds", 8, false, "ZFWCG/ZFW",
     {{"/300.0", " @@.@/ 300.0", ""},
      {"25.0", " 25.0/ 300.0", ""},
      // Read as a CG, beyond its range.
      {"60.0", " 25.0/ 300.0", "OUT OF RANGE"}},
     " 25.0/ 136.1"},
    {"A330CgFirstInKilograms", 8, true, "ZFWCG/ZFW",
     {{"25.0", " 25.0/@@@.@ ", ""},
      {"28.0/150.0", " 28.0/ 150.0", ""},
      {"/100.0", " 28.0/ 150.0", "OUT OF RANGE"}},
     nullptr},
    {"A320WeightFirstInKilograms", 11, true, "ZFW/ZFWCG",
     {{"60.0", "   60.0/@@.@", ""},
      {"/25.0", "   60.0/25.0", ""},
      // An A330 weight.
      {"150.0/25.0", "   60.0/25.0", "OUT OF RANGE"}},
     nullptr},
    {"A320WeightFirstCgAlone", 10, true, "ZFW/ZFWCG",
     {{"/25.0", "  @@@.@/25.0", ""},
      {"35.0/30.0", "   35.0/30.0", ""},
      {nullptr, nullptr, nullptr}},
     nullptr},
    {"A320WeightFirstInPounds", 13, false, "ZFW/ZFWCG",
     {{"150.0/25.0", "  150.0/25.0", ""},
      // 27.2 t.
      {"60.0", "  150.0/25.0", "OUT OF RANGE"},
      {nullptr, nullptr, nullptr}},
     "   68.0/25.0"},
    {"A320CgFirstInKilograms", 12, true, "ZFWCG/ZFW",
     {{"/60.0", " @@.@/ 60.0 ", ""},
      {"25.0/60.0", " 25.0/ 60.0 ", ""},
      {"60.0", " 25.0/ 60.0 ", "OUT OF RANGE"}},
     nullptr},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Fits, InitBZfwEntryFollowsTheFitAndThePoundUnit, ::testing::ValuesIn(kZfwEntryOrders),
                         [](const ::testing::TestParamInfo<ZfwEntryOrder>& info) { return info.param.name; });

// Fits without their own MCDU key records and limits (5 and 6, unknown
// ones, none yet) keep the construction fit: an A330 weight is taken.
TEST_F(McduPagesIIIScript, OtherFitsKeepTheA330Limits)
{
    struct Case {
        std::int32_t fit;
        const char* entry;
        const char* pair;
    } const cases[] = {
        {0, "25.0/150.0", " 25.0/ 150.0"},
        {5, "26.0/151.0", " 26.0/ 151.0"},
        {6, "27.0/152.0", " 27.0/ 152.0"},
        {14, "28.0/153.0", " 28.0/ 153.0"},
    };
    BuildPlan();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fit);
        SetFit(c.fit, true);
        OpenInitB();
        Enter(c.entry, "R1");
        EXPECT_EQ(h.Scratchpad(0), "") << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0).substr(12, 12), c.pair) << h.Dump(0);
        ClearMessage();
    }
}

// discontinuity; 3R starts the planning (the block shows dashes meanwhile),
// then asks BLOCK CONFIRM, and 3R again ends it on FUEL PREDICTION.
TEST_F(McduPagesIIIScript, FuelPlanningHandshakeEndsOnFuelPrediction)
{
    SetFit(8, true);
    BuildPlan();
    OpenInitB();
    Enter("25.0/150.0", "R1");
    EXPECT_EQ(h.DataLine(0, 2).find("PLANNING"), std::string::npos) << "a discontinuity\n" << h.Dump(0);

    ClearDiscontinuity();

    OpenInitB();
    EXPECT_EQ(h.DataLine(0, 2).substr(15), "PLANNING} ") << h.Dump(0);
    Press("R3");
    EXPECT_NE(h.Title(0).find("INIT FUEL PLANING"), std::string::npos) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(18, 5), "---.-") << h.Dump(0);

    h.Step(100);
    EXPECT_EQ(h.LabelLine(0, 2).substr(18, 5), "BLOCK") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(16, 8), "CONFIRM*") << h.Dump(0);
    Press("R3");
    EXPECT_NE(h.Title(0).find("INIT FUEL PREDICTION"), std::string::npos) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(15), "PLANNING} ") << h.Dump(0);
}

// FUEL PRED in cruise: 3R takes the fuel-on-board source (FF, FQ or both,
// either order) and a fuel on board; an unknown source keeps the last one.
TEST_F(McduPagesIIIScript, FuelPredTakesTheFuelOnBoardSource)
{
    SetFit(8, true);
    BuildPlan();
    h.SetInput("on-ground", 0);
    h.SetInput("phase-of-flight", 4);
    h.SetInput("fuel-flow", 3000);
    h.Step(20);
    Press("FUEL-PRED", 4);
    ASSERT_NE(h.Title(0).find("FUEL PRED"), std::string::npos) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(15, 9), "---/FF+FQ") << h.Dump(0);
    ClearMessage();

    struct Case {
        const char* entry;
        const char* shown;  // FOB/source
    } const cases[] = {
        {"/FQ", "-----/FQ   "},  {"/FF+FQ", "-----/FF+FQ"}, {"/FF", "-----/FF   "},
        {"/XX", "-----/FF   "},  {"/FQ+FF", "-----/FF+FQ"}, {"40.0", " 40.0/FF+FQ"},
        // Six places end against the "/".
        {"111.0", "111.0/FF+FQ"},
    };
    for (const Case& c : cases) {
        Enter(c.entry, "R3");
        EXPECT_EQ(h.DataLine(0, 2).substr(13, 11), c.shown) << c.entry << "\n" << h.Dump(0);
        ClearMessage();
    }
}

// PROG in cruise: BRG/DIST to a point typed at 4R follows the aircraft and
// CLR on 4R takes it away.
TEST_F(McduPagesIIIScript, ProgBearingAndDistanceFollowTheAircraft)
{
    h.SetInput("on-ground", 0);
    h.SetInput("phase-of-flight", 4);
    h.SetInput("present-latitude", 45.0);
    h.SetInput("present-longitude", 0.0);
    Press("PROG", 4);
    Enter("ONE", "R4");  // 45.5N 0.5E
    // About 35 degrees, 36.8 NM; then 090 and 21.1 NM from 45.5N 0E.
    EXPECT_EQ(h.DataLine(0, 3), "   35/ 36.8  TO  ONE     ") << h.Dump(0);
    h.SetInput("present-latitude", 45.5);
    h.Step(4);
    EXPECT_EQ(h.DataLine(0, 3), "   90/ 21.1  TO  ONE     ") << h.Dump(0);

    Press("CLR-B");
    Press("R4");
    EXPECT_EQ(h.DataLine(0, 3), " --- / ----  TO [     ]  ") << h.Dump(0);
}

// PROG on the ground: UPDATE AT a navaid asks CONFIRM with its position,
// and 3R confirms it, leaving the field empty again.
TEST_F(McduPagesIIIScript, ProgUpdateAtIsConfirmed)
{
    Press("PROG", 4);
    EXPECT_EQ(h.LabelLine(0, 2).substr(0, 12), "   UPDATE AT") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 8), "*[     ]") << h.Dump(0);
    Enter("ONE", "L3");
    EXPECT_EQ(h.LabelLine(0, 2).substr(0, 20), "   CONFIRM UPDATE AT") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 21), "4530.0N/00030.0E ONE*") << h.Dump(0);
    Press("R3");
    EXPECT_EQ(h.LabelLine(0, 2).substr(0, 12), "   UPDATE AT") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 8), "*[     ]") << h.Dump(0);
}

// ROUTE SELECTION after a city pair with a company route: INSERT hands the
// route to INIT A, which loads it into the plan.
TEST_F(McduPagesIIIScript, RouteSelectionInsertLoadsTheRouteOnInitA)
{
    const char folder[] = OSTREL_NAVDATA "/../CoRoutes";
    std::memcpy(h.Raw() + kGsCompanyRoutesPath, folder, sizeof folder);
    Press("INIT");
    Enter("LFBD/LFML", "R1");
    ASSERT_EQ(Page(), 46) << h.Dump(0);
    EXPECT_NE(h.Title(0).find("LFBD/LFML    1/1"), std::string::npos) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "RTE1") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5).substr(17, 7), "INSERT*") << h.Dump(0);

    Press("R6", 40);
    ASSERT_EQ(Page(), 2) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "RTE1") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(15, 9), "LFBD/LFML") << h.Dump(0);
    ClearMessage();

    Press("F-PLN", 20);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "LFBD") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 4).substr(0, 6), "N4340E") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5).substr(0, 4), "LFML") << h.Dump(0);
}

// ROUTE SELECTION pages over every route of the pair, each page with its
// name and summary together; INSERT takes the route on the page shown.
TEST_F(McduPagesIIIScript, RouteSelectionPagesOverThePairsRoutes)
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
    ASSERT_EQ(Page(), 46) << h.Dump(0);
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
    Press("R6", 40);
    ASSERT_EQ(Page(), 2) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "RTE2") << h.Dump(0);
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

// SEC INDEX: a copy of a complete active plan (city pair, CRZ FL, cost
// index, ZFW) may be activated; ACTIVATE SEC makes the revised copy, with
// ALPHA, the active plan.
TEST_F(McduPagesIIIScript, SecActivateMakesTheRevisedCopyActive)
{
    SetFit(8, true);
    Press("INIT");
    Enter("50", "L5");
    Enter("FL350", "L6");
    ClearMessage();
    Enter("LFBD/LFBI", "R1");
    OpenInitB();
    Enter("25.0/150.0", "R1");

    Press("SEC-F-PLN");
    Press("L1", 20);  // COPY ACTIVE
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 12), "<-DELETE SEC") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 3).substr(0, 13), "*ACTIVATE SEC") << h.Dump(0);
    Press("L2", 4);  // SEC F-PLN
    Enter("ALPHA", "L2");
    h.Step(20);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 5), "ALPHA") << h.Dump(0);
    Press("F-PLN", 20);
    EXPECT_EQ(h.DataLine(0, 1).find("ALPHA"), std::string::npos) << "the active plan untouched\n" << h.Dump(0);

    Press("SEC-F-PLN");
    Press("L4", 20);  // ACTIVATE SEC
    Press("F-PLN", 20);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 4), "LFBD") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 5), "ALPHA") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 5).substr(0, 4), "LFBI") << h.Dump(0);
}

// FLT PLAN SAVE (MCDU MENU, ATSU): a named plan is written to the host's
// Routes folder and reads back with its waypoints; names that could leave
// the folder or do not fit are refused and write nothing.
TEST_F(McduPagesIIIScript, FlightPlanSaveWritesTheFileAndRefusesUnsafeNames)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("fpsave-script" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "Routes");
    struct Cleanup {
        fs::path path;
        ~Cleanup() { fs::remove_all(path); }
    } const cleanup{folder};
    const std::string text = folder.string();
    unsigned char* field = h.Raw() + kGsMcduKeysFits7To9 + kMcduKeySaveFolder;
    std::memset(field, 0, kMcduKeySaveFolderSize);
    std::memcpy(field, text.data(), std::min(text.size(), kMcduKeySaveFolderSize - 1));

    BuildPlan();
    Press("MCDU-MENU", 4);
    Press("L6", 4);  // ATSU
    Press("R5", 4);
    ASSERT_NE(h.Title(0).find("FLT PLAN SAVE"), std::string::npos) << h.Dump(0);
    for (const char* name : {"../X", "A/B", "ABCDEFGHIJKLM"}) {
        Enter(name, "L1");
        EXPECT_EQ(h.DataLine(0, 0).substr(0, 12), "@@@@@@@@@@@@") << name << "\n" << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 1).find("SAVE"), std::string::npos) << name << "\n" << h.Dump(0);
        ClearMessage();
        Press("L2", 4);
    }
    EXPECT_TRUE(fs::is_empty(folder / "Routes"));

    Enter("LFBDLFBI_1", "L1");
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 10), "LFBDLFBI_1") << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 1).substr(0, 17), "<SAVE FLIGHT PLAN") << h.Dump(0);
    Press("L2", 4);
    EXPECT_NE(h.DataLine(0, 4).find("FLIGHT PLAN SAVED"), std::string::npos) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 0).substr(0, 12), "@@@@@@@@@@@@") << h.Dump(0);

    const fs::path file = folder / "Routes" / "LFBDLFBI_1.Flp";
    CFltPlanAccess reader;
    ASSERT_TRUE(reader.ReadFlightPlan(file.string().c_str(), nullptr));
    ASSERT_EQ(reader.GetPlanCount(), 1);
    FlightPlanEntry entry{};
    ASSERT_TRUE(reader.GetPlanEntry(0, &entry));
    EXPECT_STREQ(entry.name, "ALPHA");
}

// RADIO NAV over the RADIO NAV page tests' navaids and runways, on the
// ground at 45N 0E: AAAA 09 (ILS IAA 110.70) 39 km east, CCCC 18 (another
// IAA, 111.30) 333 km north, BBBB 27 (IBB 109.90) 222 km north, DDDD 04
// (IDD 100.00) nearby.
const std::string kRadNavFolder = OSTREL_NAVDATA "/../../tests/fmgs/mcdu/pages/data/radnav";

struct RadioNavScript : McduScript {
    RadioNavScript() : McduScript(kRadNavFolder) {}

    static void SetUpTestSuite()
    {
        ClearNavTables();
        CRunwayManager runways;
        ASSERT_TRUE(runways.ReadDataBase((kRadNavFolder + "/runways.dat").c_str())) << runways.GetErrorText();
    }
    static void TearDownTestSuite() { ClearNavTables(); }

    void SetUp() override
    {
        StartOnGround();
        PlaceAt(45.0, 0.0);
        h.SetInput("phase-of-flight", 1);
    }

    // The database index of the nth runway whose ILS has the ident; -1 for
    // none (what the host is given while no database ILS is tuned).
    static std::int32_t RunwayOfIls(const char* ident, int nth)
    {
        if (ident == nullptr)
            return -1;
        std::int32_t list[20];
        const int count = CRunwayManager().FindByIlsIdent(ident, list, 20);
        return nth < count ? list[nth] : -2;
    }
};

// The ILS on 3L by ident, by ident and frequency, and by frequency alone:
// the ILS rows, the host's ILS (its runway and course) and the raw
// frequency the host tunes when no database ILS near the aircraft has it,
// which stays while the page shows it and goes with the next tuning or CLR.
TEST_F(RadioNavScript, IlsTuningReachesTheHost)
{
    struct Step {
        const char* entry;
        const char* ilsRow;  // ident/frequency
        const char* courseRow;
        const char* posted;
        const char* runwayIls;  // the host's ILS runway by its ILS ident and
        int nth;                // place in the ident's list; nullptr for none
        double rawFrequency;
        int rawValid;
    } const steps[] = {
        {"IAA", "IAA /110.70", " 90", "", "IAA", 0, 0.0, 0},
        {"/109.50", "    /109.50", " 90", "", nullptr, 0, 109.50, 1},
        // Refused or not found: the raw frequency stays tuned.
        {"/114.10", "    /109.50", " 90", "FORMAT ERROR", nullptr, 0, 109.50, 1},
        {"IBB", "    /109.50", " 90", "ILS OUT OF RANGE IBB", nullptr, 0, 109.50, 1},
        {"IAA/111.30", "IAA /111.30", "180", "", "IAA", 1, 0.0, 0},
        {"/110.70", "IAA /110.70", " 90", "", "IAA", 0, 0.0, 0},
        {"/109.50", "    /109.50", " 90", "", nullptr, 0, 109.50, 1},
        {"CLR", "--- /---.--", "[ ]", "", nullptr, 0, 0.0, 0},
        // The band's lowest frequency, IDD of DDDD 04 nearby.
        {"/100.00", "IDD /100.00", " 40", "", "IDD", 0, 0.0, 0},
        {"IAA", "IAA /110.70", " 90", "", "IAA", 0, 0.0, 0},
    };
    Press("RAD-NAV", 4);
    ASSERT_EQ(Page(), 23) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(0, 11), "--- /---.--") << h.Dump(0);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.entry);
        Enter(s.entry, "L3", 12);  // the host's ILS fields are sent every few frames
        EXPECT_EQ(h.DataLine(0, 2).substr(0, 11), s.ilsRow) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 3).substr(0, 3), s.courseRow) << h.Dump(0);
        EXPECT_EQ(h.Scratchpad(0).substr(0, std::strlen(s.posted)), s.posted) << h.Dump(0);
        EXPECT_EQ(ReadAt<std::int32_t>(h.Raw(), kGsFmsIlsNavaid), RunwayOfIls(s.runwayIls, s.nth));
        EXPECT_DOUBLE_EQ(ReadAt<double>(h.Raw(), kGsFmsManualIlsFrequency), s.rawFrequency);
        EXPECT_EQ(static_cast<int>(h.Raw()[kGsFmsManualIlsFrequencyValid]), s.rawValid);
        ClearMessage();
    }
}

// The stations the crew tunes on RADIO NAV while the host auto-tunes (IRS
// navigation valid): VOR 1 and its course, a VOR and an NDB picked from
// DUPLICATE NAMES, and CLR handing VOR 1 back to the host's station; the
// rows and the host's VOR, course, ADF and manual-tuning fields.
TEST_F(RadioNavScript, VorAndAdfTuningReachesTheHost)
{
    // The database index of the station with the ident and frequency (MHz
    // or kHz), -1 for none.
    const auto station = [](const char* ident, double frequency) {
        WayPointManager lookup;
        std::int32_t list[50];
        const int count = lookup.CountIdent(ident, list, 50);
        for (int i = 0; i < count; ++i) {
            NavAidRecord record{};
            if (lookup.GetByIndex(list[i], &record) && std::abs(record.frequency - frequency * 100.0) < 0.5)
                return list[i];
        }
        return -1;
    };
    const std::int32_t dupNorth = station("DUP", 110.20);
    const std::int32_t dupSouth = station("DUP", 110.40);
    const std::int32_t one = station("ONE", 114.00);
    const std::int32_t nbEast = station("NB", 412.0);
    ASSERT_TRUE(dupNorth >= 0 && dupSouth >= 0 && one >= 0 && nbEast >= 0);
    h.SetInput("irs-1-nav-valid", 1);
    h.SetInput("auto-tune-index-0", dupSouth);
    h.SetInput("auto-tune-index-1", one);

    struct Step {
        const char* entry;
        const char* key;
        const char* pick;  // the DUPLICATE NAMES line chosen, if any
        const char* vorRow;
        const char* courseRow;
        const char* adfRow;
        std::int32_t vor1;  // the host's fields
        int vor1Course;
        std::int32_t adf2;
        int manual1, manual2;
    } const steps[] = {
        {nullptr, nullptr, nullptr, "DUP /110.40  114.00/ONE", "[ ]                 [ ]", "--- /---.--  ---.--/---",
         dupSouth, 0, 0, 0, 0},
        {"ONE", "L1", nullptr, "ONE /114.00  114.00/ONE", "[ ]                 [ ]", "--- /---.--  ---.--/---",
         one, 0, 0, 1, 0},
        {"123", "L2", nullptr, "ONE /114.00  114.00/ONE", "123                 [ ]", "--- /---.--  ---.--/---",
         one, 123, 0, 1, 0},
        // DUP NORTH is listed first.
        {"DUP", "L1", "L1", "DUP /110.20  114.00/ONE", "123                 [ ]", "--- /---.--  ---.--/---",
         dupNorth, 123, 0, 1, 0},
        {"NB", "R5", "L2", "DUP /110.20  114.00/ONE", "123                 [ ]", "--- /---.--  412.00/NB ",
         dupNorth, 123, nbEast, 1, 1},
        {"CLR", "L1", nullptr, "DUP /110.40  114.00/ONE", "[ ]                 [ ]", "--- /---.--  412.00/NB ",
         dupSouth, 400, nbEast, 0, 1},
    };
    Press("RAD-NAV", 4);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.entry != nullptr ? s.entry : "none");
        if (s.entry != nullptr)
            Enter(s.entry, s.key, 4);
        if (s.pick != nullptr) {
            ASSERT_NE(h.Title(0).find("DUPLICATE NAMES"), std::string::npos) << h.Dump(0);
            Press(s.pick, 4);
        }
        h.Step(12);  // the host's fields are sent every few frames
        EXPECT_NE(h.Title(0).find("RADIO NAV"), std::string::npos) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0).substr(0, 23), s.vorRow) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 1).substr(0, 23), s.courseRow) << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 4).substr(0, 23), s.adfRow) << h.Dump(0);
        EXPECT_EQ(ReadAt<std::uint16_t>(h.Raw(), kGsFmsVorNavaid), static_cast<std::uint16_t>(s.vor1));
        EXPECT_EQ(ReadAt<std::uint16_t>(h.Raw(), kGsFmsVorCourse), s.vor1Course);
        EXPECT_EQ(ReadAt<std::uint16_t>(h.Raw(), kGsFmsAdfNavaid + 2), static_cast<std::uint16_t>(s.adf2));
        EXPECT_EQ(static_cast<int>(h.Raw()[kGsFmsManualTuning]), s.manual1);
        EXPECT_EQ(static_cast<int>(h.Raw()[kGsFmsManualTuning + 1]), s.manual2);
    }
}

}  // namespace
