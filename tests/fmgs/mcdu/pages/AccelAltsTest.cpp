// The acceleration-altitude lines: the limits about the airport, the three
// entries, the reset on a new airport, the host's cap and the two lines.
#include "fmgs/mcdu/pages/AccelAlts.h"

#include "PerfPageFixture.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "foundation/Units.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kFoot = kMetresPerDisplayFoot;

// Rounds to whole feet, so that values stored in metres compare exactly with the typed numbers.
double Feet(double metres)
{
    return std::round(metres * kFeetPerMetre);
}

// Both line sets work on one page record, one over the origin and one over the destination. Update
// takes the THR RED/ACC key, the ENG OUT key and the typed text.
class AccelAltsTest : public PerfPageFixture {
protected:
    CAccelAlts takeOff{CAccelAlts::kTakeOffMode};
    CAccelAlts goAround{CAccelAlts::kGoAroundMode};

    void SetUp() override
    {
        PerfPageFixture::SetUp();
        ASSERT_TRUE(takeOff.Initialise(AccelAltsLinks{page.get(), 0, shm.get(), 0}));
        ASSERT_TRUE(goAround.Initialise(AccelAltsLinks{page.get(), 0, shm.get(), 0}));
        takeOff.Reset();
        goAround.Reset();
        // 310 hundreds of feet is 31000 ft, the same as the upper limit over a sea-level airport,
        // so this cap does not get in the way there.
        SetCap(310.0);
    }

    void SetCap(double hundredsOfFeet) { WriteAt<double>(shm->raw, kGsTakeoffAltitudeCap, hundredsOfFeet); }
    // Only writes the page record; the lines notice the new elevation at their next Update.
    void SetOrigin(double elevation)
    {
        page->cityPairValid = 1;
        page->originElevation = elevation;
    }
    // The text typed, then 5L (or 5R) pressed with it.
    void EnterThrRedAcc(const char* text, CAccelAlts* lines = nullptr)
    {
        (lines != nullptr ? *lines : takeOff).Update(true, false, text);
    }
    void EnterEngineOut(const char* text) { takeOff.Update(false, true, text); }
};

TEST_F(AccelAltsTest, EntriesAreHeldBetween400And31000FeetAboveTheAirport)
{
    // Limits are relative to the airport: at 1000 ft they run from 1400 to 32000 ft. An entry of
    // 1200 is therefore raised to 1400, while the acceleration takes its default of 1000 + 1500 =
    // 2500.
    struct Case {
        double elevation;  // m
        bool cityPair;
        const char* entry;
        double thrustReduction, acceleration;  // ft
    } const cases[] = {
        {0.0, false, "100", 400, 1500},
        {0.0, false, "2000", 2000, 2000},
        {0.0, false, "39000", 31000, 31000},
        {1000 * kFoot, true, "1200", 1400, 2500},
        {1000 * kFoot, true, "35000", 32000, 32000},
        // Without a valid pair the airport's elevation does not count.
        {1000 * kFoot, false, "100", 400, 1500},
    };
    // The 31000 ft cap from SetUp would otherwise hold the 32000 ft expected in one of the rows.
    SetCap(0.0);  // no cap from the host
    for (const Case& c : cases) {
        CAccelAlts lines{CAccelAlts::kTakeOffMode};
        ASSERT_TRUE(lines.Initialise(AccelAltsLinks{page.get(), 0, shm.get(), 0}));
        lines.Reset();
        page->cityPairValid = c.cityPair ? 1 : 0;
        page->originElevation = c.elevation;
        // The new airport is dealt with before the entry in the same call. The other way round,
        // the move to the default altitude would wipe out the number just typed.
        lines.Update(true, false, c.entry);
        EXPECT_EQ(Feet(lines.ThrustReduction()), c.thrustReduction) << c.entry << " " << c.elevation;
        EXPECT_EQ(Feet(lines.Acceleration()), c.acceleration) << c.entry << " " << c.elevation;
        // A value counts as entered even when a limit has changed it.
        EXPECT_TRUE(lines.IsThrustReductionEntered());
    }
}

TEST_F(AccelAltsTest, ThrustReductionAboveAccelerationRaisesIt)
{
    EnterThrRedAcc("2500");
    EXPECT_EQ(Feet(takeOff.ThrustReduction()), 2500);
    EXPECT_EQ(Feet(takeOff.Acceleration()), 2500);
    // Raising acceleration through a plain number also marks it as entered. An entry of 1000 stays
    // under the default 1500, so there neither the value nor the flag changes.
    EXPECT_TRUE(takeOff.IsAccelerationEntered());

    takeOff.Reset();
    EnterThrRedAcc("1000");
    EXPECT_EQ(Feet(takeOff.Acceleration()), 1500);
    EXPECT_FALSE(takeOff.IsAccelerationEntered());
}

