/*
 * Tests how CTextBox lays out and draws a text around an anchor point. The fixture puts the anchor
 * at (100, 50); the tests then set or draw texts and check both the geometry the box reports and
 * the drawing operations held in rec. Two pieces of state matter: the rectangle worked out when a
 * text is set, and the text itself, which a later draw can replace without touching that
 * rectangle. Expected positions come from widths measured through ctx, not from fixed font
 * metrics.
 */
#include "support/ItemTestSupport.h"

#include "display/CTextBox.h"

#include <string>

namespace {

class TextBoxTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        box.SetPosition(Place(10, 5, 0, 0, 1.0, 100, 50));
        // Clearing comes last, so whatever placing the box records stays out of the counts in the
        // tests.
        rec.Clear();
    }
    CTextBox box;
};

} // namespace

TEST_F(TextBoxTest, AnchorAndDegreeSignFromThePlacement)
{
    EXPECT_EQ(box.GetAnchor(), (DisplayPoint{100, 50}));
    const int wc = ctx.TextWidth(kFontSmall, "C");
    const int hc = ctx.TextHeight(kFontSmall, "C");
    ASSERT_GT(wc, 0);
    // Starts one letter width left of the anchor and is half a letter in size, rounded down: with
    // wc 9 and hc 15 it would run from (91, 50) to (95, 57).
    EXPECT_EQ(box.GetDegreeBox(), (DisplayRect{100 - wc, 50, 100 - wc + wc / 2, 50 + hc / 2}));
}

TEST_F(TextBoxTest, DrawsASpaceBeforeAnyText)
{
    const int half = ctx.TextWidth(kFontSmall, " ") / 2;
    rec.Clear();
    box.Draw(kGreen);
    const auto texts = rec.Of(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, " ");
    EXPECT_EQ(texts[0]->points.at(0).x, 100 - half);
    EXPECT_EQ(texts[0]->font.height, PointTenthsToHeight(160));
}

TEST_F(TextBoxTest, TextBoxIsTwoHalvesOfTheTextWidth)
{
    // Find texts of odd and even width; both boxes are 2 x (w / 2) wide.
    bool sawOdd = false;
    for (const char* text : {"1", "APU", "EGT", "N2", "GEN 1", "BLEED", "XX"}) {
        box.SetText(text, kFontLarge);
        const int w = ctx.TextWidth(kFontLarge, text);
        const int h = ctx.TextHeight(kFontLarge, text);
        sawOdd = sawOdd || (w % 2 == 1);
        // Integer division drops the odd pixel: a width of 7 gives 97 to 103, which is 6 wide and
        // still centred on x 100.
        EXPECT_EQ(box.GetTextBox(), (DisplayRect{100 - w / 2, 50, 100 + w / 2, 50 + h})) << text;
        EXPECT_EQ(box.GetBoxLeft(), 100 - w / 2);
        EXPECT_EQ(box.GetBoxTop(), 50);
    }
    // With even widths alone, w and 2 x (w / 2) are equal and the loop could not tell them apart.
    EXPECT_TRUE(sawOdd);
}

TEST_F(TextBoxTest, BoxedOutlineKeepsTheSizeOfTheTextSet)
{
    box.SetText("AB", kFontLarge);
    const DisplayRect set = box.GetTextBox();
    // Replaces the text but not the rectangle, so the outline drawn below must still match the one
    // saved in set.
    box.DrawText("ABCDEFGH", kWhite);
    rec.Clear();
    box.DrawBoxed(kWhite, 2, kAmber);
    EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"ABCDEFGH"}));
    const auto s = Segments();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].from, (DcPoint{set.left, set.top}));
    EXPECT_EQ(s[1].from, (DcPoint{set.right, set.top}));
    EXPECT_EQ(s[2].from, (DcPoint{set.right, set.bottom}));
    EXPECT_EQ(s[0].pen, PenDesc::Solid(1, kAmber)); // width 2 draws 1 px
    EXPECT_EQ(Ops().front(), DcOp::TextOut);        // text first, then the box
}

TEST_F(TextBoxTest, FrameTextStandsInsideTheAnchorCorner)
{
    box.SetFont(kFontEcam);
    box.DrawInFrame("FRAMED", kCyan, 3, kWhite);
    const auto texts = rec.Of(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    // 6 right of and 2 below the anchor corner. The frame itself follows the placed area, 80 by 40
    // pixels.
    EXPECT_EQ(texts[0]->points.at(0), (DcPoint{106, 52}));
    EXPECT_EQ(texts[0]->textColour, kCyan);
    EXPECT_EQ(texts[0]->font.height, PointTenthsToHeight(200));
    const auto s = Segments();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].from, (DcPoint{100, 50}));
    EXPECT_EQ(s[1].from, (DcPoint{180, 50}));
    EXPECT_EQ(s[2].from, (DcPoint{180, 90}));
    EXPECT_EQ(s[0].pen, PenDesc::Solid(1, kWhite));
    EXPECT_STREQ(box.GetText(), "FRAMED");
}

TEST_F(TextBoxTest, CircledCIsAnEllipseLeftOfTheLetter)
{
    const int half = ctx.TextWidth(kFontSmall, "C") / 2;
    rec.Clear();
    box.DrawCircledC(kGreen);
    const auto ellipses = rec.Of(DcOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0]->rect, box.GetDegreeBox());
    EXPECT_EQ(ellipses[0]->pen, PenDesc::Solid(1, kGreen));
    const auto texts = rec.Of(DcOp::TextOut);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "C");
    EXPECT_EQ(texts[0]->points.at(0).x, 100 - half);
    EXPECT_EQ(Ops(), (std::vector<DcOp>{DcOp::Ellipse, DcOp::TextOut}));
}

TEST_F(TextBoxTest, LongTextsAreCutTo49Characters)
{
    const std::string longText(80, 'W');
    box.SetText(longText.c_str(), kFontSmall);
    EXPECT_EQ(std::string(box.GetText()), longText.substr(0, 49));
    box.DrawText(longText.c_str(), kGreen);
    EXPECT_EQ(rec.Texts().back(), longText.substr(0, 49));
    box.DrawText(nullptr, kGreen); // keeps the text
    EXPECT_EQ(rec.Texts().back(), longText.substr(0, 49));
}
