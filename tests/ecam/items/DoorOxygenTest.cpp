/*
 * Checks two door symbols, a partial ellipse and an oxygen display through the shapes and texts
 * they record. The doors turn a state number into a colour or into an open or closed shape, and a
 * side number into left or right handed pixels. SetMirrored picks a second geometry that is taken
 * up only when the item is placed, so it must come before SetPosition. The ellipse test reads the
 * arc's two end points, and the oxygen tests find each text by its content.
 */
#include "ecam/items/DisplayOxygen.h"
#include "ecam/items/DisplayPartElipse.h"
#include "ecam/items/UDoor.h"

#include "EcamItemTestSupport.h"

namespace {

// Box 80 x 40 pixels at (400, 400).
class UDoorA330Test : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        door.SetPosition(Place(10, 5, 50, 50));
        rec.Clear();
    }
    UDoorA330 door;
};

TEST_F(UDoorA330Test, StateColourTable)
{
    const struct {
        int state;
        COLORREF colour;   // 0: nothing drawn
    } cases[] = {{0, kGreen}, {1, kRed}, {3, kRed}, {2, 0}, {4, 0}, {-1, 0}};
    for (const auto& c : cases) {
        rec.Clear();
        door.Draw(c.state);
        if (c.colour == 0) {
            EXPECT_TRUE(rec.Of(DcOp::LineTo).empty()) << c.state;
        } else {
            // Seven lines: the three sides of the triangle and four hatch lines.
            EXPECT_EQ(SegmentsIn(c.colour).size(), 7u) << c.state;
        }
    }
}

TEST_F(UDoorA330Test, SidesMirrorTheTriangleAndHatching)
{
    door.Draw(0);
    EXPECT_TRUE(HasSegment({400, 400}, {480, 400}, kGreen));
    EXPECT_TRUE(HasSegment({480, 400}, {480, 440}, kGreen));
    EXPECT_TRUE(HasSegment({400, 400}, {480, 440}, kGreen));
    // This hatch line ends on the diagonal: 16 of 80 pixels across is 8 of 40 down, so 408.
    EXPECT_TRUE(HasSegment({416, 400}, {416, 408}, kGreen));
    EXPECT_TRUE(HasSegment({464, 400}, {464, 430}, kGreen));

    rec.Clear();
    // The side is held to 0 or 1: 5 becomes 1 and, below, -1 becomes 0.
    door.SetSide(5).Draw(0);
    EXPECT_EQ(door.GetSide(), 1);
    EXPECT_TRUE(HasSegment({400, 400}, {400, 440}, kGreen));
    EXPECT_TRUE(HasSegment({480, 400}, {400, 440}, kGreen));
    EXPECT_TRUE(HasSegment({416, 400}, {416, 430}, kGreen));
    EXPECT_EQ(door.SetSide(-1).GetSide(), 0);
}

TEST_F(UDoorA330Test, SecondGeometryTakesEffectAtTheNextPlacement)
{
    door.SetMirrored();
    // Still the lower end of the first hatch line in the old geometry; the new one shows only
    // after the next SetPosition.
    EXPECT_EQ(door.GetHatchPoint(0, 0), (DcPoint{416, 408}));
    door.SetPosition(Place(10, 5, 50, 50));
    EXPECT_EQ(door.GetHatchPoint(0, 0), (DcPoint{408, 400}));
    EXPECT_EQ(door.GetHatchPoint(0, 3), (DcPoint{452, 426}));
    EXPECT_EQ(door.GetHatchPoint(1, 0), (DcPoint{408 + door.GetThinPenWidth(), 434}));
}

// Box 200 x 16 pixels at (400, 400).
class UDoorTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        door.SetPosition(Place(25, 2, 50, 50));
        rec.Clear();
    }
    UDoor door;
};

TEST_F(UDoorTest, StateTable)
{
    const struct {
        int state;
        bool open;
    } cases[] = {{0, false}, {2, false}, {1, true}, {3, true}, {7, true}};
    // Only 0 and 2 count as closed here; 7 is open like 1 and 3. The open leaf is amber whatever
    // colours are passed in, while hinge line and stub take the second colour in both states.
    for (const auto& c : cases) {
        rec.Clear();
        door.DrawInColours(kWhite, kCyan, c.state);
        EXPECT_EQ(HasSegment({600, 400}, {400, 400}, kWhite), !c.open) << c.state;
        EXPECT_EQ(HasSegment({550, 400}, {580, 484}, kAmber), c.open) << c.state;
        EXPECT_TRUE(HasSegment({566, 400}, {600, 400}, kCyan));   // hinge line
        EXPECT_TRUE(HasSegment({384, 400}, {400, 400}, kCyan));   // outer stub
        ASSERT_EQ(rec.Of(DcOp::Ellipse).size(), 1u);
        EXPECT_EQ(rec.Of(DcOp::Ellipse)[0]->rect, (DcRect{550, 392, 566, 408}));
    }
}

