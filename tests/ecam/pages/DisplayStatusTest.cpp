/*
 * Checks the status page by the text rows, colours and lines it draws for two kinds of record.
 * SendContent delivers the left column, whose limitations, procedures, information lines and
 * cancelled cautions follow one another down a grid of rows; SendInop delivers the INOP SYS column
 * with its entries, top line and more-pages arrow. The page keeps a copy of each kind and draws
 * from both, so what one helper sent stays in force until the same helper sends again, and several
 * tests depend on that. Both helpers also redraw, so the recording can be read straight after a
 * send.
 */
#include "StatusPageSupport.h"

#include "platform/FontCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using RowList = std::vector<std::string>;

// Builds the whole left column, kRows strings, with the rows not named left empty. Comparing it
// with LeftRows() therefore also fails on a text that turns up where none belongs. Row numbers
// index the list unchecked and have to stay below kRows.
RowList Expect(std::initializer_list<std::pair<int, std::string>> filled)
{
    RowList rows(DisplayStatus::kRows);
    for (const auto& [row, text] : filled) {
        rows[row] = text;
    }
    return rows;
}

// The closing line of procedure cases 4, 5, 14 and 29, as Row() reads it back.
const std::string kLdg = "LDG DIST PROC  APPLY";


TEST_F(StatusPageTest, EmptyPageShowsTitleSeparatorAndInopHeading)
{
    Draw();
    EXPECT_EQ(TextsOf("STATUS").size(), 1u);
    EXPECT_EQ(TextsOf("INOP SYS").size(), 1u);
    EXPECT_EQ(LeftRows(), RowList(DisplayStatus::kRows));
    // The separator at 570 units, from 100 to 700.
    EXPECT_TRUE(HasSegment({570, 100}, {570, 700}, kWhite));
}

TEST_F(StatusPageTest, SectionsTakeRowsWithOneRowGaps)
{
    struct Case {
        const char* name;
        Content content;
        RowList rows;
    };
    // Each section starts one row after the end of the one before, and an empty section still
    // costs its gap. With no limitations, procedure 4 fills rows 1 and 2; the empty information
    // section would start at row 4, so the cancelled heading lands on row 5. Five limitation lines
    // end at row 4 and push the procedure to row 6. An empty cancelled text keeps its row, so text
    // 2 stands at row 8 and text 4 at row 10.
    const Case cases[] = {
        {"procedure and cancelled cautions",
         {.procedure = 4, .cancelled = {"ENG 1 BLEED", "", "PACK 2", "", "HOT AIR"}},
         Expect({{1, "APP SPD VREF+10      "}, // the tab is a blank
                 {2, kLdg},
                 {5, "CANCELLED CAUTION"},
                 {6, "ENG 1 BLEED"},
                 {8, "PACK 2"},
                 {10, "HOT AIR"}})},
        {"five limitations push the procedures to row 6",
         {.limitation = 32, .procedure = 18},
         Expect({{0, "MIN RAT SPD  140 KTS"},
                 {1, "MAX SPD   320 KTS"},
                 {2, "MAX BRK PRS 1000 PSI"},
                 {3, "FUEL GRVTY FEED"},
                 {4, "AVOID NEGATIVE G FACTOR"},
                 {6, "L/GGRVTY EXTN"}})},
        {"speed line formatted", {.limitation = 22}, Expect({{0, "MAX SPD   230 KTS"}})},
        {"unlisted limitation leaves row 0 empty", {.limitation = 9, .procedure = 18}, Expect({{1, "L/GGRVTY EXTN"}})},
        {"only the written records", {.limitation = 12}, Expect({{0, "WHEN PACK OVHT OUT:"}, {1, "PACK 1  ON"}})},
        {"cancelled text 0 empty hides the section", {.cancelled = {"", "PACK 2"}}, RowList(DisplayStatus::kRows)},
        {"values outside the catalogues add nothing",
         {.limitation = -7, .procedure = 31, .information = 1000, .approach = 4},
         RowList(DisplayStatus::kRows)},
    };
    for (const Case& c : cases) {
        SendContent(c.content);
        EXPECT_EQ(LeftRows(), c.rows) << c.name;
    }
    SendContent({.limitation = 22});
    EXPECT_EQ(RowColour(0), DisplayEcamLine::TextColourOf(kEcamGreen));
}

