#include "support/BmpFiles.h"
#include "support/ItemTestSupport.h"

#include "display/QnBitMap.h"
#include "display/QnTerrainBitMap.h"
#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

Image Tile(int width, int height, COLORREF colour)
{
    Image image(width, height);
    image.Fill(ColourToPixel(colour));
    return image;
}

class BitMapTest : public ItemTest {
protected:
    std::vector<DcRect> Blits() const
    {
        std::vector<DcRect> out;
        for (const DcRecord* r : rec.Of(DcOp::BitBlt)) {
            out.push_back(r->rect);
        }
        return out;
    }
    // A terrain band over the recorder, its dots red 5 x 5 tiles.
    void PrepareBand(QnTerrainBitMap& band)
    {
        band.AttachBitmap(&rec);
        band.SetImage(&dots);
    }

    Image dots = Tile(5, 5, kRed);
};

} // namespace

TEST_F(BitMapTest, NothingAttachedWithoutTargetOrId)
{
    QnBitMap::RegisterResource(501, Tile(4, 3, kGreen));
    QnBitMap noTarget;
    noTarget.SetBitmapId(501);
    noTarget.SelectBitmapResource();
    EXPECT_FALSE(noTarget.IsAttached());
    noTarget.Draw({0, 0, 10, 10});

    QnBitMap noId;
    noId.SetTargetDC(&rec);
    noId.SelectBitmapResource();
    EXPECT_FALSE(noId.IsAttached());
    noId.Draw({0, 0, 10, 10});

    QnBitMap unknown;
    unknown.SetTargetDC(&rec);
    unknown.SetBitmapId(502); // neither registered nor a file
    unknown.SelectBitmapResource();
    EXPECT_FALSE(unknown.IsAttached());
    unknown.Draw({0, 0, 10, 10});
    EXPECT_TRUE(rec.Records().empty());
}

TEST_F(BitMapTest, CopiesFromTheBitmapToTheRectangle)
{
    QnBitMap::RegisterResource(511, Tile(4, 3, kGreen));
    QnBitMap bitmap;
    bitmap.SetTargetDC(&rec);
    bitmap.SetBitmapId(511);
    bitmap.SelectBitmapResource();
    ASSERT_TRUE(bitmap.IsAttached());
    EXPECT_EQ(bitmap.GetBitmapWidth(), 4);
    EXPECT_EQ(bitmap.GetBitmapHeight(), 3);
    ASSERT_NE(bitmap.GetBitmap(), nullptr);
    EXPECT_EQ(bitmap.GetBitmap()->GetPixel(3, 2), ColourToPixel(kGreen));

    bitmap.Draw({10, 20, 30, 25});
    bitmap.DrawFrom({1, 2, 3, 4}, 2, 1);
    bitmap.BlitSquare(5, 7, 8, 1, 1);
    const auto blits = rec.Of(DcOp::BitBlt);
    ASSERT_EQ(blits.size(), 3u);
    EXPECT_EQ(blits[0]->rect, (DcRect{10, 20, 30, 25}));
    EXPECT_EQ(blits[0]->points.at(1), (DcPoint{0, 0}));
    EXPECT_EQ(blits[0]->sourceContext, bitmap.GetMemoryDC());
    EXPECT_EQ(blits[0]->rop, Rop::SrcCopy);
    EXPECT_EQ(blits[1]->rect, (DcRect{1, 2, 3, 4}));
    EXPECT_EQ(blits[1]->points.at(1), (DcPoint{2, 1}));
    EXPECT_EQ(blits[2]->rect, (DcRect{7, 8, 12, 13}));
    EXPECT_EQ(blits[2]->points.at(1), (DcPoint{1, 1}));
}

TEST_F(BitMapTest, SecondTargetServesWhileTheFirstIsUnset)
{
    QnBitMap::RegisterResource(521, Tile(2, 2, kRed));
    RecordingDeviceContext second;
    QnBitMap bitmap;
    bitmap.SetSecondTargetDC(&second);
    bitmap.SetBitmapId(521);
    bitmap.SelectBitmapResource();
    ASSERT_TRUE(bitmap.IsAttached());
    bitmap.Draw({0, 0, 2, 2});
    bitmap.BlitSquare(2, 0, 0, 0, 0); // only ever into the first target
    EXPECT_EQ(second.Of(DcOp::BitBlt).size(), 1u);

    bitmap.SetTargetDC(&rec);
    bitmap.Draw({0, 0, 2, 2});
    EXPECT_EQ(rec.Of(DcOp::BitBlt).size(), 1u);
    EXPECT_EQ(second.Of(DcOp::BitBlt).size(), 1u);
}

