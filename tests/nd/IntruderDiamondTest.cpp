/*
 * Checks the traffic symbol by drawing one intruder at a fixed point and reading back the recorded
 * drawing operations. Helper functions build the raw intruder record and the feed by byte offset.
 * The fixture hands over the feed first, because its display mode and label switch stay in force
 * for later draws, then clears the recorder and draws. At scale 1 the symbol reaches 18 pixels
 * from the point, so the expected coordinates are offsets from (200, 300).
 */
#include "nd/IntruderDiamond.h"

#include "foundation/BlockAccess.h"
#include "support/ItemTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kX = 200;
constexpr int kY = 300;

// The defaults describe level traffic at the same altitude with no label, so a test names just
// what it examines. The altitude is in hundreds of feet: 5 shows as +05.
TcasIntruder Intruder(int threatClass, short relativeAltitude = 0, unsigned char climbing = 0,
                      unsigned char descending = 0, const char* label = "")
{
    TcasIntruder intruder = {};
    intruder.raw[TcasIntruder::kPresent] = 1;
    WriteAt<int>(intruder.raw, TcasIntruder::kThreatClass, threatClass);
    WriteAt<short>(intruder.raw, TcasIntruder::kRelativeAltitude, relativeAltitude);
    intruder.raw[TcasIntruder::kClimbing] = climbing;
    intruder.raw[TcasIntruder::kDescending] = descending;
    // The copy stops at the field size and leaves no terminator for a full label: nine characters
    // occupy the whole field, which the label test relies on.
    std::memcpy(intruder.raw + TcasIntruder::kLabel, label, std::min(std::strlen(label), TcasIntruder::kLabelSize));
    return intruder;
}

class IntruderTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        diamond.Initialise(&ctx, 1.0);
        SetFeed(0, false);
    }

    void SetFeed(int mode, bool labels)
    {
        TcasFeed feed = {};
        WriteAt<int>(feed.raw, TcasFeed::kDisplayMode, mode);
        feed.raw[TcasFeed::kVectorsShown] = labels ? 1 : 0;
        diamond.SetFeed(feed);
    }

    void Draw(const TcasIntruder& intruder)
    {
        rec.Clear();
        diamond.Draw(kX, kY, intruder);
    }

    // The symbol drawn: its operation and the colour it was filled or drawn in.
    std::string Symbol() const
    {
        std::string out;
        for (const DcRecord& r : rec.Records()) {
            if (r.op == DcOp::Rectangle) {
                out += "square:" + std::to_string(r.brush.colour) + " ";
            } else if (r.op == DcOp::Ellipse) {
                out += "circle:" + std::to_string(r.brush.colour) + " ";
            } else if (r.op == DcOp::Polygon && std::abs(r.points.at(0).x - kX) == 18) {
                // The first vertex tells a half-diamond from an arrowhead: a half-diamond starts
                // at x 182, 18 from the centre, while an arrowhead starts at 227, which is 27
                // away.
                out += "half-diamond:" + std::to_string(r.brush.colour) + " ";
            }
        }
        // White lines are either outline edges or the shaft of a white arrow. The shaft starts at
        // x 230, so that x is left out and the open diamond yields four edges.
        const auto outline = SegmentsIn(kWhite);
        for (const Segment& s : outline) {
            if (s.from.x != kX + 30) {
                out += "edge ";
            }
        }
        return out;
    }

    std::vector<const DcRecord*> Texts() const { return rec.Of(DcOp::TextOut); }

    IntruderDiamond diamond;
};

std::string Colour(COLORREF c)
{
    return std::to_string(c);
}

} // namespace

