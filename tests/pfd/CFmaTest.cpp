// The flight-mode annunciator on the recording device context, placed as on
// a PFD but at scale 1: 800 x 120 from y = 16; columns every 160 px, rows at
// 16, 55 and 95 (row height 40), thin pen 3, text x = column + 6, column
// width 154.
#include "pfd/CFma.h"

#include "support/PfdFixtures.h"
#include "AttitudeTestSupport.h"

#include <cstring>

namespace {

// COLORREF holds blue, green and red from the high byte to the low one, so kAmber 0x2D8DFB is red
// FB, green 8D, blue 2D.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kAmber = 0x2D8DFB;
constexpr COLORREF kCyan = 0xFFE682;
constexpr COLORREF kBlack = 0x000000;

class FmaTest : public RecordingTest {
protected:
    // A zeroed record has empty texts and flag words of 0, so a test draws the separators plus
    // whatever it sets itself. The log is cleared last so that nothing recorded while placing
    // counts as output; tests that never call Draw depend on that.
    void SetUp() override
    {
        RecordingTest::SetUp();
        fma.SetPosition(Place(100, 15, 0, 2));
        std::memset(&record, 0, sizeof record);
        rec.Clear();
    }
    void Cell(int column, int row, const char* text, unsigned short flags)
    {
        SetFmaCell(record, column, row, text, flags);
    }
    // The log is emptied before the update, so the helpers see one frame only. The record is not
    // reset: cells and texts from earlier calls stay until a test overwrites or blanks them.
    void Draw()
    {
        rec.Clear();
        fma.Update(&record);
    }
    // Measured on the same context the annunciator draws on, so expected positions follow the
    // recorder's font metrics.
    int Width(int font, const char* text) { return ctx.TextWidth(font, text); }
    // The box outline of a cell: {x + 2p, y - 2p, x - 2p + C, y - 2p + H}.
    static DcRect Box(int column, int row)
    {
        // Box(1, 0) starts from text position 166, 16 and gives {172, 10, 314, 50}; Box(1, 1)
        // gives {172, 49, 314, 89}. Boxes in these two rows therefore overlap by one pixel.
        const int x = column * 160 + 6;
        const int y = row == 0 ? 16 : (row == 1 ? 55 : 95);
        return {x + 6, y - 6, x - 6 + 154, y - 6 + 40};
    }
    bool HasBox(DcRect r, COLORREF colour) const
    {
        // Looks the edges up corner to corner, clockwise from the top left. Extra segments go
        // unnoticed, which is why the box test counts LineTo records as well.
        return HasSegment({r.left, r.top}, {r.right, r.top}, colour) &&
               HasSegment({r.right, r.top}, {r.right, r.bottom}, colour) &&
               HasSegment({r.right, r.bottom}, {r.left, r.bottom}, colour) &&
               HasSegment({r.left, r.bottom}, {r.left, r.top}, colour);
    }

