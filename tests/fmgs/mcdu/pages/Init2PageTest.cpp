// INIT B: the ZFW/ZFWCG order by aircraft fit and the weight unit, the
// FUEL PLANNING handshake, BLOCK, the trip wind on the cruise waypoints, the
// frozen page with the engines running, and the SEC instance.
#include "fmgs/mcdu/pages/Init2Page.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

using namespace McduKey;

// The trip wind and the waypoint winds are held in metres per second, while the entries and the
// screen use knots.
constexpr double kKnot = kMetresPerSecondPerKnot;

class Init2PageTest : public PerfPageFixture {
protected:
    // The two pages share one block, route and manager; what sets them apart is the flag given to
    // Links and the page id passed on each update.
    CInit2Page initB;
    CInit2Page secInitB;

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(initB.Initialise(shm.get(), Links()));
        ASSERT_TRUE(secInitB.Initialise(shm.get(), Links(true)));
        initB.SetPlanManagers(route.get(), manager.get());
        secInitB.SetPlanManagers(route.get(), manager.get());
        SetFit(8, true);
    }

    // The fit, the weight unit and the limit set are changed together. With the fit written but
    // the old limit set still selected, an entry could be read in one fit's order and checked
    // against another's range.
    void SetFit(int fit, bool kilograms)
    {
        WriteAt<std::int32_t>(shm->raw, kGsAircraftOption, fit);
        shm->raw[kGsUnitsOption] = kilograms ? 1 : 0;
        CMcduBasePage::SelectLimitSet(fit);
    }
    int Press(int key, const char* text) { return PerfPageFixture::Press(initB, key, text, McduPageId::kInitB); }
    int Frame() { return PerfPageFixture::Frame(initB, McduPageId::kInitB); }
    // Marks a zero-fuel weight of 150 t as entered without going through 1R, so the CG and the
    // weights block stay as they were.
    void EnterZfw()
    {
        page->zfwEntry.valid = 1;
        page->zfwEntry.value = 150.0;
    }
};

