/*
 * Checks the geometry, colours and pens of a straight line that can carry an arrow head and of a
 * triangle with up to two labels. A line is placed in pixels, in pixels plus an offset, or in
 * percent; the placement fixes the end points that later draw calls use. The triangle's
 * orientation code picks its shape at draw time. Results are read back from the recorded segments
 * and texts.
 */
#include "ecam/items/SystemLine.h"

#include "EcamItemTestSupport.h"

#include <string>

namespace {

class SystemLineTest : public EcamItemTest {
protected:
    LinePlacement Line(int x1, int y1, int x2, int y2, bool vertical, double scale = 1.0)
    {
        LinePlacement p;
        p.scale = scale;
        p.x1 = x1;
        p.y1 = y1;
        p.x2 = x2;
        p.y2 = y2;
        p.vertical = vertical ? 1 : 0;
        p.context = &ctx;
        return p;
    }
};

// The flag wins over the given ends: a vertical line keeps x1 and ignores x2, a horizontal one
// keeps y1 and ignores y2.
TEST_F(SystemLineTest, DirectionFlagStraightensTheLine)
{
    SystemLine line;
    line.SetLine(Line(100, 50, 140, 200, true));
    line.Draw(kGreen);
    EXPECT_TRUE(HasSegment({100, 50}, {100, 200}, kGreen));
    rec.Clear();
    line.SetLine(Line(100, 50, 140, 200, false));
    line.Draw(kGreen);
    EXPECT_TRUE(HasSegment({100, 50}, {140, 50}, kGreen));
}

// Status 1 still draws a segment, in black, rather than skipping the line. Codes without a colour
// of their own, such as 2 or -1, give magenta.
TEST_F(SystemLineTest, StatusGivesColour)
{
    const std::pair<int, COLORREF> cases[] = {{0, kGreen}, {1, kBlack},    {4, kAmber},   {5, kRed},
                                              {2, kMagenta}, {3, kMagenta}, {6, kMagenta}, {-1, kMagenta}};
    SystemLine line;
    line.SetLine(Line(0, 0, 10, 0, false));
    for (const auto& [status, colour] : cases) {
        rec.Clear();
        line.DrawByStatus(status);
        ASSERT_EQ(Segments().size(), 1u);
        EXPECT_EQ(Segments()[0].pen.colour, colour) << status;
    }
}

TEST_F(SystemLineTest, ArrowSizeFollowsScale)
{
    const struct {
        double scale;
        int length;
        int half;
    } cases[] = {{0.8, 20, 18}, {0.76, 20, 18}, {0.75, 12, 8}, {0.6, 12, 8}, {0.5, 8, 5}, {0.1, 8, 5}};
    for (const auto& c : cases) {
        SystemLine line;
        line.SetLine(Line(0, 0, 0, 10, true, c.scale));
        EXPECT_EQ(line.GetArrowLength(), c.length) << c.scale;
        EXPECT_EQ(line.GetArrowHalfWidth(), c.half) << c.scale;
    }
}

// Scale 1.0 gives a head 20 long and 18 to each side. Up puts the tip at the smaller y although
// that end was given second, so the barbs end at (118, 120) and (82, 120). An arrow across the
// line's direction suppresses the line as well as the head.
TEST_F(SystemLineTest, ArrowHeadsAtTheRightEndAndNoneAcross)
{
    SystemLine v;
    v.SetLine(Line(100, 300, 0, 100, true)); // 100,300 -> 100,100
    v.DrawWithArrowUp(kGreen);
    EXPECT_TRUE(HasSegment({100, 100}, {118, 120}, kGreen)); // tip at the top end, barbs below
    EXPECT_TRUE(HasSegment({100, 100}, {82, 120}, kGreen));
    rec.Clear();
    v.DrawWithArrowDown(kGreen);
    EXPECT_TRUE(HasSegment({100, 300}, {118, 280}, kGreen));
    rec.Clear();
    v.DrawWithArrowLeft(kGreen);
    v.DrawWithArrowRight(kGreen);
    EXPECT_TRUE(Segments().empty());

    SystemLine h;
    h.SetLine(Line(50, 10, 250, 99, false));
    h.DrawWithArrowLeft(kAmber);
    EXPECT_TRUE(HasSegment({50, 10}, {70, -8}, kAmber));
    rec.Clear();
    h.DrawWithArrowRight(kAmber);
    EXPECT_TRUE(HasSegment({250, 10}, {230, 28}, kAmber));
    rec.Clear();
    // SetEnds keeps the flag: a horizontal line given vertical ends still takes no vertical arrow.
    h.SetEnds(5, 5, 5, 50).DrawWithArrowUp(kAmber);
    EXPECT_TRUE(Segments().empty());
}

// DrawIfBits draws when all bits of its last argument are set in the value: 5 & 3 is 1, so nothing
// appears, while 7 & 3 is 3 and does. A zero mask is met even by a zero value.
TEST_F(SystemLineTest, ConditionalDraws)
{
    SystemLine line;
    line.SetLine(Line(0, 0, 10, 0, false));
    line.DrawIf(kGreen, false);
    line.DrawIfBits(kGreen, 0x0005, 0x0003);
    line.DrawWithPen(kGreen, false, true);
    EXPECT_TRUE(Segments().empty());
    line.DrawIfBits(kGreen, 0x0000, 0x0000);
    line.DrawIfBits(kGreen, 0x0007, 0x0003);
    line.DrawWithPen(kGreen, true, true);
    ASSERT_EQ(Segments().size(), 3u);
    const auto drawn = Segments();
    // These two reference lines become segments 3 and 4 and show how the thick and thin pens are
    // recorded. DrawWithPen with both flags true must match the thick one, DrawIfBits the thin
    // one.
    ctx.DrawLine({0, 0, 1, 1}, line.GetThickPenWidth(), kGreen);
    ctx.DrawLine({0, 0, 1, 1}, line.GetThinPenWidth(), kGreen);
    EXPECT_EQ(drawn[2].pen, Segments()[3].pen);
    EXPECT_EQ(drawn[0].pen, Segments()[4].pen);
    EXPECT_NE(drawn[0].pen, drawn[2].pen);
}

TEST_F(SystemLineTest, OffsetAndPercentPlacements)
{
    SystemLine a;
    LineOffsetPlacement o;
    o.x1 = 1;
    o.y1 = 2;
    o.x2 = 30;
    o.offsetX = 100;
    o.offsetY = 200;
    o.context = &ctx;
    a.SetLineOffset(o);
    int ends[4];
    a.GetEnds(ends);
    EXPECT_EQ(ends[0], 101);
    EXPECT_EQ(ends[1], 202);
    EXPECT_EQ(ends[2], 130);
    EXPECT_EQ(ends[3], 202);

    // At 8 pixels per percent and scale 0.5, x is 10 * 8 * 0.5 + 7 = 47, and y runs from 100 + 3
    // to 200 + 3. The new vertical flag replaces the horizontal direction used above, so x2 = 90
    // has no effect.
    LinePercentPlacement p;
    p.vertical = 1;
    p.x1 = 10;
    p.y1 = 25;
    p.x2 = 90;
    p.y2 = 50;
    p.scale = 0.5;
    p.originX = 7;
    p.originY = 3;
    p.context = &ctx;
    a.SetLinePercent(p);
    a.GetEnds(ends);
    EXPECT_EQ(ends[0], 47);
    EXPECT_EQ(ends[1], 103);
    EXPECT_EQ(ends[2], 47);
    EXPECT_EQ(ends[3], 203);
}

class SystemTriangleTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        tri.SetPosition(Place(5, 5, 10, 10)); // box (80, 80)-(120, 120)
        rec.Clear();
    }
    SystemTriangle tri;
};

