// INIT B driven through the whole FMGC model the way the crew uses it: the
// ZFWCG/ZFW pair by fit and in pounds, the limits of the fit, the FUEL PLANNING
// handshake, and FUEL PRED's fuel-on-board source.
#include "PreflightPlanScript.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct InitBScript : PreflightPlanScript {};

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

struct InitBZfwEntryFollowsTheFitAndThePoundUnit : InitBScript,
                                                   ::testing::WithParamInterface<ZfwEntryOrder> {};

// The pair's order follows the fit (CG first, weight first on the data-link
// fits 10, 11 and 13), a weight typed in pounds is kept in tonnes, the limits
// are those of the selected fit (35 to 80 t on the A320 fits 10 to 13, 112
// to 182 t otherwise) and neither value is overwritten by the other or the "/".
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
            EXPECT_EQ(Message(), "") << h.Dump(0);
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

// The host's fit byte alone selects nothing: on fits without their own MCDU
// key records (5 and 6, unknown ones, none yet) the construction fit stays
// and an A330 weight is taken.
TEST_F(InitBScript, OtherFitsKeepTheA330Limits)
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
        SetHostOptions(c.fit, true);
        OpenInitB();
        Enter(c.entry, "R1");
        EXPECT_EQ(Message(), "") << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0).substr(12, 12), c.pair) << h.Dump(0);
        ClearMessage();
    }
}

// discontinuity; 3R starts the planning (the block shows dashes meanwhile),
// then asks BLOCK CONFIRM, and 3R again ends it on FUEL PREDICTION.
TEST_F(InitBScript, FuelPlanningHandshakeEndsOnFuelPrediction)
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

// FINAL typed as a time: the time stays as typed (0 to 90 minutes) and its
// fuel is that long at 7 t/h, short reserves too; a later time never costs less.
TEST_F(InitBScript, FinalTimeIsKeptWithTheFuelForIt)
{
    SetFit(8, true);
    BuildPlan();
    ClearDiscontinuity();
    OpenInitB();
    Enter("25.0/150.0", "R1");
    Enter("20.0", "R2");
    const struct {
        const char* entry;
        const char* shown;  // FINAL/TIME from column 0
    } cases[] = {
        {"/45", "  5.2 /0045"}, {"/20", "  2.3 /0020"}, {"/30", "  3.5 /0030"},
        {"/90", " 10.5 /0130"}, {"/5", "  0.6 /0005"},  {"/60", "  7.0 /0100"},
    };
    for (const auto& c : cases) {
        Enter(c.entry, "L5");
        h.Step(4);
        EXPECT_EQ(h.DataLine(0, 4).substr(0, 11), c.shown) << c.entry << "\n" << h.Dump(0);
        EXPECT_EQ(h.PlanPage().finalFuel.timeEntered, 1) << c.entry;
    }
}

// FUEL PRED in cruise: 3R takes the fuel-on-board source (FF, FQ or both,
// either order) and a fuel on board; an unknown source keeps the last one.
TEST_F(InitBScript, FuelPredTakesTheFuelOnBoardSource)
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
    // The flight's messages so far; the queue holds five at most.
    for (int i = 0; i < 5 && !Message().empty(); ++i)
        ClearMessage();
    ASSERT_EQ(Message(), "") << h.Dump(0);

    struct Case {
        const char* entry;
        const char* shown;  // FOB/source
        const char* message;
    } const cases[] = {
        {"/FQ", "-----/FQ   ", ""},
        {"/FF+FQ", "-----/FF+FQ", ""},
        {"/FF", "-----/FF   ", ""},
        {"/XX", "-----/FF   ", "FORMAT ERROR"},
        {"/FQ+FF", "-----/FF+FQ", ""},
        {"40.0", " 40.0/FF+FQ", ""},
        // Six places end against the "/".
        {"111.0", "111.0/FF+FQ", ""},
    };
    for (const Case& c : cases) {
        Enter(c.entry, "R3");
        EXPECT_EQ(h.DataLine(0, 2).substr(13, 11), c.shown) << c.entry << "\n" << h.Dump(0);
        EXPECT_EQ(Message(), c.message) << c.entry << "\n" << h.Dump(0);
        ClearMessage();
    }
}

