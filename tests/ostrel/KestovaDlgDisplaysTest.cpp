// The display manager inside the main dialog: initialised at start-up with
// the settings' fonts and the bitmap resources, drawn by the paint unless the
// keyboard is scrolling, and a picture of the whole cockpit after a few
// paints with the host's fixture.
#include "ChildProcess.h"
#include "DialogTestSupport.h"

#include "support/GenericSimBuilder.h"
#include "support/PictureCheck.h"

#include "foundation/BlockAccess.h"
#include "ostrel/CKestovaDlg.h"
#include "shm/GenericSimLayout.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The build tree's folders, found from its data folder.
std::filesystem::path BuildFolder()
{
    return std::filesystem::path(OSTREL_BUILD_DATA).parent_path();
}

std::vector<uint32_t> Area(const Image& picture, const DisplayPosition& p)
{
    std::vector<uint32_t> pixels;
    for (int y = p.top; y < p.bottom; ++y)
        for (int x = p.left; x < p.right; ++x)
            pixels.push_back(picture.GetPixel(x, y));
    return pixels;
}

std::string CockpitPicture()
{
    return (BuildFolder() / "data" / "Pictures" / "Cockpit.bmp").string();
}

class DisplaysInDialog : public StartedDialog {
protected:
    unsigned char FormatShown(std::size_t record) const
    {
        return ReadAt<unsigned char>(gs, record + kRecordFormatShown);
    }
};

TEST_F(DisplaysInDialog, StartUpInitialisesTheManagerWithFontsAndResources)
{
    sandbox.WritePicture("cockpit.bmp", 40, 30);
    StartReady(sandbox.Path("cockpit.bmp"));
    CDisplayManager& manager = dialog->GetDisplayManager();
    EXPECT_DOUBLE_EQ(manager.GetScale(), 0.4625);
    EXPECT_EQ(manager.GetUnitOrigin(0), (DisplayPoint{17, 1807}));

    // The drawing context's fonts are the sizes the settings reader wrote.
    CBaseDisplay& context = dialog->GetDrawingContext();
    RecordingDeviceContext probe;
    context.SetDCOnly(&probe);
    const int codes[] = {kFontLarge, kFontSmall, kFontEcam, kFontTitle};
    for (int i = 0; i < 4; ++i) {
        context.SelectFont(codes[i]);
        EXPECT_EQ(probe.GetFont().height, PointTenthsToHeight(ReadAt<int>(gs, kGsFontSizes + 4 * i))) << codes[i];
    }

    // Every ND unit, primary and alternate, has its 750 x 750 canvas.
    for (int unit = 0; unit < 4; ++unit) {
        EXPECT_EQ(manager.GetNavDisplay(unit).GetBitmap().Width(), 750) << unit;
        EXPECT_EQ(manager.GetNavDisplay(unit).GetBitmap().Height(), 750) << unit;
    }
}

TEST_F(DisplaysInDialog, PaintDrawsTheDisplaysUnlessTheKeyboardIsScrolling)
{
    sandbox.WritePicture("cockpit.bmp", 40, 30);
    StartReady(sandbox.Path("cockpit.bmp"));
    auto markAll = [&] { GenericSimBuilder(gs).SetInEveryUnitRecord(kRecordFormatShown, 99); };

    markAll();
    dialog->OnPaint();
    // No power anywhere: each PFD moves onto its ND unit, both ECAM units
    // show the E/WD.
    const unsigned char expected[] = {0, 1, 0, 1, 5, 5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(FormatShown(kDisplayUnitRecords[i]), expected[i]) << i;

    // An arrow key held: the picture scrolls, the displays are left alone.
    window.Press(WindowKey::Down);
    Ticks(20);
    ASSERT_TRUE(dialog->IsKeyboardScrolling());
    markAll();
    dialog->OnPaint();
    for (std::size_t r : kDisplayUnitRecords)
        EXPECT_EQ(FormatShown(r), 99);

    window.Release(WindowKey::Down);
    Ticks(1);
    ASSERT_FALSE(dialog->IsKeyboardScrolling());
    dialog->OnPaint();
    EXPECT_EQ(FormatShown(PfdRecordAt(0)), 0);

    // The host's do-not-draw byte keeps the manager out as well.
    markAll();
    GenericSimBuilder(gs).Set<unsigned char>(kGsDoNotDraw, 1);
    dialog->OnPaint();
    EXPECT_EQ(FormatShown(PfdRecordAt(0)), 99);
}

TEST_F(DisplaysInDialog, PictureOfTheSixPositionsFromTheHostFixture)
{
    ASSERT_TRUE(std::filesystem::exists(CockpitPicture())) << CockpitPicture();
    StartReady(CockpitPicture());
    const Image& picture = dialog->GetPicture();
    ASSERT_EQ(picture.Width(), 2730);

    std::string out;
    const std::string fixture = std::string(OSTREL_TEST_DATA) + "/six_displays.host";
    ASSERT_EQ(RunToEnd({OSTREL_HOST, fixture}, {}, 10.0, out), 0) << out;
    EXPECT_EQ(ReadAt<unsigned char>(gs, kGsFullUpdateOption), 1);

    // A window as large as the picture: every position is in view.
    window.Resize(2800, 2700);
    dialog->RefreshWindowRect();
    Ticks(20);
    // Each position's area of the cockpit art, before the displays draw.
    std::vector<std::vector<uint32_t>> before;
    for (int row = 0; row < 6; ++row)
        before.push_back(Area(picture, dialog->GetDisplayManager().GetPosition(row)));
    // Enough paints for the rotation to pass every position more than once
    // and for the first-draw messages to go.
    for (int paint = 0; paint < 40; ++paint)
        dialog->OnPaint();
    for (int row = 0; row < 6; ++row)
        EXPECT_NE(Area(picture, dialog->GetDisplayManager().GetPosition(row)), before[row]) << "row " << row;

    // The positions show what the host asked for.
    const unsigned char expected[] = {0, 1, 2, 3, 5, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(FormatShown(kDisplayUnitRecords[i]), expected[i]) << i;

    EXPECT_FALSE(WritePictureSheet(picture, "cockpit_six_displays").empty());
}

} // namespace
