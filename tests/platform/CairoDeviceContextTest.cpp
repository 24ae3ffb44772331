/*
 * Checks a drawing context that paints on an in-memory Image: its state, lines, outlines, fills,
 * text, block transfers and pixel access. The usual path is to make an Image, attach a
 * CairoDeviceContext, select pen, brush or font, draw, and then read the pixels back as a set of
 * lit positions or as raw bytes. Expected results come from hand-worked pixel lists, from a
 * formula computed beside the drawing, or from a second picture drawn by a fresh context or by
 * Cairo itself. The byte comparisons rest on both pictures having the same size and the same
 * starting contents. Selected state and the current position carry over between calls on one
 * context, so the order of selecting and drawing matters within a test.
 */
#include "platform/CairoDeviceContext.h"
#include "platform/FontCache.h"
#include "platform/Image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// COLORREF holds red in the lowest byte, whereas Image pixels hold it in the highest of the three,
// so 0x0000FF here is red and reaches the picture as 0xFF0000. Values read through the context
// compare with these constants directly; values read from the Image need ColourToPixel first.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlueColour = 0xFF0000;

using Pixels = std::set<std::pair<int, int>>;

// Pixels of exactly that colour (COLORREF), or every non-black one.
Pixels Lit(const Image& image, COLORREF colour = CLR_INVALID)
{
    Pixels lit;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const uint32_t pixel = image.GetPixel(x, y);
            // CLR_INVALID serves as the "any colour" marker. A smoothed glyph edge counts as lit
            // in that mode, but is missed when an exact colour is asked for. Black drawing cannot
            // be seen in that mode, which is why most tests draw in bright colours on a picture
            // filled with 0.
            if (colour == CLR_INVALID ? pixel != 0 : pixel == ColourToPixel(colour))
                lit.insert({x, y});
        }
    }
    return lit;
}

DcRect Bounds(const Pixels& pixels)
{
    // Starting from the extremes lets the first pixel set all four sides. An empty set returns
    // these inverted extremes and not {0, 0, 0, 0}, so callers that may have no pixels must test
    // for that first.
    DcRect r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (auto [x, y] : pixels) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        // Right and bottom lie one past the last pixel, as in the rectangles given to the context:
        // a single pixel at (4, 7) gives {4, 7, 5, 8}.
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
    }
    return r;
}

// Both ends are included, unlike a drawn thin line. A line from x 2 to x 7 therefore matches
// Row(y, 2, 6).
Pixels Row(int y, int fromX, int toX)
{
    Pixels row;
    for (int x = fromX; x <= toX; ++x)
        row.insert({x, y});
    return row;
}

}  // namespace

TEST(CairoDeviceContext, FreshStateAndSelectionReturnThePrevious)
{
    Image image(10, 10);
    CairoDeviceContext dc(&image);
    // The defaults are part of the contract: later tests draw without selecting a brush or
    // background mode and rely on the white brush and the opaque mode found here.
    EXPECT_EQ(dc.GetPen(), PenDesc::Solid(1, 0));
    EXPECT_EQ(dc.GetBrush(), BrushDesc::Solid(0xFFFFFF));
    EXPECT_STREQ(dc.GetFont().face, "Arial");
    EXPECT_EQ(dc.GetTextColor(), 0u);
    EXPECT_EQ(dc.GetBkColor(), 0xFFFFFFu);
    EXPECT_EQ(dc.GetBkMode(), BkMode::Opaque);

    // Each setter hands back what was selected before it, so a caller can restore the state. Two
    // calls in a row are needed to show this: the first returns the default, the second returns
    // the value that the first one stored.
    EXPECT_EQ(dc.SelectPen(PenDesc::Solid(3, kRed)), PenDesc::Solid(1, 0));
    EXPECT_EQ(dc.SelectPen(PenDesc::Dashed(kGreen)), PenDesc::Solid(3, kRed));
    EXPECT_EQ(dc.SelectBrush(BrushDesc::Null()), BrushDesc::Solid(0xFFFFFF));
    EXPECT_EQ(dc.SelectBrush(BrushDesc::Solid(kRed)), BrushDesc::Null());
    const FontDesc small = PointFont("Arial", 160);
    dc.SelectFont(small);
    EXPECT_EQ(dc.SelectFont(PointFont("Arial", 213)), small);
    EXPECT_EQ(dc.SetTextColor(kGreen), 0u);
    EXPECT_EQ(dc.SetTextColor(kRed), kGreen);
    EXPECT_EQ(dc.SetBkColor(0), 0xFFFFFFu);
    EXPECT_EQ(dc.SetBkMode(BkMode::Transparent), BkMode::Opaque);
    // MoveTo returns the position it replaces, starting from (0, 0). LineTo then leaves the
    // position at its end point, although that pixel itself is not drawn, so that the next line
    // can start there.
    EXPECT_EQ(dc.MoveTo(3, 4), (DcPoint{0, 0}));
    EXPECT_EQ(dc.MoveTo(5, 6), (DcPoint{3, 4}));
    dc.LineTo(7, 6);
    EXPECT_EQ(dc.GetCurrentPosition(), (DcPoint{7, 6}));
}

