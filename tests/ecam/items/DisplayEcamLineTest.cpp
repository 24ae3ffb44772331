/*
 * Checks how one line of ECAM text is laid out and drawn, from the host's record to the texts,
 * lines and fills on a recording context. Placing the line fixes its cells, and drawing then works
 * out an offset from the flags or a leading tilde, splits the text at the dots and adds underline
 * or frame. The tests build records with Record, draw them and compare the pieces by text, x and
 * colour. Expected widths are measured with the same font and context that the line uses. The
 * length must be set before placing, since the cells are worked out there.
 */
#include "ecam/items/DisplayEcamLine.h"

#include "EcamItemTestSupport.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace {

// A line 400 pixels wide at (80, 400): 24 cells of 16 pixels from x 82.
class DisplayEcamLineTest : public EcamItemTest {
protected:
    // Clearing after the placement keeps anything recorded by the setup out of the counts.
    void SetUp() override
    {
        EcamItemTest::SetUp();
        line.SetPosition(Place(50, 5, 10, 50));
        rec.Clear();
    }

    int Width(const char* text) { return ctx.TextWidth(kFontEcam, text); }

    // The pen colour the context draws a line of this colour with (blue
    // lines come out in its cyan pen).
    COLORREF PenColourFor(COLORREF colour)
    {
        // A context of its own, so that finding the pen colour adds nothing to the recording under
        // test.
        RecordingDeviceContext probe;
        CBaseDisplay probeContext;
        probeContext.SetDC(&probe, nullptr);
        probeContext.DrawLine({0, 0, 1, 1}, 1, colour);
        return probe.Of(DcOp::LineTo).at(0)->pen.colour;
    }

    static EcamLineRecord Record(const char* text, uint8_t flags, int colour)
    {
        EcamLineRecord r{};
        // The record starts out zeroed and at most size - 1 bytes are copied, so the text stays
        // terminated however long the input is.
        std::memcpy(r.text, text, std::min(std::strlen(text), sizeof r.text - 1));
        r.flags = flags;
        r.colour = colour;
        return r;
    }

    // The texts drawn, with their x and colour.
    struct Piece {
        std::string text;
        int x;
        COLORREF colour;
        // Lets whole lists of pieces be compared at once, which checks the order of drawing as
        // well as the contents.
        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> Pieces() const
    {
        std::vector<Piece> out;
        for (const DcRecord* r : TextsOut()) {
            out.push_back({r->text, r->points.at(0).x, r->textColour});
        }
        return out;
    }

