/*
 * Sets flags, pressures and levels in a shared-memory block, draws the hydraulics page into a
 * recording device context, and checks the texts, colours and line segments that come out. The
 * block holds four records of the same layout, one per column; record 3 belongs to the right GREEN
 * column, whose name takes its colour from record 0. Fixture tests write through shm, call Draw()
 * and then query the recording, so a change to the block shows only after the next Draw(). The
 * page tests at the end vary the scale or compare whole pictures.
 */
#include "ecam/pages/DisplayHydraulics.h"

#include "support/SdPageFixture.h"

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using F = SdHydFields;
using R = HydSystemRecordFields;

// Records lie back to back from kSystems, R::kSize apart. The column is not checked here; callers
// keep it within 0 to 3.
std::size_t Sys(int column, std::size_t field)
{
    return F::kSystems + static_cast<std::size_t>(column) * R::kSize + field;
}

constexpr std::size_t kElecPumpNormal = R::kElecPumpNormal;
constexpr std::size_t kEnginePumpOn = R::kEnginePumpOn;
constexpr std::size_t kFireValveOpen = R::kFireValveOpen;
constexpr std::size_t kAirNormal = R::kReservoirAirNormal;
constexpr std::size_t kReservoirLineNormal = R::kReservoirLineNormal;
constexpr std::size_t kPumpLineNormal = R::kPumpToValveLineNormal;
constexpr std::size_t kSupplyLineNormal = R::kSupplyLineNormal;

class DisplayHydraulicsTest : public SdPageTestOf<DisplayHydraulics> {
protected:
    // Systems normal: no reservoir warnings on the columns.
    void Normal(int column)
    {
        for (std::size_t b : {R::kPressurised, kElecPumpNormal, kEnginePumpOn, kFireValveOpen, kAirNormal,
                              kReservoirLineNormal, kPumpLineNormal, kSupplyLineNormal}) {
            shm.SetFlag(Sys(column, b));
        }
    }
};

TEST(DisplayHydraulicsPressure, PsiToTheNearestTenSaturated)
{
    struct Case {
        float bar;
        float shown;
    };
    // One bar is about 14.504 psi, so 206.9 bar is 3000.8 psi and shows 3000, while 207.2 bar is
    // 3005.2 and goes up to 3010. Near zero, 0.3 bar (4.4 psi) falls to 0 and 0.4 bar (5.8 psi)
    // rises to 10. Saturation applies to the count of tens, which stops at the int limits before
    // the multiplication by ten; NaN gives 0.
    const Case cases[] = {
        {206.9f, 3000.0f},
        {207.2f, 3010.0f},
        {0.0f, 0.0f},
        {0.3f, 0.0f},
        {0.4f, 10.0f},
        {NAN, 0.0f},
        {FLT_MAX, 2147483647.0f * 10.0f},
        {-FLT_MAX, -2147483648.0f * 10.0f},
        {INFINITY, 2147483647.0f * 10.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayHydraulics::ShownPressure(c.bar), c.shown) << c.bar;
    }
}

TEST_F(DisplayHydraulicsTest, PressuresOfTheThreeSystemsOnly)
{
    // 150 bar in record 3 would read 2180 (2175.6 psi), the text that must be missing below.
    const float bars[] = {206.9f, 207.2f, 100.0f, 150.0f};
    for (int i = 0; i < 4; ++i) {
        Normal(i);
        shm.Data().Set<float>(Sys(i, R::kPressure), bars[i]);
    }
    // Status 4 keeps the number but turns it amber; status 1, further down, replaces it.
    shm.Data().Set<int>(Sys(1, R::kPressureStatus), 4);
    Draw();
    EXPECT_EQ(ColourOf("3000"), kGreen);
    EXPECT_EQ(ColourOf("3010"), kAmber);
    EXPECT_EQ(ColourOf("1450"), kGreen);
    // The right GREEN column's record shows no pressure.
    EXPECT_FALSE(Drawn("2180"));

    // A failed pressure shows amber crosses in place of its number.
    shm.Data().Set<int>(Sys(0, R::kPressureStatus), 1);
    Draw();
    EXPECT_FALSE(Drawn("3000"));
    EXPECT_TRUE(Drawn("1450"));
    EXPECT_EQ(ColourOf("XX"), kAmber);
}

