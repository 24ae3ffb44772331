/*
 * Checks the hydraulic system letters and the flight control computer box, whose colours tell
 * whether a system is available. Both fixtures place their item in SetUp and then clear the
 * record, so a test sees just its own drawing. Expected positions are worked out from the placed
 * box and, for the letters, from the width of "B" measured in the same context.
 */
#include "ecam/items/FltCtlsSysId.h"
#include "ecam/items/SdFccBox.h"

#include "EcamItemTestSupport.h"

namespace {

// Box 40 x 16 pixels at (200, 100).
class FltCtlsSysIdTest : public EcamItemTest {
protected:
    // The base SetUp runs first because placing and measuring use the context it prepares.
    // Clearing comes last, so that nothing recorded on the way counts as output.
    void SetUp() override
    {
        EcamItemTest::SetUp();
        ids.SetPosition(Place(5, 2, 25, 12.5));
        // Measured instead of fixed, so the expected positions follow the font that is really
        // selected.
        cw = ctx.TextWidth(kFontLarge, "B");
        rec.Clear();
    }
    FltCtlsSysId ids;
    int cw = 0;
};

TEST_F(FltCtlsSysIdTest, CodeToLetterAndColourTable)
{
    // Upper case B, G and Y give green, and their lower case forms give the same capital in amber.
    // Other codes, the zero character included, become an amber "X".
    const struct {
        char code;
        const char* shown;
        COLORREF colour;
    } cases[] = {
        {'B', "B", kGreen}, {'G', "G", kGreen}, {'Y', "Y", kGreen}, {'b', "B", kAmber}, {'g', "G", kAmber},
        {'y', "Y", kAmber}, {'z', "X", kAmber}, {'A', "X", kAmber}, {'\0', "X", kAmber}, {'X', "X", kAmber},
    };
    for (const auto& c : cases) {
        rec.Clear();
        ids.DrawId(c.code);
        const auto texts = TextsOut();
        ASSERT_EQ(texts.size(), 1u) << c.code;
        // The code is printed as a number, since '\0' would be invisible in a failure message.
        EXPECT_EQ(texts[0]->text, c.shown) << int(c.code);
        EXPECT_EQ(texts[0]->textColour, c.colour) << int(c.code);
        EXPECT_EQ(texts[0]->bkColour, kGrey);
    }
}

TEST_F(FltCtlsSysIdTest, LettersStepByTheWidthOfB)
{
    // With a width of 0 the three letters would share one place and the pitch check would prove
    // nothing.
    ASSERT_GT(cw, 0);
    EXPECT_EQ(ids.GetLetterPitch(), cw);
    ids.DrawIds3('G', 'b', 'Y');
    const auto texts = TextsOut();
    ASSERT_EQ(texts.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        const int width = ctx.TextWidth(kFontLarge, texts[n]->text.c_str());
        // The left edge of the box is the centre of the first letter, not its start. Each letter
        // is centred on 200 + n * cw, so half of its own width is taken off.
        EXPECT_EQ(texts[n]->points[0], (DcPoint{200 + n * cw - width / 2, 100})) << n;
    }
    EXPECT_EQ(texts[1]->textColour, kAmber);
}

TEST_F(FltCtlsSysIdTest, StoredLetterDrawnAmberWhenSystemLost)
{
    // The count code is one less than the number of stored letters: 0 for one, 1 for two, 2 for
    // three.
    ids.SetSystem('G');
    EXPECT_EQ(ids.GetCountCode(), 0);
    // Both draws go into one record, so index 0 is the lost state and index 1 the available one.
    // The stored letter itself stays as it was.
    ids.DrawSystem(false);
    ids.DrawSystem(true);
    const auto texts = TextsOut();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "G");
    EXPECT_EQ(texts[0]->textColour, kAmber);
    EXPECT_EQ(texts[1]->textColour, kGreen);
    EXPECT_EQ(ids.SetSystems2('B', 'Y').GetCountCode(), 1);
    EXPECT_EQ(ids.SetSystems3('B', 'G', 'Y').GetCountCode(), 2);
    EXPECT_STREQ(ids.GetStoredLetters(), "BGY");
}

TEST_F(FltCtlsSysIdTest, FramedLettersFillAmberBoxOnlyForLostSystems)
{
    ids.DrawIds2Framed('G', 'Y', true, true);
    EXPECT_TRUE(rec.Of(DcOp::FillRect).empty());

    rec.Clear();
    // The fill follows the flag of each letter: the first is false and gets a box, the second is
    // true and gets none.
    ids.DrawIds2Framed('g', 'Y', false, true);
    const auto fills = rec.Of(DcOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    // With cw = 20, for example, box 0 runs from 182 to 205 and box 1 from 218 to 236, so the two
    // do not overlap.
    const DisplayRect box0{200 - cw + 2, 95, 200 + cw / 2 - 5, 128};
    EXPECT_EQ(ids.GetBox(0), box0);
    EXPECT_EQ(ids.GetBox(1), (DisplayRect{200 + cw - 2, 95, 200 + 2 * cw - 4, 128}));
    EXPECT_EQ(TextsOut().size(), 2u);
}

// Box 100 x 60 pixels at (400, 200).
class SdFccBoxTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        box.SetPosition(Place(12.5, 7.5, 50, 25));
        rec.Clear();
    }
    SdFccBox box;
};

TEST_F(SdFccBoxTest, OpenFrameAndTextsBelowTopBySevenPercentOfWidth)
{
    // The drop of 7 is taken from the width, 7 % of 100; the same share of the height of 60 would
    // give only 4. The number starts at 85 % of the width.
    EXPECT_EQ(box.GetNumberPoint(), (DcPoint{485, 207}));
    EXPECT_EQ(box.GetNamePoint(), (DcPoint{400, 207}));
    box.Draw('1', true);
    const auto white = SegmentsIn(kWhite);
    // Bottom, right side and a stub of 10 pixels at the top right; the left side and the rest of
    // the top stay open.
    ASSERT_EQ(white.size(), 3u);
    EXPECT_TRUE(HasSegment({400, 260}, {500, 260}, kWhite));
    EXPECT_TRUE(HasSegment({500, 260}, {500, 200}, kWhite));
    EXPECT_TRUE(HasSegment({500, 200}, {490, 200}, kWhite));
}

TEST_F(SdFccBoxTest, HealthColourTable)
{
    // Frame and number change colour with the health flag, while the name is expected in white for
    // both rows.
    const struct {
        bool ok;
        COLORREF frame;
        COLORREF number;
    } cases[] = {{true, kWhite, kGreen}, {false, kAmber, kAmber}};
    for (const auto& c : cases) {
        rec.Clear();
        box.DrawNamed("PRIM", '2', c.ok);
        EXPECT_EQ(SegmentsIn(c.frame).size(), 3u);
        const auto number = TextsOf("2");
        ASSERT_EQ(number.size(), 1u);
        EXPECT_EQ(number[0]->textColour, c.number);
        EXPECT_EQ(number[0]->points[0], (DcPoint{485, 207}));
        const auto name = TextsOf("PRIM");
        ASSERT_EQ(name.size(), 1u);
        EXPECT_EQ(name[0]->textColour, kWhite);
        EXPECT_EQ(name[0]->points[0], (DcPoint{400, 207}));
    }
}

} // namespace
