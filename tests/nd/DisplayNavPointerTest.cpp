// The bearing pointers: radii and head forms, which pointer each radio
// record gives, their colours and their directions.
#include "nd/DisplayNavPointer.h"

#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/Units.h"

#include "support/ItemTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Zeroes the record, then writes fields at their byte offsets, as the drawing code sees only raw
// bytes. The shown byte defaults to 1, so a test has to pass 0 to hide a pointer.
RadioDataRecord Radio(int kind, float bearing, unsigned char shown = 1)
{
    RadioDataRecord r{};
    r.raw[RadioDataRecord::kShown] = shown;
    WriteAt(r.raw, RadioDataRecord::kKind, kind);
    WriteAt(r.raw, RadioDataRecord::kBearing, bearing);
    return r;
}

class NavPointerTest : public ItemTest {
protected:
    static constexpr int kCx = 400;
    static constexpr int kCy = 400;

    void SetUp() override
    {
        ItemTest::SetUp();
        // The HSI base's placement at scale 1.0.
        NavPointerPlacement p;
        p.first = {400, 600};
        p.second = {400, 358};
        p.arcLength = 510;
        p.roseLength = 250;
        p.headSize1 = 35;
        p.headSize2 = 38;
        pointers.SetPlacement(p);
    }
    // Clears the recorder first, so the segment counts in a test belong to this draw alone. The
    // request holds addresses of the caller's records; a temporary passed in lives until the call
    // ends, which is long enough because the drawing happens here.
    void Draw(const RadioDataRecord& first, const RadioDataRecord& second, double heading = 0.0, bool arc = false,
              bool tru = false)
    {
        rec.Clear();
        BearingPointerRecord r;
        r.context = &ctx;
        r.first = &first;
        r.second = &second;
        r.outerRadius = 304;
        r.innerRadius = 152;
        r.heading = heading;
        r.arc = arc ? 1 : 0;
        r.trueReference = tru ? 1 : 0;
        r.centreX = kCx;
        r.centreY = kCy;
        pointers.Draw(r);
    }
    // Degrees run clockwise from the top while screen y grows downwards, hence the minus on the
    // cosine: At(297, 90) is (697, 400). SaturateToInt is applied to the offset, before the centre
    // is added.
    static DcPoint At(int radius, double deg)
    {
        const double t = deg * kDegToRad;
        return {kCx + SaturateToInt(radius * std::sin(t)), kCy - SaturateToInt(radius * std::cos(t))};
    }

    DisplayNavPointer pointers;
    // Its shown byte is 1, so it is the kind that keeps this record from drawing, not the flag.
    const RadioDataRecord none = Radio(RadioDataRecord::kKindNone, 0.0f);
};

TEST_F(NavPointerTest, PlacementGivesHeadAnglesAndPen)
{
    // Half of headSize2, 38 / 2 = 19, over the placement length gives the half angle of the head.
    // The sine stands directly for the angle, close at these sizes: about 2.13 degrees for the arc
    // and 4.35 for the rose.
    EXPECT_NEAR(pointers.GetArcHeadAngle(), std::sin(19.0 / 510.0) * kRadToDeg, 1e-12);
    EXPECT_NEAR(pointers.GetRoseHeadAngle(), std::sin(19.0 / 250.0) * kRadToDeg, 1e-12);
    EXPECT_EQ(pointers.GetPenWidth(), 3);
}

TEST_F(NavPointerTest, RoseRadiiAndTheSingleArrowhead)
{
    Draw(Radio(RadioDataRecord::kKindVor, 0.0f), none);
    // Rm lies midway between the radii passed by Draw: (304 + 152) / 2 = 228.
    EXPECT_EQ(pointers.GetRm(), 228);
    EXPECT_EQ(pointers.GetR1(), 297);
    EXPECT_EQ(pointers.GetR2(), 266);
    // Bearing equal to the heading: the head at the top, its base 31 pixels lower.
    const double a = pointers.GetRoseHeadAngle();
    EXPECT_EQ(pointers.GetHeadPoint(0), (DcPoint{kCx, kCy - 297}));
    EXPECT_TRUE(HasSegment(At(297, 0), At(266, -a), kWhite));
    EXPECT_TRUE(HasSegment(At(297, 0), At(266, a), kWhite));
    EXPECT_TRUE(HasSegment(At(266, -a), At(266, a), kWhite));
    // The tip stops 7 pixels short of the outer radius, and this stub bridges the gap.
    EXPECT_TRUE(HasSegment(At(304, 0), At(297, 0), kWhite));
    // The tail at the bottom: the outer stub from Ro - d to Ro.
    EXPECT_TRUE(HasSegment(At(273, 180), At(304, 180), kWhite));
    // The full count catches extra lines that the single checks above would miss.
    EXPECT_EQ(Segments().size(), 10u);
}

