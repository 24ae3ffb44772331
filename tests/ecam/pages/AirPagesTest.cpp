// What the BLEED, CAB PRESS, COND and CRUISE pages share, for each of them:
// the picture from a fixed record, the scale-1 picture with data for a unit
// scale above 1, and host bytes of any value, or no block, drawn without
// fault.
#include "ecam/pages/DisplayBleed.h"
#include "ecam/pages/DisplayCabPressure.h"
#include "ecam/pages/DisplayCond.h"
#include "ecam/pages/DisplayCruise.h"

#include "support/DrawnTextBoxes.h"
#include "support/SdPageFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Engine 1 feeding both packs through the crossbleed, engine 2 failed with
// its HP valve open, APU valve closed, ground connection and both anti-ice
// sides shown.
struct BleedPage {
    using Page = DisplayBleed;
    static constexpr const char* kTitle = "BLEED";
    static constexpr const char* kGoldenName = "sd_bleed";
    static void Fill(SdDataBuilder data)
    {
        using F = SdBleedFields;
        data.Set(F::kSide1DuctPressure, 200000.0f)
            .Set(F::kSide2DuctPressure, 100000.0f)
            .Set(F::kOutletPressure, 130000.0f)
            .Set(F::kPack1 + 0, 0.6f)
            .Set(F::kPack1 + 4, 160.0f)
            .Set(F::kPack1 + 8, 180.0f)
            .Set(F::kPack1 + 12, 15.0f)
            .Set(F::kPack2 + 0, 0.4f)
            .Set(F::kPack2 + 4, 0.2f)
            .Set(F::kPack2 + 8, 60.0f)
            .Set(F::kPack2 + 12, 10.0f)
            .Set(F::kEngine1Bleed + 0, 180.0f)
            .Set(F::kEngine1Bleed + 4, 275791.0f) // 40 PSI
            .Set<unsigned char>(F::kEngine1Bleed + 8, 1)
            .Set<unsigned char>(F::kEngine1Bleed + 9, 1)
            .Set(F::kEngine2Bleed + 0, 95.0f)
            .Set(F::kEngine2Bleed + 4, 34474.0f) // 5 PSI
            .Set<int>(F::kEngine1BleedValve, 1)
            .Set<int>(F::kEngine2BleedValve, 2)
            .Set<int>(F::kEngine1HpValve, 3)
            .Set<int>(F::kEngine2HpValve, 3)
            .Set<int>(F::kApuValve, 2)
            .Set<int>(F::kCrossBleedValve, 3)
            .Set<int>(F::kPack1Valve, 1)
            .Set<int>(F::kPack2Valve, 2)
            .Set<int>(F::kRamAirValve, 2)
            .Set<unsigned char>(F::kApuShown, 1)
            .Set<unsigned char>(F::kGroundShown, 1)
            .Set<unsigned char>(F::kEngine1Normal, 1)
            .Set<unsigned char>(F::kEngine2Normal, 0)
            .Set<unsigned char>(F::kAntiIce1Shown, 1)
            .Set<unsigned char>(F::kAntiIce2Shown, 1);
    }
};

// Cabin climbing at 1.5 m/s through 1800 m, 5.8 PSI, outflow valves partly
// open under automatic control, system 1 active, pack 1 flowing, the safety
// valve open.
struct CabPressPage {
    using Page = DisplayCabPressure;
    static constexpr const char* kTitle = "CAB PRESS";
    static constexpr const char* kGoldenName = "sd_cab_press";
    static void Fill(SdDataBuilder data)
    {
        using F = SdCabPressPageFields;
        using O = SdCabPressFields;
        data.Set(F::kLandingElevation, 150.0f)
            .SetWithStatus(F::kCabinAltitude, 1800.0f, 0)
            .SetWithStatus(F::kCabinVs, 1.5f, 0)
            .SetWithStatus(F::kDeltaP, 40000.0f, 0)
            .Set<int>(F::kOutflowAuto, 1)
            .Set(F::kForwardOutflow, 0.25f)
            .Set(F::kAftOutflow, 0.6f)
            .Set<unsigned char>(F::kPack1Flowing, 1)
            .Set<unsigned char>(O::kOutletOpen, 1)
            .Set<unsigned char>(O::kOutletLabelNormal, 1)
            .Set<unsigned char>(O::kVentLabelNormal, 1)
            .Set<unsigned char>(O::kSafetyValveOpen, 1)
            .Set<unsigned char>(O::kSystem1Active, 1);
    }
};

// Both manifolds pressurised with the valve between them open, hot air 2
// failed with its valve closed, trim valves spread over their range, cold
// air to the forward cargo.
struct CondPage {
    using Page = DisplayCond;
    static constexpr const char* kTitle = "COND";
    static constexpr const char* kGoldenName = "sd_cond";
    static void Fill(SdDataBuilder data)
    {
        using F = SdCondFields;
        const float cabin[4] = {22.0f, 23.0f, 24.0f, 21.0f};
        for (std::size_t i = 0; i < 4; ++i) {
            data.Set(F::kCabinTemperatures + 4 * i, cabin[i]);
        }
        data.Set(F::kForwardCargoTemperature, 12.0f).Set(F::kBulkCargoTemperature, 8.0f);
        for (std::size_t i = 0; i < F::kIndicatorCount; ++i) {
            const std::size_t record = F::kIndicators + F::kIndicatorStride * i;
            data.Set(record + F::kDuctTemperature, 15.0f + i).Set(record + F::kTrimValve, 12.5f * i);
        }
        data.Set<unsigned char>(F::kHotAir1Normal, 1)
            .Set<unsigned char>(F::kHotAir2Normal, 0)
            .Set<int>(F::kHotAirValve1, 1)
            .Set<int>(F::kHotAirValve2, 2)
            .Set<int>(F::kManifoldValve, 1)
            .Set<unsigned char>(F::kLowerManifold, 1)
            .Set<unsigned char>(F::kUpperManifold, 1)
            .Set<unsigned char>(F::kColdAirNormal, 1);
    }
};

