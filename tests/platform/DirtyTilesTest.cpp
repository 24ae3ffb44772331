// The dirty-tile grid: what a mark covers and how the copy rectangles are
// gathered from it; and every pixel the Cairo context writes is marked.
#include "platform/DirtyTiles.h"

#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Text(const std::vector<DcRect>& rects)
{
    std::string text;
    for (const DcRect& r : rects)
        text += "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                std::to_string(r.bottom) + "}";
    return text;
}

struct Mark {
    int left, top, right, bottom;
};

TEST(DirtyTiles, CollectsTheMarkedTilesCutToTheArea)
{
    // A 250 x 60 picture: 4 x 4 tiles, the last column and row short.
    constexpr DcRect kAll{0, 0, 250, 60};
    const struct {
        const char* name;
        std::vector<Mark> marks;
        DcRect area;
        std::vector<DcRect> expected;
    } cases[] = {
        {"nothing marked", {}, kAll, {}},
        {"one pixel", {{10, 5, 11, 6}}, kAll, {{0, 0, 64, 16}}},
        {"right and bottom edges are outside", {{0, 0, 64, 16}}, kAll, {{0, 0, 64, 16}}},
        {"across a tile edge", {{63, 15, 65, 17}}, kAll, {{0, 0, 128, 32}}},
        {"the same run on three rows is one", {{5, 0, 6, 40}}, kAll, {{0, 0, 64, 48}}},
        {"separate runs of a row", {{0, 0, 1, 1}, {130, 0, 131, 1}}, kAll, {{0, 0, 64, 16}, {128, 0, 192, 16}}},
        {"a wider run below starts anew", {{0, 0, 1, 20}, {64, 16, 65, 17}}, kAll,
         {{0, 0, 64, 16}, {0, 16, 128, 32}}},
        {"a run continues beside a new one",
         {{0, 0, 1, 20}, {200, 20, 201, 21}},
         kAll,
         {{0, 0, 64, 32}, {192, 16, 250, 32}}},
        {"outside the picture", {{-50, -50, 0, 0}, {250, 0, 400, 60}, {0, 60, 250, 90}}, kAll, {}},
        {"partly outside: the short last tile", {{240, 50, 1000, 1000}}, kAll, {{192, 48, 250, 60}}},
        {"everything", {{-10, -10, 1000, 1000}}, kAll, {{0, 0, 250, 60}}},
        {"cut to the area", {{-10, -10, 1000, 1000}}, {10, 5, 100, 20}, {{10, 5, 100, 20}}},
        {"area beside the marks", {{0, 0, 64, 16}}, {64, 0, 250, 60}, {}},
        {"area outside the picture", {{0, 0, 250, 60}}, {300, 0, 400, 60}, {}},
    };
    for (const auto& c : cases) {
        DirtyTiles tiles;
        tiles.Resize(250, 60);
        for (const Mark& m : c.marks)
            tiles.Mark(m.left, m.top, m.right, m.bottom);
        std::vector<DcRect> rects;
        tiles.Collect(c.area, rects);
        EXPECT_TRUE(rects == c.expected) << c.name << ": " << Text(rects);
        tiles.Clear();
        EXPECT_FALSE(tiles.Any()) << c.name;
        rects.clear();
        tiles.Collect(c.area, rects);
        EXPECT_TRUE(rects.empty()) << c.name << ": cleared";
    }
}