    CFma fma;
    FmaRecord record;
};

TEST_F(FmaTest, LayoutOfColumnsAndRows)
{
    EXPECT_EQ(fma.GetColumnX(4), 640);
    EXPECT_EQ(fma.GetTextX(2), 326);
    EXPECT_EQ(fma.GetRowY(1), 55);
    EXPECT_EQ(fma.GetRowY(2), 95);
    EXPECT_EQ(fma.GetRowHeight(), 40);
    EXPECT_EQ(fma.GetColumnWidth(), 154);
}

TEST_F(FmaTest, SeparatorsAndMergedTextOverColumnsOneAndTwo)
{
    // Row 2 is filled too, so its absence from the expected texts shows that it is skipped and not
    // merely empty.
    for (int c = 1; c <= 2; ++c) {
        for (int r = 0; r <= 2; ++r) {
            char text[8];
            std::snprintf(text, sizeof text, "C%dR%d", c, r);
            // Bit 4 makes the text green and bit 1 leaves it unpadded, so the recorded string
            // equals the cell's.
            Cell(c, r, text, 0x0012);
        }
    }
    Cell(0, 0, "SPEED", 0x0012);
    Draw();
    EXPECT_TRUE(HasSegment({160, 16}, {160, 136}, kWhite));
    EXPECT_TRUE(HasSegment({320, 16}, {320, 96}, kWhite)); // stops a row short
    EXPECT_TRUE(HasSegment({480, 16}, {480, 136}, kWhite));
    EXPECT_TRUE(HasSegment({640, 16}, {640, 136}, kWhite));
    // Rows 0 and 1 of columns 1 and 2; never row 2 of those columns.
    EXPECT_EQ(TextStrings(), (std::vector<std::string>{"SPEED", "C1R0", "C1R1", "C2R0", "C2R1"}));

    // A merged text takes the place of the cells in both columns and removes the separator between
    // them. The cell texts are still in the record, so the shorter list below shows that drawing
    // suppresses them.
    std::strncpy(record.merged, "LAND", sizeof record.merged);
    // No alignment bit is set here: merged text is drawn and centred without bits 0..2, whereas a
    // cell with none of them stays blank.
    record.mergedFlags = 0x0010;
    std::strncpy(record.secondMerged, "SECOND", sizeof record.secondMerged);
    record.secondMergedFlags = 0x0100;
    Draw();
    EXPECT_FALSE(HasSegment({320, 16}, {320, 96}, kWhite));
    EXPECT_EQ(TextStrings(), (std::vector<std::string>{"SPEED", "LAND", "SECOND"}));
    const auto land = FindText("LAND");
    ASSERT_TRUE(land.has_value());
    // Centred on 326, the text x of column 2, and not on the separator position 320.
    EXPECT_EQ(land->at, (DcPoint{326 - Width(kFontLarge, "LAND") / 2, 16}));
    EXPECT_EQ(land->colour, kGreen);
    const auto second = FindText("SECOND");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->at, (DcPoint{326 - Width(kFontSmall, "SECOND") / 2, 95}));
    EXPECT_EQ(second->font.height, PointTenthsToHeight(160));
    EXPECT_EQ(second->colour, kCyan);
}

TEST_F(FmaTest, SplitTextDrawsThePartAfterTheAtSignInCyan)
{
    // Bit 15 asks for the split, bit 4 colours the first part green and bit 0 centres by padding.
    Cell(0, 0, "AB@CD", 0x8011);
    Draw();
    // Centring is done with leading spaces: half the spare width divided by the width of one
    // space, rounded down. The '@' counts towards the width although it is not drawn.
    const int n = ((154 - Width(kFontLarge, "AB@CD")) / 2) / Width(kFontLarge, " ");
    const std::string first = std::string(static_cast<std::size_t>(n), ' ') + "AB";
    const std::vector<DrawnText> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, first);
    EXPECT_EQ(texts[0].colour, kGreen);
    EXPECT_EQ(texts[0].at, (DcPoint{6, 16}));
    EXPECT_EQ(texts[1].text, "CD");
    EXPECT_EQ(texts[1].colour, kCyan);
    // The second part starts 4 pixels after the measured end of the first, padding included.
    EXPECT_EQ(texts[1].at, (DcPoint{6 + Width(kFontLarge, first.c_str()) + 4, 16}));

    // Without bit 15 the '@' stays in the text.
    Cell(0, 0, "AB@CD", 0x0012);
    Draw();
    EXPECT_EQ(TextStrings(), (std::vector<std::string>{"AB@CD"}));
}