// Three-spool engines in cruise, one vibration and one oil quantity in
// caution, cabin climbing slowly on the gauge, automatic landing elevation.
struct CruisePage {
    using Page = DisplayCruise;
    static constexpr const char* kTitle = "CRUISE";
    static constexpr const char* kGoldenName = "sd_cruise";
    static void Fill(SdDataBuilder data)
    {
        using F = SdCruiseFields;
        data.Set<unsigned char>(F::kN3Shown, 1)
            .SetWithStatus(F::kFuelUsed1, 4520.0f, 0)
            .SetWithStatus(F::kFuelUsed2, 4610.0f, 0)
            .SetWithStatus(F::kOil1, 18.5f, 0)
            .SetWithStatus(F::kOil2, 9.5f, 4);
        const float vibrations[2][3] = {{0.8f, 1.2f, 1.0f}, {0.9f, 5.6f, 1.1f}};
        const std::size_t first[2] = {F::kVibration1, F::kVibration2};
        for (int e = 0; e < 2; ++e) {
            for (int s = 0; s < 3; ++s) {
                data.SetWithStatus(first[e] + F::kShaftStride * s, vibrations[e][s], e == 1 && s == 1 ? 4 : 0);
            }
        }
        const float zones[6] = {22.0f, 23.0f, 24.0f, 22.0f, 12.0f, 10.0f};
        for (std::size_t i = 0; i < 6; ++i) {
            data.Set(F::kZoneTemperatures + 4 * i, zones[i]);
        }
        data.Set(F::kLandingElevation, 120.0f)
            .SetWithStatus(F::kCabinAltitude, 2100.0f, 0)
            .SetWithStatus(F::kCabinVs, 1.2f, 0)
            .SetWithStatus(F::kDeltaP, 55000.0f, 0)
            .Set<int>(F::kCabinVsArrow, 0);
    }
};

template <typename Traits>
class AirPagesTest : public SdPageTest {
protected:
    using Page = typename Traits::Page;

    // The calls of the second draw: some marks fill with the brush the
    // previous draw left.
    std::vector<std::string> SecondDraw(Page& page)
    {
        page.Update();
        rec.Clear();
        page.Update();
        return DrawnCalls();
    }
};

using Pages = ::testing::Types<BleedPage, CabPressPage, CondPage, CruisePage>;
TYPED_TEST_SUITE(AirPagesTest, Pages);

TYPED_TEST(AirPagesTest, FixedRecordPicture)
{
    SdPageBlock shm;
    TypeParam::Fill(shm.Data());
    typename TypeParam::Page page;
    CheckPagePicture(page, shm, TypeParam::kGoldenName);
}

// A unit scale above 1 gives the scale-1 picture with the page's data in
// it (the page contract test draws every page from an empty block).
TYPED_TEST(AirPagesTest, UnitScaleAboveOneDrawsTheScaleOnePicture)
{
    TypeParam::Fill(this->Data());
    typename TypeParam::Page atOne;
    atOne.Initialise(this->Area(1.0));
    const std::vector<std::string> expected = this->SecondDraw(atOne);
    ASSERT_GT(expected.size(), 50u);
    for (double scale : {1.0000001, 2.5}) {
        typename TypeParam::Page large;
        large.Initialise(this->Area(scale));
        EXPECT_TRUE(this->SameCalls(this->SecondDraw(large), expected)) << scale;
    }
}

// No text runs past the page's edge, where the unit would cut it.
TYPED_TEST(AirPagesTest, TextsStayInsideThePage)
{
    TypeParam::Fill(this->Data());
    typename TypeParam::Page page;
    page.Initialise(this->Area());
    this->rec.Clear();
    page.Update();
    for (const DrawnTextBox& t : DrawnTextBoxes(this->rec)) {
        EXPECT_TRUE(BoxInside(t.box, {0, 0, 800, 800})) << "\"" << t.text << "\" ends at " << t.box.right;
    }
}

// Every byte 0xFF (NaN values, codes -1, every flag set) and random blocks
// draw without fault; a unit without a block draws nothing.
TYPED_TEST(AirPagesTest, AnyHostBytesOrNoBlock)
{
    typename TypeParam::Page page;
    page.Initialise(this->Area());
    this->shm.Fill(0xFF);
    this->rec.Clear();
    page.Update();
    EXPECT_EQ(this->TextsOf(TypeParam::kTitle).size(), 1u);

    std::mt19937 random(17);
    for (int i = 0; i < 20; ++i) {
        for (std::size_t b = 0; b < SdDataBlock::kSize; ++b) {
            this->shm.Sd()[b] = static_cast<unsigned char>(random());
        }
        this->rec.Clear();
        page.Update();
        EXPECT_EQ(this->TextsOf(TypeParam::kTitle).size(), 1u);
    }

    typename TypeParam::Page noBlock;
    noBlock.Initialise(PageArea(&this->ctx, nullptr));
    this->rec.Clear();
    noBlock.Update();
    EXPECT_TRUE(this->rec.Records().empty());
}

} // namespace