TEST_F(NavPointerTest, BearingIsDrawnRelativeToTheHeading)
{
    // Bearing 100 less heading 10 leaves 90, so the head points right.
    Draw(Radio(RadioDataRecord::kKindVor, 100.0f), none, 10.0);
    EXPECT_EQ(pointers.GetHeadPoint(0), At(297, 90));
    EXPECT_EQ(pointers.GetHeadPoint(0), (DcPoint{kCx + 297, kCy}));
}

TEST_F(NavPointerTest, EachRecordGivesItsOwnPointer)
{
    // The first record draws 10 lines and the second 11, one of them black, so both together give
    // 21. A clear shown byte or kKindNone removes that record's pointer without affecting the
    // other.
    struct Case {
        RadioDataRecord first;
        RadioDataRecord second;
        std::size_t lines;
        std::size_t black;
    } cases[] = {
        {Radio(RadioDataRecord::kKindVor, 30.0f), none, 10, 0},
        {none, Radio(RadioDataRecord::kKindVor, 30.0f), 11, 1},
        {Radio(2, 30.0f, 0), Radio(2, 60.0f), 11, 1},
        {Radio(1, 30.0f), Radio(2, 60.0f), 21, 1},
        {Radio(1, 30.0f, 0), Radio(RadioDataRecord::kKindNone, 60.0f), 0, 0},
    };
    for (const Case& c : cases) {
        Draw(c.first, c.second);
        EXPECT_EQ(Segments().size(), c.lines);
        EXPECT_EQ(SegmentsIn(kBlack).size(), c.black);
    }
}

TEST_F(NavPointerTest, ColoursByKindAndTrueReference)
{
    // The true reference overrides the kind's colour. Kind 0 still draws a complete pointer, in
    // green.
    struct Case {
        int kind;
        bool tru;
        COLORREF colour;
    } cases[] = {{1, false, kWhite}, {2, false, kGreen}, {0, false, kGreen}, {1, true, kMagenta}, {2, true, kMagenta}};
    for (const Case& c : cases) {
        Draw(Radio(c.kind, 45.0f), none, 0.0, false, c.tru);
        EXPECT_EQ(SegmentsIn(c.colour, 3).size(), 10u) << c.kind << c.tru;
    }
}

TEST_F(NavPointerTest, DoublePointerOnTheArcUsesTheArcHead)
{
    Draw(none, Radio(RadioDataRecord::kKindVor, 0.0f), 0.0, true);
    // ARC form: head sizes 35 and 38, the shaft up to Rm.
    const int s = 266 - 35;
    // The double pointer's tip is at 266, and headSize1 puts its base 35 further in, at 231.
    const double a = pointers.GetArcHeadAngle();
    EXPECT_EQ(pointers.GetHeadPoint(1), (DcPoint{kCx, kCy - 266}));
    EXPECT_TRUE(HasSegment(At(266, 0), At(s, -a), kWhite));
    EXPECT_TRUE(HasSegment(At(266, 0), At(s, a), kWhite));
    // The shaft lines run 9 pixels either side of the axis. The same offset needs a wider angle at
    // a smaller radius, about 2.23 degrees at 231 and 2.26 at 228, so each end has its own.
    const double w = std::sin(9.0 / s) * kRadToDeg;
    const double wEnd = std::sin(9.0 / 228) * kRadToDeg;
    EXPECT_TRUE(HasSegment(At(s, w), At(228, wEnd), kWhite));
    // The black line counted in EachRecordGivesItsOwnPointer spans the gap between the shaft lines
    // at the head's base.
    EXPECT_TRUE(HasSegment(At(s, w), At(s, -w), kBlack));
    // The tail's crossing line is in the pointer's colour, and a stem runs to Ro.
    EXPECT_TRUE(HasSegment(At(s, 180 + w), At(s, 180 - w), kWhite));
    EXPECT_TRUE(HasSegment(At(304, 180), At(s, 180), kWhite));
}

TEST_F(NavPointerTest, HostBearingsBeyondRangeStayOnTheRose)
{
    // 304 is the outer radius, so a larger offset from the centre would mean that a NaN or huge
    // bearing had reached the pixel conversion.
    for (float bearing : {std::nanf(""), 1e30f, -1e30f}) {
        Draw(Radio(RadioDataRecord::kKindVor, bearing), none);
        for (const Segment& seg : Segments()) {
            EXPECT_LE(std::abs(seg.from.x - kCx), 304);
            EXPECT_LE(std::abs(seg.to.y - kCy), 304);
        }
    }
}

} // namespace