TEST_F(SystemTriangleTest, OutlineShapesPointTheirWay)
{
    tri.SetOrientation(0).Draw(kGreen);
    EXPECT_TRUE(HasSegment({100, 80}, {120, 120}, kGreen));
    EXPECT_TRUE(HasSegment({120, 120}, {80, 120}, kGreen));
    rec.Clear();
    tri.SetOrientation(2).Draw(kGreen);
    EXPECT_TRUE(HasSegment({100, 120}, {80, 80}, kGreen));
    rec.Clear();
    tri.SetOrientation(4).Draw(kGreen);
    EXPECT_TRUE(HasSegment({80, 100}, {120, 80}, kGreen));
    rec.Clear();
    tri.SetOrientation(6).Draw(kGreen);
    EXPECT_TRUE(HasSegment({120, 100}, {80, 120}, kGreen));
    EXPECT_EQ(Segments().size(), 3u);
}

// A code outside the known shapes must suppress the label too, so lines, texts and polygons are
// each checked.
TEST_F(SystemTriangleTest, UnknownOrientationDrawsNothing)
{
    tri.SetLabel("X");
    for (int code : {8, -1, 100}) {
        rec.Clear();
        tri.SetOrientation(code).Draw(kGreen);
        EXPECT_TRUE(Segments().empty()) << code;
        EXPECT_TRUE(TextsOut().empty()) << code;
        EXPECT_TRUE(rec.Of(DcOp::Polygon).empty()) << code;
    }
}

// Labels keep at most nine characters. Below the box the first starts 2 pixels under the edge at
// 120 and the second h2 further down; above it the first is placed h1 + 2 over the edge at 80 and
// the second another h1 higher.
TEST_F(SystemTriangleTest, LabelsBelowAndAboveAndCut)
{
    tri.SetLabels("ABCDEFGHIJKL", "B");
    EXPECT_EQ(std::string(tri.GetLabel1()), "ABCDEFGHI");
    const int h1 = ctx.TextHeight(kFontSmall, "ABCDEFGHI");
    const int h2 = ctx.TextHeight(kFontLarge, "B");
    rec.Clear();
    tri.DrawWithLabelColour(kGreen, kCyan);
    ASSERT_EQ(TextsOf("ABCDEFGHI").size(), 1u);
    ASSERT_EQ(TextsOf("B").size(), 1u);
    EXPECT_EQ(TextsOf("ABCDEFGHI")[0]->points[0].y, 122);
    EXPECT_EQ(TextsOf("B")[0]->points[0].y, 122 + h2);
    EXPECT_EQ(TextsOf("B")[0]->textColour, kCyan);

    rec.Clear();
    tri.SetLabelsSide("ABCDEFGHI", "B", true);
    tri.Draw(kGreen);
    EXPECT_EQ(TextsOf("ABCDEFGHI")[0]->points[0].y, 80 - h1 - 2);
    EXPECT_EQ(TextsOf("B")[0]->points[0].y, 80 - h1 - 2 - h1);
    EXPECT_EQ(TextsOf("B")[0]->textColour, kWhite);
}

} // namespace
