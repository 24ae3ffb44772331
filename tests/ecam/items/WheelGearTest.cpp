/*
 * Checks the wheel, its unit texts, the gear position triangle and the up/down arrow through the
 * drawing calls they leave in a recorder. The fixtures place an item on round pixel positions and
 * clear the recording, so that only the calls under test are counted. Most tests walk a table of
 * inputs and clear the recording again before each case. Colours, texts and end points are then
 * compared exactly, which makes truncation and drawing order part of what is fixed.
 */
#include "ecam/items/GearPosInd.h"
#include "ecam/items/UpDnArrow.h"
#include "ecam/items/Wheel.h"
#include "ecam/items/WheelUnits.h"

#include "EcamItemTestSupport.h"

// Stands outside the unnamed namespace because EXPECT_EQ finds the operator through the namespace
// of its argument types; inside it, the comparison of two lines would not compile.
inline bool operator==(const DisplayLine& a, const DisplayLine& b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

namespace {

// Box 40 x 80 pixels at (400, 400): temperature (420, 408), number (420, 430), pressure (420, 453).
class WheelTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        wheel.SetPosition(Place(5, 10, 50, 50));
        wheel.SetNumber(3);
        rec.Clear();
    }
    static WheelValues Values(float temperature, int tStatus, float pressure, int pStatus, uint32_t flags)
    {
        return {temperature, tStatus, pressure, pStatus, flags};
    }
    // Colour of the arc whose start lies above (upper) or below the box.
    std::vector<COLORREF> ArcColours(bool upper) const
    {
        std::vector<COLORREF> out;
        for (const DcRecord* r : rec.Of(DcOp::Arc)) {
            // The points of a recorded arc are offsets from the centre with y growing downwards,
            // so a negative start is the upper arc. A start at exactly 0 would count as lower.
            if ((r->points[0].y < 0) == upper) {
                out.push_back(r->pen.colour);
            }
        }
        return out;
    }
    Wheel wheel;
};

TEST_F(WheelTest, NumberTextOnlyForPositiveNumbersAndAtMostFourCharacters)
{
    const struct {
        int n;
        // Zero and negative numbers give no text, and a number that is too long keeps its leading
        // digits: 123456 becomes "1234".
        const char* text;
    } cases[] = {{0, ""}, {-3, ""}, {1, "1"}, {10, "10"}, {123456, "1234"}};
    for (const auto& c : cases) {
        wheel.SetNumber(c.n);
        EXPECT_STREQ(wheel.GetNumberText(), c.text) << c.n;
    }
}

TEST_F(WheelTest, TemperatureStepsOfFiveInStatusColour)
{
    // The steps cut towards zero instead of rounding: 149.9 shows 145, 612 shows 610, and -7 shows
    // -5, not -10. Statuses 1 and 4 are amber, 5 is red, 0 is green, and the other codes tried, 2
    // and 7, come out black.
    const struct {
        float temperature;
        int status;
        const char* text;
        COLORREF colour;
    } cases[] = {
        {149.9f, 0, "145", kGreen}, {150.0f, 1, "150", kAmber}, {304.0f, 4, "300", kAmber},
        {612.0f, 5, "610", kRed},   {20.0f, 2, "20", kBlack},   {20.0f, 7, "20", kBlack},
        {-7.0f, 0, "-5", kGreen},
    };
    for (const auto& c : cases) {
        rec.Clear();
        wheel.Update(Values(c.temperature, c.status, 0.0f, 0, 0));
        const auto texts = TextsOut();
        ASSERT_GE(texts.size(), 1u);
        // Relies on the temperature being the first text drawn by Update. A change of drawing
        // order breaks this index even when the picture looks the same.
        EXPECT_EQ(texts[0]->text, c.text) << c.temperature;
        EXPECT_EQ(texts[0]->textColour, c.colour) << c.status;
        EXPECT_EQ(wheel.GetTemperatureColour(), c.colour);
    }
}