    DisplayEcamLine line;
};

TEST_F(DisplayEcamLineTest, LayoutCellsPitchLimitAndLineBox)
{
    const int height = ctx.TextHeight(kFontEcam, "ABC");
    const int w = ctx.CharWidth(kFontEcam, 'W');
    EXPECT_TRUE(line.IsLaidOut());
    // Whole pixels: 400 / 24 is cut to 16, so the cells do not quite fill the line's width.
    EXPECT_EQ(line.GetPitch(), 400 / 24);
    EXPECT_EQ(line.GetCell(0), (DcPoint{82, 400}));
    EXPECT_EQ(line.GetCell(23), (DcPoint{82 + 23 * 16, 400}));
    // The limit is the left edge of the last cell, 82 + 368 = 450, plus the width of a W.
    EXPECT_EQ(line.GetRightTextLimit(), 82 + 23 * 16 + w);
    EXPECT_EQ(line.GetTextHeight(), height);
    // The box is as high as the text, not as high as the 5 percent asked for in the placement.
    EXPECT_EQ(line.GetBoundingRect(), (DcRect{80, 400, 480, 400 + height}));
}

TEST_F(DisplayEcamLineTest, UnplacedLineDrawsNothing)
{
    DisplayEcamLine fresh;
    const EcamLineRecord r = Record("ENG...START", 0x07, kEcamGreen);
    fresh.DrawRecord(&r, kWhite);
    fresh.DrawText("ABC", kEcamGreen);
    EXPECT_FALSE(fresh.IsLaidOut());
    EXPECT_TRUE(rec.Records().empty());
}

TEST_F(DisplayEcamLineTest, LengthIsClampedAndTakesEffectAtTheNextPlacement)
{
    // Each pair is the length asked for and the length kept: less than 1 becomes 1, more than 24
    // becomes 24.
    const int cases[][2] = {{0, 1}, {-5, 1}, {1, 1}, {10, 10}, {24, 24}, {30, 24}};
    for (const auto& c : cases) {
        DisplayEcamLine item;
        item.SetLength(c[0]);
        EXPECT_EQ(item.GetCharacters(), c[1]) << c[0];
    }
    line.SetLength(10);
    // The new length is stored but the cells are still the old ones; placing again gives 400 / 10
    // = 40.
    EXPECT_EQ(line.GetPitch(), 16);
    line.SetPosition(Place(50, 5, 10, 50));
    EXPECT_EQ(line.GetPitch(), 40);
    EXPECT_EQ(line.GetCellCount(), 10);
    EXPECT_EQ(line.GetRightTextLimit(), 82 + 9 * 40 + ctx.CharWidth(kFontEcam, 'W'));
}

TEST_F(DisplayEcamLineTest, ColourCodesGiveTextAndLineColours)
{
    struct Case {
        int code;
        COLORREF text;
        COLORREF line;
    };
    // Text and line colours differ for code 3 alone, with cyan text over a blue line. The codes 0,
    // 7 and -1, outside 1 to 6, give black for both.
    const Case cases[] = {
        {1, kRed, kRed},       {2, kAmber, kAmber}, {3, kCyan, kBlue},       {4, kGreen, kGreen},
        {5, kWhite, kWhite},   {6, 0xD30ED3, 0xD30ED3}, {0, kBlack, kBlack}, {7, kBlack, kBlack},
        {-1, kBlack, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        rec.Clear();
        const EcamLineRecord r = Record("PACK 1", kEcamLineUnderline, c.code);
        line.DrawRecord(&r, kWhite);
        const auto texts = TextsOut();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->textColour, c.text);
        EXPECT_EQ(texts[0]->bkColour, kBlack);
        const auto lines = Segments();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(DisplayEcamLine::LineColourOf(c.code), c.line);
        // The mapping was checked on the line above; this compares the pen really used, after the
        // context has translated the colour.
        EXPECT_EQ(lines[0].pen.colour, PenColourFor(c.line));
    }
}

TEST_F(DisplayEcamLineTest, IndentCentreAndTildeOffsets)
{
    const int limit = line.GetRightTextLimit();
    struct Case {
        const char* text;
        uint8_t flags;
        const char* drawn;
        int x;
    };
    // The character after a tilde counts cells from '0', so "~3" shifts by 3 * 16 = 48 pixels. 'Z'
    // is 42 cells, or x 754, far past the limit, and '!' is -15 cells, or x -158, which is held at
    // 0.
    const Case cases[] = {
        {"ABC", 0x00, "ABC", 82},
        {"ABC", 0x01, "ABC", 82 + 16},
        {"0123456789", 0x80, "0123456789", 82 + 16 * 7}, // (24 - 10) / 2 cells
        {"012345678", 0x80, "012345678", 82 + 16 * 7},   // 15 / 2 truncates
        {"0123456789", 0x81, "0123456789", 82 + 16},     // indent wins over centring
        {"~3ABC", 0x00, "ABC", 82 + 48},
        {"~3ABC", 0x81, "ABC", 82 + 48},                 // the tilde replaces both
        {"~0ABC", 0x01, "ABC", 82},
        {"~Z", 0x00, "", 0},                             // nothing left to draw
        {"~ZABC", 0x00, "ABC", limit},                   // 42 cells: clamped to the limit
        {"~!ABC", 0x00, "ABC", 0},                       // -15 cells: clamped to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rec.Clear();
        const EcamLineRecord r = Record(c.text, c.flags, kEcamGreen);
        line.DrawRecord(&r, kWhite);
        // An empty string in the table means that no text may be drawn, so there is no position to
        // compare.
        if (c.drawn[0] == '\0') {
            EXPECT_TRUE(TextsOut().empty());
            continue;
        }
        EXPECT_EQ(Pieces(), (std::vector<Piece>{{c.drawn, c.x, kGreen}}));
    }
}

TEST_F(DisplayEcamLineTest, LoneTildeDrawsNothingAndReadsNoFurther)
{
    EcamLineRecord r = Record("~", 0, kEcamGreen);
    // Skipping two characters without looking would step over the terminator and print these
    // bytes.
    std::memset(r.text + 2, 'X', sizeof r.text - 2); // stale bytes after the terminator
    line.DrawRecord(&r, kWhite);
    EXPECT_TRUE(TextsOut().empty());
}

TEST_F(DisplayEcamLineTest, DotsSplitPutsTheResponseFlushRight)
{
    // In the ECAM font ENG is 48 pixels wide and START 80. START ends 10 pixels
    // inside the line's right edge 480, at 390; the dots run every 25 pixels
    // from 82 + 48 + 25 = 155 while left of 480 - 80 - 14 = 386.
    ASSERT_EQ(Width("ENG"), 48);
    ASSERT_EQ(Width("START"), 80);
    rec.Clear();
    const EcamLineRecord r = Record("ENG...START", 0, kEcamAmber);
    line.DrawRecord(&r, kWhite);
    // The order is part of the check: left part, response, then the dots. The tenth dot stands at
    // 380 and the next would be at 405, past 386.
    std::vector<Piece> expected{{"ENG", 82, kAmber}, {"START", 390, kWhite}};
    for (int x : {155, 180, 205, 230, 255, 280, 305, 330, 355, 380})
        expected.push_back({".", x, kWhite});
    EXPECT_EQ(Pieces(), expected);
}

TEST_F(DisplayEcamLineTest, LeadingDotsStartTheRowOneStepIn)
{
    const int wOn = Width("ON");
    rec.Clear();
    const EcamLineRecord r = Record("...ON", 0, kEcamGreen);
    line.Draw(&r);
    const auto pieces = Pieces();
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], (Piece{"ON", 480 - wOn - 10, kCyan})); // Draw: cyan second colour
    // With nothing on the left, the row starts one step of 25 from the first cell, at 107, and the
    // response is the first text drawn.
    EXPECT_EQ(pieces[1], (Piece{".", 82 + 25, kCyan}));
}

