// The glareshield and EFIS control panels in the front cockpit: the
// manager's start-up with the bitmaps the build draws, clicks through its
// mouse path, and the host's takeover through each panel's byte 0.
#include "panels/FrontCockpitManager.h"

#include "CockpitDriver.h"
#include "PanelTestSupport.h"
#include "foundation/BlockAccess.h"
#include "panels/DisplaySegment.h"
#include "panels/GlareShield.h"
#include "panels/NavPanel.h"
#include "shm/PanelBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const char* const kBitmaps = OSTREL_COCKPIT_BITMAPS;

// A view over the whole glareshield row.
constexpr ViewRect kView{0, 1500, 2725, 2000};

struct Point {
    int x;
    int y;
};

// Picture points inside the controls, by side.
constexpr Point kMasterWarn[2] = {{0 + 377 + 25, 1610 + 60 + 22}, {1875 + 240 + 25, 1597 + 60 + 22}};
// The right half of the hPa knob (50 x 50).
constexpr Point kBaroUp[2] = {{641 + 16 + 38, 1594 + 85 + 25}, {1536 + 250 + 38, 1594 + 85 + 25}};

class GlareShieldNavCockpitTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { CDisplaySegment::ReleaseGlyphs(); }

    void TearDown() override { ClearCockpitState(); }

    void StartUp()
    {
        SetCockpitFit(manager_, GetParam());
        ASSERT_TRUE(StartCockpit(manager_, gs_.get(), kBitmaps)) << manager_.GetErrorText();
        // The first tick updates every panel once.
        Tick();
    }

    void Tick()
    {
        TickCockpit(manager_, kView, mouse_);
    }

    // The dialog's mouse path for one button state at a picture point.
    void Mouse(int state, Point at)
    {
        MouseOnCockpit(manager_, kView, mouse_, state, at.x, at.y);
    }

    std::size_t OutputShift() const { return GetParam() >= 10 ? kPanelOutputShift : 0; }
    unsigned char* GlareOut(int side)
    {
        return gs_->raw + kGlareShieldOutput + kGlareShieldOutputSize * side + OutputShift();
    }
    unsigned char* NavOut(int side) { return gs_->raw + kEfisCtlOutput + kEfisCtlOutputSize * side + OutputShift(); }

    std::unique_ptr<GenericSimBlock> gs_ = GenericSimBuilder::NewBlock();
    MouseRecord mouse_{0, 0, 0};
    CFrontCockpitManager manager_;
};

INSTANTIATE_TEST_SUITE_P(Fits, GlareShieldNavCockpitTest, ::testing::Values(9, 12),
                         [](const ::testing::TestParamInfo<int>& info) { return "Fit" + std::to_string(info.param); });

TEST_P(GlareShieldNavCockpitTest, ClicksReachEachSidesOutputBlock)
{
    StartUp();
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(ReadAt<float>(NavOut(side), kNavOutBaro), 1013.25f);

        Mouse(kMouseLeftHeld, kMasterWarn[side]);
        EXPECT_EQ(GlareOut(side)[kGlareOutMasterWarn], 1);
        EXPECT_EQ(GlareOut(1 - side)[kGlareOutMasterWarn], 0);
        EXPECT_EQ(manager_.GetLastPanel(), side == 0 ? CFrontCockpitManager::kGlareShield0
                                                      : CFrontCockpitManager::kGlareShield1);
        Mouse(kMouseNone, kMasterWarn[side]);
        EXPECT_EQ(GlareOut(side)[kGlareOutMasterWarn], 0);

        // One step of the hPa knob out of STD: 1014 once the button is up.
        Mouse(kMouseLeftHeld, kBaroUp[side]);
        EXPECT_EQ(ReadAt<float>(NavOut(side), kNavOutBaro), 1013.25f);
        Mouse(kMouseNone, kBaroUp[side]);
        EXPECT_EQ(ReadAt<float>(NavOut(side), kNavOutBaro), 1014.0f);
        EXPECT_EQ(ReadAt<float>(NavOut(1 - side), kNavOutBaro), side == 0 ? 1013.25f : 1014.0f);
        EXPECT_EQ(manager_.GetLastPanel(), side == 0 ? CFrontCockpitManager::kEfisCtlPanel0
                                                      : CFrontCockpitManager::kEfisCtlPanel1);
    }
}

TEST_P(GlareShieldNavCockpitTest, EachPanelFollowsItsOwnByteZeroNotTheManagersSwitch)
{
    StartUp();
    // The manager's switch is overridden at the panels' next update.
    manager_.SetLightsOnlyAll(true);
    Mouse(kMouseLeftHeld, kMasterWarn[0]);
    EXPECT_EQ(GlareOut(0)[kGlareOutMasterWarn], 1);
    Mouse(kMouseNone, kMasterWarn[0]);

    // The host's byte 0 of one panel takes that panel alone.
    GlareOut(0)[kGlareOutHostDrives] = 1;
    NavOut(1)[kNavOutHostDrives] = 1;
    Mouse(kMouseLeftHeld, kMasterWarn[0]);
    Mouse(kMouseLeftHeld, kMasterWarn[1]);
    EXPECT_EQ(GlareOut(0)[kGlareOutMasterWarn], 0);
    EXPECT_EQ(GlareOut(1)[kGlareOutMasterWarn], 1);
    Mouse(kMouseNone, kMasterWarn[1]);
    for (int side : {0, 1}) {
        Mouse(kMouseLeftHeld, kBaroUp[side]);
        Mouse(kMouseNone, kBaroUp[side]);
    }
    EXPECT_EQ(ReadAt<float>(NavOut(0), kNavOutBaro), 1014.0f);
    EXPECT_EQ(ReadAt<float>(NavOut(1), kNavOutBaro), 1013.25f);
    EXPECT_TRUE(manager_.GetPanel(CFrontCockpitManager::kGlareShield0)->IsLightsOnly());
    EXPECT_FALSE(manager_.GetPanel(CFrontCockpitManager::kGlareShield1)->IsLightsOnly());
    EXPECT_FALSE(manager_.GetPanel(CFrontCockpitManager::kEfisCtlPanel0)->IsLightsOnly());
    EXPECT_TRUE(manager_.GetPanel(CFrontCockpitManager::kEfisCtlPanel1)->IsLightsOnly());

    // Released, the mouse drives them again.
    GlareOut(0)[kGlareOutHostDrives] = 0;
    NavOut(1)[kNavOutHostDrives] = 0;
    Mouse(kMouseLeftHeld, kBaroUp[1]);
    Mouse(kMouseNone, kBaroUp[1]);
    EXPECT_EQ(ReadAt<float>(NavOut(1), kNavOutBaro), 1014.0f);
}

}  // namespace