TEST_F(FmaTest, ColourAndAlignmentFollowTheFlagWord)
{
    struct Case {
        unsigned short flags;
        COLORREF colour;
    };
    // Bit 0 is set in each row, so the padding stays the same and only the colour varies. Bit 5
    // alone (0x0021) is red, but together with bit 3 (0x0029) it gives amber.
    const Case cases[] = {
        {0x0029, kAmber},    // bits 3 and 5 together: amber, not yellow
        {0x0009, 0x46EBFF},  // yellow
        {0x0019, 0x46EBFF},  // yellow before green
        {0x0011, kGreen},
        {0x0021, 0x0000FF},
        {0x0041, kWhite},
        {0x0081, 0xD30ED3},
        {0x0101, kCyan},
        {0x0001, 0x0000FF},  // no colour bit: red
    };
    for (const Case& c : cases) {
        Cell(4, 1, "NAV", c.flags);
        Draw();
        const std::vector<DrawnText> texts = Texts();
        ASSERT_EQ(texts.size(), 1u) << std::hex << c.flags;
        EXPECT_EQ(texts[0].colour, c.colour) << std::hex << c.flags;
        const int n = ((154 - Width(kFontLarge, "NAV")) / 2) / Width(kFontLarge, " ");
        EXPECT_EQ(texts[0].text, std::string(static_cast<std::size_t>(n), ' ') + "NAV");
        EXPECT_EQ(texts[0].at, (DcPoint{646, 55}));
    }
    // Bits 1 and 2 leave the text as it is; none of bits 0..2 draws nothing.
    for (unsigned short flags : {0x0012, 0x0014}) {
        Cell(4, 1, "NAV", flags);
        Draw();
        EXPECT_EQ(TextStrings(), (std::vector<std::string>{"NAV"}));
    }
    Cell(4, 1, "NAV", 0x0000);
    Draw();
    // The missing alignment bit is what blanks the cell, not the missing colour: 0x0001 above has
    // no colour bit either and still draws in red.
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(rec.Of(DcOp::LineTo).size(), 4u); // the separators only
    // A text wider than the column gets no padding.
    Cell(4, 1, "WWWWWWWWWWWWW", 0x0011);
    Draw();
    EXPECT_EQ(TextStrings(), (std::vector<std::string>{"WWWWWWWWWWWWW"}));
}

TEST_F(FmaTest, BoxesTheirColoursJoiningAndHiding)
{
    struct Case {
        unsigned short flags;
        bool box;
        COLORREF colour;
    };
    // Bits 9, 10 and 11 ask for a white, amber or green box, bit 12 joins and bit 13 hides. 0x0612
    // sets bits 9 and 10 together to fix their precedence.
    const Case cases[] = {
        {0x0212, true, kWhite}, {0x0412, true, kAmber}, {0x0812, true, kGreen},
        {0x0612, true, kWhite}, // white first
        {0x2212, false, 0},     // hidden: the text stays
        {0x3212, true, kWhite}, // joined boxes ignore the hide bit
        {0x0012, false, 0},
    };
    for (const Case& c : cases) {
        Cell(0, 2, "ALT", c.flags);
        Draw();
        EXPECT_EQ(TextStrings(), (std::vector<std::string>{"ALT"})) << std::hex << c.flags;
        // Four separators plus the four sides of a box make 8.
        EXPECT_EQ(rec.Of(DcOp::LineTo).size(), c.box ? 8u : 4u) << std::hex << c.flags;
        if (c.box) {
            EXPECT_TRUE(HasBox(Box(0, 2), c.colour)) << std::hex << c.flags;
        }
    }

    // Rows 0 and 1 joined: one box spanning both, the shared edges painted out.
    Cell(0, 2, "", 0);
    Cell(1, 0, "CLB", 0x1242);
    Cell(1, 1, "NAV", 0x1242);
    Draw();
    const DcRect top = Box(1, 0);
    const DcRect bottom = Box(1, 1);
    // Both outlines are recorded in full, because the log keeps a line even when a later fill
    // covers it.
    EXPECT_TRUE(HasBox(top, kWhite));
    EXPECT_TRUE(HasBox(bottom, kWhite));
    // Between the sides only, a thin pen's width either side of the edge.
    const auto blackFills = [&] {
        std::vector<DcRect> out;
        for (const auto& f : Fills()) {
            if (f.second == kBlack) {
                out.push_back(f.first);
            }
        }
        return out;
    }();
    // With the upper box ending at y 50 and the lower one starting at y 49, the fills are {173,
    // 47, 314, 54} and {173, 46, 314, 53}. Starting at 173 spares the left side at 172.
    EXPECT_EQ(blackFills, (std::vector<DcRect>{{top.left + 1, top.bottom - 3, top.right, top.bottom + 4},
                                               {bottom.left + 1, bottom.top - 3, bottom.right, bottom.top + 4}}));
    EXPECT_TRUE(SegmentsIn(kBlack).empty());

    // An empty cell draws nothing, not even its box.
    Cell(1, 0, "", 0x0212);
    Cell(1, 1, "", 0x0212);
    Draw();
    EXPECT_EQ(rec.Of(DcOp::LineTo).size(), 4u);
}