TEST_F(UDoorTest, SideOneAndSecondGeometry)
{
    // Side 1 mirrors x about the middle of the box at 500: 550 becomes 450, 580 becomes 420, 566
    // becomes 434 and the stub at 384 moves to 616.
    door.SetSide(1).Draw(1);
    EXPECT_TRUE(HasSegment({450, 400}, {420, 484}, kAmber));
    EXPECT_TRUE(HasSegment({434, 400}, {400, 400}, kWhite));
    EXPECT_TRUE(HasSegment({616, 400}, {600, 400}, kWhite));

    UDoor second;
    second.SetMirrored().SetSide(1);
    second.SetPosition(Place(25, 2, 50, 50));
    rec.Clear();
    second.Draw(0);
    EXPECT_TRUE(HasSegment({400, 400}, {600, 400}, kGreen));
    EXPECT_TRUE(HasSegment({616, 400}, {648, 400}, kWhite));
    EXPECT_EQ(SegmentsIn(kWhite).size(), 1u);   // no outer stub
    EXPECT_EQ(rec.Of(DcOp::Ellipse)[0]->rect, (DcRect{600, 392, 616, 408}));
}

TEST_F(EcamItemTest, PartEllipseCornerTable)
{
    DisplayPartElipse part;
    part.SetPosition(Place(10, 5, 50, 50));   // (400, 400)-(480, 440)
    // The rectangle stays the same; the end points choose the piece. With GDI's default
    // counter-clockwise direction, part 3 runs from bottom left to bottom right and is the lower
    // quarter, while part 2 goes the long way round from top left to top right. Both 4 and -1 give
    // the left quarter.
    const struct {
        int part;
        DcPoint start;
        DcPoint end;
    } cases[] = {
        {0, {480, 400}, {400, 440}}, {1, {480, 440}, {400, 400}}, {2, {400, 400}, {480, 400}},
        {3, {400, 440}, {480, 440}}, {4, {400, 400}, {400, 440}}, {-1, {400, 400}, {400, 440}},
    };
    for (const auto& c : cases) {
        rec.Clear();
        part.Draw(c.part, kWhite);
        const auto arcs = rec.Of(DcOp::Arc);
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_EQ(arcs[0]->rect, (DcRect{400, 400, 480, 440}));
        EXPECT_EQ(arcs[0]->points[0], c.start) << c.part;
        EXPECT_EQ(arcs[0]->points[1], c.end) << c.part;
    }
}

// Box 160 x 80 pixels at (400, 400).
TEST_F(EcamItemTest, OxygenStatusTable)
{
    DisplayOxygen oxy;
    oxy.SetPosition(Place(20, 10, 50, 50));
    const struct {
        int status;
        bool number;
        COLORREF title;
        bool regul;
    } cases[] = {
        {0, true, kWhite, false}, {4, true, kWhite, false}, {5, true, kWhite, true}, {6, true, kAmber, false},
        {3, true, kWhite, false}, {1, false, kWhite, false}, {2, false, kWhite, false}, {7, false, kWhite, false},
    };
    for (const auto& c : cases) {
        rec.Clear();
        oxy.Update({12410000.0f, c.status}, false, false);   // 1800 PSI
        // 12410000 Pa is about 1799.9 PSI, so cutting gives 1799 and rounding 1800; either is
        // accepted, but only one of them may appear.
        const auto number = TextsOf("1799");
        const auto number2 = TextsOf("1800");
        const size_t numbers = number.size() + number2.size();
        EXPECT_EQ(numbers, c.number ? 1u : 0u) << c.status;
        if (numbers) {
            EXPECT_EQ((number.empty() ? number2 : number)[0]->textColour, kGreen);
        }
        const auto title = TextsOf("CKPT OXY");
        ASSERT_EQ(title.size(), 1u);
        EXPECT_EQ(title[0]->textColour, c.title) << c.status;
        const auto regul = TextsOf("REGUL LO PR");
        EXPECT_EQ(regul.size(), c.regul ? 1u : 0u) << c.status;
        if (c.regul) {
            EXPECT_EQ(regul[0]->textColour, kAmber);
        }
        const auto psi = TextsOf("PSI");
        ASSERT_EQ(psi.size(), 1u);
        EXPECT_EQ(psi[0]->textColour, kCyan);
    }
}

TEST_F(EcamItemTest, OxygenZeroShowsZeroAndSmallOnlyForStatusThree)
{
    DisplayOxygen oxy;
    oxy.SetPosition(Place(20, 10, 50, 50));
    rec.Clear();
    oxy.Update({0.0f, 0}, true, false);
    auto zero = TextsOf("0");
    ASSERT_EQ(zero.size(), 1u);
    // 35 % of the 80-pixel box, through the child placement's arithmetic.
    EXPECT_EQ(zero[0]->points[0], (DcPoint{400, 427}));

    rec.Clear();
    oxy.Update({0.0f, 3}, true, false);
    // Fetched again, as the recorder was cleared. Status 3 moves the text 4 pixels right and 5
    // down from the place it has at status 0.
    zero = TextsOf("0");
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0]->points[0], (DcPoint{404, 432}));
}

} // namespace