TEST_F(DisplayHydraulicsTest, NamesAndTrianglesFollowTheSystemsPressure)
{
    struct Case {
        bool green;
        bool blue;
        bool yellow;
        bool greenRight;
    };
    const Case cases[] = {
        {false, false, false, false},
        {false, true, false, true}, // the right GREEN record never colours a name
        {true, false, true, false},
        {true, true, true, true},
    };
    // System triangles' bases, 2 x 2 % at (10, 8), (35, 6), (60, 6).
    const DcPoint bases[3][2] = {{{80, 80}, {96, 80}}, {{280, 64}, {296, 64}}, {{480, 64}, {496, 64}}};
    for (const Case& c : cases) {
        const bool set[] = {c.green, c.blue, c.yellow, c.greenRight};
        for (int i = 0; i < 4; ++i) {
            shm.SetFlag(Sys(i, R::kPressurised), set[i]);
        }
        Draw();
        const std::vector<const DcRecord*> greens = TextsOf("GREEN");
        ASSERT_EQ(greens.size(), 2u);
        for (const DcRecord* g : greens) {
            EXPECT_EQ(g->textColour, c.green ? kWhite : kAmber);
        }
        EXPECT_EQ(ColourOf("BLUE"), c.blue ? kWhite : kAmber);
        EXPECT_EQ(ColourOf("YELLOW"), c.yellow ? kWhite : kAmber);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(HasSegment(bases[i][0], bases[i][1], set[i] ? kGreen : kAmber)) << i;
        }
    }
    EXPECT_EQ(ColourOf("PSI"), kCyan);
}

TEST_F(DisplayHydraulicsTest, RightGreenColumnShowsNoReservoirWarnings)
{
    // Columns 0 to 2 are made normal so that a warning text found after the draw would have to
    // come from record 3.
    for (int i = 0; i < 3; ++i) {
        Normal(i);
    }
    // Record 3 all clear: a reservoir column would show "LO AIR" and "PRESS".
    shm.Data().Set<float>(Sys(3, R::kLevel), 50.0f);
    shm.Data().Set<int>(Sys(3, R::kLevelStatus), 1);
    Draw();
    for (const char* text : {"LO AIR", "PRESS", "OVHT", "XX"}) {
        EXPECT_FALSE(Drawn(text)) << text;
    }
    // The same on BLUE's record shows them.
    shm.SetFlag(Sys(1, kAirNormal), false);
    shm.Data().Set<int>(Sys(1, R::kLevelStatus), 1);
    Draw();
    EXPECT_EQ(ColourOf("LO AIR"), kAmber);
    EXPECT_TRUE(Drawn("XX"));
}

TEST_F(DisplayHydraulicsTest, EngineNumbers)
{
    // Bit 0 stands for engine 1 and bit 1 for engine 2, so flags = 2 expects an amber 1 and a
    // white 2.
    for (int flags = 0; flags < 4; ++flags) {
        shm.SetFlag(F::kEngine1NumberNormal, (flags & 1) != 0);
        shm.SetFlag(F::kEngine2NumberNormal, (flags & 2) != 0);
        Draw();
        EXPECT_EQ(ColourOf("1"), (flags & 1) ? kWhite : kAmber);
        EXPECT_EQ(ColourOf("2"), (flags & 2) ? kWhite : kAmber);
    }
}

