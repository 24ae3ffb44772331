/*
 * Feeds engine records to the EPR dial and checks the recorded arcs, lines, circles and texts.
 * Update draws the A330 form and UpdateA320 the A320 form, and both are tried with normal and
 * failed status. Expected points on the dial are worked out with the same dial and tick helpers,
 * after DialValue has turned an EPR into a dial value. A test clears the record between updates,
 * since each update adds its drawing to what is already there.
 */
#include "ecam/items/DisplayEpr.h"

#include "EcamItemTestSupport.h"

namespace {

// A box of 152 pixels at (40, 40): centre (116, 116), radius 80.
class DisplayEprTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        epr.SetPosition(Place(19, 19, 5, 5));
        rec.Clear();
    }
    // A record with the given value and status and everything else at its default, apart from the
    // command.
    static EprRecord Record(float value, int status)
    {
        EprRecord r;
        r.epr = value;
        r.status = status;
        // A command above nine draws no circle, so a test gets one only if it sets a lower
        // command.
        r.command = 10;
        return r;
    }
    // Counts lines that start at the dial's centre with a pen 3 wide, whatever their colour, so
    // amber needles are found as well.
    size_t Needles() const
    {
        size_t n = 0;
        for (const Segment& s : Segments()) {
            n += s.from == DcPoint{116, 116} && s.pen.width == 3 ? 1 : 0;
        }
        return n;
    }
    size_t CountTexts(COLORREF colour) const
    {
        size_t n = 0;
        for (const DcRecord* t : TextsOut()) {
            n += t->textColour == colour ? 1 : 0;
        }
        return n;
    }
    DisplayEpr epr;
};

TEST_F(DisplayEprTest, EprToDialValue)
{
    struct Case {
        double epr, dial;
    };
    // The scale has three parts: EPR - 0.7 up to 1.1, twice as steep from 1.1 to 1.2, then EPR -
    // 0.6. So 1.15 gives 0.4 + 2 * 0.05 = 0.5. The ends are held at 0.1 and 1.3, as 0.5 and 2.0
    // show.
    const Case cases[] = {{0.5, 0.1}, {0.8, 0.1}, {1.0, 0.3}, {1.1, 0.4},  {1.15, 0.5},
                          {1.2, 0.6}, {1.25, 0.65}, {1.6, 1.0}, {1.9, 1.3}, {2.0, 1.3}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DisplayEpr::DialValue(c.epr), c.dial, 1e-12) << c.epr;
    }
}

TEST_F(DisplayEprTest, ValueAndNeedle)
{
    epr.Update(Record(1.15f, 0));
    ASSERT_EQ(TextsOf("1.150").size(), 1u);
    EXPECT_EQ(TextsOf("1.150")[0]->textColour, kGreen);
    DisplayPoint tip;
    // An EPR of 1.15 is 0.5 on the dial, so the needle must end on the rim at that value.
    epr.GetDial().ValueToRimPoint(0.5, tip);
    EXPECT_TRUE(HasSegment({116, 116}, tip, kGreen));
    rec.Clear();
    epr.Update(Record(12.345f, 0));
    // Three decimals would give "12.345", six characters, and the last one is cut off without
    // rounding.
    EXPECT_EQ(TextsOf("12.34").size(), 1u); // five characters at most
}

// Status rules of the A330 form: arc, labels and marks colour, marks,
// needle, value text and box.
TEST_F(DisplayEprTest, A330StatusRules)
{
    struct Case {
        int status;
        COLORREF colour;
        bool marks;
        bool needle;
        const char* text;
    };
    // Status 1 removes the marks and needle and shows "XX". Status 2 loses the needle but keeps
    // the marks, while 4 and 5 keep both with the value blanked to five spaces.
    const Case cases[] = {{0, kWhite, true, true, "1.300"},
                          {1, kAmber, false, false, " XX  "},
                          {4, kAmber, true, true, "     "},
                          {5, kAmber, true, true, "     "},
                          {2, kAmber, true, false, "     "}};
    for (const Case& c : cases) {
        rec.Clear();
        EprRecord r = Record(1.3f, c.status);
        r.command = 1.2;
        r.max.shown = 1;
        r.max.value = 1.5f;
        epr.Update(r);
        EXPECT_EQ(rec.Of(DcOp::Arc).at(0)->pen.colour, c.colour) << c.status;
        ASSERT_EQ(TextsOf("1.4").size(), 1u);
        EXPECT_EQ(TextsOf("1.4")[0]->textColour, c.colour);
        EXPECT_EQ(TextsOf("1.8")[0]->textColour, c.colour);
        // Six or more segments in the scale's colour mean that the marks are there. With status 1
        // the amber box adds just four, so it cannot be mistaken for them.
        EXPECT_EQ(SegmentsIn(c.colour).size() >= 6u, c.marks) << c.status;
        EXPECT_EQ(Needles(), c.needle ? 1u : 0u) << c.status;
        EXPECT_EQ(TextsOf(c.text).size(), 1u) << c.status;
        // The command of 1.2 is low enough for a circle in every case, so its absence is due to
        // the status.
        EXPECT_EQ(rec.Of(DcOp::Ellipse).size(), c.status == 0 ? 1u : 0u) << c.status;
        // Marks, the four sides of the amber box, and the maximum mark.
        const size_t amber = (c.colour == kAmber && c.marks ? 6u : 0u) + (c.status != 0 ? 4u : 0u);
        // The totals are 0 + 1 for status 0, 4 + 0 for status 1, and 6 + 4 + 1 = 11 for the
        // others. The maximum mark is amber even when the scale is white, and is left out with
        // status 1.
        EXPECT_EQ(SegmentsIn(kAmber).size(), amber + (c.status == 1 ? 0u : 1u)) << c.status;
    }
}

