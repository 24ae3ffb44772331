/*
 * Checks how engine value items turn a number and a status code into digits, colours, font size
 * and a grey backing. A test places an item, lets it draw, and then reads the recorded drawing
 * calls back from rec through TextsOf, TextsOut and GreyFills. The record keeps growing from one
 * draw to the next, so rec.Clear() has to come before a draw whose texts or fills are counted;
 * otherwise the results of the previous case would be found again.
 */
#include "ecam/items/DisplayEprFf.h"
#include "ecam/items/DisplayFf.h"
#include "ecam/items/DisplayFuelUsed.h"
#include "ecam/items/DisplayN2.h"
#include "ecam/items/DisplayN3.h"

#include "EcamItemTestSupport.h"

namespace {

class EngineValueItemsTest : public EcamItemTest {
protected:
    // Counts the recorded fills by brush colour, so a fill in another colour does not disturb the
    // expected 0 or 1.
    size_t GreyFills() const
    {
        size_t n = 0;
        for (const DcRecord* r : rec.Of(DcOp::FillRect)) {
            n += r->brush.colour == kGrey ? 1 : 0;
        }
        return n;
    }
};

// N2: grey up to its threshold, nothing below 2 (A330), "XX" for status 1 (A320).
TEST_F(EngineValueItemsTest, N2Background)
{
    DisplayN2 n2;
    n2.SetPosition(Place(10, 8, 10, 10));
    EXPECT_EQ(n2.GetGreyBox(), (DcRect{80, 80, 160, 115}));
    struct Case {
        bool a320;
        float value;
        int status;
        size_t grey;
        const char* text; // nullptr: nothing drawn at all
    };
    // The limits are inclusive: 36.0 is still grey in the A330 form and 36.1 is not, with 56.0 and
    // 56.1 as the A320 pair. A value of 1.0 is still shown by the A320 form, while 1.9 already
    // blanks the A330 one.
    const Case cases[] = {
        {false, 36.0f, 0, 1, "36"}, {false, 36.1f, 0, 0, "36"}, {false, 1.9f, 0, 0, nullptr},
        {false, 50.0f, 1, 0, nullptr}, {true, 56.0f, 0, 1, "56"}, {true, 56.1f, 0, 0, "56"},
        {true, 1.0f, 0, 1, "1"},       {true, 50.0f, 1, 0, "XX"}, {true, 50.0f, 6, 0, nullptr},
    };
    for (const Case& c : cases) {
        rec.Clear();
        if (c.a320) {
            n2.DrawN2A320(c.value, c.status);
        } else {
            n2.DrawN2(c.value, c.status);
        }
        EXPECT_EQ(GreyFills(), c.grey) << c.value << " " << c.status;
        // Rows without a text end here, because the checks below need a recorded text to look at.
        if (c.text == nullptr) {
            EXPECT_TRUE(TextsOut().empty()) << c.value;
            continue;
        }
        ASSERT_EQ(TextsOf(c.text).size(), 1u) << c.value;
        // The digits must carry the grey as their own background too, or they would cut a black
        // patch into the grey box.
        const COLORREF bk = c.grey ? kGrey : kBlack;
        EXPECT_EQ(TextsOf(c.text)[0]->bkColour, bk) << c.value;
        // A number is drawn as two texts, whole part and tenths, so 36.1 gives "36" plus one more.
        // "XX" has no tenths and is left out of this check.
        if (c.status == 0) {
            EXPECT_EQ(TextsOut().size(), 2u) << "with its tenths";
        }
    }
}

// Rounded fuel used: status -> colour; status 3 with small moves down in the small font.
TEST_F(EngineValueItemsTest, FuelUsedRoundedStatusColours)
{
    DisplayFuelUsed fu;
    fu.SetPosition(Place(10, 8, 10, 10));
    struct Case {
        int status;
        int colour; // -1: nothing
    };
    // The colours are cast to int so that -1 can stand beside them for "nothing drawn".
    const Case cases[] = {{0, static_cast<int>(kGreen)}, {3, static_cast<int>(kGreen)}, {4, static_cast<int>(kAmber)},
                          {5, static_cast<int>(kRed)},   {1, -1}, {2, -1}, {6, -1}, {9, -1}};
    for (const Case& c : cases) {
        rec.Clear();
        fu.DrawRounded(87.9f, c.status, false);
        // 87.9 is expected as "87": the fraction is cut off, not rounded up to 88.
        const auto texts = TextsOf("87");
        ASSERT_EQ(texts.size(), c.colour < 0 ? 0u : 1u) << c.status;
        if (c.colour >= 0) {
            EXPECT_EQ(texts[0]->textColour, static_cast<COLORREF>(c.colour)) << c.status;
        }
    }
    rec.Clear();
    fu.DrawRounded(87.9f, 0, false);
    // Height of the normal form, the reference for the two draws that follow.
    const int y = TextsOut().at(0)->points[0].y;
    rec.Clear();
    fu.DrawRounded(87.9f, 3, true);
    EXPECT_EQ(TextsOut().at(0)->points[0].y, y + ctx.GetFontHeightDifference());
    rec.Clear();
    // The flag alone changes nothing: with status 0 the text stays at the normal height, so both
    // status 3 and the flag are needed for the small form.
    fu.DrawRounded(87.9f, 0, true);
    EXPECT_EQ(TextsOut().at(0)->points[0].y, y);

    // The small form is in the small font, the one of the fuel-flow unit.
    DisplayEprFf ff;
    ff.SetPosition(Place(20, 8, 10, 10));
    rec.Clear();
    ff.DrawFuelFlow(0.5f, 0);
    const int smallHeight = TextsOf("KG/H").at(0)->font.height;
    rec.Clear();
    fu.DrawRounded(87.9f, 3, true);
    EXPECT_EQ(TextsOut().at(0)->font.height, smallHeight);
    rec.Clear();
    fu.DrawRounded(87.9f, 3, false);
    EXPECT_NE(TextsOut().at(0)->font.height, smallHeight);
}

TEST_F(EngineValueItemsTest, FuelFlowLabelsAndSmallValues)
{
    DisplayEprFf ff;
    ff.SetPosition(Place(20, 8, 10, 10));
    // Below the display limit the label and the unit remain, which makes exactly two texts.
    ff.DrawFuelFlow(0.5f, 0);
    EXPECT_EQ(TextsOf("FF").size(), 1u);
    ASSERT_EQ(TextsOf("KG/H").size(), 1u);
    EXPECT_EQ(TextsOf("KG/H")[0]->textColour, kCyan);
    EXPECT_EQ(TextsOut().size(), 2u);
    // A flow of exactly 1 still shows no digits.
    rec.Clear();
    ff.DrawFuelFlow(1.0f, 0);
    EXPECT_EQ(TextsOut().size(), 2u);
    rec.Clear();
    ff.DrawFuelFlow(2400.0f, 1);
    EXPECT_EQ(TextsOf("XX").at(0)->textColour, kAmber);
    rec.Clear();
    ff.DrawFuelFlow(2400.7f, 0);
    EXPECT_EQ(TextsOf("2400").at(0)->textColour, kGreen);

    DisplayFf plain;
    plain.SetPosition(Place(20, 8, 10, 10));
    rec.Clear();
    // Unlike DisplayEprFf, this item does show a digit for 0.5, cut down to "0".
    plain.Draw(0.5f, 0);
    EXPECT_EQ(TextsOf("0").size(), 1u);
    DisplayFuelUsed used;
    used.SetPosition(Place(20, 8, 10, 10));
    rec.Clear();
    used.Draw(1234.5f, 4);
    EXPECT_EQ(TextsOf("1234").at(0)->textColour, kAmber);
}

TEST_F(EngineValueItemsTest, N3LabelAndFailedValue)
{
    DisplayN3 n3;
    n3.SetPosition(Place(20, 10, 10, 10));
    // Draw takes the label from the caller, whereas Update below supplies "N3" itself.
    n3.Draw(50.0f, 1, "N2");
    EXPECT_EQ(TextsOf("N2").size(), 1u);
    EXPECT_EQ(TextsOf("%").at(0)->textColour, kCyan);
    EXPECT_EQ(TextsOf("XX").at(0)->textColour, kAmber);
    rec.Clear();
    n3.Update(20.0f, 0);
    EXPECT_EQ(TextsOf("N3").size(), 1u);
    EXPECT_EQ(GreyFills(), 1u);
    EXPECT_EQ(TextsOf("20").at(0)->bkColour, kGrey);
    rec.Clear();
    n3.Update(1.5f, 0);
    EXPECT_EQ(TextsOut().size(), 2u); // label and "%" only
}

} // namespace
