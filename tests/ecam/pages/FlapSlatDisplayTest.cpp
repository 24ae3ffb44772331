/*
 * Drives FlapSlatDisplay with hand-made records and compares the recorded lines, rectangles and
 * texts with worked pixel positions. Each draw runs through the Draw helper, which empties the
 * recording first, so the checks see the latest draw alone. The display itself keeps its slat and
 * flap normal flags from one draw to the next, and symbols take their colour from the flags left
 * by the draw before. Many tests therefore draw twice, or make a plain first draw, before they
 * look at colours.
 */
#include "ecam/pages/FlapSlatDisplay.h"

#include "support/DrawingTestSupport.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// The targets are blue; the context draws blue lines with its cyan pens.
constexpr COLORREF kTargetPen = kCyan;

// A 400 x 200 box at the origin, scale 1: slat track from (167, 40) to
// (80, 80), flap track from (200, 40) to (360, 100); symbol height 45;
// offsets (-20, 10) and (20, 10).
class FlapSlatTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        flaps.SetPosition(Place(50, 25, 0, 0));
        rec.Clear();
    }
    static FlapSlatRecord Record(int code, float flap = 0.0f, float slat = 0.0f)
    {
        // Fields not set here keep the defaults of FlapSlatRecord. Tests change state bits, flash,
        // targets and hiding on the returned copy.
        FlapSlatRecord r;
        r.configuration = code;
        r.flap = flap;
        r.slat = slat;
        return r;
    }
    void Draw(const FlapSlatRecord& r)
    {
        rec.Clear();
        flaps.Update(&r);
    }
    const DcRecord* Text(const std::string& text) const
    {
        // Gives the first match or null. The match has to be exact, including leading blanks, as
        // in "   S". Read what is needed before the next Draw, which clears the recording.
        const auto found = TextsOf(text);
        return found.empty() ? nullptr : found[0];
    }

    FlapSlatDisplay flaps;
};

