/*
 * Checks the N1 and EGT gauges, in both their forms, by passing a reading to Update and looking at
 * the recorded needle, arcs and texts. Each gauge is placed at the same spot, so one centre and
 * one radius serve for the expected points. Records pile up until rec.Clear(), so a test with
 * several updates clears in between unless it means to look at their sum. The EGT tables are also
 * tested directly, which gives the angles that the limit zone tests then look for on the dial.
 */
#include "ecam/items/ApuGauges.h"

#include "EcamItemTestSupport.h"

#include <cmath>

namespace {

// Placed at (80, 80) .. (240, 240): centre (160, 160), radius 80.
class ApuGaugesTest : public EcamItemTest {
protected:
    // The clear comes last, so that a test starts with an empty record whatever the set-up has
    // drawn.
    void SetUp() override
    {
        EcamItemTest::SetUp();
        n1.SetPosition(Place(20, 20, 10, 10));
        egt.SetPosition(Place(20, 20, 10, 10));
        a320.SetPosition(Place(20, 20, 10, 10));
        rec.Clear();
    }
    // A needle is recognised as a segment that starts exactly at the dial's centre with the given
    // pen width; the tip is left for the test to check.
    std::vector<Segment> Needles(int width = 3) const
    {
        std::vector<Segment> out;
        for (const Segment& s : Segments()) {
            if (s.from == DcPoint{160, 160} && s.pen.width == width) {
                out.push_back(s);
            }
        }
        return out;
    }
    std::vector<const DcRecord*> RedArcs() const
    {
        std::vector<const DcRecord*> out;
        for (const DcRecord* a : rec.Of(DcOp::Arc)) {
            if (a->pen.colour == kRed) {
                out.push_back(a);
            }
        }
        return out;
    }
    // Dial angles start at the bottom and run counter-clockwise: 0 gives (160, 240), 90 gives
    // (240, 160) and 180 gives (160, 80). Offsets are truncated towards zero, and the results are
    // compared for exact equality with the recorded points.
    static DcPoint Ring(double degrees, int r = 80)
    {
        const double a = degrees * 3.141592653589793 / 180.0;
        return {160 + static_cast<int>(r * std::sin(a)), 160 + static_cast<int>(r * std::cos(a))};
    }
    ApuN1 n1;
    ApuEgt egt;
    A320ApuEgt a320;
};

TEST_F(ApuGaugesTest, EgtTables)
{
    struct Case {
        float x;
        double egt, limit, a320Egt, a320Limit;
    };
    // The limit columns are angles in degrees. In the first form the limit rises by 0.32 a unit up
    // to 600, so 450 gives 144 and 600 gives 192, then falls again. Inputs beyond the ends are
    // limited: -50 reads like 0, and the limit is the same for 1175 and 2000.
    const Case cases[] = {
        {0, 0, 0, 0, 270},          {300, 10, 96, 10, 270},      {450, 24, 144, 21.5, 260},
        {600, 42, 192, 30, 250},    {725, 54.25, 165, 41.25, 207.5}, {1100, 70, 110, 65, 100},
        {1175, 73, 100, 65, 100},   {2000, 80, 100, 65, 100},   {-50, 0, 0, 0, 270},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(egt.EgtLfi(c.x), c.egt, 1e-9) << c.x;
        EXPECT_NEAR(egt.EgtLimitLfi(c.x), c.limit, 1e-9) << c.x;
        EXPECT_NEAR(a320.EgtLfi(c.x), c.a320Egt, 1e-9) << c.x;
        EXPECT_NEAR(a320.EgtLimitLfi(c.x), c.a320Limit, 1e-9) << c.x;
    }
}

TEST_F(ApuGaugesTest, EgtOffShowsXXWithTheNeedleAtTheStart)
{
    // A reading of 0 counts as off even with status 0: XX replaces the number and the needle
    // points to angle 0, straight down.
    egt.Update({0.0f, 0, 2000.0f, 0});
    ASSERT_EQ(Needles().size(), 1u);
    EXPECT_EQ(Needles()[0].to, (DcPoint{160, 240}));
    EXPECT_EQ(TextsOf("XX").at(0)->textColour, kAmber);
    EXPECT_TRUE(RedArcs().empty()); // limit above 1100

    rec.Clear();
    a320.Update({0.0f, 0, 2000.0f, 0});
    EXPECT_EQ(TextsOf("0").size(), 1u);
    DisplayPoint tick3;
    // The A320 form prints the 0 but rests its needle at dial value 10. That is what its table
    // gives for 300, not the 0 it gives for a reading of 0.
    a320.GetDial().ValueToRimPoint(10, tick3);
    ASSERT_EQ(Needles().size(), 1u);
    EXPECT_EQ(Needles()[0].to, tick3);
}

TEST_F(ApuGaugesTest, EgtLimitZone)
{
    struct Case {
        float limit;
        double angle; // -1: none
    };
    // The zone runs from 100 degrees to the limit's angle. For 300 the table gives 96, which lies
    // before the start, so the arc ends at 101 instead. 1100 still draws a zone, and 1100.1 is
    // already too high for one.
    for (const Case& c : {Case{600, 192}, Case{300, 101}, Case{1100, 110}, Case{1100.1f, -1}}) {
        rec.Clear();
        egt.Update({500.0f, 0, c.limit, 0});
        const auto arcs = RedArcs();
        ASSERT_EQ(arcs.size(), c.angle < 0 ? 0u : 1u) << c.limit;
        if (c.angle >= 0) {
            EXPECT_EQ(arcs[0]->points[0], Ring(100)) << c.limit;
            EXPECT_EQ(arcs[0]->points[1], Ring(c.angle)) << c.limit;
        }
    }
}

TEST_F(ApuGaugesTest, A320LimitBandAndCautionMark)
{
    a320.Update({500.0f, 0, 800.0f, 0});
    const auto arcs = RedArcs();
    ASSERT_FALSE(arcs.empty());
    // Counter-clockwise from 100 to the limit's 180 degrees.
    bool found = false;
    // The band consists of more than one red arc, so the wanted one is searched for rather than
    // expected at a fixed index.
    for (const DcRecord* a : arcs) {
        found = found || (a->points[0] == Ring(100) && a->points[1] == Ring(180));
    }
    EXPECT_TRUE(found);
    // 767 degrees C: between 750 (195) and 800 (180).
    const double c = 195 + (767.0 - 750.0) / 50.0 * (180 - 195);
    EXPECT_TRUE(HasSegment(Ring(c), Ring(c, 85), kAmber));
    rec.Clear();
    // A limit above 1100 takes away the caution mark together with the red band.
    a320.Update({500.0f, 0, 1100.5f, 0});
    EXPECT_TRUE(RedArcs().empty());
    EXPECT_TRUE(SegmentsIn(kAmber).empty());
}

// A320 EGT: needle colour by status, the value rounded down to 5, none for 6.
TEST_F(ApuGaugesTest, A320EgtStatusRules)
{
    struct Case {
        int status;
        int needle; // -1: none
        const char* text;
    };
    // Statuses 2, 3 and 6 keep the needle and lose the number; a null text means that neither 535
    // nor XX may appear. Status 1 is the reverse, with XX and no needle.
    const Case cases[] = {{0, static_cast<int>(kGreen), "535"}, {1, -1, "XX"},
                          {2, static_cast<int>(kGreen), nullptr}, {3, static_cast<int>(kGreen), nullptr},
                          {4, static_cast<int>(kAmber), "535"}, {5, static_cast<int>(kRed), "535"},
                          {6, static_cast<int>(kAmber), nullptr}};
    for (const Case& c : cases) {
        rec.Clear();
        // The limit of 2000 is above 1100, which keeps the red zone out of the picture.
        a320.Update({537.5f, c.status, 2000.0f, 0});
        const auto needles = Needles();
        ASSERT_EQ(needles.size(), c.needle < 0 ? 0u : 1u) << c.status;
        if (c.needle >= 0) {
            EXPECT_EQ(needles[0].pen.colour, static_cast<COLORREF>(c.needle)) << c.status;
        }
        if (c.text != nullptr) {
            EXPECT_EQ(TextsOf(c.text).size(), 1u) << c.status;
        } else {
            EXPECT_TRUE(TextsOf("535").empty() && TextsOf("XX").empty()) << c.status;
        }
    }
}

TEST_F(ApuGaugesTest, EgtShowsTenthsAndN1DoesNot)
{
    egt.Update({537.5f, 0, 2000.0f, 0});
    EXPECT_EQ(TextsOf("537").size(), 1u);
    EXPECT_EQ(TextsOf(".5").size(), 1u);
    n1.Update({95.5f, 0});
    EXPECT_EQ(TextsOf("95").size(), 1u);
    // The record is deliberately not cleared after the EGT update, so its .5 is still there. A
    // count that stays at one shows that N1 added no tenths for 95.5.
    EXPECT_TRUE(TextsOf(".5").size() == 1u);
}

// N1: needle by the status rule, value angle 1.875 degrees per percent.
TEST_F(ApuGaugesTest, N1StatusAndNeedle)
{
    n1.Update({0.0f, 0});
    DisplayPoint zero;
    n1.GetDial().ValueToRimPoint(0, zero);
    EXPECT_EQ(Needles().at(0).to, zero);
    rec.Clear();
    n1.Update({50.0f, 1});
    EXPECT_TRUE(Needles().empty());
    EXPECT_EQ(TextsOf("XX").at(0)->textColour, kAmber);
    // A failed N1 loses its needle and number, but the dial itself stays, with its red zone and
    // scale figures.
    EXPECT_EQ(RedArcs().size(), 1u);
    EXPECT_EQ(TextsOf("0").size(), 1u);
    EXPECT_EQ(TextsOf("10").size(), 1u);
    rec.Clear();
    // At 1.875 degrees per percent, 192 is a full turn of 360 degrees, so 200 lies beyond the
    // dial.
    n1.Update({200.0f, 0});
    EXPECT_EQ(Needles().at(0).pen.colour, kRed); // above the range of 192
}

TEST_F(ApuGaugesTest, N1RedZoneByForm)
{
    n1.Update({50.0f, 0});
    auto arcs = RedArcs();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->points[0], Ring(100));
    EXPECT_EQ(arcs[0]->points[1], Ring(125));
    rec.Clear();
    n1.UpdateA320({50.0f, 0});
    arcs = RedArcs();
    ASSERT_EQ(arcs.size(), 2u); // the band's outer and inner arcs
    EXPECT_EQ(arcs[0]->points[0], Ring(120));
    EXPECT_EQ(arcs[0]->points[1], Ring(135));
    rec.Clear();
    // UpdateA320 switches the gauge's form for good, and a later plain Update still draws the
    // two-arc band. Checking the first form again would need a new gauge.
    n1.Update({50.0f, 0}); // the A320 flag stays
    EXPECT_EQ(RedArcs().size(), 2u);
}

} // namespace