TEST(DisplayHydraulicsPage, NamesSitAboveTheirColumnsByTruncatedUnits)
{
    // At 0.55, 90 units are 49.5 pixels: truncated to 49.
    for (double scale : {1.0, 0.55}) {
        SdPageBlock shm;
        RecordingDeviceContext rec;
        CBaseDisplay ctx;
        ctx.SetDC(&rec, nullptr);
        ctx.CreateFonts(kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall, kFontLargeDigits);
        DisplayHydraulics page;
        page.Initialise(PageArea(&ctx, shm.Block(), scale));
        // The outer names sit 60 units above their column's top, the middle ones 90. The casts
        // drop the fraction as the page must: rounding 49.5 up to 50 would expect the middle names
        // one pixel too high.
        const int up[] = {static_cast<int>(60 * scale), static_cast<int>(90 * scale), static_cast<int>(90 * scale),
                          static_cast<int>(60 * scale)};
        for (int i = 0; i < 4; ++i) {
            DisplayPoint top;
            page.GetColumn(i).GetTopCentre(top);
            EXPECT_EQ(page.GetLabelPoint(i).x, top.x);
            EXPECT_EQ(page.GetLabelPoint(i).y, top.y - up[i]) << scale << " " << i;
        }
        EXPECT_EQ(page.ScaleUnits(90), scale == 1.0 ? 90 : 49);
    }
}

TEST(DisplayHydraulicsPage, ScaleAboveOneDrawsTheScaleOnePicture)
{
    auto fill = [](SdPageBlock& shm) {
        for (int i = 0; i < 4; ++i) {
            shm.SetFlag(Sys(i, R::kPressurised));
            shm.Data().Set<float>(Sys(i, R::kPressure), 200.0f);
            shm.Data().Set<float>(Sys(i, R::kLevel), 60.0f);
        }
    };
    // Scales above one are held at one, so these two dumps match. The 0.5 dump has to differ,
    // which shows that the comparison does notice a change of scale.
    EXPECT_EQ(PageDump<DisplayHydraulics>(1.25, fill), PageDump<DisplayHydraulics>(1.0, fill));
    EXPECT_NE(PageDump<DisplayHydraulics>(0.5, fill), PageDump<DisplayHydraulics>(1.0, fill));
}

TEST(DisplayHydraulicsPage, RandomBlocksDrawWithoutFault)
{
    DrawRandomBlocks<DisplayHydraulics>(5);
}

TEST(DisplayHydraulicsPage, GoldenPicture)
{
    CheckPageGolden<DisplayHydraulics>("sd_hyd", [](SdPageBlock& shm) {
        // BLUE lost: its engine pump off and low pressure, the reservoir low.
        for (int i = 0; i < 4; ++i) {
            if (i == 1) {
                continue;
            }
            // The same flags as Normal() sets, spelled out because this test has no fixture. A
            // flag added there has to be added here too, or these columns stop being normal.
            for (std::size_t b : {R::kPressurised, kElecPumpNormal, kEnginePumpOn, kFireValveOpen, kAirNormal,
                                  kReservoirLineNormal, kPumpLineNormal, kSupplyLineNormal}) {
                shm.SetFlag(Sys(i, b));
            }
            shm.Data().Set<float>(Sys(i, R::kPressure), 206.9f);
            shm.Data().Set<float>(Sys(i, R::kLevel), 70.0f);
        }
        shm.SetFlag(Sys(1, kElecPumpNormal));
        shm.SetFlag(Sys(1, kFireValveOpen));
        // 12 bar is 174 psi and shows as 170, in amber because of status 4.
        shm.Data().Set<float>(Sys(1, R::kPressure), 12.0f);
        shm.Data().Set<int>(Sys(1, R::kPressureStatus), 4);
        shm.Data().Set<float>(Sys(1, R::kLevel), 15.0f);
        shm.Data().Set<int>(Sys(1, R::kLevelStatus), 4);
        shm.SetFlag(Sys(0, R::kElecPumpRunning));
        shm.SetFlag(F::kEngine1NumberNormal);
    });
}

} // namespace
