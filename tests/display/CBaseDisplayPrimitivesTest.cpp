/*
 * Checks the basic drawing calls of ctx one by one, by the operations, points, pens and brushes
 * they leave in the recorder. Rows of a table clear the recorder before drawing, so that each is
 * judged on its own records; clearing drops the records but not the selected brush. Screen y grows
 * downward while polar y grows upward, which is why expected tips subtract y from the centre. The
 * strip tests add a 20 x 200 bitmap and check which part of it is copied where, and one of them
 * also runs the copies on a real Cairo surface.
 */
#include "support/DrawingTestSupport.h"

#include "platform/CairoDeviceContext.h"
#include "platform/Image.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Radians in one degree.
constexpr double kDeg = 0.017453292519943295;

// EXPECT_EQ cannot work out the type of a bare brace list, so this gives the list a vector type.
std::vector<DcPoint> Pts(std::initializer_list<DcPoint> points)
{
    return points;
}

} // namespace

TEST(ContextPolar, PolarToXYTruncatesAndSaturates)
{
    // x is r sin a and y is r cos a, so angle 0 points along y. 10 at 45 degrees gives 7.07, cut
    // to 7, and -7.07 is cut to -7, not -8. A NaN in either argument gives the origin; results too
    // large for int stop at its limits, each with its own sign.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double r;
        double a;
        DcPoint p;
    } cases[] = {
        {10, 45 * kDeg, {7, 7}},
        {10, -45 * kDeg, {-7, 7}},
        {10, 135 * kDeg, {7, -7}},
        {10, 0, {0, 10}},
        {std::nan(""), 1.0, {0, 0}},
        {10, std::nan(""), {0, 0}},
        {1e300, 1.0, {INT_MAX, INT_MAX}},
        {inf, -1.0, {INT_MIN, INT_MAX}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CBaseDisplay::PolarToXY(c.r, c.a), c.p) << c.r << " " << c.a;
    }
}

TEST_F(DrawingTest, LineRectangleAndDashedLines)
{
    ctx.DrawLine({1, 2, 30, 40}, 4, kGreen);
    // The pen has to be selected before the line is drawn, or the line would take the previous
    // one.
    EXPECT_EQ(RecordedOps(), (std::vector<DcOp>{DcOp::SelectPen, DcOp::MoveTo, DcOp::LineTo}));
    ASSERT_EQ(Segments().size(), 1u);
    EXPECT_EQ(Segments()[0].from, (DcPoint{1, 2}));
    EXPECT_EQ(Segments()[0].to, (DcPoint{30, 40}));
    // An even width is drawn one pixel narrower, so 4 asked gives 3; the same rule turns 2 into 1
    // and 6 into 5 further down.
    EXPECT_EQ(Segments()[0].pen, PenDesc::Solid(3, kGreen));

    rec.Clear();
    ctx.DrawRectOutline({10, 20, 50, 60}, 2, kWhite);
    // The path goes clockwise from the top left and returns there, so the last corner is closed.
    EXPECT_EQ(Path(), Pts({{10, 20}, {50, 20}, {50, 60}, {10, 60}, {10, 20}}));
    EXPECT_EQ(Segments()[0].pen, PenDesc::Solid(1, kWhite));
    rec.Clear();
    ctx.DrawRectOutlineMedium({10, 20, 50, 60}, kAmber);
    EXPECT_EQ(Segments()[0].pen, PenDesc::Solid(3, kAmber));
    EXPECT_EQ(Segments().size(), 4u);

    // Dashed: the width is ignored, the gaps are black, yellow is amber.
    struct Case {
        COLORREF colour;
        COLORREF dash;
    } cases[] = {{kWhite, kWhite}, {kGreen, kGreen}, {kCyan, kCyan}, {kBlue, kCyan},
                 {kYellow, kAmber}, {kRed, kAmber}, {0x123456, kAmber}};
    for (const Case& c : cases) {
        rec.Clear();
        ctx.DrawLineColour({0, 0, 100, 0}, 6, c.colour);
        ASSERT_EQ(Segments().size(), 1u);
        EXPECT_EQ(Segments()[0].pen, PenDesc::Dashed(c.dash)) << std::hex << c.colour;
        EXPECT_EQ(rec.GetBkColor(), kBlack);
    }
}

