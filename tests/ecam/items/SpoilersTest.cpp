/*
 * Checks two items, a row of spoiler symbols and an APU bleed block, through their computed layout
 * and the lines and texts they record. For the row, the tests set the count or form first, then
 * place it, then pass a list of states in which the position in the list selects the symbol. For
 * the bleed block, the fixture places the item and clears the recorder, and the tests compare a
 * form that ignores the status with one that obeys it.
 */
#include "ecam/items/ApuBleed.h"
#include "ecam/items/Spoilers.h"

#include "EcamItemTestSupport.h"

#include <vector>

namespace {

class SpoilersTest : public EcamItemTest {
protected:
    // Box (0, 300)-(400, 400): half-width 200, height 100.
    void PlaceRow(Spoilers& row) { row.SetPosition(Place(50, 12.5, 0, 37.5)); }
};

TEST_F(SpoilersTest, CountIsLimited)
{
    // The count is held between 2 and 20: 25 becomes 20, and both 1 and -4 become 2.
    const std::pair<int, int> cases[] = {{1, 2}, {2, 2}, {12, 12}, {20, 20}, {25, 20}, {-4, 2}};
    for (const auto& [n, count] : cases) {
        Spoilers row;
        row.SetCount(n);
        EXPECT_EQ(row.GetRow().GetCount(), count) << n;
    }
}

TEST_F(SpoilersTest, TwelveRiseToTheMiddleWithFixedNumbers)
{
    Spoilers row;
    PlaceRow(row);
    const DisplaySpoilers& r = row.GetRow();
    // 400 pixels over 12 symbols is 33.3, cut to 33, so the last symbol starts at 11 * 33 = 363.
    EXPECT_EQ(r.GetXStep(), 33);
    EXPECT_EQ(r.GetYStep(), 10); // (100 - 40) / 6
    EXPECT_EQ(r.GetPen(), 3);
    const int numbers[] = {6, 5, 4, 3, 2, 1, 1, 2, 3, 4, 5, 6};
    const int ys[] = {400, 390, 380, 370, 360, 350, 350, 360, 370, 380, 390, 400};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(r.GetElement(i).GetSetup().number, numbers[i]) << i;
        EXPECT_EQ(r.GetElement(i).GetSetup().y, ys[i]) << i;
        EXPECT_EQ(r.GetElement(i).GetSetup().x, i * 33) << i;
        EXPECT_EQ(r.GetElement(i).GetSetup().width, 21);
    }
}

TEST_F(SpoilersTest, OddCountEndsBelowTheBottom)
{
    Spoilers row;
    row.SetCount(5);
    PlaceRow(row);
    const DisplaySpoilers& r = row.GetRow();
    const int step = r.GetYStep();
    EXPECT_EQ(r.GetElement(1).GetSetup().y, 400 - step);
    // This comes to 400 + step, one step lower than the box's bottom edge at 400, because the
    // right side has one symbol more than the left.
    EXPECT_EQ(r.GetElement(4).GetSetup().y, 400 - step + 2 * step);
}

TEST_F(SpoilersTest, StatesGiveColours)
{
    Spoilers row;
    PlaceRow(row);
    rec.Clear();
    const std::vector<int> states = {0, 1, 2, 3, 7};
    row.Update(states); // five states: five symbols, whatever the count
    const auto base = [&](int i) {
        const SpoilerSetup& s = row.GetRow().GetElement(i).GetSetup();
        // A base lies one pixel above the symbol's y and is one pixel short at either end. Symbol
        // 0, at x 0, y 400 and width 21, gives (1, 399) to (20, 399).
        return std::pair<DcPoint, DcPoint>{{s.x + 1, s.y - 1}, {s.x + s.width - 1, s.y - 1}};
    };
    EXPECT_TRUE(HasSegment(base(0).first, base(0).second, kGreen));
    EXPECT_TRUE(HasSegment(base(2).first, base(2).second, kAmber));
    EXPECT_TRUE(HasSegment(base(4).first, base(4).second, kGreen));
    const SpoilerSetup& five = row.GetRow().GetElement(5).GetSetup();
    // The sixth symbol exists in the row but got no state, so its base must be missing.
    EXPECT_FALSE(HasSegment({five.x + 1, five.y - 1}, {five.x + five.width - 1, five.y - 1}, kGreen));
    // Green triangle for 0, amber for 3, amber number 4 for the failed third spoiler.
    EXPECT_EQ(SegmentsIn(kGreen).size(), 4u + 3u); // bases 0, 1, 3, 4 and the triangle of 0
    EXPECT_EQ(SegmentsIn(kAmber).size(), 1u + 3u);            // base 2 and the triangle of 3
    // Symbol 2 carries the fixed number 4. Symbol 9 carries it too, but lies past the five states,
    // so one text is expected.
    ASSERT_EQ(TextsOf("4").size(), 1u);
    EXPECT_EQ(TextsOf("4")[0]->textColour, kAmber);
}

