/*
 * Checks the basic text item: its layout, how format bytes become a style word, and what Draw,
 * DrawText and DrawOutline put on the display. SetText stores the text and its format, and Draw
 * later combines them with the colour it is given. DrawText takes its own text and style and
 * bypasses the stored ones. The fixture clears the record after placing the item, so the counted
 * texts and lines come from the test alone.
 */
#include "ecam/items/SdText.h"

#include "EcamItemTestSupport.h"

#include <string>

namespace {

class SdTextTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        item.SetPosition(Place(20, 5, 10, 50)); // box (80, 400)-(240, 440)
        rec.Clear();
    }
    SdText item;
};

TEST_F(SdTextTest, LayoutPutsAnchorAtBoxCornerAndUnderlineAlongBottom)
{
    EXPECT_EQ(item.GetTextAnchor(), (DcPoint{80, 400}));
    const DisplayLine u = item.GetUnderline();
    EXPECT_EQ(u.x1, 80);
    EXPECT_EQ(u.y1, 440);
    EXPECT_EQ(u.x2, 240);
    EXPECT_EQ(u.y2, 440);
}

TEST_F(SdTextTest, FreshItemDrawsNotSetWithoutUnderline)
{
    // The item has a place but no SetText call yet, so the built-in text appears, with neither box
    // nor underline.
    item.Draw(kGreen);
    const auto texts = TextsOut();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "NOT SET");
    EXPECT_EQ(texts[0]->points[0], (DcPoint{80, 400}));
    EXPECT_EQ(texts[0]->textColour, kGreen);
    EXPECT_EQ(texts[0]->bkColour, kBlack);
    EXPECT_TRUE(Segments().empty());
}

TEST_F(SdTextTest, FormatBytesGiveStyleWord)
{
    // The first byte selects 0x10 when set and 0x20 when not, the second adds 1 and the fourth
    // adds 4, so {0, 1, 0, 1} gives 0x25. Any non-zero byte counts as set: {7, 9, 0, 3} gives
    // 0x15.
    struct Case {
        SdTextFormat format;
        int style;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0x20},
        {{1, 0, 0, 0}, 0x10},
        {{1, 1, 0, 0}, 0x11},
        {{0, 1, 0, 1}, 0x25},
        {{7, 9, 0, 3}, 0x15},
        {{1, 0, 1, 0}, 0x10}, // the underline is not a style bit
    };
    for (const Case& c : cases) {
        // A new item for each row, so nothing stored by an earlier format can carry over.
        SdText t;
        t.SetText("PSI", c.format);
        EXPECT_EQ(t.GetStyle(), c.style) << int(c.format.large) << int(c.format.centred) << int(c.format.boxed);
    }
}

TEST_F(SdTextTest, StyleWordReachesTheDrawnText)
{
    // Small font, centred, boxed: the box is drawn in white round the centred text.
    const int w = ctx.TextWidth(kFontSmall, "CAB V/S");
    const int large = ctx.TextWidth(kFontLarge, "CAB V/S");
    rec.Clear();
    item.SetText("CAB V/S", {0, 1, 0, 1});
    item.Draw(kCyan);
    const auto texts = TextsOut();
    ASSERT_EQ(texts.size(), 1u);
    // The anchor becomes the centre of the text, so half of it lies to the left of the placed box.
    EXPECT_EQ(texts[0]->points[0].x, 80 - w / 2);
    EXPECT_EQ(texts[0]->textColour, kCyan);
    const auto lines = Segments();
    // Without this check an empty list would pass the loop below unnoticed.
    ASSERT_FALSE(lines.empty());
    for (const auto& s : lines) {
        EXPECT_EQ(s.pen.colour, kWhite);
    }

    // Large font left-aligned: the same text is wider and starts at the anchor.
    rec.Clear();
    item.SetText("CAB V/S", {1, 0, 0, 0});
    item.Draw(kWhite);
    ASSERT_EQ(TextsOut().size(), 1u);
    EXPECT_EQ(TextsOut()[0]->points[0].x, 80);
    EXPECT_GT(large, w);
    EXPECT_EQ(TextsOut()[0]->extent.cx, large);
    // The new format has replaced the old one, box included.
    EXPECT_TRUE(Segments().empty());
}

TEST_F(SdTextTest, LongTextIsCutTo23Characters)
{
    item.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ", {1, 0, 0, 0});
    // The letter W is the 23rd of the alphabet. The second call has exactly that length and must
    // come through whole.
    EXPECT_EQ(std::string(item.GetText()), "ABCDEFGHIJKLMNOPQRSTUVW");
    item.SetText("ABCDEFGHIJKLMNOPQRSTUVW", {1, 0, 0, 0});
    EXPECT_EQ(std::string(item.GetText()), "ABCDEFGHIJKLMNOPQRSTUVW");
}

TEST_F(SdTextTest, UnderlineIsWhiteThickAndSurvivesALaterSetText)
{
    item.SetText("BLEED", {1, 0, 1, 0});
    // A later format without the underline byte does not take the underline away, unlike the box,
    // which does go with the next SetText.
    item.SetText("BLEED", {1, 0, 0, 0});
    EXPECT_TRUE(item.HasUnderline());
    item.Draw(kGreen);
    const auto lines = Segments();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, (DcPoint{80, 440}));
    EXPECT_EQ(lines[0].to, (DcPoint{240, 440}));
    EXPECT_EQ(lines[0].pen.colour, kWhite);
    // The thick pen of a full-scale item.
    EXPECT_EQ(item.GetThickPenWidth(), 10);
    // Draws a reference line with the expected pen, to compare the complete pen and not just its
    // colour. It comes after the underline was read, so that the count of one still holds.
    ctx.DrawLine({0, 0, 1, 1}, item.GetThickPenWidth(), kWhite);
    EXPECT_EQ(lines[0].pen, Segments().back().pen);
}

TEST_F(SdTextTest, DrawTextUsesGivenTextAndStyleAndNeverTheUnderline)
{
    const int w = ctx.TextWidth(kFontSmall, "-250");
    rec.Clear();
    // Stores a large, underlined and boxed format on purpose; the small extent and the missing
    // lines below then show that none of it leaks into DrawText.
    item.SetText("STORED", {1, 0, 1, 1});
    item.DrawText("-250", kItemFont160, kGreen);
    const auto texts = TextsOut();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "-250");
    EXPECT_EQ(texts[0]->points[0], (DcPoint{80, 400}));
    EXPECT_EQ(texts[0]->extent.cx, w);
    EXPECT_TRUE(Segments().empty()); // neither underline nor the stored box
}

TEST_F(SdTextTest, OutlineIsTheRedBox)
{
    // The outline takes no colour argument and is expected in red, whatever text the item holds.
    item.DrawOutline();
    const auto lines = Segments();
    ASSERT_FALSE(lines.empty());
    for (const auto& s : lines) {
        EXPECT_EQ(s.pen.colour, kRed);
    }
}

} // namespace
