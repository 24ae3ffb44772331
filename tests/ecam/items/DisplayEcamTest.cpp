/*
 * Hands message blocks to the E/WD message area and checks the drawing calls that a recording
 * device context kept. A test typically fills the left and right blocks with PutLine, sets the
 * indication bytes and calls Show, after which the record holds one complete redraw. Expected
 * places come partly from fixed pixels and partly from the area's own getters, which the layout
 * test ties to numbers. The generic sim block is reached through a pointer, so a flag written
 * after Initialise counts at the next redraw, whereas a message block is copied when it is handed
 * over.
 */
#include "ecam/items/DisplayEcam.h"

#include "support/GenericSimBuilder.h"

#include "EcamItemTestSupport.h"

#include "foundation/BlockAccess.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Block = EcamMessageBlock;

// A line record written into a block as the host writes it.
void PutLine(Block& block, int line, const char* text, int colour = kEcamGreen, uint8_t flags = 0)
{
    // Line gives the byte offset of a record within the block, so the text, flags and colour
    // offsets below are relative to that record.
    unsigned char* at = block.raw + Block::Line(static_cast<std::size_t>(line));
    // Clearing the whole record first keeps the tail of a longer earlier text from showing behind
    // a shorter new one.
    std::memset(at, 0, Block::kLineSize);
    // The copy stops at the field size, so a text that fills the field has no terminator, as the
    // host's may not.
    std::memcpy(at + Block::kLineText, text, std::min(std::strlen(text), Block::kLineTextSize));
    at[Block::kLineFlags] = flags;
    WriteAt<int32_t>(at, Block::kLineColour, colour);
}

// The E/WD an 800-pixel square at the picture's corner, scale 1: the area
// is y 560..800, the separator at x 520, line i of a column at y 576 + 33 i.
class DisplayEcamTest : public EcamItemTest {
protected:
    void SetUp() override
    {
        EcamItemTest::SetUp();
        // Every flag in the sim block starts at zero whatever the builder wrote, so "ADV" stays
        // off until a test raises its flag.
        std::memset(gs->raw, 0, sizeof gs->raw);
        area.Initialise(Record(1.0, 0, 0, 800));
        // Anything recorded while laying out is dropped, so a test counts its own drawing alone.
        rec.Clear();
    }

    // Builds the record of a square display. The sim block and context go in as pointers to
    // fixture members, so an area must not be used after the fixture is gone.
    UnitAreaRecord Record(double scale, int left, int top, int size)
    {
        UnitAreaRecord r;
        r.scale = scale;
        r.left = left;
        r.top = top;
        r.right = left + size;
        r.bottom = top + size;
        r.context = &ctx;
        r.genericSim = gs.get();
        return r;
    }

    // Hands both columns their blocks and keeps only the second redraw.
    void Show()
    {
        // Handing over the left block redraws the area as well. Without the clear that follows,
        // left-column texts would be recorded twice and the checks for exactly one text would
        // fail.
        area.SetMessageBlock(0, &left, nullptr);
        rec.Clear();
        area.SetMessageBlock(1, &right, nullptr);
    }

    // One text call reduced to what the column checks compare: string, position and colour. The
    // defaulted comparison lets whole vectors be matched, order included.
    struct Drawn {
        std::string text;
        int x;
        int y;
        COLORREF colour;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> Texts() const
    {
        std::vector<Drawn> out;
        // The first recorded point of a text call is where the text was placed; at() throws if a
        // record has none.
        for (const DcRecord* r : TextsOut()) {
            out.push_back({r->text, r->points.at(0).x, r->points.at(0).y, r->textColour});
        }
        return out;
    }
    // The texts drawn at a column's line positions (x of the line's first cell).
    std::vector<Drawn> ColumnTexts(int column) const
    {
        const int x = area.GetLine(column * 8).GetCell(0).x;
        std::vector<Drawn> out;
        for (const Drawn& d : Texts()) {
            if (d.x == x) {
                out.push_back(d);
            }
        }
        return out;
    }