TEST_F(DisplayEprTest, A320FailedStatusDrawsArcAndXXOnly)
{
    EprRecord r = Record(1.3f, 1);
    r.command = 1.2;
    // A legend and a command are supplied on purpose: the failed form must ignore them, which the
    // count of two texts and no segments confirms.
    r.avail = 1;
    epr.UpdateA320(r);
    EXPECT_EQ(rec.Of(DcOp::Arc).size(), 1u);
    EXPECT_EQ(TextsOf(" XX  ").size(), 1u);
    ASSERT_EQ(TextsOf("XX").size(), 1u);
    EXPECT_EQ(TextsOf("XX")[0]->textColour, kAmber);
    EXPECT_EQ(TextsOut().size(), 2u);
    EXPECT_TRUE(Segments().empty());
}

TEST_F(DisplayEprTest, CommandCircleHiddenAboveNine)
{
    EprRecord r = Record(1.3f, 0);
    r.command = 9.5;
    epr.Update(r);
    EXPECT_TRUE(rec.Of(DcOp::Ellipse).empty());
    r.command = 0.5;
    epr.UpdateA320(r);
    const auto circles = rec.Of(DcOp::Ellipse);
    ASSERT_EQ(circles.size(), 1u);
    DisplayPoint p;
    // A command of 0.5 lands where 0.8 would, at dial value 0.1. The circle's centre is 89 pixels
    // from the dial's centre, 9 outside the radius of 80, and its box reaches 8 pixels each way.
    epr.GetDial().ValueToPoint(DisplayEpr::DialValue(0.8), p, 80 + 3 * 3);
    EXPECT_EQ(circles[0]->rect, (DcRect{p.x - 8, p.y - 8, p.x + 8, p.y + 8}));
    EXPECT_EQ(circles[0]->pen.colour, kWhite);
}

TEST_F(DisplayEprTest, TrendFromOneTenth)
{
    EprRecord r = Record(1.3f, 0);
    // Update reads this field as a trend, while UpdateA320 reads it as the target EPR.
    r.trendOrTarget = 0.09;
    epr.Update(r);
    EXPECT_EQ(SegmentsIn(kGreen).size(), 1u); // the needle
    rec.Clear();
    r.trendOrTarget = 0.1;
    epr.Update(r);
    // The limit itself counts: 0.1 adds 15 green segments to the needle, where 0.09 added none.
    EXPECT_EQ(SegmentsIn(kGreen).size(), 1u + 3u + 12u);
}

