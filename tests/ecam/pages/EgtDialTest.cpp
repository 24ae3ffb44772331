/*
 * Tests the exhaust gas temperature dial in its two forms, one per aircraft type, by feeding it
 * records and examining the arcs, lines and texts it draws. Expected positions are computed from
 * the dial's own needle angle and a radius around a fixed centre, so the angle test underpins the
 * drawing tests. A dial carries its exceeded state and maximum from one update to the next, which
 * makes the order of draws matter wherever those are checked.
 */
#include "ecam/pages/EgtDial.h"

#include "support/DrawingTestSupport.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A box of 160 pixels at (40, 40): centre (120, 120), radius 80; the needle
// runs from radius 50 to 90.
class EgtDialTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // A dial starts in the A330 form, so only this one needs switching. Both share one
        // position, which lets the same centre and radii serve for either.
        a320.SetA320Scale();
        a330.SetPosition(Place(20, 20, 5, 5));
        a320.SetPosition(Place(20, 20, 5, 5));
        rec.Clear();
    }
    static EgtRecord Record(float egt, int status = 0, float amber = 800.0f, float red = 900.0f)
    {
        // The record's order is amber, red, temperature, status, unlike the parameter order;
        // swapping two of the floats would still compile.
        return {amber, red, egt, status};
    }
    void Draw(EgtDial& dial, const EgtRecord& r)
    {
        // Clearing first means the assertions see one update only. The dial itself is not reset,
        // so its remembered maximum lives on.
        rec.Clear();
        dial.Update(&r);
    }
    static DcPoint At(double angle, int r)
    {
        const double a = angle * 3.14159265358979323846 / 180.0;
        // Angle 0 points straight up and positive angles run clockwise: At(-90, 80) is (40, 120),
        // the left end of the scale. The casts cut toward the centre, hence the one pixel of
        // tolerance in the needle check.
        return {120 + static_cast<int>(r * std::sin(a)), 120 - static_cast<int>(r * std::cos(a))};
    }
    // Lines from radius 50 out to 90 along an angle, in a colour (the
    // context's pen cache decides the drawn width).
    bool HasNeedle(double angle, COLORREF colour) const
    {
        for (const Segment& s : SegmentsIn(colour)) {
            if (std::abs(s.from.x - At(angle, 50).x) <= 1 && std::abs(s.from.y - At(angle, 50).y) <= 1 &&
                std::abs(s.to.x - At(angle, 90).x) <= 1 && std::abs(s.to.y - At(angle, 90).y) <= 1) {
                return true;
            }
        }
        return false;
    }
    size_t NeedleCount() const
    {
        size_t n = 0;
        for (const Segment& s : Segments()) {
            const int dx = s.from.x - 120;
            const int dy = s.from.y - 120;
            // Counts lines of whatever colour that start near radius 50, where 2500 is 50 squared;
            // the tolerance of 200 admits radii from about 48 to 52. Used where a status may
            // change or hide the needle.
            n += std::abs(dx * dx + dy * dy - 2500) < 200 ? 1 : 0;
        }
        return n;
    }

    EgtDial a330;
    EgtDial a320;
};

TEST_F(EgtDialTest, NeedleAnglesStopAtTheEndsOfTheSpan)
{
    struct Case {
        double egt, a330, a320;
    };
    // The A330 form turns 170 degrees over 0 to 1100, so 550 gives -90 + 85 = -5. The A320 form
    // turns 0.2 degrees per unit from -120 and stops at 40, which it reaches at 800. NaN rests at
    // the lower end like a negative value.
    const Case cases[] = {{0, -90, -120},     {550, -5, -10},      {400, -90 + 170.0 * 400 / 1100, -40},
                          {800, -90 + 170.0 * 800 / 1100, 40}, {1100, 80, 40}, {1200, 80, 40},
                          {-50, -90, -120},   {kNaN, -90, -120}};
    for (const Case& c : cases) {
        EXPECT_NEAR(a330.NeedleAngle(c.egt), c.a330, 1e-9) << c.egt;
        EXPECT_NEAR(a320.NeedleAngle(c.egt), c.a320, 1e-9) << c.egt;
    }
}