TEST_F(SpoilersTest, NumberedFormShowsIndexNumbersAndArrows)
{
    Spoilers row;
    row.SetNumberedForm();
    PlaceRow(row);
    rec.Clear();
    const std::vector<int> failed(12, 2);
    row.UpdateA320(failed);
    // The split is uneven: the first five count down from 5 to 1 and the other seven count up from
    // 1 to 7, so index 5 is 1 and index 11 is 7.
    const char* expected[] = {"5", "4", "3", "2", "1", "1", "2", "3", "4", "5", "6", "7"};
    const auto texts = TextsOut();
    ASSERT_EQ(texts.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(texts[i]->text, expected[i]) << i;
    }
    rec.Clear();
    const int extended[1] = {0};
    row.Update(extended);
    const SpoilerSetup& s = row.GetRow().GetElement(0).GetSetup();
    const int cx = s.x + s.width / 2;
    // In this form state 0 draws an arrow: a shaft up the middle of the symbol, and a head stroke
    // that falls 6 pixels over 3 to the right.
    EXPECT_TRUE(HasSegment({cx, s.y - 1}, {cx, s.y - s.height}, kGreen));
    EXPECT_TRUE(HasSegment({cx, s.y - s.height}, {cx + 3, s.y - s.height + 6}, kGreen));
}

class ApuBleedTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        bleed.SetPosition(Place(20, 20, 10, 10));
        rec.Clear();
    }
    ApuBleed bleed;
};

TEST_F(ApuBleedTest, PressureInPsiTruncatedAndStatusOnlyInTheStatusForm)
{
    // 39.99 psi in pascals.
    bleed.Update(true, 39.99f / 0.00014503996f, 1);
    // 39.99 is cut to 39 and not rounded to 40. Status 1 is passed as well, yet the number stays.
    EXPECT_EQ(TextsOf("39").size(), 1u);
    EXPECT_EQ(TextsOf("BLEED").size(), 1u);
    EXPECT_EQ(TextsOf("PSI")[0]->textColour, kCyan);
    EXPECT_TRUE(TextsOf("XX").empty());
    const size_t withTriangle = SegmentsIn(kGreen).size();

    rec.Clear();
    bleed.UpdateWithStatus(true, 275790.0f, 1);
    ASSERT_EQ(TextsOf("XX").size(), 1u);
    EXPECT_EQ(TextsOf("XX")[0]->textColour, kAmber);
    EXPECT_TRUE(TextsOf("40").empty());
    EXPECT_TRUE(SegmentsIn(kWhite).empty());

    rec.Clear();
    bleed.UpdateWithStatus(false, 275790.0f, 0);
    // 275790 Pa times 0.00014503996 is just over 40, so truncation still gives 40. The same
    // pressure was hidden above by status 1.
    EXPECT_EQ(TextsOf("40").size(), 1u);
    EXPECT_LT(SegmentsIn(kGreen).size(), withTriangle); // no triangle nor upper duct
}

TEST_F(ApuBleedTest, MembersPlacedAroundTheItem)
{
    // Box below the middle: y = 10 + 10 + 2 = 22 % -> 176 px; valve 3 % below the top; triangle above.
    EXPECT_EQ(bleed.GetBox().GetFrame().top, 176);
    EXPECT_EQ(bleed.GetBox().GetFrame().left, 80);
    EXPECT_EQ(bleed.GetValve().GetBoundingRect().top, 104);
    EXPECT_EQ(bleed.GetValve().GetBoundingRect().left, 136);
    EXPECT_EQ(bleed.GetTriangle().GetBoundingRect().top, 40);
    EXPECT_EQ(bleed.GetTriangle().GetOrientation(), 0);
}

} // namespace
