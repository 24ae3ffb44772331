/*
 * Checks the surface position scale with its triangular index, and the rudder drawing with its
 * trim and limit marks. The tests pass a normalised position, colour or status to the item and
 * look for the exact line segments in the record, so the expected points must follow the same
 * integer arithmetic as the drawing. Hand and mark settings on a scale persist between calls,
 * which is why tests set them again where a case depends on them.
 */
#include "ecam/items/FltCtlsRudder.h"
#include "ecam/items/SdSurfaceLine.h"

#include "EcamItemTestSupport.h"

#include <cmath>

namespace {

// Box 40 x 160 pixels at (80, 80): cx 100, T 80, B 240, cy 160.
class SdSurfaceLineTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        line.SetPosition(Place(5, 20, 10, 10));
        rec.Clear();
    }
    // The apex of the green index: the point two green lines share that lies on the scale.
    std::vector<int> IndexBaseXs() const
    {
        // A green line with the same x at both ends is the upright base of the index triangle; the
        // two sloping sides are skipped. As the scale lies at x 100, a base at 120 means an index
        // on the right and one at 80 an index on the left.
        std::vector<int> xs;
        for (const Segment& s : SegmentsIn(kGreen)) {
            if (s.from.x == s.to.x) {
                xs.push_back(s.from.x);
            }
        }
        return xs;
    }
    SdSurfaceLine line;
};

TEST_F(SdSurfaceLineTest, IndexApexFollowsPositionWithoutClamping)
{
    // The apex is at 160 - position * 80: 0.5 gives 120. At 1.5 it gives 40, which is above the
    // top of the scale at 80, because the position is not limited.
    const struct {
        float position;
        int apexY;
    } cases[] = {{0.0f, 160}, {1.0f, 80}, {-1.0f, 240}, {0.5f, 120}, {1.5f, 40}, {-1.5f, 280}};
    for (const auto& c : cases) {
        rec.Clear();
        line.DrawPosition(c.position, 0);
        // The triangle reaches 20 pixels sideways from the scale and 8 pixels up and down from its
        // apex.
        EXPECT_TRUE(HasSegment({120, c.apexY - 8}, {100, c.apexY}, kGreen)) << c.position;
        EXPECT_TRUE(HasSegment({120, c.apexY + 8}, {100, c.apexY}, kGreen)) << c.position;
        EXPECT_TRUE(HasSegment({120, c.apexY - 8}, {120, c.apexY + 8}, kGreen)) << c.position;
    }
}

TEST_F(SdSurfaceLineTest, PlainScaleIsWhiteLineWithTwoEndBoxes)
{
    line.DrawPosition(0.0f, 0);
    EXPECT_TRUE(HasSegment({100, 80}, {100, 240}, kWhite));
    // End boxes 5 % of the height tall, s3 either side.
    EXPECT_TRUE(HasSegment({97, 80}, {103, 80}, kWhite));
    // 5 % of 160 is 8, so the boxes cover 80 to 88 at the top and 232 to 240 at the bottom.
    EXPECT_TRUE(HasSegment({97, 88}, {103, 88}, kWhite));
    EXPECT_TRUE(HasSegment({97, 232}, {103, 232}, kWhite));
    EXPECT_TRUE(HasSegment({97, 240}, {103, 240}, kWhite));
}

TEST_F(SdSurfaceLineTest, LeftHandPutsPlainIndexLeftButUpdateIndexRightWithMarksLeft)
{
    // The hand has opposite effects on the two drawing calls: for a left-hand scale DrawPosition
    // puts the index on the left, while Update puts the marks there and moves the index to the
    // right.
    line.SetLeftHand();
    line.DrawPosition(0.0f, 0);
    EXPECT_EQ(IndexBaseXs(), (std::vector<int>{80}));

    rec.Clear();
    line.SetMark(0.5).Update(0.0f, 0, 0, 0, true);
    EXPECT_EQ(IndexBaseXs(), (std::vector<int>{120}));
    EXPECT_TRUE(HasSegment({100, 160}, {94, 160}, kWhite));   // neutral tick, left
    // The mark uses the same scale as the index: 160 - 0.5 * 80 = 120.
    EXPECT_TRUE(HasSegment({100, 120}, {94, 120}, kWhite));   // mark tick at +0.5
    // The side boxes lie outside the scale, from 12 pixels above its top and from 8 pixels below
    // its bottom.
    EXPECT_TRUE(HasSegment({94, 68}, {100, 68}, kWhite));     // top-left side box
    EXPECT_TRUE(HasSegment({94, 248}, {100, 248}, kWhite));   // bottom-left side box

    rec.Clear();
    line.SetRightHand();
    // The mark set earlier is still stored; only the side has changed.
    line.Update(0.0f, 0, 0, 0, true);
    EXPECT_EQ(IndexBaseXs(), (std::vector<int>{80}));
    EXPECT_TRUE(HasSegment({100, 160}, {106, 160}, kWhite));
    EXPECT_TRUE(HasSegment({106, 68}, {100, 68}, kWhite));
}

TEST_F(SdSurfaceLineTest, MarkTickOnlyOnceMarkIsSet)
{
    line.Update(0.0f, 0, 0, 0, true);
    // Before SetMark there must be no tick at all, not one at some default place.
    EXPECT_FALSE(HasSegment({100, 120}, {106, 120}, kWhite));
    line.SetMark(0.5);
    rec.Clear();
    line.Update(0.0f, 0, 0, 0, true);
    EXPECT_TRUE(HasSegment({100, 120}, {106, 120}, kWhite));
}

