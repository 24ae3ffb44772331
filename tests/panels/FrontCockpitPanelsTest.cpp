// The front-cockpit manager with its real panels, the control bitmaps the
// build draws, and a real GenericSim block: start-up as the dialog does it,
// then ticks and clicks, checking the panels' output bytes.
#include "panels/FrontCockpitManager.h"

#include "CockpitDriver.h"
#include "PanelTestSupport.h"
#include "foundation/BlockAccess.h"
#include "panels/DisplaySegment.h"
#include "panels/FcuPanel.h"
#include "shm/PanelBlocks.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

const char* const kBitmaps = OSTREL_COCKPIT_BITMAPS;

// The AP1 push button, inside its bitmap.
constexpr int kAp1X = 976 + 240 + 5;
constexpr int kAp1Y = 1595 + 110 + 5;

// A view over the FCU, 1040 x 580 as in the dialog's first window.
constexpr ViewRect kView{700, 1600, 1740, 2180};

class FrontCockpitPanelsTest : public ::testing::Test {
protected:
    void SetUp() override { CDisplaySegment::ReleaseGlyphs(); }

    void TearDown() override { ClearCockpitState(); }

    // The dialog's start-up of the panels.
    bool StartUp(CFrontCockpitManager& manager, const std::string& folder)
    {
        return StartCockpit(manager, gs_.get(), folder.c_str());
    }

    // One dialog tick with the view and the mouse record as they stand.
    void Tick(CFrontCockpitManager& manager)
    {
        TickCockpit(manager, kView, mouse_);
    }

    // A left click at a picture point: button down and up, each passed to
    // the manager as the dialog's mouse path does, with a tick between.
    void Click(CFrontCockpitManager& manager, int x, int y, unsigned char* pressedByte, int* seenPressed)
    {
        MouseOnCockpit(manager, kView, mouse_, kMouseLeftHeld, x, y);
        if (seenPressed)
            *seenPressed = *pressedByte;
        Tick(manager);
        mouse_.state = kMouseNone;
        manager.OnMouse(MouseRecord{0, x, y}, nullptr);
    }

    unsigned char* FcuOutput(int fit)
    {
        return gs_->raw + kFcuOutput + (fit >= 10 ? kPanelOutputShift : 0);
    }

    std::unique_ptr<GenericSimBlock> gs_ = GenericSimBuilder::NewBlock();
    MouseRecord mouse_{0, 0, 0};
};

TEST_F(FrontCockpitPanelsTest, StartsWithTheBuiltBitmapsAndClicksReachTheOutputBlock)
{
    for (int fit : {7, 9, 10, 13}) {
        SCOPED_TRACE(fit);
        std::memset(gs_->raw, 0, sizeof gs_->raw);
        CFrontCockpitManager manager;
        manager.GetPanel(CFrontCockpitManager::kFcuPanel)->SetAircraftFit(fit);
        ASSERT_TRUE(StartUp(manager, kBitmaps)) << manager.GetErrorText();
        for (int i = 0; i < 3; ++i)
            Tick(manager);

        unsigned char* out = FcuOutput(fit);
        int pressed = -1;
        Click(manager, kAp1X, kAp1Y, out + kFcuOutAp1Button, &pressed);
        EXPECT_EQ(pressed, 1);
        EXPECT_EQ(out[kFcuOutAp1Button], 0);
        EXPECT_EQ(manager.GetLastPanel(), CFrontCockpitManager::kFcuPanel);
        // The other fit range's block stays untouched.
        const unsigned char* other = gs_->raw + kFcuOutput + (fit >= 10 ? 0 : kPanelOutputShift);
        EXPECT_EQ(ReadAt<uint16_t>(other, kFcuOutSpeed), 0);
        EXPECT_EQ(ReadAt<uint16_t>(out, kFcuOutSpeed), 100);
    }
}

TEST_F(FrontCockpitPanelsTest, PanelsDrawOntoThePictureOnlyWhenInView)
{
    CFrontCockpitManager manager;
    ASSERT_TRUE(StartUp(manager, kBitmaps)) << manager.GetErrorText();
    Image picture(2725, 2570);
    CairoDeviceContext dc(&picture);
    manager.Draw(&dc);
    // Something of the FCU now covers its area of the black picture.
    bool drawn = false;
    for (int y = 1595; y < 1795 && !drawn; y += 3)
        for (int x = 976; x < 1536 && !drawn; x += 3)
            drawn = picture.GetPixel(x, y) != 0;
    EXPECT_TRUE(drawn);

    // Scrolled away from the FCU: the tick drops it from the drawn list.
    RecordingDeviceContext recording;
    manager.Tick(0, 0, 500, 500, &mouse_);
    manager.Draw(&recording);
    EXPECT_TRUE(recording.Records().empty());
}