    // Declared before the area, the sim block is destroyed after it, so the pointer the area holds
    // stays valid for the area's whole life.
    std::unique_ptr<GenericSimBlock> gs = GenericSimBuilder::NewBlock();
    DisplayEcam area;
    Block left{};
    Block right{};
};

TEST_F(DisplayEcamTest, LayoutAtFullAndHalfScale)
{
    // Expected pixels for one display. The second case is offset as well as halved, so a position
    // that forgot to add left or top would show up.
    struct Case {
        double scale;
        int left, top, size;
        DcRect area;
        int separatorX, lineWidth;
        DcRect junction;
        int firstLineY, lineStep;
        int leftX, rightX, leftWidth, rightWidth;
        int arrowTop;
        DisplayLine shaft;
    };
    const Case cases[] = {
        // P = 4.25 % would end the eighth line at 110 %: it becomes 3.625 %.
        {1.0, 0, 0, 800, {0, 560, 800, 800}, 520, 15, {490, 545, 550, 575}, 576, 33, 0, 544, 512, 280, 784,
         {520, 796, 520, 776}},
        // P = 4.25 % ends at 107 %: it becomes 4 %; lines every 4.25 % of 400.
        {0.5, 100, 200, 400, {100, 480, 500, 600}, 360, 7, {345, 473, 375, 487}, 484, 17, 100, 366, 258, 140, 592,
         {360, 598, 360, 578}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        DisplayEcam a;
        a.Initialise(Record(c.scale, c.left, c.top, c.size));
        EXPECT_TRUE(a.IsInitialised());
        EXPECT_EQ(a.GetArea(), c.area);
        EXPECT_EQ(a.GetSeparatorX(), c.separatorX);
        EXPECT_EQ(a.GetLineWidth(), c.lineWidth);
        EXPECT_EQ(a.GetJunctionBox(), c.junction);
        const int areaHeight = c.area.bottom - c.area.top;
        struct Sep {
            int index;
            DisplayLine line;
        };
        // The three separators are the area's top edge, the divider between the columns, and a
        // line going up from the top edge by the area's own height. At full scale the last runs
        // from y 560 to 560 - 240 = 320.
        for (const Sep& s : {Sep{0, {c.area.left, c.area.top, c.area.right, c.area.top}},
                             Sep{1, {c.separatorX, c.area.top, c.separatorX, c.area.bottom}},
                             Sep{2, {c.separatorX, c.area.top, c.separatorX, c.area.top - areaHeight}}}) {
            const DisplayLine& got = a.GetSeparator(s.index);
            EXPECT_EQ((DcRect{got.x1, got.y1, got.x2, got.y2}), (DcRect{s.line.x1, s.line.y1, s.line.x2, s.line.y2}))
                << s.index;
        }
        for (int i = 0; i < 8; ++i) {
            const DcRect l = a.GetLine(i).GetBoundingRect();
            // Both columns share their line heights. The eighth line starts at 576 + 7 * 33 = 807
            // at full scale and 484 + 7 * 17 = 603 at half, below the area's bottom of 800 and
            // 600, while the seventh starts inside at 774 and 586.
            const DcRect r = a.GetLine(8 + i).GetBoundingRect();
            EXPECT_EQ(l.top, c.firstLineY + i * c.lineStep) << i;
            EXPECT_EQ(r.top, l.top) << i;
            EXPECT_EQ(l.left, c.leftX);
            EXPECT_EQ(r.left, c.rightX);
            EXPECT_EQ(l.right - l.left, c.leftWidth);
            EXPECT_EQ(r.right - r.left, c.rightWidth);
            EXPECT_EQ(a.GetLine(i).GetCharacters(), 24);
            EXPECT_EQ(a.GetLine(8 + i).GetCharacters(), 12);
        }
        EXPECT_EQ(a.GetArrowTop(), c.arrowTop);
        const DisplayLine& shaft = a.GetArrowShaft();
        EXPECT_EQ((DcRect{shaft.x1, shaft.y1, shaft.x2, shaft.y2}), (DcRect{c.shaft.x1, c.shaft.y1, c.shaft.x2, c.shaft.y2}));
        EXPECT_EQ(a.GetArrowHead().GetOrientation(), 3);
        // The labels are lowered by ten pixels times the scale, cut to a whole number: 10 at full
        // scale and 5 at half.
        const int raise = static_cast<int>(10 * c.scale);
        EXPECT_EQ(a.GetStsPosition(),
                  (DcPoint{c.separatorX, c.area.bottom - ctx.TextHeight(kFontLarge, "STS") + raise}));
        EXPECT_EQ(a.GetAdvPosition(), (DcPoint{c.separatorX, c.area.top - ctx.TextHeight(kFontLarge, "ADV") + raise}));
    }
}

TEST_F(DisplayEcamTest, OddRecordsAreSafe)
{
    // A scale above 1 is the scale-1 picture; a NaN scale or an empty
    // rectangle lays out without dividing by zero.
    DisplayEcam big;
    big.Initialise(Record(3.0, 0, 0, 800));
    // A scale of 3.0 must give the 15 pixel line of scale 1, not 45.
    EXPECT_EQ(big.GetLineWidth(), 15);
    EXPECT_EQ(big.GetLine(7).GetBoundingRect().top, area.GetLine(7).GetBoundingRect().top);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The second record has left equal to right and top equal to bottom, so width and height are
    // both zero.
    for (const UnitAreaRecord& r : {Record(nan, 0, 0, 800), Record(1.0, 50, 50, 0)}) {
        DisplayEcam a;
        a.Initialise(r);
        EXPECT_TRUE(a.IsInitialised());
        PutLine(left, 0, "ABC");
        rec.Clear();
        // Drawing with the odd layout is part of the test, since a bad size could also cause
        // trouble after Initialise has returned.
        a.SetMessageBlock(0, &left, nullptr);
        // Equality is allowed because the lines may fall together when there is no height to
        // spread them over.
        EXPECT_GE(a.GetLine(7).GetBoundingRect().top, a.GetLine(0).GetBoundingRect().top);
    }
}

TEST_F(DisplayEcamTest, FirstSevenNonEmptyLinesFillThePositionsFromTheTop)
{
    // The records that hold text and how many of them should appear. Empty records leave no gap:
    // with 0, 2 and 5 filled, record 5 is drawn at the third position.
    struct Case {
        std::vector<int> filled; // line records with text
        int shown;
    };
    const Case cases[] = {
        {{}, 0},
        {{0, 2, 5}, 3},
        {{7}, 1},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 7},
        {{1, 2, 3, 4, 5, 6, 7}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.filled));
        // Both blocks are emptied for each case, or lines filled by the case before would still
        // count.
        left = {};
        right = {};
        for (int i : c.filled) {
            PutLine(left, i, ("L" + std::to_string(i)).c_str(), kEcamAmber);
            PutLine(right, i, ("R" + std::to_string(i)).c_str(), kEcamCyan);
        }
        Show();
        // The count covers all filled records, including one that finds no position: with eight
        // filled it is 8 although seven are drawn.
        EXPECT_EQ(area.GetVisibleCount(0), static_cast<int>(c.filled.size()));
        for (int column = 0; column < 2; ++column) {
            std::vector<Drawn> expected;
            for (int k = 0; k < c.shown; ++k) {
                // The text comes from record filled[k] but the position from line k, which is what
                // proves that the lines close up. With records 1 to 7 filled, "L7" stands at
                // position 6.
                const DisplayEcamLine& line = area.GetLine(column * 8 + k);
                expected.push_back({(column ? "R" : "L") + std::to_string(c.filled[static_cast<std::size_t>(k)]),
                                    line.GetCell(0).x, line.GetCell(0).y, column ? kCyan : kAmber});
            }
            EXPECT_EQ(ColumnTexts(column), expected) << "column " << column;
        }
    }
}

