/*
 * Checks the fuel page of the ECAM system display by writing pump states, valve codes, quantities
 * and flags into the host block and looking at the coloured lines, valve states and texts that
 * result. Lines are identified by the page's own line ids and reported as a colour, with 0 for a
 * line that was not drawn. Most tests walk a table of inputs on one page and block, so values set
 * earlier stay in force until they are overwritten. The unit of the fuel labels comes from the
 * engine record elsewhere in shared memory.
 */
#include "support/SdPageFixture.h"

#include "ecam/pages/DisplayFuel.h"
#include "shm/EwdEngineRecord.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdFuelFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using U = SdFuelFields;

// Supplies a writer for pump states and two lookups that use the page's own geometry.
class FuelPageTest : public SdPageTestOf<DisplayFuel> {
protected:
    // Pump states are ints stored in a row, so a slot is 4 bytes after the one before.
    void SetPump(int slot, int status) { WriteAt<int>(Sd(), U::kPumpStatus + 4 * static_cast<std::size_t>(slot), status); }
    // The colour a line was drawn in, 0 when it was not drawn.
    COLORREF LineColour(DisplayFuel::Line line) const
    {
        // Compares the line's current ends with the recorded segments, trying green, then amber,
        // then white; the first match is returned.
        int e[4];
        page.GetLine(line).GetEnds(e);
        for (COLORREF c : {kGreen, kAmber, kWhite}) {
            if (HasSegment({e[0], e[1]}, {e[2], e[3]}, c)) {
                return c;
            }
        }
        return 0;
    }
    const DcRecord* TextAtPoint(DisplayPoint p) const
    {
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            // The row must match exactly, but x may differ by less than 60 pixels because a text
            // need not start at its point. The first text found is returned.
            if (t->points[0].y == p.y && std::abs(t->points[0].x - p.x) < 60) {
                return t;
            }
        }
        return nullptr;
    }
};

TEST_F(FuelPageTest, PumpLineRule)
{
    const struct {
        int status;
        // Status 1 is the only green one, 7, 8 and 10 are amber, and the remaining codes up to 11
        // draw no line.
        COLORREF colour;
    } cases[] = {{1, kGreen}, {7, kAmber}, {8, kAmber}, {10, kAmber}, {0, 0}, {2, 0},
                 {3, 0},      {4, 0},      {5, 0},      {6, 0},       {9, 0}, {11, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayFuel::PumpLineColour(c.status), c.colour) << c.status;
        // P0 (slot 0) feeds A0 and H0; F0 follows the left group in green.
        SetPump(0, c.status);
        Draw();
        EXPECT_EQ(LineColour(DisplayFuel::kA0), c.colour) << c.status;
        EXPECT_EQ(LineColour(DisplayFuel::kH0), c.colour) << c.status;
        // The group line shows only whether fuel is fed: it stays green even when the pump's own
        // lines are amber, for example with status 7.
        EXPECT_EQ(LineColour(DisplayFuel::kF0), c.colour ? kGreen : 0) << c.status;
        EXPECT_EQ(LineColour(DisplayFuel::kF1), 0u);
    }
    // The centre pumps read slots 9 and 10, P3..P5 slots 6..8.
    SetPump(0, 0);
    SetPump(10, 1);
    SetPump(6, 7);
    Draw();
    EXPECT_EQ(LineColour(DisplayFuel::kE), kGreen);
    EXPECT_EQ(LineColour(DisplayFuel::kA1), kAmber);
}

