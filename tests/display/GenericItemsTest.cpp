/*
 * Tests four display items by what they draw and the geometry they report: a valve symbol, a
 * centre label with dashes, the value-to-point arithmetic of CDial, and CBasicDial, which builds
 * on that arithmetic. The item fixtures place one item at round pixel coordinates and clear the
 * recorder; each test then triggers a draw and compares the recorded arcs, lines, texts and pens
 * with points worked out by hand. CDial needs no drawing and is tested without a fixture. Many
 * expected points depend on offsets being truncated to whole pixels, so a change in rounding shows
 * up here as a difference of one pixel.
 */
#include "support/ItemTestSupport.h"

#include "display/CBasicDial.h"
#include "display/CCenterDash.h"
#include "display/CDial.h"
#include "display/CDisplayValve.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

// ---- Valve -------------------------------------------------------------------

namespace {

// Places a valve in an 80 pixel square, so its circle has centre (140, 140) and radius 40. The
// setters for state and status draw at once, which is why the tests clear rec before each call and
// check it right after.
class ValveTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        valve.SetPosition(Place(10, 10, 0, 0, 1.0, 100, 100)); // (100, 100) - (180, 180)
        rec.Clear();
    }
    // The bar of the one valve draw, checked against the circle.
    void ExpectValve(DcPoint from, DcPoint to, COLORREF colour)
    {
        const auto circles = rec.Of(DcOp::Arc); // outlined, not filled
        // A failed ASSERT returns from this helper only; the calling test goes on with its next
        // case.
        ASSERT_EQ(circles.size(), 1u);
        EXPECT_EQ(circles[0]->rect, (DcRect{100, 100, 180, 180}));
        // An arc whose start and end points are equal is drawn as the whole circle.
        EXPECT_EQ(circles[0]->points.at(0), circles[0]->points.at(1));
        EXPECT_EQ(circles[0]->pen, PenDesc::Solid(3, colour));
        const auto s = Segments();
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].from, from);
        EXPECT_EQ(s[0].to, to);
        EXPECT_EQ(s[0].pen, PenDesc::Solid(3, colour));
    }
    CDisplayValve valve;
};

const DcPoint kTop{140, 100}, kBottom{140, 180}, kLeft{100, 140}, kRight{180, 140};
// 40 x cos 45 is 28.3, cut to 28: 140 - 28 = 112 and 140 + 28 = 168.
const DcPoint kUpperLeft{112, 112}, kLowerRight{168, 168}; // radius 40 at -135 and 45 degrees

} // namespace

TEST_F(ValveTest, LayoutPoints)
{
    EXPECT_EQ(valve.GetTop(), kTop);
    EXPECT_EQ(valve.GetBottom(), kBottom);
    EXPECT_EQ(valve.GetLeft(), kLeft);
    EXPECT_EQ(valve.GetRight(), kRight);
    EXPECT_EQ(valve.GetDiagonalStart(), kUpperLeft);
    EXPECT_EQ(valve.GetDiagonalEnd(), kLowerRight);
}