TEST_F(DisplayEcamTest, EveryColourCodeAndTheLineFlags)
{
    struct Case {
        int code;
        COLORREF colour;
    };
    // Codes 0 and 99 stand for values outside the six named colours; 0 must come out black.
    const Case cases[] = {{kEcamRed, kRed},     {kEcamAmber, kAmber}, {kEcamCyan, kCyan}, {kEcamGreen, kGreen},
                          {kEcamWhite, kWhite}, {kEcamMagenta, kMagenta}, {0, kBlack}, {99, kBlack}};
    int line = 0;
    for (const Case& c : cases) {
        PutLine(line < 8 ? left : right, line % 8, ("C" + std::to_string(c.code)).c_str(), c.code);
        ++line;
    }
    Show();
    for (int i = 0; i < 8; ++i) {
        const Case& c = cases[i];
        const DisplayEcamLine& at = area.GetLine(i < 7 ? i : 8);
        // The eight records all go into the left block, so the last one is beyond the seven
        // positions and its text must not appear.
        EXPECT_EQ(TextsOf("C" + std::to_string(c.code)).size(), i < 7 ? 1u : 0u) << c.code;
        if (i < 7) {
            const DcRecord* r = TextsOf("C" + std::to_string(c.code)).at(0);
            EXPECT_EQ(r->textColour, c.colour) << c.code;
            EXPECT_EQ(r->points.at(0), at.GetCell(0)) << c.code;
        }
    }

    // The records reach the lines whole: flags, "~" indent and the dots.
    left = {};
    // "~2" is taken as an indent of two character cells and is not drawn, so the text "IND" begins
    // two pitches right of the first cell.
    PutLine(left, 0, "~2IND");
    PutLine(left, 1, "ENG 1 FIRE", kEcamRed, kEcamLineUnderline);
    PutLine(left, 2, "APU...START", kEcamCyan);
    Show();
    const DisplayEcamLine& l0 = area.GetLine(0);
    EXPECT_EQ(TextsOf("IND").at(0)->points.at(0).x, l0.GetCell(0).x + 2 * l0.GetPitch());
    // The underline lies nine tenths of the text height below the line's top. Multiplying before
    // dividing keeps the whole-number result from collapsing to zero.
    const int underlineY = area.GetLine(1).GetCell(0).y + area.GetLine(1).GetTextHeight() * 9 / 10;
    EXPECT_EQ(SegmentsIn(kRed).size(), 1u);
    EXPECT_EQ(SegmentsIn(kRed).at(0).from.y, underlineY);
    EXPECT_EQ(TextsOf("START").at(0)->textColour, kCyan);
    // The dots are drawn as texts of their own, so "START" can be found as a separate text with
    // the line's colour.
    EXPECT_FALSE(TextsOf(".").empty());
}