TEST_F(WheelTest, NumberWhiteAndPressureInPsiInStatusColour)
{
    wheel.Update(Values(0.0f, 0, 1378951.0f, 4, 0));   // 200 PSI
    const auto number = TextsOf("3");
    ASSERT_EQ(number.size(), 1u);
    EXPECT_EQ(number[0]->textColour, kWhite);
    const auto pressure = TextsOf("200");
    ASSERT_EQ(pressure.size(), 1u);
    EXPECT_EQ(pressure[0]->textColour, kAmber);
    EXPECT_EQ(pressure[0]->points[0].y, 453);
}

// Hot arc: amber with an amber temperature, green otherwise; white when the hot byte is clear.
TEST_F(WheelTest, HotArcColourTable)
{
    // Only bits 8 to 15 count, and any value in them will do: 0x100 and 0xFF00 both light the arc,
    // while 0x10000 and 0xFF0000FF leave that byte clear. Status 5 gives a green arc although the
    // temperature itself is red.
    const struct {
        int status;
        uint32_t flags;
        COLORREF upper;
    } cases[] = {
        {1, 0x100, kAmber},   {4, 0xFF00, kAmber}, {0, 0x100, kGreen},  {5, 0x100, kGreen},
        {1, 0x0, kWhite},     {0, 0x10000, kWhite}, {4, 0xFF0000FF, kWhite},
    };
    for (const auto& c : cases) {
        rec.Clear();
        wheel.Update(Values(100.0f, c.status, 0.0f, 0, c.flags));
        EXPECT_EQ(ArcColours(true), (std::vector<COLORREF>{c.upper})) << c.status << " " << c.flags;
        EXPECT_EQ(ArcColours(false), (std::vector<COLORREF>{kWhite}));
    }
}

TEST_F(WheelTest, ReleaseMarksOnlyWithTheReleasedByte)
{
    // Sets every bit except 16 to 23, so a test of the wrong byte would draw marks here. The
    // second call sets just the lowest bit of the right byte, which must be enough.
    wheel.Update(Values(0.0f, 0, 0.0f, 0, 0xFF00FFFF));
    EXPECT_TRUE(TextsOf("|||").empty());
    rec.Clear();
    wheel.Update(Values(0.0f, 0, 0.0f, 0, 0x10000));
    const auto marks = TextsOf("|||");
    ASSERT_EQ(marks.size(), 2u);
    // Measured with the font of the marks, so the expected points do not depend on a fixed text
    // width. One mark is centred on the left edge of the box at 400, the other on the right edge
    // at 440, both at the height of the number.
    const int w = ctx.TextWidth(kFontLarge, "|||");
    EXPECT_EQ(marks[0]->points[0], (DcPoint{400 - w / 2, 430}));
    EXPECT_EQ(marks[1]->points[0], (DcPoint{440 - w / 2, 430}));
    EXPECT_EQ(marks[0]->textColour, kGreen);
}

TEST_F(WheelTest, PressureOnlyDrawsPressureAndLowerArc)
{
    // All flags are set and the temperature is amber, yet neither may have an effect in this form.
    // The pressure of 689475.5 pascals reads as 100 PSI.
    wheel.UpdatePressureOnly(Values(300.0f, 1, 689475.5f, 0, 0xFFFFFFFF));
    const auto texts = TextsOut();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "100");
    EXPECT_TRUE(ArcColours(true).empty());
    EXPECT_EQ(ArcColours(false), (std::vector<COLORREF>{kWhite}));
}

TEST_F(WheelTest, A320FormShowsXxForStatusOneAndWhiteArcs)
{
    // The hot byte is set as well, to show that this form keeps the upper arc white where Update
    // would make it amber.
    wheel.UpdateA320(Values(212.0f, 1, 0.0f, 0, 0x100));
    auto xx = TextsOf("XX");
    ASSERT_EQ(xx.size(), 1u);
    EXPECT_EQ(xx[0]->textColour, kAmber);
    EXPECT_EQ(ArcColours(true), (std::vector<COLORREF>{kWhite}));
    EXPECT_EQ(ArcColours(false), (std::vector<COLORREF>{kWhite}));

    rec.Clear();
    wheel.UpdateA320(Values(212.0f, 0, 0.0f, 0, 0));
    EXPECT_TRUE(TextsOf("XX").empty());
    const auto t = TextsOf("210");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->textColour, kGreen);
}