TEST_F(IntruderTest, TheDisplayModeChoosesWhichClassIsDrawn)
{
    const std::string white = Colour(kWhite);
    const std::string red = Colour(kRed);
    const std::string amber = Colour(kAmber);
    const std::string diamond0 = "half-diamond:" + white + " half-diamond:" + white + " ";
    const std::string square = "square:" + red + " ";
    const std::string circle = "circle:" + amber + " ";
    const std::string outline = "edge edge edge edge ";
    struct Case {
        int mode;
        int threatClass;
        std::string symbol;
        COLORREF textColour;
    };
    // Modes 0 and 4 give one symbol for each class from 0 to 3. Mode 1 differs in class 1 alone,
    // which becomes an amber circle in place of the red square. In the table's other modes, and
    // for classes -1 and 4, nothing at all is recorded.
    const Case cases[] = {
        {0, 0, diamond0, kWhite}, {0, 1, square, kRed},    {0, 2, circle, kAmber}, {0, 3, outline, kWhite},
        {4, 0, diamond0, kWhite}, {4, 1, square, kRed},    {4, 2, circle, kAmber}, {4, 3, outline, kWhite},
        {1, 0, diamond0, kWhite}, {1, 1, circle, kAmber},  {1, 2, circle, kAmber}, {1, 3, outline, kWhite},
        {0, 4, "", 0},            {0, -1, "", 0},          {2, 1, "", 0},          {3, 2, "", 0},
        {-1, 0, "", 0},           {7, 3, "", 0},
    };
    for (const Case& c : cases) {
        SetFeed(c.mode, false);
        Draw(Intruder(c.threatClass, 5, 1));
        EXPECT_EQ(c.symbol, Symbol()) << "mode " << c.mode << " class " << c.threatClass;
        const auto texts = Texts();
        if (c.symbol.empty()) {
            EXPECT_TRUE(rec.Records().empty()) << "mode " << c.mode << " class " << c.threatClass;
            continue;
        }
        ASSERT_EQ(1u, texts.size());
        EXPECT_EQ(c.textColour, texts[0]->textColour) << "mode " << c.mode << " class " << c.threatClass;
        // The arrow takes the symbol's colour.
        EXPECT_EQ(1u, SegmentsIn(c.textColour).size() - (c.symbol == outline ? 4 : 0));
    }
}

TEST_F(IntruderTest, SymbolsFillTheirSquareAroundThePoint)
{
    Draw(Intruder(0));
    const auto polygons = rec.Of(DcOp::Polygon);
    ASSERT_EQ(2u, polygons.size());
    EXPECT_EQ((std::vector<DcPoint>{{182, 300}, {200, 282}, {218, 300}}), polygons[0]->points);
    EXPECT_EQ((std::vector<DcPoint>{{182, 300}, {218, 300}, {200, 318}}), polygons[1]->points);

    Draw(Intruder(1));
    ASSERT_EQ(1u, rec.Of(DcOp::Rectangle).size());
    EXPECT_EQ((DcRect{182, 282, 218, 318}), rec.Of(DcOp::Rectangle)[0]->rect);

    Draw(Intruder(2));
    ASSERT_EQ(1u, rec.Of(DcOp::Ellipse).size());
    EXPECT_EQ((DcRect{182, 282, 218, 318}), rec.Of(DcOp::Ellipse)[0]->rect);

    Draw(Intruder(3));
    EXPECT_TRUE(HasSegment({200, 282}, {218, 300}, kWhite));
    EXPECT_TRUE(HasSegment({200, 318}, {182, 300}, kWhite));
    EXPECT_TRUE(HasSegment({218, 300}, {200, 318}, kWhite));
    EXPECT_TRUE(HasSegment({182, 300}, {200, 282}, kWhite));
}

TEST_F(IntruderTest, RelativeAltitudeShowsAboveForTrafficAboveElseBelow)
{
    struct Case {
        short hundreds;
        const char* text;
        int top;
    };
    // Values above zero go over the symbol at 282 - 25 = 257, the others under it at 318 + 3 =
    // 321. Zero carries a plus sign and still goes below. Two digits are the minimum, and -32768
    // needs six characters, the most a short can take.
    const Case cases[] = {
        {-12, "-12", 321}, {0, "+00", 321},  {3, "+03", 257},   {5, "+05", 257},    {-5, "-05", 321},
        {12, "+12", 257},  {10, "+10", 257}, {-10, "-10", 321}, {100, "+100", 257}, {-32768, "-32768", 321},
    };
    for (const Case& c : cases) {
        Draw(Intruder(2, c.hundreds));
        const auto texts = Texts();
        ASSERT_EQ(1u, texts.size()) << c.hundreds;
        EXPECT_EQ(c.text, texts[0]->text);
        EXPECT_EQ((DcPoint{182, c.top}), texts[0]->points.at(0)) << c.hundreds;
        EXPECT_EQ(kBlack, texts[0]->bkColour);
    }
}