TEST_F(DisplayEcamLineTest, AtMostFiftyDots)
{
    // A scale that makes the dot step 0 would never end the row.
    DisplayEcamLine wide;
    // 5000 percent makes the line far wider than the screen, so its width alone would not stop the
    // row early.
    wide.SetPosition(Place(5000, 500, 0, 0, 0.01));
    rec.Clear();
    const EcamLineRecord r = Record("A...B", 0, kEcamGreen);
    wide.DrawRecord(&r, kWhite);
    int dots = 0;
    for (const Piece& p : Pieces()) {
        // The comparison counts as 0 or 1, so this adds up the dots and passes over the other
        // texts.
        dots += p.text == ".";
    }
    EXPECT_EQ(dots, DisplayEcamLine::kMaxDots);
}

TEST_F(DisplayEcamLineTest, UnderlineTakesTheFirstWordOfTheLeftPart)
{
    const int w = Width("ENG");
    // Multiplies before dividing, because 9 / 10 alone would be 0 in whole numbers.
    const int y = 400 + ctx.TextHeight(kFontEcam, "ABC") * 9 / 10;
    rec.Clear();
    // The left part is "ENG START", yet the underline covers ENG alone and moves with the one-cell
    // indent.
    const EcamLineRecord r = Record("ENG START...ON", kEcamLineUnderline | kEcamLineIndent, kEcamCyan);
    line.DrawRecord(&r, kWhite);
    const auto lines = Segments();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].from, (DcPoint{82 + 16, y}));
    EXPECT_EQ(lines[0].to, (DcPoint{82 + 16 + w, y}));
    EXPECT_EQ(lines[0].pen.colour, PenColourFor(kBlue));
    EXPECT_EQ(lines[0].pen.width, line.GetThinPenWidth());
}