TEST(CairoDeviceContext, ThinLinesLeaveOutTheEndPoint)
{
    // The third member lists the exact pixels. For (0, 0) to (5, 2) the row is k * 2 / 5 rounded:
    // 0, 0.4, 0.8, 1.2, 1.6 become 0, 0, 1, 1, 2. The last case has no length and must light
    // nothing.
    struct Case {
        DcPoint from, to;
        Pixels expected;
    } cases[] = {
        {{2, 3}, {7, 3}, Row(3, 2, 6)},
        {{7, 3}, {2, 3}, Row(3, 3, 7)},
        {{4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        // Shallow slope: one pixel per column, the row rounded.
        {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const Case& c : cases) {
        Image image(10, 10);
        CairoDeviceContext dc(&image);
        dc.SelectPen(PenDesc::Solid(1, kWhite));
        dc.MoveTo(c.from.x, c.from.y);
        dc.LineTo(c.to.x, c.to.y);
        // Comparing whole sets catches stray pixels as well as missing ones, which a check of
        // single positions would not.
        EXPECT_EQ(Lit(image), c.expected) << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

// Lines in every direction, within the surface and reaching out of it: one
// pixel per step along the longer axis, the other offset k * minor / major
// rounded half up, the end left out, whatever lies off the surface cut.
TEST(CairoDeviceContext, ThinLinesStepTheRoundedOffsetInEveryDirection)
{
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    Image image(kWidth, kHeight);
    CairoDeviceContext dc(&image);
    dc.SelectPen(PenDesc::Solid(1, kWhite));
    for (int i = 0; i < 3000; ++i) {
        // Mostly short lines on the surface, some ending outside it.
        const int reach = i % 5 == 0 ? 60 : 12;
        // Start points stay on the surface because of the remainders. The fixed multipliers make
        // the run repeatable, so a failing pair of points comes up again on the next run.
        const DcPoint from{(i * 7) % kWidth, (i * 11) % kHeight};
        // The remainder runs from 0 to 2 * reach, so each end point lies between -reach and +reach
        // from its start on both axes. For i = 1 the reach is 12 and the line goes from (7, 11) to
        // (8, 16).
        const DcPoint to{from.x + (i * 13) % (2 * reach + 1) - reach, from.y + (i * 17) % (2 * reach + 1) - reach};
        // The picture is wiped but the context stays, so all 3000 lines go through one context and
        // nothing of an earlier line may show up in a later one.
        image.Fill(0);
        dc.MoveTo(from.x, from.y);
        dc.LineTo(to.x, to.y);

        Pixels expected;
        const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
        const int sx = to.x >= from.x ? 1 : -1, sy = to.y >= from.y ? 1 : -1;
        const int major = std::max(dx, dy), minor = std::min(dx, dy);
        // Stopping before major leaves out the end point. When both points are equal, major is 0,
        // the loop is skipped and the division below by 2 * major is not reached.
        for (int k = 0; k < major; ++k) {
            // Integer form of k * minor / major + 1/2 rounded down. For (7, 11) to (8, 16), major
            // is 5 and minor 1, so (2k + 5) / 10 gives 0, 0, 0, 1, 1: two steps before the end the
            // column moves from 7 to 8.
            const int offset = (2 * k * minor + major) / (2 * major);
            // The offset is rounded as a distance from the start and gets its sign afterwards. An
            // exact half therefore moves away from the start in both directions, and mirrored
            // lines give mirrored pixels.
            const int x = from.x + sx * (dx >= dy ? k : offset), y = from.y + sy * (dx >= dy ? offset : k);
            // Points off the surface are dropped one by one, after stepping. Clipping in the
            // context must therefore not shift the rounding of the part that stays visible.
            if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
                expected.insert({x, y});
        }
        ASSERT_EQ(Lit(image), expected) << from.x << "," << from.y << " -> " << to.x << "," << to.y;
    }
}

TEST(CairoDeviceContext, PenWidthsZeroAndOneAreThinWiderPensAreCentred)
{
    // Width 0 must draw the same as width 1: columns 3 to 14 on row 10, with the end point at 15
    // left out.
    for (int width : {0, 1}) {
        Image image(20, 20);
        CairoDeviceContext dc(&image);
        dc.SelectPen(PenDesc::Solid(width, kWhite));
        dc.MoveTo(3, 10);
        dc.LineTo(15, 10);
        EXPECT_EQ(Lit(image), Row(10, 3, 14));
    }
    // Round caps reach half the width past both ends.
    struct Case {
        int width;
        DcRect bounds;
    } cases[] = {{3, {2, 9, 17, 12}}, {5, {1, 8, 18, 13}}};
    // The bounds follow from pixel centres. With width 3 the stroke runs from 3.5 - 1.5 = 2 to
    // 15.5 + 1.5 = 17 across, and from 10.5 - 1.5 = 9 to 12 down. Width 5 adds one more pixel on
    // each side.
    for (const Case& c : cases) {
        Image image(20, 20);
        CairoDeviceContext dc(&image);
        dc.SelectPen(PenDesc::Solid(c.width, kWhite));
        dc.MoveTo(3, 10);
        dc.LineTo(15, 10);
        const Pixels lit = Lit(image);
        EXPECT_EQ(Bounds(lit), c.bounds) << c.width;
        // Column 8 lies clear of the round caps, so the stroke must have its full height there:
        // rows 9 to 11 for width 3, rows 8 to 12 for width 5.
        for (int y = 10 - c.width / 2; y <= 10 + c.width / 2; ++y)
            EXPECT_TRUE(lit.count({8, y})) << c.width << " row " << y;
    }
}

TEST(CairoDeviceContext, GeometricPensHaveSquareCaps)
{
    Image image(24, 20);
    CairoDeviceContext dc(&image);
    // 1 px: the square cap keeps the end point.
    dc.SelectPen(PenDesc::Geometric(1, kGreen));
    // The cap adds half a pixel to each end, so the stroke covers 4.5 - 0.5 = 4 up to 14.5 + 0.5 =
    // 15. That is pixels 4 to 14, one more than a thin solid pen lights.
    dc.MoveTo(4, 2);
    dc.LineTo(14, 2);
    EXPECT_EQ(Lit(image, kGreen), Row(2, 4, 14));
    // 3 px: a full rectangle 1.5 px past both ends.
    dc.SelectPen(PenDesc::Geometric(3, kRed));
    dc.MoveTo(4, 10);
    dc.LineTo(14, 10);
    const Pixels red = Lit(image, kRed);
    EXPECT_EQ(Bounds(red), (DcRect{3, 9, 16, 12}));
    // Bounds alone would also accept rounded corners. The count of 13 columns by 3 rows shows that
    // the rectangle is filled right into its corners.
    EXPECT_EQ(red.size(), 13u * 3u);
}

TEST(CairoDeviceContext, DashesRunEighteenOnSixOffAndGapsFollowTheBackground)
{
    for (BkMode mode : {BkMode::Opaque, BkMode::Transparent}) {
        Image image(60, 3);
        // Blue beneath and black as background colour keep the two kinds of gap apart: a painted
        // gap turns black, a gap left alone stays blue.
        image.Fill(ColourToPixel(kBlueColour));
        CairoDeviceContext dc(&image);
        dc.SetBkMode(mode);
        dc.SetBkColor(0x000000);
        dc.SelectPen(PenDesc::Dashed(kWhite));
        dc.MoveTo(0, 1);
        dc.LineTo(60, 1);
        for (int x = 0; x < 60; ++x) {
            // The period is 24 pixels: dashes cover 0 to 17, 24 to 41 and 48 to 59, and the gaps
            // 18 to 23 and 42 to 47.
            const bool on = x % 24 < 18;
            const COLORREF expected = on ? kWhite : (mode == BkMode::Opaque ? 0x000000 : kBlueColour);
            EXPECT_EQ(dc.GetPixel(x, 1), expected) << "x " << x;
        }
    }
    // The pattern continues along a polyline.
    Image image(40, 10);
    CairoDeviceContext dc(&image);
    dc.SelectPen(PenDesc::Dashed(kWhite));
    dc.SetBkMode(BkMode::Transparent);
    // The middle point falls inside the first dash. If the pattern started again there, the dash
    // would last up to x 27; carried on, it ends at 17 and the next runs from 24 to 29, where the
    // polyline stops short of its end.
    const DcPoint points[] = {{0, 2}, {10, 2}, {30, 2}};
    dc.Polyline(points);
    Pixels expected = Row(2, 0, 17);
    expected.merge(Row(2, 24, 29));
    EXPECT_EQ(Lit(image), expected);
}

TEST(CairoDeviceContext, PolylineAndPolygon)
{
    Image image(20, 20);
    CairoDeviceContext dc(&image);
    dc.SelectPen(PenDesc::Solid(1, kWhite));
    const DcPoint open[] = {{1, 1}, {5, 1}, {5, 4}};
    dc.Polyline(open);
    // The corner (5, 1) belongs to the result: the first segment leaves it out as its end, the
    // second lights it as its start. The last point (5, 4) stays dark because nothing follows it.
    Pixels expected = Row(1, 1, 5);
    expected.insert({{5, 2}, {5, 3}});
    EXPECT_EQ(Lit(image), expected);

    image.Fill(0);
    dc.SelectBrush(BrushDesc::Solid(kRed));
    const DcPoint triangle[] = {{2, 2}, {12, 2}, {2, 12}};
    // Polygon joins the last point back to the first, so all three corners are lit. That is why
    // the outline's bounds reach 13, one past coordinate 12, on both axes.
    dc.Polygon(triangle);
    const Pixels outline = Lit(image, kWhite);
    const Pixels fill = Lit(image, kRed);
    for (const DcPoint& corner : triangle)
        EXPECT_TRUE(outline.count({corner.x, corner.y}));
    EXPECT_EQ(Bounds(outline), (DcRect{2, 2, 13, 13}));
    // The slanted side runs along x + y = 14. The point (4, 4) adds up to 8 and lies inside, (10,
    // 10) adds up to 20 and lies outside. The fill starts at 3 because the outline takes row and
    // column 2.
    EXPECT_TRUE(fill.count({4, 4}));
    EXPECT_FALSE(fill.count({10, 10}));
    EXPECT_EQ(Bounds(fill).left, 3);
    EXPECT_EQ(Bounds(fill).top, 3);
    // If the two counts add up to all lit pixels, each of them has exactly the pen colour or the
    // brush colour, with no blended shade along the edges.
    EXPECT_EQ(Lit(image).size(), outline.size() + fill.size());
}

TEST(CairoDeviceContext, RectanglesLeaveOutRightAndBottom)
{
    Image image(20, 20);
    CairoDeviceContext dc(&image);
    dc.SelectPen(PenDesc::Solid(1, kWhite));
    dc.SelectBrush(BrushDesc::Solid(kRed));
    dc.Rectangle({2, 3, 8, 7});
    EXPECT_EQ(Bounds(Lit(image, kWhite)), (DcRect{2, 3, 8, 7}));
    // The box is 6 wide and 4 high: two full rows of 6 and two sides of 2 between them give 16
    // pixels. The interior that is left is 4 by 2.
    EXPECT_EQ(Lit(image, kWhite).size(), 2u * 6u + 2u * 2u);
    EXPECT_EQ(Lit(image, kRed), (Pixels{{3, 4}, {4, 4}, {5, 4}, {6, 4}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}));

    // Corners given the other way round draw the same.
    Image swapped(20, 20);
    CairoDeviceContext other(&swapped);
    other.SelectPen(PenDesc::Solid(1, kWhite));
    other.SelectBrush(BrushDesc::Solid(kRed));
    other.Rectangle({8, 7, 2, 3});
    // The two sets hold positions in any colour, so this compares the covered area and not which
    // pixel is outline and which is fill.
    EXPECT_EQ(Lit(swapped), Lit(image));

    // Null brush: outline only; null pen: fill only.
    image.Fill(0);
    dc.SelectBrush(BrushDesc::Null());
    dc.Rectangle({2, 3, 8, 7});
    EXPECT_TRUE(Lit(image, kRed).empty());
    EXPECT_EQ(Lit(image, kWhite).size(), 16u);
    image.Fill(0);
    dc.SelectPen(PenDesc::Null());
    dc.SelectBrush(BrushDesc::Solid(kRed));
    dc.Rectangle({2, 3, 8, 7});
    // Without a pen the fill takes over the border pixels too, so the whole 6 by 4 area is
    // covered: 24 pixels in place of the 8 inside an outline.
    EXPECT_EQ(Lit(image).size(), 24u);
    EXPECT_EQ(Bounds(Lit(image, kRed)), (DcRect{2, 3, 8, 7}));
}

TEST(CairoDeviceContext, FillRectAndFrameRect)
{
    Image image(10, 10);
    CairoDeviceContext dc(&image);
    struct Case {
        DcRect rect;
        size_t count;
        DcRect bounds;
    } cases[] = {
        {{1, 2, 4, 5}, 9, {1, 2, 4, 5}},
        {{-5, -5, 2, 1}, 2, {0, 0, 2, 1}},      // clipped at the surface
        {{8, 8, 100, 100}, 4, {8, 8, 10, 10}},  // clipped at the far side
        {{4, 4, 4, 8}, 0, {}},                  // empty
        {{6, 6, 3, 3}, 0, {}},                  // inverted: nothing
    };
    for (const Case& c : cases) {
        image.Fill(0);
        dc.FillRect(c.rect, BrushDesc::Solid(kGreen));
        const Pixels lit = Lit(image, kGreen);
        EXPECT_EQ(lit.size(), c.count);
        // Bounds of an empty set gives its inverted starting extremes, not the {} written in the
        // table, so the empty cases stop at the count.
        if (c.count) {
            EXPECT_EQ(Bounds(lit), c.bounds);
        }
    }
    image.Fill(0);
    dc.FillRect({0, 0, 10, 10}, BrushDesc::Null());
    EXPECT_TRUE(Lit(image).empty());
    // The selected brush is not used or changed.
    EXPECT_EQ(dc.GetBrush(), BrushDesc::Solid(0xFFFFFF));

    dc.FrameRect({1, 1, 6, 5}, BrushDesc::Solid(kRed));
    const Pixels frame = Lit(image, kRed);
    EXPECT_EQ(Bounds(frame), (DcRect{1, 1, 6, 5}));
    // The frame is one pixel thick inside a box 5 wide and 4 high: 2 * 5 + 2 * 2 = 14.
    EXPECT_EQ(frame.size(), 14u);
}

// A context keeps the outlines it drew: drawing more circles than it keeps,
// small station circles and large rings past its pixel budget, and then
// the early ones again must give the pixels a fresh context draws.
TEST(CairoDeviceContext, KeptOutlinesGiveTheFreshPixels)
{
    std::vector<DcRect> boxes;
    for (int k = 0; k < 300; ++k) {
        // Neighbours in pairs differ in their height on the surface only.
        const int x = (k / 2 * 37) % 180, y = (k * 29) % 170, size = 6 + k / 2 % 5;
        boxes.push_back({x, y, x + size, y + size + k / 2 % 2});
    }
    // These rings are centred on (100, 100) with a radius of 1000 or more, while the corners of
    // the surface are only about 141 away. They pass wholly outside it, so both pictures must stay
    // black.
    for (int k = 0; k < 8; ++k)
        boxes.push_back({-900 - k, -900, 1100 + k, 1100 + k});
    Image kept(200, 200);
    Image fresh(200, 200);
    CairoDeviceContext keptDc(&kept);
    keptDc.SelectPen(PenDesc::Solid(1, kWhite));
    keptDc.SelectBrush(BrushDesc::Null());
    for (int round = 0; round < 3; ++round) {
        for (size_t k = 0; k < boxes.size(); ++k) {
            // Arcs from the middle of the list take part of a kept loop.
            const DcRect& box = boxes[round == 0 ? k : (k * 7 + round * 11) % boxes.size()];
            kept.Fill(0);
            fresh.Fill(0);
            // A new context for each figure has no kept outlines to draw from, which makes its
            // pixels the reference for the long-lived one.
            CairoDeviceContext freshDc(&fresh);
            freshDc.SelectPen(PenDesc::Solid(1, kWhite));
            freshDc.SelectBrush(BrushDesc::Null());
            if (k % 3 == 2) {
                // The directions are the upper-right and lower-left corners. Counter-clockwise
                // between them lies the half over the top and down the left side.
                const DcPoint start{box.right, box.top}, end{box.left, box.bottom};
                keptDc.Arc(box, start, end);
                freshDc.Arc(box, start, end);
            } else {
                keptDc.Ellipse(box);
                freshDc.Ellipse(box);
            }
            // The comparison takes in the bytes of all 200 rows, row stride included. It holds
            // because both pictures have the same size and were filled with 0 just before.
            ASSERT_EQ(std::memcmp(kept.Data(), fresh.Data(), static_cast<size_t>(kept.Stride()) * 200), 0)
                << "round " << round << ", circle " << k;
        }
    }
}

TEST(CairoDeviceContext, EllipsesFillTheirBoxSymmetrically)
{
    // The boxes have odd and even sizes (11 by 7, 20 by 20, 26 by 8), since an even size puts the
    // centre between two pixels, where rounding could favour one side.
    for (DcRect rect : {DcRect{2, 3, 13, 10}, DcRect{1, 1, 21, 21}, DcRect{4, 4, 30, 12}}) {
        Image image(40, 40);
        CairoDeviceContext dc(&image);
        dc.SelectPen(PenDesc::Solid(1, kWhite));
        dc.SelectBrush(BrushDesc::Solid(kRed));
        dc.Ellipse(rect);
        const Pixels outline = Lit(image, kWhite);
        EXPECT_EQ(Bounds(Lit(image)), rect);
        // Mirror images about both axes of the box.
        for (auto [x, y] : outline) {
            // The mirror of column x is left + right - 1 - x because right is exclusive: in the
            // box from 2 to 13, column 2 pairs with 12 and column 7 with itself.
            EXPECT_TRUE(outline.count({rect.left + rect.right - 1 - x, y})) << x << "," << y;
            EXPECT_TRUE(outline.count({x, rect.top + rect.bottom - 1 - y})) << x << "," << y;
        }
        // Filled inside, nothing outside in the corners.
        EXPECT_EQ(dc.GetPixel((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2), kRed);
        EXPECT_EQ(dc.GetPixel(rect.left, rect.top), 0u);
        // The outline is one pixel thick: no pixel has more than two
        // neighbours along the curve.
        for (auto [x, y] : outline) {
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    neighbours += (dx || dy) && outline.count({x + dx, y + dy});
            // Diagonal neighbours count as well. A stair step that filled its inner corner would
            // give some pixel a third neighbour and fail here.
            EXPECT_LE(neighbours, 2) << x << "," << y;
        }
    }
}

TEST(CairoDeviceContext, ArcsRunCounterClockwiseBetweenDirections)
{
    const DcRect box{10, 10, 31, 31};  // centre (20, 20), radius 10
    // These points lie outside the box, on the axes through its centre. They give directions in
    // which the arc starts and ends, not points on the curve.
    const DcPoint right{40, 20}, top{20, 0}, left{0, 20}, bottom{20, 40};
    // Each call draws on a picture and context of its own, so the returned sets can be compared
    // without anything left over from an earlier arc.
    auto arc = [&](DcPoint start, DcPoint end) {
        Image image(41, 41);
        CairoDeviceContext dc(&image);
        dc.SelectPen(PenDesc::Solid(1, kWhite));
        dc.Arc(box, start, end);
        return Lit(image);
    };
    // Right to top: the upper-right quarter only.
    const Pixels quarter = arc(right, top);
    // The quarter includes both of its ends, (30, 20) and (20, 10), so the exclusive right and
    // bottom are 31 and 21.
    EXPECT_EQ(Bounds(quarter), (DcRect{20, 10, 31, 21}));
    EXPECT_TRUE(quarter.count({30, 20}));
    EXPECT_TRUE(quarter.count({20, 10}));
    // Top to right: the other three quarters.
    const Pixels rest = arc(top, right);
    EXPECT_EQ(Bounds(rest), (DcRect{10, 10, 31, 31}));
    // The point (27, 13) is 7 right of and 7 above the centre, about 9.9 away, so it marks the
    // middle of the missing quarter. (13, 27) is its opposite and must be there.
    EXPECT_FALSE(rest.count({27, 13}));
    EXPECT_TRUE(rest.count({13, 27}));
    // Left to right passes the bottom.
    const Pixels lower = arc(left, right);
    EXPECT_EQ(Bounds(lower).top, 20);
    EXPECT_EQ(Bounds(lower).bottom, 31);
    // Equal points: the whole ellipse, as Ellipse draws it.
    const Pixels whole = arc(DcPoint{10, 10}, DcPoint{10, 10});
    Image image(41, 41);
    CairoDeviceContext dc(&image);
    dc.SelectPen(PenDesc::Solid(1, kWhite));
    dc.SelectBrush(BrushDesc::Null());
    dc.Ellipse(box);
    EXPECT_EQ(whole, Lit(image));
    // Only the direction counts, not the distance from the centre.
    EXPECT_EQ(arc(DcPoint{21, 20}, DcPoint{20, 19}), quarter);
    EXPECT_EQ(arc(bottom, bottom), whole);
}

// A wide stroke drawn again and again is taken from the pixels it covered
// the time before: every repetition, over whatever lies beneath and in any
// colour, must equal Cairo's own stroke on a fresh context.
TEST(CairoDeviceContext, RepeatedWideStrokesEqualCairosOwn)
{
    struct StrokeCase {
        const char* name;
        PenDesc pen;
        std::vector<DcPoint> points;  // a polyline; empty: the arc
        bool polygon = false;
    };
    const StrokeCase cases[] = {
        {"mask arc, wider than the surface reaches", PenDesc::Solid(100, 0), {}},
        {"round joins", PenDesc::Solid(7, kRed),
         {{5, 5}, {60, 20}, {20, 70}, {75, 75}, {70, 30}, {40, 40}, {10, 60}, {30, 78}}},
        {"square caps, mitre joins", PenDesc::Geometric(5, kGreen, LineCap::Square, LineJoin::Miter),
         {{10, 40}, {20, 10}, {30, 40}, {40, 12}, {50, 40}, {60, 15}, {70, 40}, {76, 20}}},
        {"closed outline, partly off the surface", PenDesc::Solid(9, kBlueColour),
         {{-20, 30}, {10, 0}, {50, -15}, {70, 10}, {95, 60}, {60, 90}, {30, 70}, {0, 85}}, true},
    };
    const auto background = [](Image& image, int seed) {
        // The grey levels depend on the seed as well as the place, so each round has different
        // pixels beneath the stroke. A repetition that brought back background from an earlier
        // round would not match.
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                image.SetPixel(x, y, static_cast<uint32_t>((x * 7 + y * 13 + seed * 29) % 251) * 0x010101u);
    };
    const auto draw = [](CairoDeviceContext& dc, const StrokeCase& c) {
        // The box is centred on (30, 80) with radius 60, and the directions take the quarter over
        // the top. A pen 100 wide spreads 50 to either side, so the stroke covers distances from
        // 10 to 110 from the centre, well past the 80 by 80 surface.
        if (c.points.empty())
            dc.Arc({-30, 20, 90, 140}, {90, 20}, {-30, 20});
        else if (c.polygon)
            dc.Polygon(c.points);
        else
            dc.Polyline(c.points);
    };
    for (const StrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image repeated(80, 80);
        CairoDeviceContext dc(&repeated);
        dc.SelectBrush(BrushDesc::Null());
        for (int round = 0; round < 4; ++round) {
            // The last round in another colour: a stroke of its own.
            PenDesc pen = c.pen;
            // Changing the colour alone, with the points unchanged, shows that coverage or colour
            // kept from the earlier rounds is not reused for a different pen.
            if (round == 3)
                pen.colour = kWhite;
            background(repeated, round);
            dc.SelectPen(pen);
            draw(dc, c);

            // The reference gets the same background and draws the figure once, on a context that
            // has not seen it before.
            Image fresh(80, 80);
            background(fresh, round);
            CairoDeviceContext once(&fresh);
            once.SelectBrush(BrushDesc::Null());
            once.SelectPen(pen);
            draw(once, c);
            ASSERT_EQ(std::memcmp(repeated.Data(), fresh.Data(), static_cast<size_t>(fresh.Stride()) * 80), 0)
                << "round " << round;
        }
    }
}

TEST(CairoDeviceContext, ChordAndPieAreClosedAndFilled)
{
    const DcRect box{0, 0, 21, 21};
    Image image(21, 21);
    CairoDeviceContext dc(&image);
    dc.SelectPen(PenDesc::Solid(1, kWhite));
    dc.SelectBrush(BrushDesc::Solid(kRed));
    // Chord from the left end counter-clockwise to the right end: the lower
    // half, closed by the horizontal diameter.
    dc.Chord(box, {0, 10}, {20, 10});
    Pixels outline = Lit(image, kWhite);
    EXPECT_EQ(Bounds(outline), (DcRect{0, 10, 21, 21}));
    for (int x = 0; x <= 20; ++x)
        EXPECT_TRUE(outline.count({x, 10})) << x;
    EXPECT_EQ(dc.GetPixel(10, 15), kRed);
    EXPECT_EQ(dc.GetPixel(10, 5), 0u);

    // Pie over the upper-right quarter: both radii drawn.
    image.Fill(0);
    // From right to top is the upper-right quarter, with the centre at (10, 10). The radii run
    // along row 10 to x 20 and up column 10 to y 0, so the bounds end at 21 and 11.
    dc.Pie(box, {20, 10}, {10, 0});
    outline = Lit(image, kWhite);
    EXPECT_EQ(Bounds(outline), (DcRect{10, 0, 21, 11}));
    for (int i = 0; i <= 10; ++i) {
        EXPECT_TRUE(outline.count({10 + i, 10}));
        EXPECT_TRUE(outline.count({10, i}));
    }
    // The point (14, 6) is about 5.7 from the centre, inside the radius of 10 and clear of both
    // radii, so it must show the brush.
    EXPECT_EQ(dc.GetPixel(14, 6), kRed);
}

TEST(CairoDeviceContext, FarOffGeometryIsClippedNotWalked)
{
    Image image(50, 50);
    CairoDeviceContext dc(&image);
    const auto start = std::chrono::steady_clock::now();
    dc.SelectPen(PenDesc::Solid(1, kWhite));
    dc.MoveTo(10, 5);
    dc.LineTo(INT_MAX, 5);
    dc.MoveTo(INT_MIN, INT_MIN);
    // The two ends are further apart than an int can hold, so the differences need a wider type.
    // The slope is exactly 1 and the line must pass through (0, 0) to (49, 49).
    dc.LineTo(INT_MAX, INT_MAX);
    const Pixels thin = Lit(image);
    EXPECT_EQ(Bounds(thin), (DcRect{0, 0, 50, 50}));
    EXPECT_TRUE(thin.count({49, 5}));
    EXPECT_TRUE(thin.count({0, 0}));
    EXPECT_TRUE(thin.count({49, 49}));
    // The row gives columns 10 to 49, which is 40 pixels, and the diagonal gives 50. They would
    // cross at (5, 5), left of where the row starts, so no pixel is counted twice.
    EXPECT_EQ(thin.size(), 40u + 50u);

    // Cairo keeps 24.8 fixed point: wide strokes and fills to far points
    // must still land right.
    image.Fill(0);
    dc.SelectPen(PenDesc::Solid(3, kGreen));
    dc.MoveTo(-2000000000, 20);
    dc.LineTo(2000000000, 20);
    // Three rows across the full width of 50. A signed 24.8 value ends near 8.4 million, so
    // coordinates of two thousand million cannot be handed to Cairo as they are.
    EXPECT_EQ(Lit(image, kGreen).size(), 150u);
    image.Fill(0);
    dc.SelectPen(PenDesc::Null());
    dc.SelectBrush(BrushDesc::Solid(kRed));
    const DcPoint huge[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
    dc.Polygon(huge);
    // Near y 0 the triangle is about two thousand million wide, so it covers the whole surface: 50
    // * 50 pixels.
    EXPECT_EQ(Lit(image, kRed).size(), 2500u);
    dc.Ellipse({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    dc.TextOut(INT_MAX, INT_MIN, "FAR");
    // The ellipse and the text are checked for nothing but coming back in time. The limit covers
    // the whole test, and stepping through the far-off pixels one by one would overrun it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(CairoDeviceContext, TextStandsAtItsTopLeftCorner)
{
    Image image(200, 60);
    CairoDeviceContext dc(&image);
    dc.SelectFont(PointFont("Arial", 213));
    dc.SetTextColor(kGreen);
    dc.SetBkColor(0x000000);
    dc.SetBkMode(BkMode::Transparent);
    const DcSize extent = dc.GetTextExtent("ALT 88");
    EXPECT_EQ(extent.cy, 32);
    // The width is the sum of the single advances: cutting the string in two must not change the
    // total, so there is no kerning across the cut.
    EXPECT_EQ(extent.cx, dc.GetTextExtent("ALT ").cx + dc.GetTextExtent("88").cx);
    dc.TextOut(20, 10, "ALT 88");
    // Any lit pixel counts, not just full green, because the smoothed edges of the glyphs are
    // darker shades of the text colour.
    const DcRect ink = Bounds(Lit(image));
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.left, 22);
    EXPECT_LE(ink.right, 20 + extent.cx);
    // Capitals reach from the cap height to the base line (ascent 26).
    EXPECT_GE(ink.top, 10 + 26 - 21);
    EXPECT_LE(ink.top, 10 + 26 - 19);
    // Round digits overshoot the base line by a smoothed fraction of a pixel.
    EXPECT_GE(ink.bottom, 10 + 26);
    EXPECT_LE(ink.bottom, 10 + 26 + 1);

    // Opaque: the whole cell takes the background colour.
    image.Fill(0);
    dc.SetBkMode(BkMode::Opaque);
    dc.SetBkColor(kRed);
    dc.TextOut(20, 10, "ALT 88");
    // The cell is as wide as the extent and 32 high, so it ends at 10 + 32 = 42. It starts right
    // at the anchor, even where the first glyph leaves a gap.
    EXPECT_EQ(Bounds(Lit(image)), (DcRect{20, 10, 20 + extent.cx, 42}));
    EXPECT_EQ(dc.GetPixel(20, 10), kRed);
    EXPECT_EQ(dc.GetPixel(19 + extent.cx, 41), kRed);
}

// Unturned text is laid on the pixels without Cairo: every byte of several
// faces and sizes, glyphs that overlap, text cut by the surface's edges and
// colours over a busy background must come out as Cairo draws them.
TEST(CairoDeviceContext, UnturnedTextEqualsCairosGlyphs)
{
    std::string bytes;
    // The loop starts at 1, leaving out the zero byte, and ends at 255. Cut into pieces of 24, the
    // 255 bytes make 11 texts for each font.
    for (int b = 1; b < 256; ++b)
        bytes += static_cast<char>(b);
    struct TextCase {
        FontDesc font;
        COLORREF colour;
        DcPoint at;
        std::string text;
    };
    std::vector<TextCase> cases;
    const FontDesc fonts[] = {PointFont("Arial", 213), PointFont("Arial", 160), PointFont("Arial", 266, 0, 700),
                              PointFont("Courier New", 140), PointFont("Times New Roman", 193)};
    for (const FontDesc& font : fonts) {
        for (size_t from = 0; from < bytes.size(); from += 24)
            cases.push_back({font, kGreen, {3, 4}, bytes.substr(from, 24)});
        // The anchor lies above and left of the surface, so the first glyphs are cut there. The
        // text at (180, 40) runs into the right and bottom edges instead.
        cases.push_back({font, 0xFF00FF, {-7, -9}, "fiWAVAffjTy/\\|"});
        cases.push_back({font, kWhite, {180, 40}, "EDGE CUT"});
    }
    FontDesc italic = PointFont("Arial", 266);
    italic.italic = true;
    cases.push_back({italic, 0x00FFFF, {5, 10}, "ffjjfff//WWW"});
    for (const TextCase& c : cases) {
        for (const BkMode mode : {BkMode::Transparent, BkMode::Opaque}) {
            SCOPED_TRACE(c.text + (mode == BkMode::Opaque ? ", on its box" : ", transparent"));
            Image direct(220, 60);
            Image cairo(220, 60);
            // Both pictures start from the same pattern. It varies from pixel to pixel, so
            // blending against a wrong pixel beneath shows up in transparent mode.
            for (Image* image : {&direct, &cairo})
                for (int y = 0; y < 60; ++y)
                    for (int x = 0; x < 220; ++x)
                        image->SetPixel(x, y, static_cast<uint32_t>((x * 37 + y * 91) % 256) * 0x010203u);
            const COLORREF box = c.colour == kGreen ? 0x000000 : 0x402010;
            CairoDeviceContext dc(&direct);
            dc.SelectFont(c.font);
            dc.SetBkMode(mode);
            dc.SetBkColor(box);
            dc.SetTextColor(c.colour);
            dc.TextOut(c.at.x, c.at.y, c.text);

            // The reference: the box filled, then Cairo's own glyphs.
            const CachedFont& font = LookupFont(c.font);
            CairoDeviceContext boxDc(&cairo);
            if (mode == BkMode::Opaque)
                boxDc.FillRect({c.at.x, c.at.y, c.at.x + font.TextWidth(c.text), c.at.y + font.metrics.height},
                               BrushDesc::Solid(box));
            std::vector<cairo_glyph_t> glyphs;
            int pen = c.at.x;
            for (char ch : c.text) {
                // A plain char may be signed; without the cast, bytes from 128 up would index the
                // glyph and advance tables with negative numbers.
                const auto byte = static_cast<unsigned char>(ch);
                // Cairo places a glyph by its base line, while TextOut takes the top of the cell,
                // so the ascent is added to y. The pen stays on whole pixels because it is an int.
                glyphs.push_back({font.glyph[byte], double(pen), double(c.at.y + font.metrics.ascent)});
                pen += font.advance[byte];
            }
            cairo_t* cr = cairo_create(cairo.Surface());
            // This setting governs shapes and not text in Cairo; the glyphs keep the smoothing
            // that belongs to the scaled font.
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_set_scaled_font(cr, font.scaledFont);
            cairo_set_source_rgb(cr, GetRValue(c.colour) / 255.0, GetGValue(c.colour) / 255.0,
                                 GetBValue(c.colour) / 255.0);
            cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
            cairo_destroy(cr);
            ASSERT_EQ(std::memcmp(direct.Data(), cairo.Data(), static_cast<size_t>(cairo.Stride()) * 60), 0);
        }
    }
}

// Opaque texts of more colour pairs than the context keeps blend tables
// for, taking turns on one surface (the first pairs come back after being
// pushed out): each must come out as Cairo draws it over its box.
TEST(CairoDeviceContext, OpaqueTextColourPairsTakingTurns)
{
    struct Pair {
        COLORREF text;
        COLORREF box;
    };
    // The list holds ten different pairs, and the last two entries repeat the first two. Some
    // pairs share just the text colour or just the box colour, so a table found by one of the two
    // colours alone would give wrong shades.
    const Pair pairs[] = {{kGreen, 0x000000}, {0xFF00FF, 0x000000}, {kWhite, 0x402010}, {0x00FFFF, 0x000000},
                          {0x0080FF, 0x101010}, {kRed, 0x000000},    {0x808080, 0x202020}, {kWhite, 0x000000},
                          {kGreen, 0x400040}, {0x40C0FF, 0x000000}, {kGreen, 0x000000}, {0xFF00FF, 0x000000}};
    const FontDesc font = PointFont("Arial", 160);
    const CachedFont& cached = LookupFont(font);
    Image direct(220, 60);
    Image cairo(220, 60);
    CairoDeviceContext dc(&direct);
    CairoDeviceContext boxDc(&cairo);
    dc.SelectFont(font);
    dc.SetBkMode(BkMode::Opaque);
    for (int round = 0; round < 2; ++round) {
        for (const Pair& pair : pairs) {
            SCOPED_TRACE(testing::Message() << std::hex << pair.text << " on " << pair.box);
            const std::string text = "VORTAC 117.30";
            // Within a round the texts land on the same spot, each box covering the one before.
            // The second round moves by (7, 5), so parts of the last text stay visible and must
            // match as well.
            const DcPoint at{4 + round * 7, 6 + round * 5};
            dc.SetBkColor(pair.box);
            dc.SetTextColor(pair.text);
            dc.TextOut(at.x, at.y, text);

            boxDc.FillRect({at.x, at.y, at.x + cached.TextWidth(text), at.y + cached.metrics.height},
                           BrushDesc::Solid(pair.box));
            std::vector<cairo_glyph_t> glyphs;
            int pen = at.x;
            for (char ch : text) {
                const auto byte = static_cast<unsigned char>(ch);
                glyphs.push_back({cached.glyph[byte], double(pen), double(at.y + cached.metrics.ascent)});
                pen += cached.advance[byte];
            }
            cairo_t* cr = cairo_create(cairo.Surface());
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_set_scaled_font(cr, cached.scaledFont);
            cairo_set_source_rgb(cr, GetRValue(pair.text) / 255.0, GetGValue(pair.text) / 255.0,
                                 GetBValue(pair.text) / 255.0);
            cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
            cairo_destroy(cr);
            cairo_surface_mark_dirty(cairo.Surface());
            ASSERT_EQ(std::memcmp(direct.Data(), cairo.Data(), static_cast<size_t>(cairo.Stride()) * 60), 0);
        }
    }
}

// Opaque texts drawn again and again, as a map draws its labels every
// cycle: more of them than the context keeps, in several colours, some
// with glyphs standing out of their boxes, some cut by the edges, over a
// varied picture. Every round must come out as Cairo draws it.
TEST(CairoDeviceContext, OpaqueTextsDrawnAgainEqualCairosGlyphs)
{
    constexpr int kWidth = 420;
    constexpr int kHeight = 300;
    struct Label {
        FontDesc font;
        COLORREF colour;
        COLORREF box;
        std::string text;
    };
    FontDesc italic = PointFont("Arial", 213);
    italic.italic = true;
    const FontDesc fonts[] = {PointFont("Arial", 160), PointFont("Arial", 266, 0, 700), italic};
    std::vector<Label> labels;
    for (int i = 0; i < 2600; ++i) {
        std::string text = i % 7 == 3 ? "fjWAVy" : "";
        // Writes i in base 26 with the lowest digit first, then pads with 'A' to three letters: 0
        // gives "AAA" and 27 gives "BBA". With the prefix the length is already enough, so 3 gives
        // "fjWAVyD". No two labels get the same text.
        for (int n = i; n > 0 || text.size() < 3; n /= 26)
            text += static_cast<char>('A' + n % 26);
        // Font, text colour and box colour follow remainders by 3, 5 and 4, so their combinations
        // come round again after 60 labels while the text goes on changing.
        labels.push_back({fonts[i % 3], i % 5 == 0 ? kWhite : 0xFF00FF, i % 4 == 0 ? 0x402010u : 0x000000u, text});
    }
    Image direct(kWidth, kHeight);
    Image cairo(kWidth, kHeight);
    for (Image* image : {&direct, &cairo})
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                image->SetPixel(x, y, static_cast<uint32_t>((x * 37 + y * 91) % 256) * 0x010203u);
    CairoDeviceContext dc(&direct);
    CairoDeviceContext boxDc(&cairo);
    dc.SetBkMode(BkMode::Opaque);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        for (size_t i = 0; i < labels.size(); ++i) {
            // The same places in the first two rounds, others in the third.
            const int shift = round == 2 ? 3 : 0;
            // The index is unsigned, so the remainder is made an int before 20 is taken off;
            // otherwise small values would wrap round. The x positions run from -20 to 439, so
            // labels are cut at both sides.
            const DcPoint at{static_cast<int>((i * 53 + shift) % (kWidth + 40)) - 20,
                             static_cast<int>((i * 29 + shift * 2) % (kHeight + 20)) - 10};
            const Label& label = labels[i];
            dc.SelectFont(label.font);
            dc.SetBkColor(label.box);
            dc.SetTextColor(label.colour);
            dc.TextOut(at.x, at.y, label.text);

            const CachedFont& font = LookupFont(label.font);
            boxDc.FillRect({at.x, at.y, at.x + font.TextWidth(label.text), at.y + font.metrics.height},
                           BrushDesc::Solid(label.box));
            std::vector<cairo_glyph_t> glyphs;
            int pen = at.x;
            for (char ch : label.text) {
                const auto byte = static_cast<unsigned char>(ch);
                glyphs.push_back({font.glyph[byte], double(pen), double(at.y + font.metrics.ascent)});
                pen += font.advance[byte];
            }
            cairo_t* cr = cairo_create(cairo.Surface());
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_set_scaled_font(cr, font.scaledFont);
            cairo_set_source_rgb(cr, GetRValue(label.colour) / 255.0, GetGValue(label.colour) / 255.0,
                                 GetBValue(label.colour) / 255.0);
            cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
            cairo_destroy(cr);
            cairo_surface_mark_dirty(cairo.Surface());
        }
        // The pictures are compared once a round, after all labels. Because labels overlap, both
        // sides must draw them in the same order, and a failure names the round and not the label.
        ASSERT_EQ(std::memcmp(direct.Data(), cairo.Data(), static_cast<size_t>(cairo.Stride()) * kHeight), 0);
    }
}

TEST(CairoDeviceContext, TurnedTextTurnsAboutItsCorner)
{
    // Escapement -900: turned clockwise by 90 degrees, the text runs down
    // and its cell lies to the left of the anchor.
    Image image(100, 150);
    CairoDeviceContext dc(&image);
    dc.SelectFont(PointFont("Arial", 160, -900));
    dc.SetTextColor(kWhite);
    dc.SetBkMode(BkMode::Transparent);
    // The extent is measured along the text, as if it were not turned: cx is the length down the
    // screen and cy the thickness across it.
    const DcSize extent = dc.GetTextExtent("N30");
    dc.TextOut(60, 20, "N30");
    const DcRect ink = Bounds(Lit(image));
    EXPECT_GE(ink.left, 60 - extent.cy);
    EXPECT_LE(ink.right, 61);
    EXPECT_GE(ink.top, 20);
    EXPECT_LE(ink.bottom, 20 + extent.cx + 1);
    EXPECT_GT(ink.Height(), ink.Width());

    // Opaque: the turned cell is painted.
    image.Fill(0);
    dc.SetBkMode(BkMode::Opaque);
    dc.SetBkColor(kRed);
    dc.TextOut(60, 20, "N30");
    // The turned cell is cy wide and cx high, with its upper right corner at the anchor (60, 20).
    EXPECT_EQ(Bounds(Lit(image)), (DcRect{60 - extent.cy, 20, 60, 20 + extent.cx}));
}

TEST(CairoDeviceContext, BlockTransfersAreClippedToBothSurfaces)
{
    Image source(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            source.SetPixel(x, y, uint32_t(0x010000 * (x + 1) + 0x000100 * (y + 1)));
    CairoDeviceContext from(&source);
    Image target(10, 10);
    CairoDeviceContext dc(&target);

    EXPECT_TRUE(dc.BitBlt(2, 3, 4, 4, &from, 1, 2, Rop::SrcCopy));
    EXPECT_EQ(target.GetPixel(2, 3), source.GetPixel(1, 2));
    EXPECT_EQ(target.GetPixel(5, 6), source.GetPixel(4, 5));
    EXPECT_EQ(Bounds(Lit(target)), (DcRect{2, 3, 6, 7}));

    // A negative corner moves both corners; the far sides cut the size.
    target.Fill(0);
    // Two columns are lost on the left, so copying starts at source column 2 and the 6 columns
    // left fill 0 to 5. Downwards the target has room for rows 7 to 9 only.
    EXPECT_TRUE(dc.BitBlt(-2, 7, 20, 20, &from, 0, 0, Rop::SrcCopy));
    EXPECT_EQ(Bounds(Lit(target)), (DcRect{0, 7, 6, 10}));
    EXPECT_EQ(target.GetPixel(0, 7), source.GetPixel(2, 0));

    // Nothing to copy.
    EXPECT_FALSE(dc.BitBlt(0, 0, 4, 4, &from, 8, 0, Rop::SrcCopy));
    EXPECT_FALSE(dc.BitBlt(0, 0, 0, 4, &from, 0, 0, Rop::SrcCopy));
    EXPECT_FALSE(dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, Rop::SrcCopy));
    CairoDeviceContext empty;
    EXPECT_FALSE(dc.BitBlt(0, 0, 4, 4, &empty, 0, 0, Rop::SrcCopy));
    EXPECT_FALSE(empty.BitBlt(0, 0, 4, 4, &from, 0, 0, Rop::SrcCopy));

    // Raster operations on a known target.
    struct Case {
        Rop rop;
        uint32_t expected;
    } cases[] = {
        {Rop::SrcPaint, 0x0F0F00 | 0x010100}, {Rop::SrcAnd, 0x0F0F00 & 0x010100},
        {Rop::SrcInvert, 0x0F0F00 ^ 0x010100}, {Rop::DstInvert, 0xF0F0FF},
        {Rop::Blackness, 0x000000},            {Rop::Whiteness, 0xFFFFFF},
        {Rop::PatCopy, 0x00FF00},              {Rop::PatInvert, 0x0F0F00 ^ 0x00FF00},
    };
    dc.SelectBrush(BrushDesc::Solid(kGreen));
    for (const Case& c : cases) {
        target.Fill(0x0F0F00);
        // The source pixel at (0, 0) is 0x010100. It is combined with 0x0F0F00 on the target, or
        // with the green brush for the pattern operations; exclusive or, for example, gives
        // 0x0E0E00.
        EXPECT_TRUE(dc.BitBlt(1, 1, 1, 1, &from, 0, 0, c.rop));
        EXPECT_EQ(target.GetPixel(1, 1), c.expected) << std::hex << static_cast<unsigned>(c.rop);
        // The pixel beside it must keep its value, which shows that the operation stays within its
        // one by one block.
        EXPECT_EQ(target.GetPixel(2, 1), 0x0F0F00u);
    }
    target.Fill(0);
    EXPECT_TRUE(dc.PatBlt(-3, 8, 5, 5, Rop::PatCopy));
    // Columns 0 and 1 and rows 8 and 9 are what is left on the 10 by 10 target. SrcCopy is refused
    // below, since PatBlt has no source to copy from.
    EXPECT_EQ(Lit(target, kGreen).size(), 4u);
    EXPECT_FALSE(dc.PatBlt(0, 0, 3, 3, Rop::SrcCopy));
}

TEST(CairoDeviceContext, CopiesToManyPlacesAsOneByOne)
{
    Image source(5, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            source.SetPixel(x, y, uint32_t(0x010203 * (x + 5 * y + 1)));
    CairoDeviceContext from(&source);
    // Overlapping, cut at every side, empty and wholly outside.
    const DeviceContext::Block blocks[] = {{1, 1, 3, 3}, {2, 2, 4, 2}, {-2, -1, 4, 4}, {9, 10, 5, 5},
                                           {3, 3, 0, 2}, {20, 2, 2, 2}, {6, 0, 9, 9}};
    for (Rop rop : {Rop::SrcCopy, Rop::SrcInvert}) {
        Image one(12, 12), each(12, 12);
        CairoDeviceContext oneDc(&one), eachDc(&each);
        for (CairoDeviceContext* dc : {&oneDc, &eachDc}) {
            // Cairo drawing still pending must land first.
            dc->SelectBrush(BrushDesc::Solid(kGreen));
            dc->SelectPen(PenDesc{PenStyle::Null});
            dc->Rectangle({0, 0, 12, 12});
        }
        // The results are not checked, because the empty and the outside block have nothing to
        // copy. The copy starts at source column 1, so at most 4 by 4 pixels are at hand and the
        // last block is cut by the source.
        for (const auto& b : blocks)
            oneDc.BitBlt(b.x, b.y, b.width, b.height, &from, 1, 0, rop);
        eachDc.BitBltEach(blocks, &from, 1, 0, rop);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(each.GetPixel(x, y), one.GetPixel(x, y)) << x << "," << y;
    }
}

TEST(CairoDeviceContext, CopiesWithinOnePictureAndStretches)
{
    Image image(6, 1);
    for (int x = 0; x < 6; ++x)
        image.SetPixel(x, 0, uint32_t(x + 1));
    CairoDeviceContext dc(&image);
    // Source and target overlap by four pixels. The row 1 2 3 4 5 6 must become 1 1 2 3 4 5;
    // copying from left to right in place would spread the first pixel over the whole row.
    EXPECT_TRUE(dc.BitBlt(1, 0, 5, 1, &dc, 0, 0, Rop::SrcCopy));
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(image.GetPixel(x, 0), uint32_t(x)) << x;

    Image source(2, 2);
    source.SetPixel(0, 0, 0x111111);
    source.SetPixel(1, 0, 0x222222);
    source.SetPixel(0, 1, 0x333333);
    source.SetPixel(1, 1, 0x444444);
    CairoDeviceContext from(&source);
    Image target(6, 6);
    CairoDeviceContext to(&target);
    // Each source pixel becomes a block of two by two without blending. Target (3, 2) is offset
    // (2, 1) in the stretched area, and halved this is source pixel (1, 0).
    EXPECT_TRUE(to.StretchBlt(1, 1, 4, 4, &from, 0, 0, 2, 2, Rop::SrcCopy));
    EXPECT_EQ(target.GetPixel(1, 1), 0x111111u);
    EXPECT_EQ(target.GetPixel(2, 2), 0x111111u);
    EXPECT_EQ(target.GetPixel(3, 2), 0x222222u);
    EXPECT_EQ(target.GetPixel(4, 4), 0x444444u);
    EXPECT_EQ(target.GetPixel(5, 5), 0u);
    EXPECT_FALSE(to.StretchBlt(0, 0, 4, 4, &from, 0, 0, 0, 2, Rop::SrcCopy));

    target.Fill(0);
    to.DrawImage(4, 4, source);
    EXPECT_EQ(target.GetPixel(4, 4), 0x111111u);
    EXPECT_EQ(target.GetPixel(5, 5), 0x444444u);
}

TEST(CairoDeviceContext, PixelsReadAndWrittenAsColours)
{
    Image image(4, 4);
    CairoDeviceContext dc(&image);
    // Red and blue change places on the way in: the colour 0x2D8DFB is stored as the pixel
    // 0xFB8D2D, and reading through the context turns it back.
    EXPECT_EQ(dc.SetPixel(1, 2, 0x2D8DFB), 0x2D8DFBu);
    EXPECT_EQ(image.GetPixel(1, 2), 0xFB8D2Du);
    EXPECT_EQ(dc.GetPixel(1, 2), 0x2D8DFBu);
    // One position just past each of the four sides; both reading and writing must report
    // CLR_INVALID there.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{0, -1}, std::pair{4, 0}, std::pair{0, 4}}) {
        EXPECT_EQ(dc.GetPixel(x, y), CLR_INVALID);
        EXPECT_EQ(dc.SetPixel(x, y, 0xFFFFFF), CLR_INVALID);
    }
    CairoDeviceContext none;
    EXPECT_EQ(none.GetPixel(0, 0), CLR_INVALID);
    EXPECT_EQ(none.Width(), 0);
    // A context without a picture has to take drawing calls and return; there is nothing to look
    // at afterwards.
    none.Rectangle({0, 0, 4, 4});
    none.TextOut(0, 0, "A");

    // Pixels written directly and drawing by Cairo see each other.
    dc.SelectPen(PenDesc::Solid(3, kWhite));
    dc.MoveTo(0, 0);
    dc.LineTo(3, 0);
    EXPECT_EQ(dc.GetPixel(1, 0), kWhite);
    // The order matters here: Cairo draws, a pixel is written directly, then more is drawn on the
    // same picture. The red pixel must still be there at the end, so neither way of drawing may
    // work from an outdated copy.
    dc.SetPixel(1, 0, kRed);
    dc.SelectPen(PenDesc::Solid(1, kGreen));
    dc.MoveTo(0, 3);
    dc.LineTo(2, 3);
    EXPECT_EQ(dc.GetPixel(1, 0), kRed);
    EXPECT_EQ(dc.GetPixel(1, 3), kGreen);
}

TEST(CairoDeviceContext, AttachFollowsAPictureThatIsRemade)
{
    Image first(4, 4);
    Image second(6, 6);
    CairoDeviceContext dc(&first);
    dc.FillRect({0, 0, 2, 2}, BrushDesc::Solid(kWhite));
    // Attach returns the picture that was attached before, and the context reports the new size at
    // once.
    EXPECT_EQ(dc.Attach(&second), &first);
    EXPECT_EQ(dc.Width(), 6);
    dc.SelectPen(PenDesc::Solid(3, kWhite));
    dc.MoveTo(0, 4);
    dc.LineTo(5, 4);
    EXPECT_EQ(second.GetPixel(2, 4), 0xFFFFFFu);
    // The Image object stays the same but its pixels are made anew in another size. The context
    // has to notice this by itself, as Attach is not called again before the ellipse.
    second.Create(3, 3);
    dc.Ellipse({0, 0, 3, 3});
    EXPECT_EQ(dc.GetPixel(1, 1), kWhite);
}

// Outlines are kept for the shapes drawn last: a shape drawn again, after
// more others than are kept or after a near one, gives the pixels a fresh
// context gives it.
TEST(CairoDeviceContext, OutlinesDrawnAgainMatchAFreshContext)
{
    struct Figure {
        DcRect rect;
        bool arc;
    };
    std::vector<Figure> figures;
    for (int i = 0; i < 20; ++i) // more shapes than are kept
        figures.push_back({{10 + i, 12, 90 + i, 70 + (i % 3)}, i % 2 == 1});
    // Shapes differing by one pixel in one value only, then the first ones again.
    figures.push_back({{10, 12, 90, 70}, false});
    figures.push_back({{10, 12, 90, 71}, false});
    figures.push_back({{11, 12, 90, 70}, true});
    figures.push_back({{10, 12, 91, 70}, true});
    figures.push_back({{10, 13, 90, 70}, false});
    // Since 7 and 20 have no common factor, this takes each of the first 20 figures once in a
    // mixed order: 0, 7, 14, 1, 8 and so on.
    for (int i = 0; i < 20; ++i)
        figures.push_back(figures[static_cast<size_t>((i * 7) % 20)]);
    const auto draw = [](CairoDeviceContext& dc, const Figure& f) {
        dc.SelectPen(PenDesc::Solid(1, kWhite));
        dc.SelectBrush(BrushDesc::Null());
        if (f.arc)
            dc.Arc(f.rect, {f.rect.right, f.rect.top}, {f.rect.left, f.rect.bottom});
        else
            dc.Ellipse(f.rect);
    };
    Image kept(128, 96);
    CairoDeviceContext dc(&kept);
    for (size_t n = 0; n < figures.size(); ++n) {
        // Clearing the picture leaves the context and what it keeps untouched, so each figure is
        // compared alone while the kept outlines build up.
        kept.Fill(0);
        draw(dc, figures[n]);
        Image fresh(128, 96);
        CairoDeviceContext freshDc(&fresh);
        draw(freshDc, figures[n]);
        ASSERT_EQ(Lit(kept), Lit(fresh)) << "figure " << n;
    }
}

// Small filled circles drawn again and again, as a map draws its stations:
// more of them than are kept, in two colours, some cut by the edges, over a
// varied picture; each must leave the picture as a fresh context leaves it.
TEST(CairoDeviceContext, FilledCirclesDrawnAgainMatchAFreshContext)
{
    constexpr int kWidth = 160;
    constexpr int kHeight = 120;
    struct Circle {
        DcRect rect;
        COLORREF fill;
    };
    std::vector<Circle> circles;
    for (int i = 0; i < 9000; ++i) {
        // The radius runs from 2 to 10, and odd entries are one pixel wider than high. Centres lie
        // up to 10 pixels outside the surface. All values come round again after 1260 entries, so
        // circles are already repeated within the first round.
        const int r = 2 + i % 9;
        const int x = (i * 37) % (kWidth + 20) - 10, y = (i * 23) % (kHeight + 20) - 10;
        circles.push_back({{x - r, y - r, x + r + (i % 2), y + r}, i % 3 == 0 ? 0x000000u : 0x203040u});
    }
    const auto draw = [](CairoDeviceContext& dc, const Circle& c) {
        dc.SelectPen(PenDesc::Solid(1, 0xFF00FF));
        dc.SelectBrush(BrushDesc::Solid(c.fill));
        dc.Ellipse(c.rect);
    };
    Image kept(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            kept.SetPixel(x, y, static_cast<uint32_t>((x * 37 + y * 91) % 256) * 0x010203u);
    CairoDeviceContext dc(&kept);
    Image fresh(kWidth, kHeight);
    for (int round = 0; round < 2; ++round) {
        // The first round draws the whole list; the second takes every 97th circle, 93 of them, to
        // bring back entries far apart in the list.
        for (size_t n = 0; n < circles.size(); n += round == 0 ? 1 : 97) {
            // The picture is not cleared between circles, so its state before this one is copied
            // first. The copy must come before draw, or the reference would already contain the
            // result it is meant to check.
            std::memcpy(fresh.Data(), kept.Data(), static_cast<size_t>(kept.Stride()) * kHeight);
            // The bytes were changed behind Cairo's back, so the surface has to be told before
            // anything is drawn on it.
            fresh.MarkDirty();
            draw(dc, circles[n]);
            CairoDeviceContext freshDc(&fresh);
            draw(freshDc, circles[n]);
            ASSERT_EQ(std::memcmp(kept.Data(), fresh.Data(), static_cast<size_t>(kept.Stride()) * kHeight), 0)
                << "round " << round << ", circle " << n;
        }
    }
}

// A display drawing through a view cut at its own edges leaves its
// neighbour's pixels alone, whichever way it draws: Cairo, the glyph path,
// the kept text stamp, direct fills.
TEST(CairoDeviceContext, ViewCutAtItsEdgesDrawsNothingBeyond)
{
    Image picture(200, 80);
    Image view;
    // The view shares the pixels of the picture and covers its upper left 120 by 50. That is why
    // the checks below look at the picture and not at the view.
    ASSERT_TRUE(view.CreateView(picture, 120, 50));
    EXPECT_EQ(view.Width(), 120);
    EXPECT_EQ(view.Height(), 50);
    CairoDeviceContext dc(&view);
    dc.SelectFont(PointFont("Arial", 213));
    dc.SetTextColor(kGreen);
    dc.SetBkColor(kRed);
    // Opaque comes twice so that the second drawing repeats the same text at the same place. The
    // cell is 32 high and starts at row 30, so it reaches past the view's last row, 49.
    for (const BkMode mode : {BkMode::Transparent, BkMode::Opaque, BkMode::Opaque}) {
        dc.SetBkMode(mode);
        dc.TextOut(60, 30, "BEFORE START");
    }
    dc.FillRect({100, 10, 190, 70}, BrushDesc::Solid(kWhite));
    dc.MoveTo(0, 45);
    dc.LineTo(199, 79);
    // Without this, the loop below would pass on a picture where nothing had been drawn.
    EXPECT_FALSE(Lit(picture).empty());
    for (const auto& [x, y] : Lit(picture)) {
        ASSERT_LT(x, 120) << y;
        ASSERT_LT(y, 50) << x;
    }
    // A view is never larger than its source.
    ASSERT_TRUE(view.CreateView(picture, 500, 500));
    EXPECT_EQ(view.Width(), 200);
    EXPECT_EQ(view.Height(), 80);
}