TEST_F(AccelAltsTest, AccelerationAndEngineOutAreNeverBelowThrustReduction)
{
    // The flags follow the typed halves: "/1000" is raised to 1500 but counts as entered, whereas
    // "1800/" raises acceleration to 1800 without marking it. The letters in "ABC/2500" are
    // ignored and the right half still counts.
    struct Case {
        const char* entry;
        double thrustReduction, acceleration;
        bool thrEntered, accEntered;
    } const cases[] = {
        {"2000/3000", 2000, 3000, true, true},
        {"3000/2000", 3000, 3000, true, true},
        {"/1000", 1500, 1500, false, true},
        {"/2500", 1500, 2500, false, true},
        {"1800/", 1800, 1800, true, false},
        {"ABC/2500", 1500, 2500, false, true},
    };
    for (const Case& c : cases) {
        takeOff.Reset();
        EnterThrRedAcc(c.entry);
        EXPECT_EQ(Feet(takeOff.ThrustReduction()), c.thrustReduction) << c.entry;
        EXPECT_EQ(Feet(takeOff.Acceleration()), c.acceleration) << c.entry;
        EXPECT_EQ(takeOff.IsThrustReductionEntered(), c.thrEntered) << c.entry;
        EXPECT_EQ(takeOff.IsAccelerationEntered(), c.accEntered) << c.entry;
    }

    takeOff.Reset();
    EnterThrRedAcc("2000");
    EnterEngineOut("1200");
    // 1200 lies below the thrust reduction altitude of 2000, which acts as the floor here; 40000
    // then meets the upper limit of 31000.
    EXPECT_EQ(Feet(takeOff.EngineOut()), 2000);
    EXPECT_TRUE(takeOff.IsEngineOutEntered());
    EnterEngineOut("40000");
    EXPECT_EQ(Feet(takeOff.EngineOut()), 31000);
}

TEST_F(AccelAltsTest, ClearOnThrRedAccResetsItAndTheLimitsCorrectIt)
{
    SetOrigin(500.0);
    takeOff.Update(false, false, "");  // the new airport
    EnterThrRedAcc("6000/8000");
    EnterEngineOut("7000");
    EnterThrRedAcc("CLR");
    // 1500 ft lies below this airport: the lower limit holds.
    EXPECT_DOUBLE_EQ(takeOff.ThrustReduction(), 500.0 + 121.92);
    // 121.92 m is 400 ft, giving a lower limit of 621.92 m, above the default of 457.2 m (1500
    // ft).
    EXPECT_DOUBLE_EQ(takeOff.Acceleration(), 500.0 + 121.92);
    EXPECT_FALSE(takeOff.IsThrustReductionEntered());
    EXPECT_FALSE(takeOff.IsAccelerationEntered());
    // CLR on ENG OUT ACC changes nothing.
    EnterEngineOut("CLR");
    EXPECT_EQ(Feet(takeOff.EngineOut()), 7000);
    EXPECT_TRUE(takeOff.IsEngineOutEntered());
    EXPECT_EQ(Posted(), "");
}

TEST_F(AccelAltsTest, RefusedEntryLeavesTheAltitudes)
{
    EnterThrRedAcc("2000/3000");
    EnterThrRedAcc("12X");
    EXPECT_EQ(Posted(), "FORMAT ERROR");
    EXPECT_EQ(Feet(takeOff.ThrustReduction()), 2000);
    EXPECT_EQ(Feet(takeOff.Acceleration()), 3000);
}

TEST_F(AccelAltsTest, NewAirportMovesAllThreeKeepingTheFlags)
{
    // Distinct values first, so that the check below proves all three moved to the same altitude,
    // 300 + 457.2 m.
    EnterThrRedAcc("2000/3000");
    EnterEngineOut("2500");
    SetOrigin(300.0);
    takeOff.Update(false, false, "");
    for (double value : {takeOff.ThrustReduction(), takeOff.Acceleration(), takeOff.EngineOut()})
        EXPECT_DOUBLE_EQ(value, 300.0 + 457.2);
    EXPECT_TRUE(takeOff.IsThrustReductionEntered());
    EXPECT_TRUE(takeOff.IsEngineOutEntered());

    // Within a metre it is the same airport.
    EnterThrRedAcc("3000");
    // The change from 300.0 is 0.9 m, under the one metre that makes a new airport, so the 3000 ft
    // entry has to survive.
    page->originElevation = 300.9;
    takeOff.Update(false, false, "");
    EXPECT_EQ(Feet(takeOff.ThrustReduction()), 3000);
}