// Random marks: the rectangles cover each marked tile's part of the area
// exactly once and nothing unmarked.
TEST(DirtyTiles, RectanglesCoverTheMarkedTilesOnce)
{
    constexpr int kWidth = 700, kHeight = 300;
    std::mt19937 random(17);
    std::uniform_int_distribution<int> x(-40, kWidth + 40), y(-40, kHeight + 40), size(1, 150);
    for (int round = 0; round < 50; ++round) {
        DirtyTiles tiles;
        tiles.Resize(kWidth, kHeight);
        std::vector<char> tileMarked(static_cast<size_t>(11 * 19), 0);
        const int marks = 1 + round % 7;
        for (int m = 0; m < marks; ++m) {
            const int left = x(random), top = y(random);
            const int right = left + size(random), bottom = top + size(random) / 4;
            tiles.Mark(left, top, right, bottom);
            for (int ty = std::max(top, 0); ty < std::min(bottom, kHeight); ++ty)
                for (int tx = std::max(left, 0); tx < std::min(right, kWidth); ++tx)
                    tileMarked[static_cast<size_t>(ty / 16) * 11 + tx / 64] = 1;
        }
        const DcRect area{x(random) / 2, y(random) / 2, kWidth - x(random) / 3, kHeight - y(random) / 3};
        std::vector<DcRect> rects;
        tiles.Collect(area, rects);
        std::vector<int> covered(static_cast<size_t>(kWidth) * kHeight, 0);
        for (const DcRect& r : rects)
            for (int py = r.top; py < r.bottom; ++py)
                for (int px = r.left; px < r.right; ++px)
                    ++covered[static_cast<size_t>(py) * kWidth + px];
        for (int py = 0; py < kHeight; ++py) {
            for (int px = 0; px < kWidth; ++px) {
                const bool inside = px >= area.left && px < area.right && py >= area.top && py < area.bottom;
                const int expected = inside && tileMarked[static_cast<size_t>(py / 16) * 11 + px / 64] ? 1 : 0;
                ASSERT_EQ(covered[static_cast<size_t>(py) * kWidth + px], expected)
                    << "round " << round << " pixel " << px << "," << py;
            }
        }
    }
}