TEST_F(DrawingTest, PreparedPensByColourAndWidth)
{
    // The requested width need not be the drawn one: blue asked at 1 draws 4, and cyan asked at 9
    // draws 3. Green and grey appear twice because their request does count: green gives 1 for 2
    // and 6 for 3. Colours without a prepared pen draw nothing at all, not even a pen selection.
    struct Case {
        COLORREF colour;
        int width;
        int penWidth; // 0: nothing drawn
    } cases[] = {
        {kBlue, 1, 4},  {kCyan, 9, 3},  {kWhite, 5, 1}, {kMagenta, 1, 4}, {kYellow, 1, 3},
        {kGreen, 2, 1}, {kGreen, 3, 6}, {kGrey, 2, 2},  {kGrey, 3, 6},    {kAmber, 1, 0},
        {kRed, 3, 0},   {kBlack, 1, 0}, {kLightGrey, 1, 0},
    };
    for (const Case& c : cases) {
        rec.Clear();
        ctx.DrawLinePrepared({0, 0, 10, 10}, c.width, c.colour);
        if (c.penWidth == 0) {
            EXPECT_TRUE(rec.Records().empty()) << std::hex << c.colour;
            continue;
        }
        ASSERT_EQ(Segments().size(), 1u);
        EXPECT_EQ(Segments()[0].pen, PenDesc::Geometric(c.penWidth, c.colour)) << std::hex << c.colour;
    }
}

TEST_F(DrawingTest, PointerAnglesAreClampedAndPointClockwiseFromUp)
{
    // Angles are held to 0 to 360 and not wrapped: 400 ends straight up, where wrapping would give
    // 40 degrees. At 45 degrees 50 x 0.707 is 35.4, cut to 35, so the tip is (135, 65). NaN counts
    // as 0.
    const DcPoint c{100, 100};
    struct Case {
        double angle;
        DcPoint tip;
    } cases[] = {
        {0, {100, 50}}, {-30, {100, 50}}, {90, {150, 100}}, {400, {100, 50}},
        {45, {135, 65}}, {std::nan(""), {100, 50}},
    };
    for (const Case& k : cases) {
        rec.Clear();
        ctx.DrawRadialLine(c, 50, k.angle, 1, kWhite);
        ASSERT_EQ(Segments().size(), 1u);
        EXPECT_EQ(Segments()[0].from, c);
        EXPECT_EQ(Segments()[0].to, k.tip) << k.angle;
    }
}

TEST_F(DrawingTest, PointerArrowHeadsOnlyInPreparedColours)
{
    const DcPoint c{100, 100};
    // The angle -30 is held to 0, and the barbs below must use that held angle as well, or they
    // would not be symmetrical about the shaft.
    ctx.DrawPointerArrow(c, 50, -30, 3, kGreen);
    auto s = Segments();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].to, (DcPoint{100, 50}));
    EXPECT_EQ(s[0].pen, PenDesc::Solid(3, kGreen));
    // Barbs of length 3 x 3 = 9 at +-15 degrees, with the 6 px prepared pen.
    EXPECT_EQ(s[1].from, (DcPoint{100, 50}));
    // The barbs end at radius 50 - 9 = 41: 41 sin 15 is 10.6 and 41 cos 15 is 39.6, cut to 10 and
    // 39.
    EXPECT_EQ(s[1].to, (DcPoint{100 + 10, 100 - 39}));
    EXPECT_EQ(s[2].to, (DcPoint{100 - 10, 100 - 39}));
    EXPECT_EQ(s[1].pen, PenDesc::Geometric(6, kGreen));

    // The head needs a prepared pen, and amber and red have none, so the shaft is drawn alone.
    for (COLORREF colour : {kAmber, kRed}) {
        rec.Clear();
        ctx.DrawPointerArrow(c, 50, 90, 2, colour);
        EXPECT_EQ(Segments().size(), 1u) << std::hex << colour;
    }
}