TEST_F(BitMapTest, NewIdLoadsAtTheNextAttach)
{
    QnBitMap::RegisterResource(531, Tile(2, 2, kRed));
    QnBitMap::RegisterResource(532, Tile(6, 5, kAmber));
    QnBitMap bitmap;
    bitmap.SetTargetDC(&rec);
    bitmap.SetBitmapId(531);
    bitmap.SelectBitmapResource();
    bitmap.SetBitmapId(532);
    EXPECT_FALSE(bitmap.IsAttached());
    bitmap.Draw({0, 0, 1, 1});
    EXPECT_TRUE(rec.Of(DcOp::BitBlt).empty());
    bitmap.SelectBitmapResource();
    EXPECT_TRUE(bitmap.IsAttached());
    EXPECT_EQ(bitmap.GetBitmapWidth(), 6);
    EXPECT_EQ(bitmap.GetBitmap()->GetPixel(0, 0), ColourToPixel(kAmber));
}

TEST_F(BitMapTest, ResourceIdNamesABitmapFileInTheFolder)
{
    const auto folder = std::filesystem::temp_directory_path() / "ostrel_qnbitmap_resource_folder";
    std::filesystem::create_directories(folder);
    WriteBmp((folder / "741.bmp").string(), 3, 2, ColourToPixel(kMagenta));
    QnBitMap::SetResourceFolder(folder.string());

    QnBitMap bitmap;
    bitmap.SetTargetDC(&rec);
    bitmap.SetBitmapId(741);
    bitmap.SelectBitmapResource();
    EXPECT_TRUE(bitmap.IsAttached());
    EXPECT_EQ(bitmap.GetBitmapWidth(), 3);
    EXPECT_EQ(bitmap.GetBitmapHeight(), 2);
    EXPECT_EQ(bitmap.GetBitmap()->GetPixel(2, 1), ColourToPixel(kMagenta));

    QnBitMap missing;
    missing.SetTargetDC(&rec);
    missing.SetBitmapId(742);
    missing.SelectBitmapResource();
    EXPECT_FALSE(missing.IsAttached());

    QnBitMap::SetResourceFolder("");
    std::filesystem::remove_all(folder);
}

TEST_F(BitMapTest, PartialCopyIsClippedToBitmapAndTarget)
{
    Image picture(40, 30);
    CairoDeviceContext target(&picture);
    QnBitMap::RegisterResource(551, Tile(4, 3, kGreen));
    QnBitMap bitmap;
    bitmap.SetTargetDC(&target);
    bitmap.SetBitmapId(551);
    bitmap.SelectBitmapResource();

    bitmap.Draw({10, 10, 30, 30}); // larger than the bitmap: its 4 x 3 only
    bitmap.Draw({38, 28, 48, 38}); // over the target's corner: 2 x 2 only
    int green = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inTile = (x >= 10 && x < 14 && y >= 10 && y < 13) || (x >= 38 && y >= 28);
            const COLORREF c = PixelToColour(picture.GetPixel(x, y));
            EXPECT_EQ(c, inTile ? kGreen : kBlack) << x << ", " << y;
            green += c == kGreen;
        }
    }
    EXPECT_EQ(green, 12 + 4);
}

