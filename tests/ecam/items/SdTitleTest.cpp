/*
 * Checks where an SdTitle puts a page heading and how it paints it, by reading back the drawing
 * calls that reach the recorder rec. The fixture places the title first and clears rec afterwards,
 * so a test sees just what its own calls drew. Expected points start from the box corner (40, 16),
 * which is 5 % and 2 % of an 800-pixel page, and add the measured font height and text width.
 */
#include "ecam/items/SdTitle.h"

#include "EcamItemTestSupport.h"

namespace {

class SdTitleTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        title.SetPosition(Place(40, 10, 5, 2));
        rec.Clear();
    }
    SdTitle title;
};

TEST_F(SdTitleTest, LayoutPutsTitleAtBoxCornerAndSecondWordOneLineBelow)
{
    const int h = ctx.CharHeight(kFontTitle);
    ASSERT_GT(h, 0);
    EXPECT_EQ(title.GetTitleHeight(), h);
    EXPECT_EQ(title.GetTitlePoint().x, 40);
    EXPECT_EQ(title.GetTitlePoint().y, 16);
    EXPECT_EQ(title.GetSecondWordPoint().x, 40);
    // Integer arithmetic from left to right: with h = 22 the second word starts at 16 + 22 + 20 =
    // 58. The multiplication has to come first, as 10 / 11 alone is 0.
    EXPECT_EQ(title.GetSecondWordPoint().y, 16 + h + h * 10 / 11);
}

TEST_F(SdTitleTest, UnderlinedTitleDrawsTextAndLineTwoPixelsUnderIt)
{
    const int h = ctx.CharHeight(kFontTitle);
    const int w = ctx.TextWidth(kFontTitle, "HYD");
    rec.Clear();
    title.DrawTitle("HYD", true);
    const auto texts = TextsOut();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "HYD");
    EXPECT_EQ(texts[0]->points[0], (DcPoint{40, 16}));
    EXPECT_EQ(texts[0]->textColour, kWhite);
    EXPECT_EQ(texts[0]->bkColour, kBlack);
    const auto lines = Segments();
    ASSERT_EQ(lines.size(), 1u);
    const int y = 16 + h + 2;
    EXPECT_EQ(lines[0].from, (DcPoint{40, y}));
    EXPECT_EQ(lines[0].to.y, y);
    EXPECT_EQ(lines[0].to.x, 40 + w + 2);
    EXPECT_EQ(lines[0].pen.colour, kWhite);
}

TEST_F(SdTitleTest, PlainTitleHasNoLineAndFollowsColour)
{
    title.SetColour(kAmber).DrawTitle("ENGINE", false);
    const auto texts = TextsOut();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->textColour, kAmber);
    EXPECT_TRUE(Segments().empty());
}

TEST_F(SdTitleTest, TitlesOfOneCharacterOrNoneAreNotDrawn)
{
    // The cast gives the list a single element type; a bare nullptr would stop the type deduction.
    for (const char* t : {"", "A", static_cast<const char*>(nullptr)}) {
        title.DrawTitle(t, true);
        title.DrawTitle(t, false);
        title.DrawTitleAndSub(t, t);
    }
    EXPECT_TRUE(rec.Records().empty());
}

TEST_F(SdTitleTest, TitleAndSubDrawsBothUnderlinedOrFirstOnlyWhenSecondIsEmpty)
{
    title.DrawTitleAndSub("ELEC", "AC");
    auto texts = TextsOut();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "ELEC");
    EXPECT_EQ(texts[1]->text, "AC");
    EXPECT_EQ(texts[1]->points[0], title.GetSecondWordPoint());
    EXPECT_EQ(Segments().size(), 2u);

    rec.Clear();
    title.DrawTitleAndSub("ELEC", "");
    texts = TextsOut();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "ELEC");
    EXPECT_EQ(Segments().size(), 1u);
}

TEST_F(SdTitleTest, UnplacedTitleDrawsNothing)
{
    SdTitle loose;
    // The text is long enough to be drawn, so the empty record comes from the missing SetPosition
    // alone.
    loose.DrawTitle("CRUISE", true);
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace
