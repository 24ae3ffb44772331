// DEPARTURE, ARRIVAL, PERF TAKE OFF, PERF APPROACH and the wind history
// driven through the whole FMGC model as the crew uses them, over the sample
// data (LFBO 499 ft with the ILS 14R, LFMN 12 ft).
#include "McduScriptFixture.h"

#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "shm/GenericSimLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTakeOffPage = 18;
constexpr int kApproachPage = 22;

// The text of a data line from a column on, without the trailing blanks.
std::string Field(const std::string& line, std::size_t column)
{
    if (column >= line.size()) return {};
    std::string s = line.substr(column);
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string{} : s.substr(0, end + 1);
}

struct McduPagesIIScript : McduScript {
    static void SetUpTestSuite() { LoadHostAirports(); }
    static void TearDownTestSuite() { ClearHostAirports(); }

    void SetUp() override
    {
        StartOnGround();
        PlaceAt(43.6350, 1.3678);  // LFBO
        h.SetInput("phase-of-flight", 1);
    }
    void CityPair()
    {
        Press("INIT");
        Enter("LFBO/LFMN", "R1", 20);
        // Back on INIT A the pair is checked and the airports' data taken.
        Press("INIT", 4);
    }
};

// THR RED/ACC on PERF TAKE OFF stays between the origin elevation + 400 ft
// and + 31,000 ft, the acceleration never below the thrust reduction, and
// both under the host's take-off cap.
TEST_F(McduPagesIIScript, TakeOffThrRedAccIsHeldWithinItsLimits)
{
    WriteAt<double>(h.Raw(), kGsTakeoffAltitudeCap, 400.0);  // 40,000 ft: no cap
    CityPair();
    Press("PERF", 4);
    ASSERT_EQ(Page(), kTakeOffPage) << h.Dump(0);
    // A new origin sets all three to its elevation + 1500 ft (1999 ft shown
    // in steps of 10 ft, cut down).
    EXPECT_EQ(Field(h.DataLine(0, 4), 0), "1990/1990           1990") << h.Dump(0);

    struct Case {
        const char* entry;
        const char* shown;
    } const cases[] = {
        {"CLR", "1500/1500"},           // the defaults, the elevation not added
        {"100/200", "890/890"},         // both raised to 499 + 400 ft
        {"40000/40000", "31490/31490"}, // both lowered to 499 + 31,000 ft
        {"2000", "2000/2000"},          // the acceleration follows the reduction up
        {"/3000", "1500/3000"},
        {"/100", "1500/1500"},          // never below the reduction
        {"3000/2500", "3000/3000"},
    };
    for (const Case& c : cases) {
        Enter("CLR", "L5");
        if (std::string(c.entry) != "CLR") Enter(c.entry, "L5");
        EXPECT_EQ(Field(h.DataLine(0, 4), 0).substr(0, std::string(c.shown).size() + 1), std::string(c.shown) + " ")
            << c.entry << "\n"
            << h.Dump(0);
    }

    // The host's cap (hundreds of feet) brings both down.
    WriteAt<double>(h.Raw(), kGsTakeoffAltitudeCap, 10.0);
    Enter("3000/4000", "L5");
    EXPECT_EQ(Field(h.DataLine(0, 4), 0).substr(0, 10), "1000/1000 ") << h.Dump(0);
}

// MDA and DH on PERF APPROACH: each entry clears the other; the MDA stays
// between the destination elevation and 5000 ft, a DH above 700 ft is
// refused, "NO" is a DH of zero. A refused entry keeps what was set.
TEST_F(McduPagesIIScript, ApproachMdaAndDhRules)
{
    CityPair();
    h.SetInput("phase-of-flight", 6);
    Press("INIT");
    Press("PERF", 4);
    ASSERT_EQ(Page(), kApproachPage) << h.Dump(0);
    EXPECT_EQ(Field(h.DataLine(0, 1), 19), "[  ]") << h.Dump(0);

    struct Case {
        const char* entry;
        const char* key;
        const char* mda;
        const char* dh;
    } const cases[] = {
        {"400", "R2", "400", "[  ]"},
        {"NO", "R3", "[  ]", "NO"},       // a DH clears the MDA
        {"6000", "R2", "5000", "[  ]"},   // an MDA clears the DH; capped at 5000 ft
        {"5", "R2", "12", "[  ]"},        // raised to the LFMN elevation
        {"200", "R3", "[  ]", "200"},
        {"800", "R3", "[  ]", "200"},     // refused: the DH set before stays
        {"250", "R2", "250", "[  ]"},
        {"ABC", "R2", "250", "[  ]"},     // refused: the MDA set before stays
    };
    for (const Case& c : cases) {
        Enter(c.entry, c.key);
        h.SetClearScratchpad(0, true);
        h.Step(2);
        h.SetClearScratchpad(0, false);
        h.Step(2);
        EXPECT_EQ(Field(h.DataLine(0, 1), 19), c.mda) << c.entry << " " << c.key << "\n" << h.Dump(0);
        EXPECT_EQ(Field(h.DataLine(0, 2), 19), c.dh) << c.entry << " " << c.key << "\n" << h.Dump(0);
    }
}