TEST_F(FuelPageTest, ValvesAndCrossfeed)
{
    // The crossfeed code keeps its state through unknown codes.
    const struct {
        int code;
        int state;
    } crossfeed[] = {{3, 1}, {5, 1}, {6, 1}, {4, 0}, {7, 0}, {9, 5}, {3, 1}, {8, 5}, {10, 5}};
    for (const auto& c : crossfeed) {
        WriteAt<int>(Sd(), U::kCrossfeedCode, c.code);
        Draw();
        EXPECT_EQ(page.GetValveState(2), c.state) << c.code;
    }

    // Open crossfeed without any pump line: no crossfeed line.
    WriteAt<int>(Sd(), U::kCrossfeedCode, 3);
    Draw();
    EXPECT_EQ(LineColour(DisplayFuel::kG0), 0u);
    // With the left group feeding, G0, G1 and the idle right side's L1.
    SetPump(1, 1);
    Draw();
    EXPECT_EQ(LineColour(DisplayFuel::kG0), kGreen);
    EXPECT_EQ(LineColour(DisplayFuel::kG1), kGreen);
    EXPECT_EQ(LineColour(DisplayFuel::kL0), 0u);
    EXPECT_EQ(LineColour(DisplayFuel::kL1), kGreen);

    const struct {
        bool apuFeed;
        bool closing;
        int codeA;
        int codeB;
        // Closing always gives state 1. Without it, the valve has state 1 only if both transfer
        // codes are 4 and there is no APU feed; otherwise it has state 0. So 4/4 gives 1, 4/4 with
        // APU feed gives 0, and 4/1 gives 0.
        int state;
    } lower[] = {{false, false, 0, 0, 0}, {false, false, 4, 4, 1}, {true, false, 4, 4, 0},
                 {true, true, 0, 0, 1},   {false, true, 1, 2, 1},   {false, false, 4, 1, 0}};
    for (const auto& c : lower) {
        Sd()[U::kApuFeed] = c.apuFeed;
        Sd()[U::kLowerValveClosing] = c.closing;
        WriteAt<int>(Sd(), U::kTransferCodeA, c.codeA);
        WriteAt<int>(Sd(), U::kTransferCodeB, c.codeB);
        Draw();
        EXPECT_EQ(page.GetValveState(3), c.state);
        // For this valve state 0 is the one that carries fuel, so J0 is drawn green exactly then.
        EXPECT_EQ(LineColour(DisplayFuel::kJ0), c.state == 0 ? kGreen : 0u);
    }
    // State numbers differ between valves: an open side valve has state 0 and one not open state
    // 4, while the open crossfeed above had state 1.
    Sd()[U::kLeftValveOpen] = 1;
    Draw();
    EXPECT_EQ(page.GetValveState(0), 0);
    EXPECT_EQ(page.GetValveState(1), 4);
}

TEST_F(FuelPageTest, TankValuesAddTheInnerTanksToTheOuterOnes)
{
    for (std::size_t i = 0; i < 8; ++i) {
        WriteAt<float>(Sd(), U::kTankValue + 8 * i, 1000.0f * static_cast<float>(i + 1));
    }
    Draw();
    // Record i holds 1000 * (i + 1). Place 1 shows records 1 and 2 together, 2000 + 3000 = 5000,
    // and place 4 shows records 4 and 5, 5000 + 6000 = 11000. Records 2 and 5 also appear on their
    // own.
    const char* shown[8] = {"1000", "5000", "3000", "4000", "11000", "6000", "7000", "8000"};
    for (int i = 0; i < 8; ++i) {
        const DcRecord* t = TextAtPoint(page.GetTankPoint(i));
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->text, shown[i]) << i;
    }
    // Tanks 2 and 5 in the small font.
    EXPECT_LT(TextAtPoint(page.GetTankPoint(2))->extent.cy, TextAtPoint(page.GetTankPoint(1))->extent.cy);
}

