// FUEL PRED: the dashes on the ground, the fuel-on-board source and entry,
// the gross-weight and CG entries, the destination and alternate lines.
#include "fmgs/mcdu/pages/FuelPred.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include "PerfPageFixture.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"

namespace {

using namespace McduKey;

// Tests write their inputs straight into the page record or the raw shared block, run the page
// through Press or Frame, then read back the drawn text, the posted message and the fields the
// page wrote. Fuel is held in kilograms in the record and shown in thousands of the display unit.
class FuelPredTest : public PerfPageFixture {
protected:
    CFuelPredPage fuel;

    // The base set-up comes first because the page is initialised on its shm, route and manager.
    // Fit 8 is written to the shared block and also selected as the limit set, so that the range
    // checks match the fit the page reads; a units byte of 1 means kilograms.
    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(fuel.Initialise(shm.get(), Links()));
        fuel.SetPlanManagers(route.get(), manager.get());
        WriteAt<std::int32_t>(shm->raw, kGsAircraftOption, 8);
        shm->raw[kGsUnitsOption] = 1;
        CMcduBasePage::SelectLimitSet(8);
    }
    int Press(int key, const char* text) { return PerfPageFixture::Press(fuel, key, text, McduPageId::kFuelPred); }
    int Frame() { return PerfPageFixture::Frame(fuel, McduPageId::kFuelPred); }
};

// In phase 1 with no fuel flow the entry is dropped without a change of page or source, yet the
// cruise temperature and tropopause are still drawn from the record.
TEST_F(FuelPredTest, GroundWithEnginesStoppedShowsDashesAndIgnoresKeys)
{
    SetPhase(1);
    page->cruiseAltitudeEntered = 1;
    page->cruiseTemperature = -45.0;
    page->tropopauseEntry.valid = 1;
    page->tropopauseEntry.value = 36090;
    EXPECT_EQ(Press(kR3, "/FF"), McduPageId::kFuelPred);
    EXPECT_EQ(fuel.GetFuelSource(), CFuelPredPage::kFfFq);
    EXPECT_EQ(Title().find("FUEL PRED") != std::string::npos, true);
    EXPECT_EQ(Label(0).substr(0, 24), " AT      UTC        EFOB");
    EXPECT_EQ(DataAt(2, 0, 10), "---.-/--.-");
    // Too long for the line, so never drawn.
    EXPECT_EQ(DataAt(2, 19, 5), "     ");
    EXPECT_EQ(DataAt(3, 0, 7), "-.-/-.-");
    EXPECT_EQ(DataAt(3, 15, 9), "-45/36090");
    EXPECT_EQ(DataAt(5, 0, 7), "-.-/-.-");
    EXPECT_EQ(DataAt(0, 0, 4), "    ");

    // With the engines running the page is live on the ground too.
    page->fmsInputs.fuelFlow = 300.0F;
    Press(kR3, "/FF");
    EXPECT_EQ(fuel.GetFuelSource(), CFuelPredPage::kFf);
}

