// DEPARTURE and ARRIVAL driven through the whole FMGC model: the inserted
// procedures' points in the plan and the ILS tuned.
#include "LfboToLfmnScript.h"

#include <gtest/gtest.h>

namespace {

struct ProcedureInsertScript : LfboToLfmnScript {};

// INSERT of a departure whose first leg goes to a fix far enough from the
// runway: the V2 point (named by its altitude, runway elevation + 131 m)
// follows the runway, and the runway's ILS is tuned. A SID that starts with
// an altitude leg gets no V2 point.
TEST_F(ProcedureInsertScript, DepartureInsertAddsTheV2PointAndTunesTheIls)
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
        ASSERT_EQ(run.Fmc().GetMcdu1PageId(), McduPageId::kFlightPlan) << c.sid << "\n" << run.Dump(0);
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
TEST_F(ProcedureInsertScript, ArrivalIlsApproachGivesItsCfPointAndMissedApproach)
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
    ASSERT_EQ(Page(), McduPageId::kFlightPlan) << h.Dump(0);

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

// ARRIVAL to LFBO after a raw ILS frequency was tuned on RADIO NAV far from
// it (no database ILS near the aircraft has it): the ILS approach is checked
// against the frequency, not against the blank ident RADIO NAV keeps.
TEST_F(ProcedureInsertScript, ArrivalIlsAfterARawFrequencyIsCheckedAgainstTheFrequency)
{
    const struct {
        const char* tuned;
        bool mismatch;
    } cases[] = {{"/110.70", false}, {"/110.90", false}, {"/111.30", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tuned);
        FmgcHarness run;
        ASSERT_TRUE(run.ModelInitialised());
        run.PowerUp();
        run.SetInput("on-ground", 1);
        run.SetInput("present-latitude", 43.6653);  // at LFMN
        run.SetInput("present-longitude", 7.2150);
        run.SetInput("phase-of-flight", 1);
        auto press = [&run](const char* key, int frames) {
            run.Press(0, key);
            run.Step(frames);
        };
        auto enter = [&](const char* text, const char* key, int frames) {
            run.SetScratchpad(0, text);
            press(key, frames);
            run.SetScratchpad(0, "");
            run.Step(2);
        };
        press("INIT", 2);
        enter("LFMN/LFBO", "R1", 20);
        press("RAD-NAV", 4);
        enter(c.tuned, "L3", 4);
        ASSERT_EQ(Field(run.DataLine(0, 2), 0), std::string("    ") + c.tuned) << run.Dump(0);
        press("F-PLN", 20);
        press("L6", 4);   // LAT REV at the destination
        press("R1", 10);  // ARRIVAL
        ASSERT_EQ(Field(run.DataLine(0, 4), 0).substr(0, 8), "{ILS14R ") << run.Dump(0);
        press("L5", 10);
        EXPECT_EQ(Field(run.DataLine(0, 0), 0).substr(0, 6), "ILS14R") << run.Dump(0);
        EXPECT_EQ(run.Scratchpad(0) == "RNWY MISMATCH", c.mismatch) << run.Dump(0);
    }
}

}  // namespace