// Every pixel any drawing operation changes lies in a tile it marked.
TEST(DirtyTiles, ContextMarksEveryPixelItWrites)
{
    constexpr int kSize = 256;
    constexpr COLORREF kGround = 0x404040;
    Image source(40, 40);
    source.Fill(0x00FF00);
    const DcPoint sharp[] = {{70, 100}, {180, 104}, {70, 108}};
    const DcPoint star[] = {{128, 20}, {150, 120}, {60, 60}, {196, 60}, {106, 120}};
    const struct {
        const char* name;
        std::function<void(CairoDeviceContext&, Image&)> prepare;
        std::function<void(CairoDeviceContext&)> draw;
    } cases[] = {
        {"fill", nullptr, [](CairoDeviceContext& dc) { dc.FillRect({60, 14, 70, 18}, BrushDesc::Solid(0xFF)); }},
        {"frame", nullptr, [](CairoDeviceContext& dc) { dc.FrameRect({10, 10, 129, 33}, BrushDesc::Solid(0xFF)); }},
        {"one pixel", nullptr, [](CairoDeviceContext& dc) { dc.SetPixel(64, 16, 0xFF); }},
        {"thin line",
         nullptr,
         [](CairoDeviceContext& dc) {
             dc.SelectPen(PenDesc::Solid(1, 0xFF));
             dc.MoveTo(5, 200);
             dc.LineTo(250, 3);
         }},
        {"dashed line, gaps painted",
         nullptr,
         [](CairoDeviceContext& dc) {
             dc.SelectPen(PenDesc::Dashed(0xFF));
             dc.SetBkColor(0xFFFFFF);
             dc.SetBkMode(BkMode::Opaque);
             dc.MoveTo(0, 47);
             dc.LineTo(255, 48);
         }},
        {"geometric pen keeps its end",
         nullptr,
         [](CairoDeviceContext& dc) {
             dc.SelectPen(PenDesc::Geometric(1, 0xFF));
             dc.MoveTo(100, 40);
             dc.LineTo(127, 63);
         }},
        {"wide line, round caps",
         nullptr,
         [](CairoDeviceContext& dc) {
             dc.SelectPen(PenDesc::Solid(9, 0xFF));
             dc.MoveTo(64, 64);
             dc.LineTo(64, 64);
             dc.MoveTo(20, 130);
             dc.LineTo(120, 131);
         }},
        {"mitre spike",
         nullptr,
         [&](CairoDeviceContext& dc) {
             dc.SelectPen(PenDesc::Geometric(8, 0xFF, LineCap::Flat, LineJoin::Miter));
             dc.Polyline(sharp);
         }},
        {"wide curve, taken from its coverage",
         [](CairoDeviceContext& dc, Image& image) {
             dc.SelectBrush(BrushDesc::Null());
             dc.SelectPen(PenDesc::Solid(6, 0xFF));
             dc.Ellipse({40, 40, 190, 150});
             image.Fill(0x404040);
         },
         [](CairoDeviceContext& dc) { dc.Ellipse({40, 40, 190, 150}); }},
        {"polygon, filled only",
         nullptr,
         [&](CairoDeviceContext& dc) {
             dc.SelectBrush(BrushDesc::Solid(0xFF00));
             dc.SelectPen(PenDesc::Null());
             dc.Polygon(star);
         }},
        {"pie, chord and arc",
         nullptr,
         [](CairoDeviceContext& dc) {
             dc.SelectBrush(BrushDesc::Solid(0xFF00));
             dc.SelectPen(PenDesc::Solid(3, 0xFF));
             dc.Pie({10, 10, 100, 100}, {100, 55}, {55, 10});
             dc.Chord({120, 10, 250, 100}, {250, 55}, {120, 55});
             dc.SelectPen(PenDesc::Solid(1, 0xFF0000));
             dc.Arc({20, 150, 240, 250}, {240, 200}, {20, 200});
         }},
        {"text on a box",
         nullptr,
         [](CairoDeviceContext& dc) {
             dc.SelectFont(PointFont("Arial", 213));
             dc.SetTextColor(0xFFFFFF);
             dc.SetBkColor(0x000080);
             dc.SetBkMode(BkMode::Opaque);
             dc.TextOut(60, 10, "Qjy|_W");
         }},
        {"text drawn again from the pixels kept",
         [](CairoDeviceContext& dc, Image&) {
             dc.SelectFont(PointFont("Arial", 160));
             dc.SetTextColor(0xFF00FF);
             dc.SetBkColor(0x000000);
             dc.SetBkMode(BkMode::Opaque);
             dc.TextOut(10, 200, "KLAX");
         },
         [](CairoDeviceContext& dc) {
             dc.TextOut(200, 90, "KLAX");
             dc.TextOut(280, 250, "KLAX");
         }},
        {"text alone, overlapping glyphs",
         nullptr,
         [](CairoDeviceContext& dc) {
             dc.SelectFont(PointFont("Arial", 300, 0, 700));
             dc.SetTextColor(0xFFFFFF);
             dc.SetBkMode(BkMode::Transparent);
             dc.TextOut(-5, 120, "fjWAVy");
         }},
        {"turned text",
         nullptr,
         [](CairoDeviceContext& dc) {
             dc.SelectFont(PointFont("Arial", 240, 900));
             dc.SetTextColor(0xFFFFFF);
             dc.SetBkColor(0x000080);
             dc.SetBkMode(BkMode::Opaque);
             dc.TextOut(130, 200, "TURNED g");
         }},
        {"copies",
         nullptr,
         [&](CairoDeviceContext& dc) {
             CairoDeviceContext from(&source);
             dc.BitBlt(250, 250, 40, 40, &from, 0, 0, Rop::SrcCopy);
             dc.BitBlt(0, 60, 30, 30, &dc, 60, 10, Rop::DstInvert);
             const DeviceContext::Block blocks[] = {{100, 100, 10, 10}, {200, 20, 5, 50}};
             dc.BitBltEach(blocks, &from, 0, 0, Rop::SrcCopy);
             dc.StretchBlt(130, 140, 90, 33, &from, 0, 0, 40, 40, Rop::SrcCopy);
             dc.DrawImage(-20, 230, source);
         }},
        {"pattern",
         nullptr,
         [](CairoDeviceContext& dc) {
             dc.SelectBrush(BrushDesc::Solid(0xFF));
             dc.PatBlt(31, 200, 70, 3, Rop::PatCopy);
         }},
    };
    for (const auto& c : cases) {
        Image image(kSize, kSize);
        image.Fill(kGround);
        CairoDeviceContext dc(&image);
        if (c.prepare)
            c.prepare(dc, image);
        std::vector<uint32_t> before(static_cast<size_t>(kSize) * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                before[static_cast<size_t>(y) * kSize + x] = image.GetPixel(x, y);
        DirtyTiles tiles;
        tiles.Resize(kSize, kSize);
        dc.TrackChanges(&tiles);
        c.draw(dc);
        std::vector<DcRect> rects;
        tiles.Collect({0, 0, kSize, kSize}, rects);
        const auto marked = [&](int x, int y) {
            for (const DcRect& r : rects)
                if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                    return true;
            return false;
        };
        int changed = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (image.GetPixel(x, y) == before[static_cast<size_t>(y) * kSize + x])
                    continue;
                ++changed;
                ASSERT_TRUE(marked(x, y)) << c.name << ": pixel " << x << "," << y << " changed unmarked";
            }
        }
        EXPECT_GT(changed, 0) << c.name << " drew nothing";
    }
}