TEST_F(WheelTest, ArcsCoverBottomAndTopOfTheEllipse)
{
    wheel.Update(Values(0.0f, 0, 0.0f, 0, 0));
    const auto arcs = rec.Of(DcOp::Arc);
    // Exactly two arcs are needed before indexing, and their order matters: the upper one is
    // recorded first. Only the signs of the points are checked, so the angle of the opening at the
    // sides may change without breaking this.
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0]->rect, (DcRect{400, 400, 440, 480}));
    // Upper: from up-right to up-left; lower: from down-left to down-right.
    EXPECT_GT(arcs[0]->points[0].x, 0);
    EXPECT_LT(arcs[0]->points[1].x, 0);
    EXPECT_LT(arcs[1]->points[0].x, 0);
    EXPECT_GT(arcs[1]->points[1].x, 0);
    EXPECT_GT(arcs[1]->points[0].y, 0);
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class WheelUnitsTest : public EcamItemTest {};

TEST_F(WheelUnitsTest, EachFormDrawsItsTextsAndCircle)
{
    WheelUnits units;
    units.SetPosition(Place(5, 10, 10, 10));
    const struct {
        int form;
        std::vector<std::string> texts;
        std::vector<COLORREF> colours;
        bool circle;
    } cases[] = {
        {0, {"C", "R", "PSI"}, {kCyan, kWhite, kCyan}, true},
        {1, {"C", "REL"}, {kCyan, kCyan}, true},
        {2, {"PSI"}, {kCyan}, false},
    };
    for (const auto& c : cases) {
        rec.Clear();
        if (c.form == 0) {
            units.DrawOutline();
        } else if (c.form == 1) {
            units.DrawUnitsA320();
        } else {
            units.DrawPsi();
        }
        const auto texts = TextsOut();
        // Stops the test on a wrong count, since the loop below indexes the expected texts and
        // colours by the number of texts drawn.
        ASSERT_EQ(texts.size(), c.texts.size()) << c.form;
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i]->text, c.texts[i]);
            EXPECT_EQ(texts[i]->textColour, c.colours[i]);
        }
        const auto circles = rec.Of(DcOp::Arc);
        ASSERT_EQ(circles.size(), c.circle ? 1u : 0u);
        if (c.circle) {
            EXPECT_EQ(circles[0]->pen.colour, kCyan);   // the context's pen for blue
            EXPECT_EQ(circles[0]->rect, units.GetDegreeCircle());
        }
    }
}

// Box 90 x 80 pixels at (100, 100): W 90, H 80, w 11.25, k 80 / 45.
class GearPosIndTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        // Percentages of an 800 pixel page: 11.25 gives the width of 90, 10 the height of 80, and
        // 12.5 the corner at 100.
        gear.SetPosition(Place(11.25, 10, 12.5, 12.5));
        rec.Clear();
    }
    GearPosInd gear;
};

// The slope comes from a tangent and an arctangent, so the exact heights 20,
// 40 and 60 truncate one pixel short.
TEST_F(GearPosIndTest, HatchLinesReachTheSides)
{
    // Hatches are 11.25 pixels apart, counted inwards from the nearer corner. The first stands at
    // 111.25, cut to 111, where the side is 11.25 * 80 / 45 = 20 deep. Number 3 starts from the
    // right: 190 - 11.25 = 178.75, cut to 178.
    EXPECT_EQ(gear.GetHatch(0), (DisplayLine{111, 100, 111, 119}));
    EXPECT_EQ(gear.GetHatch(1), (DisplayLine{122, 100, 122, 139}));
    EXPECT_EQ(gear.GetHatch(2), (DisplayLine{133, 100, 133, 159}));
    EXPECT_EQ(gear.GetHatch(3), (DisplayLine{178, 100, 178, 119}));
    EXPECT_EQ(gear.GetHatch(5), (DisplayLine{156, 100, 156, 159}));
    EXPECT_EQ(gear.GetCentreLine(), (DisplayLine{145, 100, 145, 180}));
}

