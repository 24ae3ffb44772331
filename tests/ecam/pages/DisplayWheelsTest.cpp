/*
 * Checks the wheels page by writing raw values into the shared data block, drawing the page and
 * reading back the recorded texts and line segments, along with the colours and positions the
 * page's own wheel objects report. What is written to the block stays there for the rest of a
 * test, so a test that draws several cases must overwrite or clear whatever an earlier case set.
 */
#include "support/SdPageFixture.h"

#include "ecam/pages/DisplayWheels.h"
#include "shm/SdWheelFields.h"

#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <limits>

namespace {

using W = SdWheelFields;

// Turns PSI into the pascals the block carries: 200 PSI becomes about 1,378,930 Pa.
constexpr float kPascalPerPsi = 1.0f / 0.00014503996f;

class WheelsPageTest : public SdPageTestOf<DisplayWheels> {
protected:
    void SetUp() override
    {
        SdPageTestOf::SetUp();
        // Mode 0 is a real mode that shows LO, so a zero here would add a text to tests that never
        // mention the brakes; -1 shows no mode.
        WriteAt<int>(Sd(), W::kAutoBrakeMode, -1);
    }
    void SetWheel(std::size_t offset, float temperature, int tempStatus, float pressurePascals, int pressureStatus,
                  uint32_t flags)
    {
        WheelValues v;
        v.brakeTemperature = temperature;
        v.temperatureStatus = tempStatus;
        v.tyrePressure = pressurePascals;
        v.pressureStatus = pressureStatus;
        v.flags = flags;
        // A byte copy of the whole record, so the offset needs no particular alignment. The first
        // wheel records lie 20 bytes apart: wheel 0 at 0, wheel 1 at 20, wheel 2 at 40.
        std::memcpy(Sd() + offset, &v, sizeof v);
    }
    // Texts drawn at a point.
    std::vector<const DcRecord*> TextsNear(DisplayPoint p, int slack = 40) const
    {
        std::vector<const DcRecord*> out;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            // Both limits are exclusive. The vertical one is much tighter, which keeps a text on a
            // neighbouring row from being taken for the one at this point.
            if (std::abs(t->points[0].x - p.x) < slack && std::abs(t->points[0].y - p.y) < 4) {
                out.push_back(t);
            }
        }
        return out;
    }
    std::string TextAt(DisplayPoint p) const
    {
        const auto t = TextsNear(p);
        // With several texts in range the first recorded one wins. None gives an empty string, so
        // a missing text fails the comparison instead of reading past the list.
        return t.empty() ? std::string() : t[0]->text;
    }
};

// Both figures are cut toward zero, not rounded, and temperatures go in steps of five: 147.9 shows
// 145, -3 shows 0 and -7 shows -5.
TEST_F(WheelsPageTest, TemperaturesAndPressuresAsShown)
{
    const struct {
        float temperature;
        float pascals;
        const char* shownTemperature;
        const char* shownPressure;
    } cases[] = {{147.9f, 1378240.0f, "145", "199"}, // 199.9 PSI
                 {-3.0f, 0.0f, "0", "0"},
                 {-7.0f, 1447885.0f, "-5", "210"}};
    for (const auto& c : cases) {
        SetWheel(0, c.temperature, 0, c.pascals, 0, 0);
        Draw();
        const Wheel& wheel = page.GetWheel(0);
        EXPECT_EQ(TextAt(wheel.GetTemperaturePoint()), c.shownTemperature) << c.temperature;
        EXPECT_EQ(TextAt(wheel.GetPressurePoint()), c.shownPressure) << c.pascals;
    }
}

