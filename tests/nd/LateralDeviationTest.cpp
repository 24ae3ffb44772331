// The course pointer of the ROSE ILS and ROSE VOR pages: its sizes, the dots
// across the course, the deviation bar up to and beyond full scale in both
// styles, the TO/FROM arrowhead, and a golden sheet of pointers.
#include "nd/LateralDeviation.h"

#include "display/PixelMath.h"

#include "support/ItemTestSupport.h"
#include "support/PictureCheck.h"
#include "support/SheetTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kGolden = std::string(OSTREL_TEST_DATA) + "/golden";

LateralDeviationRecord Record(double deviation, bool vor, double course = 0.0, double heading = 0.0, int radius = 304)
{
    LateralDeviationRecord r;
    r.deviation = deviation;
    r.course = course;
    r.heading = heading;
    r.vorStyle = vor ? 1 : 0;
    r.deviationValid = 1;
    r.radius = radius;
    return r;
}

class LateralDeviationTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        item.SetPosition(Place(100, 100, 0, 0));
    }
    void Update(const LateralDeviationRecord& r)
    {
        rec.Clear();
        item.Update(r);
    }
    std::vector<const DcRecord*> Dots() const { return rec.Of(DcOp::Ellipse); }

    LateralDeviation item;
};

TEST_F(LateralDeviationTest, LayoutFollowsTheScale)
{
    EXPECT_EQ(item.GetCentre(), (DisplayPoint{400, 400}));
    EXPECT_EQ(item.GetLineWidth(), 8);
    EXPECT_EQ(item.GetBarHalfLength(), 96.0);
    EXPECT_EQ(item.GetTickHalfLength(), 24);
    LateralDeviation half;
    half.SetPosition(Place(100, 100, 0, 0, 0.5));
    EXPECT_EQ(half.GetCentre(), (DisplayPoint{200, 200}));
    EXPECT_EQ(half.GetLineWidth(), 4);
    EXPECT_EQ(half.GetBarHalfLength(), 48.0);
    EXPECT_EQ(half.GetTickHalfLength(), 12);
}

TEST_F(LateralDeviationTest, CourseOnTheHeadingAtRadiusOneHundred)
{
    Update(Record(0.0, false, 20.0, 20.0, 100));
    EXPECT_EQ(item.GetOuterDot(), 48);
    EXPECT_EQ(item.GetInnerDot(), 25);
    EXPECT_EQ(item.GetHalfRadius(), 50);
    // Four dots of radius 3 on the horizontal through the centre.
    ASSERT_EQ(Dots().size(), 4u);
    const DcRect expected[4] = {{445, 397, 451, 403}, {349, 397, 355, 403}, {422, 397, 428, 403}, {372, 397, 378, 403}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Dots()[i]->rect, expected[i]);
        EXPECT_EQ(Dots()[i]->pen.colour, kWhite);
    }
    // Head straight up from the rim to 40 px; tail the same downwards.
    EXPECT_TRUE(HasSegment({400, 300}, {400, 360}, kMagenta));
    EXPECT_TRUE(HasSegment({400, 500}, {400, 440}, kMagenta));
    // The bar is vertical through the centre; the cross tick level at 50 up.
    EXPECT_TRUE(HasSegment({400, 496}, {400, 304}, kMagenta));
    EXPECT_TRUE(HasSegment({424, 350}, {376, 350}, kMagenta));
    EXPECT_EQ(SegmentsIn(kCyan).size(), 0u);
}

TEST_F(LateralDeviationTest, BarReachesTheOuterDotsAtFullScaleAndStaysThere)
{
    // Radius 304: the outer dots 150 px either side of the centre.
    struct Case {
        double deviation;
        bool vor;
        int barX;
    };
    const Case cases[] = {
        {0.0, false, 400},   {0.8, false, 325},  {1.6, false, 250},  {-1.6, false, 550}, {2.0, false, 250},
        {-40.0, false, 550}, {1e300, false, 250}, {5.0, true, 325},  {10.0, true, 250},  {-10.0, true, 550},
        {25.0, true, 250},   {-25.0, true, 550}, {1.6, true, 376},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deviation << (c.vor ? " VOR" : " ILS"));
        Update(Record(c.deviation, c.vor));
        EXPECT_EQ(item.GetBarCentre(), (DisplayPoint{c.barX, 400}));
        EXPECT_TRUE(HasSegment({c.barX, 496}, {c.barX, 304}, c.vor ? kCyan : kMagenta));
    }
}

