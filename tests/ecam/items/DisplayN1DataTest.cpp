/*
 * Checks an N1 dial item by drawing it into a recorder and reading back the arcs, lines, texts and
 * circles. A drawing test chooses a form, places the item, fills a record and calls Update for the
 * A330 form or UpdateA320 for the others, then compares colours, counts and pixel positions. The
 * form is set before the placement, which fixes the geometry the checks rely on. The recorder
 * keeps adding up until it is cleared, so loops over cases clear it in every pass.
 */
#include "ecam/items/DisplayN1Data.h"

#include "EcamItemTestSupport.h"

#include <cmath>

namespace {

// A box of 152 pixels at (40, 40): centre (116, 116); radius 80 (A330) or 76.
class DisplayN1DataTest : public EcamItemTest {
protected:
    void Place330() { Place(n1); }
    void Place(DisplayN1Data& item)
    {
        // The qualified call is needed because this class's own Place hides the base one. 19 units
        // make 152 pixels (8 each) and 5 % puts the corner at 40.
        item.SetPosition(EcamItemTest::Place(19, 19, 5, 5));
        rec.Clear();
    }
    static N1Record Record(float value, int status)
    {
        N1Record r;
        r.n1 = value;
        r.status = status;
        return r;
    }
    std::vector<const DcRecord*> Arcs() const { return rec.Of(DcOp::Arc); }
    // Picks needles by their start at the dial centre. Trend lines leave the same point, so the
    // count is right only for records without a trend.
    std::vector<Segment> Needles() const
    {
        std::vector<Segment> out;
        for (const Segment& s : Segments()) {
            if (s.from == DcPoint{116, 116}) {
                out.push_back(s);
            }
        }
        return out;
    }
    DisplayN1Data n1;
};

TEST_F(DisplayN1DataTest, LayoutOfBothGeometries)
{
    Place330();
    EXPECT_EQ(n1.GetRadius(), 80);
    EXPECT_EQ(n1.GetValuePoint(), (DcPoint{40 + 83, 40 + 106}));
    const int c = ctx.CharWidth(kFontLarge, '8');
    EXPECT_EQ(n1.GetColumn(3), 123 + 3 * c);
    EXPECT_EQ(n1.GetValueBox(), (DcRect{120, 140, 200, 180}));
    DisplayN1Data a320;
    a320.SetA320();
    Place(a320);
    EXPECT_EQ(a320.GetRadius(), 76);
    EXPECT_EQ(a320.GetValuePoint(), (DcPoint{40 + 45, 40 + 91}));
}

// Status -> scale-arc colour, needle, value text and box colour (A330 form).
TEST_F(DisplayN1DataTest, A330StatusRules)
{
    Place330();
    struct Case {
        int status;
        COLORREF arc;
        bool needle;
        const char* text;
        COLORREF box;
    };
    // Blank text is still put out: for status 4, 5, 6 and 2 the five spaces must be found exactly
    // once. Only status 1 shows XX, and only statuses 0 and 1 keep the scale arc white.
    const Case cases[] = {
        {0, kWhite, true, "85", kWhite},     {1, kWhite, false, "  XX ", kAmber}, {4, kAmber, true, "     ", kAmber},
        {5, kRed, true, "     ", kAmber},    {6, kBlack, true, "     ", kAmber},  {2, kBlack, false, "     ", kAmber},
    };
    for (const Case& c : cases) {
        rec.Clear();
        n1.Update(Record(85.0f, c.status));
        const auto arcs = Arcs();
        ASSERT_EQ(arcs.size(), 2u);
        EXPECT_EQ(arcs[0]->pen.colour, c.arc) << c.status;
        EXPECT_EQ(arcs[1]->pen.colour, kRed) << "band";
        EXPECT_EQ(Needles().size(), c.needle ? 1u : 0u) << c.status;
        EXPECT_EQ(TextsOf(c.text).size(), 1u) << c.status;
        bool boxFound = false;
        for (const Segment& s : Segments()) {
            if (s.from == DcPoint{120, 140} && s.pen.colour == c.box) {
                boxFound = true;
            }
        }
        EXPECT_TRUE(boxFound) << c.status;
    }
}

TEST_F(DisplayN1DataTest, DigitsKeepTheUnitsColumn)
{
    Place330();
    struct Case {
        float value;
        int column;
    };
    // The start column leaves room for missing digits: 9.5 starts in 2, 99.9 in 1 and 100.0 in 0,
    // so the units digit stays in column 2. 99.9 must not be laid out as 100.
    for (const Case& c : {Case{9.5f, 2}, Case{99.9f, 1}, Case{100.0f, 0}}) {
        rec.Clear();
        n1.Update(Record(c.value, 0));
        const auto texts = TextsOut();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0]->points[0].x, n1.GetColumn(c.column)) << c.value;
    }
    rec.Clear();
    N1Record r = Record(50.0f, 0);
    r.noBox = 1;
    n1.Update(r);
    for (const Segment& s : Segments()) {
        EXPECT_NE(s.from, (DcPoint{120, 140}));
    }
}

