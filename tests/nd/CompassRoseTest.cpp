// The compass rose: its sizes, ticks and turning labels round the whole
// circle and across north, the ARC page's arc and its off-scale numbers,
// the symbols with their validity limits, and golden pictures of a ROSE
// page, an ARC page and an invalid heading.
#include "nd/CompassRose.h"

#include "display/PixelMath.h"
#include "foundation/Units.h"

#include "support/ItemTestSupport.h"
#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

// The pages' geometry at scale 1.0 on the 800-unit square.
constexpr int kCx = 400;
constexpr int kRoseCy = 400;
constexpr int kRoseRadius = 304;
constexpr int kArcCy = 720;
constexpr int kArcRadius = 600;

RoseInput RoseAt(double heading, bool arc = false)
{
    RoseInput r;
    r.centreX = kCx;
    r.centreY = arc ? kArcCy : kRoseCy;
    r.radius = arc ? kArcRadius : kRoseRadius;
    r.heading = heading;
    r.arc = arc ? 1 : 0;
    return r;
}

DcPoint At(int cx, int cy, int radius, double deg)
{
    const double t = deg * kDegToRad;
    return {cx + SaturateToInt(radius * std::sin(t)), cy - SaturateToInt(radius * std::cos(t))};
}

class CompassRoseTest : public ItemTest {
protected:
    void Place(bool arc, double scale = 1.0)
    {
        if (arc) {
            rose.SetArcMode();
        }
        rose.SetPosition(ItemTest::Place(100, 100, 0, 0, scale));
    }
    void Update(const RoseInput& input)
    {
        rec.Clear();
        rose.Update(input);
    }
    // The rose's radial lines in one colour: one per tick drawn (no other
    // white or red lines unless a test adds them).
    std::vector<Segment> Ticks(COLORREF colour) const { return SegmentsIn(colour); }
    const DcRecord* Label(const std::string& text) const
    {
        const auto texts = TextsOf(text);
        return texts.size() == 1 ? texts[0] : nullptr;
    }
    // Where a label of the big font is anchored and how it is turned.
    static DcPoint LabelAnchor(int cy, int radius, double directionDeg, const char* text)
    {
        const int tens = std::atoi(text) / 10;
        const double correction = tens == 0 ? 0.0 : (tens == 1 ? 0.2 : 0.3);
        return At(kCx, cy, radius + 64, directionDeg - (213 / 130.0 + correction));
    }

    CompassRose rose;
};

