// The slat and flap indication of the A320-family E/WD.
#include "ecam/a320/A320Flap.h"

#include "support/ItemTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Drives one indicator, placed at a fixed spot, through its record and reads the result back from
// the recorded drawing calls. The item lives through a whole test, so consecutive draws share its
// state, while the recorder is emptied before each one.
class A320FlapTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // Placing must come before any drawing because it lays the pivots and the marks; the
        // recorder is cleared afterwards so that nothing from the placing is counted.
        flap.SetPosition(Place(31, 32, 66, 36));
        rec.Clear();
    }
    void Draw(const A320FlapRecord& r)
    {
        rec.Clear();
        flap.Update(r);
    }
    // Takes the flap angle first, then the slat angle, in degrees. Targets equal to the positions
    // keep the target symbols away, so the lines counted belong to the surfaces and their tracks,
    // and lever code 3 brings the text " 2". Tests change single fields of the returned record
    // afterwards.
    static A320FlapRecord Moving(float flapDegrees, float slatDegrees)
    {
        A320FlapRecord r;
        r.leverCode = 3;
        r.flap = r.flapTarget = flapDegrees;
        r.slat = r.slatTarget = slatDegrees;
        return r;
    }
    // Marks are told from other rectangles by their white brush. The pointers refer to the
    // recorder's entries, so use them before the next Draw clears it.
    std::vector<const DcRecord*> WhiteMarks() const
    {
        std::vector<const DcRecord*> out;
        for (const DcRecord* r : rec.Of(DcOp::Rectangle)) {
            if (r->brush.colour == kWhite) {
                out.push_back(r);
            }
        }
        return out;
    }
    COLORREF TextColour(const std::string& text) const
    {
        const auto texts = TextsOf(text);
        // A text drawn twice or not at all gives 0x123456, so comparing with a display colour also
        // checks that it was drawn exactly once.
        return texts.size() == 1 ? texts[0]->textColour : 0x123456;
    }

    A320Flap flap;
};

TEST_F(A320FlapTest, TablesInterpolateAndHoldTheirEnds)
{
    struct Case {
        double percent;
        double flapTrack, flapSymbol, slatTrack, slatSymbol;
    };
    // From 0 to 35 percent the slat track rises by 0.475 degrees per percent: at 30, -179 + 30 *
    // 0.475 = -164.75. The rows for -20 and 250 repeat those for 0 and 100, since the ends are
    // held rather than extrapolated. The flap track turns back near its end, 87 at 90 percent but
    // 88 at 100.
    const Case cases[] = {
        {0, 179, -93, -179, 93},        {30, 147, -108, -164.75, 94.5},   {35, 136, -122, -162.375, 94.75},
        {50, 110, -150, -155, 100},     {75, 92.5, -172.5, -138, 120},    {90, 87, -175, -118, 137.5},
        {100, 88, -175, -108, 145},     {-20, 179, -93, -179, 93},        {250, 88, -175, -108, 145},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(flap.FlapTrackAngle(c.percent), c.flapTrack, 1e-9) << c.percent;
        EXPECT_NEAR(flap.FlapSymbolAngle(c.percent), c.flapSymbol, 1e-9) << c.percent;
        EXPECT_NEAR(flap.SlatTrackAngle(c.percent), c.slatTrack, 1e-9) << c.percent;
        EXPECT_NEAR(flap.SlatSymbolAngle(c.percent), c.slatSymbol, 1e-9) << c.percent;
    }
}