// A320 needle colour: green below max, amber from max to 100, red from 100.
TEST_F(DisplayN1DataTest, A320NeedleColourAndClamp)
{
    n1.SetA320();
    Place(n1);
    struct Case {
        float value;
        COLORREF colour;
        double shown;
    };
    // The drawn value is held within 16 to 100: 105 shows at 100 and 5 at 16, while 99.9 stays as
    // it is. 95 equals the maximum and is already amber.
    const Case cases[] = {{50, kGreen, 50}, {95, kAmber, 95}, {99.9f, kAmber, 99.9f}, {105, kRed, 100}, {5, kGreen, 16}};
    for (const Case& c : cases) {
        rec.Clear();
        N1Record r = Record(c.value, 0);
        r.max.value = 95.0f;
        n1.UpdateA320(r);
        DisplayPoint from;
        DisplayPoint to;
        ASSERT_TRUE(CBaseDisplay::GetDialTickPoints({0, 0, c.shown}, n1.GetDial(), 10, 90, from, to));
        EXPECT_TRUE(HasSegment(from, to, c.colour)) << c.value;
    }
}

TEST_F(DisplayN1DataTest, A320RedBandRunsFrom110To140)
{
    n1.SetA320();
    Place(n1);
    n1.UpdateA320(Record(50, 0));
    bool found = false;
    for (const DcRecord* a : Arcs()) {
        if (a->pen.colour == kRed && !found) {
            EXPECT_EQ(a->points[0], (DcPoint{187, 91}));  // counter-clockwise from 110
            EXPECT_EQ(a->points[1], (DcPoint{164, 58}));  // to 140
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(DisplayN1DataTest, A320StatusOneDrawsOnlyTheAmberArc)
{
    n1.SetA320();
    Place(n1);
    // Maximum, command and trend are filled in on purpose: with status 1 none of them may leave a
    // line, text or further arc.
    N1Record r = Record(60, 1);
    r.max.shown = 1;
    r.max.value = 90;
    r.command = 50;
    r.trend = 10;
    n1.UpdateA320(r);
    const auto arcs = Arcs();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->pen.colour, kAmber);
    EXPECT_TRUE(Segments().empty());
    EXPECT_TRUE(TextsOut().empty());
}

TEST_F(DisplayN1DataTest, CommandCircleByForm)
{
    N1Record r = Record(60, 0);
    // A command of 4 is raised to 16 for drawing, as the expected circle centre shows. Of the
    // three forms only the one set by SetA320Alt draws it.
    r.command = 4;
    Place330();
    n1.Update(r);
    EXPECT_TRUE(rec.Of(DcOp::Ellipse).empty());
    DisplayN1Data a320;
    a320.SetA320();
    Place(a320);
    a320.UpdateA320(r);
    EXPECT_TRUE(rec.Of(DcOp::Ellipse).empty());
    DisplayN1Data alt;
    alt.SetA320Alt();
    Place(alt);
    alt.UpdateA320(r);
    const auto circles = rec.Of(DcOp::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    DisplayPoint p;
    alt.GetDial().ValueToPoint(16, p, 76 + 3 * 3);
    EXPECT_EQ(circles[0]->rect, (DcRect{p.x - 8, p.y - 8, p.x + 8, p.y + 8}));
    // Draws a blue line of width 3 as a yardstick: it is now the last segment, and the circle must
    // have used an equal pen.
    ctx.DrawLine({0, 0, 1, 1}, 3, kBlue);
    EXPECT_EQ(circles[0]->pen, Segments().back().pen);
}

TEST_F(DisplayN1DataTest, TrendFromFivePercent)
{
    Place330();
    N1Record r = Record(60, 0);
    r.trend = -4.9;
    n1.Update(r);
    EXPECT_TRUE(SegmentsIn(kGreen, 3).size() == 1u) << "the needle only";
    rec.Clear();
    r.trend = -5;
    n1.Update(r);
    // Two lines from the centre, one joining them, and four rows of three.
    EXPECT_EQ(SegmentsIn(kGreen).size(), 1u + 3u + 12u);
    DisplayPoint tip;
    // The trend tip stands at value plus trend, 60 - 5 = 55, on a radius of 80 - 45 = 35 pixels.
    n1.GetDial().ValueToPoint(55, tip, 80 - 3 * 15);
    EXPECT_TRUE(HasSegment({116, 116}, tip, kGreen));
}

TEST_F(DisplayN1DataTest, TransientArcsByTargetDistance)
{
    n1.SetA320Alt();
    Place(n1);
    struct Case {
        float value;
        float first;
        float second;
        size_t arcs;   // besides the scale arc and the two of the red band
        size_t lines;  // green target lines besides the needle
    };
    // Distance to the first target sets the count: 2.5 gives one arc, 3.5 two, 5.5 three and 9
    // four, while 1 gives none. The second target gives one arc at 5 but none at 4.9. A target of
    // 0 counts as no target, not as one 50 away.
    const Case cases[] = {
        {19.9f, 60, 60, 0, 0}, {50, 52.5f, 0, 1, 1}, {50, 53.5f, 0, 2, 1}, {50, 59, 0, 4, 1},
        {50, 51, 0, 0, 0},     {50, 0, 55, 1, 1},    {50, 0, 54.9f, 0, 0},
        // The third arc from more than 5 % either side, the fourth from more than 8 %.
        {50, 55.5f, 0, 3, 1}, {50, 44.5f, 0, 3, 1}, {50, 55, 0, 2, 1}, {50, 58, 0, 3, 1},
    };
    for (const Case& c : cases) {
        rec.Clear();
        N1Record r = Record(c.value, 0);
        // With the maximum this high the needle stays green and is the 1 in the line count below.
        r.max.value = 200;
        r.firstTarget = c.first;
        r.secondTarget = c.second;
        n1.UpdateA320(r);
        size_t green = 0;
        for (const DcRecord* a : Arcs()) {
            green += a->pen.colour == kGreen ? 1 : 0;
        }
        EXPECT_EQ(green, c.arcs) << c.value << " " << c.first << " " << c.second;
        EXPECT_EQ(SegmentsIn(kGreen).size(), 1 + c.lines) << c.value << " " << c.first;
    }
    rec.Clear();
    N1Record off = Record(50, 0);
    off.firstTarget = 70;
    off.transientOff = 1;
    off.max.value = 200;
    n1.UpdateA320(off);
    EXPECT_EQ(SegmentsIn(kGreen).size(), 1u);
}

TEST_F(DisplayN1DataTest, TransientScaleFunction)
{
    EXPECT_DOUBLE_EQ(DisplayN1Data::TransientAngle(90), 160);
    // The factor grows as the value falls: 2.25 at 80, rising by 0.00833 a unit below that, then
    // from 2.6 at 33 by 0.066 a unit. So 80 gives -180, 34 about -89.5, 33 gives -85.8 and 20
    // gives -69.16.
    EXPECT_DOUBLE_EQ(DisplayN1Data::TransientAngle(80), -80 * 2.25);
    EXPECT_DOUBLE_EQ(DisplayN1Data::TransientAngle(34), -34 * ((80 - 34) * 0.00833 + 2.25));
    EXPECT_DOUBLE_EQ(DisplayN1Data::TransientAngle(33), -33 * 2.6);
    EXPECT_DOUBLE_EQ(DisplayN1Data::TransientAngle(20), -20 * (13 * 0.066 + 2.6));
}

// REV: amber while the first byte alone is set, green otherwise, none for neither.
TEST_F(DisplayN1DataTest, ReverserLegendColour)
{
    n1.SetA320Alt();
    Place(n1);
    struct Case {
        uint8_t first, second;
        int colour; // -1: none
    };
    const Case cases[] = {{0, 0, -1}, {1, 0, static_cast<int>(kAmber)}, {0, 1, static_cast<int>(kGreen)},
                          {1, 1, static_cast<int>(kGreen)}};
    for (const Case& c : cases) {
        rec.Clear();
        N1Record r = Record(50, 0);
        r.reverserFirst = c.first;
        r.reverserSecond = c.second;
        r.avail = 1;
        n1.UpdateA320(r);
        const auto rev = TextsOf("REV");
        ASSERT_EQ(rev.size(), c.colour < 0 ? 0u : 1u);
        if (c.colour >= 0) {
            EXPECT_EQ(rev[0]->textColour, static_cast<COLORREF>(c.colour));
        }
        ASSERT_EQ(TextsOf("AVAIL").size(), 1u);
        EXPECT_EQ(TextsOf("AVAIL")[0]->textColour, kGreen);
    }
}

TEST_F(DisplayN1DataTest, A330MaximumMarkFromTwentyPercent)
{
    Place330();
    N1Record r = Record(50, 0);
    r.max.shown = 1;
    r.max.value = 19.9f;
    n1.Update(r);
    EXPECT_TRUE(SegmentsIn(kAmber).empty());
    rec.Clear();
    // The needle at 50 is now past the maximum of 20, yet the mark is the only amber line: this
    // form does not recolour the needle.
    r.max.value = 20.0f;
    n1.Update(r);
    EXPECT_EQ(SegmentsIn(kAmber).size(), 1u);
}

} // namespace
