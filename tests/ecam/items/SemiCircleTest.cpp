/*
 * Checks the half-circle dial: where its ring, band, mark and number box land, how a value becomes
 * a needle angle, and which parts a status leaves visible. The fixture passes a setup through
 * SetArc, then places the dial and clears the recorder, and the tests call one of the update forms
 * and sort the recorded arcs, lines, fills and texts by pen and position. The order of SetArc and
 * SetPosition matters, because the needle scale is taken over at placement; the last test pins
 * this down.
 */
#include "ecam/items/SemiCircle.h"

#include "EcamItemTestSupport.h"

namespace {

// Placed at (80, 80) .. (240, 240): centre (160, 160), radius 80.
class SemiCircleTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        // Mark angles run from 6 o'clock through 3 o'clock: 90 lands on the right end (240, 160),
        // and 180 on the top (160, 80).
        setup.mark1Angle = 90;
        setup.mark1Shown = true;
        setup.mark1Colour = kAmber;
        setup.bandStart = 120;
        setup.bandEnd = 100;
        setup.centred = true;
        dial.SetArc(setup);
        dial.SetPosition(Place(20, 20, 10, 10));
        rec.Clear();
    }
    std::vector<const DcRecord*> Arcs() const { return rec.Of(DcOp::Arc); }
    // Picks needles out of all recorded lines by pen width 3 and a start at the dial centre. The
    // mark and the pointer start near the ring instead, so neither is mistaken for a needle.
    std::vector<Segment> NeedleLines() const
    {
        std::vector<Segment> out;
        for (const Segment& s : Segments()) {
            if (s.pen.width == 3 && s.from == DcPoint{160, 160}) {
                out.push_back(s);
            }
        }
        return out;
    }
    SemiCircleSetup setup;
    SemiCircle dial;
};

TEST_F(SemiCircleTest, LayoutPlacesRingBandMarksBoxAndAnchor)
{
    EXPECT_EQ(dial.GetRadius(), 80);
    EXPECT_EQ(dial.GetValueAnchor(), (DcPoint{160, 144}));
    EXPECT_EQ(dial.GetCentreBox(), (DcRect{130, 142, 190, 178}));
    EXPECT_EQ(dial.GetMark(0).outer, (DcPoint{240, 160}));
    EXPECT_EQ(dial.GetMark(0).inner, (DcPoint{232, 160}));
    EXPECT_TRUE(dial.IsBandShown());
    EXPECT_EQ(dial.GetValueFlags(), 0x11);
}

// Value -> needle: half the clamped value over the range, from 9 o'clock.
TEST_F(SemiCircleTest, NeedleCoversTheHalfCircleAndStopsAtTheEnds)
{
    struct Case {
        float value;
        DcPoint tip;
    };
    // With the range 0 to 100, a value of 50 is half the sweep and points straight up to (160,
    // 80). 150 and -20 lie outside the range and stop at the right and left ends.
    const Case cases[] = {{0, {80, 160}}, {50, {160, 80}}, {100, {240, 160}}, {150, {240, 160}}, {-20, {80, 160}}};
    for (const Case& c : cases) {
        rec.Clear();
        dial.Update(c.value, 0);
        const auto needles = NeedleLines();
        ASSERT_EQ(needles.size(), 1u) << c.value;
        EXPECT_EQ(needles[0].to, c.tip) << c.value;
        EXPECT_EQ(needles[0].pen.colour, kGreen);
    }
    // The number keeps the unclamped value.
    EXPECT_EQ(dial.GetValue(), -20.0f);
    // Relies on -20 being the last case, since the recorder still holds that drawing.
    EXPECT_EQ(TextsOf("-20").size(), 1u);
}