// States 0 to 2 are the vertical, horizontal and diagonal bar in green; 3 to 5 repeat them in
// amber, so state 4 is the bar of state 1 in amber. A colour passed with the state takes the place
// of the state's own.
TEST_F(ValveTest, DrawingStates)
{
    struct Case {
        int state;
        DcPoint from;
        DcPoint to;
        COLORREF colour;
    } cases[] = {
        {0, kBottom, kTop, kGreen},         {1, kLeft, kRight, kGreen},         {2, kUpperLeft, kLowerRight, kGreen},
        {3, kBottom, kTop, kAmber},         {4, kLeft, kRight, kAmber},         {5, kUpperLeft, kLowerRight, kAmber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        rec.Clear();
        valve.SetDrawState(c.state);
        ExpectValve(c.from, c.to, c.colour);
    }
    rec.Clear();
    valve.SetDrawStateColour(4, kCyan);
    ExpectValve(kLeft, kRight, kCyan);

    // States just outside 0 to 5 must draw nothing at all, not even the circle, with or without a
    // colour.
    for (int state : {-1, 6, 100}) {
        rec.Clear();
        valve.SetDrawState(state);
        valve.SetDrawStateColour(state, kWhite);
        EXPECT_TRUE(rec.Records().empty()) << state;
    }
}

// Several status codes share one picture: 1 and 4 are vertical, 2 and 3 horizontal, 6 and 10
// diagonal. Code 5 differs from 6 by its amber colour alone. Codes outside the known range leave
// the record empty.
TEST_F(ValveTest, StatusCodesToStates)
{
    struct Case {
        int status;
        DcPoint from;
        DcPoint to;
        COLORREF colour;
    } cases[] = {
        {1, kBottom, kTop, kGreen},    {4, kBottom, kTop, kGreen},    {2, kLeft, kRight, kGreen},
        {3, kLeft, kRight, kGreen},    {5, kUpperLeft, kLowerRight, kAmber}, {6, kUpperLeft, kLowerRight, kGreen},
        {10, kUpperLeft, kLowerRight, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        rec.Clear();
        valve.SetValveState(c.status);
        ExpectValve(c.from, c.to, c.colour);
    }
    for (int status : {0, 11, -1}) {
        rec.Clear();
        valve.SetValveState(status);
        EXPECT_TRUE(rec.Records().empty()) << status;
    }
}

// ---- Centre dash -------------------------------------------------------------

namespace {

class DashTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        dash.SetPosition(Place(50, 10, 0, 0)); // (0, 0) - (400, 80), centre (200, 40)
        rec.Clear();
    }
    CCenterDash dash;
};

} // namespace

// No text is set first, so this also pins the default texts and colours. Each text is centred on x
// 200 by half its own width, measured in its own font; with two texts the label starts at y 4 and
// the value at mid-height, y 40.
TEST_F(DashTest, LabelAndValueWithoutDashes)
{
    const int labelHalf = ctx.TextWidth(kFontLarge, "NOT SET") / 2;
    const int valueHalf = ctx.TextWidth(kFontSmall, "UNKNOWN") / 2;
    rec.Clear();
    dash.Draw();
    const auto texts = rec.Of(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "NOT SET");
    EXPECT_EQ(texts[0]->points.at(0), (DcPoint{200 - labelHalf, 4}));
    EXPECT_EQ(texts[0]->textColour, kWhite);
    EXPECT_EQ(texts[0]->font.height, PointTenthsToHeight(213));
    EXPECT_EQ(texts[1]->text, "UNKNOWN");
    EXPECT_EQ(texts[1]->points.at(0), (DcPoint{200 - valueHalf, 40}));
    EXPECT_EQ(texts[1]->textColour, kCyan);
    EXPECT_EQ(texts[1]->font.height, PointTenthsToHeight(160));
    EXPECT_TRUE(Segments().empty());
}

// With a label alone, the text moves down from y 4 to y 24 and no value is drawn.
TEST_F(DashTest, SingleLabelWithDashesThroughTheOutlineOperation)
{
    dash.SetLabel("APU");
    const int half = ctx.TextWidth(kFontLarge, "APU") / 2;
    rec.Clear();
    // The call goes through the base class, as it would for code that knows the item just as a
    // CBaseDisplayItem.
    CBaseDisplayItem& item = dash;
    item.DrawOutline();
    EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"APU"}));
    EXPECT_EQ(rec.Of(DcOp::TextOut)[0]->points.at(0), (DcPoint{200 - half, 24}));
    const auto s = Segments();
    ASSERT_EQ(s.size(), 2u);
    // Both dashes run outwards at mid-height, from 80 pixels either side of the centre to the
    // item's edges at 0 and 400.
    EXPECT_EQ(s[0].from, (DcPoint{120, 40}));
    EXPECT_EQ(s[0].to, (DcPoint{0, 40}));
    EXPECT_EQ(s[1].from, (DcPoint{280, 40}));
    EXPECT_EQ(s[1].to, (DcPoint{400, 40}));
    EXPECT_EQ(s[0].pen, PenDesc::Solid(3, kWhite));
}