// The same text means different things by fit: a lone "60.0" is a CG out of range on fit 8 but a
// weight of 60 t on fit 11. In pounds the entry is in thousands, so 300.0 is stored as 136.08 t.
TEST_F(Init2PageTest, ZfwEntryOrderFollowsTheFitAndTheWeightUnit)
{
    struct Case {
        int fit;
        bool kilograms;
        const char* entry;
        bool zfwSet;
        double zfw;  // t
        bool cgSet;
        double cg;
        const char* posted;
        const char* shown;  // the ZFW field as shown again, and what follows it
    };
    const Case cases[] = {
        // CG first: a weight alone after the slash, in pounds.
        {8, false, "/300.0", true, 136.08, false, 0.0, "", " 300.0"},
        {8, true, "25.0/150.0", true, 150.0, true, 25.0, "", " 150.0"},
        {8, true, "25.0", false, 0.0, true, 25.0, "", "@@@.@ "},
        // Read as a CG, beyond its range of 8 to 35.
        {8, true, "60.0", false, 0.0, false, 0.0, "OUT OF RANGE", "@@@.@ "},
        // Weight first on the data-link fits.
        {11, true, "60.0/25.0", true, 60.0, true, 25.0, "", " 60.0/"},
        {11, true, "/25.0", false, 0.0, true, 25.0, "", "@@@.@/"},
        {11, true, "60.0", true, 60.0, false, 0.0, "", " 60.0/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Renew();
        // A new page is built for each case, after Renew, so that it starts on the current records
        // and carries nothing over from the case before.
        CInit2Page p;
        ASSERT_TRUE(p.Initialise(shm.get(), Links()));
        p.SetPlanManagers(route.get(), manager.get());
        SetFit(c.fit, c.kilograms);
        PerfPageFixture::Press(p, kR1, c.entry, McduPageId::kInitB);
        EXPECT_EQ(page->zfwEntry.valid != 0, c.zfwSet);
        EXPECT_EQ(page->zfwCgEntry.valid != 0, c.cgSet);
        if (c.zfwSet) {
            EXPECT_NEAR(page->zfwEntry.value, c.zfw, 0.005);
            // The entry keeps tonnes and the weights block kilograms, so an entry of 150.0 must
            // give 150000 there.
            EXPECT_DOUBLE_EQ(page->weightsBlock.zfw, page->zfwEntry.value * 1000.0);
        }
        if (c.cgSet) {
            EXPECT_DOUBLE_EQ(page->zfwCgEntry.value, c.cg);
        }
        EXPECT_EQ(Posted(), c.posted);
        PerfPageFixture::Frame(p, McduPageId::kInitB);
        // With the weight first its field starts at column 14, otherwise at column 18. Six places
        // are read so that the slash, or the blank after the boxes, is checked too.
        const int column = c.fit == 11 ? 14 : 18;
        EXPECT_EQ(DataAt(0, column, 6), c.shown);
        EXPECT_EQ(Label(0).substr(15, 9), c.fit == 11 ? "ZFW/ZFWCG" : "ZFWCG/ZFW");
    }
}

// The ZFWCG/ZFW pair as shown from column 12 to the end of the line: each
// value whole whatever its width (a weight of 100 or more in the display
// unit takes six places, the boxes fewer than a value), the "/" between.
TEST_F(Init2PageTest, ZfwPairKeepsBothValuesWhole)
{
    struct Case {
        int fit;
        bool kilograms;
        bool zfwValid;
        double zfw;  // t
        bool cgValid;
        const char* pair;
    };
    // Fits 8 and 12 put the CG first, and fits 10, 11 and 13 the weight. 60 t is 132.3 thousand
    // pounds, which needs one more digit than 60.0 and must not push the slash or the CG out of
    // place.
    const Case cases[] = {
        // CG first.
        {8, true, false, 0.0, false, " @@.@/@@@.@ "},
        {8, true, true, 150.0, false, " @@.@/ 150.0"},
        {8, true, false, 0.0, true, " 25.0/@@@.@ "},
        {8, true, true, 150.0, true, " 25.0/ 150.0"},
        {12, true, true, 60.0, true, " 25.0/ 60.0 "},
        // Weight first.
        {11, true, false, 0.0, false, "  @@@.@/@@.@"},
        {11, true, true, 60.0, false, "   60.0/@@.@"},
        {11, true, false, 0.0, true, "  @@@.@/25.0"},
        {11, true, true, 60.0, true, "   60.0/25.0"},
        {13, false, true, 60.0, true, "  132.3/25.0"},
        {10, false, true, 60.0, false, "  132.3/@@.@"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fit " << c.fit << " " << c.pair);
        SetFit(c.fit, c.kilograms);
        page->zfwEntry.valid = c.zfwValid ? 1 : 0;
        page->zfwEntry.value = c.zfw;
        page->zfwCgEntry.valid = c.cgValid ? 1 : 0;
        // The CG value is written even in the cases that leave it unmarked, so the boxes there
        // show that the valid mark decides what is drawn, not the value.
        page->zfwCgEntry.value = 25.0;
        BlankScreen();
        Frame();
        EXPECT_EQ(DataAt(0, 12, 12), c.pair);
    }
}

// The test plays the planner's part. 3R moves the state from 0 to 1, the test then sets 2 for
// planning in progress and 3 for a result ready, and a second 3R takes the result and returns the
// state to 0. The title state goes to 2 meanwhile and ends at 1.
TEST_F(Init2PageTest, FuelPlanningHandshakeEndsWithThePlannedBlock)
{
    EnterZfw();
    Frame();
    EXPECT_EQ(Data(2).substr(13, 11), "  PLANNING}");
    EXPECT_EQ(Title().find("INIT") != std::string::npos, true);

    Press(kR3, "");
    EXPECT_EQ(page->fuelPlanningState, 1);
    EXPECT_EQ(initB.GetTitleState(), 2);
    Frame();
    EXPECT_NE(Title().find("INIT FUEL PLANING"), std::string::npos);

    // Still being planned: the block shows dashes and 3R waits.
    page->fuelPlanningState = 2;
    Frame();
    EXPECT_EQ(DataAt(1, 18, 5), "---.-");
    Press(kR3, "");
    EXPECT_EQ(initB.GetTitleState(), 2);

    page->fuelPlanningState = 3;
    page->requiredFuel = 42300.0;
    Frame();
    EXPECT_EQ(DataAt(1, 18, 5), " 42.3");
    EXPECT_EQ(Data(2).substr(14, 10), "  CONFIRM*");
    // Confirming copies the required 42300 kg into the block fuel and marks the block as entered,
    // which is why 42.3 is still shown once the handshake is over.
    Press(kR3, "");
    EXPECT_EQ(page->fuelPlanningState, 0);
    EXPECT_EQ(initB.GetTitleState(), 1);
    EXPECT_DOUBLE_EQ(page->blockFuel, 42300.0);
    EXPECT_EQ(page->blockFuelEntry.valid, 1);
    Frame();
    EXPECT_NE(Title().find("INIT FUEL PREDICTION"), std::string::npos);
    EXPECT_EQ(DataAt(1, 18, 5), " 42.3");
}

// State 4 stands for a refusal: 3R puts the title state at 1 but leaves the 4 in place, so the
// page does not start a new request by the same key press.
TEST_F(Init2PageTest, RefusedPlanningReturnsToFuelPrediction)
{
    EnterZfw();
    page->fuelPlanningState = 4;
    Press(kR3, "");
    EXPECT_EQ(initB.GetTitleState(), 1);
    EXPECT_EQ(page->fuelPlanningState, 4);
}

// With no zero-fuel weight entered, 3R must change neither the planning state nor the title state,
// and the prompt is not drawn.
TEST_F(Init2PageTest, PlanningNeedsZfwAndNoDiscontinuity)
{
    Press(kR3, "");
    EXPECT_EQ(page->fuelPlanningState, 0);
    EXPECT_EQ(initB.GetTitleState(), 0);
    EXPECT_EQ(Data(2).find("PLANNING"), std::string::npos);
}

// The same "20.0" is ignored before the zero-fuel weight is there and taken after it, as 20000 kg,
// and taking it also moves the title state to 1.
TEST_F(Init2PageTest, BlockNeedsZfwAndOneTonneCountsAsNotEntered)
{
    Press(kR2, "20.0");
    EXPECT_EQ(page->blockFuelEntry.valid, 0);
    EXPECT_EQ(page->blockFuel, 0.0);

    EnterZfw();
    Press(kR2, "20.0");
    EXPECT_EQ(page->blockFuelEntry.valid, 1);
    EXPECT_DOUBLE_EQ(page->blockFuel, 20000.0);
    EXPECT_EQ(initB.GetTitleState(), 1);
    Frame();
    EXPECT_EQ(DataAt(1, 18, 5), " 20.0");
    EXPECT_EQ(LabelAt(1, 19, 5), "BLOCK");

    // A tiny block set through the manager brings the boxes back, even though a block was accepted
    // just before.
    manager->SetBlockFuel(0.5);
    Frame();
    EXPECT_EQ(DataAt(1, 18, 5), "@@@.@");
}

// 0.4 t is stored as 400 kg. The refused 9.0 must leave those 400 kg untouched and not clear them.
TEST_F(Init2PageTest, FuelEntriesReachThePerformanceManager)
{
    Press(kL1, "0.4");
    EXPECT_DOUBLE_EQ(page->taxiFuel, 400.0);
    Frame();
    EXPECT_EQ(DataAt(0, 0, 3), "0.4");

    Press(kL1, "9.0");  // beyond the taxi range
    EXPECT_EQ(Posted(), "OUT OF RANGE");
    EXPECT_DOUBLE_EQ(page->taxiFuel, 400.0);
}

TEST_F(Init2PageTest, TripWindIsStoredShownAndSetOnCruiseWaypoints)
{
    // The wind field needs a city pair; with one present and nothing entered it shows a headwind
    // of zero.
    page->fromToEntry.valid = 1;
    Frame();
    EXPECT_EQ(DataAt(5, 19, 5), "HD000");

    Press(kR6, "HD020");
    // A headwind is stored as negative: HD020 gives -20 knots, or -10.29 m/s. The waypoints get
    // the plain speed with a direction instead, the course turned by 180 degrees for a headwind
    // and the course itself for a tailwind.
    EXPECT_NEAR(page->tripWindEntry.value, -20.0 * kKnot, 1e-9);
    EXPECT_NEAR(page->tripWindEntry.value, -10.29, 0.01);
    Frame();
    EXPECT_EQ(DataAt(5, 19, 5), "HD020");
    for (const char* ident : {"BRAVO", "CHARL"}) {
        const CWayPoint* w = Named(ident);
        EXPECT_NEAR(w->GetWindSpeed(), 20.0 * kKnot, 1e-9) << ident;
        // The remainder keeps the direction below 360: a course of 270 gives 450, and so 90.
        EXPECT_NEAR(w->GetWindDir(), std::fmod(w->GetCourse() + 180.0, 360.0), 1e-9) << ident;
    }
    EXPECT_EQ(Named("ALPHA")->GetWindSpeed(), 0.0);

    Press(kR6, "TL020");
    EXPECT_NEAR(page->tripWindEntry.value, 20.0 * kKnot, 1e-9);
    Frame();
    EXPECT_EQ(DataAt(5, 19, 5), "TL020");
    EXPECT_NEAR(Named("BRAVO")->GetWindDir(), Named("BRAVO")->GetCourse(), 1e-9);

    // A cruise wind entered on the wind pages keeps the waypoints' winds.
    page->cruiseWindFlags[1] = 1;
    // The entry itself is still stored, as -50 knots, but BRAVO keeps the 20 knots set by the
    // tailwind entry before it.
    Press(kR6, "HD050");
    EXPECT_NEAR(Named("BRAVO")->GetWindSpeed(), 20.0 * kKnot, 1e-9);
    EXPECT_NEAR(page->tripWindEntry.value, -50.0 * kKnot, 1e-9);
}

TEST_F(Init2PageTest, TripWindNeedsACityPair)
{
    Press(kR6, "TL020");
    EXPECT_EQ(page->tripWindEntry.valid, 0);
    EXPECT_EQ(DataAt(5, 19, 5), "     ");
}

// Fuel flow is what tells the page that the engines run. Frozen here means that it draws nothing,
// takes no entry and does not follow the page key.
TEST_F(Init2PageTest, FrozenWithEnginesRunningUnlessInitAfterStartIsSet)
{
    page->fmsInputs.fuelFlow = 300.0F;
    BlankScreen();
    EXPECT_EQ(Press(kPrevPage, ""), McduPageId::kInitB);
    EXPECT_TRUE(ScreenIsBlank());
    Press(kL1, "0.4");
    EXPECT_EQ(page->taxiFuel, 0.0);

    shm->raw[kGsInitAfterEngineStartOption] = 1;
    Press(kL1, "0.4");
    EXPECT_DOUBLE_EQ(page->taxiFuel, 400.0);

    // The option and the fuel flow are still set from the step before, so this shows that the
    // option does not open the page in phase 4.
    SetPhase(4);
    BlankScreen();
    Frame();
    EXPECT_TRUE(ScreenIsBlank());
}

TEST_F(Init2PageTest, PreviousPageKeyLeadsToInitA)
{
    EXPECT_EQ(Press(kPrevPage, ""), McduPageId::kInitA);
    EXPECT_EQ(PerfPageFixture::Press(secInitB, kPrevPage, "", McduPageId::kSecInitB), McduPageId::kSecInitA);
    EXPECT_NE(Title().find("SEC INIT"), std::string::npos);
    // The secondary INIT B shows brackets where the active one shows boxes.
    EXPECT_EQ(DataAt(0, 18, 5), "[   ]");
}

// Each field keeps its dashes until its own figure is there: the weights stay dashed after the
// trip is known. The trip time is hours and minutes written as one number, so 135 is shown as
// 0135, and 12345 kg as 12.3.
TEST_F(Init2PageTest, TripAndWeightsShowOncePredicted)
{
    EnterZfw();
    Frame();
    EXPECT_EQ(DataAt(1, 0, 11), "---.-/-----");
    EXPECT_EQ(Label(2).substr(0, 10), "RTE RSV/% ");
    page->tripFuel = 12345.0;
    page->tripTime = 135;
    Frame();
    EXPECT_EQ(DataAt(1, 0, 9), "12.3/0135");

    EXPECT_EQ(DataAt(3, 19, 4), "--.-");
    page->weightsBlock.takeOffWeight = 180000.0;
    page->weightsBlock.landingWeight = 165500.0;
    Frame();
    EXPECT_EQ(DataAt(3, 19, 5), "180.0");
    EXPECT_EQ(DataAt(4, 19, 5), "165.5");
}

}  // namespace