// Each refused ZFW shows its own message once the crew has cleared the one
// before, the same message again included; a ZFW then taken shows none.
TEST_F(InitBScript, EveryRefusedZfwShowsItsMessageAfterTheCrewsClr)
{
    SetFit(8, true);
    BuildPlan();
    OpenInitB();
    struct Case {
        const char* entry;
        const char* message;
    } const cases[] = {
        {"ABC", "FORMAT ERROR"},
        {"60.0", "ENTRY OUT OF RANGE"},  // read as a CG
        {"/100.0", "ENTRY OUT OF RANGE"},
        {"ABC", "FORMAT ERROR"},
        {"25.0/150.0", ""},
    };
    for (const Case& c : cases) {
        Enter(c.entry, "R1");
        EXPECT_EQ(Message(), c.message) << c.entry << "\n" << h.Dump(0);
        ClearMessage();
    }
    EXPECT_EQ(h.DataLine(0, 0).substr(12, 12), " 25.0/ 150.0") << h.Dump(0);
}

// FUEL PRED in cruise over the plan INIT A and F-PLN built: the AT row is the
// plan's destination with the time and EFOB the F-PLN shows for it, on the
// A330 page and on the A320 page of fit 11.
struct FuelPredPage {
    const char* name;
    std::int32_t fit;
    const char* zfw;
    const char* label;
};

void PrintTo(const FuelPredPage& page, std::ostream* out) { *out << page.name; }

struct FuelPredAtRowIsTheDestinationOfThePlan : InitBScript, ::testing::WithParamInterface<FuelPredPage> {};

TEST_P(FuelPredAtRowIsTheDestinationOfThePlan, TimeAndEfobAsOnFpln)
{
    const FuelPredPage& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(CruiseOverThePlan(c.fit, c.zfw, true));
    const Destination dest = FplnDestination();
    Press("FUEL-PRED", 4);
    EXPECT_EQ(h.LabelLine(0, 0), c.label) << h.Dump(0);
    const std::string line = h.DataLine(0, 0);
    EXPECT_EQ(line.substr(0, 19), "LFBI     " + dest.time + "     ") << h.Dump(0);
    // F-PLN shows whole tonnes from 10 t on; the 20.0 t of block fuel are burning.
    const double efob = std::atof(line.substr(19).c_str());
    EXPECT_GE(efob, dest.efob) << h.Dump(0);
    EXPECT_LT(efob, dest.efob + 1.05) << h.Dump(0);
    EXPECT_LT(efob, 20.0) << h.Dump(0);
}

const FuelPredPage kFuelPredPages[] = {
    {"A330", 8, "25.0/150.0", " AT      UTC        EFOB "},
    {"A320", 11, "60.0/25.0", " AT      TIME       EFOB "},
};

INSTANTIATE_TEST_SUITE_P(Fits, FuelPredAtRowIsTheDestinationOfThePlan, ::testing::ValuesIn(kFuelPredPages),
                         [](const ::testing::TestParamInfo<FuelPredPage>& info) { return info.param.name; });

// The INIT key in cruise shows INIT A as it stands, whatever page was on the
// screen (INIT B left there since the ground, PROG, F-PLN); in flight its keys
// change nothing.
TEST_F(InitBScript, InitKeyInCruiseShowsInitAAndTakesNoEntry)
{
    ASSERT_NO_FATAL_FAILURE(CruiseOverThePlan(8, "25.0/150.0"));
    ASSERT_EQ(Page(), McduPageId::kInitB) << h.Dump(0);
    for (const char* before : {"", "PROG", "F-PLN"}) {
        SCOPED_TRACE(before[0] != 0 ? before : "INIT B");
        if (before[0] != 0)
            Press(before, 4);
        Press("INIT", 4);
        ASSERT_EQ(Page(), McduPageId::kInitA) << h.Dump(0);
        EXPECT_NE(h.Title(0).find("INIT"), std::string::npos) << h.Dump(0);
        EXPECT_EQ(h.Title(0).find("INIT B"), std::string::npos) << h.Dump(0);
        EXPECT_EQ(h.LabelLine(0, 0), "CO ROUTE         FROM/TO ") << h.Dump(0);
        EXPECT_EQ(h.DataLine(0, 0).substr(15, 9), "LFBD/LFBI") << h.Dump(0);
        EXPECT_EQ(h.LabelLine(0, 4).substr(0, 10), "COST INDEX") << h.Dump(0);
        EXPECT_EQ(h.LabelLine(0, 5).substr(0, 11), "CRZ FL/TEMP") << h.Dump(0);
        Enter("80", "L5");
        EXPECT_EQ(h.DataLine(0, 4).substr(0, 3), "@@@") << "no entry in flight\n" << h.Dump(0);
    }
}

}  // namespace