TEST_F(WheelsPageTest, HotArcReleaseMarksAndNoseWheels)
{
    // Wheel 1 hot with a caution temperature, wheel 2 hot and normal, wheel
    // 3 released; the nose wheels carry everything but show only pressure.
    SetWheel(0, 350.0f, 4, 200 * kPascalPerPsi, 0, 0x100);
    SetWheel(20, 300.0f, 0, 200 * kPascalPerPsi, 0, 0x100);
    SetWheel(40, 100.0f, 0, 200 * kPascalPerPsi, 0, 0x10000);
    for (std::size_t i = 0; i < 12; ++i) {
        // The valid flags lie two bytes apart. Setting all twelve keeps the failed marks of the
        // spoiler row out of this picture.
        Sd()[W::kSpoilerValid + 2 * i] = 1;
    }
    SetWheel(W::kNoseWheelLeft, 500.0f, 4, 180.5f * kPascalPerPsi, 0, 0xFFFFFF);
    SetWheel(W::kNoseWheelRight, 500.0f, 4, 181.5f * kPascalPerPsi, 0, 0xFFFFFF);
    Draw();
    EXPECT_EQ(Wheel::HotArcColour(page.GetWheel(0).GetTemperatureColour(), true), kAmber);
    EXPECT_EQ(page.GetWheel(0).GetTemperatureColour(), kAmber);
    EXPECT_EQ(page.GetWheel(1).GetTemperatureColour(), kGreen);
    // Both marks belong to the released wheel. The nose wheels' 0xFFFFFF contains the same 0x10000
    // bit, so a higher count would mean they draw marks too.
    EXPECT_EQ(TextsOf("|||").size(), 2u);
    EXPECT_EQ(TextsOf("500").size(), 0u);
    // The half PSI keeps float error in the conversion to pascals and back from crossing a whole
    // number; 180.5 must be cut to 180.
    EXPECT_EQ(TextAt(page.GetWheel(8).GetPressurePoint()), "180");
    EXPECT_EQ(TextAt(page.GetWheel(9).GetPressurePoint()), "181");
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(TextsOf(std::to_string(n)).size(), 1u) << n;
    }
}

TEST_F(WheelsPageTest, BrakeAndSteeringTexts)
{
    struct Case {
        const char* name;
        std::vector<std::size_t> bytes;
        int mode;
        std::vector<std::pair<const char*, COLORREF>> shown;
    };
    const Case cases[] = {
        {"nothing set", {}, -1, {}},
        {"norm brake fault wins", {W::kNormBrake, W::kNormBrakeFault}, -1, {{"NORM BRK", kAmber}}},
        {"norm brake", {W::kNormBrake}, -1, {{"NORM BRK", kGreen}}},
        {"mode without the armed title", {}, 0, {{"LO", kGreen}}},
        {"armed max", {W::kAutoBrakeArmed}, 2, {{"AUTO BRAKE", kGreen}, {"MAX", kGreen}}},
        {"auto brake fault", {}, 3, {{"AUTO BRAKE", kAmber}}},
        {"cautions",
         {W::kNoseWheelSteering, W::kGearControl, W::kAntiSkid},
         7,
         {{"L/G CTL", kAmber}, {"NW STRG", kAmber}, {"ANTI SKID", kAmber}}},
    };
    // Every text in this list that a case doesn't name must be absent, so a new text on the page
    // is only checked once it is added here.
    const char* all[] = {"NORM BRK", "AUTO BRAKE", "LO", "MED", "MAX", "L/G CTL", "NW STRG", "ANTI SKID", "XXXXX"};
    for (const Case& c : cases) {
        // Flags of the previous case would otherwise still be set. The mode is written after the
        // clearing, so it holds whatever the eight bytes cover.
        std::memset(Sd() + W::kAutoBrakeArmed, 0, 8);
        for (std::size_t b : c.bytes) {
            Sd()[b] = 1;
        }
        WriteAt<int>(Sd(), W::kAutoBrakeMode, c.mode);
        Draw();
        std::vector<std::pair<const char*, COLORREF>> drawn;
        for (const char* text : all) {
            for (const DcRecord* t : TextsOf(text)) {
                drawn.push_back({text, t->textColour});
            }
        }
        // Pairs of char pointers would compare by address, so the texts become strings first.
        // Sorting ignores drawing order but keeps duplicates, so a text drawn twice fails.
        std::vector<std::pair<std::string, COLORREF>> got(drawn.begin(), drawn.end());
        std::vector<std::pair<std::string, COLORREF>> want(c.shown.begin(), c.shown.end());
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.name;
    }
    // The mode box keeps the last mode written.
    WriteAt<int>(Sd(), W::kAutoBrakeMode, 1);
    Draw();
    WriteAt<int>(Sd(), W::kAutoBrakeMode, 9);
    Draw();
    // Mode 9 has no text of its own, so MED from mode 1 must survive the second draw.
    EXPECT_STREQ(page.GetModeBox().GetText(), "MED");
}

