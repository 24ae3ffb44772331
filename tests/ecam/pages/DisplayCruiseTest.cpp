#include "ecam/pages/DisplayCruise.h"

#include "support/SdPageFixture.h"

#include "shm/EwdEngineRecord.h"
#include "shm/GenericSimLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using F = SdCruiseFields;

class DisplayCruiseTest : public SdPageTestOf<DisplayCruise> {
protected:
    void SetUp() override
    {
        SdPageTestOf::SetUp();
        // Show the arrow, and no motion: neither gauge nor arrow unless a test asks.
        Data().Set<int>(F::kCabinVsArrow, 1);
    }
    // The calls the arrow makes drawn up or down where the page placed it.
    std::vector<std::string> ArrowCalls(bool up)
    {
        UpDnArrow arrow;
        arrow.SetPosition(page.GetVsArrow().GetPlacement());
        rec.Clear();
        arrow.Draw(up, kWhite);
        std::vector<std::string> calls = DrawnCalls();
        rec.Clear();
        return calls;
    }
    static bool Contains(const std::vector<std::string>& calls, const std::vector<std::string>& part)
    {
        return std::search(calls.begin(), calls.end(), part.begin(), part.end()) != calls.end();
    }
    bool Filled(const DisplayRect& rect) const
    {
        for (const DcRecord* r : rec.Of(DcOp::FillRect)) {
            if (r->rect == rect) {
                return true;
            }
        }
        return false;
    }
};

// Without the N3 byte no "N3" label and no N3 vibrations; the rest is drawn.
TEST_F(DisplayCruiseTest, N3RowOnlyForThreeSpoolEngines)
{
    const float values[2][3] = {{11.2f, 12.2f, 13.2f}, {21.2f, 22.2f, 23.2f}};
    const std::size_t first[2] = {F::kVibration1, F::kVibration2};
    for (int e = 0; e < 2; ++e) {
        for (int s = 0; s < 3; ++s) {
            Data().SetWithStatus(first[e] + F::kShaftStride * s, values[e][s], 0);
        }
    }
    for (unsigned char n3 : {0, 1, 0x80}) {
        SCOPED_TRACE(int(n3));
        Data().Set<unsigned char>(F::kN3Shown, n3);
        Draw();
        EXPECT_EQ(TextsOf("N3").size(), n3 ? 1u : 0u);
        EXPECT_EQ(TextsOf("13").size(), n3 ? 1u : 0u);
        EXPECT_EQ(TextsOf("23").size(), n3 ? 1u : 0u);
        for (const char* text : {"N1", "N2", "VIB", "F.USED", "KG", "OIL", "QT", "11", "12", "21", "22"}) {
            EXPECT_EQ(TextsOf(text).size(), 1u) << text;
        }
    }
}

// Int 176 zero: the gauge with its clear area filled, never the arrow.
// Otherwise the arrow only strictly beyond 0.1 m/s either way.
TEST_F(DisplayCruiseTest, CabinVerticalSpeedGaugeOrArrow)
{
    const std::vector<std::string> up = ArrowCalls(true);
    const std::vector<std::string> down = ArrowCalls(false);
    ASSERT_FALSE(up.empty());
    ASSERT_NE(up, down);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    enum Shown { kNothing, kUp, kDown, kGauge };
    const struct {
        int arrowForm;
        float vs;
        Shown shown;
    } cases[] = {
        {0, 3.0f, kGauge},    {0, -3.0f, kGauge},  {1, 0.1f, kNothing},  {1, 0.1001f, kUp},   {1, -0.1f, kNothing},
        {1, -0.1001f, kDown}, {-4, 6.0f, kUp},     {1, nan, kNothing},   {1, 0.0f, kNothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.arrowForm << " " << c.vs);
        Data().Set<int>(F::kCabinVsArrow, c.arrowForm).SetWithStatus(F::kCabinVs, c.vs, 0);
        Draw();
        const std::vector<std::string> calls = DrawnCalls();
        EXPECT_EQ(Contains(calls, up), c.shown == kUp);
        EXPECT_EQ(Contains(calls, down), c.shown == kDown);
        EXPECT_EQ(Filled(page.GetVsGaugeClearArea()), c.shown == kGauge);
    }
}

