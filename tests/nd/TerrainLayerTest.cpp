// The terrain picture kept as a layer from cycle to cycle must show what
// blitting every cell shows, after any change of what it is drawn from.
#include "nd/EgpwsMap.h"
#include "nd/TerrainLayer.h"

#include "display/CBaseDisplay.h"
#include "foundation/BlockAccess.h"
#include "nd/BaseMap.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"
#include "platform/RecordingDeviceContext.h"
#include "shm/GenericSimLayout.h"
#include "shm/TerrainRecord.h"
#include "support/GenericSimBuilder.h"
#include "support/TerrainTestGrid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

const GeoPosition kAircraft{8.0, 46.0};

// Band pictures with a pattern, so that a cell copied from the wrong
// place or from an old picture shows.
void PaintTile(Image& tile, unsigned seed)
{
    for (int y = 0; y < tile.Height(); ++y) {
        for (int x = 0; x < tile.Width(); ++x) {
            // Within a tile no two pixels share a colour, since x * 7 + y * 131 repeats only for
            // an x 131 further on and the tiles here are at most 48 wide. With seed 1, pixel (2,
            // 1) gets 0x1F3D5B + 14 + 131 = 0x1F3DEC.
            tile.SetPixel(x, y, (seed * 0x1F3D5Bu + static_cast<unsigned>(x * 7 + y * 131)) & 0xFFFFFFu);
        }
    }
}

// A picture over a target with stripes, so that pixels left uncovered show too.
void PaintBackground(Image& image)
{
    std::uint8_t* data = image.Data();
    for (int y = 0; y < image.Height(); ++y) {
        // Rows are found by the stride, not by the width, because a row in memory may be longer
        // than its pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * image.Stride());
        for (int x = 0; x < image.Width(); ++x) {
            // Runs of three pixels that swap colour on each row: in row 0, x 0 to 2 is 0x603010
            // and x 3 to 5 is 0x204060, and in row 1 it is the other way round.
            row[x] = ((x / 3 + y) & 1) ? 0x204060u : 0x603010u;
        }
    }
    // The pixels were written straight into memory, past SetPixel, so the image has to be told
    // that they changed.
    image.MarkDirty();
}

// One terrain picture drawn onto a pixel context, which keeps its cells as
// a layer, or through a recording context, which blits every cell.
struct Side {
    explicit Side(bool layered) : layered(layered) {}
    // May be called again on a used side: the image is created anew and the picture object
    // replaced, so nothing the old picture kept is carried into the new target.
    void SetUp(const unsigned char* grid, const GenericSimBlock* gs, const TerrainBitmapSet* set, int size)
    {
        image.Create(size, size);
        pixels.Attach(&image);
        // The cast gives both branches the common base type; two pointers to different derived
        // classes would not compile in one conditional.
        DeviceContext* dc = layered ? static_cast<DeviceContext*>(&pixels) : &recording;
        ctx.SetDC(dc, nullptr);
        ctx.SetScaleAndFonts(1.0, kFontLarge, kFontSmall, kFontEcam, kFontTitle, kFontFmcLarge, kFontFmcSmall,
                             kFontLargeDigits);
        picture = std::make_unique<CEgpwsMap>();
        picture->SetTerrainData(set);
        picture->Layout(&ctx);
        // The numbers 400, 650 and 580 are the ones Cycle hands to SetPolarScreen, so a change
        // here has to be made there as well.
        picture->SetSources(grid, gs, 400, 650, 580, dc);
    }
    bool layered;
    Image image;
    CairoDeviceContext pixels;
    // Built over the address of pixels, so it must stay declared after it. Both kinds of side end
    // up in image, which is what Cycle compares.
    RecordingDeviceContext recording{&pixels};
    CBaseDisplay ctx;
    std::unique_ptr<CEgpwsMap> picture;
};