// Detents in percent of travel; fit 11 has its own flaps; the marks are
// 6-unit squares on the tracks at the detents in force when placed.
TEST_F(A320FlapTest, DetentsByFitAndTheirMarks)
{
    struct Case {
        int fit;
        double travel;
        double flaps[4];
    };
    // Each percentage is a flap angle over the travel: of 40 degrees, 25, 37.5, 50 and 100 percent
    // are 10, 15, 20 and 40 degrees; of 25 degrees, 40, 56, 84 and 100 percent are 10, 14, 21 and
    // 25. Fit -1 gets the same detents as 10 and 12.
    const Case cases[] = {{10, 40.0, {25, 37.5, 50, 100}},
                          {11, 25.0, {40, 56, 84, 100}},
                          {12, 40.0, {25, 37.5, 50, 100}},
                          {-1, 40.0, {25, 37.5, 50, 100}}};
    // These are 18, 22, 22 and 27 degrees of a 27-degree slat travel, about 66.7, 81.5, 81.5 and
    // 100 percent, the same for each fit tested.
    const double slats[4] = {100.0 * 18 / 27, 100.0 * 22 / 27, 100.0 * 22 / 27, 100.0};
    for (const Case& c : cases) {
        A320Flap item;
        // The fit has to be set first, because placing computes the marks from the detents known
        // by then.
        item.SetAircraftFit(c.fit);
        item.SetPosition(Place(31, 32, 66, 36));
        EXPECT_EQ(item.GetFlapTravel(), c.travel) << c.fit;
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(item.GetFlapDetent(k), c.flaps[k], 1e-9) << c.fit << " " << k;
            EXPECT_NEAR(item.GetSlatDetent(k), slats[k], 1e-9) << c.fit << " " << k;
            const struct {
                const A320Flap::Surface& s;
                double angle;
            } surfaces[] = {{item.GetFlap(), item.FlapTrackAngle(c.flaps[k])},
                            {item.GetSlat(), item.SlatTrackAngle(slats[k])}};
            for (const auto& s : surfaces) {
                // Angle 0 points straight down the screen, since the sine goes to x and the cosine
                // to y. The offset is cut towards zero before the pivot is added; rounding it
                // would shift some marks by a unit. At 50 percent the flap angle is 110: 83 * sin
                // = 77.99 gives 77 and 83 * cos = -28.39 gives -28, so from the pivot (694, 472)
                // the centre is (771, 444).
                const double a = s.angle * M_PI / 180.0;
                const int x = s.s.pivot.x + static_cast<int>(83 * std::sin(a));
                const int y = s.s.pivot.y + static_cast<int>(83 * std::cos(a));
                EXPECT_EQ(s.s.marks[k], (DisplayRect{x - 3, y - 3, x + 3, y + 3})) << c.fit << " " << k;
            }
        }
    }
    // Pivots on the item's box (248 x 256 at 528, 288).
    EXPECT_EQ(flap.GetSlat().pivot, (DisplayPoint{614, 472}));
    EXPECT_EQ(flap.GetFlap().pivot, (DisplayPoint{694, 472}));
}

TEST_F(A320FlapTest, BothRetractedShowOnlyTheWing)
{
    // Both angles are above zero but still count as retracted; 0.2 degrees of slat in the next
    // test is enough for the full display. The slat lock turns the slats amber, so the two symbols
    // can be counted apart, and its text must stay hidden here.
    A320FlapRecord r = Moving(0.05f, 0.09f);
    r.faults = A320Flap::kSlatLock;
    Draw(r);
    EXPECT_TRUE(rec.Of(DcOp::TextOut).empty());
    EXPECT_TRUE(WhiteMarks().empty());
    // Wing: both symbols in black, the outline, the grey body; then the two symbols.
    EXPECT_EQ(SegmentsIn(kBlack).size(), 6u);
    // The context draws light grey with its grey pen, blue with its cyan one.
    EXPECT_EQ(SegmentsIn(kGrey).size(), 4u);
    // A symbol is three lines, hence three per surface here and six for the two black ones above.
    EXPECT_EQ(SegmentsIn(kGreen).size(), 3u);
    EXPECT_EQ(SegmentsIn(kAmber).size(), 3u);
    const A320Flap::Surface& s = flap.GetSlat();
    const A320Flap::Surface& f = flap.GetFlap();
    EXPECT_TRUE(HasSegment(s.retracted[1], f.retracted[1], kGrey));
    EXPECT_TRUE(HasSegment(f.retracted[0], s.retracted[0], kGrey));
    const auto fills = rec.Of(DcOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->rect, (DcRect{s.retracted[0].x, s.retracted[1].y, f.retracted[0].x, s.retracted[0].y}));
}

TEST_F(A320FlapTest, SlatsMovingShowEverything)
{
    Draw(Moving(0.0f, 0.2f));
    // Seven and not eight: each surface has four detents, but two of the slat marks share one
    // place.
    EXPECT_EQ(WhiteMarks().size(), 7u);
    EXPECT_EQ(TextColour("FLAP"), kCyan);
    EXPECT_EQ(TextColour("S"), kGreen);
    EXPECT_EQ(TextColour("F"), kGreen);
    EXPECT_EQ(TextColour(" 2"), kGreen);
    // The flap track is one line of no length at the retracted vertex.
    const DisplayPoint q1 = flap.GetFlap().retracted[0];
    EXPECT_TRUE(HasSegment(q1, q1, kGreen));
}