TEST_F(FlapSlatTest, TrackPercentIsTheFourthPowerOfTheTrackFraction)
{
    struct Case {
        double v, p;
    };
    // The result is 100 * (v / 32)^4. For 16 that is 100 * 0.5^4 = 6.25, and for 8 it is 100 /
    // 256. The even power gives -16 the same value as 16, and 64 shows that the result is not
    // capped at 100. NaN counts as zero.
    const Case cases[] = {{0, 0}, {32, 100}, {16, 6.25}, {8, 100.0 / 256}, {-16, 6.25}, {64, 1600}, {kNaN, 0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(FlapSlatDisplay::TrackPercent(c.v), c.p) << c.v;
    }
}

TEST_F(FlapSlatTest, ConfigurationTexts)
{
    struct Case {
        int code;
        const char* text;
        COLORREF colour;
    };
    // Codes 2 to 5 are green and codes 12 to 15 give the same texts in cyan. Code -1 gives a
    // single blank, which is still a text to draw, while a null entry means that the code has no
    // text at all.
    const Case cases[] = {{-1, " ", kAmber},    {2, " 1", kGreen},   {3, " 2", kGreen},   {4, " 3", kGreen},
                          {5, "FULL", kGreen},  {10, " 0", kCyan},   {12, " 1", kCyan},   {13, " 2", kCyan},
                          {14, " 3", kCyan},    {15, "FULL", kCyan}, {16, "1+F", kGreen}, {17, "2 A", kGreen},
                          {0, nullptr, 0},      {6, nullptr, 0},     {11, nullptr, 0},    {255, nullptr, 0}};
    for (const Case& c : cases) {
        COLORREF colour = 0;
        const char* text = FlapSlatDisplay::ConfigurationText(c.code, colour);
        if (c.text == nullptr) {
            EXPECT_EQ(text, nullptr) << c.code;
            // With no text there is no colour to compare and nothing to look for in a drawing.
            continue;
        }
        ASSERT_NE(text, nullptr) << c.code;
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(colour, c.colour) << c.code;
        // Drawn at the configuration point, top-left.
        Draw(Record(c.code));
        const DcRecord* drawn = Text(c.text);
        ASSERT_NE(drawn, nullptr) << c.code;
        EXPECT_EQ(drawn->textColour, c.colour);
        EXPECT_EQ(drawn->points.at(0), (DcPoint{152, 84}));
    }
}

TEST_F(FlapSlatTest, SymbolsAlongTheirTracks)
{
    // This first draw sets the normal flags, so that the second one draws its symbols in green.
    Draw(Record(3));
    Draw(Record(3, 32.0f, 16.0f));
    // Flap at the far end, moved by its offset: P1 = F(100), P2 = F(114).
    EXPECT_TRUE(HasSegment({402, 118}, {380, 110}, kGreen)) << rec.Dump();
    // The extension line runs back to the retracted end.
    EXPECT_TRUE(HasSegment({380, 110}, {200, 40}, kGreen));
    // Slat at 16: 6.25 % of its track, moved: P2 = S(6.25) + (-20, 10).
    EXPECT_TRUE(HasSegment({141, 52}, {167, 40}, kGreen));
    // Retracted symbols stay on the track: the slat's P1 = S(25), P2 = S(0).
    Draw(Record(3));
    // S(25) is 167 - 0.25 * 87 = 145.25 across and 40 + 0.25 * 40 = 50 down, which truncates to
    // (145, 50). The offset is added only once the surface has left its retracted end.
    EXPECT_TRUE(HasSegment({167, 40}, {145, 50}, kGreen));
}

TEST_F(FlapSlatTest, OutlineAndDetentMarks)
{
    Draw(Record(3));
    const auto grey = SegmentsIn(kGrey);
    ASSERT_EQ(grey.size(), 4u);
    EXPECT_TRUE(HasSegment({167, 40}, {200, 40}, kGrey));
    const auto marks = rec.Of(DcOp::Rectangle);
    ASSERT_EQ(marks.size(), 7u);
    for (const DcRecord* m : marks) {
        EXPECT_EQ(m->brush.colour, kWhite);
    }
    // Slat detent 32 at S(100) = (80, 80): [-5] and [-15] round toward zero.
    EXPECT_EQ(marks[2]->rect, (DcRect{56, 97, 46, 105}));
    // Flap detent 32 at F(100) = (360, 100).
    EXPECT_EQ(marks[6]->rect, (DcRect{385, 117, 395, 125}));
}

TEST_F(FlapSlatTest, LockedStatesColourTheSymbolsFromTheNextDraw)
{
    // Normal flags are clear until the first label step has run.
    Draw(Record(3, 10.0f, 10.0f));
    Draw(Record(3, 10.0f, 10.0f));
    EXPECT_TRUE(SegmentsIn(kAmber).empty());
    ASSERT_NE(Text("   S"), nullptr);
    EXPECT_EQ(Text("   S")->textColour, kWhite);
    ASSERT_NE(Text("F"), nullptr);
    EXPECT_EQ(Text("F")->textColour, kWhite);

    FlapSlatRecord locked = Record(3, 10.0f, 10.0f);
    locked.stateBits = FlapSlatDisplay::kSlatsLocked;
    Draw(locked);
    ASSERT_NE(Text("S LOCKED"), nullptr);
    EXPECT_EQ(Text("S LOCKED")->textColour, kAmber);
    EXPECT_TRUE(SegmentsIn(kAmber).empty()) << "this draw's symbols still green";
    // The flag has already changed by the end of this draw, but the symbols were drawn before
    // that. The next draw is the first to show them in amber.
    EXPECT_FALSE(flaps.IsSlatNormal());
    Draw(locked);
    EXPECT_EQ(SegmentsIn(kAmber).size(), 5u) << "slat symbol and its extension line";
    // No blue slat target while the slats are locked; the flap target stays.
    EXPECT_EQ(SegmentsIn(kTargetPen).size(), 5u);

    // The assignment replaces the earlier bits, so the slats are no longer locked and their flag
    // returns to normal. The amber bits colour the label alone: "   S" turns amber while
    // IsSlatNormal stays true.
    locked.stateBits = FlapSlatDisplay::kFlapsLocked | FlapSlatDisplay::kFlapsAmber | FlapSlatDisplay::kSlatsAmber;
    Draw(locked);
    EXPECT_EQ(Text("F LOCKED")->textColour, kAmber);
    EXPECT_EQ(Text("   S")->textColour, kAmber);
    EXPECT_TRUE(flaps.IsSlatNormal());
    EXPECT_FALSE(flaps.IsFlapNormal());
}

TEST_F(FlapSlatTest, AlphaLockAndFlapReliefFollowTheFlashByte)
{
    struct Case {
        uint8_t bits;
        uint8_t flash;
        const char* slat;
        const char* flap;
    };
    // Any nonzero flash byte shows the text, as 1 and 7 do here. Zero puts a single blank in its
    // place, so a label is recorded in both phases.
    const Case cases[] = {{FlapSlatDisplay::kAlphaLock, 1, "A LOCKED", "F"},
                          {FlapSlatDisplay::kAlphaLock, 0, " ", "F"},
                          {FlapSlatDisplay::kFlapRelief, 7, "   S", "F RELIEF"},
                          {FlapSlatDisplay::kFlapRelief, 0, "   S", " "},
                          // Alpha lock wins over slats locked, relief over flaps locked.
                          {FlapSlatDisplay::kAlphaLock | FlapSlatDisplay::kSlatsLocked, 1, "A LOCKED", "F"},
                          {FlapSlatDisplay::kFlapRelief | FlapSlatDisplay::kFlapsLocked, 1, "   S", "F RELIEF"}};
    for (const Case& c : cases) {
        // Code 2 writes " 1" as its configuration text. A lone blank found below can therefore
        // only be a label in its dark phase.
        FlapSlatRecord r = Record(2);
        r.stateBits = c.bits;
        r.flash = c.flash;
        Draw(r);
        ASSERT_NE(Text(c.slat), nullptr) << int(c.bits) << " " << int(c.flash);
        ASSERT_NE(Text(c.flap), nullptr) << int(c.bits) << " " << int(c.flash);
        EXPECT_EQ(Text(c.slat)->points.at(0), (DcPoint{0, 0}));
        EXPECT_EQ(Text(c.flap)->points.at(0), (DcPoint{280, 0}));
        // Both flags stay true even when a locked bit is set too, since the alpha lock or relief
        // case is chosen before the locked one.
        EXPECT_TRUE(flaps.IsSlatNormal());
        EXPECT_TRUE(flaps.IsFlapNormal());
    }
}

TEST_F(FlapSlatTest, TargetsByConfigurationCode)
{
    struct Case {
        int code;
        uint8_t hidden;
        bool atTarget; // else at the retracted point
        bool drawn;
    };
    // Codes 10, 12 and 15 put the targets at their given positions, while 2 and 11 leave them at
    // the retracted end. A nonzero hidden byte removes both, whatever the code.
    const Case cases[] = {{10, 0, true, true}, {12, 0, true, true}, {15, 0, true, true},
                          {2, 0, false, true}, {11, 0, false, true}, {10, 1, false, false}};
    for (const Case& c : cases) {
        FlapSlatRecord r = Record(c.code);
        r.flapTarget = 32.0f;
        r.slatTarget = 32.0f;
        r.targetsHidden = c.hidden;
        // The slat target is left out while the slat flag is not normal, so the first draw sets
        // the flags and the second is the one checked.
        Draw(r);
        Draw(r);
        // Each target is four symbol lines and one extension line, so two targets make 10.
        EXPECT_EQ(SegmentsIn(kTargetPen).size(), c.drawn ? 10u : 0u) << c.code;
        if (c.drawn) {
            // The flap target's extension line.
            EXPECT_EQ(HasSegment({380, 110}, {200, 40}, kTargetPen), c.atTarget) << c.code;
            // At the retracted end the extension line starts and ends on the same point, but it is
            // still recorded as a segment.
            EXPECT_EQ(HasSegment({200, 40}, {200, 40}, kTargetPen), !c.atTarget) << c.code;
        }
    }
}

TEST_F(FlapSlatTest, CodeOneDrawsOnlyTheOutlineTargetsAndSymbols)
{
    Draw(Record(1, 20.0f, 20.0f));
    Draw(Record(1, 20.0f, 20.0f));
    EXPECT_TRUE(rec.Of(DcOp::TextOut).empty());
    EXPECT_TRUE(rec.Of(DcOp::Rectangle).empty());
    EXPECT_TRUE(SegmentsIn(kGrey).empty());
    // Outline, both symbols and their extension lines in the (green) flap colour.
    EXPECT_TRUE(HasSegment({167, 40}, {200, 40}, kGreen));
    // Four outline lines plus five for each of the two symbols.
    EXPECT_EQ(SegmentsIn(kGreen).size(), 4u + 10u);
    EXPECT_EQ(SegmentsIn(kTargetPen).size(), 10u);
}

TEST_F(FlapSlatTest, HostPositionsOfAnySizeGiveBoundedPoints)
{
    // Raised to the fourth power, such values go far beyond the range of int, and C++ does not
    // define the conversion of an out-of-range double to int. The positions have to be limited
    // before they become pixels.
    const float values[] = {kNaN, kInf, -kInf, 1e30f, -1e30f, 3.4e38f};
    Draw(Record(10));
    for (float v : values) {
        FlapSlatRecord r = Record(10, v, v);
        r.flapTarget = v;
        r.slatTarget = v;
        Draw(r);
        // Four outline lines, then five for each of two symbols and two targets. The count shows
        // that no line is dropped for an extreme value.
        EXPECT_EQ(Segments().size(), 4u + 20u) << v;
    }
    Draw(Record(10, kNaN, kNaN));
    // NaN draws as retracted.
    EXPECT_TRUE(HasSegment({200, 40}, {200, 40}, kGreen));
}

} // namespace