TEST_F(DisplayCruiseTest, LandingElevationModeWord)
{
    const DisplayPoint anchor = page.GetMode().GetTextAnchor();
    for (unsigned char manual : {0, 1, 9}) {
        Data().Set<unsigned char>(F::kLandingElevationManual, manual);
        Draw();
        const char* word = manual ? "MAN" : "AUTO";
        const auto texts = TextsOf(word);
        ASSERT_EQ(texts.size(), 1u) << word;
        EXPECT_EQ(texts[0]->textColour, kGreen);
        EXPECT_EQ(texts[0]->points.at(0), (DcPoint{anchor.x, anchor.y}));
        EXPECT_TRUE(TextsOf(manual ? "AUTO" : "MAN").empty());
    }
}

// The values with their unit factors, single precision for the landing
// elevation and delta-P, double for the cabin; status codes passed on.
TEST_F(DisplayCruiseTest, ValuesAndUnits)
{
    Data()
        .SetWithStatus(F::kFuelUsed1, 1000.6f, 0)
        .SetWithStatus(F::kFuelUsed2, 2000.4f, 4)
        .SetWithStatus(F::kOil1, 15.5f, 0)
        .SetWithStatus(F::kOil2, 17.25f, 0)
        .Set(F::kLandingElevation, 1000.0f)
        .SetWithStatus(F::kCabinAltitude, 1828.8f, 4)
        .SetWithStatus(F::kCabinVs, 2.54f, 0)
        .SetWithStatus(F::kDeltaP, 40000.0f, 5);
    Draw();
    const struct {
        const char* text;
        COLORREF colour;
    } cases[] = {
        {"1000", kGreen},  // engine 1 fuel used, unconverted
        {"2000", kAmber},  // engine 2, status 4
        {"3001", kGreen},  // the total, made whole after the sum
        {"15", kGreen},    {".5", kGreen}, {"17", kGreen}, {".2", kGreen},
        {"3280", kGreen},  // landing elevation in feet
        {"6000", kAmber},  // cabin altitude in feet, status 4
        {"500", kGreen},   // cabin V/S in ft/min
        {"5", kRed},       // delta-P in PSI, status 5
        {".8", kRed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextColour(c.text), c.colour) << c.text;
    }
    EXPECT_TRUE(TextsOf("3000").empty());
    for (const char* unit : {"FT/MN", "PSI"}) {
        EXPECT_EQ(TextColour(unit), kCyan) << unit;
    }
    EXPECT_EQ(TextsOf("FT").size(), 2u);
    for (const char* title : {"CRUISE", "ENG", "AIR", "CAB V/S", "CAB ALT", "LDG ELEV", "P"}) {
        EXPECT_EQ(TextColour(title), kWhite) << title;
    }
}

// The cabin zone temperatures reach the fuselage with status 0, in order.
TEST_F(DisplayCruiseTest, ZoneTemperatures)
{
    const float temperatures[6] = {21.0f, 22.0f, 23.0f, 24.0f, 15.0f, 16.0f};
    for (std::size_t i = 0; i < 6; ++i) {
        Data().Set(F::kZoneTemperatures + 4 * i, temperatures[i]);
    }
    Draw();
    for (const char* text : {"21", "22", "23", "24", "15", "16"}) {
        EXPECT_EQ(TextColour(text), kGreen) << text;
    }
    for (const char* text : {"CKPT", "FWD", "MID", "AFT"}) {
        EXPECT_EQ(TextColour(text), kWhite) << text;
    }
}