// The track runs through the marks the symbol has passed; exactly 5 degrees
// has passed none. The second and third slat marks coincide.
TEST_F(A320FlapTest, TracksThroughThePassedMarks)
{
    struct Case {
        float flapDegrees, slatDegrees;
        size_t flapTrack, slatTrack; // lines
    };
    // Passing n separate marks gives n + 1 lines. At full travel the flap track runs from
    // retracted to mark 0, on to 1, on to 2 and then to the symbol, four lines; the slats have one
    // separate mark fewer and get three. The last row overshoots both travels and must count the
    // same.
    const Case cases[] = {{5.0f, 5.0f, 1, 1}, {40.0f, 27.0f, 4, 3}, {0.0f, 0.2f, 1, 1}, {60.0f, 40.0f, 4, 3}};
    for (const Case& c : cases) {
        A320FlapRecord r = Moving(c.flapDegrees, c.slatDegrees);
        r.faults = A320Flap::kSlatLock; // slats amber, flaps green
        Draw(r);
        // Three lines are the symbol itself and the rest is its track. The separate colours keep
        // either count free of the other surface's lines.
        EXPECT_EQ(SegmentsIn(kGreen).size(), 3 + c.flapTrack) << c.flapDegrees;
        EXPECT_EQ(SegmentsIn(kAmber).size(), 3 + c.slatTrack) << c.slatDegrees;
        // With no mark passed the first line runs straight to the symbol; otherwise it stops at
        // the bottom-right corner of the first mark.
        EXPECT_TRUE(HasSegment(flap.GetFlap().retracted[0],
                               c.flapTrack == 1 ? flap.GetFlap().last : DisplayPoint{flap.GetFlap().marks[0].right,
                                                                                      flap.GetFlap().marks[0].bottom},
                               kGreen))
            << c.flapDegrees;
    }
    // Full flaps: mark k's bottom-left to mark k + 1's bottom-right, then on to the symbol.
    Draw(Moving(40.0f, 27.0f));
    const A320Flap::Surface& f = flap.GetFlap();
    EXPECT_TRUE(HasSegment({f.marks[1].left, f.marks[1].bottom}, {f.marks[2].right, f.marks[2].bottom}, kGreen));
    EXPECT_TRUE(HasSegment({f.marks[2].right, f.marks[2].bottom}, f.last, kGreen));
    const A320Flap::Surface& s = flap.GetSlat();
    // The slat track joins bottom-right corners at both ends, whereas the flap track leaves a mark
    // at its bottom-left.
    EXPECT_TRUE(HasSegment({s.marks[0].right, s.marks[0].bottom}, {s.marks[1].right, s.marks[1].bottom}, kGreen));
    EXPECT_TRUE(HasSegment({s.marks[1].right, s.marks[1].bottom}, s.last, kGreen));
}

TEST_F(A320FlapTest, TargetsFromOneDegreeAway)
{
    struct Case {
        float flap, flapTarget, slat, slatTarget;
        size_t blue; // lines of the target symbols, drawn with the cyan pen
    };
    // The limit is inclusive: 10 against 9.01 is 0.99 away and draws nothing, 10 against 9 draws
    // the three lines of one symbol, and both surfaces away give six. A NaN target is drawn as if
    // it were away, although it has no distance.
    const Case cases[] = {{10.0f, 9.01f, 18.0f, 18.0f, 0}, {10.0f, 9.0f, 18.0f, 18.0f, 3},
                          {10.0f, 11.0f, 18.0f, 22.0f, 6}, {10.0f, 10.0f, 18.0f, 18.99f, 0},
                          {10.0f, NAN, 18.0f, 18.0f, 3}};
    for (const Case& c : cases) {
        A320FlapRecord r = Moving(c.flap, c.slat);
        r.flapTarget = c.flapTarget;
        r.slatTarget = c.slatTarget;
        Draw(r);
        EXPECT_EQ(SegmentsIn(kCyan).size(), c.blue) << c.flapTarget << " " << c.slatTarget;
    }
}