TEST_F(DrawingTest, PercentPointerSpansMinus45ToPlus45)
{
    const DcPoint c{100, 100};
    struct Case {
        // 0 to 100 % maps onto -45 to +45 degrees, so 50 stands straight up. Percentages outside
        // are held to the ends.
        double percent;
        DcPoint tip;
    } cases[] = {{150, {135, 65}}, {100, {135, 65}}, {50, {100, 50}}, {-10, {65, 65}}, {0, {65, 65}}};
    for (const Case& k : cases) {
        rec.Clear();
        ctx.DrawPercentPointer(c, 50, k.percent, 1, kWhite);
        auto s = Segments();
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(s[0].to, k.tip) << k.percent;
        // Head of length 4 x width.
        const double a = (std::min(std::max(k.percent, 0.0), 100.0) / 100 * 90 - 45) * kDeg;
        // The head is 4 pixels long at width 1, so the barb ends at radius 50 - 4 = 46, 15 degrees
        // past the pointer.
        const DcPoint barb = CBaseDisplay::PolarToXY(46, a + 15 * kDeg);
        EXPECT_EQ(s[1].to, (DcPoint{100 + barb.x, 100 - barb.y})) << k.percent;
    }
}

TEST_F(DrawingTest, FilledTriangleOrientationCodes)
{
    // Odd width: the halves round toward zero (mx 17, my 30, h 7).
    const DcRect r{10, 20, 25, 40};
    // Codes 0 to 3 put the right angle in the bottom left, bottom right, top left and top right
    // corner. Codes 4 and 5 point up and down, and 8 and 9 right and left. Codes 6 and 7 move
    // corners left by half the width: 10 - 7 = 3 and 25 - 7 = 18.
    const std::vector<DcPoint> shapes[10] = {
        {{10, 40}, {10, 20}, {25, 40}}, {{25, 40}, {25, 20}, {10, 40}}, {{10, 20}, {25, 20}, {10, 40}},
        {{25, 20}, {25, 40}, {10, 20}}, {{10, 40}, {17, 20}, {25, 40}}, {{10, 20}, {25, 20}, {17, 40}},
        {{3, 40}, {10, 20}, {18, 40}},  {{3, 20}, {25, 20}, {18, 40}},  {{10, 40}, {10, 20}, {25, 30}},
        {{25, 40}, {25, 20}, {10, 30}},
    };
    for (int code = 0; code < 10; ++code) {
        rec.Clear();
        ctx.DrawFilledTriangle(r, 4, code, kMagenta);
        const auto polys = rec.Of(DcOp::Polygon);
        ASSERT_EQ(polys.size(), 1u);
        EXPECT_EQ(polys[0]->points, shapes[code]) << code;
        EXPECT_EQ(polys[0]->pen, PenDesc::Solid(3, kMagenta));
        EXPECT_EQ(polys[0]->brush, BrushDesc::Solid(kMagenta));
        // The fill colour must not stay selected for the next shape; black is left in its place.
        EXPECT_EQ(rec.GetBrush(), BrushDesc::Solid(kBlack));
    }
    // Codes outside 0 to 9 are ignored before anything is selected or drawn.
    for (int code : {10, -1, 99}) {
        rec.Clear();
        ctx.DrawFilledTriangle(r, 1, code, kGreen);
        EXPECT_TRUE(rec.Records().empty()) << code;
    }
    // The recorder is still empty after the ignored codes, so the single polygon found below is
    // this one. The width of 4 has no effect here: the pen is 1.
    ctx.DrawTriangle(r, 4, kCyan);
    const auto polys = rec.Of(DcOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0]->pen, PenDesc::Solid(1, kCyan));
    EXPECT_EQ(polys[0]->brush, BrushDesc::Solid(kRed)); // cyan fills red
}