// INSERT of a departure whose first leg goes to a fix far enough from the
// runway: the V2 point (named by its altitude, runway elevation + 131 m)
// follows the runway, and the runway's ILS is tuned. A SID that starts with
// an altitude leg gets no V2 point.
TEST_F(McduPagesIIScript, DepartureInsertAddsTheV2PointAndTunesTheIls)
{
    namespace fs = std::filesystem;
    const fs::path sids = fs::temp_directory_path() / ("v2sids_" + std::to_string(getpid()) + ".dat");
    std::ofstream(sids) << "SIDs\n[LFBO/GAI1X/RW14R/GAI]\n"
                           "1,SID,10,GAI,43.9541,1.8242,DEP,TF,R,0,0,0,0,0,0,0,+,5000,0,0\n";

    struct Case {
        const char* sidFile;
        const char* sid;
        const char* rowAfterRunway;
    } const cases[] = {
        // 14R: 148.7 m + 131 m = 917 ft, named in tens of feet.
        {sids.c_str(), "GAI1X", "910"},
        // GAI5B starts with a climb to 1600 ft on the runway heading.
        {OSTREL_NAVDATA "/sids.dat", "GAI5B", "1600"},
    };
    for (const Case& c : cases) {
        FmgcHarness run;
        ASSERT_TRUE(run.ModelInitialised());
        SafeStrCopy(reinterpret_cast<char*>(run.Raw() + kGsSidFile), c.sidFile, kGsSettingsSlotSize);
        run.PowerUp();
        run.SetInput("on-ground", 1);
        run.SetInput("present-latitude", 43.6350);
        run.SetInput("present-longitude", 1.3678);
        run.SetInput("phase-of-flight", 1);
        auto press = [&run](const char* key, int frames) {
            run.Press(0, key);
            run.Step(frames);
        };
        press("INIT", 2);
        run.SetScratchpad(0, "LFBO/LFMN");
        run.Press(0, "R1");
        run.SetScratchpad(0, "");
        run.Step(20);
        press("F-PLN", 20);
        press("L1", 2);   // LAT REV at the origin
        press("L1", 10);  // DEPARTURE
        press("L4", 10);  // ILS14R
        EXPECT_NE(run.DataLine(0, 1).find(c.sid), std::string::npos) << c.sid << "\n" << run.Dump(0);
        press("L2", 30);
        press("R6", 30);  // INSERT
        ASSERT_EQ(run.Fmc().GetMcdu1PageId(), 26) << c.sid << "\n" << run.Dump(0);
        EXPECT_EQ(Field(run.DataLine(0, 0), 0).substr(0, 8), "LFBO14R ") << c.sid << "\n" << run.Dump(0);
        const std::string next = Field(run.DataLine(0, 1), 0);
        EXPECT_EQ(next.substr(0, next.find_first_of(" }")), c.rowAfterRunway) << c.sid << "\n" << run.Dump(0);

        // The departure runway's ILS, tuned without the crew.
        press("RAD-NAV", 4);
        EXPECT_EQ(Field(run.DataLine(0, 2), 0), "TBS /110.70") << c.sid << "\n" << run.Dump(0);
        EXPECT_EQ(Field(run.DataLine(0, 3), 0), "142") << c.sid << "\n" << run.Dump(0);
    }
    std::error_code ignored;
    fs::remove(sids, ignored);
}