// Colours come from this draw's bits: no draw passes before a lock turns amber.
TEST_F(A320FlapTest, FaultBitsColourAndTexts)
{
    using F = A320Flap;
    struct Case {
        unsigned char bits;
        unsigned char flash;
        COLORREF flapColour, slatColour;
        std::string text;
        COLORREF textColour, flapLabel, s, f;
    };
    // The rows fix which bit wins. For the text, relief outranks the alpha lock, which outranks
    // the slat lock, which outranks the flap lock. The alpha lock also keeps the slats green
    // despite a slat lock or fault, yet the label S still turns amber for the fault. With flash at
    // 0 its text becomes eight blanks, while relief stays readable with either flash value.
    const Case cases[] = {
        {0, 0, kGreen, kGreen, " 2", kGreen, kCyan, kGreen, kGreen},
        {F::kFlapFault, 0, kAmber, kGreen, " 2", kGreen, kAmber, kGreen, kAmber},
        {F::kSlatFault, 0, kGreen, kAmber, " 2", kGreen, kCyan, kAmber, kGreen},
        {F::kFlapRelief, 1, kAmber, kGreen, "F RELIEF", kAmber, kCyan, kGreen, kGreen},
        {F::kSlatLock, 0, kGreen, kAmber, "S LOCKED", kAmber, kCyan, kGreen, kGreen},
        {F::kFlapLock, 0, kAmber, kGreen, "F LOCKED", kAmber, kCyan, kGreen, kGreen},
        {F::kAlphaLock | F::kSlatLock, 1, kGreen, kGreen, "A LOCKED", kCyan, kCyan, kGreen, kGreen},
        {F::kAlphaLock | F::kSlatLock, 0, kGreen, kGreen, "        ", kCyan, kCyan, kGreen, kGreen},
        {F::kAlphaLock | F::kSlatFault, 0, kGreen, kGreen, "        ", kCyan, kCyan, kAmber, kGreen},
        {F::kFlapRelief | F::kAlphaLock, 0, kAmber, kGreen, "F RELIEF", kAmber, kCyan, kGreen, kGreen},
        {F::kSlatLock | F::kFlapLock, 0, kAmber, kAmber, "S LOCKED", kAmber, kCyan, kGreen, kGreen},
    };
    for (const Case& c : cases) {
        // Each case follows a draw with no bits set.
        Draw(Moving(20.0f, 22.0f));
        A320FlapRecord r = Moving(20.0f, 22.0f);
        r.faults = c.bits;
        r.flash = c.flash;
        Draw(r);
        const DisplayPoint fq = flap.GetFlap().last;
        const DisplayPoint sq = flap.GetSlat().last;
        // Finds a line that arrives at the symbol's point from somewhere else. Lines of no length
        // are passed over, so they cannot prove a colour.
        const auto drawnIn = [&](DisplayPoint q1, COLORREF colour) {
            for (const auto& seg : SegmentsIn(colour)) {
                if (seg.to == q1 && seg.from != q1) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(drawnIn(fq, c.flapColour)) << int(c.bits);
        EXPECT_TRUE(drawnIn(sq, c.slatColour)) << int(c.bits);
        EXPECT_EQ(TextColour(c.text), c.textColour) << int(c.bits);
        EXPECT_EQ(TextColour("FLAP"), c.flapLabel) << int(c.bits);
        EXPECT_EQ(TextColour("S"), c.s) << int(c.bits);
        EXPECT_EQ(TextColour("F"), c.f) << int(c.bits);
    }
    // The white label comes from its own byte in the record, and a flap fault outranks it.
    A320FlapRecord white = Moving(20.0f, 22.0f);
    white.flapWhite = 1;
    Draw(white);
    EXPECT_EQ(TextColour("FLAP"), kWhite);
    white.faults = F::kFlapFault;
    Draw(white);
    EXPECT_EQ(TextColour("FLAP"), kAmber);
}

TEST_F(A320FlapTest, ConfigurationTextByLeverCode)
{
    struct Case {
        int code;
        std::string text;
        COLORREF colour;
    };
    // Codes without a text draw a single blank, including 11 in the middle of the cyan range.
    // Colour 0 in a row means that the colour is not checked.
    const Case cases[] = {{2, " 1", kGreen},    {3, " 2", kGreen},   {4, " 3", kGreen},   {5, "FULL", kGreen},
                          {16, "1+F", kGreen},  {17, "2 A", kGreen}, {10, " 0", kCyan},   {12, " 1", kCyan},
                          {13, " 2", kCyan},    {14, " 3", kCyan},   {15, "FULL", kCyan}, {11, " ", 0},
                          {18, " ", 0},         {0, " ", 0},         {-5, " ", 0},        {255, " ", 0}};
    for (const Case& c : cases) {
        A320FlapRecord r = Moving(10.0f, 18.0f);
        r.leverCode = c.code;
        Draw(r);
        const auto texts = rec.Of(DcOp::TextOut);
        // The configuration text is drawn last, after FLAP, S and F. The test stops here on a
        // wrong count, since back() on an empty list is undefined.
        ASSERT_EQ(texts.size(), 4u) << c.code;
        EXPECT_EQ(texts.back()->text, c.text) << c.code;
        EXPECT_EQ(texts.back()->points[0].y, flap.GetTextPoint().y) << c.code;
        if (c.colour != 0) {
            EXPECT_EQ(texts.back()->textColour, c.colour) << c.code;
        }
    }
}

// Positions beyond the tables take their ends; NaN stands retracted.
TEST_F(A320FlapTest, PositionsBeyondTheTables)
{
    Draw(Moving(40.0f, 27.0f));
    const DisplayPoint fullFlap = flap.GetFlap().last;
    const DisplayPoint fullSlat = flap.GetSlat().last;
    Draw(Moving(80.0f, 1e30f));
    EXPECT_EQ(flap.GetFlap().last, fullFlap);
    EXPECT_EQ(flap.GetSlat().last, fullSlat);
    // The slats stay at 0.5 degrees so that the full display is drawn and not just the wing.
    Draw(Moving(NAN, 0.5f));
    EXPECT_EQ(flap.GetFlap().last, flap.GetFlap().retracted[0]);
    Draw(Moving(-10.0f, 0.5f));
    EXPECT_EQ(flap.GetFlap().last, flap.GetFlap().retracted[0]);
}

} // namespace
