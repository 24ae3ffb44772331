/*
 * Drives the A320 wheels page through shared-memory bytes and checks the text, arcs and lines it
 * draws. A test writes fields at offsets from Sd(), calls Draw(), then searches the recorded
 * drawing calls by text, colour or position. The block and the page live through a whole test, so
 * a byte set for one step still holds in the next unless it is rewritten. The hold counter also
 * carries over from draw to draw, which makes the order of the steps part of what is tested.
 */
#include "support/SdPageFixture.h"

#include "ecam/a320/A320_SdWheels.h"
#include "shm/GenericSimLayout.h"
#include "shm/SdA320WheelFields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using W = SdA320WheelFields;

class A320WheelsPageTest : public SdPageTestOf<A320_SdWheels> {
protected:
    void SetUp() override
    {
        // The base set-up must come first, because the write below goes into the block that Sd()
        // points to.
        SdPageTestOf::SetUp();
        WriteAt<int>(Sd(), W::kAutoBrakeMode, -1);
    }
    void SetWheel(int record, float temperature, bool hot)
    {
        WheelValues v;
        v.brakeTemperature = temperature;
        v.flags = hot ? 0x100u : 0u;
        // Copies the whole record at its byte offset, so record 1 starts kWheelSize bytes after
        // Sd(). Fields of WheelValues not set above are written too, with their initial values.
        std::memcpy(Sd() + W::kWheelSize * static_cast<std::size_t>(record), &v, sizeof v);
    }
    bool Drawn(const char* text, COLORREF colour) const
    {
        const auto texts = TextsOf(text);
        return std::any_of(texts.begin(), texts.end(), [&](const DcRecord* t) { return t->textColour == colour; });
    }
};

TEST_F(A320WheelsPageTest, HotArcAboveThreeHundredIsAmberAndRecordsMapToWheels)
{
    // The limit is strict and uses the unrounded value: 300.0 and 300.5 both read "300" after
    // truncation to a multiple of 5, yet only the second turns the arc amber. At 450 with the hot
    // flag clear there is no arc, so temperature alone does not bring it up.
    const struct {
        float temperature;
        bool hot;
        COLORREF arc; // 0: no hot arc
    } cases[] = {{300.0f, true, kGreen}, {300.5f, true, kAmber}, {450.0f, false, 0}};
    for (const auto& c : cases) {
        SetWheel(1, c.temperature, c.hot);
        Draw();
        // Record 1 is wheel 3: its temperature shows there.
        const auto texts = TextsOf(std::to_string(static_cast<int>(c.temperature) / 5 * 5));
        // Must stop the test on failure, since texts[0] is read next.
        ASSERT_EQ(texts.size(), 1u) << c.temperature;
        EXPECT_GT(texts[0]->points[0].x, 400);
        EXPECT_LT(texts[0]->points[0].x, 600);
        std::size_t amberArcs = 0;
        std::size_t greenArcs = 0;
        for (const DcRecord* r : rec.Of(DcOp::Arc)) {
            amberArcs += r->pen.colour == kAmber;
            greenArcs += r->pen.colour == kGreen;
        }
        EXPECT_EQ(amberArcs, c.arc == kAmber ? 1u : 0u) << c.temperature;
        EXPECT_EQ(greenArcs, c.arc == kGreen ? 1u : 0u) << c.temperature;
    }
}

TEST_F(A320WheelsPageTest, AutoBrakeHoldsTwentyDrawsWithTheOptionByte)
{
    Sd()[W::kAutoBrakeAvailable] = 1;
    // Both passes end with the counter at 0, so the second starts without a leftover hold.
    for (int option = 1; option >= 0; --option) {
        shm.Block()->raw[kGsSecondSimFlag] = static_cast<unsigned char>(option);
        WriteAt<int>(Sd(), W::kAutoBrakeState, 3);
        Draw();
        EXPECT_TRUE(Drawn("AUTO BRK", kGreen));
        EXPECT_EQ(page.GetHoldCounter(), A320_SdWheels::kAutoBrakeHold);
        WriteAt<int>(Sd(), W::kAutoBrakeState, 0);
        // With the option byte set, draws 1 to 20 after the state returns to 0 still show the text
        // and draw 21 does not. With it clear, the text is gone at draw 1.
        for (int n = 1; n <= 25; ++n) {
            Draw();
            EXPECT_EQ(Drawn("AUTO BRK", kGreen), option == 1 && n <= 20) << "option " << option << " draw " << n;
        }
        EXPECT_EQ(page.GetHoldCounter(), 0);
    }
    // State 1 (or 5) shows it and drops the hold; no auto brake shows it amber.
    WriteAt<int>(Sd(), W::kAutoBrakeState, 3);
    Draw();
    WriteAt<int>(Sd(), W::kAutoBrakeState, 5);
    Draw();
    EXPECT_EQ(page.GetHoldCounter(), 0);
    Sd()[W::kAutoBrakeAvailable] = 0;
    Draw();
    EXPECT_TRUE(Drawn("AUTO BRK", kAmber));
}

