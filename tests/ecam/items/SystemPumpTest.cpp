/*
 * Checks what two state-driven symbols draw: a pump, which is a frame with a bar or text inside,
 * and a PTU, which is an arc with lines on both sides and three triangles. Drawing takes a bare
 * state number, and the unlisted numbers tried here fall back to an amber picture. Pump positions
 * are worked out from the fixture's placement, while the PTU colour checks ask the object for its
 * own lines.
 */
#include "ecam/items/SdPtu.h"
#include "ecam/items/SystemPump.h"

#include "EcamItemTestSupport.h"

namespace {

class SystemPumpTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        pump.SetPosition(Place(10, 10, 10, 10)); // box (80, 80)-(160, 160)
        rec.Clear();
    }
    SystemPump pump;
};

// The box is 80 pixels square, so full bars cross it through 120 and short ones stop 20 pixels
// from each side. States 0, 12 and -3 give the same amber bar as state 5.
TEST_F(SystemPumpTest, StateGivesBarAndColour)
{
    const DisplayLine vertical{120, 80, 120, 160};
    const DisplayLine shortVertical{120, 100, 120, 140};
    const DisplayLine horizontal{80, 120, 160, 120};
    const DisplayLine shortHorizontal{100, 120, 140, 120};
    const DisplayLine diagonal{100, 140, 140, 100};
    const struct {
        int state;
        DisplayLine bar;
        COLORREF colour;
    } cases[] = {
        {1, vertical, kGreen},         {2, shortVertical, kGreen},    {3, horizontal, kGreen},
        {4, shortHorizontal, kGreen},  {5, shortHorizontal, kAmber},  {6, diagonal, kGreen},
        {8, diagonal, kGreen},         {10, diagonal, kGreen},        {0, shortHorizontal, kAmber},
        {12, shortHorizontal, kAmber}, {-3, shortHorizontal, kAmber},
    };
    for (const auto& c : cases) {
        rec.Clear();
        pump.Draw(c.state);
        EXPECT_TRUE(HasSegment({c.bar.x1, c.bar.y1}, {c.bar.x2, c.bar.y2}, c.colour)) << c.state;
        for (const auto& s : Segments()) {
            EXPECT_EQ(s.pen.colour, c.colour) << c.state;
        }
        EXPECT_EQ(Segments().size(), 5u) << c.state; // four sides and the bar
        EXPECT_TRUE(TextsOut().empty());
    }
}

// State 11 replaces the bar with text, leaving four frame sides in a thinner pen than state 1
// uses. UseThinPen carries over to later draws, so repeating state 1 then gives narrower strokes.
TEST_F(SystemPumpTest, LowStateIsAmberTextInAThinnerFrame)
{
    pump.Draw(1);
    const PenDesc barPen = Segments()[0].pen;
    rec.Clear();
    pump.Draw(11);
    ASSERT_EQ(TextsOf("LO").size(), 1u);
    EXPECT_EQ(TextsOf("LO")[0]->textColour, kAmber);
    EXPECT_EQ(TextsOf("LO")[0]->points[0], (DcPoint{120 - 12, 120 - 10}));
    ASSERT_EQ(Segments().size(), 4u);
    EXPECT_EQ(Segments()[0].pen.colour, kAmber);
    EXPECT_LT(Segments()[0].pen.width, barPen.width);

    pump.UseThinPen();
    rec.Clear();
    pump.Draw(1);
    EXPECT_EQ(Segments()[0].pen.width, Segments()[4].pen.width);
    EXPECT_LT(Segments()[0].pen.width, barPen.width);
}

class SdPtuTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        ptu.SetPosition(Place(40, 5, 10, 10)); // box (80, 80)-(400, 120)
        rec.Clear();
    }
    bool HasLine(int i, COLORREF colour) const
    {
        const DisplayLine l = ptu.GetLine(i);
        return HasSegment({l.x1, l.y1}, {l.x2, l.y2}, colour);
    }
    SdPtu ptu;
};

TEST_F(SdPtuTest, LayoutAroundTheArc)
{
    EXPECT_EQ(ptu.GetArcRect().left, 80 + 160 - 16);
    EXPECT_EQ(ptu.GetArcRect().right, 80 + 160 + 16);
    EXPECT_EQ(ptu.GetLine(0).x2, 80);
    EXPECT_EQ(ptu.GetLine(1).x2, 224);
    EXPECT_EQ(ptu.GetLine(2).x1, 256);
    EXPECT_EQ(ptu.GetLine(3).x2, 400);
    EXPECT_EQ(ptu.GetLine(0).y1, 100);
}

TEST_F(SdPtuTest, StateGivesTrianglesLinesAndColours)
{
    const struct {
        int state;
        int codes[3];
        bool outer;
        COLORREF colour;
        COLORREF text;
    } cases[] = {
        {1, {4, 4, 6}, false, kGreen, kWhite}, {2, {7, 7, 7}, true, kGreen, kWhite},
        {3, {5, 5, 5}, true, kGreen, kWhite},  {0, {4, 4, 6}, false, kAmber, kAmber},
        {9, {4, 4, 6}, false, kAmber, kAmber},
    };
    for (const auto& c : cases) {
        rec.Clear();
        ptu.Draw(c.state);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ptu.GetTriangle(i).GetOrientation(), c.codes[i]) << c.state;
        }
        EXPECT_EQ(HasLine(0, c.colour), c.outer) << c.state;
        EXPECT_EQ(HasLine(3, c.colour), c.outer) << c.state;
        EXPECT_TRUE(HasLine(1, c.colour)) << c.state;
        EXPECT_TRUE(HasLine(2, c.colour)) << c.state;
        ASSERT_EQ(TextsOf("PTU").size(), 1u);
        EXPECT_EQ(TextsOf("PTU")[0]->textColour, c.text);
        EXPECT_EQ(rec.Of(DcOp::Arc).size(), 1u);
    }
}

} // namespace