// A failed value (status 1) shows amber crosses in place of its digits, in
// its own font and place; every other value keeps its digits.
TEST_F(FuelPageTest, FailedValuesShowAmberCrosses)
{
    const struct {
        const char* name;
        std::size_t record;
        const char* digits;
        int tank; // its tank point, -1 for the fuel-used and FOB values
    } cases[] = {
        {"tank 0", U::kTankValue, "1000", 0},           {"tank 1", U::kTankValue + 8, "5000", 1},
        {"tank 2 (small font)", U::kTankValue + 16, "3000", 2}, {"tank 7", U::kTankValue + 56, "8000", 7},
        {"FOB", U::kFuelOnBoard, "85300", -1},          {"fuel used 1", U::kFuelUsed1, "1250", -1},
        {"fuel used 2", U::kFuelUsed2, "1270", -1},
    };
    for (std::size_t i = 0; i < 8; ++i) {
        WriteAt<float>(Sd(), U::kTankValue + 8 * i, 1000.0f * static_cast<float>(i + 1));
    }
    WriteAt<float>(Sd(), U::kFuelOnBoard, 85300.0f);
    WriteAt<float>(Sd(), U::kFuelUsed1, 1250.0f);
    WriteAt<float>(Sd(), U::kFuelUsed2, 1270.0f);
    Draw();
    std::map<std::string, int> heights;
    // Takes the text heights while the values are good, as a measure for the crosses later. The
    // digits in the table must stay distinct, or a lookup would find more than one text.
    for (const auto& c : cases) {
        ASSERT_EQ(TextsOf(c.digits).size(), 1u) << c.name;
        heights[c.name] = TextsOf(c.digits)[0]->extent.cy;
    }
    for (const auto& c : cases) {
        // The status word follows the float in each 8 byte record.
        WriteAt<int>(Sd(), c.record + 4, 1);
        Draw();
        EXPECT_TRUE(TextsOf(c.digits).empty()) << c.name;
        const auto crosses = TextsOf("XX");
        ASSERT_EQ(crosses.size(), 1u) << c.name;
        EXPECT_EQ(crosses[0]->textColour, kAmber) << c.name;
        EXPECT_EQ(crosses[0]->extent.cy, heights[c.name]) << c.name;
        if (c.tank >= 0) {
            EXPECT_EQ(TextAtPoint(page.GetTankPoint(c.tank)), crosses[0]) << c.name;
        }
        // Failing one tank must not disturb a sum that contains it: with tank 2 failed, tank 1
        // still shows 5000.
        for (const auto& other : cases) {
            if (other.record != c.record) {
                EXPECT_EQ(TextsOf(other.digits).size(), 1u) << c.name << ": " << other.name;
            }
        }
        // Makes the value good again, so that the next case finds a single XX.
        WriteAt<int>(Sd(), c.record + 4, 0);
    }
    EXPECT_EQ(TextsOf("FOB :").size(), 1u);
}

TEST_F(FuelPageTest, SecondaryValuesKeepTheirDigits)
{
    const struct {
        float value;
        const char* shown;
    } cases[] = {{123.45f, "123.4"}, {5.0f, " 5.0"}, {-12.25f, "-12.2"}, {99999.0f, "99999.0"}};
    for (const auto& c : cases) {
        WriteAt<float>(Sd(), U::kSecondaryValue, c.value);
        // Records 0 and 2 get the same value, which makes their mean equal too and gives three
        // identical texts.
        WriteAt<float>(Sd(), U::kSecondaryValue + 16, c.value);
        Draw();
        const DcRecord* t = TextAtPoint(page.GetSecondaryPoint(0));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text, c.shown) << c.value;
        // Values 0 and 2 and their mean.
        EXPECT_EQ(TextsOf(c.shown).size(), 3u) << c.value;
    }
    WriteAt<float>(Sd(), U::kSecondaryValue, std::numeric_limits<float>::max());
    WriteAt<float>(Sd(), U::kSecondaryValue + 16, -std::numeric_limits<float>::max());
    Draw();
    ASSERT_NE(TextAtPoint(page.GetSecondaryPoint(0)), nullptr);
    // The largest float has 39 digits before the point and no fraction, so a text that ends in 0
    // fits a number written out to its tenth.
    EXPECT_EQ(TextAtPoint(page.GetSecondaryPoint(0))->text.back(), '0');
}