TEST_F(CompassRoseTest, LayoutSizesFollowTheScale)
{
    struct Case {
        double scale;
        int lubberLength, lubberTopY, major, minor, labelOffset, pen, diagonal, inset;
        bool arc;
    };
    const Case cases[] = {
        {1.0, 32, 80, 16, 9, 64, 2, 10, 304, false},
        {1.0, 32, 104, 16, 9, 64, 2, 10, 304, true},
        {0.5, 16, 40, 8, 5, 32, 1, 5, 152, false},
        {0.7, 22, 55, 11, 6, 44, 2, 7, 212, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        CompassRose r;
        if (c.arc) {
            r.SetArcMode();
        }
        r.SetPosition(ItemTest::Place(100, 100, 0, 0, c.scale));
        EXPECT_EQ(r.GetLubberLength(), c.lubberLength);
        EXPECT_EQ(r.GetLubberTop().y, c.lubberTopY);
        EXPECT_EQ(r.GetLubberTop().x, SaturateToInt(400 * c.scale));
        EXPECT_EQ(r.GetMajorTick(), c.major);
        EXPECT_EQ(r.GetMinorTick(), c.minor);
        EXPECT_EQ(r.GetLabelOffset(), c.labelOffset);
        EXPECT_EQ(r.GetRosePenWidth(), c.pen);
        EXPECT_EQ(r.GetDiagonalSize(), c.diagonal);
        EXPECT_EQ(r.GetInsetPixels(), c.inset);
    }
}

TEST_F(CompassRoseTest, HeadingZeroPutsTheCardinalLabelsRoundTheRose)
{
    Place(false);
    Update(RoseAt(0.0));
    EXPECT_EQ(Ticks(kWhite).size(), 72u);
    struct Case {
        const char* text;
        double direction;
        int escapement;
    };
    const Case cases[] = {{"0", 0, 0}, {"9", 90, -900}, {"18", 180, -1800}, {"27", 270, -2700}, {"3", 30, -300},
                          {"33", 330, -3300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DcRecord* label = Label(c.text);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->points.at(0), LabelAnchor(kRoseCy, kRoseRadius, c.direction, c.text));
        EXPECT_EQ(label->font.escapement, c.escapement);
        EXPECT_EQ(label->textColour, kWhite);
        EXPECT_EQ(label->mode, BkMode::Transparent);
    }
    // The north tick runs straight up from the circle, the east one right.
    EXPECT_TRUE(HasSegment({kCx, kRoseCy - kRoseRadius}, {kCx, kRoseCy - kRoseRadius - 16}, kWhite));
    EXPECT_TRUE(HasSegment({kCx + kRoseRadius, kRoseCy}, {kCx + kRoseRadius + 16, kRoseCy}, kWhite));
    // A minor tick at 5 degrees.
    EXPECT_TRUE(HasSegment(At(kCx, kRoseCy, kRoseRadius, 5), At(kCx, kRoseCy, kRoseRadius + 9, 5), kWhite));
}

TEST_F(CompassRoseTest, HeadingJustBelowNorthTurnsEveryLabelBackAcrossNorth)
{
    Place(false);
    Update(RoseAt(359.5));
    // "0" sits half a degree right of the top, unturned; "33" at 330.5.
    const DcRecord* north = Label("0");
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->points.at(0), LabelAnchor(kRoseCy, kRoseRadius, 0.5, "0"));
    EXPECT_EQ(north->font.escapement, 0);
    const DcRecord* last = Label("33");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->points.at(0), LabelAnchor(kRoseCy, kRoseRadius, -29.5, "33"));
    EXPECT_EQ(last->font.escapement, -3300);
    EXPECT_TRUE(HasSegment(At(kCx, kRoseCy, kRoseRadius, 0.5), At(kCx, kRoseCy, kRoseRadius + 16, 0.5), kWhite));
    EXPECT_EQ(Ticks(kWhite).size(), 72u);
}

TEST_F(CompassRoseTest, HeadingsOneTurnApartDrawTheSameRose)
{
    Place(false);
    const double pairs[][2] = {{5.0, 365.0}, {-5.0, 355.0}, {-179.0, 181.0}, {359.9, -0.1}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        Update(RoseAt(pair[0]));
        const std::vector<Segment> first = Segments();
        std::vector<std::string> firstLabels;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            firstLabels.push_back(t->text + "@" + std::to_string(t->points.at(0).x) + "," +
                                  std::to_string(t->points.at(0).y) + "/" + std::to_string(t->font.escapement));
        }
        Update(RoseAt(pair[1]));
        const std::vector<Segment> second = Segments();
        ASSERT_EQ(first.size(), second.size());
        int moved = 0;
        for (std::size_t i = 0; i < first.size(); ++i) {
            // Sines of angles a turn apart may differ in their last bit.
            moved += std::abs(first[i].from.x - second[i].from.x) > 1 || std::abs(first[i].to.y - second[i].to.y) > 1;
        }
        EXPECT_EQ(moved, 0);
        std::size_t k = 0;
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            ASSERT_LT(k, firstLabels.size());
            EXPECT_EQ(firstLabels[k].substr(0, firstLabels[k].find('@')), t->text);
            EXPECT_EQ(firstLabels[k].substr(firstLabels[k].find('/')), "/" + std::to_string(t->font.escapement));
            ++k;
        }
        EXPECT_EQ(k, 12u);
    }
}

TEST_F(CompassRoseTest, InvalidHeadingDrawsARedRoseWithoutLabelsButKeepsValidSymbols)
{
    Place(false);
    RoseInput input = RoseAt(-401.0);
    input.track = 20.0;
    Update(input);
    EXPECT_EQ(Ticks(kRed).size(), 72u);
    EXPECT_TRUE(Ticks(kWhite).empty());
    EXPECT_TRUE(rec.Of(DcOp::TextOut).empty());
    // The diamond relative to -401: at 421 = 61 degrees.
    EXPECT_TRUE(HasSegment(At(kCx, kRoseCy, kRoseRadius, 421), At(kCx, kRoseCy, kRoseRadius - 15, 419), kGreen));
    // Not a number counts as invalid as well.
    Update(RoseAt(std::nan("")));
    EXPECT_EQ(Ticks(kRed).size(), 72u);
    EXPECT_TRUE(rec.Of(DcOp::TextOut).empty());
}

