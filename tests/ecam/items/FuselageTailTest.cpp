/*
 * Checks the cabin outline with its zone temperatures, and the tail outline with its "RUD" label.
 * Cabin tests feed six distinct values through Update or UpdateA320 and compare the recorded
 * texts, lines, arcs and fills with positions computed from the placed box. The tail tests use the
 * plain base fixture and place their own item, because they need boxes of different heights.
 */
#include "ecam/items/SdFusalage.h"
#include "ecam/items/SdOutLine.h"

#include "EcamItemTestSupport.h"

#include <algorithm>

namespace {

// Box 400 x 200 pixels at (80, 80).
class SdFusalageTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        cabin.SetPosition(Place(50, 25, 10, 10));
        rec.Clear();
    }
    // Gives pair i the value 21 + i with status 0, so a text names its pair: "23" can only come
    // from pairs[2].
    static CabinZoneValues Values()
    {
        CabinZoneValues v;
        for (int i = 0; i < 6; ++i) {
            v.pairs[i] = {static_cast<float>(21 + i), 0};
        }
        return v;
    }
    // Keeps the recorded order, so comparing the result checks the drawing order as well as the
    // content.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const DcRecord* r : TextsOut()) {
            out.push_back(r->text);
        }
        return out;
    }
    SdFusalage cabin;
};

TEST_F(SdFusalageTest, A330FormShowsFourZonesAndSixValues)
{
    cabin.Update(Values());
    EXPECT_EQ(Texts(), (std::vector<std::string>{"CKPT", "MID", "FWD", "AFT", "21", "22", "23", "24", "25", "26"}));
    // Lines sit at fractions of the 400 x 200 box: y 96 is 80 + 8 % of 200, x 440 is 80 + 90 % of
    // 400.
    EXPECT_TRUE(HasSegment({140, 96}, {440, 96}, kWhite));    // top
    EXPECT_TRUE(HasSegment({112, 180}, {440, 180}, kWhite));  // floor
    EXPECT_TRUE(HasSegment({380, 140}, {380, 240}, kWhite));  // aft divider
    EXPECT_EQ(SegmentsIn(kBlack).size(), 2u);
    EXPECT_EQ(rec.Of(DcOp::Arc).size(), 2u);
    // The MID value sits in its 10 % box at (50 %, 28 %).
    const auto mid = TextsOf("23");
    ASSERT_EQ(mid.size(), 1u);
    EXPECT_GE(mid[0]->points[0].x, 280);
    EXPECT_EQ(mid[0]->points[0].y, 136);
    EXPECT_EQ(mid[0]->textColour, kGreen);
}

TEST_F(SdFusalageTest, StatusOneHidesOnlyThatValue)
{
    CabinZoneValues v = Values();
    // pairs[4] holds 25, so that text must vanish while its neighbour 26 and the seven white lines
    // stay.
    v.pairs[4].status = 1;
    cabin.Update(v);
    EXPECT_TRUE(TextsOf("25").empty());
    EXPECT_EQ(TextsOf("26").size(), 1u);
    EXPECT_EQ(SegmentsIn(kWhite).size(), 7u);
}

TEST_F(SdFusalageTest, A320FormShowsThreeZonesAndSkipsThirdValue)
{
    cabin.UpdateA320(Values());
    // "23", "25" and "26" are missing: this form uses pairs 0, 1 and 3, and it has no "MID" label.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"CKPT", "FWD", "AFT", "21", "22", "24"}));
    // The top line ends at 70 % of the width here, 360 instead of 440.
    EXPECT_TRUE(HasSegment({140, 96}, {360, 96}, kWhite));
    EXPECT_EQ(SegmentsIn(kWhite).size(), 4u);
    // The black cuts still run to 90 % of the box.
    EXPECT_TRUE(HasSegment({112, 184}, {440, 184}, kBlack));
}

TEST_F(SdFusalageTest, RightEndArcIsMaskedInTheMiddle)
{
    cabin.Update(Values());
    const auto fills = rec.Of(DcOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    // The arc spans y 96 to 240 and the fill y 126 to 210, which leaves 30 pixels of the curve at
    // either end. The fill starts at x 440, where the top and floor lines stop.
    EXPECT_EQ(fills[0]->rect, (DcRect{440, 126, 470, 210}));
    const auto arcs = rec.Of(DcOp::Arc);
    EXPECT_EQ(arcs[0]->rect, (DcRect{390, 96, 470, 240}));
    EXPECT_EQ(arcs[0]->points[0], (DcPoint{440, 240}));
    EXPECT_EQ(arcs[1]->rect, (DcRect{66, 120, 136, 180}));
}

// Box 80 x 160 pixels at (400, 400).
TEST_F(EcamItemTest, TailOutlineHasNoTopLineAndRudBelowTheInnerLines)
{
    SdOutLine tail;
    tail.SetPosition(Place(10, 20, 50, 50));
    rec.Clear();
    tail.DrawOutline();
    // Three lines on each side; the upper ends at x 420 and 460 are not joined.
    EXPECT_EQ(SegmentsIn(kWhite, 1).size(), 6u);
    EXPECT_TRUE(HasSegment({400, 560}, {400, 480}, kWhite));
    EXPECT_TRUE(HasSegment({400, 480}, {420, 400}, kWhite));
    EXPECT_TRUE(HasSegment({480, 480}, {460, 400}, kWhite));
    // The inner lines go a third of the width inwards, 80 / 3 = 26 after truncation, and rise 20
    // pixels.
    EXPECT_TRUE(HasSegment({400, 560}, {426, 540}, kWhite));
    EXPECT_TRUE(HasSegment({480, 560}, {454, 540}, kWhite));
    const auto rud = TextsOf("RUD");
    ASSERT_EQ(rud.size(), 1u);
    EXPECT_EQ(rud[0]->points[0].y, 520);
    EXPECT_EQ(rud[0]->textColour, kWhite);

    rec.Clear();
    tail.Draw(kAmber);
    // The colour passed to Draw reaches the six lines but not the label, which stays white.
    EXPECT_EQ(SegmentsIn(kAmber).size(), 6u);
    EXPECT_EQ(TextsOf("RUD")[0]->textColour, kWhite);
}

TEST_F(EcamItemTest, FlatTailOutlineRunsInnerLinesAndTextAlongTheBottom)
{
    SdOutLine tail;
    tail.SetPosition(Place(10, 0.5, 50, 50));   // 4 pixels high
    rec.Clear();
    tail.DrawOutline();
    // At 160 pixels of height the inner lines rise 20 and the text 40 above the bottom. With 4
    // pixels both rises are 0, so everything lands on y 404.
    EXPECT_TRUE(HasSegment({400, 404}, {426, 404}, kWhite));
    EXPECT_EQ(TextsOf("RUD")[0]->points[0].y, 404);
}

} // namespace