// An entry that starts with the slash carries no fuel figure, so the 30000 kg on board must come
// through each case unchanged.
TEST_F(FuelPredTest, SourceEntriesChangeOnlyTheSource)
{
    SetPhase(4);
    page->fuelOnBoard = 30000.0;
    struct Case {
        const char* entry;
        int source;
        const char* shown;
        const char* posted;
    };
    // The order matters, since one page runs all the cases: the second "/FF" has to leave the
    // combined source, and the refused "/XX" has to keep the source set just before it.
    const Case cases[] = {
        {"/FF", CFuelPredPage::kFf, "FF   ", ""},
        {"/FQ", CFuelPredPage::kFq, "FQ   ", ""},
        {"/FQ+FF", CFuelPredPage::kFfFq, "FF+FQ", ""},
        {"/FF", CFuelPredPage::kFf, "FF   ", ""},
        {"/XX", CFuelPredPage::kFf, "FF   ", "FORMAT ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ClearPosted();
        Press(kR3, c.entry);
        Frame();
        EXPECT_EQ(fuel.GetFuelSource(), c.source);
        // 30000 kg is drawn as " 30.0" before the slash, and the source is padded to five places
        // so that a shorter name overwrites the whole of a longer one.
        EXPECT_EQ(DataAt(2, 13, 11), std::string(" 30.0/") + c.shown);
        EXPECT_EQ(Posted(), c.posted);
        EXPECT_DOUBLE_EQ(page->fuelOnBoard, 30000.0);
    }
}

// The entry is in tonnes: 50.0 is kept as 50.0 in the block entry but becomes 50000 kg in both the
// block fuel and the fuel on board.
TEST_F(FuelPredTest, FuelOnBoardEntrySetsTheBlockWhenNoneWasEntered)
{
    SetPhase(4);
    Press(kR3, "50.0");
    EXPECT_EQ(page->blockFuelEntry.valid, 1);
    EXPECT_DOUBLE_EQ(page->blockFuelEntry.value, 50.0);
    EXPECT_DOUBLE_EQ(page->blockFuel, 50000.0);
    EXPECT_DOUBLE_EQ(page->fuelOnBoard, 50000.0);

    // With a block entered, only the fuel on board follows.
    Press(kR3, "40.0");
    EXPECT_DOUBLE_EQ(page->blockFuelEntry.value, 50.0);
    EXPECT_DOUBLE_EQ(page->fuelOnBoard, 40000.0);
}

TEST_F(FuelPredTest, GrossWeightEntriesMarkTheirFields)
{
    SetPhase(4);
    struct Case {
        const char* entry;
        bool zfwValid;
        bool cgValid;
        const char* posted;
    };
    // The figure before the slash is the zero-fuel weight and the one after it the CG. A refused
    // figure must leave its field unmarked, as "/60.0" and "300.0" do under the limits of fit 8.
    const Case cases[] = {
        {"/30.0", false, true, ""},
        {"200.0/30.0", true, true, ""},
        {"200.0", true, false, ""},
        {"/60.0", false, false, "OUT OF RANGE"},
        {"300.0", false, false, "OUT OF RANGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ClearPosted();
        // Both marks are cleared for each case; otherwise a mark left by an earlier accepted entry
        // would hide a refusal.
        page->zfwEntry.valid = 0;
        page->zfwCgEntry.valid = 0;
        Press(kL3, c.entry);
        EXPECT_EQ(page->zfwEntry.valid != 0, c.zfwValid);
        EXPECT_EQ(page->zfwCgEntry.valid != 0, c.cgValid);
        EXPECT_EQ(Posted(), c.posted);
    }
}

TEST_F(FuelPredTest, DestinationAndAlternateLines)
{
    SetPhase(4);
    waypoint destination{};
    destination.kind = END_WAYPOINT;
    std::strncpy(destination.ident, "EDDF", sizeof destination.ident - 1);
    route->SetDestinationRecord(destination);
    // The ETA is in seconds of the day: 10:25 is 37500. The alternate's 45 minutes are added to
    // it, giving 11:10, and its 3000 kg are taken from the 12500 kg at the destination, giving
    // 9.5.
    Named("EDDF")->SetEta(10 * 3600 + 25 * 60);
    page->destinationEfob = 12500.0;
    page->alternateFuel.fuel = 3000.0;
    page->alternateFuel.time = 45;  // hhmm
    std::memcpy(page->alternateRestoredIdent, "EDDS", 4);
    page->alternateState = 0;
    Frame();
    EXPECT_EQ(DataAt(0, 0, 4), "EDDF");
    EXPECT_EQ(DataAt(0, 9, 5), "10:25");
    EXPECT_EQ(DataAt(0, 19, 5), " 12.5");
    EXPECT_EQ(DataAt(1, 0, 4), "EDDS");
    EXPECT_EQ(DataAt(1, 9, 5), "11:10");
    EXPECT_EQ(DataAt(1, 19, 5), "  9.5");

    // The screen is blanked first so that an empty alternate row proves the page drew nothing
    // there, and not that old text was left. A destination EFOB of zero counts as no prediction
    // and shows dashes.
    BlankScreen();
    page->alternateState = 1;
    page->destinationEfob = 0.0;
    Frame();
    EXPECT_EQ(Data(1).substr(0, 24), std::string(24, ' '));
    EXPECT_EQ(DataAt(0, 19, 3), "---");
}

// An EFOB of 100 or more in the display unit takes six places and still
// ends at the line's end.
TEST_F(FuelPredTest, LargeEfobStaysOnTheLine)
{
    SetPhase(4);
    waypoint destination{};
    destination.kind = END_WAYPOINT;
    std::strncpy(destination.ident, "EDDF", sizeof destination.ident - 1);
    route->SetDestinationRecord(destination);
    page->alternateState = 0;
    page->alternateFuel.fuel = 3000.0;
    struct Case {
        bool kilograms;
        double efob;  // kg
        const char* destination;
        // In pounds, 50000 kg is 110.2 thousand; the alternate has 3000 kg less, and 47000 kg is
        // 103.6. Column 18 plus six places reaches the last of the 24 columns checked.
        const char* alternate;
    } const cases[] = {
        {true, 12500.0, "  12.5", "   9.5"},
        {true, 101000.0, " 101.0", "  98.0"},
        {false, 50000.0, " 110.2", " 103.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        shm->raw[kGsUnitsOption] = c.kilograms ? 1 : 0;
        page->destinationEfob = c.efob;
        BlankScreen();
        Frame();
        EXPECT_EQ(DataAt(0, 18, 6), c.destination);
        EXPECT_EQ(DataAt(1, 18, 6), c.alternate);
    }
}

}  // namespace