// Default layout at scale 1, and layout values an owner set before Initialise.
TEST_F(DisplayCruiseTest, LayoutAndLayoutValues)
{
    struct Case {
        const char* name;
        DisplayRect got;
        DisplayRect expected;
    };
    const Case defaults[] = {
        {"title", page.GetTitle().GetBoundingRect(), {400, 0, 1200, 80}},
        {"F.USED", page.GetRowLabel(DisplayCruise::kFuelUsedRow).GetBoundingRect(), {280, 48, 520, 128}},
        {"VIB", page.GetRowLabel(DisplayCruise::kVibRow).GetBoundingRect(), {280, 200, 520, 280}},
        {"total fuel", page.GetFuelUsed(2).GetBoundingRect(), {340, 112, 460, 176}},
        {"engine 2 N3", page.GetVibration(1, 2).GetBoundingRect(), {540, 344, 660, 424}},
        {"delta-P symbol", page.GetDeltaPSymbol().GetBoundingRect(), {320, 440, 336, 456}},
        {"delta-P value", page.GetDeltaPValue().GetBoundingRect(), {368, 440, 528, 520}},
        {"elevation", page.GetLdgElevValue().GetBoundingRect(), {560, 400, 720, 480}},
        {"cabin V/S", page.GetCabinVsValue().GetBoundingRect(), {576, 576, 736, 656}},
        {"fuselage", page.GetFuselage().GetBoundingRect(), {16, 496, 560, 704}},
        {"arrow", page.GetVsArrow().GetBoundingRect(), {560, 584, 624, 616}},
        {"gauge", page.GetVsGauge().GetBoundingRect(), {544, 520, 624, 632}},
        {"gauge clear area", page.GetVsGaugeClearArea(), {594, 571, 694, 671}},
    };
    for (const Case& c : defaults) {
        EXPECT_EQ(c.got, c.expected) << c.name;
    }

    CruiseLayout layout;
    layout.deltaPRowY = 60;
    layout.cabinValueX = 10;
    layout.vsGaugeY = 50;
    DisplayCruise moved;
    moved.SetLayout(layout);
    moved.Initialise(Area());
    EXPECT_EQ(moved.GetDeltaPSymbol().GetBoundingRect().top, 480);
    EXPECT_EQ(moved.GetDeltaPValue().GetBoundingRect().top, 480);
    EXPECT_EQ(moved.GetCabinAltValue().GetBoundingRect().left, 80);
    EXPECT_EQ(moved.GetVsGauge().GetBoundingRect().top, 400);
    EXPECT_EQ(moved.GetVsGaugeClearArea().top, 451);
}

// Every byte 0xFF: the N3 row and "MAN" shown, the arrow form with a NaN
// speed drawing no arrow.
TEST_F(DisplayCruiseTest, AllBytesSet)
{
    const std::vector<std::string> up = ArrowCalls(true);
    const std::vector<std::string> down = ArrowCalls(false);
    shm.Fill(0xFF);
    Draw();
    EXPECT_EQ(TextsOf("N3").size(), 1u);
    EXPECT_EQ(TextsOf("MAN").size(), 1u);
    EXPECT_FALSE(Contains(DrawnCalls(), up));
    EXPECT_FALSE(Contains(DrawnCalls(), down));
    EXPECT_FALSE(Filled(page.GetVsGaugeClearArea()));
}

// The page's block names no unit: the fuel used is labelled in the host's
// fuel unit, which the E/WD record's byte names; the oil stays in quarts.
TEST_F(DisplayCruiseTest, FuelUsedLabelFollowsTheHostsFuelUnit)
{
    const struct {
        unsigned char pounds;
        const char* unit;
        const char* other;
    } cases[] = {{0, "KG", "LBS"}, {1, "LBS", "KG"}, {0, "KG", "LBS"}};
    for (const auto& c : cases) {
        shm.Block()->raw[kGsEwdRecord + EwdEngineRecord::kFuelUnits] = c.pounds;
        Draw();
        const auto units = TextsOf(c.unit);
        ASSERT_EQ(units.size(), 1u) << int(c.pounds);
        EXPECT_EQ(units[0]->textColour, kCyan) << int(c.pounds);
        EXPECT_TRUE(TextsOf(c.other).empty()) << int(c.pounds);
        EXPECT_EQ(TextsOf("F.USED").size(), 1u);
        EXPECT_EQ(TextsOf("QT").size(), 1u);
    }
}

} // namespace