TEST_F(LateralDeviationTest, BarMovesAcrossATurnedCourse)
{
    // Course 90 right of the heading: the pointer lies across the rose and
    // the deviation moves the bar up or down; a left deviation goes up.
    Update(Record(1.6, false, 100.0, 10.0));
    EXPECT_TRUE(HasSegment({704, 400}, {521, 400}, kMagenta));
    EXPECT_EQ(item.GetBarCentre(), (DisplayPoint{400, 250}));
    EXPECT_TRUE(HasSegment({304, 250}, {496, 250}, kMagenta));
}

TEST_F(LateralDeviationTest, NoBarWhileTheDeviationIsInvalid)
{
    LateralDeviationRecord r = Record(1.0, true);
    r.deviationValid = 0;
    r.toFrom = 1;
    Update(r);
    EXPECT_EQ(Dots().size(), 4u);
    // The two pointer segments and the cross tick only.
    EXPECT_EQ(SegmentsIn(kCyan).size(), 3u);
}

TEST_F(LateralDeviationTest, ToFromArrowheadMovesBetweenTheBarEnds)
{
    // Bar ends: (B - c, B + n) "low" and (B + c, B - n) "high".
    struct Case {
        double course;
        unsigned char toFrom;
        DcPoint tip;
        DcPoint wingA;
        DcPoint wingB;
    };
    const Case cases[] = {
        // Pointer up: the bar's high end is its top.
        {0.0, 1, {400, 304}, {409, 320}, {391, 320}},
        {0.0, 0, {400, 496}, {391, 480}, {409, 480}},
        // Pointer left (head x offset below 0): TO points left, FROM right.
        {-90.0, 1, {304, 400}, {320, 391}, {320, 409}},
        {-90.0, 0, {496, 400}, {480, 409}, {480, 391}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.course << " " << int(c.toFrom));
        LateralDeviationRecord r = Record(0.0, true, c.course);
        r.toFrom = c.toFrom;
        Update(r);
        EXPECT_TRUE(HasSegment(c.wingA, c.tip, kCyan));
        EXPECT_TRUE(HasSegment(c.wingB, c.tip, kCyan));
        EXPECT_EQ(SegmentsIn(kCyan).size(), 6u);
    }
    // The ILS style has no arrowhead.
    LateralDeviationRecord ils = Record(0.0, false);
    ils.toFrom = 1;
    Update(ils);
    EXPECT_EQ(SegmentsIn(kMagenta).size(), 4u);
}

TEST_F(LateralDeviationTest, NothingWithoutAContext)
{
    LateralDeviation bare;
    bare.SetPosition(PlaceItem(nullptr, 100, 100, 0, 0));
    bare.Update(Record(1.0, true));
    EXPECT_TRUE(rec.Records().empty());
}

TEST(LateralDeviationPicture, PointersOfBothStyles)
{
    Sheet s;
    struct Pointer {
        double x, y;
        LateralDeviationRecord record;
    };
    LateralDeviationRecord ils = Record(0.8, false, 40.0, 10.0, 150);
    LateralDeviationRecord vorTo = Record(-12.0, true, 200.0, 10.0, 150);
    vorTo.toFrom = 1;
    LateralDeviationRecord vorFrom = Record(4.0, true, 300.0, 350.0, 150);
    LateralDeviationRecord invalid = Record(1.0, false, 0.0, 0.0, 150);
    invalid.deviationValid = 0;
    const Pointer pointers[] = {{0, 0, ils}, {50, 0, vorTo}, {0, 50, vorFrom}, {50, 50, invalid}};
    for (const Pointer& p : pointers) {
        LateralDeviation item;
        item.SetPosition(s.Place(100, 100, p.x * 2, p.y * 2, 0.5));
        item.Update(p.record);
    }
    EXPECT_FALSE(WritePictureSheet(s.image, "nd_lateral_deviation").empty());
    const GoldenResult result = CompareWithGolden(s.image, kGolden, "nd_lateral_deviation", s.dc.Texts(), {0});
    EXPECT_TRUE(result.ok) << result.message;
}

} // namespace