TEST_F(IntruderTest, ArrowsShowClimbOrDescentBesideTheSymbol)
{
    // Half height 9 and head 3 at scale 1; the arrow stands 30 to the right.
    Draw(Intruder(1, 0, 1, 0));
    EXPECT_TRUE(HasSegment({230, 309}, {230, 289}, kRed));
    ASSERT_EQ(1u, rec.Of(DcOp::Polygon).size());
    EXPECT_EQ((std::vector<DcPoint>{{227, 291}, {230, 288}, {233, 291}}), rec.Of(DcOp::Polygon)[0]->points);

    // The down arrow mirrors the up arrow about y 300: its shaft runs from 291 to 311, one short
    // of the tip at 312, just as the up shaft stops at 289 before its tip at 288.
    Draw(Intruder(1, 0, 0, 1));
    EXPECT_TRUE(HasSegment({230, 291}, {230, 311}, kRed));
    ASSERT_EQ(1u, rec.Of(DcOp::Polygon).size());
    EXPECT_EQ((std::vector<DcPoint>{{227, 309}, {233, 309}, {230, 312}}), rec.Of(DcOp::Polygon)[0]->points);

    // Both bytes: the up arrow only.
    Draw(Intruder(1, 0, 1, 1));
    EXPECT_TRUE(HasSegment({230, 309}, {230, 289}, kRed));
    EXPECT_EQ(1u, rec.Of(DcOp::Polygon).size());
    EXPECT_EQ(1u, rec.Of(DcOp::LineTo).size());

    Draw(Intruder(1));
    EXPECT_TRUE(rec.Of(DcOp::Polygon).empty());
    EXPECT_TRUE(rec.Of(DcOp::LineTo).empty());
}

TEST_F(IntruderTest, TheLabelFollowsTheFeedWhateverTheMode)
{
    // Nine characters fill the field; the climbing byte after it is no part of it.
    const TcasIntruder labelled = Intruder(2, 0, 'J', 0, "ABCDEFGHI");
    // The list mixes modes that draw this intruder's symbol with ones that do not, to show that
    // the label depends on the feed's switch alone.
    for (const int mode : {0, 1, 2, 4, 9}) {
        for (const bool labels : {false, true}) {
            SetFeed(mode, labels);
            Draw(labelled);
            const auto label = TextsOf("ABCDEFGHI");
            ASSERT_EQ(labels ? 1u : 0u, label.size()) << "mode " << mode;
            if (labels) {
                EXPECT_EQ((DcPoint{191, 233}), label[0]->points.at(0));
                EXPECT_EQ(kCyan, label[0]->textColour);
            }
        }
    }
    SetFeed(0, true);
    Draw(Intruder(6, 0, 0, 0, "XY1"));
    ASSERT_EQ(1u, Texts().size());
    EXPECT_EQ("XY1", Texts()[0]->text);
}

TEST_F(IntruderTest, SizesFollowTheScale)
{
    // Sizes are cut to whole pixels with a floor of 1. Half of 18, 9 and 3 gives 9, 4.5 and 1.5,
    // hence 9, 4 and 1; a tenth gives 1.8, 0.9 and 0.3, hence 1 for the three of them.
    diamond.Initialise(&ctx, 0.5);
    EXPECT_EQ(9, diamond.GetHalfSize());
    EXPECT_EQ(4, diamond.GetArrowHalfHeight());
    EXPECT_EQ(1, diamond.GetArrowHeadSize());
    diamond.Initialise(&ctx, 0.1);
    EXPECT_EQ(1, diamond.GetHalfSize());
    EXPECT_EQ(1, diamond.GetArrowHalfHeight());
    EXPECT_EQ(1, diamond.GetArrowHeadSize());
}

TEST_F(IntruderTest, TheVectorLineIsBlue)
{
    diamond.DrawLine(10, 20, 30, 40);
    // A reference line in the context's own blue gives the pen to compare with, so the test holds
    // whatever colour the context draws for kBlue.
    ctx.DrawLine({0, 0, 1, 1}, diamond.GetThinPenWidth(), kBlue);
    const auto lines = Segments();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ((DcPoint{10, 20}), lines[0].from);
    EXPECT_EQ((DcPoint{30, 40}), lines[0].to);
    EXPECT_EQ(lines[1].pen, lines[0].pen);
}

TEST_F(IntruderTest, NothingIsDrawnWithoutAContext)
{
    IntruderDiamond bare;
    // A null context is a permitted state: Draw and DrawLine must return without using it, even
    // for an intruder with a symbol, a text and an arrow.
    bare.Initialise(nullptr, 1.0);
    bare.Draw(kX, kY, Intruder(1, 5, 1));
    bare.DrawLine(1, 2, 3, 4);
    EXPECT_TRUE(rec.Records().empty());
}
