/*
 * Checks how a display item turns a placement into a pixel box, and how that box then drives
 * anchors, pen widths, layout calls and drawing. Place() takes width, height, x, y, scale and
 * origin; at scale 1 one unit of these sizes and offsets is 8 pixels. Most tests place an item at
 * (300, 600) to (380, 640) and compare exact pixels, because fractions are cut toward zero.
 * Drawing goes through the context that comes with the placement and is read back from the
 * recorder.
 */
#include "support/ItemTestSupport.h"

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Counts the layout calls and keeps the box each one saw.
class CountingItem : public CBaseDisplayItem {
public:
    // The box is read during the call, so a layout run before the box was ready would leave an old
    // one in seen.
    void Layout() override
    {
        ++layouts;
        seen = GetBoundingRect();
    }
    // Counted apart from Layout() so that a test can tell which of the two a placement ran.
    void LayoutRect() override { ++rectLayouts; }
    int layouts = 0;
    int rectLayouts = 0;
    DisplayRect seen;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST_F(ItemTest, PlacementBoxCentreAndPenWidthsByScale)
{
    // The left edge is 100 + 25 x 8 x scale and the width 10 x 8 x scale. At 0.81 that is 262 and
    // 64.8, cut to 64, so the right edge is 326. Pens step down at 0.8 and again at 0.5, each
    // limit belonging to the lower step. Negative and NaN scales act as 0 and leave an empty box
    // at the origin.
    struct Case {
        double scale;
        DisplayRect box;
        int thin;
        int thick;
    } cases[] = {
        {1.0, {300, 600, 380, 640}, 3, 10},
        {1.5, {300, 600, 380, 640}, 3, 10}, // clamped to 1
        {0.81, {262, 524, 326, 556}, 3, 10},
        {0.8, {260, 520, 324, 552}, 2, 5},
        {0.6, {220, 440, 268, 464}, 2, 5},
        {0.5, {200, 400, 240, 420}, 1, 3}, // 0.5 is not above 0.5
        {-0.2, {100, 200, 100, 200}, 1, 3},
        {kNaN, {100, 200, 100, 200}, 1, 3},
    };
    for (const Case& c : cases) {
        CBaseDisplayItem item;
        item.SetPosition(Place(10, 5, 25, 50, c.scale, 100, 200));
        EXPECT_EQ(item.GetBoundingRect(), c.box) << c.scale;
        EXPECT_EQ(item.GetThinPenWidth(), c.thin) << c.scale;
        EXPECT_EQ(item.GetThickPenWidth(), c.thick) << c.scale;
        // The font code does not follow the scale as the pens do.
        EXPECT_EQ(item.GetFontCode(), kFontLarge);
    }

    CBaseDisplayItem item;
    item.SetPosition(Place(10, 5, 25, 50, 1.0, 100, 200));
    DisplayPoint p;
    item.GetTopCentre(p);
    // The anchors are the middles of the box's sides: 340 lies halfway between 300 and 380.
    EXPECT_EQ(p, (DisplayPoint{340, 600}));
    item.GetBottomCentre(p);
    EXPECT_EQ(p, (DisplayPoint{340, 640}));
    item.GetLeftCentre(p);
    EXPECT_EQ(p, (DisplayPoint{300, 620}));
    item.GetRightCentre(p);
    EXPECT_EQ(p, (DisplayPoint{380, 620}));
    EXPECT_EQ(item.GetCentreX(), 340);
    EXPECT_EQ(item.GetCentreY(), 620);
    EXPECT_EQ(item.GetScale(), 1.0);
}

TEST_F(ItemTest, AnchorsHalveTowardZero)
{
    CBaseDisplayItem item;
    item.SetPosition(Place(10.125, 1.0, 0, 0, 1.0, -10, -10)); // 81 x 8 px
    DisplayPoint p;
    item.GetTopCentre(p);
    // The box spans -10 to 71, whose middle 30.5 becomes 30.
    EXPECT_EQ(p, (DisplayPoint{30, -10}));
    item.GetRightCentre(p);
    EXPECT_EQ(p, (DisplayPoint{71, -6}));
}

TEST_F(ItemTest, HostValuesInPlacementSaturateInsteadOfOverflowing)
{
    CBaseDisplayItem item;
    // The width is infinite, the height NaN, the x offset huge and the y offset minus infinity, so
    // each edge meets a different bad input.
    item.SetPosition(Place(kInf, kNaN, 1e12, -kInf, 1.0, 100, 200));
    const DisplayRect& r = item.GetBoundingRect();
    EXPECT_EQ(r.left, INT_MAX);  // 100 + saturated offset
    EXPECT_EQ(r.top, INT_MIN + 200);
    EXPECT_EQ(r.right, INT_MAX);
    EXPECT_EQ(r.bottom, INT_MIN + 200); // NaN height is 0 px
    DisplayPoint p;
    item.PercentToPoint(kNaN, 50, p);
    // A NaN percentage counts as 0, which leaves x on the left edge, already at INT_MAX.
    EXPECT_EQ(p.x, INT_MAX);
    EXPECT_EQ(item.ScaleLength(INT_MAX), INT_MAX);
    // A multiple of 0 would mean dividing by zero; the answer is 0 instead, as it is for a NaN
    // value.
    EXPECT_EQ(CBaseDisplayItem::RoundToMultiple(0, 7), 0);
    EXPECT_EQ(CBaseDisplayItem::RoundToMultiple(5, kNaN), 0);
}

TEST_F(ItemTest, LengthConversions)
{
    CBaseDisplayItem item;
    item.SetPosition(Place(10, 5, 25, 50, 0.5));
    EXPECT_EQ(item.ScaleLength(7), 4);   // 3.5 + 0.5
    EXPECT_EQ(item.ScaleLength(-7), -3); // -3.5 + 0.5 toward zero
    // 10 units x 8 pixels x scale 0.5.
    EXPECT_EQ(item.DesignToPixels(10), 40);
    EXPECT_EQ(CBaseDisplayItem::PercentOffset(200, 25, 10), 60);
    EXPECT_EQ(CBaseDisplayItem::PercentOffset(99, 50, 0), 49);
    // The result is the nearest multiple toward zero, not the closest one: 123.9 gives 120 and -7
    // gives -5.
    EXPECT_EQ(CBaseDisplayItem::RoundToMultiple(5, 123.9), 120);
    EXPECT_EQ(CBaseDisplayItem::RoundToMultiple(5, -7), -5);
}

TEST_F(ItemTest, PercentToPointAndHeightPoints)
{
    CBaseDisplayItem item;
    item.SetPosition(Place(10, 5, 25, 50, 1.0, 100, 200));
    // Percentages are taken of the 80 x 40 box and added to its corner: 33 gives 26.4 and 13.2, so
    // (326, 613). They are not clamped, and -10 and 150 land outside the box.
    struct Case {
        double a;
        double b;
        DisplayPoint p;
    } cases[] = {
        {0, 0, {300, 600}}, {50, 50, {340, 620}}, {100, 100, {380, 640}}, {33, 33, {326, 613}}, {-10, 150, {292, 660}},
    };
    for (const Case& c : cases) {
        DisplayPoint p;
        item.PercentToPoint(c.a, c.b, p);
        EXPECT_EQ(p, c.p) << c.a << ", " << c.b;
    }

    CBaseDisplayItem rose;
    rose.SetPosition(Place(50, 50, 0, 0, 1.0, 0, 100)); // 400 high from y 100
    // A position: 90 % of 400 is 360, plus the top edge at 100. GetPoint75() on the next line
    // leaves the top edge out.
    EXPECT_EQ(rose.GetPoint90(), 460);
    EXPECT_EQ(rose.GetPoint75(), 300); // a length: the rose radius
}

TEST_F(ItemTest, SetOriginMovesTheBoxAndRecomputingRestoresIt)
{
    CBaseDisplayItem item;
    item.SetPosition(Place(10, 5, 25, 50, 1.0, 100, 200));
    item.SetOrigin(70, 60);
    // The box keeps its 80 x 40 size and moves to the new corner; the anchors move with it.
    EXPECT_EQ(item.GetBoundingRect(), (DisplayRect{70, 60, 150, 100}));
    DisplayPoint p;
    item.GetBottomCentre(p);
    EXPECT_EQ(p, (DisplayPoint{110, 100}));

    DisplayRect r;
    // This works from the stored placement and not from the moved box, so the original corner
    // comes back.
    item.CalcBoundingRect(r);
    EXPECT_EQ(r, (DisplayRect{300, 600, 380, 640}));
}

TEST_F(ItemTest, PlacementInParentPercentages)
{
    // Sizes and offsets are percentages of the parent's width and height. In the first row the top
    // is 20 % of 300 plus 40, which is 100. The second row centres vertically: (300 - 150) / 2 is
    // 75. In the last row the scale of 0.5 does not shrink the box: 50 % of 400 is still 200 wide.
    struct Case {
        ItemPlacementEx q;
        DisplayRect box;
    } cases[] = {
        // Centred: 50 % wide in a 400 px parent is 200 px, 100 px right of
        // the origin whatever the parent's left.
        {{true, false, 1000, 0, 1400, 300, 50, 10, 0, 20, 1.0, 30, 40}, {130, 100, 330, 130}},
        {{false, true, 0, 0, 400, 300, 25, 50, 10, 0, 1.0, 0, 0}, {40, 75, 140, 225}},
        {{false, false, 0, 0, 400, 300, 50, 10, 10, 10, 0.5, 5, 5}, {45, 35, 245, 65}},
    };
    for (const Case& c : cases) {
        CountingItem item;
        // The table is const, so the context is filled in on a copy.
        ItemPlacementEx q = c.q;
        q.context = &ctx;
        item.SetPositionEx(q);
        EXPECT_EQ(item.GetBoundingRect(), c.box);
        EXPECT_EQ(item.seen, c.box);
        // One placement must give one layout, made with the box already final.
        EXPECT_EQ(item.layouts, 1);
        EXPECT_EQ(item.GetContext(), &ctx);
    }
}

TEST_F(ItemTest, LayoutRunsOncePerPlacementWithTheFinalBox)
{
    CountingItem item;
    item.SetPosition(Place(10, 5, 25, 50, 1.0, 100, 200));
    EXPECT_EQ(item.layouts, 1);
    EXPECT_EQ(item.seen, (DisplayRect{300, 600, 380, 640}));
    item.SetPosition(Place(10, 5, 0, 0));
    EXPECT_EQ(item.layouts, 2);
    // Place() without its last arguments means scale 1 and origin 0, and the second layout must
    // see this box and not the first one.
    EXPECT_EQ(item.seen, (DisplayRect{0, 0, 80, 40}));

    // Corner placement runs the rectangle layout only.
    item.SetPositionRect(Place(10, 20, 30, 40, 0.5, 1, 2));
    EXPECT_EQ(item.layouts, 2);
    EXPECT_EQ(item.rectLayouts, 1);
    // The pen widths follow the scale on this path too: 0.5 gives 1, where the placement before it
    // had 3.
    EXPECT_EQ(item.GetThinPenWidth(), 1);
}

TEST_F(ItemTest, StatusColourRules)
{
    CBaseDisplayItem item;
    // Codes without a colour give black, which hides the item on the black background. The white
    // variant differs for 0 and 1 alone, where both become white.
    struct Case {
        int status;
        COLORREF colour;
        COLORREF white;
    } cases[] = {
        {0, kGreen, kWhite}, {1, kAmber, kWhite}, {2, kBlack, kBlack}, {3, kBlack, kBlack}, {4, kAmber, kAmber},
        {5, kRed, kRed},     {6, kBlack, kBlack}, {7, kBlack, kBlack}, {-1, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(item.GetStatusColour(c.status), c.colour) << c.status;
        EXPECT_EQ(item.GetSecondStatusColour(c.status), c.colour) << c.status;
        EXPECT_EQ(CBaseDisplayItem::GetWhiteStatusColour(c.status), c.white) << c.status;
    }
}

TEST_F(ItemTest, OutlineEraseAndTexts)
{
    CBaseDisplayItem item;
    item.SetPosition(Place(10, 5, 25, 50, 1.0, 100, 200));
    item.DrawOutline();
    const auto segments = Segments();
    ASSERT_EQ(segments.size(), 4u);
    // Five points for four sides, with the first repeated so that path[i + 1] closes the outline.
    const DcPoint path[] = {{300, 600}, {380, 600}, {380, 640}, {300, 640}, {300, 600}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(segments[i].from, path[i]);
        EXPECT_EQ(segments[i].to, path[i + 1]);
        EXPECT_EQ(segments[i].pen, PenDesc::Solid(1, kRed));
    }

    rec.Clear();
    item.Erase();
    const auto fills = rec.Of(DcOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->rect, (DcRect{300, 600, 380, 640}));
    EXPECT_EQ(fills[0]->brush, BrushDesc::Solid(kBlack));

    // The four text methods share one signature, so member pointers let a single loop check that
    // they differ in colour alone.
    struct Case {
        void (CBaseDisplayItem::*draw)(DisplayPoint, const char*);
        COLORREF colour;
    } cases[] = {
        {&CBaseDisplayItem::DrawGreenText, kGreen},
        {&CBaseDisplayItem::DrawWhiteText, kWhite},
        {&CBaseDisplayItem::DrawAmberText, kAmber},
        {&CBaseDisplayItem::DrawCyanText, kCyan},
    };
    for (const Case& c : cases) {
        rec.Clear();
        (item.*c.draw)({12, 34}, "ABC");
        const auto texts = rec.Of(DcOp::TextOut);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->text, "ABC");
        EXPECT_EQ(texts[0]->points.at(0), (DcPoint{12, 34}));
        EXPECT_EQ(texts[0]->textColour, c.colour);
        EXPECT_EQ(texts[0]->bkColour, kBlack);
        EXPECT_EQ(texts[0]->font.height, PointTenthsToHeight(213));
    }
}

TEST_F(ItemTest, UnplacedItemDrawsNothing)
{
    // Nothing has given this item a placement, so each call below must leave the recorder empty.
    CBaseDisplayItem item;
    item.DrawOutline();
    item.Erase();
    item.DrawGreenText({0, 0}, "X");
    item.DrawAnchorMarks();
    item.DrawArc(0, 90, kGreen);
    item.DrawArcSegment({});
    EXPECT_TRUE(rec.Records().empty());
}

TEST_F(ItemTest, AnchorMarksPointOutward)
{
    CBaseDisplayItem item;
    item.SetPosition(Place(10, 5, 25, 50, 1.0, 100, 200));
    item.DrawAnchorMarks();
    const auto s = Segments();
    ASSERT_EQ(s.size(), 4u);
    // Each mark ends 20 pixels outside its side, in the order top, bottom, left, right.
    EXPECT_EQ(s[0].to, (DcPoint{340, 580}));
    EXPECT_EQ(s[1].to, (DcPoint{340, 660}));
    EXPECT_EQ(s[2].to, (DcPoint{280, 620}));
    EXPECT_EQ(s[3].to, (DcPoint{400, 620}));
    for (const auto& seg : s) {
        EXPECT_EQ(seg.pen, PenDesc::Solid(1, kRed));
    }
}

// Angle 0 points down and angles grow counter-clockwise; the band runs
// counter-clockwise from the end angle's point to the start angle's.
TEST_F(ItemTest, ArcBandFromEndToStartCounterClockwise)
{
    CBaseDisplayItem item;
    item.SetPosition(Place(50, 50, 25, 25)); // (200, 200) - (600, 600)
    // Inset 6, radius 100, centre (400, 400).
    item.SetArcGeometry(6, 100, 400, 400);
    item.DrawArc(300, 60, kGreen); // over the top of the dial

    const auto arcs = rec.Of(DcOp::Arc);
    ASSERT_EQ(arcs.size(), 3u);
    // At 60 degrees the outer point is 100 sin 60 = 86 right of the centre and 100 cos 60 = 50
    // below it. The inner points use radius 94, which gives 81 and 47.
    const DcPoint outer60{486, 450};
    const DcPoint outer300{314, 450};
    const DcPoint inner60{481, 447};
    const DcPoint inner300{319, 447};
    // Black and thick first, then the colour thin, both over the outer frame.
    EXPECT_EQ(arcs[0]->rect, (DcRect{200, 200, 600, 600}));
    EXPECT_EQ(arcs[0]->points, (std::vector<DcPoint>{outer60, outer300}));
    // The black arc is two pixels wider than the coloured one, so a dark edge stays visible on
    // both sides of it.
    EXPECT_EQ(arcs[0]->pen, PenDesc::Solid(5, kBlack));
    EXPECT_EQ(arcs[1]->rect, (DcRect{200, 200, 600, 600}));
    EXPECT_EQ(arcs[1]->points, (std::vector<DcPoint>{outer60, outer300}));
    EXPECT_EQ(arcs[1]->pen, PenDesc::Solid(3, kGreen));
    EXPECT_EQ(arcs[2]->rect, (DcRect{206, 206, 594, 594}));
    EXPECT_EQ(arcs[2]->points, (std::vector<DcPoint>{inner60, inner300}));
    EXPECT_EQ(arcs[2]->pen, PenDesc::Solid(3, kGreen));

    const auto s = Segments();
    ASSERT_EQ(s.size(), 2u);
    // Two short lines close the band, the start angle's first.
    EXPECT_EQ(s[0].from, outer300);
    EXPECT_EQ(s[0].to, inner300);
    EXPECT_EQ(s[1].from, outer60);
    EXPECT_EQ(s[1].to, inner60);
    // The order matters: black drawn later would cover the colour.
    EXPECT_EQ(Ops(), (std::vector<DcOp>{DcOp::Arc, DcOp::Arc, DcOp::Arc, DcOp::LineTo, DcOp::LineTo}));
}

TEST_F(ItemTest, ArcBandInsetScalesAndStraightDownIsAngleZero)
{
    CBaseDisplayItem item;
    item.SetPosition(Place(50, 50, 0, 0, 0.5)); // (0, 0) - (200, 200), thin 1
    // The inset scales as 7 x 0.5 = 3.5 and rounds to 4. The radius of 100 is not scaled, as the
    // outer points below show.
    item.SetArcGeometry(7, 100, 100, 100);       // inset 4
    item.DrawArc(0, 90, kAmber);
    const auto arcs = rec.Of(DcOp::Arc);
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_EQ(arcs[2]->rect, (DcRect{4, 4, 196, 196}));
    // Angle 90 points right to (200, 100) and angle 0 down to (100, 200). The end angle's point
    // comes first.
    EXPECT_EQ(arcs[1]->points, (std::vector<DcPoint>{{200, 100}, {100, 200}}));
    EXPECT_EQ(arcs[2]->points, (std::vector<DcPoint>{{196, 100}, {100, 196}}));
    EXPECT_EQ(arcs[1]->pen, PenDesc::Solid(1, kAmber));
    EXPECT_EQ(arcs[0]->pen, PenDesc::Solid(3, kBlack));
}

TEST_F(ItemTest, ArcSegmentIsOneThinArc)
{
    CBaseDisplayItem item;
    // At scale 0.6 the thin width is 2, and an even width is drawn one pixel narrower, hence the
    // pen of 1 below.
    item.SetPosition(Place(50, 50, 0, 0, 0.6));
    ArcSegmentRecord segment;
    segment.rect = {10, 10, 210, 210};
    segment.radius = 100;
    segment.centreX = 110;
    segment.centreY = 110;
    segment.startAngle = 90;
    segment.endAngle = 180;
    segment.colour = kCyan;
    item.DrawArcSegment(segment);
    const auto arcs = rec.Of(DcOp::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->rect, (DcRect{10, 10, 210, 210}));
    // The end angle 180 is straight up and comes first; the start angle 90 is to the right.
    EXPECT_EQ(arcs[0]->points, (std::vector<DcPoint>{{110, 10}, {210, 110}}));
    EXPECT_EQ(arcs[0]->pen, PenDesc::Solid(1, kCyan));
}

TEST_F(ItemTest, KindAndPlacementCopies)
{
    CBaseDisplayItem item;
    // -1 marks an item whose kind has not been set.
    EXPECT_EQ(item.GetKind(), -1);
    item.SetKind(10);
    EXPECT_EQ(item.GetKind(), 10);
    ItemPlacement p = Place(10, 5, 25, 50, 1.0, 100, 200);
    p.flag1 = 3;
    item.SetPosition(p);
    // The item keeps the placement record it was given, with its flag, and not just the box worked
    // out from it.
    EXPECT_EQ(item.GetPlacement().flag1, 3);
    EXPECT_EQ(item.GetPlacement().originY, 200);
}
