// The A330 engine display in the main dialog's picture: the host puts the
// captain's ND in its engine mode (32) and the paints draw the engine display
// there from the E/WD record.
#include "ChildProcess.h"
#include "DialogTestSupport.h"

#include "support/PictureCheck.h"

#include "units/CDisplayManager.h"
#include "ostrel/CKestovaDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::string CockpitPicture()
{
    return (std::filesystem::path(OSTREL_BUILD_DATA).parent_path() / "data" / "Pictures" / "Cockpit.bmp").string();
}

// Pixels of one colour (0xRRGGBB) in a display position.
int CountColour(const Image& picture, const DisplayPosition& p, uint32_t rgb)
{
    int n = 0;
    for (int y = p.top; y < p.bottom; ++y)
        for (int x = p.left; x < p.right; ++x)
            n += picture.GetPixel(x, y) == rgb ? 1 : 0;
    return n;
}

class EngineDisplayInDialog : public StartedDialog {};

TEST_F(EngineDisplayInDialog, CaptainNdInModeThirtyTwoShowsTheEngines)
{
    ASSERT_TRUE(std::filesystem::exists(CockpitPicture())) << CockpitPicture();
    StartReady(CockpitPicture());
    window.Resize(2800, 2700);
    dialog->RefreshWindowRect();
    const Image& picture = dialog->GetPicture();
    const DisplayPosition& nd = dialog->GetDisplayManager().GetPosition(2);

    const auto paintWith = [&](const std::string& commands) {
        std::string out;
        EXPECT_EQ(RunToEnd({OSTREL_HOST, "-c", "use gs; open; byte 76464 1; " + commands}, {}, 10.0, out), 0) << out;
        Ticks(20);
        // Past the self test that follows power-up.
        for (int paint = 0; paint < 150; ++paint)
            dialog->OnPaint();
    };
    const std::string engines =
        "ewd update 1 power 0x3F engine-type 1 fuel-on-board 71200 mode-text CLB thrust-limit 92.4 limit-status 0; "
        "ewd-engine 1 n1 84.0 n2 91.0 egt 700 egt-amber 850 egt-red 900 fuel-flow 2950; "
        "ewd-engine 2 n1 83.8 n2 90.8 egt 905 egt-amber 850 egt-red 900 fuel-flow 2940";
    // The PFD records powered too: an unpowered PFD takes over its ND's position.
    // Mode 0 shows no page: the baseline.
    paintWith("byte 67902 0x3F; byte 68170 0x3F; nd 0 update 1 power 0x3F mode 0; " + engines);
    const int greenArc = CountColour(picture, nd, 0x00FF00);
    const int redArc = CountColour(picture, nd, 0xFF0000);

    paintWith("nd 0 mode 32");
    EXPECT_EQ(dialog->GetDisplayManager().GetNavDisplay(2).GetMode(), 32);
    EXPECT_FALSE(WritePictureSheet(picture, "cockpit_nd_engine_display").empty());
    // Green needles and digits, the red zones and the engine over its red line.
    EXPECT_GT(CountColour(picture, nd, 0x00FF00), greenArc + 200);
    EXPECT_GT(CountColour(picture, nd, 0xFF0000), redArc + 50);
}

} // namespace