TEST_F(DisplayEcamTest, HostTextsAreBoundedByTheirField)
{
    // Twenty-four letters with no terminator, then the next record's bytes.
    std::memset(left.raw + Block::Line(0), 'A', Block::kLineTextSize);
    // The letters filled the text field alone, so the colour still has to be written; the flags
    // stay zero from the empty block.
    WriteAt<int32_t>(left.raw + Block::Line(0), Block::kLineColour, kEcamGreen);
    PutLine(left, 1, "NEXT");
    Show();
    // The last byte of the field is not shown, which leaves 23 of the letters and none of the
    // following record's bytes.
    EXPECT_EQ(TextsOf(std::string(23, 'A')).size(), 1u);
    EXPECT_EQ(TextsOf("NEXT").size(), 1u);
}

TEST_F(DisplayEcamTest, OverflowArrowStsAndAdv)
{
    // Any non-zero byte counts as set, which the case with 7, 255 and 2 checks. The arrow
    // suppresses "STS", and "ADV" needs both its byte in the block and the sim flag.
    struct Case {
        unsigned char arrow, sts, adv, flag4906;
        bool arrowShown, stsShown, advShown;
    };
    const Case cases[] = {
        {0, 0, 0, 0, false, false, false}, {1, 0, 0, 0, true, false, false}, {0, 1, 0, 0, false, true, false},
        {1, 1, 0, 0, true, false, false},  {0, 0, 1, 0, false, false, false}, {0, 0, 1, 1, false, false, true},
        {0, 0, 0, 1, false, false, false}, {7, 0, 255, 2, true, false, true},  {0, 1, 1, 1, false, true, true},
    };
    const int areaBottom = area.GetArea().bottom;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.arrow) << int(c.sts) << int(c.adv) << int(c.flag4906));
        left.raw[Block::kOverflowArrow] = c.arrow;
        left.raw[Block::kSts] = c.sts;
        left.raw[Block::kAdv] = c.adv;
        gs->raw[kGsSecondSimFlag] = c.flag4906;
        Show();
        // The head fills its box green; the shaft runs up the separator.
        const auto polygons = rec.Of(DcOp::Polygon);
        EXPECT_EQ(polygons.size(), c.arrowShown ? 1u : 0u);
        if (c.arrowShown) {
            ASSERT_EQ(polygons.size(), 1u);
            EXPECT_EQ(polygons[0]->brush.colour, kGreen);
        }
        EXPECT_EQ(HasSegment({520, 796}, {520, 776}, kGreen), c.arrowShown);
        // The divider makes room for the arrow or "STS" by ending at the arrow's top, 784 instead
        // of 800. "ADV" sits above the area and does not shorten it.
        const bool shortened = c.arrow != 0 || c.sts != 0;
        EXPECT_TRUE(HasSegment({520, 560}, {520, shortened ? area.GetArrowTop() : areaBottom}, kWhite));
        EXPECT_EQ(TextsOf("STS").size(), c.stsShown ? 1u : 0u);
        EXPECT_EQ(TextsOf("ADV").size(), c.advShown ? 1u : 0u);
        for (const char* text : {"STS", "ADV"}) {
            for (const DcRecord* r : TextsOf(text)) {
                const DcPoint at = std::string(text) == "STS" ? area.GetStsPosition() : area.GetAdvPosition();
                // The stored position is the text's centre, so half the width in the small font is
                // taken off to get the left edge.
                EXPECT_EQ(r->points.at(0).x, at.x - ctx.TextWidth(kFontSmall, text) / 2) << text; // centred
                EXPECT_EQ(r->points.at(0).y, at.y) << text;
                EXPECT_EQ(r->textColour, kWhite);
                EXPECT_EQ(r->bkColour, kBlack);
            }
        }
        // Boxed in white: four white lines besides the separators.
        const std::size_t boxes = (c.stsShown ? 1u : 0u) + (c.advShown ? 1u : 0u);
        // No aircraft fit is set here, so two white separators are drawn. With "STS" and "ADV"
        // together the total is 2 + 4 * 2 = 10 segments.
        EXPECT_EQ(SegmentsIn(kWhite).size(), 2u + 4u * boxes);
    }

    // The right column's indication bytes are never read.
    left = {};
    // The sim flag is raised too, so the right block's own bytes are the sole reason that nothing
    // may appear.
    right.raw[Block::kOverflowArrow] = 1;
    right.raw[Block::kSts] = 1;
    right.raw[Block::kAdv] = 1;
    gs->raw[kGsSecondSimFlag] = 1;
    Show();
    EXPECT_TRUE(rec.Of(DcOp::Polygon).empty());
    EXPECT_TRUE(TextsOf("STS").empty());
    EXPECT_TRUE(TextsOf("ADV").empty());
}

