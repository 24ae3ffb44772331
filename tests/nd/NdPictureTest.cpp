// Pictures of the ND's terrain and traffic, drawn with the Cairo device
// context over synthetic terrain (a ridge and a valley) and compared with
// golden pictures: exactly with the text boxes blanked, and whole with the
// font tolerance of the text sheets.
#include "nd/BaseMap.h"
#include "nd/EgpwsMap.h"
#include "nd/IntruderDiamond.h"

#include "shm/GenericSimLayout.h"
#include "shm/TerrainRecord.h"
#include "support/DrawingTestSupport.h"
#include "support/GenericSimBuilder.h"
#include "support/PictureCheck.h"
#include "support/TerrainTestGrid.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";
const GeoPosition kAircraft{8.0, 46.0};

// The terrain draws through a plain Cairo context (its kept layer wants
// one), the rest through one keeping the texts, both into the picture.
struct Canvas {
    Canvas(int width, int height) : image(width, height), dc(&image), texts(&image)
    {
        ctx.SetDC(&texts, nullptr);
        ctx.SetScaleAndFonts(1.0, kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall,
                             kFontLargeDigits);
    }
    Image image;
    CairoDeviceContext dc;
    TextBoxDeviceContext texts;
    CBaseDisplay ctx;
};

void ExpectGolden(const Canvas& canvas, const std::string& name)
{
    EXPECT_FALSE(WritePictureSheet(canvas.image, name).empty());
    const GoldenResult result = CompareWithGolden(canvas.image, kGolden, name, canvas.texts.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

// Dots of the band's colour every `spacing` pixels on black, large enough
// for the test pattern's blocks.
Image DotTile(COLORREF colour, int spacing)
{
    Image tile(220, 220);
    for (int y = 0; y < tile.Height(); y += spacing) {
        for (int x = (y / spacing) % 2; x < tile.Width(); x += spacing) {
            tile.SetPixel(x, y, ColourToPixel(colour));
        }
    }
    tile.MarkDirty();
    return tile;
}

class TerrainPicture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Band bitmaps 0..9: above t0, t1, t2, t3, t4; no data; water; the
        // 30- and 60-second alert cells; terrain not shown.
        const COLORREF colours[10] = {kRed, kYellow, kYellow, kGreen, kGreen, kMagenta, kCyan, kRed, kAmber, kGrey};
        const int spacing[10] = {2, 2, 4, 2, 4, 3, 3, 1, 1, 6};
        for (int band = 0; band < 10; ++band) {
            bands[band] = DotTile(colours[band], spacing[band]);
        }
        const int slotBands[TerrainBitmapSet::kSlots] = {7, 8, 0, 1, 2, 3, 4, 5, 6, 9};
        for (int k = 0; k < TerrainBitmapSet::kSlots; ++k) {
            set.images[k] = &bands[slotBands[k]];
        }
        grid.Fill(kAircraft, terrain_test::RidgeAndValley);
        // 1,000 m with the gear up: bands above 1457, 1152, 847, 542 and 237 m;
        // the reference level low enough to show the patch without data.
        WriteAt<float>(record.raw, TerrainRecord::kAltitude, 1000.0f);
        WriteAt<float>(record.raw, TerrainRecord::kReferenceElevation, -500.0f);
        WriteAt<float>(record.raw, TerrainRecord::kGroundSpeed, 600.0f);
        WriteAt<int>(record.raw, TerrainRecord::kDensity, 100);
    }

    // Cycles of the picture on an 800 x 800 canvas, as the map runs them.
    void Run(Canvas& canvas, bool arc, int rangeNm, double heading, int cycles)
    {
        const int cx = 400;
        const int cy = arc ? 650 : 400;
        const int radius = arc ? 580 : 300;
        picture.SetTerrainData(&set);
        picture.Layout(&canvas.ctx);
        picture.SetSources(grid.Raw(), genericSim.get(), cx, cy, radius,
                           &canvas.dc);
        BaseMap map;
        for (int i = 0; i < cycles; ++i) {
            WriteAt<int>(genericSim.get(), kGsHostTimeCount, i);
            if (i == cycles - 1) {
                canvas.image.Fill(0);
                canvas.texts.ClearTexts();
            }
            map.SetPolarScreen(radius, cx, cy);
            map.SetPolarCentre(kAircraft);
            const EgpwsRequest request{static_cast<unsigned char>(arc), heading, heading, kAircraft.latitude,
                                       kAircraft.longitude, rangeNm * kMetresPerNm, rangeNm, &map};
            picture.Draw(request, record);
        }
    }

    Image bands[10];
    TerrainBitmapSet set;
    terrain_test::Grid grid;
    std::unique_ptr<GenericSimBlock> genericSim = GenericSimBuilder::NewBlock();
    TerrainRecord record = {};
    CEgpwsMap picture;
};

} // namespace

TEST_F(TerrainPicture, ArcBandsAtOneSixtyMilesWithTheWedgeHalfOpen)
{
    Canvas canvas(800, 800);
    Run(canvas, true, 160, 20.0, 60);
    ExpectGolden(canvas, "nd_terrain_arc_160");
}

TEST_F(TerrainPicture, RoseBandsAtFortyMilesFromTheFineTable)
{
    // A caution: the ridge inside the look-ahead boxes shows in alert colours.
    record.raw[TerrainRecord::kCaution] = 1;
    Canvas canvas(800, 800);
    Run(canvas, false, 40, 330.0, 200);
    ExpectGolden(canvas, "nd_terrain_rose_40");
}

TEST_F(TerrainPicture, ArcTestPattern)
{
    record.raw[TerrainRecord::kTest] = 1;
    Canvas canvas(800, 800);
    Run(canvas, true, 160, 0.0, 1);
    ExpectGolden(canvas, "nd_terrain_test_pattern");
}

TEST(TrafficPicture, ClassesZeroToThreeWithArrowsAndLabels)
{
    Canvas canvas(400, 160);
    IntruderDiamond diamond;
    diamond.Initialise(&canvas.ctx, 1.0);
    TcasFeed feed = {};
    feed.raw[TcasFeed::kVectorsShown] = 1;
    diamond.SetFeed(feed);
    struct Shown {
        int threatClass;
        short hundreds;
        unsigned char climbing, descending;
        const char* label;
    };
    const Shown shown[4] = {{0, 12, 0, 0, "OTH01"}, {1, -3, 0, 1, "RA202"}, {2, 5, 1, 0, "TA303"}, {3, -15, 0, 0, "PRX4"}};
    for (int i = 0; i < 4; ++i) {
        TcasIntruder intruder = {};
        WriteAt<int>(intruder.raw, TcasIntruder::kThreatClass, shown[i].threatClass);
        WriteAt<short>(intruder.raw, TcasIntruder::kRelativeAltitude, shown[i].hundreds);
        intruder.raw[TcasIntruder::kClimbing] = shown[i].climbing;
        intruder.raw[TcasIntruder::kDescending] = shown[i].descending;
        std::memcpy(intruder.raw + TcasIntruder::kLabel, shown[i].label, std::strlen(shown[i].label));
        const int x = 50 + 95 * i;
        const int y = 90;
        if (i > 0) {
            diamond.DrawLine(x - 95, y, x, y);
        }
        diamond.Draw(x, y, intruder);
    }
    ExpectGolden(canvas, "nd_traffic_classes");
}