TEST_F(EgtDialTest, NeedleIsDrawnAtItsAngleInBothForms)
{
    const float values[] = {0.0f, 300.0f, 640.0f, 1200.0f};
    for (float v : values) {
        // Thresholds above every tested value keep the needle green, so only its angle is on
        // trial; 1200 lies beyond both scales.
        Draw(a330, Record(v, 0, 2000.0f, 3000.0f));
        EXPECT_TRUE(HasNeedle(a330.NeedleAngle(v), kGreen)) << v << rec.Dump();
        Draw(a320, Record(v, 0, 2000.0f, 3000.0f));
        EXPECT_TRUE(HasNeedle(a320.NeedleAngle(v), kGreen)) << v;
    }
}

TEST_F(EgtDialTest, NeedleColourByTheThresholds)
{
    struct Case {
        float egt;
        COLORREF colour;
    };
    // Each threshold belongs to the higher band: exactly 800 is already amber and exactly 900
    // already red.
    const Case cases[] = {{600.0f, kGreen}, {799.9f, kGreen}, {800.0f, kAmber}, {899.9f, kAmber},
                          {900.0f, kRed},   {1050.0f, kRed}};
    for (const Case& c : cases) {
        // Exceeding the red value is remembered, so one shared dial would make the result depend
        // on the order of the cases.
        EgtDial dial;
        dial.SetPosition(Place(20, 20, 5, 5));
        Draw(dial, Record(c.egt));
        EXPECT_TRUE(HasNeedle(dial.NeedleAngle(c.egt), c.colour)) << c.egt;
        EXPECT_EQ(dial.IsExceeded(), c.colour == kRed) << c.egt;
    }
}

TEST_F(EgtDialTest, A330AmberMarkOnlyForThresholdsFrom500To1000)
{
    struct Case {
        float amber;
        bool marked;
    };
    const Case cases[] = {{499.0f, false}, {500.0f, true}, {750.0f, true}, {1000.0f, true}, {1001.0f, false}};
    for (const Case& c : cases) {
        // A green needle: every amber line is the mark.
        Draw(a330, Record(100.0f, 0, c.amber, 1050.0f));
        const auto amber = SegmentsIn(kAmber);
        ASSERT_EQ(amber.size(), c.marked ? 1u : 0u) << c.amber;
        if (c.marked) {
            const double angle = a330.NeedleAngle(c.amber);
            // One coordinate from each end is enough to place the mark, which runs from radius 70
            // out to 90.
            EXPECT_NEAR(amber[0].from.x, At(angle, 70).x, 1) << c.amber;
            EXPECT_NEAR(amber[0].to.y, At(angle, 90).y, 1) << c.amber;
        }
    }
}

// What each status leaves of the A330 form: scale arc colour, needle, value
// text, value box.
TEST_F(EgtDialTest, A330StatusForms)
{
    struct Case {
        int status;
        COLORREF arc;
        bool needle;
        bool value;
        bool box;
    };
    // Needle, value and box are hidden separately: status 6 hides needle and value but keeps the
    // box, status 2 keeps the needle without a value, and status 1 drops all three.
    const Case cases[] = {{0, kWhite, true, true, true},  {1, kWhite, false, false, false},
                          {4, kAmber, true, true, true},  {5, kRed, true, true, true},
                          {6, kBlack, false, false, true}, {2, kBlack, true, false, true}};
    for (const Case& c : cases) {
        Draw(a330, Record(650.0f, c.status));
        const auto arcs = rec.Of(DcOp::Arc);
        ASSERT_EQ(arcs.size(), 2u) << c.status;
        EXPECT_EQ(arcs[0]->pen.colour, c.arc) << c.status;
        // The second arc is the red end of the scale, and it stays red whatever the status.
        EXPECT_EQ(arcs[1]->pen.colour, kRed) << c.status;
                EXPECT_EQ(NeedleCount(), c.needle ? 1u : 0u) << c.status;
        EXPECT_EQ(!TextsOf("650").empty(), c.value) << c.status;
        const auto box = a330.GetValueBox();
        EXPECT_EQ(HasSegment({box.left, box.top}, {box.right, box.top}, kWhite), c.box) << c.status;
        // The three scale ticks go with the scale, not with a failed value.
        EXPECT_EQ(HasSegment(At(-90, 80), At(-90, 72), kWhite), c.status != 1) << c.status;
        EXPECT_EQ(HasSegment(At(90, 80), At(90, 72), kRed), c.status != 1) << c.status;
    }
    // The A320 form reduces status 1 further, to a single amber arc with no line or text at all.
    Draw(a320, Record(650.0f, 1));
    ASSERT_EQ(rec.Of(DcOp::Arc).size(), 1u);
    EXPECT_EQ(rec.Of(DcOp::Arc)[0]->pen.colour, kAmber);
    EXPECT_TRUE(Segments().empty());
    EXPECT_TRUE(rec.Of(DcOp::TextOut).empty());
}