TEST_F(StatusPageTest, ProcedureHeadingSharesTheFirstLinesRow)
{
    // Two limitation lines, then the gap: case 14 starts at row 3.
    SendContent({.limitation = 4, .procedure = 14});
    // Row() joins the texts of one row with nothing between them, hence the heading and the title
    // running together.
    EXPECT_EQ(Row(3), "APP_PROCHYD G LO PR");
    EXPECT_EQ(Row(4), "L/GGRVTY EXT");
    EXPECT_EQ(Row(5), kLdg);
    const auto heading = TextsOf("APP_PROC");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(heading[0]->textColour, DisplayEcamLine::TextColourOf(kEcamWhite));
    const auto title = TextsOf("HYD G LO PR");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0]->textColour, DisplayEcamLine::TextColourOf(kEcamAmber));
    EXPECT_EQ(title[0]->points[0].x, page.GetLineItem(3).GetCell(9).x);

    // Case 19's first record only holds the heading's row.
    SendContent({.procedure = 19});
    EXPECT_EQ(LeftRows(), Expect({{1, "APP_PROC "}, {2, "GPWS FLAP MODE  OFF"}, {3, "FLAPS SLOW"}}));
}

TEST_F(StatusPageTest, NormalLineOnlyWithoutInopEntries)
{
    SendContent({.procedure = 1});
    // The line shows because this test has sent no INOP entry yet.
    EXPECT_EQ(LeftRows(), Expect({{1, " NORMAL "}}));
    EXPECT_EQ(RowColour(1), DisplayEcamLine::TextColourOf(kEcamGreen));

    // Only the INOP record is sent. The page redraws its kept content and has to drop the NORMAL
    // line now that an entry exists.
    SendInop({.count = 1, .entries = {{0, "F/CTL PRIM 1"}}});
    EXPECT_EQ(LeftRows(), RowList(DisplayStatus::kRows));
}

TEST_F(StatusPageTest, SelectedProcedureLines)
{
    struct Case {
        const char* name;
        Content content;
        RowList rows;
    };
    // The full list for case 29, which is also the fallback: the shown flags count only when the
    // selection is valid and names the same case as the procedure.
    const RowList all29 = Expect({{1, "APP_PROCDUAL HYD LO PR"},
                               {2, "IF GREEN OVHT OUT :"},
                               {3, "GREEN ENG1 PUMP  ON"},
                               {4, "A/THR OFF"},
                               {5, "FOR LDG USE FLAP 3"},
                               {6, "GPWS LDG FLAP 3 ON"},
                               {7, "L/GGRVTY EXTND"},
                               {8, "APPP SPDVREF + 25KTS"},
                               {9, kLdg}});
    // Shown lines close up: flags 0, 2 and 8 give rows 1, 2 and 3, not 1, 3 and 9. The heading
    // goes to the first shown line, whichever it is. The last case sends a valid selection with no
    // flag set, which would hide all its lines if case 5 took part in the selection.
    const Case cases[] = {
        {"flags pick the lines",
         {.procedure = 29, .selectionCase = 29, .selectionValid = true, .procedureShown = {0, 2, 8}},
         Expect({{1, "APP_PROCDUAL HYD LO PR"}, {2, "GREEN ENG1 PUMP  ON"}, {3, kLdg}})},
        {"selection for another case", 
         {.procedure = 29, .selectionCase = 28, .selectionValid = true, .procedureShown = {0, 2, 8}},
         all29},
        {"selection not valid", {.procedure = 29, .selectionCase = 29, .procedureShown = {0, 2, 8}}, all29},
        {"first shown line takes the heading's row",
         {.procedure = 29, .selectionCase = 29, .selectionValid = true, .procedureShown = {2, 8}},
         Expect({{1, "APP_PROCGREEN ENG1 PUMP  ON"}, {2, kLdg}})},
        {"a case without selection ignores the flags",
         {.procedure = 5, .selectionCase = 5, .selectionValid = true},
         Expect({{1, "APP_PROCHYD G LO PR"},
                 {2, "IF GREEN OVHT OUT :"},
                 {3, "GREEN ENG1 PUMP  ON"},
                 {4, "GREEN ENG2 PUMP  ON"},
                 {5, "IF HYD NOT RECOVERED :"},
                 {6, "L/G GRAVITY EXT  DN"},
                 {7, "MAX SPEED  200KTS"},
                 {8, kLdg}})},
    };
    for (const Case& c : cases) {
        SendContent(c.content);
        EXPECT_EQ(LeftRows(), c.rows) << c.name;
    }
}

TEST_F(StatusPageTest, InformationLinesCapabilityAndLaw)
{
    struct Case {
        const char* name;
        Content content;
        RowList rows;
    };
    // Limitations and procedures are empty here, and their two gaps put the first line on row 2.
    // Information lines come first, then the approach capability, then the alternate law lines,
    // which are added even when information case 13 has already written the same words.
    // protectionLost chooses between PROT LOST and REDUCED PROT.
    const Case cases[] = {
        {"pack lines picked", {.information = 3, .infoShown = {0, 2}},
         Expect({{2, "PACK 1 AT FIXED TEMP"}, {3, "PACK 3 AT FIXED TEMP"}})},
        {"no pack line shown", {.information = 3}, RowList(DisplayStatus::kRows)},
        {"flags count for the pack case only", {.information = 12},
         Expect({{2, "ALTN Y BRK WITH A/SKID"}, {3, "SLATS / FLAPS SLOW"}})},
        {"law lines twice, capability between",
         {.information = 13, .approach = 3, .alternateLaw = true, .protectionLost = true},
         Expect({{2, "ALTN LAW : PROT LOST"},
                 {3, "WHEN L/G DN:DIRECT LAW"},
                 {4, "CAT 3 SINGLE ONLY"},
                 {5, "ALTN LAW : PROT LOST"},
                 {6, "WHEN L/G DN:DIRECT LAW"}})},
        {"reduced protection", {.approach = 1, .alternateLaw = true},
         Expect({{2, "CAT 1 ONLY"}, {3, "ALTN LAW : REDUCED PROT"}, {4, "WHEN L/G DN:DIRECT LAW"}})},
    };
    for (const Case& c : cases) {
        SendContent(c.content);
        EXPECT_EQ(LeftRows(), c.rows) << c.name;
    }
}

TEST_F(StatusPageTest, LeftColumnStopsAboveTheTatSatStrip)
{
    // The SD unit's strip covers the page from 88 % down: rows 20 and 21
    // would run into it. 5 limitation lines, gap, 11 procedure lines (rows
    // 6..16), gap, then information lines from row 18: two fit, the law
    // lines and the cancelled-caution heading are dropped.
    const int stripTop = static_cast<int>(0.88 * 800);
    // The usable rows are 0 to 19, fewer than the kRows that LeftRows() returns.
    EXPECT_EQ(page.GetRowsAboveStrip(), 20);
    // Looks at the whole page, the separator and the INOP column included. A text reaches down to
    // its y plus its height, and a segment to the lower of its two ends, since either may come
    // first.
    const auto expectClearOfStrip = [&] {
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            EXPECT_LE(t->points.at(0).y + t->extent.cy, stripTop) << t->text;
        }
        for (const auto& s : Segments()) {
            EXPECT_LE(std::max(s.from.y, s.to.y), stripTop);
        }
    };
    // Information case 15 has four lines, as counted in the catalogue test, so two of them take
    // rows 18 and 19 and the other two fall away along with CAT 2 ONLY.
    SendContent({.limitation = 32,
                 .procedure = 15,
                 .information = 15,
                 .approach = 2,
                 .alternateLaw = true,
                 .cancelled = {"A", "B"}});
    const RowList rows = LeftRows();
    EXPECT_EQ(rows[18], "ALTN LAW : PROT LOST");
    EXPECT_EQ(rows[19], "WHEN L/G DN:DIRECT LAW ");
    EXPECT_EQ(rows[20], "");
    EXPECT_EQ(rows[21], "");
    EXPECT_TRUE(TextsOf("FUEL CONSUMPT INCRSD").empty());
    EXPECT_TRUE(TextsOf("CANCELLED CAUTION").empty());
    EXPECT_TRUE(TextsOf("CAT 2 ONLY").empty());
    for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
        // RowOfY gives -1 for a height that matches no row, so a line drawn off the grid fails
        // here. The page title is not part of the grid and is left out.
        if (InLeftColumn(t) && t->text != "STATUS") {
            EXPECT_NE(RowOfY(t->points.at(0).y), -1) << t->text;
        }
    }
    expectClearOfStrip();

    // Two information lines leave no row for the cancelled cautions.
    SendContent({.limitation = 32, .procedure = 15, .information = 12, .cancelled = {"A", "B"}});
    EXPECT_EQ(Row(18), "ALTN Y BRK WITH A/SKID");
    EXPECT_EQ(Row(19), "SLATS / FLAPS SLOW");
    EXPECT_TRUE(TextsOf("CANCELLED CAUTION").empty());
    EXPECT_TRUE(TextsOf("A").empty());
    expectClearOfStrip();

    // Without information lines the heading takes the last row above the strip.
    SendContent({.limitation = 32, .procedure = 15, .cancelled = {"A", "B"}});
    // The procedures end at row 16 and the empty information section would start at row 18, so the
    // heading comes at row 19 and its texts find no row.
    EXPECT_EQ(Row(19), "CANCELLED CAUTION");
    EXPECT_TRUE(TextsOf("A").empty());
    expectClearOfStrip();
}

