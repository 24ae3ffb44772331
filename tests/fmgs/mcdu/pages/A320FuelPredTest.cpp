// FUEL PRED in the A320 layout: its labels, the in-flight reserve, alternate
// and final entries, the moved FOB and GW keys and the ZFW pair.
#include "fmgs/mcdu/pages/A320FuelPred.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"

namespace {

using namespace McduKey;

// Fixture for the A320 layout of the page, with short forms of Press and Frame that supply the
// page object and its id.
class A320FuelPredTest : public PerfPageFixture {
protected:
    CA320FuelPredPage fuel;

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(fuel.Initialise(shm.get(), Links()));
        fuel.SetPlanManagers(route.get(), manager.get());
        // The aircraft option in shared memory and the limit set chosen below carry the same
        // value, 11, so the layout and the entry limits agree.
        WriteAt<std::int32_t>(shm->raw, kGsAircraftOption, 11);
        // 1 selects kilograms and 0 pounds, as the weight pair test further down relies on.
        shm->raw[kGsUnitsOption] = 1;
        CMcduBasePage::SelectLimitSet(11);
        SetPhase(4);
    }
    int Press(int key, const char* text) { return PerfPageFixture::Press(fuel, key, text, McduPageId::kFuelPred); }
    int Frame() { return PerfPageFixture::Frame(fuel, McduPageId::kFuelPred); }
};

TEST_F(A320FuelPredTest, LabelsAndGroundLinesOfTheA320Layout)
{
    SetPhase(1);
    // A cruise altitude and temperature are supplied so that the blank field checked at the end
    // comes from the layout and not from absent data.
    page->cruiseAltitudeEntered = 1;
    page->cruiseTemperature = -45.0;
    Frame();
    EXPECT_EQ(Label(0).substr(0, 24), " AT      TIME       EFOB");
    EXPECT_EQ(Label(2).substr(0, 24), "RTE RSV/%      ZFW/ZFWCG");
    EXPECT_EQ(Label(5).substr(0, 24), "EXTRA/TIME  MIN DEST FOB");
    EXPECT_EQ(DataAt(3, 0, 7), "-.-/-.-");
    // No cruise temperature on this layout.
    EXPECT_EQ(DataAt(3, 15, 4), "    ");
}

TEST_F(A320FuelPredTest, KeysOfTheA320Layout)
{
    // The leading slash makes the number a percentage; the flag checked below records that form.
    Press(kL3, "/5.0");
    EXPECT_DOUBLE_EQ(page->routeReservePercent, 5.0);
    EXPECT_EQ(page->routeReserveAsPercent, 1);

    page->alternateFuel.fuel = 2000.0;
    page->alternateFuel.fuelEntered = 1;
    page->ClearSet[0] = 1;
    Press(kL4, "CLR");
    EXPECT_EQ(page->alternateFuel.fuel, 0.0);
    page->ClearSet[0] = 0;

    // Typed in thousands of kilograms and stored in kilograms: 15.0 becomes 15000.
    Press(kR4, "15.0");
    EXPECT_DOUBLE_EQ(page->fuelOnBoard, 15000.0);
    Press(kR4, "/FF");
    EXPECT_EQ(fuel.GetFuelSource(), CFuelPredPage::kFf);

    Press(kR5, "70.0/25.0");
    EXPECT_EQ(page->zfwEntry.valid, 1);
    EXPECT_EQ(page->zfwCgEntry.valid, 1);

    // 3R does nothing here.
    Press(kR3, "/FQ");
    // 4R chose kFf above, so an active 3R would show up here as a changed source.
    EXPECT_EQ(fuel.GetFuelSource(), CFuelPredPage::kFf);
}

TEST_F(A320FuelPredTest, ZfwPairAndMinimumDestinationFuel)
{
    page->zfwEntry.valid = 1;
    page->zfwEntry.value = 60.0;
    page->zfwCgEntry.valid = 1;
    page->zfwCgEntry.value = 25.0;
    page->alternateFuel.fuel = 2000.0;
    page->finalFuel.fuel = 1500.0;
    page->alternateState = 0;
    Frame();
    EXPECT_EQ(DataAt(2, 13, 11), " 60.0/ 25.0");
    // Alternate plus final fuel: 2000 + 1500 = 3500 kg, shown as 3.5. With alternateState at 1 the
    // field stays empty, and the screen is blanked first so that the old 3.5 cannot remain.
    EXPECT_EQ(DataAt(5, 19, 5), "  3.5");
    page->alternateState = 1;
    BlankScreen();
    Frame();
    EXPECT_EQ(DataAt(5, 19, 5), "     ");
}

// The ZFW/ZFWCG and GW/CG pairs from column 12: a weight of 100 or more in
// the display unit (pounds here) stays whole before the "/".
TEST_F(A320FuelPredTest, WeightPairsKeepBothValuesWhole)
{
    struct Case {
        bool kilograms;
        bool zfwValid;
        bool cgValid;
        const char* zfwPair;
        const char* grossWeightPair;
    };
    // In pounds 60.0 becomes 132.3 and 62.0 becomes 136.7 (times 2.2046). The GW/CG pair follows
    // the validity flags of the ZFW pair: it shows placeholders although its own values are set in
    // each row.
    const Case cases[] = {
        {true, true, true, "  60.0/ 25.0", "  62.0/ 28.0"},
        {false, true, true, " 132.3/ 25.0", " 136.7/ 28.0"},
        {false, true, false, " 132.3/@@.@ ", " 136.7/@@.@ "},
        {true, false, true, " @@@.@/ 25.0", " @@@.@/ 28.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zfwPair);
        shm->raw[kGsUnitsOption] = c.kilograms ? 1 : 0;
        page->zfwEntry.valid = c.zfwValid ? 1 : 0;
        page->zfwEntry.value = 60.0;
        page->zfwCgEntry.valid = c.cgValid ? 1 : 0;
        page->zfwCgEntry.value = 25.0;
        // The gross weight is held in kilograms, whereas the ZFW entry above is held in thousands
        // of them.
        page->weightsBlock.grossWeight = 62000.0;
        page->weightsBlock.grossWeightCg = 28.0;
        BlankScreen();
        Frame();
        EXPECT_EQ(DataAt(2, 12, 12), c.zfwPair);
        EXPECT_EQ(DataAt(4, 12, 12), c.grossWeightPair);
    }
}

}  // namespace