TEST_F(EgtDialTest, A320LabelsColouredByStatus)
{
    struct Case {
        int status;
        COLORREF colour;
    };
    // Only 0, 4 and 5 have colours of their own; other values, here 6 and 3, fall to cyan.
    const Case cases[] = {{0, kWhite}, {4, kAmber}, {5, kRed}, {6, kCyan}, {3, kCyan}};
    for (const Case& c : cases) {
        Draw(a320, Record(300.0f, c.status));
        ASSERT_EQ(TextsOf("4").size(), 1u) << c.status;
        EXPECT_EQ(TextsOf("4")[0]->textColour, c.colour);
        EXPECT_EQ(TextsOf("8")[0]->textColour, c.colour);
    }
}

TEST_F(EgtDialTest, A320RemembersTheRedMaximum)
{
    const auto redLinesOut = [&] {
        // Only the maximum tick reaches beyond the rim (radius 80).
        size_t n = 0;
        // The needle ends at radius 90, so the strict comparison leaves out a red needle and
        // counts only the tick, which reaches 95.
        for (const Segment& s : SegmentsIn(kRed)) {
            const int dx = s.to.x - 120;
            const int dy = s.to.y - 120;
            n += dx * dx + dy * dy > 90 * 90 ? 1 : 0;
        }
        return n;
    };
    const auto redMaxTick = [&](double egt) {
        const double angle = a320.NeedleAngle(egt);
        return HasSegment(At(angle, 72), At(angle, 95), kRed);
    };
    // Below the red value of 700 nothing is remembered. The later draws build on this same dial,
    // so their order must stay.
    Draw(a320, Record(500.0f, 0, 600.0f, 700.0f));
    EXPECT_FALSE(a320.IsExceeded());
    EXPECT_EQ(redLinesOut(), 0u);

    Draw(a320, Record(750.0f, 0, 600.0f, 700.0f));
    EXPECT_TRUE(a320.IsExceeded());
    EXPECT_DOUBLE_EQ(a320.GetRememberedMaximum(), 750.0);
    // A lower red value keeps the maximum; a low one still shows it.
    Draw(a320, Record(720.0f, 0, 600.0f, 700.0f));
    EXPECT_TRUE(redMaxTick(750.0)) << rec.Dump();
    Draw(a320, Record(100.0f, 0, 600.0f, 700.0f));
    EXPECT_TRUE(redMaxTick(750.0));
    EXPECT_DOUBLE_EQ(a320.GetRememberedMaximum(), 750.0);

    // The A330 form remembers it too but never draws it.
    Draw(a330, Record(1000.0f, 0, 600.0f, 700.0f));
    Draw(a330, Record(100.0f, 0, 600.0f, 700.0f));
    EXPECT_TRUE(a330.IsExceeded());
    EXPECT_EQ(redLinesOut(), 0u);
}

TEST_F(EgtDialTest, A320AmberTicksAtTheThresholdAndTenAbove)
{
    Draw(a320, Record(100.0f, 0, 600.0f, 700.0f));
    // At 0.2 degrees per unit, 600 stands at 0 degrees and 610 at 2. The first tick is the longer
    // one, out to radius 87 against 83.
    const double a1 = a320.NeedleAngle(600.0);
    const double a2 = a320.NeedleAngle(610.0);
    EXPECT_EQ(SegmentsIn(kAmber).size(), 2u);
    EXPECT_TRUE(HasSegment(At(a1, 78), At(a1, 87), kAmber));
    EXPECT_TRUE(HasSegment(At(a2, 78), At(a2, 83), kAmber));
}

} // namespace