TEST_F(A320WheelsPageTest, AntiSkidChannelsAndBrakeBlocks)
{
    // The bytes hold the characters '1' and '2', not numbers. '1' with '3' gives "1", while 0 with
    // 0 falls back to "2", so the amber text is never without a channel.
    const struct {
        char one;
        char two;
        const char* shown;
    } channels[] = {{'1', '2', "12"}, {'1', '3', "1"}, {'0', '2', "2"}, {'3', '2', "2"}, {0, 0, "2"}};
    for (const auto& c : channels) {
        Sd()[W::kBrakeChannel1] = static_cast<unsigned char>(c.one);
        Sd()[W::kBrakeChannel2] = static_cast<unsigned char>(c.two);
        Draw();
        EXPECT_TRUE(Drawn("ANTI SKID", kAmber));
        EXPECT_TRUE(Drawn(c.shown, kAmber)) << c.shown;
        // Both channels only when both bytes say so (other amber texts also read "1" or "2").
        EXPECT_EQ(Drawn("12", kAmber), std::string(c.shown) == "12") << c.one << c.two;
    }

    // Everything normal: no anti-skid, normal-brake or alternate block.
    for (std::size_t b : {W::kAntiSkidNormal, W::kNormalBrakeNormal, W::kGreenNormal, W::kAutoBrakeAvailable,
                          W::kAlternateBrakeNormal, W::kSteeringNormal, W::kSteeringHydraulicNormal}) {
        // These bytes are set to 1 to mean normal; leaving one at 0 would bring its amber block
        // back.
        Sd()[b] = 1;
    }
    Draw();
    for (const char* text : {"ANTI SKID", "NORM BRK", "ALTN BRK", "ACCU PR", "N/W STEERING", "G", "Y"}) {
        EXPECT_TRUE(TextsOf(text).empty()) << text;
    }
    // The alternate block on demand, with the yellow accumulator arrow.
    Sd()[W::kAlternateBrakeShown] = 1;
    Sd()[W::kYellowNormal] = 1;
    Draw();
    EXPECT_TRUE(Drawn("ALTN BRK", kGreen));
    EXPECT_TRUE(Drawn("ACCU PR", kGreen));
    const DisplayLine shaft = page.GetArrowLine(0, 0);
    EXPECT_TRUE(HasSegment({shaft.x1, shaft.y1}, {shaft.x2, shaft.y2}, kGreen));
}

TEST_F(A320WheelsPageTest, AccumulatorTextReturnsAfterLowPressure)
{
    Sd()[W::kAlternateBrakeShown] = 1;
    Sd()[W::kAccumulatorLow] = 1;
    Draw();
    EXPECT_TRUE(Drawn("ACCU PRESS", kAmber));
    // The low-pressure byte stays set here, which shows that normal yellow pressure takes
    // precedence over it.
    Sd()[W::kYellowNormal] = 1;
    Draw();
    EXPECT_TRUE(TextsOf("ACCU PRESS").empty());
    EXPECT_TRUE(Drawn("ACCU PR", kGreen));
    // With both bytes clear the page changes to the third text and to arrow 1 in place of arrow 0.
    Sd()[W::kYellowNormal] = 0;
    Sd()[W::kAccumulatorLow] = 0;
    Draw();
    EXPECT_TRUE(Drawn("   ACCU ONLY", kGreen));
    const DisplayLine tip = page.GetArrowLine(1, 0);
    EXPECT_TRUE(HasSegment({tip.x1, tip.y1}, {tip.x2, tip.y2}, kGreen));
}

TEST_F(A320WheelsPageTest, SteeringAndSpoilers)
{
    // One steering byte is not enough: the amber text goes away once the hydraulic byte is set as
    // well.
    Sd()[W::kSteeringNormal] = 1;
    Draw();
    EXPECT_TRUE(Drawn("N/W STEERING", kAmber));
    Sd()[W::kSteeringHydraulicNormal] = 1;
    Draw();
    EXPECT_TRUE(TextsOf("N/W STEERING").empty());

    // A spoiler with its valid byte clear is failed whatever its extended byte.
    for (std::size_t i = 0; i < 10; ++i) {
        Sd()[W::kSpoilerValid + 2 * i] = 1;
    }
    Draw();
    const auto healthy = Described();
    // Valid and extended bytes are interleaved with a stride of 2, so 2 * 4 addresses the fifth
    // spoiler.
    Sd()[W::kSpoilerExtended + 2 * 4] = 1;
    Sd()[W::kSpoilerValid + 2 * 4] = 0;
    Draw();
    const auto failed = Described();
    Sd()[W::kSpoilerExtended + 2 * 4] = 0;
    Draw();
    EXPECT_EQ(Described(), failed);
    EXPECT_NE(failed, healthy);
}

// The numbered row stands where the page places it, at any scale and
// origin: the amber base lines of the first and last spoiler, both failed,
// with their numbers 5.
TEST_F(A320WheelsPageTest, SpoilerRowPlacedOnThePage)
{
    // Skips 0 and 9, which leaves the first and last spoilers failed and so drawn in amber.
    for (std::size_t i = 1; i < 9; ++i) {
        Sd()[W::kSpoilerValid + 2 * i] = 1;
    }
    // The numbers are not plain products of the scale. At 0.8 with origin 10, 20 the left end 53
    // lands at 52 and 679 at 563, but the right end 100 lands at 85, not 90.
    ExpectLinesPlaced(
        {
            {1.0, 0, 0, {53, 679, 100, 679}, {701, 679, 748, 679}},
            {370.0 / 800, 100, 200, {125, 513, 144, 513}, {422, 513, 441, 513}},
            {0.8, 10, 20, {52, 563, 85, 563}, {574, 563, 607, 563}},
        },
        kAmber, [&](const PlacedLines& c) { EXPECT_EQ(TextsOf("5").size(), 2u) << c.scale; });
}

} // namespace