TEST_F(AccelAltsTest, HostCapHoldsTakeOffThrustReductionAndAcceleration)
{
    // 50 hundreds of feet is 5000 ft, below both halves of the entry, so both end there.
    SetCap(50.0);  // 5000 ft
    EnterThrRedAcc("8000/9000");
    EXPECT_EQ(Feet(takeOff.ThrustReduction()), 5000);
    EXPECT_EQ(Feet(takeOff.Acceleration()), 5000);
    // The go-around lines have no cap.
    EnterThrRedAcc("8000/9000", &goAround);
    EXPECT_EQ(Feet(goAround.ThrustReduction()), 8000);
    // A cap the host does not give (0, not a number) holds nothing.
    for (double cap : {0.0, -10.0, std::numeric_limits<double>::quiet_NaN()}) {
        SetCap(cap);
        // Entered again for each cap, since the altitude must be worked out anew with the value
        // just set.
        EnterThrRedAcc("8000/9000");
        EXPECT_EQ(Feet(takeOff.ThrustReduction()), 8000) << cap;
    }
}

TEST_F(AccelAltsTest, GoAroundLinesWorkOverTheDestination)
{
    page->cityPairValid = 1;
    page->originElevation = 0.0;
    page->destinationElevation = 200.0;
    goAround.Update(false, false, "");
    // 200 + 457.2 m. The limits below add 400 ft (121.92 m) and 31000 ft (9448.8 m) to the same
    // 200 m.
    EXPECT_DOUBLE_EQ(page->goAroundThrustReductionAltitude, 657.2);
    EXPECT_DOUBLE_EQ(goAround.GetLowerLimit(), 321.92);
    EXPECT_DOUBLE_EQ(goAround.GetUpperLimit(), 9648.8);
    goAround.Update(true, false, "/3000");
    EXPECT_EQ(Feet(page->goAroundAccelerationAltitude), 3000);
    EXPECT_TRUE(goAround.IsAccelerationEntered());
    goAround.Update(false, true, "2500");
    EXPECT_EQ(Feet(page->goAroundValue), 2500);
    // The take-off record is not touched.
    EXPECT_DOUBLE_EQ(page->thrustReductionAltitudeEntry, 457.2);
    EXPECT_EQ(page->accelerationAltitudeEntered, 0);
    goAround.Reset();
    EXPECT_FALSE(goAround.IsAccelerationEntered());
    EXPECT_DOUBLE_EQ(page->goAroundAccelerationAltitude, 457.2);
}

TEST_F(AccelAltsTest, ThrRedAccLineWidthFollowsTheThrustReduction)
{
    // The slash follows the last digit directly, so acceleration starts at column 4, 5 or 6 as
    // thrust reduction has three, four or five digits.
    struct Case {
        double elevationFeet;
        const char* entry;
        const char* expected;  // data row 4, columns 0..11
    } const cases[] = {
        {0, "800/1500", "800/1500    "},
        {0, "1500/2500", "1500/2500   "},
        {9000, "10000/12000", "10000/12000 "},
    };
    for (const Case& c : cases) {
        SetOrigin(c.elevationFeet * kFoot);
        takeOff.Update(false, false, "");
        EnterThrRedAcc(c.entry);
        BlankScreen();
        takeOff.ShowThrRedAcc();
        EXPECT_EQ(DataAt(4, 0, 12), c.expected) << c.entry;
    }
    takeOff.Reset();
    SetOrigin(0.0);
    EnterThrRedAcc("/2000");
    BlankScreen();
    takeOff.ShowThrRedAcc();
    // Entered values in the large font, the default one small.
    EXPECT_EQ(DataColours(4).substr(0, 9), "ccccCCCCC");
}

TEST_F(AccelAltsTest, EngineOutEndsAtColumn23AndIsHiddenOnSecPages)
{
    struct Case {
        const char* entry;
        const char* expected;  // data row 4, columns 17..23
    } const cases[] = {{"800", "    800"}, {"1500", "   1500"}, {"12000", "  12000"}};
    for (const Case& c : cases) {
        takeOff.Reset();
        SetOrigin(0.0);
        // Thrust reduction goes down to 800 first; left at its default of 1500 it would raise the
        // 800 ft engine-out entry.
        EnterThrRedAcc("800");
        EnterEngineOut(c.entry);
        BlankScreen();
        takeOff.ShowEngineOutAcc();
        EXPECT_EQ(DataAt(4, 17, 7), c.expected) << c.entry;
    }
    EXPECT_EQ(DataColours(4).substr(19, 5), "CCCCC");

    CAccelAlts sec{CAccelAlts::kTakeOffMode};
    // The second link is 1 here and 0 for the active plan's lines; it is what marks a SEC page.
    ASSERT_TRUE(sec.Initialise(AccelAltsLinks{page.get(), 1, shm.get(), 0}));
    sec.SendText(MakeMcduText("THR RED/ACC  ENG OUT ACC", 4, 0, kMcduTitlePrompt, false, true));
    sec.ShowEngineOutAcc();
    EXPECT_EQ(Label(4), "THR RED/ACC              ");
    // The 12000 drawn by the last row is not blanked beforehand, so the SEC lines must clear this
    // field and not merely skip drawing it.
    EXPECT_EQ(DataAt(4, 13, 11), "           ");
}

}  // namespace