// Valid -> white scale, invalid -> amber; status 1 -> "XX" and no index, on the side away from the marks.
TEST_F(SdSurfaceLineTest, ValidityAndStatusColourTable)
{
    const struct {
        bool leftHand;
        bool plain;
        int status;
        bool valid;
        COLORREF scale;
        bool xx;
        int xxX;
    } cases[] = {
        {false, false, 0, true, kWhite, false, 0}, {false, false, 0, false, kAmber, false, 0},
        {false, false, 1, true, kWhite, true, 70}, {true, false, 1, false, kAmber, true, 110},
        {true, true, 1, true, kWhite, true, 110},  {false, true, 2, false, kAmber, false, 0},
        {false, true, 1, false, kAmber, true, 70},
    };
    for (const auto& c : cases) {
        rec.Clear();
        // The hand is set for each row, since the item is shared by the loop and would keep the
        // side of the row before.
        if (c.leftHand) {
            line.SetLeftHand();
        } else {
            line.SetRightHand();
        }
        if (c.plain) {
            line.UpdatePlain(0.3f, 0, 0, c.status, c.valid);
        } else {
            line.Update(0.3f, 0, 0, c.status, c.valid);
        }
        EXPECT_TRUE(HasSegment({100, 80}, {100, 240}, c.scale)) << c.status << c.valid;
        const auto xx = TextsOf("XX");
        EXPECT_EQ(xx.size(), c.xx ? 1u : 0u);
        // Index and "XX" exclude each other, so green lines are missing exactly when "XX" is
        // expected.
        EXPECT_EQ(SegmentsIn(kGreen).empty(), c.xx);
        if (c.xx && !xx.empty()) {
            EXPECT_EQ(xx[0]->textColour, kAmber);
            EXPECT_EQ(xx[0]->points[0], (DcPoint{c.xxX, 160}));
        }
    }
}

TEST_F(SdSurfaceLineTest, DrawTwoPutsOneIndexEachSide)
{
    // The first value goes to the left index and the second to the right one. At +1 the left apex
    // is at y 80, at -1 the right apex is at y 240.
    line.DrawTwo(1.0f, -1.0f, 0);
    EXPECT_TRUE(HasSegment({80, 72}, {100, 80}, kGreen));
    EXPECT_TRUE(HasSegment({120, 232}, {100, 240}, kGreen));
}

TEST_F(SdSurfaceLineTest, UnplacedDrawsNothing)
{
    SdSurfaceLine loose;
    // Status 1 on an invalid scale would draw amber lines and "XX" on a placed item, so an empty
    // record shows that the missing placement stops everything.
    loose.Update(0.0f, 0, 0, 1, false);
    loose.DrawTwo(0.0f, 0.0f, 0);
    EXPECT_TRUE(rec.Records().empty());
}

// Box 100 x 80 pixels at (200, 200): pivot (250, 200), R0 80.
class FltCtlsRudderTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        rudder.SetPosition(Place(12.5, 10, 25, 25));
        rec.Clear();
    }
    // Turns an angle into a point around the pivot: 0 degrees points straight down and positive
    // angles swing to the left. The casts cut towards zero before the pivot is added, so At(22.5,
    // 80) is (220, 273). Rounding instead would miss the drawn segments by a pixel.
    DcPoint At(double degrees, double radius) const
    {
        const double a = degrees * 0.017453292519943295;
        return {250 - static_cast<int>(std::sin(a) * radius), 200 + static_cast<int>(std::cos(a) * radius)};
    }
    FltCtlsRudder rudder;
};

TEST_F(FltCtlsRudderTest, RudderHangsFromHingeAndClampsAt55Degrees)
{
    const struct {
        double rudder;
        double degrees;
    } cases[] = {{0.0, 0.0}, {0.5, 22.5}, {-1.0, -45.0}, {1.5, 55.0}, {-1.5, -55.0}};
    for (const auto& c : cases) {
        rec.Clear();
        rudder.Update(kGreen, c.rudder, 0.5, 0.0);
        const DcPoint tip = At(c.degrees, 80.0);
        // Both sides start 10 pixels from the pivot at x 250 and meet in the tip.
        EXPECT_TRUE(HasSegment({240, 200}, tip, kGreen)) << c.rudder;
        EXPECT_TRUE(HasSegment({260, 200}, tip, kGreen)) << c.rudder;
    }
}

TEST_F(FltCtlsRudderTest, TrimStaysBlueAndLimitsFollowColourBothSides)
{
    // The context draws blue pens with its cyan pen.
    rudder.Update(kAmber, 0.0, 2.0, -0.2);
    EXPECT_TRUE(HasSegment(At(-9.0, 80.0), At(-9.0, 1.15 * 80.0), kCyan));
    // Two sides of the rudder and two limit marks; the trim mark is not among them.
    EXPECT_TRUE(SegmentsIn(kAmber).size() == 4u);
    EXPECT_TRUE(HasSegment(At(55.0, 80.0), At(55.0, 1.15 * 80.0), kAmber));
    EXPECT_TRUE(HasSegment(At(-55.0, 80.0), At(-55.0, 1.15 * 80.0), kAmber));
    EXPECT_EQ(rec.Of(DcOp::Arc).size(), 4u);   // scale, two end arcs, hinge circle
}

TEST_F(FltCtlsRudderTest, TicksAreWhiteAt45And52Degrees)
{
    rudder.Update(kGreen, 0.0, 0.5, 0.0);
    // The ticks start at the same radius, but the one at 52 degrees is longer than the one at 45.
    EXPECT_TRUE(HasSegment(At(52.0, 1.04 * 80), At(52.0, 1.09 * 80), kWhite));
    EXPECT_TRUE(HasSegment(At(-45.0, 1.04 * 80), At(-45.0, 1.08 * 80), kWhite));
}

} // namespace