// ARRIVAL to LFBO: the ILS approach puts its CF point before the runway and
// its missed approach after it; a STAR without transitions takes "NONE" as
// its transition at once, one with transitions waits for the crew's choice.
TEST_F(McduPagesIIScript, ArrivalIlsApproachGivesItsCfPointAndMissedApproach)
{
    SafeStrCopy(reinterpret_cast<char*>(h.Raw() + kGsStarFile), OSTREL_NAVDATA "/stars.dat", kGsSettingsSlotSize);
    SafeStrCopy(reinterpret_cast<char*>(h.Raw() + kGsMappFile), OSTREL_NAVDATA "/mapp.dat", kGsSettingsSlotSize);
    h.SetInput("present-latitude", 43.6653);  // at LFMN
    h.SetInput("present-longitude", 7.2150);
    Press("INIT");
    Enter("LFMN/LFBO", "R1", 20);
    Press("F-PLN", 20);
    ASSERT_EQ(Field(h.DataLine(0, 5), 0).substr(0, 5), "LFBO ") << h.Dump(0);
    Press("L6", 4);   // LAT REV at the destination
    Press("R1", 10);  // ARRIVAL
    ASSERT_EQ(Field(h.DataLine(0, 4), 0).substr(0, 8), "{ILS14R ") << h.Dump(0);
    Press("L5", 10);
    EXPECT_EQ(Field(h.DataLine(0, 0), 0).substr(0, 6), "ILS14R") << h.Dump(0);

    // MEN3N has the transitions GAI and TOU: none is chosen for the crew.
    Press("L4", 30);
    EXPECT_EQ(Field(h.DataLine(0, 0), 0), "ILS14R     NONE    MEN3N") << h.Dump(0);
    EXPECT_EQ(Field(h.DataLine(0, 1), 20), "----") << h.Dump(0);
    EXPECT_EQ(Field(h.DataLine(0, 2), 19), "GAI}") << h.Dump(0);
    EXPECT_EQ(Field(h.DataLine(0, 3), 19), "TOU}") << h.Dump(0);
    // Erased and chosen again with GAI7N, which has none: "NONE" is taken
    // at once.
    Press("L6", 30);
    Press("R1", 10);
    Press("L5", 10);
    Press("L3", 30);
    EXPECT_EQ(Field(h.DataLine(0, 0), 0), "ILS14R     NONE    GAI7N") << h.Dump(0);
    EXPECT_EQ(Field(h.DataLine(0, 1), 20), "NONE") << h.Dump(0);
    ASSERT_NE(h.DataLine(0, 5).find("INSERT*"), std::string::npos) << h.Dump(0);
    Press("R6", 30);
    ASSERT_EQ(Page(), 26) << h.Dump(0);

    // The plan slot by slot: the first row of each line-by-line scroll.
    std::vector<std::string> idents;
    for (int i = 0; i < 16; ++i) {
        const std::string row = Field(h.DataLine(0, 0), 0);
        idents.push_back(row.substr(0, row.find(' ')));
        Press("SLEW-FORWARD", 4);
    }
    const auto at = [&idents](const char* ident) {
        return std::find(idents.begin(), idents.end(), ident) - idents.begin();
    };
    std::string plan;
    for (const std::string& ident : idents)
        plan += ident + ",";
    const auto runway = at("LFBO14R");
    ASSERT_LT(runway, static_cast<long>(idents.size())) << plan;
    EXPECT_EQ(at("CF14R") + 1, runway) << plan;
    ASSERT_LT(runway + 3, static_cast<long>(idents.size())) << plan;
    // The missed approach of mapp.dat: TOE, then GAI.
    EXPECT_EQ(idents[runway + 1], "TOE") << plan;
    EXPECT_EQ(idents[runway + 2], "GAI") << plan;
}

// Before any flight has ended, HISTORY WIND (from CLIMB WIND in preflight)
// holds three default winds; INSERT copies them into the climb winds.
TEST_F(McduPagesIIScript, HistoryWindDefaultsGoIntoTheClimbWinds)
{
    Press("INIT");
    Press("R5");
    ASSERT_EQ(Page(), 61) << h.Dump(0);
    const char* const winds[] = {"230^/020/FL050", "235^/028/FL150", "235^/033/FL250"};
    EXPECT_EQ(h.DataLine(0, 0).find(winds[0]), std::string::npos) << h.Dump(0);
    Press("R1", 4);
    ASSERT_EQ(Page(), 64) << h.Dump(0);
    for (int row = 0; row < 3; ++row)
        EXPECT_NE(h.DataLine(0, row).find(winds[row]), std::string::npos) << row << "\n" << h.Dump(0);
    EXPECT_EQ(Field(h.DataLine(0, 3), 0), "") << h.Dump(0);

    Press("R6", 4);
    ASSERT_EQ(Page(), 61) << h.Dump(0);
    for (int row = 0; row < 3; ++row)
        EXPECT_NE(h.DataLine(0, row).find(winds[row]), std::string::npos) << row << "\n" << h.Dump(0);
}

// At the end of a flight (the host's phase DONE and out of it again) the
// descent winds become the history winds of the next flight.
TEST_F(McduPagesIIScript, DescentWindsBecomeTheHistoryWindsAfterTheFlight)
{
    Press("INIT");
    Press("R5");
    Press("R5");
    Press("R5");
    ASSERT_EQ(Page(), 62) << h.Dump(0);
    Enter("300/50/FL100", "L1");
    const std::string descent = Field(h.DataLine(0, 0), 0);
    ASSERT_NE(descent.find("FL100"), std::string::npos) << h.Dump(0);

    WriteAt<std::int32_t>(h.Raw(), kGsFmgsPhase, 8);
    h.Step(4);
    WriteAt<std::int32_t>(h.Raw(), kGsFmgsPhase, 1);
    h.Step(4);
    Press("INIT");
    Press("R5");
    Press("R1", 4);
    ASSERT_EQ(Page(), 64) << h.Dump(0);
    EXPECT_EQ(Field(h.DataLine(0, 0), 0), descent) << h.Dump(0);
    EXPECT_EQ(h.Dump(0).find("230^/020/FL050"), std::string::npos) << h.Dump(0);
}

}  // namespace