TEST_F(WheelsPageTest, GearAndDoorStatesColourTheirSymbols)
{
    // Gear 0 down and locked, 1 in transit, 2 not drawn; the doors read the
    // same states by index.
    const int states[6] = {0, 1, 2, 3, 0, 0};
    for (int i = 0; i < 6; ++i) {
        WriteAt<int>(Sd(), W::kGearState + 4 * static_cast<std::size_t>(i), states[i]);
    }
    Draw();
    EXPECT_FALSE(SegmentsIn(kGreen).empty());
    // A COLORREF holds red in its low byte, so 0x0000FF is pure red.
    EXPECT_FALSE(SegmentsIn(0x0000FF).empty());
    for (int i = 0; i < 6; ++i) {
        WriteAt<int>(Sd(), W::kGearState + 4 * static_cast<std::size_t>(i), 2);
    }
    // Spoilers valid, so no failed marks: nothing red or green but the arcs.
    for (std::size_t i = 0; i < 12; ++i) {
        Sd()[W::kSpoilerValid + 2 * i] = 1;
    }
    Draw();
    EXPECT_TRUE(SegmentsIn(0x0000FF).empty());
}

TEST_F(WheelsPageTest, HostGarbageKeepsTextsShort)
{
    std::memset(Sd(), 0xFF, kGsSdDataBlockSize);
    for (std::size_t w = 0; w < 10; ++w) {
        // Even wheels get huge finite numbers, odd ones NaN and infinity, so both kinds of value
        // that don't fit an integer reach the text formatting.
        WriteAt<float>(Sd(), 20 * w, w % 2 ? std::numeric_limits<float>::quiet_NaN() : -1e30f);
        WriteAt<float>(Sd(), 20 * w + 8, w % 2 ? std::numeric_limits<float>::infinity() : 1e38f);
    }
    Draw();
    EXPECT_FALSE(rec.Of(DcOp::TextOut).empty());
    for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
        // Eleven characters is the length of "-2147483648", the longest decimal text of a 32-bit
        // integer.
        EXPECT_LE(t->text.size(), 11u) << t->text;
    }
}

// The row stands where the page places it, at any scale and origin: the
// amber base lines of the first and last spoiler, both failed.
TEST_F(WheelsPageTest, SpoilerRowPlacedOnThePage)
{
    // Entries 0 and 11 stay clear, which makes the two end spoilers the failed ones.
    for (std::size_t i = 1; i < 11; ++i) {
        Sd()[W::kSpoilerValid + 2 * i] = 1;
    }
    // The expected lines are not plain multiples of the first row: they are 40 pixels long at
    // scale 1, 26 at 0.8 and 12 at 0.4625.
    ExpectLinesPlaced(
        {
            {1.0, 0, 0, {53, 175, 93, 175}, {713, 175, 753, 175}},
            {370.0 / 800, 100, 200, {125, 279, 137, 279}, {422, 279, 434, 279}},
            {0.8, 10, 20, {52, 159, 78, 159}, {580, 159, 606, 159}},
        },
        kAmber);
}

} // namespace