TEST_F(DashTest, BoxGeometryAndTextLimits)
{
    dash.SetBox();
    // The box layout mirrors the dashes about x 200: 135 and 265 lie 65 pixels from the centre, 20
    // and 380 lie 20 pixels from the edges. Unlike the plain dashes, they slope from y 50 to y 60.
    EXPECT_EQ(dash.GetDash1().x1, 135);
    EXPECT_EQ(dash.GetDash1().y1, 50);
    EXPECT_EQ(dash.GetDash1().x2, 20);
    EXPECT_EQ(dash.GetDash1().y2, 60);
    EXPECT_EQ(dash.GetDash2().x1, 265);
    EXPECT_EQ(dash.GetDash2().y1, 50);
    EXPECT_EQ(dash.GetDash2().x2, 380);
    EXPECT_EQ(dash.GetDash2().y2, 60);

    // Both texts are cut to 9 characters: the 12 letters lose J, K and L, and the 10 digits lose
    // the 9.
    dash.SetText("ABCDEFGHIJKL", "0123456789");
    EXPECT_STREQ(dash.GetLabel(), "ABCDEFGHI");
    EXPECT_STREQ(dash.GetValue(), "012345678");
    dash.SetColours(kGreen, kAmber);
    dash.ClearBox();
    rec.Clear();
    dash.Draw();
    EXPECT_TRUE(Segments().empty());
    const auto texts = rec.Of(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->textColour, kGreen);
    EXPECT_EQ(texts[1]->textColour, kAmber);
}

// ---- Dial geometry -----------------------------------------------------------

namespace {

// Fixes the centre at (200, 300), with different x and y so that swapped coordinates would show.
DialSetupRecord DialRecord(double minimum, double maximum, double start, int radius = 100)
{
    DialSetupRecord s;
    s.centreX = 200;
    s.centreY = 300;
    s.radius = radius;
    s.minimum = minimum;
    s.maximum = maximum;
    s.startAngle = start;
    return s;
}

} // namespace

// The angle is the start angle plus value / range of a full turn, clockwise from straight up. The
// share of the turn is held between 0 and 1, and the minimum enters through the range but is not
// subtracted from the value.
TEST(CDial, ValueToPointTurnsClockwiseFromTwelve)
{
    CDial dial;
    DisplayPoint p{-1, -1};
    // A dial without a setup reports failure and leaves the caller's point as it was.
    EXPECT_FALSE(dial.ValueToRimPoint(5, p));
    EXPECT_EQ(p, (DisplayPoint{-1, -1}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Offsets are truncated before they are added to the centre: at 45 degrees 70.7 becomes 70,
    // giving y = 300 - 70 = 230, where truncating 229.3 would give 229. A maximum at or below the
    // minimum gives a range of 0.1, so 0.05 is half a turn and nothing divides by zero.
    struct Case {
        DialSetupRecord setup;
        double value;
        int radius;
        DisplayPoint p;
        double range;
    } cases[] = {
        {DialRecord(0, 100, 0), 0, 100, {200, 200}, 100},
        {DialRecord(0, 100, 0), 25, 100, {300, 300}, 100},   // quarter turn: 3 o'clock
        {DialRecord(0, 100, 0), 100, 100, {200, 200}, 100},  // full turn
        {DialRecord(0, 100, 0), 150, 50, {200, 250}, 100},   // clamped to a full turn
        {DialRecord(0, 100, 90), -10, 100, {300, 300}, 100}, // clamped to the start
        {DialRecord(0, 100, 45), 0, 100, {270, 230}, 100},   // truncated: 70.7
        {DialRecord(20, 120, 0), 50, 100, {200, 400}, 100},  // 50 / 100, not 30 / 100
        {DialRecord(7, 7, 0), 0.05, 100, {200, 400}, 0.1},   // empty range: 0.1
        {DialRecord(9, 7, 0), 0.025, 100, {300, 300}, 0.1},
        {DialRecord(0, 100, 0), inf, 100, {200, 200}, 100},
        {DialRecord(0, 100, 0), nan, 100, {200, 200}, 100}, // the start
        {DialRecord(0, 100, nan), 10, 100, {200, 300}, 100}, // no angle: the centre
    };
    for (const auto& c : cases) {
        CDial d(c.setup);
        DisplayPoint q;
        EXPECT_TRUE(d.ValueToPoint(c.value, q, c.radius));
        EXPECT_EQ(q, c.p) << c.value << " start " << c.setup.startAngle;
        EXPECT_DOUBLE_EQ(d.GetRange(), c.range);
        EXPECT_TRUE(d.IsSetUp());
    }
    // The rim call takes its radius from the setup: half a turn at radius 80 ends at y 300 + 80.
    CDial d(DialRecord(0, 100, 0, 80));
    EXPECT_TRUE(d.ValueToRimPoint(50, p));
    EXPECT_EQ(p, (DisplayPoint{200, 380}));
}

// ---- Basic dial --------------------------------------------------------------

namespace {

// Holds a dial with centre (200, 200) and radius 100, and the config it is built from. Two angle
// rules meet here: arc, band, tick and label angles start straight down and run counter-clockwise,
// while needle and target turn clockwise from straight up.
class DialTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        config.dial.maximum = 100;
        config.dial.minimum = 0;
        config.dial.startAngle = 0;
        config.arcStart = 30;
        // The factor is 360 / (330 - 30). Dividing a value by it makes the full scale of 100 span
        // 300 degrees, the same as the arc.
        config.arcEnd = 330; // arc factor 1.2
        config.redBandStart = 300;
        config.redBandEnd = 330;
        config.tickAngles[0] = 30;
        config.tickAngles[1] = 180;
        config.tickAngles[2] = 330;
        config.labelAngles[0] = 60;
        config.labelAngles[1] = 300;
        config.needleMinimum = 0;
        config.needleMaximum = 100;
        std::memcpy(config.labels[0], "0", 2);
        // Reading this label must stop at the size of the field; NormalDrawInOrder checks that
        // exactly "1000" is drawn.
        std::memcpy(config.labels[1], "1000", 4); // fills the field: no terminator
        dial.SetConfig(config);
        dial.SetPosition(Place(25, 25, 0, 0, 1.0, 100, 100)); // (100, 100) - (300, 300)
        rec.Clear();
    }
    // Tests change config and then call this to apply it. It repeats the order of SetUp, config
    // before position, and clears the record again.
    void Reconfigure()
    {
        dial.SetConfig(config);
        dial.SetPosition(Place(25, 25, 0, 0, 1.0, 100, 100));
        rec.Clear();
    }
    BasicDialValue Value(float v, int status)
    {
        BasicDialValue value;
        value.value = v;
        value.status = status;
        return value;
    }
    // Lines drawn with a given pen.
    std::vector<Segment> LinesOf(const PenDesc& pen) const
    {
        // Pens tell the lines apart: needle 3 pixels in the status colour, ticks 5 in the draw
        // colour, target 5 in amber. Arcs are not segments, so the main arc does not count
        // although it can share the needle's pen.
        std::vector<Segment> out;
        for (const Segment& s : Segments()) {
            if (s.pen == pen) {
                out.push_back(s);
            }
        }
        return out;
    }

    BasicDialConfig config;
    CBasicDial dial;
};

} // namespace