TEST_F(BitMapTest, TerrainDotPatternAndHandedImage)
{
    QnTerrainBitMap band;
    PrepareBand(band);
    EXPECT_FALSE(band.IsAttached()); // prepared by the dot pattern only
    band.SetDotPattern(1.0, 3, 2);
    ASSERT_TRUE(band.IsAttached());
    EXPECT_EQ(band.GetBitmap(), &dots);
    EXPECT_EQ(band.GetBitmapWidth(), 5);
    const DisplayPoint expected[] = {{-9, -12}, {18, 6}, {-36, 12}, {27, 6}, {18, -18},
                                     {-36, 6},  {27, 18}, {18, -12}, {9, -6},  {9, -18}};
    for (int i = 0; i < QnTerrainBitMap::kDotCount; ++i) {
        EXPECT_EQ(band.GetDot(i), expected[i]) << i;
    }
    band.SetDotPattern(0.3, 3, 2); // trunc(0.9): every dot at the cell corner
    for (int i = 0; i < QnTerrainBitMap::kDotCount; ++i) {
        EXPECT_EQ(band.GetDot(i), (DisplayPoint{0, 0})) << i;
    }
    band.SetArea({10, 20, 110, 70}, 40);
    EXPECT_EQ(band.GetAreaWidth(), 100);
    EXPECT_EQ(band.GetAreaHeight(), 50);
    EXPECT_EQ(band.GetRange(), 40);
}

TEST_F(BitMapTest, FillCellSkipsEveryFourthProduct)
{
    QnTerrainBitMap band;
    PrepareBand(band);
    band.SetDotPattern(0.3, 1, 1);
    band.SetArea({0, 0, 400, 400}, 40);
    band.FillCell({0, 0, 400, 400}, 0, 120); // 120 / 30: four by four
    const std::vector<DcRect> expected = {
        {100, 100, 200, 200}, {100, 200, 200, 300}, {100, 300, 200, 400}, {200, 100, 300, 200},
        {200, 300, 300, 400}, {300, 100, 400, 200}, {300, 200, 400, 300}, {300, 300, 400, 400},
    };
    EXPECT_EQ(Blits(), expected);

    rec.Clear();
    band.FillCell({0, 0, 400, 400}, 50, 120); // grown by a quarter cell each side
    ASSERT_FALSE(Blits().empty());
    EXPECT_EQ(Blits()[0], (DcRect{75, 75, 225, 225}));
}

TEST_F(BitMapTest, FillCellCountFollowsTheRange)
{
    QnTerrainBitMap band;
    PrepareBand(band);
    band.SetDotPattern(1.0, 1, 1);
    struct Case {
        int range;
        int spacing;
        size_t copies;
    } cases[] = {
        {80, 120, 1}, {160, 0, 1}, {320, 999, 1}, {15, 120, 1}, {5, 10, 1}, {5, 20, 1}, {20, 60, 3}, {10, 500, 45},
    };
    for (const Case& c : cases) {
        rec.Clear();
        band.SetArea({0, 0, 300, 300}, c.range);
        band.FillCell({0, 0, 300, 300}, 0, c.spacing);
        EXPECT_EQ(Blits().size(), c.copies) << c.range << " " << c.spacing;
    }

    // Dots move the cells: column 1, row 1 is the sixth cell, dot 6.
    rec.Clear();
    band.SetArea({0, 0, 400, 400}, 40);
    band.FillCell({0, 0, 400, 400}, 0, 120);
    ASSERT_FALSE(Blits().empty());
    EXPECT_EQ(Blits()[0], (DcRect{106, 109, 206, 209}));
}

TEST_F(BitMapTest, DrawPatternEdgeStripsByDensity)
{
    QnTerrainBitMap band;
    PrepareBand(band);
    band.SetDotPattern(1.0, 1, 1);

    band.DrawPattern({0, 0, 200, 100}, 25);
    EXPECT_EQ(Blits(), (std::vector<DcRect>{{0, 0, 200, 100}}));

    rec.Clear();
    band.DrawPattern({0, 0, 200, 100}, 50);
    const std::vector<DcRect> once = {
        {0, 0, 200, 100}, {-10, 5, 180, 95}, {180, 5, 210, 95}, {10, -5, 200, 0}, {10, 95, 200, 105},
    };
    EXPECT_EQ(Blits(), once);

    rec.Clear();
    band.DrawPattern({0, 0, 200, 100}, 100);
    std::vector<DcRect> twice = once;
    for (const DcRect& r : {DcRect{10, 15, 200, 105}, DcRect{200, 15, 230, 105}, DcRect{30, 5, 220, 10},
                            DcRect{30, 105, 220, 115}}) {
        twice.push_back(r);
    }
    EXPECT_EQ(Blits(), twice);
}
