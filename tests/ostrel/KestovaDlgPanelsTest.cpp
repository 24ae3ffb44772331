// The cockpit panels in the main dialog: their start-up, the tick's panel
// processing and refresh, the mouse path to the panels and the paint.
// Checks read the panels' output bytes in the GenericSim block.
#include "DialogTestSupport.h"

#include "foundation/BlockAccess.h"
#include "ostrel/CKestovaDlg.h"
#include "shm/GenericSimLayout.h"
#include "panels/FcuPanel.h"
#include "shm/PanelBlocks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

class DialogPanels : public StartedDialog {
protected:
    void TearDown() override
    {
        if (dialog)
            CaptureMessages([&] { dialog->OnSysCommand(CKestovaDlg::kScClose, 0); });
    }

    // Start-up in a window of the given client size, over a picture as big
    // as the cockpit's.
    void Start(int width, int height, const std::string& bitmapFolder = "")
    {
        sandbox.WritePicture("cockpit.bmp", 2730, 2610);
        if (bitmapFolder.empty())
            sandbox.WriteSettings(sandbox.Path("cockpit.bmp"));
        else
            sandbox.WriteFile("Ostrel.ini", "[DIRECTORY_PATHS]\nCockpitPanelBitMaps = " + bitmapFolder +
                                                "\n\n[FILES]\nMainPicture = " + sandbox.Path("cockpit.bmp") + "\n");
        Launch(width, height);
    }

    // Ticks the dialog directly (the loop is not started), at the panels'
    // own rate rather than through the real-time tick.
    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            dialog->OnTick(1.0 / 60.0);
    }

    unsigned char* FcuOut() { return dialog->GetGenericSim() + kFcuOutput; }
    unsigned char* FcuIn() { return dialog->GetGenericSim() + kFcuInput; }
};

TEST_F(DialogPanels, StartUpInitialisesThePanelsOnTheBlockAndLeavesLightsOnlyMode)
{
    Start(CKestovaDlg::kInitialClientWidth, CKestovaDlg::kInitialClientHeight);
    ASSERT_TRUE(dialog->IsReady()) << messages;
    EXPECT_EQ(CBasePanel::GetSharedMemory(), reinterpret_cast<GenericSimBlock*>(dialog->GetGenericSim()));
    CBasePanel* fcu = dialog->GetCockpit().GetPanel(CFrontCockpitManager::kFcuPanel);
    ASSERT_NE(fcu, nullptr);
    EXPECT_FALSE(fcu->IsLightsOnly());
    // The FCU wrote its start-up speed into its block.
    EXPECT_EQ(ReadAt<uint16_t>(FcuOut(), kFcuOutSpeed), 100);
    EXPECT_EQ(ReadAt<int>(dialog->GetGenericSim(), kGsBannerProgress), 70);
}

TEST_F(DialogPanels, MissingControlBitmapsFailTheStartUpWithTheManagersText)
{
    std::filesystem::create_directories(sandbox.Path("empty"));
    Start(CKestovaDlg::kInitialClientWidth, CKestovaDlg::kInitialClientHeight, sandbox.Path("empty"));
    EXPECT_FALSE(dialog->IsReady());
    const unsigned char* gs = dialog->GetGenericSim();
    ASSERT_NE(gs, nullptr);
    const std::string banner = TextAt(gs, kGsBannerMessage);
    EXPECT_NE(banner.find("This image was not loaded"), std::string::npos) << banner;
    EXPECT_NE(banner.find(sandbox.Path("empty")), std::string::npos) << banner;
    EXPECT_EQ(ReadAt<unsigned char>(gs, kGsBannerFailed), 1);
    EXPECT_EQ(dialog->GetLoop(), nullptr);
}

TEST_F(DialogPanels, AClickOnAnFcuButtonReachesItsOutputByte)
{
    Start(1400, 700);
    ASSERT_TRUE(dialog->IsReady()) << messages;
    Ticks(25);
    // AP1 at picture (1221, 1710); scroll (0, 1600); picture origin (28, 3).
    const int x = 1221 - dialog->GetScrollX() + dialog->GetPictureOriginX();
    const int y = 1710 - dialog->GetScrollY() + dialog->GetPictureOriginY();
    dialog->OnMouseMove(0, x, y);
    // The panels hit-test the point the view port took at the last tick.
    Ticks(1);
    dialog->OnLButtonDown(0, x, y);
    EXPECT_EQ(FcuOut()[kFcuOutAp1Button], 1);
    Ticks(3);
    EXPECT_EQ(FcuOut()[kFcuOutAp1Button], 1);
    dialog->OnLButtonUp(0, x, y);
    EXPECT_EQ(FcuOut()[kFcuOutAp1Button], 0);
    EXPECT_EQ(dialog->GetCockpit().GetLastPanel(), CFrontCockpitManager::kFcuPanel);
    EXPECT_FALSE(dialog->IsLoopRunning());
}