// Status -> ring colour, needle, value colour.
TEST_F(SemiCircleTest, StatusDecidesRingNeedleAndValue)
{
    struct Case {
        int status;
        COLORREF ring;
        bool needle;
        bool value;
        COLORREF valueColour;
    };
    // A colour of 0 marks cases where no text colour is compared: for 1, 2 and 3 the number is not
    // drawn, and for 6 it is drawn with its colour left open. Status 5 is the one that keeps the
    // number but drops the needle.
    const Case cases[] = {
        {0, kWhite, true, true, kGreen}, {1, kAmber, false, false, 0}, {2, kAmber, false, false, 0},
        {3, kAmber, false, false, 0},    {4, kAmber, true, true, kAmber}, {5, kAmber, false, true, kRed},
        {6, kAmber, true, true, 0},
    };
    for (const Case& c : cases) {
        rec.Clear();
        dial.Update(42, c.status);
        const auto arcs = Arcs();
        ASSERT_EQ(arcs.size(), 2u) << c.status;
        EXPECT_EQ(arcs[0]->pen.colour, c.ring) << c.status;
        EXPECT_EQ(arcs[0]->points[0], (DcPoint{239, 166}));
        EXPECT_EQ(arcs[1]->pen.colour, kRed);
        EXPECT_EQ(NeedleLines().size(), c.needle ? 1u : 0u) << c.status;
        const auto texts = TextsOf("42");
        ASSERT_EQ(texts.size(), c.value ? 1u : 0u) << c.status;
        if (c.value && c.status != 6) {
            EXPECT_EQ(texts[0]->textColour, c.valueColour) << c.status;
        }
        EXPECT_EQ(rec.Of(DcOp::FillRect).size(), 1u);
        // Exactly one amber line also shows that the needle does not turn amber in status 4,
        // although ring and number do.
        EXPECT_EQ(SegmentsIn(kAmber).size(), 1u) << "mark";
    }
}

TEST_F(SemiCircleTest, PointerIsDrawnForEveryStatusButFive)
{
    setup.pointer = true;
    dial.SetArc(setup);
    dial.SetPosition(Place(20, 20, 10, 10));
    for (int status : {0, 1, 2, 3, 5}) {
        rec.Clear();
        dial.Update(100, status);
        const auto pointers = SegmentsIn(kGreen);
        ASSERT_EQ(pointers.size(), status == 5 ? 0u : 1u) << status;
        if (status != 5) {
            // For 100 the pointer lies across the ring at its right end, 12 pixels to either side
            // of x = 240.
            EXPECT_EQ(pointers[0].from, (DcPoint{228, 160}));
            EXPECT_EQ(pointers[0].to, (DcPoint{252, 160}));
        }
        EXPECT_TRUE(NeedleLines().empty());
    }
}

TEST_F(SemiCircleTest, NarrowBandIsNotShown)
{
    setup.bandStart = 100;
    // A span of 0.9 hides the band, while the fixture's span of 20 shows it. Only the ring's arc
    // is left.
    setup.bandEnd = 100.9;
    dial.SetArc(setup);
    EXPECT_FALSE(dial.IsBandShown());
    dial.Update(10, 0);
    EXPECT_EQ(Arcs().size(), 1u);
}

TEST_F(SemiCircleTest, HiddenValueStillFillsTheCentreBox)
{
    dial.HideValue().Update(42, 0);
    EXPECT_TRUE(TextsOut().empty());
    const auto fills = rec.Of(DcOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->rect, dial.GetCentreBox());
}

TEST_F(SemiCircleTest, ClampedFormsStoreTheClampedValueAndChooseColours)
{
    // The limits passed here are 0 and 60, so 80 is stored as 60, unlike Update, which keeps the
    // value it was given.
    dial.UpdateClampedFill(80, 0, 0, 60, kGrey);
    EXPECT_EQ(dial.GetValue(), 60.0f);
    EXPECT_EQ(rec.Of(DcOp::FillRect).at(0)->brush.colour, kGrey);

    rec.Clear();
    dial.UpdateNeedleColour(100, 4, 0, 100, kCyan);
    // Status 4 gives an amber ring in Update, but this form keeps it white and takes the needle
    // colour from the caller.
    EXPECT_EQ(Arcs().at(0)->pen.colour, kWhite);
    const auto needles = NeedleLines();
    ASSERT_EQ(needles.size(), 1u);
    EXPECT_EQ(needles[0].pen.colour, kCyan);
    EXPECT_EQ(needles[0].to, (DcPoint{240, 160}));
}

TEST_F(SemiCircleTest, SetArcAfterPlacementKeepsTheOldNeedleScale)
{
    setup.max = 200;
    setup.mark1Angle = 180;
    setup.boxed = true;
    dial.SetArc(setup);
    EXPECT_EQ(dial.GetMark(0).outer, (DcPoint{160, 80}));
    EXPECT_EQ(dial.GetValueFlags(), 0x15);
    dial.Update(100, 0);
    EXPECT_EQ(NeedleLines().at(0).to, (DcPoint{240, 160})); // still 0..100
    dial.SetPosition(Place(20, 20, 10, 10));
    // Without this the first needle would still be at index 0. On the new scale 100 of 200 is half
    // the sweep, so the needle points to the top.
    rec.Clear();
    dial.Update(100, 0);
    EXPECT_EQ(NeedleLines().at(0).to, (DcPoint{160, 80}));
}

} // namespace