TEST_F(DisplayEcamLineTest, FrameEnclosesTheDrawnWordsAfterTheFirstSpace)
{
    // The frame goes round the words after the first space where the line
    // drew them: after an indent, centring or "~N" as well, and for a
    // split line round its left part's words.
    struct Case {
        const char* text;
        uint8_t flags;
        const char* first; // the first word as drawn
        const char* framed; // the words the frame must enclose
    };
    const Case cases[] = {
        {"ENG 2 BLEED", 0, "ENG", "2 BLEED"},
        {"ENG 2 BLEED", kEcamLineIndent, "ENG", "2 BLEED"},
        {"ENG 2 BLEED", kEcamLineCentre, "ENG", "2 BLEED"},
        {"~2AB CD", 0, "AB", "CD"},
        {"ENG START...ON", 0, "ENG", "START"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " flags " + std::to_string(c.flags));
        rec.Clear();
        const EcamLineRecord r = Record(c.text, kEcamLineFrame | c.flags, kEcamWhite);
        line.DrawRecord(&r, kWhite);
        const auto texts = TextsOut();
        // Stops here if nothing was drawn, since front() below needs at least one text.
        ASSERT_FALSE(texts.empty());
        const DcRecord& drawn = *texts.front();
        // A search backwards from position 0 can match at the very start alone, so this asks
        // whether the text begins with the first word.
        ASSERT_EQ(drawn.text.rfind(c.first, 0), 0u) << drawn.text;
        const int x = drawn.points.at(0).x;
        const int y = drawn.points.at(0).y;
        // Measured from the x where the text was drawn, so the expected place follows any indent,
        // centring or tilde. The space is included because the framed words begin after it.
        const int textLeft = x + Width((std::string(c.first) + " ").c_str());
        const int textRight = textLeft + Width(c.framed);
        const auto lines = Segments();
        ASSERT_EQ(lines.size(), 4u);
        // Starting from the opposite extremes lets the first point replace all four; the loop then
        // finds the box round the frame's lines.
        int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
        for (const auto& s : lines) {
            for (const DcPoint p : {s.from, s.to}) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
            EXPECT_EQ(s.pen.colour, kWhite);
        }
        // The left side must fall in the gap between the first word and the framed ones, and the
        // right side at most 2 pixels beyond the text.
        EXPECT_GE(left, x + Width(c.first)); // clear of the first word
        EXPECT_LE(left, textLeft);
        EXPECT_GE(right, textRight);
        EXPECT_LE(right, textRight + 2);
        EXPECT_LE(top, y);
        EXPECT_GE(bottom, y + ctx.TextHeight(kFontEcam, c.framed));
    }
    // Without a space there are no words to enclose, so the frame flag draws nothing.
    rec.Clear();
    const EcamLineRecord single = Record("ENGINE", kEcamLineFrame, kEcamWhite);
    line.DrawRecord(&single, kWhite);
    EXPECT_TRUE(Segments().empty());
}

TEST_F(DisplayEcamLineTest, HostTextWithoutTerminatorShowsTwentyThreeCharacters)
{
    EcamLineRecord r{};
    // Fills the whole field, leaving no terminator, so the line itself has to stop reading at its
    // own limit.
    std::memset(r.text, 'A', sizeof r.text);
    r.flags = 0x80;
    r.colour = kEcamGreen;
    line.DrawRecord(&r, kWhite);
    // Also centred by at most 24 characters: 23 give offset 0.
    EXPECT_EQ(Pieces(), (std::vector<Piece>{{std::string(23, 'A'), 82, kGreen}}));
}

TEST_F(DisplayEcamLineTest, BackgroundFillAndTextHelpers)
{
    line.SetBackground(kGrey);
    // This path reads the tilde too: "~1" moves the text by one cell even though the flags are 0.
    line.DrawTextFlagged("~1ABC", 0, kEcamWhite);
    const auto fills = rec.Of(DcOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->rect, line.GetBoundingRect());
    EXPECT_EQ(fills[0]->brush.colour, kGrey);
    EXPECT_EQ(Pieces(), (std::vector<Piece>{{"ABC", 82 + 16, kWhite}}));

    rec.Clear();
    const std::string longText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    line.DrawText(longText.c_str(), kEcamMagenta);
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    // Text passed directly is cut to 23 characters just like a record's, so the last three of the
    // 26 letters are dropped.
    EXPECT_EQ(pieces[0].text, longText.substr(0, 23));
    EXPECT_EQ(pieces[0].colour, 0xD30ED3u);

    // Without a context there is no font to measure, and -1 says so; callers have to check for it
    // before using the height.
    EXPECT_EQ(DisplayEcamLine::GetLineHeight(nullptr), -1);
    EXPECT_EQ(DisplayEcamLine::GetLineHeight(&ctx), ctx.TextHeight(kFontEcam, "WAB12"));
}

} // namespace