TEST_F(DialTest, LayoutGeometry)
{
    EXPECT_DOUBLE_EQ(dial.GetConfig().arcFactor, 1.2);
    EXPECT_EQ(dial.GetDial().GetCentreX(), 200);
    EXPECT_EQ(dial.GetDial().GetCentreY(), 200);
    EXPECT_EQ(dial.GetDial().GetRadius(), 100);
    EXPECT_EQ(dial.GetValueBox(), (DisplayRect{170, 174, 240, 214}));
    // 60 degrees from straight down: 88 x sin 60 = 76.2 to the right and 88 x cos 60 = 44 down.
    // The second label, at 300, is its mirror image.
    EXPECT_EQ(dial.GetLabelPoint(0), (DisplayPoint{276, 244})); // radius 88 at 60 degrees
    EXPECT_EQ(dial.GetLabelPoint(1), (DisplayPoint{124, 244}));
}

// The order matters because later operations paint over earlier ones: the needle goes over the
// value, and the labels come last. The texts in the record follow the same order, value first.
TEST_F(DialTest, NormalDrawInOrder)
{
    config.fullNeedle = 1;
    config.drawTicks = 1;
    config.drawLabels = 1;
    config.targetMark = 1;
    Reconfigure();
    dial.SetTarget(90); // 90 / 1.2 = 75: three quarters, 9 o'clock
    dial.Draw(Value(60, 0), kGreen);

    // Arc, red band (three arcs and two edges), value, needle, ticks, target, labels.
    const std::vector<DcOp> expected = {DcOp::Arc,    DcOp::Arc,    DcOp::Arc,    DcOp::Arc,     DcOp::LineTo,
                                        DcOp::LineTo, DcOp::TextOut, DcOp::LineTo, DcOp::LineTo, DcOp::LineTo,
                                        DcOp::LineTo, DcOp::LineTo, DcOp::TextOut, DcOp::TextOut};
    EXPECT_EQ(Ops(), expected) << rec.Dump();

    const auto arcs = rec.Of(DcOp::Arc);
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_EQ(arcs[0]->rect, (DcRect{100, 100, 300, 300}));
    // 249 and not 250, because 100 x sin 30 falls just short of 50 in floating point and is
    // truncated.
    EXPECT_EQ(arcs[0]->points, (std::vector<DcPoint>{{249, 286}, {150, 286}})); // 30 to 330, through the top
    EXPECT_EQ(arcs[0]->pen, PenDesc::Solid(3, kGreen));
    EXPECT_EQ(arcs[2]->pen, PenDesc::Solid(3, kRed));
    // The red band covers 300 to 330 counter-clockwise, as the default draw's.
    EXPECT_EQ(arcs[2]->points, (std::vector<DcPoint>{{114, 250}, {150, 286}}));

    const auto needle = LinesOf(PenDesc::Solid(3, kGreen));
    ASSERT_EQ(needle.size(), 1u);
    EXPECT_EQ(needle[0].from, (DcPoint{200, 200}));
    EXPECT_EQ(needle[0].to, (DcPoint{200, 300})); // 60 / 1.2 = 50: half a turn

    const auto ticks = LinesOf(PenDesc::Solid(5, kGreen));
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[1].from, (DcPoint{200, 100})); // 180: straight up on the item's rule
    EXPECT_EQ(ticks[1].to, (DcPoint{200, 110}));

    const auto target = LinesOf(PenDesc::Solid(5, kAmber));
    ASSERT_EQ(target.size(), 1u);
    // The target mark lies on the needle's scale, between radius 70 and 90.
    EXPECT_EQ(target[0].from, (DcPoint{130, 200}));
    EXPECT_EQ(target[0].to, (DcPoint{110, 200}));

    const auto texts = rec.Of(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text, "60");
    EXPECT_EQ(texts[0]->textColour, kGreen);
    EXPECT_EQ(texts[1]->text, "0");
    EXPECT_EQ(texts[1]->textColour, kWhite);
    EXPECT_EQ(texts[2]->text, "1000");
    EXPECT_EQ(texts[2]->font.height, PointTenthsToHeight(160));
}