TEST_F(CompassRoseTest, SymbolsAreDrawnOnlyInsideTheirRange)
{
    Place(false);
    struct Case {
        double value;
        bool drawn;
    };
    const Case cases[] = {{-180.0, false}, {-179.9, true}, {0.0, true}, {359.9, true}, {360.0, false},
                          {-999.0, false}, {-401.0, false}, {std::nan(""), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        RoseInput input = RoseAt(0.0);
        input.selectedHeading = c.value;
        input.track = c.value;
        input.course = c.value;
        Update(input);
        EXPECT_EQ(SegmentsIn(kCyan).size(), c.drawn ? 3u : 0u);
        EXPECT_EQ(SegmentsIn(kGreen).size(), c.drawn ? 4u : 0u);
        EXPECT_EQ(SegmentsIn(kMagenta).size(), c.drawn ? 2u : 0u);
    }
}

TEST_F(CompassRoseTest, RoseSymbolShapes)
{
    Place(false);
    RoseInput input = RoseAt(10.0);
    input.selectedHeading = 40.0; // 30 right of the top
    input.track = 10.0;           // at the top
    input.course = 100.0;         // 90 right
    input.trackLine = 1;
    Update(input);
    // Triangle: apex on the circle, base 21 px out and 3 degrees either side.
    EXPECT_TRUE(HasSegment(At(kCx, kRoseCy, 304, 30), At(kCx, kRoseCy, 325, 27), kCyan));
    EXPECT_TRUE(HasSegment(At(kCx, kRoseCy, 325, 27), At(kCx, kRoseCy, 325, 33), kCyan));
    // Diamond: 15 px per step, 2 degrees either side; then the line to its inner corner.
    EXPECT_TRUE(HasSegment({400, 96}, At(kCx, kRoseCy, 289, -2), kGreen));
    EXPECT_TRUE(HasSegment(At(kCx, kRoseCy, 289, 2), {400, 126}, kGreen));
    EXPECT_TRUE(HasSegment({400, 400}, {400, 126}, kGreen));
    // Course: a stroke to 3 d out (d = 16) and a crossbar at d + 1.
    EXPECT_TRUE(HasSegment({704, 400}, {752, 400}, kMagenta));
    EXPECT_TRUE(HasSegment(At(kCx, kRoseCy, 321, 88), At(kCx, kRoseCy, 321, 92), kMagenta));
    // The thick pen: the context's widest cached pen.
    for (const Segment& s : SegmentsIn(kMagenta)) {
        EXPECT_EQ(s.pen.width, 5);
    }
    // Four white diagonal marks outside the circle.
    EXPECT_EQ(rec.Of(DcOp::Polygon).size(), 4u);
}

TEST_F(CompassRoseTest, TrackLineNeedsADiamondOfTheSameCycle)
{
    Place(false);
    RoseInput input = RoseAt(0.0);
    input.track = 30.0;
    input.trackLine = 1;
    Update(input);
    EXPECT_EQ(SegmentsIn(kGreen).size(), 5u);
    input.track = -999.0;
    Update(input);
    EXPECT_TRUE(SegmentsIn(kGreen).empty());
}

TEST_F(CompassRoseTest, ArcShowsOnlyTheTicksAndLabelsOnItsArc)
{
    Place(true);
    Update(RoseAt(2.0, true));
    // Majors at -32..38 round the top (the one at -42 lies left of the
    // picture, where the arc's end is held), minors at -37..43.
    EXPECT_EQ(Ticks(kWhite).size(), 8u + 9u);
    std::vector<std::string> labels;
    for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
        labels.push_back(t->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "3", "33"}));
    EXPECT_EQ(rec.Of(DcOp::Arc).size(), 1u);
    EXPECT_TRUE(rec.Of(DcOp::Polygon).empty());
    const DcRecord* arc = rec.Of(DcOp::Arc).at(0);
    // From the right end over the top to the left end, which stops at x = 0.
    EXPECT_EQ(arc->points.at(0), At(kCx, kArcCy, kArcRadius, 45));
    EXPECT_EQ(arc->points.at(1), (DcPoint{0, At(kCx, kArcCy, kArcRadius, -45).y}));
    EXPECT_EQ(arc->pen.width, 1);
}

