// The clock, EFIS display-management and landing-gear panels inside the
// front-cockpit manager, with the control bitmaps the build draws and a
// real GenericSim block: start-up as the dialog does it, then clicks at
// picture points, checking the panels' output bytes in both fit ranges.
#include "panels/FrontCockpitManager.h"

#include "CockpitDriver.h"
#include "PanelTestSupport.h"
#include "foundation/BlockAccess.h"
#include "panels/DisplaySegment.h"
#include "shm/PanelBlocks.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const char* const kBitmaps = OSTREL_COCKPIT_BITMAPS;

struct Point {
    int x;
    int y;
};

// Picture points inside the controls (panel origin + control offset + a
// point inside the built bitmap).
constexpr Point kDmcKnobPosition3{813 + 22 + 50, 1794 + 253 + 50};
constexpr Point kEcamKnobPosition7{813 + 22 + 10, 1794 + 320 + 10};
constexpr Point kGearLeverTop{1484 + 60 + 20, 1889 + 230 + 20};
constexpr Point kGearLeverBottom{1484 + 60 + 20, 1889 + 230 + 130};
// The reset buttons of both display-management panels: [second set][side].
constexpr Point kReset[2][2] = {
    {{0 + 35 + 10, 2205 + 140 + 10}, {2429 + 35 + 10, 2200 + 140 + 10}},
    {{0 + 97 + 10, 2205 + 72 + 10}, {2429 + 90 + 10, 2200 + 85 + 10}},
};

// A view over the whole picture.
constexpr ViewRect kView{0, 0, 2725, 2570};

class FrontCockpitClockGearTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        CDisplaySegment::ReleaseGlyphs();
        secondSet_ = GetParam() >= 10;
    }

    void TearDown() override { ClearCockpitState(); }

    // The dialog's start-up of the panels, every panel in the test's fit.
    void StartUp()
    {
        SetCockpitFit(manager_, GetParam());
        ASSERT_TRUE(StartCockpit(manager_, gs_.get(), kBitmaps)) << manager_.GetErrorText();
        for (int i = 0; i < 3; ++i)
            Tick();
    }

    void Tick()
    {
        TickCockpit(manager_, kView, mouse_);
    }

    // Button down and up at a picture point, each passed to the manager as
    // the dialog's mouse path does, with a tick between.
    void Click(Point at)
    {
        MouseOnCockpit(manager_, kView, mouse_, kMouseLeftHeld, at.x, at.y);
        Tick();
        mouse_.state = kMouseNone;
        manager_.OnMouse(MouseRecord{0, at.x, at.y}, nullptr);
    }

    unsigned char* Output(std::size_t firstSet) { return gs_->raw + firstSet + (secondSet_ ? kPanelOutputShift : 0); }
    unsigned char* Input(std::size_t firstSet) { return gs_->raw + firstSet + (secondSet_ ? kPanelInputShift : 0); }

    bool secondSet_ = false;
    std::unique_ptr<GenericSimBlock> gs_ = GenericSimBuilder::NewBlock();
    MouseRecord mouse_{0, 0, 0};
    CFrontCockpitManager manager_;
};

INSTANTIATE_TEST_SUITE_P(Fits, FrontCockpitClockGearTest, ::testing::Values(7, 9, 10, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return "Fit" + std::to_string(info.param); });

