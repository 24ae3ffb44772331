// PERF TAKE OFF and PERF APPROACH driven through the whole FMGC model as the
// crew uses them: THR RED/ACC limits, MDA and DH.
#include "LfboToLfmnScript.h"

#include "shm/FmgcLayout.h"

#include <gtest/gtest.h>

namespace {

struct PerfTakeOffApproachScript : LfboToLfmnScript {};

// THR RED/ACC on PERF TAKE OFF stays between the origin elevation + 400 ft
// and + 31,000 ft, the acceleration never below the thrust reduction, and
// both under the host's take-off cap.
TEST_F(PerfTakeOffApproachScript, TakeOffThrRedAccIsHeldWithinItsLimits)
{
    WriteAt<double>(h.Raw(), kGsTakeoffAltitudeCap, 400.0);  // 40,000 ft: no cap
    CityPair();
    Press("PERF", 4);
    ASSERT_EQ(Page(), McduPageId::kTakeOff) << h.Dump(0);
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

// FLAPS/THS on PERF TAKE OFF (3R): a flap lever position 0 to 3 and a THS
// of UP or DN and its degrees are taken, shown and handed to the host; any
// other part refuses the whole entry, which keeps what was set.
TEST_F(PerfTakeOffApproachScript, TakeOffFlapsAndThsAreCheckedBeforeTheyAreTaken)
{
    CityPair();
    Press("PERF", 4);
    ASSERT_EQ(Page(), McduPageId::kTakeOff) << h.Dump(0);
    EXPECT_EQ(h.DataLine(0, 2).substr(15, 9), "[ ]/[ ]  ") << h.Dump(0);
    struct Case {
        const char* entry;
        const char* message;
        const char* shown;  // data row 2, columns 15..23
        std::int32_t hostFlaps;
    } const cases[] = {
        {"2/UP1.0", "", " 2 /UP1.0", 3},
        {"ABC", "FORMAT ERROR", " 2 /UP1.0", 3},
        {"4", "FORMAT ERROR", " 2 /UP1.0", 3},
        {"1/ABC", "FORMAT ERROR", " 2 /UP1.0", 3},
        {"/UP", "FORMAT ERROR", " 2 /UP1.0", 3},
        {"/DN0.5", "", " 2 /DN0.5", 3},
        {"3", "", " 3 /DN0.5", 4},
        {"0/UP2", "", " 0 /UP2  ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Enter(c.entry, "R3", 4);
        EXPECT_EQ(Message(), c.message) << h.Dump(0);
        ClearMessage();
        EXPECT_EQ(h.DataLine(0, 2).substr(15, 9), c.shown) << h.Dump(0);
        EXPECT_EQ(ReadAt<std::int32_t>(h.Raw(), kGsFmsTakeOffFlaps), c.hostFlaps);
    }
}

// MDA and DH on PERF APPROACH: each entry clears the other; the MDA stays
// between the destination elevation and 5000 ft, a DH above 700 ft is
// refused, "NO" is a DH of zero. A refused entry keeps what was set.
TEST_F(PerfTakeOffApproachScript, ApproachMdaAndDhRules)
{
    CityPair();
    h.SetInput("phase-of-flight", 6);
    Press("INIT");
    Press("PERF", 4);
    ASSERT_EQ(Page(), McduPageId::kApproach) << h.Dump(0);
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

}  // namespace