// The draw colour passed is cyan, so the green, amber and red needles of 0, 4 and 5 must come from
// the status. The codes without a needle have a colour of 0 that is not compared.
TEST_F(DialTest, NeedleColourByStatus)
{
    struct Case {
        int status;
        bool needle;
        COLORREF colour;
    } cases[] = {
        {0, true, kGreen}, {4, true, kAmber}, {5, true, kRed}, {6, true, kCyan},
        {2, false, 0},     {3, false, 0},     {1, false, 0},   {9, false, 0},
    };
    for (const Case& c : cases) {
        rec.Clear();
        dial.Draw(Value(30, c.status), kCyan);
        // Not a full needle: a thick tick from radius 50 to 90 at 30 / 1.2 = 25 (3 o'clock).
        bool found = false;
        for (const Segment& s : Segments()) {
            if (s.from == DcPoint{250, 200} && s.to == DcPoint{290, 200}) {
                found = true;
                EXPECT_EQ(s.pen, PenDesc::Solid(5, c.colour)) << c.status;
            }
        }
        EXPECT_EQ(found, c.needle) << c.status;
        // Status 6 has no value box.
        const bool valueShown = !rec.Of(DcOp::TextOut).empty();
        EXPECT_EQ(valueShown, c.status == 0 || c.status == 4 || c.status == 5) << c.status;
    }
}