TEST_F(DrawingTest, OutlinedTrianglesChevronsAndDiamondAreClosed)
{
    // Plain function pointers hide the differing argument lists, such as the extra flag of
    // DrawArrowHeadDir. With length 10 and half width 4, the given point is the tip for the arrow
    // heads and for the down, right and left triangles. For TriangleUp it is the middle of the
    // base, and for the diamond the centre.
    struct Case {
        const char* name;
        void (*draw)(CBaseDisplay&);
        std::vector<DcPoint> path;
    } cases[] = {
        {"ArrowHead", [](CBaseDisplay& c) { c.DrawArrowHead(50, 60, 1, 10, 4, kWhite); },
         {{50, 60}, {60, 56}, {60, 64}, {50, 60}}},
        {"ArrowHeadDir upper", [](CBaseDisplay& c) { c.DrawArrowHeadDir(true, 50, 60, 1, 10, 4, kWhite); },
         {{50, 60}, {60, 56}, {60, 60}, {50, 60}}},
        {"ArrowHeadDir lower", [](CBaseDisplay& c) { c.DrawArrowHeadDir(false, 50, 60, 1, 10, 4, kWhite); },
         {{50, 60}, {60, 64}, {60, 60}, {50, 60}}},
        {"TriangleUp", [](CBaseDisplay& c) { c.DrawTriangleUp(50, 60, 1, 10, 4, kWhite); },
         {{46, 60}, {54, 60}, {50, 50}, {46, 60}}},
        {"TriangleDown", [](CBaseDisplay& c) { c.DrawTriangleDown(50, 60, 1, 10, 4, kWhite); },
         {{50, 60}, {46, 50}, {54, 50}, {50, 60}}},
        {"TriangleRight", [](CBaseDisplay& c) { c.DrawTriangleRight(50, 60, 1, 10, 4, kWhite); },
         {{50, 60}, {40, 56}, {40, 64}, {50, 60}}},
        {"TriangleLeft", [](CBaseDisplay& c) { c.DrawTriangleLeft(50, 60, 1, 10, 4, kWhite); },
         {{50, 60}, {60, 56}, {60, 64}, {50, 60}}},
        {"Diamond", [](CBaseDisplay& c) { c.DrawDiamond(50, 60, 1, 10, 4, kWhite); },
         {{50, 70}, {46, 60}, {50, 50}, {54, 60}, {50, 70}}},
    };
    for (const Case& c : cases) {
        rec.Clear();
        c.draw(ctx);
        EXPECT_EQ(Path(), c.path) << c.name;
    }

    // The name tells which way the arms run from the given apex, so Left ends at x 40 and opens to
    // the left. Down and Up draw their right-hand arm first.
    struct Chevron {
        const char* name;
        void (*draw)(CBaseDisplay&);
        DcPoint end1, end2;
    } chevrons[] = {
        {"Left", [](CBaseDisplay& c) { c.DrawChevronLeft(50, 60, 3, 10, 4, kGreen); }, {40, 56}, {40, 64}},
        {"Right", [](CBaseDisplay& c) { c.DrawChevronRight(50, 60, 3, 10, 4, kGreen); }, {60, 56}, {60, 64}},
        {"Down", [](CBaseDisplay& c) { c.DrawChevronDown(50, 60, 3, 10, 4, kGreen); }, {54, 70}, {46, 70}},
        {"Up", [](CBaseDisplay& c) { c.DrawChevronUp(50, 60, 3, 10, 4, kGreen); }, {54, 50}, {46, 50}},
    };
    for (const Chevron& c : chevrons) {
        rec.Clear();
        c.draw(ctx);
        auto s = Segments();
        ASSERT_EQ(s.size(), 2u) << c.name;
        EXPECT_EQ(s[0].from, (DcPoint{50, 60}));
        EXPECT_EQ(s[0].to, c.end1) << c.name;
        EXPECT_EQ(s[1].from, (DcPoint{50, 60}));
        EXPECT_EQ(s[1].to, c.end2) << c.name;
        EXPECT_EQ(s[0].pen, PenDesc::Solid(3, kGreen));
    }
}