// Without tiles to mark in, the context draws as before.
TEST(DirtyTiles, TrackingStopsWhenTheTilesAreTakenAway)
{
    Image image(128, 32);
    CairoDeviceContext dc(&image);
    DirtyTiles tiles;
    tiles.Resize(128, 32);
    dc.TrackChanges(&tiles);
    dc.FillRect({0, 0, 1, 1}, BrushDesc::Solid(0xFF));
    EXPECT_TRUE(tiles.Any());
    tiles.Clear();
    dc.TrackChanges(nullptr);
    dc.FillRect({100, 20, 101, 21}, BrushDesc::Solid(0xFF));
    EXPECT_FALSE(tiles.Any());
    EXPECT_EQ(image.GetPixel(100, 20), 0xFF0000u);
}

} // namespace

// A picture copied in again marks only the tiles whose pixels it changes, and
// the target then holds the copy whole.
TEST(DirtyTiles, ACopyMarksOnlyTheTilesItChanges)
{
    Image display(150, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 150; ++x)
            display.SetPixel(x, y, static_cast<uint32_t>(x << 16 | y << 8 | 0x21));
    const struct {
        const char* name;
        std::vector<DcPoint> changed; // pixels of the display changed before the second copy
        std::string marked;           // at (10, 20) in the picture
    } cases[] = {
        {"nothing changed", {}, ""},
        {"one pixel", {{60, 3}}, "{64,16,128,32}"},
        {"a pixel each side of a tile edge", {{53, 30}, {54, 30}}, "{0,48,128,64}"},
        {"the last column", {{149, 39}}, "{128,48,192,64}"},
    };
    for (const auto& c : cases) {
        Image picture(200, 100);
        picture.Fill(0x000000);
        CairoDeviceContext dc(&picture);
        dc.DrawImage(10, 20, display);
        Image changed(150, 40);
        CairoDeviceContext changedDc(&changed);
        changedDc.DrawImage(0, 0, display);
        for (const DcPoint& p : c.changed)
            changed.SetPixel(p.x, p.y, 0xFFFFFF);
        DirtyTiles tiles;
        tiles.Resize(200, 100);
        dc.TrackChanges(&tiles);
        dc.DrawImage(10, 20, changed);
        std::vector<DcRect> rects;
        tiles.Collect({0, 0, 200, 100}, rects);
        EXPECT_EQ(Text(rects), c.marked) << c.name;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 150; ++x)
                ASSERT_EQ(picture.GetPixel(10 + x, 20 + y), changed.GetPixel(x, y)) << c.name << " at " << x << "," << y;
    }
}