TEST_F(DisplayEprTest, TargetArcMarksAndClamp)
{
    EprRecord r = Record(1.3f, 0);
    r.max.value = 1.5f;
    // The target is 0.005 from the EPR, too close for an arc to be drawn.
    r.trendOrTarget = 1.305;
    epr.UpdateA320(r);
    // A line drawn through the context gives the exact pen that blue produces, against which the
    // arcs' pens can be compared. It is a segment, so it does not upset the count of arcs.
    ctx.DrawLine({0, 0, 1, 1}, 3, kBlue);
    const PenDesc blue = Segments().back().pen;
    auto blueArcs = [&] {
        size_t n = 0;
        for (const DcRecord* a : rec.Of(DcOp::Arc)) {
            n += a->pen == blue ? 1 : 0;
        }
        return n;
    };
    EXPECT_EQ(blueArcs(), 0u);

    rec.Clear();
    r.trendOrTarget = 1.8; // above max: drawn at max
    epr.UpdateA320(r);
    EXPECT_EQ(blueArcs(), 1u);
    DisplayPoint q1;
    DisplayPoint q2;
    // The target of 1.8 is held at the maximum of 1.5, dial value 0.9, so its mark runs between
    // radius 80 and 90 there.
    CBaseDisplay::GetDialTickPoints({0, 0, DisplayEpr::DialValue(1.5)}, epr.GetDial(), 80, 90, q1, q2);
    bool found = false;
    for (const Segment& s : Segments()) {
        found = found || (s.from == q1 && s.to == q2);
    }
    EXPECT_TRUE(found);
    // Target below EPR: the arc runs from the target's point to the EPR's.
    const DcRecord* arc = rec.Of(DcOp::Arc).back();
    EXPECT_EQ(arc->rect, epr.GetTargetRect());

    rec.Clear();
    r.trendOrTarget = 1.1;
    epr.UpdateA320(r);
    DisplayPoint p1;
    DisplayPoint p2;
    CBaseDisplay::GetDialTickPoints({0, 0, DisplayEpr::DialValue(1.3)}, epr.GetDial(), 80, 90, p1, q2);
    CBaseDisplay::GetDialTickPoints({0, 0, DisplayEpr::DialValue(1.1)}, epr.GetDial(), 80, 90, p2, q2);
    // The target's arc is the last one drawn, so back() picks it rather than the scale's arc.
    // Start and end matter, because swapping them would describe the rest of the circle.
    const DcRecord* down = rec.Of(DcOp::Arc).back();
    // EPR above target; p1 left of and above p2 (a false, b false): p1 to p2.
    EXPECT_EQ(down->points[0], p1);
    EXPECT_EQ(down->points[1], p2);
}

// Target at or above the EPR: the arc runs from the target's point to the EPR's,
// except where the EPR's point lies right of and above the target's.
TEST_F(DisplayEprTest, TargetArcAboveTheEpr)
{
    struct Case {
        float epr;
        double target;
        bool fromEpr;
    };
    const Case cases[] = {{1.0f, 1.2, false}, {1.3f, 1.45, false}, {1.1f, 1.5, false}, {1.4f, 1.5, false}, {1.6f, 1.9, false},
                          // Past three o'clock: the EPR's point is right of and above the target's.
                          {1.7f, 1.95, true}, {1.8f, 1.95, true}};
    for (const Case& c : cases) {
        EprRecord r = Record(c.epr, 0);
        // A maximum of 2.0 is above every target here, so none is pulled down to it. Targets 1.9
        // and 1.95 still meet the dial's own end at 1.3.
        r.max.value = 2.0f;
        r.trendOrTarget = c.target;
        rec.Clear();
        epr.UpdateA320(r);
        DisplayPoint pe;
        DisplayPoint pt;
        DisplayPoint outer;
        CBaseDisplay::GetDialTickPoints({0, 0, DisplayEpr::DialValue(c.epr)}, epr.GetDial(), 80, 90, pe, outer);
        CBaseDisplay::GetDialTickPoints({0, 0, DisplayEpr::DialValue(c.target)}, epr.GetDial(), 80, 90, pt, outer);
        ASSERT_FALSE(rec.Of(DcOp::Arc).empty()) << c.target;
        const DcRecord* arc = rec.Of(DcOp::Arc).back();
        EXPECT_EQ(arc->points[0], c.fromEpr ? pe : pt) << c.epr << " " << c.target;
        EXPECT_EQ(arc->points[1], c.fromEpr ? pt : pe) << c.epr << " " << c.target;
    }
}

TEST_F(DisplayEprTest, ReverserAndAvailLegends)
{
    struct Case {
        uint8_t first, second;
        int colour;
    };
    // A colour of -1 means that no "REV" is expected; a COLORREF fits in the positive range of an
    // int, so the two cannot clash. The first flag alone gives amber, both together green.
    const Case cases[] = {{0, 0, -1}, {1, 0, static_cast<int>(kAmber)}, {1, 1, static_cast<int>(kGreen)}};
    for (const Case& c : cases) {
        rec.Clear();
        EprRecord r = Record(1.3f, 0);
        r.reverserFirst = c.first;
        r.reverserSecond = c.second;
        r.avail = 1;
        epr.UpdateA320(r);
        const auto rev = TextsOf("REV");
        ASSERT_EQ(rev.size(), c.colour < 0 ? 0u : 1u);
        if (c.colour >= 0) {
            EXPECT_EQ(rev[0]->textColour, static_cast<COLORREF>(c.colour));
        }
        // One legend fits the box: AVAIL gives way to REV.
        const auto avail = TextsOf("AVAIL");
        ASSERT_EQ(avail.size(), c.colour < 0 ? 1u : 0u);
        if (c.colour < 0) {
            EXPECT_EQ(avail[0]->textColour, kGreen);
        }
    }
}

} // namespace