TEST_F(CompassRoseTest, ArcSmallLabelsStayWithinThirtyFiveDegrees)
{
    Place(true);
    Update(RoseAt(90.0, true));
    rec.Clear();
    rose.DrawArcLabels(kCx, kArcCy, 90.0);
    std::vector<std::string> labels;
    for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
        labels.push_back(t->text);
        EXPECT_EQ(t->font.height, rec.Of(DcOp::TextOut).at(0)->font.height);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"07", "08", "10", "11"}));
    // "10" at 10 degrees right, small-font radius 600 + 64 - 12.
    const DcRecord* ten = Label("10");
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->points.at(0), At(kCx, kArcCy, 652, 10.0 - (160 / 130.0 + 0.2)));
    EXPECT_EQ(ten->font.escapement, -100);
    // Across north: heading 5 shows "01", "02" and "34", "35".
    rec.Clear();
    rose.DrawArcLabels(kCx, kArcCy, 5.0);
    labels.clear();
    for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
        labels.push_back(t->text);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"01", "02", "34", "35"}));
    // Nothing for an invalid heading, nor before the rose knows its radius.
    rec.Clear();
    rose.DrawArcLabels(kCx, kArcCy, -401.0);
    CompassRose fresh;
    fresh.SetArcMode();
    fresh.SetPosition(ItemTest::Place(100, 100, 0, 0));
    fresh.DrawArcLabels(kCx, kArcCy, 90.0);
    EXPECT_TRUE(rec.Of(DcOp::TextOut).empty());
}

TEST_F(CompassRoseTest, ArcOffScaleValuesBeyondFortyDegrees)
{
    Place(true);
    struct Case {
        double heading;
        double selected;
        double course;
        const char* cyanText;    // at the right (R) or left (L) end, or none
        char cyanSide;
        const char* magentaText;
        char magentaSide;
    };
    const Case cases[] = {
        {100.0, 140.0, 60.0, nullptr, ' ', nullptr, ' '},    // exactly 40 either way: on the arc
        {100.0, 140.5, 59.5, "140", 'R', "059", 'L'},
        {100.0, 59.0, 141.0, "059", 'L', "141", 'R'},
        {100.0, 150.0, 45.0, "150", 'R', "045", 'L'},
        {10.0, 330.0, 50.0, nullptr, ' ', nullptr, ' '},    // across north, 40 off
        {10.0, 329.0, 51.0, "329", 'L', "051", 'R'},
        {350.0, 31.0, 309.0, "031", 'R', "309", 'L'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " " << c.selected << " " << c.course);
        RoseInput input = RoseAt(c.heading, true);
        input.selectedHeading = c.selected;
        input.course = c.course;
        Update(input);
        const auto check = [&](const char* text, char side, COLORREF colour, int distance, std::size_t lines) {
            if (!text) {
                EXPECT_EQ(SegmentsIn(colour).size(), lines);
                return;
            }
            EXPECT_TRUE(SegmentsIn(colour).empty());
            const DcRecord* t = Label(text);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->textColour, colour);
            const double angle = (side == 'R' ? 150.0 : 215.0) * kDegToRad;
            EXPECT_EQ(t->points.at(0), (DcPoint{kCx + SaturateToInt(distance * std::sin(angle)),
                                                kArcCy + SaturateToInt(distance * std::cos(angle))}));
            EXPECT_EQ(t->font.escapement, side == 'R' ? -300 : -3300);
        };
        check(c.cyanText, c.cyanSide, kCyan, 685, 3u);
        check(c.magentaText, c.magentaSide, kMagenta, 710, 2u);
    }
}

TEST_F(CompassRoseTest, LubberLineAircraftSymbolAndInnerCircle)
{
    Place(false);
    Update(RoseAt(0.0));
    rec.Clear();
    rose.DrawLubberLine();
    rose.DrawAircraftSymbol();
    rose.DrawInnerCircle(2, false);
    rose.DrawInnerCircle(0, true);
    EXPECT_TRUE(HasSegment({400, 80}, {400, 112}, kAmber));
    EXPECT_EQ(SegmentsIn(kAmber).at(0).pen.width, 5);
    EXPECT_TRUE(HasSegment({400, 432}, {400, 382}, kYellow));
    EXPECT_TRUE(HasSegment({380, 400}, {420, 400}, kYellow));
    EXPECT_TRUE(HasSegment({390, 425}, {410, 425}, kYellow));
    EXPECT_EQ(SegmentsIn(kYellow, 3).size(), 3u);
    // Half the radius, red for an invalid heading; n = 0 draws nothing.
    ASSERT_EQ(rec.Of(DcOp::Arc).size(), 1u);
    EXPECT_EQ(rec.Of(DcOp::Arc).at(0)->rect, (DcRect{248, 248, 552, 552}));
    EXPECT_EQ(rec.Of(DcOp::Arc).at(0)->pen.colour, kRed);
}