TEST_F(DisplayEcamTest, UpwardSeparatorForTheSecondFitsOnly)
{
    const DisplayLine& up = area.GetSeparator(2);
    // The values 9 and 14 lie just outside the range 10 to 13. The same area is used throughout,
    // so a new fit has to take effect at the next redraw without another Initialise.
    for (int fit : {7, 20, 9, 14, 0, -1, 10, 11, 12, 13}) {
        area.SetAircraftFit(fit);
        Show();
        const bool second = fit >= 10 && fit <= 13;
        EXPECT_EQ(HasSegment({up.x1, up.y1}, {up.x2, up.y2}, kWhite), second) << fit;
        EXPECT_EQ(SegmentsIn(kWhite).size(), second ? 3u : 2u) << fit;
    }
}

TEST_F(DisplayEcamTest, JunctionIsClearedAfterTheLinesOnEveryRedraw)
{
    PutLine(left, 0, "MEMO");
    for (unsigned char adv : {0, 1}) {
        // With the byte at 0 the fill must still happen, so clearing the junction does not depend
        // on "ADV" being drawn.
        left.raw[Block::kAdv] = adv;
        gs->raw[kGsSecondSimFlag] = 1;
        Show();
        const auto& records = rec.Records();
        const auto fill = std::find_if(records.begin(), records.end(), [](const DcRecord& r) {
            return r.op == DcOp::FillRect;
        });
        ASSERT_NE(fill, records.end()) << int(adv);
        EXPECT_EQ(fill->rect, area.GetJunctionBox());
        EXPECT_EQ(fill->brush.colour, kBlack);
        EXPECT_EQ(rec.Of(DcOp::FillRect).size(), 1u);
        // After the separators and the text, before "ADV".
        const auto memo = std::find_if(records.begin(), records.end(),
                                       [](const DcRecord& r) { return r.op == DcOp::TextOut && r.text == "MEMO"; });
        // The records are in drawing order, so a smaller index means drawn earlier. If the fill
        // came after "ADV" it could wipe out part of the label.
        EXPECT_LT(memo - records.begin(), fill - records.begin());
        const auto advText = std::find_if(records.begin(), records.end(),
                                          [](const DcRecord& r) { return r.op == DcOp::TextOut && r.text == "ADV"; });
        EXPECT_EQ(advText != records.end(), adv != 0);
        // Without "ADV" the search returns the end, which is also past the fill, so the check
        // holds in both rounds.
        EXPECT_GT(advText - records.begin(), fill - records.begin());
    }
}