TEST_P(FrontCockpitClockGearTest, ClicksReachTheOutputBlocks)
{
    StartUp();
    unsigned char* clock = Output(kClockOutput);
    unsigned char* gear = Output(kLndGearOutput);
    EXPECT_EQ(ReadAt<int32_t>(clock, kClockOutBaro), CA330_Clock::kBaroStart);
    EXPECT_EQ(gear[kLndGearOutLever + 1], 1);

    Click(kDmcKnobPosition3);
    EXPECT_EQ(clock[kClockOutDmcKnob], 3);
    EXPECT_EQ(manager_.GetLastPanel(), CFrontCockpitManager::kClockPanel);
    Click(kEcamKnobPosition7);
    EXPECT_EQ(clock[kClockOutEcamKnob], 7);

    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        unsigned char* dmc = Output(kEfisDmcOutput) + kEfisDmcOutputSize * side;
        EXPECT_EQ(dmc[kEfisDmcOutFirstDuOut], 1);
        Click(kReset[secondSet_][side]);
        EXPECT_EQ(dmc[kEfisDmcOutResetToggle], 1);
        EXPECT_EQ(manager_.GetLastPanel(), CFrontCockpitManager::kEfisDmcPanel0 + side);
    }

    Click(kGearLeverTop);
    EXPECT_EQ(gear[kLndGearOutLeverUp], 1);
    EXPECT_EQ(gear[kLndGearOutLever], 1);
    EXPECT_EQ(manager_.GetLastPanel(), CFrontCockpitManager::kLndGearPanel);
    // The host holds the lever: the next update puts it down.
    Input(kLndGearInput)[kLndGearInLeverHold] = 1;
    Click(kGearLeverTop);
    EXPECT_EQ(gear[kLndGearOutLever], 0);
    EXPECT_EQ(gear[kLndGearOutLeverUp], 0);

    // The other fit range's blocks stay untouched.
    const std::size_t shift = secondSet_ ? 0 : kPanelOutputShift;
    for (std::size_t offset : {kClockOutput + kClockOutDmcKnob, kLndGearOutput + kLndGearOutLever,
                               kEfisDmcOutput + kEfisDmcOutResetToggle})
        EXPECT_EQ(gs_->raw[offset + shift], 0) << offset;
}

TEST_P(FrontCockpitClockGearTest, OnlyTheManagersSwitchTakesThesePanelsOver)
{
    StartUp();
    unsigned char* clock = Output(kClockOutput);
    unsigned char* gear = Output(kLndGearOutput);
    unsigned char* dmc = Output(kEfisDmcOutput);

    // Byte 0 of their own blocks does not.
    clock[0] = gear[0] = dmc[0] = 1;
    Click(kDmcKnobPosition3);
    Click(kGearLeverTop);
    Click(kReset[secondSet_][0]);
    EXPECT_EQ(clock[kClockOutDmcKnob], 3);
    EXPECT_EQ(gear[kLndGearOutLever], 1);
    EXPECT_EQ(dmc[kEfisDmcOutResetToggle], 1);

    // The manager's lights-only switch does.
    manager_.SetLightsOnlyAll(true);
    Click(kEcamKnobPosition7);
    Click(kGearLeverBottom);
    Click(kReset[secondSet_][0]);
    EXPECT_EQ(clock[kClockOutEcamKnob], 0);
    EXPECT_EQ(gear[kLndGearOutLever], 1);
    EXPECT_EQ(dmc[kEfisDmcOutResetToggle], 1);

    manager_.SetLightsOnlyAll(false);
    Click(kEcamKnobPosition7);
    Click(kGearLeverBottom);
    Click(kReset[secondSet_][0]);
    EXPECT_EQ(clock[kClockOutEcamKnob], 7);
    EXPECT_EQ(gear[kLndGearOutLever], 0);
    EXPECT_EQ(dmc[kEfisDmcOutResetToggle], 0);
}

TEST_P(FrontCockpitClockGearTest, PanelsDrawAtTheirPlaces)
{
    StartUp();
    Image picture(2725, 2570);
    CairoDeviceContext dc(&picture);
    manager_.Draw(&dc);
    // Something of each control now covers its point of the black picture.
    for (Point at : {kGearLeverTop, kReset[secondSet_][0], kReset[secondSet_][1]})
        EXPECT_NE(picture.GetPixel(at.x, at.y), 0u) << at.x << ", " << at.y;
    // The A320-family fits hide the clock's DMC and ECAM knobs.
    EXPECT_EQ(picture.GetPixel(kDmcKnobPosition3.x, kDmcKnobPosition3.y) != 0u, !secondSet_);
}

}  // namespace