TEST_F(CompassRoseTest, TrueReferenceBox)
{
    Place(false);
    RoseInput input = RoseAt(0.0);
    Update(input);
    EXPECT_TRUE(TextsOf("TRU").empty());
    input.trueReference = 1;
    Update(input);
    ASSERT_EQ(TextsOf("TRU").size(), 1u);
    EXPECT_EQ(rose.GetTru().GetBoundingRect().left, 400);
    // At the top, above the heading labels turning past the lubber line.
    EXPECT_EQ(rose.GetTru().GetBoundingRect().top, 2);
    EXPECT_EQ(TextsOf("TRU")[0]->points.at(0), (DcPoint{401, 3}));

    // Right of an approach label that reaches past its place, the box's line clear of it.
    rec.Clear();
    input.truLeftLimit = 451;
    Update(input);
    ASSERT_EQ(TextsOf("TRU").size(), 1u);
    EXPECT_EQ(TextsOf("TRU")[0]->points.at(0), (DcPoint{455, 3}));
}

TEST_F(CompassRoseTest, NothingWithoutAContext)
{
    rose.SetPosition(PlaceItem(nullptr, 100, 100, 0, 0));
    RoseInput input = RoseAt(0.0);
    input.trackLine = 1;
    input.track = 10.0;
    rose.Update(input);
    rose.DrawArcLabels(kCx, kRoseCy, 0.0);
    rose.DrawLubberLine();
    rose.DrawAircraftSymbol();
    rose.DrawInnerCircle(2, true);
    EXPECT_TRUE(rec.Records().empty());
}

// ---- Pictures ----------------------------------------------------------------

void ExpectGolden(Sheet& s, const std::string& name)
{
    s.image.MarkDirty();
    EXPECT_FALSE(WritePictureSheet(s.image, name).empty());
    const GoldenResult result = CompareWithGolden(s.image, kGolden, name, s.dc.Texts());
    EXPECT_TRUE(result.ok) << result.message;
}

TEST(CompassRosePicture, RosePageWithEverySymbol)
{
    Sheet s;
    CompassRose rose;
    rose.SetPosition(s.Place(100, 100, 0, 0));
    RoseInput input = RoseAt(359.5);
    input.selectedHeading = 20.0;
    input.track = 345.0;
    input.course = 95.0;
    input.trackLine = 1;
    input.trueReference = 1;
    rose.Update(input);
    rose.DrawInnerCircle(2, true);
    rose.DrawLubberLine();
    rose.DrawAircraftSymbol();
    ExpectGolden(s, "nd_rose_rose");
}

TEST(CompassRosePicture, ArcPageWithOffScaleValues)
{
    Sheet s;
    CompassRose rose;
    rose.SetArcMode();
    rose.SetPosition(s.Place(100, 100, 0, 0));
    RoseInput input = RoseAt(100.0, true);
    input.selectedHeading = 150.0;
    input.course = 45.0;
    input.track = 110.0;
    input.trackLine = 1;
    rose.Update(input);
    rose.DrawArcLabels(kCx, kArcCy, 100.0);
    rose.DrawLubberLine();
    rose.DrawAircraftSymbol();
    ExpectGolden(s, "nd_rose_arc");
}

TEST(CompassRosePicture, InvalidHeadingAtHalfScale)
{
    Sheet s;
    CompassRose rose;
    rose.SetPosition(s.Place(100, 100, 0, 0, 0.5));
    RoseInput input;
    input.centreX = 200;
    input.centreY = 200;
    input.radius = rose.GetInsetPixels();
    input.course = 30.0;
    rose.Update(input);
    rose.DrawInnerCircle(2, false);
    rose.DrawLubberLine();
    ExpectGolden(s, "nd_rose_invalid");
}

} // namespace