TEST_F(DisplayEcamTest, BlocksAreKeptPerColumnAndOddCallsIgnored)
{
    PutLine(left, 0, "LEFT");
    PutLine(right, 0, "RIGHT");
    // The record now holds the redraw caused by the right block alone, so finding "LEFT" in it
    // shows that the left copy was kept.
    Show();
    EXPECT_EQ(TextsOf("LEFT").size(), 1u) << "the left column keeps its last block";
    EXPECT_EQ(TextsOf("RIGHT").size(), 1u);

    // Another column index, or no block: no copy and no redraw.
    Block other{};
    PutLine(other, 0, "OTHER");
    for (int column : {-1, 2, 100}) {
        rec.Clear();
        // Indices on both sides of the valid 0 and 1 are tried, as a column that slipped through
        // would write outside the two kept blocks.
        area.SetMessageBlock(column, &other, nullptr);
        EXPECT_TRUE(rec.Records().empty()) << column;
    }
    rec.Clear();
    area.SetMessageBlock(0, nullptr, nullptr);
    EXPECT_TRUE(rec.Records().empty());
    // Comparing whole blocks shows that neither the wrong indices nor the null block changed a
    // byte of the kept copies.
    EXPECT_EQ(std::memcmp(area.GetBlock(0).raw, left.raw, Block::kSize), 0);
    EXPECT_EQ(std::memcmp(area.GetBlock(1).raw, right.raw, Block::kSize), 0);

    // The copy is the area's own: the host rewriting its block changes
    // nothing until the block is handed over again.
    PutLine(left, 0, "CHANGED");
    rec.Clear();
    area.Redraw();
    EXPECT_EQ(TextsOf("LEFT").size(), 1u);
    EXPECT_TRUE(TextsOf("CHANGED").empty());
}

TEST_F(DisplayEcamTest, NothingDrawnBeforeInitialiseButTheBlockIsKept)
{
    DisplayEcam fresh;
    PutLine(left, 0, "EARLY");
    left.raw[Block::kOverflowArrow] = 1;
    fresh.SetMessageBlock(0, &left, nullptr);
    // The area has no device context yet, so each drawing step has to return by itself when called
    // directly, not just through a redraw.
    fresh.DrawSeparators();
    fresh.DrawColumn(0);
    fresh.DrawOverflowArrow();
    fresh.DrawSts();
    fresh.DrawAdv();
    EXPECT_TRUE(rec.Records().empty());
    EXPECT_FALSE(fresh.IsInitialised());
    EXPECT_EQ(std::memcmp(fresh.GetBlock(0).raw, left.raw, Block::kSize), 0);

    // Once laid out, the kept block shows at the next redraw.
    fresh.Initialise(Record(1.0, 0, 0, 800));
    // Clearing here makes the explicit Redraw the one that is counted.
    rec.Clear();
    fresh.Redraw();
    EXPECT_EQ(TextsOf("EARLY").size(), 1u);
}

} // namespace