TEST_F(DrawingTest, ArcsEllipsesAndCircles)
{
    const DcRect r{10, 20, 110, 80};
    ctx.DrawArc(r, {110, 50}, {10, 50}, 3, kWhite);
    auto arcs = rec.Of(DcOp::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->rect, r);
    // Counter-clockwise from the start direction to the end direction.
    EXPECT_EQ(arcs[0]->points, Pts({{110, 50}, {10, 50}}));
    EXPECT_EQ(arcs[0]->pen, PenDesc::Solid(3, kWhite));

    rec.Clear();
    ctx.DrawEllipseOutline(r, 6, kGreen);
    arcs = rec.Of(DcOp::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    // Equal start and end points make the arc run the whole way round, which gives an outline
    // without filling the inside.
    EXPECT_EQ(arcs[0]->points, Pts({{10, 20}, {10, 20}}));
    EXPECT_EQ(arcs[0]->pen, PenDesc::Solid(5, kGreen));
    rec.Clear();
    ctx.DrawThinEllipseOutline(r, kGreen);
    EXPECT_EQ(rec.Of(DcOp::Arc).at(0)->pen, PenDesc::Solid(1, kGreen));

    // Red, amber and white get dashed pens in their own colour. Green and cyan fall back to a thin
    // solid red one. The requested width of 5 is not used in either case.
    struct Case {
        COLORREF colour;
        PenDesc pen;
    } cases[] = {{kRed, PenDesc::Dashed(kRed)},     {kAmber, PenDesc::Dashed(kAmber)},
                 {kWhite, PenDesc::Dashed(kWhite)}, {kGreen, PenDesc::Solid(1, kRed)},
                 {kCyan, PenDesc::Solid(1, kRed)}};
    for (const Case& c : cases) {
        rec.Clear();
        ctx.DrawArcColour(r, {110, 50}, {10, 50}, 5, c.colour);
        EXPECT_EQ(rec.Of(DcOp::Arc).at(0)->pen, c.pen) << std::hex << c.colour;
    }

    rec.Clear();
    ctx.DrawCircle(50, 60, 10, 1, kAmber);
    auto ellipses = rec.Of(DcOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    // The box is the centre plus and minus the radius, and the inside is painted black over
    // whatever lay there.
    EXPECT_EQ(ellipses[0]->rect, (DcRect{40, 50, 60, 70}));
    EXPECT_EQ(ellipses[0]->brush, BrushDesc::Solid(kBlack));
    EXPECT_EQ(ellipses[0]->pen, PenDesc::Solid(1, kAmber));

    rec.Clear();
    ctx.DrawFilledEllipse(r, kYellow);
    EXPECT_EQ(rec.Of(DcOp::Ellipse).at(0)->brush, BrushDesc::Solid(kYellow));
    // The pen takes the fill colour, so no border of another colour appears.
    EXPECT_EQ(rec.Of(DcOp::Ellipse).at(0)->pen, PenDesc::Solid(1, kYellow));

    // DrawEllipse fills with whatever brush is selected.
    ctx.SelectColourBrush(kGreen);
    rec.Clear();
    ctx.DrawEllipse(r, 3, kWhite);
    EXPECT_EQ(rec.Of(DcOp::Ellipse).at(0)->brush, BrushDesc::Solid(kGreen));
    EXPECT_EQ(rec.Of(DcOp::Ellipse).at(0)->pen, PenDesc::Solid(3, kWhite));
}

TEST_F(DrawingTest, FillWithColourPutsThePreviousBrushBack)
{
    // A brush other than the default is selected first, so that putting the previous one back can
    // be told from resetting to black.
    ctx.SelectColourBrush(kGreen);
    rec.Clear();
    ctx.FillWithColour({5, 6, 7, 8}, kMagenta);
    auto rects = rec.Of(DcOp::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0]->brush, BrushDesc::Solid(kMagenta));
    EXPECT_EQ(rects[0]->pen, PenDesc::Solid(1, kMagenta));
    EXPECT_EQ(rec.GetBrush(), BrushDesc::Solid(kGreen));

    rec.Clear();
    ctx.FillRectTempBrush({0, 0, 4, 4}, kCyan); // its own brush: the exact colour
    EXPECT_EQ(rec.Of(DcOp::FillRect).at(0)->brush, BrushDesc::Solid(kCyan));
    // The selected brush is still green, although the fill used cyan.
    EXPECT_EQ(rec.GetBrush(), BrushDesc::Solid(kGreen));
}

TEST_F(DrawingTest, ValveSymbols)
{
    ctx.DrawValveSymbol(100, 100, 1, 30, kGreen, kBlack);
    ASSERT_EQ(rec.Of(DcOp::Ellipse).size(), 1u);
    // The size is the diameter: 30 gives 15 pixels on each side of the centre.
    EXPECT_EQ(rec.Of(DcOp::Ellipse)[0]->rect, (DcRect{85, 85, 115, 115}));
    EXPECT_EQ(rec.Of(DcOp::Ellipse)[0]->pen, PenDesc::Solid(1, kGreen)); // 30 / 15 = 2 draws 1 px
    // State 1 draws the bar from top to bottom and state 3 from side to side.
    EXPECT_EQ(Path(), Pts({{100, 85}, {100, 115}}));

    rec.Clear();
    ctx.DrawValveSymbol(100, 100, 3, 30, kGreen, kBlack);
    EXPECT_EQ(Path(), Pts({{85, 100}, {115, 100}}));

    rec.Clear();
    ctx.DrawValveSymbol(100, 100, 10, 30, kGreen, kBlack);
    // State 10 uses amber whatever colour is passed in, with a slanting bar that stops short of
    // the circle.
    EXPECT_EQ(rec.Of(DcOp::Ellipse).at(0)->pen.colour, kAmber);
    EXPECT_EQ(Path(), Pts({{91, 109}, {109, 91}}));

    rec.Clear();
    // An unknown state draws nothing, so the recorder is still empty for the square that follows.
    ctx.DrawValveSymbol(100, 100, 7, 30, kGreen, kBlack);
    EXPECT_TRUE(rec.Records().empty());

    ctx.DrawValveSquare({50, 50}, 8, 1, 5);
    auto rects = rec.Of(DcOp::Rectangle);
    ASSERT_EQ(rects.size(), 1u);
    // Here the size is half the side: 50 - 8 to 50 + 8.
    EXPECT_EQ(rects[0]->rect, (DcRect{42, 42, 58, 58}));
    EXPECT_EQ(rects[0]->pen.colour, kAmber);
    EXPECT_EQ(rects[0]->brush, BrushDesc::Solid(kBlack));
    EXPECT_TRUE(Segments().empty());
    rec.Clear();
    // State 4 gives a green square with an upright bar, while 5 above is amber without one.
    ctx.DrawValveSquare({50, 50}, 8, 1, 4);
    EXPECT_EQ(rec.Of(DcOp::Rectangle).at(0)->pen.colour, kGreen);
    EXPECT_EQ(Path(), Pts({{50, 42}, {50, 58}}));
}

class StripTest : public DrawingTest {
protected:
    // The strip is narrower and much taller than the 40 x 30 window, so the tests can tell from a
    // copied size whether it came from the strip or from the window.
    StripTest() : bitmap(20, 200) {}
    ScrollStripRecord Strip(bool vertical)
    {
        ScrollStripRecord s;
        // The record points at the fixture's own context and bitmap, so it must not outlive the
        // test.
        s.source = &source;
        s.bitmap = &bitmap;
        s.destination = {300, 400, 340, 430}; // 40 x 30
        s.reference = 0.0;
        s.span = 0.0;
        s.pixelsPerUnit = 10;
        s.vertical = vertical;
        s.rollWindow = 0.2;
        s.digitStep = 1.0;
        return s;
    }
    // The reference points into the recorder, so it is to be read before the recorder is cleared.
    const DcRecord& LastBlit()
    {
        auto blits = rec.Of(DcOp::BitBlt);
        EXPECT_FALSE(blits.empty());
        return *blits.back();
    }
    RecordingDeviceContext source;
    Image bitmap;
};

TEST_F(StripTest, ScrollStripWindows)
{
    ScrollStripRecord v = Strip(true);
    // On a vertical strip the last argument is the source row itself, 37, and the copy starts at
    // column 0.
    ctx.BlitScrollStrip(5.0, v, 37);
    const DcRecord& a = LastBlit();
    EXPECT_EQ(a.rect, (DcRect{300, 400, 320, 430})); // strip width x window height
    EXPECT_EQ(a.points, Pts({{300, 400}, {0, 37}}));
    EXPECT_EQ(a.sourceContext, &source);
    EXPECT_EQ(a.rop, Rop::SrcCopy);

    ScrollStripRecord h = Strip(false);
    h.reference = 2.0;
    // On a horizontal strip the column comes from the value: 10 x (5.55 - 2) = 35.5, cut to 35.
    // The 99 is not used.
    ctx.BlitScrollStrip(5.55, h, 99);
    const DcRecord& b = LastBlit();
    EXPECT_EQ(b.rect, (DcRect{300, 400, 340, 600})); // window width x strip height
    EXPECT_EQ(b.points, Pts({{300, 400}, {35, 0}}));

    // Centred: pixels per unit x (reference - value - span / 2), truncated.
    v.reference = 1000.0;
    v.span = 20.0;
    ctx.BlitScrollStripCentred(990.55, v);
    // 10 x (1000 - 990.55 - 10) is -5.5, which is cut to -5. A start before the strip is passed
    // on, not clamped.
    EXPECT_EQ(LastBlit().points.at(1), (DcPoint{0, -5}));
}

TEST_F(StripTest, RollingDigitStandsThenRollsAndWraps)
{
    ScrollStripRecord h = Strip(false);
    // The digit stands still until the last 0.2 of a step and then rolls over that window: 7.9 is
    // halfway through it, so 75, and 9.95 is three quarters through, so 97.5 cut to 97. The
    // position wraps at 10, which makes 19 show 9 and 123 show 3.
    struct Case {
        double value;
        int sourceX; // 10 x position
    } cases[] = {
        {7.0, 70}, {7.3, 70}, {7.8, 70}, {7.9, 75}, {9.95, 97}, {19.0, 90}, {20.0, 0}, {123.0, 30},
    };
    for (const Case& c : cases) {
        rec.Clear();
        ctx.BlitRollingDigit(c.value, h);
        const DcRecord& r = LastBlit();
        EXPECT_EQ(r.points.at(1), (DcPoint{c.sourceX, 0})) << c.value;
        EXPECT_EQ(r.rect, (DcRect{300, 400, 320, 430})); // strip width x window height
    }

    ScrollStripRecord v = Strip(true);
    v.reference = 10.0;
    v.span = 2.0;
    ctx.BlitRollingDigit(7.0, v);
    EXPECT_EQ(LastBlit().points.at(1), (DcPoint{0, 20})); // 10 x (10 - 7 - 1)
}

TEST_F(StripTest, RollingDigitWithHostGarbageStaysDefined)
{
    ScrollStripRecord h = Strip(false);
    h.digitStep = 1.0;
    // With no roll window the digit does not move between steps, so 5.5 still shows 5, and the
    // window's zero must not become a divisor.
    h.rollWindow = 0.0;
    ctx.BlitRollingDigit(5.5, h);
    EXPECT_EQ(LastBlit().points.at(1), (DcPoint{50, 0}));
    ctx.BlitScrollStripCentred(std::nan(""), Strip(true));
    EXPECT_EQ(LastBlit().points.at(1), (DcPoint{0, 0}));

    // Through to the pixels: every copy offset stays a defined int.
    const double inf = std::numeric_limits<double>::infinity();
    Image picture(100, 100);
    CairoDeviceContext dc(&picture);
    // The strip needs a context that really holds its pixels, since Cairo reads them where the
    // recorder just takes notes.
    CairoDeviceContext stripDc(&bitmap);
    ctx.SetDC(&dc, nullptr);
    for (bool vertical : {false, true}) {
        ScrollStripRecord s = Strip(vertical);
        s.source = &stripDc;
        s.destination = {10, 10, 50, 40};
        // These calls carry no check of their own; they have to get through the conversion to int
        // and the clipping without a crash.
        for (double value : {std::nan(""), inf, -inf, 1e300, -1e300}) {
            ctx.BlitRollingDigit(value, s);
            ctx.BlitScrollStripCentred(value, s);
            ctx.BlitScrollStrip(value, s, INT_MIN);
        }
        // A digit step of zero is another possible divisor.
        s.digitStep = 0.0;
        ctx.BlitRollingDigit(5.0, s);
        // 9.99 times INT_MAX is far beyond int, so the offset has to be limited before it is
        // converted.
        s.pixelsPerUnit = INT_MAX;
        ctx.BlitRollingDigit(9.99, s);
    }
    // The window starts at (10, 10), so no copy, however wild its offset, may touch this corner.
    EXPECT_EQ(picture.GetPixel(0, 0), 0u);
}

TEST_F(StripTest, PlainCopies)
{
    ScrollStripRecord s = Strip(true);
    ctx.BlitStripWhole(s);
    // The whole strip is copied at its own size, 20 x 200, and runs past the window's bottom edge
    // at 430.
    EXPECT_EQ(LastBlit().rect, (DcRect{300, 400, 320, 600}));
    EXPECT_EQ(LastBlit().points.at(1), (DcPoint{0, 0}));

    ctx.StretchStrip(s);
    auto stretches = rec.Of(DcOp::StretchBlt);
    ASSERT_EQ(stretches.size(), 1u);
    // Stretching does the opposite and squeezes the whole strip into the window.
    EXPECT_EQ(stretches[0]->rect, (DcRect{300, 400, 340, 430}));
    EXPECT_EQ(stretches[0]->source, (DcRect{0, 0, 20, 200}));

    ctx.CopyRect({10, 20, 30, 50}, &source);
    EXPECT_EQ(LastBlit().rect, (DcRect{10, 20, 30, 50}));
    // CopyRect() reads from the same coordinates it writes to; CopyRectFrom() takes the source
    // corner separately.
    EXPECT_EQ(LastBlit().points.at(1), (DcPoint{10, 20}));
    ctx.CopyRectFrom({10, 20, 30, 50}, {7, 8}, &source);
    EXPECT_EQ(LastBlit().points.at(1), (DcPoint{7, 8}));
}