TEST_F(FmaTest, ColumnThreeRowTwoUsesTheSmallFont)
{
    // ALT stands above the small cell and A/THR beside it; both stay large, so the small font
    // belongs to that one cell and not to its column or row.
    Cell(3, 1, "ALT", 0x0042);
    Cell(3, 2, "1FD2", 0x0042);
    Cell(4, 2, "A/THR", 0x0042);
    Draw();
    EXPECT_EQ(FindText("ALT")->font.height, PointTenthsToHeight(213));
    EXPECT_EQ(FindText("1FD2")->font.height, PointTenthsToHeight(160));
    EXPECT_EQ(FindText("A/THR")->font.height, PointTenthsToHeight(213));
}

TEST_F(FmaTest, MessageLineIsBlankedBoxedAndNeedsItsText)
{
    record.messageShown = 1;
    Draw();
    // The count with the flag set but no text is the baseline; clearing the flag must not change
    // it.
    const std::size_t plain = rec.Records().size();
    record.messageShown = 0;
    Draw();
    EXPECT_EQ(rec.Records().size(), plain); // empty text: nothing, not even the blanking

    std::strncpy(record.message, "USE MAN PITCH TRIM", sizeof record.message);
    // Bit 10 gives the amber box and bit 6 the white text; no alignment bit is needed for the
    // message.
    record.messageFlags = 0x0440;
    Draw();
    EXPECT_TRUE(Texts().empty()); // not shown
    record.messageShown = 1;
    Draw();
    // The area ends at 314, 6 short of the separator at 320, and its bottom is 141, so it covers
    // row 2 of columns 0 and 1.
    const DcRect area{0, 95, 320 - 6, 95 + 40 + 6};
    bool blanked = false;
    for (const auto& f : Fills()) {
        blanked |= f.first == area && f.second == kBlack;
    }
    EXPECT_TRUE(blanked);
    EXPECT_TRUE(HasBox(area, kAmber));
    const auto text = FindText("USE MAN PITCH TRIM");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->at, (DcPoint{6, 95}));
    EXPECT_EQ(text->colour, kWhite);
}

TEST_F(FmaTest, HostTextsWithoutTerminatorAreCutToTheirFields)
{
    // Filling the whole array leaves no zero byte, so the end of the text has to come from the
    // field size and not from a string search.
    std::memset(record.cells[0][0].text, 'A', sizeof record.cells[0][0].text);
    record.cells[0][0].flags = 0x0012;
    std::memset(record.merged, 'M', sizeof record.merged);
    record.mergedFlags = 0x0010;
    std::memset(record.message, 'X', sizeof record.message);
    record.messageShown = 1;
    record.messageFlags = 0x0010;
    Draw();
    EXPECT_EQ(TextStrings(), (std::vector<std::string>{std::string(13, 'A'), std::string(27, 'M'),
                                                       std::string(27, 'X')}));
}

TEST_F(FmaTest, WideCellCentresOverTwoColumns)
{
    FmaCell cell{};
    std::strncpy(cell.text, "LAND", sizeof cell.text);
    cell.flags = 0x0211;
    // The arguments run row then column, the other way round from Cell: 0, 1 lands at text x 166,
    // y 16.
    fma.DrawWideCell(cell, 0, 1);
    // 308 is two column widths of 154, and the box below ends at 166 - 6 + 308 = 468.
    const int n = ((308 - Width(kFontLarge, "LAND")) / 2) / Width(kFontLarge, " ");
    EXPECT_EQ(TextStrings(), (std::vector<std::string>{std::string(static_cast<std::size_t>(n), ' ') + "LAND"}));
    EXPECT_TRUE(HasBox({172, 10, 166 - 6 + 308, 50}, kWhite));
}

TEST_F(FmaTest, NoRecordNoDrawing)
{
    fma.Update(nullptr);
    // This one has a valid record but was never given a position, so the missing placement alone
    // must stop the drawing.
    CFma unplaced;
    unplaced.Update(&record);
    EXPECT_TRUE(rec.Records().empty());
}

} // namespace
