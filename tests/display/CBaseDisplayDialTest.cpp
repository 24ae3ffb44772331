/*
 * Draws needles, pointers and ticks on a dial into a recording device context and checks the line
 * ends and pens that come out. Each test builds a dial about (100, 100) with rim radius 50, calls
 * draw methods of ctx and reads the lines back through Segments(). Angles run clockwise from 12
 * o'clock, and a value turns the needle by its share of the range: 25 on a range of 100 ends at
 * (150, 100). Recorded lines pile up until the recorder is cleared, so the table test clears it
 * before each row.
 */
#include "display/CBaseDisplay.h"
#include "display/CDial.h"

#include "support/DrawingTestSupport.h"

#include <cmath>
#include <limits>

namespace {

class DialDrawingTest : public DrawingTest {
protected:
    // The maximum comes before the minimum. With this centre and radius the rim points are easy to
    // check: up is (100, 50), right (150, 100), down (100, 150).
    static CDial MakeDial(double maximum, double minimum, double start = 0.0)
    {
        DialSetupRecord setup;
        setup.centreX = 100;
        setup.centreY = 100;
        setup.radius = 50;
        setup.maximum = maximum;
        setup.minimum = minimum;
        setup.startAngle = start;
        return CDial(setup);
    }
    Segment OnlySegment() const
    {
        const auto lines = Segments();
        EXPECT_EQ(lines.size(), 1u);
        // EXPECT_EQ does not stop the test, so an empty list is caught here before it is indexed.
        return lines.empty() ? Segment{} : lines[0];
    }
};

// Value -> rim point and needle colour; the colour compares the value with
// the range (maximum - minimum), not with the maximum.
TEST_F(DialDrawingTest, ValueNeedleAngleAndColourFollowTheRange)
{
    struct Case {
        double maximum, minimum, value;
        DcPoint rim;
        COLORREF colour;
    };
    const Case cases[] = {
        {100, 0, 0, {100, 50}, kGreen},        // start angle: 12 o'clock
        {100, 0, 25, {150, 100}, kGreen},      // a quarter turn clockwise
        {100, 0, 100, {100, 50}, kGreen},      // full range: the start direction again
        {100, 0, -10, {100, 50}, kGreen},      // clamped to the start, still green
        {100, 0, 100.5, {100, 50}, kRed},      // just above the range: red at full scale
        {100, 20, 85, {100, 50}, kRed},        // below the maximum but above the range 80
        {100, 20, 20, {150, 100}, kGreen},     // the minimum is not subtracted: a quarter of 80
        {5, 5, 0.05, {100, 50}, kGreen},       // empty range counts as 0.1: half a turn
        {5, 5, 0.2, {100, 50}, kRed},          // and above 0.1 is red at full scale
    };
    for (const Case& c : cases) {
        rec.Clear();
        const CDial dial = MakeDial(c.maximum, c.minimum);
        ctx.DrawDialValue({7, 9, c.value}, dial);
        const Segment s = OnlySegment();
        // The 0.05 row does not use its rim from the table: 0.05 of the substitute range 0.1 is
        // half a turn, which ends at the bottom.
        const DcPoint rim = c.maximum == 5 && c.value < 0.1 ? DcPoint{100, 150} : c.rim;
        EXPECT_EQ(s.from, (DcPoint{7, 9})) << c.value;
        EXPECT_EQ(s.to, rim) << c.maximum << " " << c.minimum << " " << c.value;
        EXPECT_EQ(s.pen.colour, c.colour) << c.maximum << " " << c.minimum << " " << c.value;
        EXPECT_EQ(s.pen.width, 3);
    }
}

TEST_F(DialDrawingTest, FloatAndDoubleFormsStartAtTheCentre)
{
    // The start angle of 90 puts value 0 on the right instead of at the top.
    const CDial dial = MakeDial(100, 0, 90);
    ctx.DrawDialValueFloat(0.0f, dial);
    ctx.DrawDialValueDouble(150.0, dial);
    const auto lines = Segments();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].from, (DcPoint{100, 100}));
    EXPECT_EQ(lines[0].to, (DcPoint{150, 100}));
    EXPECT_EQ(lines[0].pen.colour, kGreen);
    EXPECT_EQ(lines[1].pen.colour, kRed);
}

TEST_F(DialDrawingTest, NeedlePointerAndTickUseTheirRadiiAndPens)
{
    const CDial dial = MakeDial(100, 0);
    ctx.DrawDialNeedle({1, 2, 25}, dial, kCyan);
    // The pointer runs from radius 30 to the rim and the tick between its two radii, so the point
    // {1, 2} shows up in the needle's line alone.
    ctx.DrawDialPointer({1, 2, 25}, dial, 30, 4, kAmber);
    ctx.DrawDialPointerGreen({1, 2, 50}, dial, 40, 2);
    ctx.DrawDialTick({1, 2, 75}, dial, 10, 20, 5, kWhite);
    const auto lines = Segments();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].from, (DcPoint{1, 2}));
    EXPECT_EQ(lines[0].to, (DcPoint{150, 100}));
    EXPECT_EQ(lines[0].pen.width, 3);
    EXPECT_EQ(lines[0].pen.colour, kCyan);
    EXPECT_EQ(lines[1].from, (DcPoint{130, 100}));
    EXPECT_EQ(lines[1].to, (DcPoint{150, 100}));
    EXPECT_EQ(lines[2].from, (DcPoint{100, 140}));
    EXPECT_EQ(lines[2].to, (DcPoint{100, 150}));
    EXPECT_EQ(lines[2].pen.colour, kGreen);
    EXPECT_EQ(lines[3].from, (DcPoint{90, 100}));
    EXPECT_EQ(lines[3].to, (DcPoint{80, 100}));
    EXPECT_EQ(lines[3].pen.colour, kWhite);

    DisplayPoint q1;
    DisplayPoint q2;
    // The static form returns the tick's ends without drawing, and they must match the tick drawn
    // above.
    ASSERT_TRUE(CBaseDisplay::GetDialTickPoints({0, 0, 75}, dial, 10, 20, q1, q2));
    EXPECT_EQ(q1, (DcPoint{90, 100}));
    EXPECT_EQ(q2, (DcPoint{80, 100}));
}

TEST_F(DialDrawingTest, DialNotSetUpDrawsNothing)
{
    const CDial dial;
    ctx.DrawDialValue({0, 0, 10}, dial);
    ctx.DrawDialNeedle({0, 0, 10}, dial, kWhite);
    ctx.DrawDialPointer({0, 0, 10}, dial, 5, 1, kWhite);
    ctx.DrawDialTick({0, 0, 10}, dial, 5, 9, 1, kWhite);
    DisplayPoint q1{-1, -1};
    DisplayPoint q2{-1, -1};
    EXPECT_FALSE(CBaseDisplay::GetDialTickPoints({0, 0, 10}, dial, 1, 2, q1, q2));
    EXPECT_TRUE(Segments().empty());
}

TEST_F(DialDrawingTest, NaNAndHugeValuesDrawWithoutFault)
{
    const CDial dial = MakeDial(100, 0);
    ctx.DrawDialValue({0, 0, std::numeric_limits<double>::quiet_NaN()}, dial);
    // Radii of plus and minus 2^30 with an infinite value strain the conversion to int. One line
    // per call is required, wherever it ends.
    ctx.DrawDialTick({0, 0, std::numeric_limits<double>::infinity()}, dial, 1 << 30, -(1 << 30), 1, kWhite);
    EXPECT_EQ(Segments().size(), 2u);
}

} // namespace