TEST_F(StatusPageTest, UnterminatedCancelledTextsStayInTheirField)
{
    // The texts have 26 and 25 characters, more than a field holds. The page must cut the first at
    // W, its 23rd character, and not read on into the second.
    Content content{.cancelled = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789012345678901234"}};
    SendContent(content);
    // Each field is 24 bytes without a terminator: at most 23 characters.
    EXPECT_EQ(Row(3), "CANCELLED CAUTION");
    EXPECT_EQ(Row(4), "ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(Row(5), "01234567890123456789012");
}

TEST_F(StatusPageTest, InopRowsTopLineAndGaps)
{
    // Entry 1 is missing but its row stays empty: entries are placed by their slot and do not
    // close up.
    SendInop({.count = 3, .entries = {{0, "F/CTL PRIM 1"}, {2, "HYD B ELEC PUMP"}}});
    EXPECT_EQ(InopRowOf("F/CTL PRIM 1"), 0);
    EXPECT_EQ(InopRowOf("HYD B ELEC PUMP"), 2);
    EXPECT_EQ(page.GetTopLineUsed(), 0);

    // A top line moves the entries one row down, drawn on the first page only.
    SendInop({.count = 3,
              .shownPage = 1,
              .lastPage = 1,
              .topLine = "CAT 3 DUAL",
              .entries = {{0, "F/CTL PRIM 1"}, {2, "HYD B ELEC PUMP"}}});
    EXPECT_EQ(InopRowOf("CAT 3 DUAL"), -1);
    EXPECT_EQ(InopRowOf("F/CTL PRIM 1"), 1);
    EXPECT_EQ(InopRowOf("HYD B ELEC PUMP"), 3);

    // A COLORREF is 0x00BBGGRR, so 0x0000FF is pure red and 0x2D8DFB an orange with red at 0xFB.
    // Code 0 gets the same colour as code 3.
    const struct {
        int code;
        COLORREF colour;
    } colours[] = {{1, 0x0000FF}, {2, 0x2D8DFB}, {3, 0xFFE682}, {0, 0xFFE682}};
    for (const auto& c : colours) {
        SendInop({.topLine = "CAT 3 DUAL", .topLineColour = c.code});
        const auto top = TextsOf("CAT 3 DUAL");
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(top[0]->textColour, c.colour) << c.code;
        EXPECT_EQ(top[0]->points[0], page.GetInopRow(0));
    }
}

TEST_F(StatusPageTest, InopCountLimitsAndBoundedTexts)
{
    // A count above 16 acts as 16; entry 15 has no row left under a top line.
    Inop in{.count = 40, .topLine = "0123456789ABCDEF"};
    // Under a top line entry i goes to row i + 1, so entry 14 takes row 15, the last one, and
    // entry 15 would need row 16.
    for (int i = 0; i < 16; ++i) {
        in.entries.push_back({i, i == 15 ? "LAST ENTRY" : "0123456789ABCDEF"});
    }
    SendInop(in);
    EXPECT_EQ(TextsOf("0123456789ABCDEF").size(), 16u); // the top line and entries 0..14
    EXPECT_EQ(InopRowOf("LAST ENTRY"), -1);
    for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
        EXPECT_LE(t->text.size(), 23u);
    }

    // Without a top line the entries move up one row, and entry 15 fits on row 15.
    in.topLine = nullptr;
    SendInop(in);
    EXPECT_EQ(InopRowOf("LAST ENTRY"), 15);
}

TEST_F(StatusPageTest, MoreArrowFollowsThePageWordsAndDrawnEntries)
{
    // The arrow needs shownPage below lastPage and at least one entry actually drawn; an entry
    // beyond the count is not drawn. It is recognised by green segments and a polygon, so these
    // checks hold only while nothing else on the page draws either of them.
    const struct {
        const char* name;
        Inop inop;
        bool arrow;
    } cases[] = {
        {"more pages", {.count = 2, .lastPage = 1, .entries = {{0, "A"}, {1, "B"}}}, true},
        {"last page", {.count = 2, .shownPage = 1, .lastPage = 1, .entries = {{0, "A"}, {1, "B"}}}, false},
        {"no entry shown", {.count = 2, .lastPage = 1}, false},
        {"entries beyond the count", {.count = 0, .lastPage = 1, .entries = {{0, "A"}}}, false},
    };
    for (const auto& c : cases) {
        SendInop(c.inop);
        EXPECT_EQ(!SegmentsIn(kGreen).empty(), c.arrow) << c.name;
        EXPECT_EQ(!rec.Of(DcOp::Polygon).empty(), c.arrow) << c.name;
    }
}

TEST_F(StatusPageTest, EachRecordKindReplacesOnlyItsOwnCopy)
{
    SendContent({.limitation = 22});
    SendInop({.count = 1, .entries = {{0, "ELEC EMER GEN"}}});
    EXPECT_EQ(Row(0), "MAX SPD   230 KTS");
    EXPECT_EQ(InopRowOf("ELEC EMER GEN"), 0);

    // Any other selector draws from the copies.
    std::memset(Sd(), 0xFF, kGsSdDataBlockSize);
    // The selector lies inside the block just filled, so it has to be written after the fill. With
    // 0xFF everywhere else, a page that took its texts from the block instead of its copies would
    // lose both rows.
    WriteAt<int>(Sd(), SdStatusFields::kSelector, 2);
    Draw();
    EXPECT_EQ(Row(0), "MAX SPD   230 KTS");
    EXPECT_EQ(InopRowOf("ELEC EMER GEN"), 0);

    // New content replaces the limitation, while the INOP entry sent before the fill is still
    // drawn.
    SendContent({.limitation = 21});
    EXPECT_EQ(Row(0), "MAX SPD   240 KTS");
    EXPECT_EQ(InopRowOf("ELEC EMER GEN"), 0);
}

TEST_F(StatusPageTest, ScaleAboveOneDrawsTheScaleOnePage)
{
    DisplayStatus large;
    large.Initialise(Area(1.6));
    // The page has just drawn the record; the large one draws it next.
    auto both = [&] {
        const std::vector<std::string> atOne = Described();
        rec.Clear();
        large.Update();
        return std::make_pair(atOne, Described());
    };
    SendContent({.limitation = 32, .procedure = 29, .cancelled = {"PACK 1"}});
    // The result is dropped, but the call is needed: it lets the large page copy the content
    // record before the INOP record is sent.
    both();
    SendInop({.count = 2, .lastPage = 1, .topLine = "CAT 2", .entries = {{0, "A"}, {1, "B"}}});
    const auto [atOne, atLarge] = both();
    // Keeps two nearly empty pictures from passing as equal.
    EXPECT_GT(atOne.size(), 300u);
    EXPECT_EQ(atLarge, atOne);
}

TEST_F(StatusPageTest, CatalogueCasesAddTheirLines)
{
    auto rowsFilled = [&] {
        int n = 0;
        for (const std::string& row : LeftRows()) {
            n += row.empty() ? 0 : 1;
        }
        return n;
    };
    // These tables map a case number to the rows it fills when sent on its own. A case not listed
    // expects 0, so new catalogue lines need a new count here. Rows are counted, not texts: the
    // heading and title of procedure 5 share one of its 8 rows, and the heading row of case 19
    // counts although it has no title.
    const std::map<int, int> limitations = {{2, 4},  {4, 2},  {5, 1},  {6, 1},  {7, 1},  {8, 1},  {11, 4},
                                            {12, 2}, {13, 2}, {14, 1}, {15, 4}, {16, 2}, {17, 3}, {18, 3},
                                            {20, 1}, {21, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}, {26, 1},
                                            {27, 1}, {28, 1}, {29, 1}, {30, 1}, {32, 5}};
    const std::map<int, int> procedures = {{1, 1},   {2, 8},   {4, 2},   {5, 8},   {6, 8},   {7, 2},   {9, 2},
                                           {10, 5},  {11, 4},  {12, 7},  {13, 5},  {14, 3},  {15, 11}, {16, 3},
                                           {17, 8},  {18, 1},  {19, 3},  {20, 2},  {21, 8},  {22, 6},  {23, 8},
                                           {24, 5},  {25, 5},  {26, 10}, {27, 10}, {28, 4},  {29, 9},  {30, 11},
                                           {32, 3}};
    const std::map<int, int> information = {{2, 2},  {3, 4},  {4, 2},  {7, 3},  {8, 1},  {9, 1},
                                            {10, 1}, {11, 1}, {12, 2}, {13, 2}, {14, 2}, {15, 4},
                                            {16, 1}, {17, 1}, {18, 2}, {20, 1}};
    auto expected = [](const std::map<int, int>& table, int n) {
        const auto it = table.find(n);
        return it == table.end() ? 0 : it->second;
    };
    // The range starts below and ends above the listed cases, so numbers outside the catalogues
    // are tried as well. Procedure 1 reaches its count of 1 only because this test sends no INOP
    // entry.
    for (int n = -1; n <= 34; ++n) {
        SendContent({.limitation = n});
        EXPECT_EQ(rowsFilled(), expected(limitations, n)) << "limitation case " << n;
        SendContent({.procedure = n});
        EXPECT_EQ(rowsFilled(), expected(procedures, n)) << "procedure case " << n;
        // The flags are set for case 3, which draws only flagged lines and would otherwise fill no
        // row.
        SendContent({.information = n, .infoShown = {0, 1, 2, 3, 4}});
        EXPECT_EQ(rowsFilled(), expected(information, n)) << "information case " << n;
    }

    // Speed lines print their speed; the approach titles keep their colour.
    const std::pair<int, const char*> speeds[] = {{22, "230"}, {23, "215"}, {24, "200"}, {27, "185"}, {29, "177"}};
    for (const auto& [n, knots] : speeds) {
        SendContent({.limitation = n});
        EXPECT_EQ(Row(0), std::string("MAX SPD   ") + knots + " KTS");
    }
    const std::pair<int, int> titles[] = {{5, kEcamAmber}, {15, kEcamRed}, {26, kEcamRed}, {16, kEcamAmber}};
    for (const auto& [n, colour] : titles) {
        SendContent({.procedure = n});
        const auto heading = TextsOf("APP_PROC");
        ASSERT_EQ(heading.size(), 1u) << n;
        bool found = false;
        // Takes the first other text at the heading's height as the title and stops there, so the
        // colours of later texts on that row do not matter. Without found, a missing title would
        // pass unnoticed.
        for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
            if (t != heading[0] && t->points[0].y == heading[0]->points[0].y) {
                EXPECT_EQ(t->textColour, DisplayEcamLine::TextColourOf(colour)) << n;
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found) << n;
    }
}

} // namespace

namespace {

TEST_F(StatusPageTest, EveryCatalogueLineDrawsOnlyCharactersOfItsFont)
{
    // A byte the font has no glyph for shows as the missing-glyph box.
    for (int n = 1; n <= 34; ++n) {
        // Each case goes alone: the longest list, 11 lines from row 1, ends at row 11, so no line
        // escapes the check by being cut off at the strip. No valid selection is sent, so the
        // procedures draw in full, and the flags bring out the pack lines.
        const Content cases[] = {{.limitation = n}, {.procedure = n}, {.information = n, .infoShown = {0, 1, 2, 3, 4}}};
        for (const Content& content : cases) {
            SendContent(content);
            for (const DcRecord* t : rec.Of(DcOp::TextOut)) {
                const CachedFont& font = LookupFont(t->font);
                // Reading the bytes as unsigned keeps those above 127 at 128 to 255; where char is
                // signed, they would index before the start of the glyph table.
                for (const unsigned char c : t->text) {
                    EXPECT_NE(font.glyph[c], 0u) << "case " << n << ": \"" << t->text << "\" byte " << int(c);
                }
            }
        }
    }
}

} // namespace