TEST_F(FrontCockpitPanelsTest, FailuresStopStartUpWithThePanelsText)
{
    {
        // No shared block set.
        CFrontCockpitManager manager;
        CBasePanel temporary;
        EXPECT_FALSE(manager.Initialise(kBitmaps));
        // The landing gear, id 1, is the first panel to start.
        EXPECT_STREQ(manager.GetErrorText(), "CLndGearPanel::Initialise --> SharedMemory ptr not set");
    }
    for (int fit : {6, 14, 0, -1}) {
        CFrontCockpitManager manager;
        manager.GetPanel(CFrontCockpitManager::kFcuPanel)->SetAircraftFit(fit);
        EXPECT_FALSE(StartUp(manager, kBitmaps)) << fit;
        EXPECT_STREQ(manager.GetErrorText(), "CFcuPanel::Initialise --> Incorrect aircraft fit") << fit;
    }
    {
        // A folder without the control bitmaps: the first missing file is named.
        TestFolder empty;
        CFrontCockpitManager manager;
        EXPECT_FALSE(StartUp(manager, empty.Path().string()));
        const std::string text = manager.GetErrorText();
        EXPECT_NE(text.find("This image was not loaded"), std::string::npos) << text;
        EXPECT_NE(text.find(empty.Path().string()), std::string::npos) << text;
    }
    {
        // The built set less the AP1 pictures: the FCU names a missing file.
        TestFolder partial;
        std::filesystem::copy(kBitmaps, partial.Path(), std::filesystem::copy_options::recursive);
        ASSERT_GT(std::filesystem::remove_all(partial.Path() / "Buttons" / "AutoP1"), 0u);
        CFrontCockpitManager manager;
        EXPECT_FALSE(StartUp(manager, partial.Path().string()));
        const std::string text = manager.GetErrorText();
        EXPECT_NE(text.find("This image was not loaded"), std::string::npos) << text;
        EXPECT_NE(text.find(partial.Path().string()), std::string::npos) << text;
        EXPECT_NE(text.find("AutoP1"), std::string::npos) << text;
    }
}

TEST_F(FrontCockpitPanelsTest, TheFcuFollowsOnlyTheManagersLightsOnlySwitch)
{
    CFrontCockpitManager manager;
    ASSERT_TRUE(StartUp(manager, kBitmaps)) << manager.GetErrorText();
    Tick(manager);
    unsigned char* out = FcuOutput(9);

    // The host's byte 0 of the FCU block does not take the FCU over.
    out[0] = 1;
    int pressed = -1;
    Click(manager, kAp1X, kAp1Y, out + kFcuOutAp1Button, &pressed);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(manager.GetPanel(CFrontCockpitManager::kFcuPanel)->IsLightsOnly());

    // The manager's switch does: clicks change nothing.
    manager.SetLightsOnlyAll(true);
    pressed = -1;
    Click(manager, kAp1X, kAp1Y, out + kFcuOutAp1Button, &pressed);
    EXPECT_EQ(pressed, 0);

    manager.SetLightsOnlyAll(false);
    Click(manager, kAp1X, kAp1Y, out + kFcuOutAp1Button, &pressed);
    EXPECT_EQ(pressed, 1);
}

TEST_F(FrontCockpitPanelsTest, RefreshUpdatesEveryPanelWithTheStoredRecord)
{
    CFrontCockpitManager manager;
    ASSERT_TRUE(StartUp(manager, kBitmaps)) << manager.GetErrorText();
    unsigned char* out = FcuOutput(9);
    // The left button held on AP1, as the panels would see it.
    mouse_ = {kMouseLeftHeld, kAp1X, kAp1Y};
    CViewPort::SetScroll(0, 0, kAp1X, kAp1Y);
    // No record stored yet: nothing is updated.
    manager.RefreshAll();
    EXPECT_EQ(out[kFcuOutAp1Button], 0);
    // Out of view the tick leaves the FCU alone after its first call ...
    manager.Tick(0, 0, 100, 100, &mouse_);
    mouse_.state = kMouseNone;
    manager.Tick(0, 0, 100, 100, &mouse_);
    manager.Tick(0, 0, 100, 100, &mouse_);
    EXPECT_EQ(out[kFcuOutAp1Button], 1);
    // ... and a refresh updates it with the stored record.
    manager.RefreshAll();
    EXPECT_EQ(out[kFcuOutAp1Button], 0);
}

}  // namespace
