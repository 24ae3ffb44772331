/*
 * Checks how a base MCDU page draws fuel weights, fuel times and the predicted fuel at a waypoint.
 * Fuel is held in kilograms and shown in thousands, times are held as the four digits to print,
 * and a missing value becomes dashes. The tests write to the fixture's fmc, call a Show method and
 * read the row back. For the waypoint tests the page asks a fake route link for the EFOB, so the
 * fixture puts that link into the page after the normal set-up.
 */
#include "McduPageFixture.h"

#include "support/GenericSimBuilder.h"

#include <string>

namespace {

// A route link that knows one waypoint and its EFOB.
struct EfobRoute : FakeRouteLink {
    double efob = 0.0;
    // An unknown id answers false and leaves the output untouched, so a caller must look at the
    // result before using the value.
    bool GetEfobById(int uniqueId, double& out) const override
    {
        if (uniqueId != planUniqueId)
            return false;
        out = efob;
        return true;
    }
};

// Adds the fake route link and short helpers that cut a column range out of a data row. The link
// is a fixture member because the page keeps its address for the whole test.
struct FuelLines : McduPageFixture {
    EfobRoute efobRoute;

    void SetUp() override
    {
        // The base set-up runs first, so the link assigned below is the last one the page
        // receives.
        McduPageFixture::SetUp();
        efobRoute.planUniqueId = 7;
        page.routeManager = &efobRoute;
    }
    std::string Text(int row, int column, int width) const
    {
        return Data(row).substr(static_cast<std::size_t>(column), static_cast<std::size_t>(width));
    }
    std::string Colours(int row, int column, int width) const
    {
        return DataColours(row).substr(static_cast<std::size_t>(column), static_cast<std::size_t>(width));
    }
};

// Weight and time have their own entered flags, and each picks the colour of its own half:
// upper-case letters for an entry, lower-case for a computed value.
TEST_F(FuelLines, FuelAndTimePairs)
{
    struct Case {
        double fuel;
        std::uint8_t fuelEntered;
        std::int32_t time;
        std::uint8_t timeEntered;
        double factor;
        const char* fuelText;
        const char* fuelColours;
        const char* timeText;
        const char* timeColours;
    };
    // 12345 kg shows as 12.3, and with the pound factor as 12.345 * 2.2046 = 27.2. The time 130 is
    // padded to 0130. Zero in either half is drawn as dashes.
    const Case cases[] = {
        {0.0, 0, 0, 0, 1.0, "---.-", "ccccc", "/----", "wwwww"},
        {12345.0, 1, 130, 1, 1.0, " 12.3", "CCCCC", "/0130", "CCCCC"},
        {12345.0, 0, 2359, 0, 2.204622622, " 27.2", "ccccc", "/2359", "ccccc"},
    };
    for (const auto& c : cases) {
        CMcduBasePage::SetWeightUnitFactor(c.factor);
        fmc->alternateFuel = {c.fuel, c.fuelEntered, c.time, c.timeEntered};
        page.ShowAlternateFuelTime(2);
        EXPECT_EQ(Text(2, 0, 5), c.fuelText);
        EXPECT_EQ(Colours(2, 0, 5), c.fuelColours);
        EXPECT_EQ(Text(2, 6, 5), c.timeText);
        EXPECT_EQ(Colours(2, 6, 5), c.timeColours);
    }
    // Extra fuel is computed data.
    CMcduBasePage::SetWeightUnitFactor(1.0);
    // The entered flags are zero here, so the pair is drawn in small green instead of the small
    // cyan used for the alternate.
    fmc->extraFuel = {4000.0, 0, 45, 0};
    page.ShowExtraFuelTime(3);
    EXPECT_EQ(Text(3, 0, 11), "  4.0 /0045");
    EXPECT_EQ(Colours(3, 0, 5), "ggggg");
    fmc->finalFuel = {2500.0, 1, 30, 0};
    page.ShowFinalFuelTime(4);
    EXPECT_EQ(Colours(4, 0, 5), "CCCCC");
}

// The two halves are dashed independently: a reserve of 3000 kg with no percentage still shows
// 3.0. The colour stays cyan in all four combinations.
TEST_F(FuelLines, RouteReserveShowsDashesForWhatIsMissing)
{
    struct Case {
        double fuel;
        double percent;
        const char* text;
    };
    const Case cases[] = {
        {0.0, 0.0, "---.-/-.-"},
        {0.0, 5.0, "---.-/5.0"},
        {3000.0, 0.0, "  3.0/-.-"},
        {3000.0, 5.0, "  3.0/5.0"},
    };
    for (const auto& c : cases) {
        fmc->routeReserveFuel = c.fuel;
        fmc->routeReservePercent = c.percent;
        // This call draws the reserve weight and its percentage on the given row; it takes the
        // values from the fmc and not from its arguments.
        page.FormatFuelTime(1);
        EXPECT_EQ(Text(1, 0, 9), c.text);
        EXPECT_EQ(Colours(1, 0, 9), "CCCCCCCCC");
    }
}

// Covers the fuel on board joined to a caller's time text, then the total of alternate and final
// fuel.
TEST_F(FuelLines, FuelOnBoardAndTheAlternatePlusFinalSum)
{
    fmc->fuelOnBoard = 45600.0;
    page.ShowFuelAndTime("1230", 1, 2);
    EXPECT_EQ(Text(1, 2, 10), " 45.6/1230");
    EXPECT_EQ(Colours(1, 2, 10), "GGGGGWGGGG");
    // 50 kg is too little to show, so the weight becomes five dashes without a decimal point.
    fmc->fuelOnBoard = 50.0;
    page.ShowFuelAndTime("1230", 1, 2);
    EXPECT_EQ(Text(1, 2, 5), "-----");

    // 3000 + 2500 kg gives 5.5, drawn in columns 19 to 23 as computed data.
    fmc->alternateFuel.fuel = 3000.0;
    fmc->finalFuel.fuel = 2500.0;
    page.ShowFuelSum(4);
    EXPECT_EQ(Text(4, 19, 5), "  5.5");
    EXPECT_EQ(Colours(4, 19, 5), "ggggg");
}

// Below ten thousand kilograms one decimal is shown, above that whole thousands with the fraction
// dropped: 15600 reads 15. Negative fuel is held at 0.0 and very large fuel at 999.
TEST_F(FuelLines, WaypointEfob)
{
    struct Case {
        int uniqueId;
        int kind;
        int slot;
        double efob;
        const char* text;  // nullptr: nothing written
        char colour;
    };
    // Slot 1 turns the value white. Kind 9 shows dashes despite a known EFOB, while kind 13 and an
    // id the link does not know leave the field untouched.
    const Case cases[] = {
        {7, 0, 2, 5400.0, "5.4  ", 'g'},
        {7, 0, 2, 15600.0, "15   ", 'g'},
        {7, 0, 2, -300.0, "0.0  ", 'g'},
        {7, 0, 2, 2.0e9, "999  ", 'g'},
        {7, 0, 1, 5400.0, "5.4  ", 'w'},
        {7, 9, 2, 5400.0, "---.-", 'm'},
        {7, 13, 2, 5400.0, nullptr, ' '},
        {8, 0, 2, 5400.0, nullptr, ' '},
    };
    for (const auto& c : cases) {
        // Each case gets a new memory block, so the page has to be initialised on it again before
        // it draws.
        shm = GenericSimBuilder::NewBlock();
        ASSERT_TRUE(page.Initialise(shm.get(), Links(0)));
        // The fake link is put back after Initialise, which was given the fixture's own set of
        // links.
        page.routeManager = &efobRoute;
        efobRoute.efob = c.efob;
        waypoint record{};
        record.uniqueId = static_cast<std::int16_t>(c.uniqueId);
        record.slotId = static_cast<std::int16_t>(c.slot);
        record.kind = static_cast<waypoint_type>(c.kind);
        page.ShowWaypointEfob(2, 10, false, record);
        if (c.text == nullptr) {
            // Dots in the colour row mean that no cell was written, which a comparison with blank
            // text could not tell from written spaces.
            EXPECT_EQ(Colours(2, 10, 5), ".....") << c.kind << " " << c.uniqueId;
            continue;
        }
        EXPECT_EQ(Text(2, 10, 5), c.text) << c.efob;
        EXPECT_EQ(Colours(2, 10, 1)[0], c.colour) << c.kind << " " << c.slot;
    }
}

}  // namespace