// State 0 green, 1 and 3 red, anything else nothing; invalid: amber "XX", top line and stubs.
TEST_F(GearPosIndTest, StateAndValidityColourTable)
{
    const struct {
        int state;
        bool valid;
        COLORREF colour;   // 0: nothing in colour
        bool xx;
    } cases[] = {
        {0, true, kGreen, false}, {1, true, kRed, false}, {3, true, kRed, false}, {2, true, 0, false},
        {-1, true, 0, false},     {4, true, 0, false},    {0, false, 0, true},    {2, false, 0, true},
    };
    for (const auto& c : cases) {
        for (const bool hatched : {false, true}) {
            rec.Clear();
            if (hatched) {
                gear.DrawHatched(c.state, c.valid);
            } else {
                gear.DrawFrame(c.state, c.valid);
            }
            // The frame is the three sides; the hatched form adds six hatches and the centre line,
            // which makes ten.
            const size_t lines = hatched ? 10u : 3u;
            EXPECT_EQ(SegmentsIn(kGreen).size() + SegmentsIn(kRed).size(), c.colour ? lines : 0u)
                << c.state << c.valid << hatched;
            if (c.colour) {
                EXPECT_EQ(SegmentsIn(c.colour).size(), lines);
                EXPECT_TRUE(HasSegment({100, 100}, {145, 180}, c.colour));
            }
            // The fill belongs to the hatched form with a coloured state only. An invalid or
            // unknown state must leave no black triangle behind.
            EXPECT_EQ(rec.Of(DcOp::Polygon).size(), hatched && c.colour ? 1u : 0u) << c.state << c.valid;
            EXPECT_EQ(TextsOf("XX").size(), c.xx ? 1u : 0u);
            if (c.xx) {
                EXPECT_EQ(SegmentsIn(kAmber).size(), 3u);
                EXPECT_TRUE(HasSegment({100, 100}, {190, 100}, kAmber));
                EXPECT_TRUE(HasSegment({100, 100}, {110, 116}, kAmber));
                EXPECT_TRUE(HasSegment({190, 100}, {180, 116}, kAmber));
                EXPECT_EQ(TextsOf("XX")[0]->textColour, kAmber);
            } else {
                EXPECT_TRUE(SegmentsIn(kAmber).empty());
            }
        }
    }
}

TEST_F(GearPosIndTest, HatchedFillsBlackTriangleApexDownFirst)
{
    gear.DrawHatched(0, true);
    ASSERT_FALSE(rec.Records().empty());
    const auto polys = rec.Of(DcOp::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0]->points, (std::vector<DcPoint>{{100, 100}, {190, 100}, {145, 180}}));
    EXPECT_EQ(polys[0]->brush.colour, kBlack);
    // Compares the addresses of two records, which follows the drawing order as long as the
    // recorder keeps them in one contiguous run. The fill has to come first, or it would cover the
    // lines.
    EXPECT_LT(polys[0], rec.Of(DcOp::LineTo).front());
}

TEST_F(EcamItemTest, UpDnArrowDrawsShaftAndOneLegWithHead)
{
    UpDnArrow arrow;
    arrow.SetPosition(Place(5, 5, 50, 50));   // (400, 400)-(440, 440)
    for (const bool up : {true, false}) {
        rec.Clear();
        arrow.Draw(up, kWhite);
        // Shaft, leg and two head strokes make four segments. The recording is cleared for each
        // direction, otherwise the second pass would count eight.
        ASSERT_EQ(SegmentsIn(kWhite).size(), 4u);
        EXPECT_TRUE(HasSegment({400, 420}, {420, 420}, kWhite));
        // The shaft is the same both ways; only the leg's end moves, to the top edge at 400 or the
        // bottom edge at 440, and the head strokes go with it.
        const int tip = up ? 400 : 440;
        EXPECT_TRUE(HasSegment({420, 420}, {440, tip}, kWhite));
        EXPECT_TRUE(HasSegment({440, tip}, {430, tip}, kWhite));
        EXPECT_TRUE(HasSegment({440, tip}, {435, up ? 410 : 430}, kWhite));
    }
}

} // namespace
