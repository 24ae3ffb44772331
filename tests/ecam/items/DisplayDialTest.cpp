/*
 * Checks the generic dial on a fixed placement, so that angles and end points can be given as
 * exact numbers. The tests first set a scale, then add ticks or a head, and then either move the
 * needle and ask for its geometry or draw and read the recorded arcs and lines. The order matters,
 * because placing a dial drops its ticks and its head. The cases cover the value-to-angle rule of
 * each kind, the limit of ten ticks, the zone lines between linked ticks and both ways of drawing
 * the arc.
 */
#include "ecam/items/DisplayDial.h"

#include "EcamItemTestSupport.h"

#include <cmath>

namespace {

// Placed at (80, 80) .. (240, 240): centre (160, 160), radius 80.
class DisplayDialTest : public EcamItemTest {
protected:
    // The base class sets up the context that the placement needs, so it goes first; the clear at
    // the end leaves each test with its own records alone.
    void SetUp() override
    {
        EcamItemTest::SetUp();
        dial.SetPosition(Place(20, 20, 10, 10));
        rec.Clear();
    }
    DisplayDial dial;
};

// Value -> needle angle for each kind (0 down, counter-clockwise).
TEST_F(DisplayDialTest, ValueToAngleByKind)
{
    struct Case {
        int kind;
        double maximum;
        double value;
        double angle;
    };
    // The angle falls evenly from the start of the scale. Kind 1 covers 120 degrees from -120, so
    // 50 of 100 gives -120 - 60 = -180, and 150 is held at -240.
    const Case cases[] = {
        {1, 100, 0, -120},   {1, 100, 50, -180},   {1, 100, 100, -240}, {1, 100, 150, -240},
        {1, 100, -5, -120},  {3, 10000, 5000, -110}, {3, 10, 10, -200},  {4, 4, 2, -90.1},
        {4, 4, 0, -0.1},     {5, 10, 5, -130},     {5, 10, 10, -170},
    };
    for (const Case& c : cases) {
        dial.SetScale(c.kind, 0, c.maximum);
        dial.UpdateNeedle(c.value);
        EXPECT_NEAR(dial.GetNeedleAngle(), c.angle, 1e-9) << c.kind << " " << c.value;
    }
    dial.SetScale(5, 0, 10);
    dial.UpdateNeedle(10);
    // At -170 degrees the offsets are 80 * sin = -13.9 and 80 * cos = -78.8. Cut to -13 and -78
    // they give 147 and 82; rounding would give 146 and 81.
    EXPECT_EQ(dial.GetNeedlePoint(), (DcPoint{147, 82}));
    EXPECT_EQ(dial.GetStartPoint(), (DcPoint{173, 82}));
    EXPECT_EQ(dial.GetEndPoint(), (DcPoint{80, 160}));
}

TEST_F(DisplayDialTest, EleventhTickIsIgnoredAndZoneLinesNeedAStoredTick)
{
    dial.SetScale(1, 0, 100);
    dial.AddTickLinked(80, true, 10, kRed, 1); // links to a tick added after it
    dial.AddTick(100, false, 10, kRed);
    dial.AddTickLinked(50, true, 10, kAmber, 12); // beyond the count: no zone line
    // Adds eight ticks to the three above, so the last call is the eleventh and has no slot left.
    for (int i = 3; i < 11; ++i) {
        dial.AddTick(i, true, 5, kWhite);
    }
    EXPECT_EQ(dial.GetTickCount(), 10);
    EXPECT_EQ(dial.GetTick(9).colour, kWhite);

    // Inward ticks end inside the circle, outward ones beyond it.
    const DisplayDial::Tick& out = dial.GetTick(1);
    // The value 100 puts this tick at -240 degrees: 80 * sin is 69.3, cut to 69, so x is 229.
    EXPECT_EQ(out.outerX, 160 + static_cast<int>(80 * std::sin(-240 * 3.14159265358979 / 180)));
    EXPECT_GT(std::hypot(out.innerX - 160, out.innerY - 160), 80.0);

    dial.DrawTick(0);
    const auto red = SegmentsIn(kRed);
    ASSERT_EQ(red.size(), 2u);
    // The first red line is the tick itself. The second is the zone line, which joins the inner
    // ends of the two linked ticks.
    EXPECT_EQ(red[1].from, (DcPoint{dial.GetTick(0).innerX, dial.GetTick(0).innerY}));
    EXPECT_EQ(red[1].to, (DcPoint{dial.GetTick(1).innerX, dial.GetTick(1).innerY}));
    EXPECT_EQ(red[1].pen.width, dial.GetThinPenWidth());

    rec.Clear();
    dial.DrawTick(2);
    EXPECT_EQ(Segments().size(), 1u);
    rec.Clear();
    dial.DrawTick(-1);
    dial.DrawTick(10);
    EXPECT_TRUE(Segments().empty());
}

TEST_F(DisplayDialTest, DrawDialDrawsArcNeedleHeadAndTicks)
{
    dial.SetScale(3, 0, 10);
    dial.AddTick(10, true, 10, kRed);
    dial.SetNeedleHead(10);
    dial.SetThickArc().SetThickTicks();
    // The circle's radius of 80 less 10 percent.
    EXPECT_EQ(dial.GetHeadRadius(), 72);
    dial.DrawDial({5, kWhite, kGreen});
    const auto arcs = rec.Of(DcOp::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->pen.colour, kWhite);
    EXPECT_GT(arcs[0]->pen.width, SegmentsIn(kGreen).at(0).pen.width); // thick arc, thin needle
    const auto green = SegmentsIn(kGreen, dial.GetThinPenWidth());
    ASSERT_EQ(green.size(), 3u);
    // The needle runs from the centre to its point and comes first; the head's lines follow and
    // start from that same point.
    EXPECT_EQ(green[0].from, (DcPoint{160, 160}));
    EXPECT_EQ(green[0].to, dial.GetNeedlePoint());
    EXPECT_EQ(green[1].from, dial.GetNeedlePoint());
    const auto ticks = SegmentsIn(kRed);
    EXPECT_EQ(ticks.size(), 1u);
}

TEST_F(DisplayDialTest, DrawToNeedleShrinksTheArcTowardsTheStart)
{
    dial.SetScale(5, 0, 10);
    dial.DrawDialToNeedle({0, kWhite, kGreen});
    auto arcs = rec.Of(DcOp::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->pen.colour, kGreen);
    EXPECT_EQ(arcs[0]->points[0], dial.GetStartPoint());
    // At value 0 the arc still covers the whole scale. At 10 it ends at (147, 82), close to the
    // start point (173, 82), so a short piece remains.
    EXPECT_EQ(arcs[0]->points[1], (DcPoint{80, 160}));
    rec.Clear();
    dial.DrawDialToNeedle({10, kWhite, kGreen});
    EXPECT_EQ(rec.Of(DcOp::Arc).at(0)->points[1], (DcPoint{147, 82}));
}

TEST_F(DisplayDialTest, PlacingAgainClearsTicksAndHead)
{
    dial.SetScale(1, 0, 100);
    dial.AddTick(10, true, 10, kRed);
    dial.SetNeedleHead(20);
    // Even the same rectangle clears the ticks and the head, so both have to be added again after
    // each placement. An outerX of -1 marks an empty slot.
    dial.SetPosition(Place(20, 20, 10, 10));
    EXPECT_EQ(dial.GetTickCount(), 0);
    EXPECT_FALSE(dial.HasHead());
    EXPECT_EQ(dial.GetTick(0).outerX, -1);
}

} // namespace