// Two sides get the same grid, block, band pictures, record and map, and differ only in the
// context they draw through. A difference between their images therefore comes from the layer.
class TerrainLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int k = 0; k < TerrainBitmapSet::kSlots; ++k) {
            tiles[k].Create(40, 40);
            PaintTile(tiles[k], static_cast<unsigned>(k + 1));
            // The second set has another tile size as well as other seeds, so that switching sets
            // changes both the measure and the colours of the pictures.
            others[k].Create(48, 32);
            PaintTile(others[k], static_cast<unsigned>(k + 20));
            // The sets hold pointers to the tiles, so a later PaintTile on a tile changes what
            // both sides draw from without any call to SetTerrainData.
            set.images[k] = &tiles[k];
            otherSet.images[k] = &others[k];
        }
        grid.Fill(kAircraft, terrain_test::RidgeAndValley);
        WriteAt<float>(record.raw, TerrainRecord::kAltitude, 1500.0f);
        WriteAt<int>(record.raw, TerrainRecord::kDensity, 100);
        for (Side* side : {&layered, &reference}) {
            side->SetUp(grid.Raw(), Gs(), &set, 800);
        }
    }

    const GenericSimBlock* Gs() const { return genericSim.get(); }

    // One cycle of both sides; false, with a note, where their pictures differ.
    ::testing::AssertionResult Cycle()
    {
        // The host time count moves on by one per cycle, once for both sides, so that they draw
        // the same moment.
        WriteAt<int>(genericSim.get(), kGsHostTimeCount, ++counter);
        for (Side* side : {&layered, &reference}) {
            // Painted over before each drawing; otherwise a cell that was not drawn in this cycle
            // would be hidden by the same cell left from the last one.
            PaintBackground(side->image);
            map.SetPolarScreen(580, 400, 650);
            map.SetPolarCentre(centre);
            // Rebuilt from the members each time, which is how a case changes the picture: it sets
            // heading, range or centre and the next cycle picks that up. The range goes in twice,
            // in metres and in nautical miles.
            request = {1, heading, heading, centre.latitude, centre.longitude, range * kMetresPerNm, range, &map};
            side->picture->Draw(request, record);
        }
        const Image& a = layered.image;
        const Image& b = reference.image;
        if (a.Width() != b.Width() || a.Height() != b.Height()) {
            return ::testing::AssertionFailure() << "sizes differ";
        }
        for (int y = 0; y < a.Height(); ++y) {
            // Whole rows are compared first, four bytes a pixel and without the padding up to the
            // stride. Only a row that differs is searched pixel by pixel, and if GetPixel sees no
            // difference there, the comparison goes on with the next row.
            if (std::memcmp(a.Data() + static_cast<std::size_t>(y) * a.Stride(),
                            b.Data() + static_cast<std::size_t>(y) * b.Stride(), static_cast<std::size_t>(a.Width()) * 4)) {
                for (int x = 0; x < a.Width(); ++x) {
                    if (a.GetPixel(x, y) != b.GetPixel(x, y)) {
                        return ::testing::AssertionFailure() << "pixel " << x << ", " << y << " differs";
                    }
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    Image tiles[TerrainBitmapSet::kSlots];
    Image others[TerrainBitmapSet::kSlots];
    TerrainBitmapSet set;
    TerrainBitmapSet otherSet;
    terrain_test::Grid grid;
    std::unique_ptr<GenericSimBlock> genericSim = GenericSimBuilder::NewBlock();
    TerrainRecord record = {};
    BaseMap map;
    EgpwsRequest request;
    Side layered{true};
    Side reference{false};
    int counter = 0;
    int range = 160;
    double heading = 0.0;
    GeoPosition centre = kAircraft;
};

} // namespace

TEST_F(TerrainLayerTest, EveryChangeOfWhatTheCellsAreDrawnFromShows)
{
    // The cases build on each other: heading 30 stays for all that follow, and the density case
    // needs the fine range of 40 set just before it. Moving or removing one changes what the later
    // ones test.
    struct Case {
        const char* change;
        std::function<void()> apply;
        int cycles;
    };
    const Case cases[] = {
        {"nothing: the sweep goes on", [] {}, 12},
        {"heading", [this] { heading = 30.0; }, 4},
        {"coarse range", [this] { range = 80; }, 4},
        {"fine range", [this] { range = 40; }, 4},
        // Eight fine rows a cycle: the lists change every second cycle.
        {"density", [this] { WriteAt<int>(record.raw, TerrainRecord::kDensity, 50); }, 3},
        {"fine range, the same cells", [this] { range = 20; }, 1},
        {"fine range again", [this] { range = 40; }, 4},
        {"a band picture drawn over in place", [this] { PaintTile(tiles[3], 77u); PaintTile(tiles[6], 78u); }, 4},
        {"another band set",
         [this] {
             layered.picture->SetTerrainData(&otherSet);
             reference.picture->SetTerrainData(&otherSet);
         },
         4},
        {"alert cells", [this] { record.raw[TerrainRecord::kWarning] = 1; }, 4},
        {"back to coarse", [this] { range = 160; }, 4},
        // The cells move by a pixel or so, their number mostly not.
        {"the aircraft a little further on", [this] { centre.latitude += 0.01; }, 8},
        {"and further", [this] { centre.latitude += 0.01; }, 8},
        {"another target",
         [this] {
             for (Side* side : {&layered, &reference}) {
                 side->SetUp(grid.Raw(), Gs(), &otherSet, 700);
             }
         },
         4},
        {"storage let go",
         [this] {
             layered.picture->ReleaseStorage();
             reference.picture->ReleaseStorage();
         },
         4},
    };
    for (const Case& c : cases) {
        c.apply();
        for (int i = 0; i < c.cycles; ++i) {
            // Stops at the first difference, because later cases start from the state this one
            // leaves. The cycle number tells a change missed at once from one that shows only as
            // the drawing goes on.
            ASSERT_TRUE(Cycle()) << c.change << ", cycle " << i;
        }
    }
    // The layered side did keep a layer: it holds more than the cells.
    EXPECT_GT(layered.picture->HeldBytes(), reference.picture->HeldBytes());
}

// Whatever the drawing holds besides copies of pictures (black copied
// pixels, a black line, a filled box, a brush blitted), the kept layer puts
// on the page what drawing straight onto it puts there.
TEST(TerrainLayerAlone, KeepsWhatAnyDrawingCovers)
{
    Image tile(24, 24);
    PaintTile(tile, 5u);
    for (int y = 0; y < tile.Height(); y += 3) {
        // Every third row gets black on every second pixel, starting at x 0 in row 0 and at x 1 in
        // row 3. A layer that took black to mean uncovered would let the background through here.
        for (int x = y % 2; x < tile.Width(); x += 2) {
            tile.SetPixel(x, y, 0x000000u);
        }
    }
    CairoDeviceContext tileDc(&tile);
    // The second block starts left of the page and the third runs past its right and lower edges,
    // 90 + 40 against a page of 100, so clipping is compared as well.
    const DeviceContext::Block blocks[] = {{10, 12, 20, 16}, {-6, 70, 30, 10}, {90, 90, 40, 40}};
    const auto copies = [&](DeviceContext& dc) {
        dc.BitBlt(40, 30, 24, 24, &tileDc, 0, 0, Rop::SrcCopy);
        dc.BitBltEach(blocks, &tileDc, 2, 3, Rop::SrcCopy);
    };
    struct Case {
        const char* drawing;
        std::function<void(DeviceContext&)> extra;
    };
    const Case cases[] = {
        {"copies alone", [](DeviceContext&) {}},
        {"a black line",
         [](DeviceContext& dc) {
             dc.SelectPen(PenDesc::Solid(1, 0x000000u));
             dc.MoveTo(5, 60);
             dc.LineTo(95, 64);
         }},
        {"a black box", [](DeviceContext& dc) { dc.FillRect({60, 5, 75, 20}, BrushDesc::Solid(0x000000u)); }},
        {"a black brush blitted",
         [](DeviceContext& dc) {
             dc.SelectBrush(BrushDesc::Solid(0x000000u));
             dc.BitBlt(70, 40, 20, 20, nullptr, 0, 0, Rop::PatCopy);
         }},
    };
    for (const Case& c : cases) {
        // One callable serves both ways of drawing, so the direct page and the layer get the same
        // operations in the same order.
        const auto draw = [&](DeviceContext& dc) {
            copies(dc);
            c.extra(dc);
        };
        // Both pages start from the same stripes, so a pixel the layer covers wrongly, or fails to
        // cover, differs from the direct drawing.
        Image page(100, 100);
        Image expected(100, 100);
        PaintBackground(page);
        PaintBackground(expected);
        CairoDeviceContext pageDc(&page);
        CairoDeviceContext expectedDc(&expected);
        draw(expectedDc);

        // A new layer for each drawing, so that nothing from the case before can fill a gap.
        TerrainLayer layer;
        // Rebuild records the drawing in the layer and DrawTo then brings it onto the page; the
        // page is compared only after both.
        layer.Rebuild({1, 1, 100, 160, &pageDc, 100, 100}, nullptr, 0, draw);
        layer.DrawTo(pageDc);
        for (int y = 0; y < page.Height(); ++y) {
            for (int x = 0; x < page.Width(); ++x) {
                ASSERT_EQ(expected.GetPixel(x, y), page.GetPixel(x, y)) << c.drawing << ": pixel " << x << ", " << y;
            }
        }
    }
}