TEST_F(FuelPageTest, JettisonArrowsAndTransfers)
{
    // A fault without jettison draws no text. Once jettison is on, the fault only changes the left
    // line to amber, and the right one stays green.
    Sd()[U::kLeftJettisonFault] = 1;
    Draw();
    EXPECT_TRUE(TextsOf("JETTISON").empty());
    Sd()[U::kLeftJettison] = 1;
    Sd()[U::kRightJettison] = 1;
    Draw();
    ASSERT_EQ(TextsOf("JETTISON").size(), 2u);
    EXPECT_EQ(LineColour(DisplayFuel::kJet0), kAmber);
    EXPECT_EQ(LineColour(DisplayFuel::kJet1), kGreen);

    const struct {
        int codeA;
        int codeB;
        COLORREF j2;
        COLORREF k;
    } transfers[] = {{1, 0, kGreen, 0}, {2, 0, 0, kGreen}, {3, 0, kAmber, 0}, {0, 3, kAmber, 0}, {5, 5, 0, 0}};
    // Code 1 lights J2 and code 2 lights K, both green. Code 3 turns J2 amber whether it comes
    // from A or B, and code 5 in both draws neither line.
    for (const auto& c : transfers) {
        WriteAt<int>(Sd(), U::kTransferCodeA, c.codeA);
        WriteAt<int>(Sd(), U::kTransferCodeB, c.codeB);
        Draw();
        EXPECT_EQ(LineColour(DisplayFuel::kJ2), c.j2) << c.codeA << "/" << c.codeB;
        EXPECT_EQ(LineColour(DisplayFuel::kK), c.k) << c.codeA << "/" << c.codeB;
    }

    WriteAt<int>(Sd(), U::kCentreArrowsCode, 3);
    Draw();
    EXPECT_EQ(LineColour(DisplayFuel::kM), kGreen);
    WriteAt<int>(Sd(), U::kCentreArrowsCode, 4);
    Draw();
    EXPECT_EQ(LineColour(DisplayFuel::kM), 0u);
}

TEST_F(FuelPageTest, QuantitiesInKilograms)
{
    WriteAt<float>(Sd(), U::kFuelOnBoard, 85300.0f);
    Draw();
    EXPECT_EQ(TextsOf("85300").size(), 1u);
    // One unit label belongs to the fuel used and one to the FOB value, hence two.
    EXPECT_EQ(TextsOf("KG").size(), 2u);
    EXPECT_EQ(TextsOf("FOB :").size(), 1u);
    EXPECT_TRUE(TextsOf("LBS").empty());
}

// The page's block names no unit: with the host's fuel unit set to pounds
// (the E/WD record's byte) the fuel-used and FOB labels read LBS, in cyan at
// their places, and the digits stay as the host wrote them.
TEST_F(FuelPageTest, FuelLabelsFollowTheHostsFuelUnit)
{
    const struct {
        unsigned char pounds;
        const char* unit;
        const char* other;
    } cases[] = {{0, "KG", "LBS"}, {1, "LBS", "KG"}, {0x80, "LBS", "KG"}, {0, "KG", "LBS"}};
    WriteAt<float>(Sd(), U::kFuelOnBoard, 85300.0f);
    Draw();
    // Keeps the rows of the two labels from the kilogram picture, so that LBS must appear in the
    // same places and in the same drawing order.
    std::vector<int> rows;
    for (const DcRecord* t : TextsOf("KG")) {
        rows.push_back(t->points.at(0).y);
    }
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& c : cases) {
        shm.Block()->raw[kGsEwdRecord + EwdEngineRecord::kFuelUnits] = c.pounds;
        Draw();
        const auto units = TextsOf(c.unit);
        ASSERT_EQ(units.size(), 2u) << int(c.pounds);
        for (std::size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(units[i]->textColour, kCyan) << int(c.pounds);
            EXPECT_EQ(units[i]->points.at(0).y, rows[i]) << int(c.pounds);
        }
        EXPECT_TRUE(TextsOf(c.other).empty()) << int(c.pounds);
        // The quantity is not converted: only the label changes with the unit.
        EXPECT_EQ(TextsOf("85300").size(), 1u) << int(c.pounds);
    }
}

} // namespace
