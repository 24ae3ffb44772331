/*
 * Checks an item that shows two dials side by side with two labels between them. The fixture
 * places the item, hands it one shared setup and then clears the recording, so the tests see only
 * the calls of their own Update. Geometry is read through the getters, texts and colours from the
 * recorded calls.
 */
#include "ecam/items/TwinDial.h"

#include "EcamItemTestSupport.h"

#include <cmath>

namespace {

class TwinDialTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        setup.centreX1 = 10;
        setup.centreX2 = 30;
        setup.label1 = "OIL";
        setup.label2 = "QTY";
        setup.arc.max = 30;
        setup.arc.mark1Angle = 150;
        setup.arc.mark1Shown = true;
        setup.arc.mark1Colour = kAmber;
        setup.arc.bandStart = 90;
        setup.arc.bandEnd = 110;
        twin.SetPosition(Place(40, 20, 10, 10)); // (80, 80) .. (400, 240)
        twin.Setup(setup);
        rec.Clear();
    }
    TwinDialSetup setup;
    TwinDial twin;
};

TEST_F(TwinDialTest, DialsSitAtTheirCentresAndShareTheArcSetup)
{
    EXPECT_EQ(twin.GetDial(0).GetBoundingRect(), (DcRect{80, 80, 240, 240}));
    EXPECT_EQ(twin.GetDial(1).GetBoundingRect(), (DcRect{240, 80, 400, 240}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(twin.GetDial(i).IsBandShown());
        EXPECT_EQ(twin.GetDial(i).GetSetup().max, 30.0);
        // The cosine of 150 degrees is about -0.866, so 80 times it is -69.3, cut to -69 by the
        // cast, and the mark's outer end lies at y 91. The cast must stay on the product alone, as
        // truncation goes towards zero.
        EXPECT_EQ(twin.GetDial(i).GetMark(0).outer.y, 80 + 80 + static_cast<int>(80 * std::cos(150 * 3.141592653589793 / 180)));
    }
    EXPECT_EQ(twin.GetLabel1Point(), (DcPoint{240, 96}));
    EXPECT_EQ(twin.GetLabel2Point(), (DcPoint{240, 176}));
}

TEST_F(TwinDialTest, UpdateDrawsLabelsThenBothDials)
{
    twin.Update({12.0f, 0, 25.0f, 4});
    const auto texts = TextsOut();
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0]->text, "OIL");
    EXPECT_EQ(texts[0]->textColour, kWhite);
    EXPECT_EQ(texts[1]->text, "QTY");
    EXPECT_EQ(texts[1]->textColour, kCyan);
    EXPECT_EQ(TextsOf("12").at(0)->textColour, kGreen);
    EXPECT_EQ(TextsOf("25").at(0)->textColour, kAmber);
    EXPECT_EQ(twin.GetDial(1).GetValue(), 25.0f);
}

TEST_F(TwinDialTest, LongLabelIsCutToNineCharacters)
{
    setup.label1 = "ABCDEFGHIJKL";
    twin.Setup(setup);
    EXPECT_STREQ(twin.GetLabel1(), "ABCDEFGHI");
}

TEST_F(TwinDialTest, PlacingAgainMovesLabelsAndDialsFollowAtSetup)
{
    twin.SetPosition(Place(40, 20, 20, 10)); // 80 pixels to the right
    EXPECT_EQ(twin.GetLabel1Point().x, 320);
    // The label has already moved from 240 to 320, but the dial keeps its old left edge of 80
    // until Setup runs again.
    EXPECT_EQ(twin.GetDial(0).GetBoundingRect().left, 80);
    twin.Setup(setup);
    EXPECT_EQ(twin.GetDial(0).GetBoundingRect().left, 160);
}

} // namespace