// Status 1 overrides the green passed in. The band, needle and value are left out, and the failure
// text appears where the value would be, but only if the config asks for it.
TEST_F(DialTest, FailedDialIsAmberWithoutNeedle)
{
    dial.Draw(Value(50, 1), kGreen);
    EXPECT_TRUE(Segments().empty());
    EXPECT_TRUE(rec.Of(DcOp::TextOut).empty());
    const auto arcs = rec.Of(DcOp::Arc);
    ASSERT_EQ(arcs.size(), 1u); // no red band either
    EXPECT_EQ(arcs[0]->pen, PenDesc::Solid(3, kAmber));

    config.failureText = 1;
    config.drawLabels = 1;
    Reconfigure();
    dial.Draw(Value(50, 1), kGreen);
    const auto texts = rec.Of(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text, "  xx ");
    EXPECT_EQ(texts[0]->textColour, kAmber);
    EXPECT_EQ(texts[1]->textColour, kAmber); // labels follow the amber colour
}

TEST_F(DialTest, LabelColoursAndUpperValueBox)
{
    config.drawLabels = 1;
    config.upperValueBox = 1;
    Reconfigure();
    struct Case {
        COLORREF colour;
        COLORREF label;
    } cases[] = {{kGreen, kWhite}, {kWhite, kWhite}, {kAmber, kAmber}, {kCyan, kRed}};
    for (const Case& c : cases) {
        rec.Clear();
        // Status 6 draws no value, so the two texts are the labels and index 0 is a label.
        dial.Draw(Value(10, 6), c.colour);
        const auto texts = rec.Of(DcOp::TextOut);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->textColour, c.label);
    }

    rec.Clear();
    dial.Draw(Value(10, 0), kGreen);
    // The upper value box is cleared to black before the value is written. The value is now the
    // first text, at y 100 + 40 % of 200 = 180.
    const auto fills = rec.Of(DcOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->rect, (DcRect{170, 174, 240, 214}));
    EXPECT_EQ(fills[0]->brush, BrushDesc::Solid(kBlack));
    EXPECT_EQ(rec.Of(DcOp::TextOut)[0]->points.at(0).y, 180); // value at 40 %
}

// This draw takes no colour; status 0 gives a white arc. The band is a single arc 5 pixels wide,
// where the normal draw uses three arcs of 3 pixels and two edges, but it spans the same angles.
TEST_F(DialTest, DefaultDrawUsesTheStatusColourAndThickRedBand)
{
    config.redBandOnDefault = 1;
    Reconfigure();
    dial.DrawDefault(Value(10, 0));
    const auto arcs = rec.Of(DcOp::Arc);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0]->pen, PenDesc::Solid(3, kWhite));
    EXPECT_EQ(arcs[1]->pen, PenDesc::Solid(5, kRed));
    EXPECT_EQ(arcs[1]->points, (std::vector<DcPoint>{{114, 250}, {150, 286}})); // 300 to 330
}

// The needle stops at its limits: 100 / 1.2 is 300 degrees, 30 / 1.2 is 90;
// unlimited, 150 would reach the dial's full turn straight up.
TEST_F(DialTest, NeedleStopsAtItsLimits)
{
    config.fullNeedle = 1;
    config.needleMinimum = 30;
    Reconfigure();
    // The limits apply to the value before the arc factor: 0 is raised to 30 and then gives 25, a
    // quarter turn. Limiting after the division would leave 30, or 108 degrees.
    struct Case {
        float value;
        DcPoint tip;
    } cases[] = {{150, {114, 150}}, {100, {114, 150}}, {60, {200, 300}}, {0, {300, 200}}, {-50, {300, 200}}};
    for (const Case& c : cases) {
        rec.Clear();
        dial.Draw(Value(c.value, 0), kGreen);
        const auto needle = LinesOf(PenDesc::Solid(3, kGreen));
        ASSERT_EQ(needle.size(), 1u) << c.value;
        EXPECT_EQ(needle[0].from, (DcPoint{200, 200})) << c.value;
        EXPECT_EQ(needle[0].to, c.tip) << c.value;
    }
}

TEST_F(DialTest, HostValuesCannotBreakTheNeedle)
{
    config.fullNeedle = 1;
    Reconfigure();
    // NaN compares false with both limits, and converting NaN or a huge number to int is undefined
    // in C++, so each value must be tamed before it becomes a pixel. The check is that one needle
    // line is still drawn, wherever it points.
    for (float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1e30f, 1e30f}) {
        rec.Clear();
        dial.Draw(Value(v, 0), kGreen);
        EXPECT_EQ(LinesOf(PenDesc::Solid(3, kGreen)).size(), 1u) << v;
    }
}
