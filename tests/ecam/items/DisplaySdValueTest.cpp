/*
 * Checks a value item with an optional label by drawing numbers into a recorder. SetUp places the
 * item once; tests then set a label or format and call one of several draw methods, which differ
 * in whether the label is drawn, where it lands and which background, scale or font is used.
 * Placing the item again moves the label position back to the box corner but keeps the label text.
 */
#include "ecam/items/DisplaySdValue.h"

#include "EcamItemTestSupport.h"

#include <string>

namespace {

class DisplaySdValueTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        item.SetPosition(Place(10, 5, 20, 50)); // box (160, 400)-(240, 440)
        rec.Clear();
    }
    DisplaySdValue item;
};

TEST_F(DisplaySdValueTest, LayoutPlacesAnchorAtTopMiddleAndLabelAtTopRight)
{
    EXPECT_EQ(item.GetValueAnchor(), (DcPoint{200, 400}));
    EXPECT_EQ(item.GetLabelPosition(), (DcPoint{240, 400}));
    EXPECT_EQ(item.GetStyle(), 0x10);
}

TEST_F(DisplaySdValueTest, FormatBytesGiveStyleWord)
{
    struct Case {
        SdValueFormat format;
        int style;
    };
    // A nonzero second byte adds 0x40, the third picks 0x10 over 0x20, and the fourth adds 1. So
    // {9, 2, 3, 4} is 0x40 + 0x10 + 1 = 0x51, and the 9 adds nothing.
    const Case cases[] = {
        {{0, 0, 0, 0}, 0x20}, {{0, 1, 0, 0}, 0x60}, {{0, 0, 1, 0}, 0x10},
        {{0, 0, 1, 1}, 0x11}, {{9, 2, 3, 4}, 0x51},
    };
    for (const Case& c : cases) {
        item.SetFormat(c.format);
        EXPECT_EQ(item.GetStyle(), c.style);
    }
}

TEST_F(DisplaySdValueTest, StatusGivesColourOrNothingAndTheLabelAlways)
{
    item.SetLabel("PSI", {0, 0, 1, 0});
    struct Case {
        int status;
        bool shown;
        COLORREF colour;
    };
    const Case cases[] = {{0, true, kGreen}, {4, true, kAmber}, {5, true, kRed}, {1, false, 0},
                          {2, false, 0},     {3, false, 0},     {7, false, 0}};
    for (const Case& c : cases) {
        rec.Clear();
        item.Draw(42.0f, c.status);
        EXPECT_EQ(TextsOf("42").size(), c.shown ? 1u : 0u) << c.status;
        if (c.shown) {
            EXPECT_EQ(TextsOf("42")[0]->textColour, c.colour) << c.status;
        }
        ASSERT_EQ(TextsOf("PSI").size(), 1u) << c.status;
        EXPECT_EQ(TextsOf("PSI")[0]->textColour, kCyan);
    }
}

TEST_F(DisplaySdValueTest, DrawPutsTheLabelEightUnitsLowerThanDrawScaled)
{
    item.SetLabel("FT", {0, 0, 1, 0});
    item.Draw(1.0f, 0);
    ASSERT_EQ(TextsOf("FT").size(), 1u);
    EXPECT_EQ(TextsOf("FT")[0]->points[0], (DcPoint{240, 408}));
    rec.Clear();
    // 10 times the factor is 32.8, shown as 32: the value is scaled first and then cut.
    item.DrawScaled(10.0f, 0, 3.280839895);
    ASSERT_EQ(TextsOf("FT").size(), 1u);
    EXPECT_EQ(TextsOf("FT")[0]->points[0], (DcPoint{240, 400}));
    EXPECT_EQ(TextsOf("32").size(), 1u);
}

TEST_F(DisplaySdValueTest, LabelIsCutToNineAndSurvivesASecondPlacement)
{
    item.SetLabel("ABCDEFGHIJKL", {0, 1, 0, 1});
    EXPECT_EQ(std::string(item.GetLabel()), "ABCDEFGHI");
    item.SetLabelPosition(5, 6);
    item.SetPosition(Place(10, 5, 30, 50));
    // The label's format bytes would make 0x61 as a value style; 0x10 shows they do not end up
    // there.
    EXPECT_EQ(item.GetStyle(), 0x10);
    EXPECT_EQ(item.GetLabelPosition(), (DcPoint{320, 400}));
    EXPECT_TRUE(item.HasLabel());
    EXPECT_EQ(std::string(item.GetLabel()), "ABCDEFGHI");
}

TEST_F(DisplaySdValueTest, BackgroundReachesValueAndLabel)
{
    item.SetLabel("C", {0, 0, 1, 0});
    item.DrawOnBackground(12.0f, 0, kGrey);
    ASSERT_EQ(TextsOf("12").size(), 1u);
    EXPECT_EQ(TextsOf("12")[0]->bkColour, kGrey);
    ASSERT_EQ(TextsOf("C").size(), 1u);
    EXPECT_EQ(TextsOf("C")[0]->bkColour, kGrey);
    EXPECT_EQ(TextsOf("C")[0]->points[0], (DcPoint{240, 400}));
}

TEST_F(DisplaySdValueTest, ValueOnlyDrawsNoLabel)
{
    item.SetLabel("C", {0, 0, 1, 0});
    // Both draws land in one recording, told apart by their numbers: status 4 makes the 5 amber,
    // while DrawValue takes no status and draws green.
    item.DrawValueStyled(5.0f, 4);
    item.DrawValue(6.0f);
    EXPECT_TRUE(TextsOf("C").empty());
    ASSERT_EQ(TextsOf("6").size(), 1u);
    EXPECT_EQ(TextsOf("6")[0]->textColour, kGreen);
    EXPECT_EQ(TextsOf("5")[0]->textColour, kAmber);
}

TEST_F(DisplaySdValueTest, AltPositionIgnoresStoredFontAndDrawsAmberHalfFrame)
{
    item.SetFormat({0, 0, 0, 1}); // small, centred
    const int wLarge = ctx.TextWidth(kFontLarge, "88");
    const int wSmall = ctx.TextWidth(kFontSmall, "88");
    rec.Clear();
    item.DrawAtAltPosition(88.0f, 0, false);
    ASSERT_EQ(TextsOf("88").size(), 1u);
    // The width of the text tells which font was used: large here despite the small format, small
    // once the last argument is true.
    EXPECT_EQ(TextsOf("88")[0]->extent.cx, wLarge);
    EXPECT_TRUE(Segments().empty());

    rec.Clear();
    item.SetHalfFrame(true).DrawAtAltPosition(88.0f, 0, true);
    ASSERT_EQ(TextsOf("88").size(), 1u);
    EXPECT_EQ(TextsOf("88")[0]->extent.cx, wSmall);
    EXPECT_EQ(TextsOf("88")[0]->points[0].y, 405);
    EXPECT_FALSE(Segments().empty());
    for (const auto& s : Segments()) {
        EXPECT_EQ(s.pen.colour, kAmber);
    }
}

} // namespace