// A click whose press and release both come before the next paint, with a
// tick between them and the paint: each arrow pages once.
TEST_F(DialogPanels, AClickOnADataScreenArrowPagesOnceAtTheNextPaint)
{
    Start(1400, 700);
    ASSERT_TRUE(dialog->IsReady()) << messages;
    Ticks(25);
    dialog->ScrollBy(0, 1000);  // clamped: the data screen's arrows in view
    dialog->OnPaint();
    const unsigned char* gs = dialog->GetGenericSim();
    auto page = [&] { return ReadAt<int16_t>(gs, kGsDataScreenPageNumber); };
    auto counter = [&] { return ReadAt<int16_t>(gs, kGsDataScreenCounter); };
    ASSERT_EQ(page(), 1);
    // The panel at picture (806, 2190); its arrows 40 x 28 at panel y 330.
    const struct {
        const char* name;
        int panelX;
        int page, counter;
    } arrows[] = {{"right", 150, 2, 0}, {"left", 100, 1, 0}, {"up", 200, 1, 1}, {"down", 40, 1, 0}};
    for (const auto& arrow : arrows) {
        const int x = 806 + arrow.panelX + 20 - dialog->GetScrollX() + dialog->GetPictureOriginX();
        const int y = 2190 + 330 + 14 - dialog->GetScrollY() + dialog->GetPictureOriginY();
        dialog->OnMouseMove(0, x, y);
        Ticks(1);  // the point the panels hit-test
        dialog->OnPaint();
        dialog->OnLButtonDown(0, x, y);
        dialog->OnLButtonUp(0, x, y);
        Ticks(1);
        dialog->OnPaint();
        EXPECT_EQ(page(), arrow.page) << arrow.name;
        EXPECT_EQ(counter(), arrow.counter) << arrow.name;
        dialog->OnPaint();
        EXPECT_EQ(page(), arrow.page) << arrow.name;
    }
}

// Two clicks on one arrow before the next paint, then paints and ticks:
// each click pages once, the second once a paint has shown the byte at 0.
TEST_F(DialogPanels, TwoQuickClicksOnADataScreenArrowPageTwice)
{
    Start(1400, 700);
    ASSERT_TRUE(dialog->IsReady()) << messages;
    Ticks(25);
    dialog->ScrollBy(0, 1000);  // clamped: the data screen's arrows in view
    dialog->OnPaint();
    const unsigned char* gs = dialog->GetGenericSim();
    auto page = [&] { return ReadAt<int16_t>(gs, kGsDataScreenPageNumber); };
    auto counter = [&] { return ReadAt<int16_t>(gs, kGsDataScreenCounter); };
    ASSERT_EQ(page(), 1);
    const struct {
        const char* name;
        int panelX;
        int page, counter;
    } arrows[] = {{"right", 150, 3, 0}, {"up", 200, 3, 2}};
    for (const auto& arrow : arrows) {
        const int x = 806 + arrow.panelX + 20 - dialog->GetScrollX() + dialog->GetPictureOriginX();
        const int y = 2190 + 330 + 14 - dialog->GetScrollY() + dialog->GetPictureOriginY();
        dialog->OnMouseMove(0, x, y);
        Ticks(1);
        dialog->OnPaint();
        for (int click = 0; click < 2; ++click) {
            dialog->OnLButtonDown(0, x, y);
            dialog->OnLButtonUp(0, x, y);
        }
        for (int i = 0; i < 40; ++i) {
            Ticks(1);
            dialog->OnPaint();
        }
        EXPECT_EQ(page(), arrow.page) << arrow.name;
        EXPECT_EQ(counter(), arrow.counter) << arrow.name;
    }
}

TEST_F(DialogPanels, TicksProcessVisiblePanelsAndTheRefreshByteReachesTheOthers)
{
    // A small window shows the left glareshield only, not the FCU.
    Start(300, 200);
    ASSERT_TRUE(dialog->IsReady()) << messages;
    Ticks(21);
    EXPECT_EQ(dialog->GetViewPort().GetRect(), (ViewRect{0, 1600, 272, 1797}));

    FcuIn()[kFcuInSpeedManaged] = 1;
    Ticks(40);
    EXPECT_EQ(FcuOut()[kFcuOutSpeedManaged], 0);
    // A rising edge of the host's refresh byte updates every panel once.
    dialog->GetGenericSim()[kGsPanelRefresh] = 1;
    Ticks(1);
    EXPECT_EQ(FcuOut()[kFcuOutSpeedManaged], 1);
    FcuIn()[kFcuInSpeedManaged] = 0;
    Ticks(5);
    EXPECT_EQ(FcuOut()[kFcuOutSpeedManaged], 1);
    dialog->GetGenericSim()[kGsPanelRefresh] = 0;
    Ticks(1);
    dialog->GetGenericSim()[kGsPanelRefresh] = 1;
    Ticks(1);
    EXPECT_EQ(FcuOut()[kFcuOutSpeedManaged], 0);
}

TEST_F(DialogPanels, PaintDrawsThePanelsIntoThePicture)
{
    Start(1400, 700);
    ASSERT_TRUE(dialog->IsReady()) << messages;
    const Image& picture = dialog->GetPicture();
    // The test picture is stored bottom-up: red 0x80, green the file row,
    // blue the column.
    auto untouched = [&](int x, int y) {
        const uint32_t row = uint32_t(picture.Height() - 1 - y);
        return picture.GetPixel(x, y) == (0x800000u | (row & 0xFF) << 8 | uint32_t(x & 0xFF));
    };
    auto fcuUntouched = [&] {
        int same = 0;
        int all = 0;
        for (int y = 1595; y < 1795; y += 5)
            for (int x = 976; x < 1536; x += 5, ++all)
                same += untouched(x, y) ? 1 : 0;
        return same == all;
    };
    EXPECT_TRUE(fcuUntouched());
    dialog->OnPaint();
    EXPECT_FALSE(fcuUntouched());
}

}  // namespace
