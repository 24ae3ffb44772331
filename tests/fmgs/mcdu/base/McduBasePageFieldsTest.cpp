/*
 * Draws single fields, prompts and lines of a base MCDU page into a shared memory block and reads
 * the screen back as text and as colour letters. A test sets values in the fixture's fmc or route,
 * calls one Show method, then compares columns of the rows returned by Data, Label, DataColours
 * and LabelColours. The screen block lives in shared memory and keeps what was drawn, so
 * table-driven tests zero it between cases. Later tests cover the time formatters, the scroll
 * state kept for a side and the key-value list that a page parses and then shows.
 */
#include "McduPageFixture.h"
#include "fmgs/mcdu/base/McduKeys.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace McduKey;

using Fields = McduPageFixture;

// Covers the fixed prompts first, then their effect on the line-select keys, a header line, and
// the one prompt that is refused on a secondary page.
TEST_F(Fields, PromptsAndFixedLines)
{
    struct Case {
        const char* name;
        // A pointer to member lets one loop call each prompt method on the same page; row and
        // column say where its text must start.
        bool (CMcduBasePage::*show)();
        int row;
        int column;
        const char* text;
        // A null colour string skips the colour check for that case.
        const char* colours;
    } cases[] = {
        {"return", &CMcduBasePage::ShowReturnPrompt, 5, 0, "<RETURN", "WWWWWWW"},
        {"return insert", &CMcduBasePage::ShowReturnInsert, 5, 0, "<RETURN          INSERT*", nullptr},
        {"erase insert", &CMcduBasePage::ShowEraseInsert, 5, 0, "<-ERASE          INSERT*", nullptr},
        {"erase", &CMcduBasePage::ShowErasePrompt, 5, 0, "{ERASE", "MMMMMM"},
        {"insert", &CMcduBasePage::ShowInsertPrompt, 5, 17, "INSERT*", "MMMMMMM"},
        {"fix info", &CMcduBasePage::ShowFixInfoPrompt, 0, 15, "FIX INFO>", "WWWWWWWWW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, text from the previous case would remain on row 5, where five of the
        // six prompts are drawn, and could satisfy the next comparison.
        std::memset(shm->raw + kGsMcduScreens, 0, kMcduScreenBlockSize);
        EXPECT_TRUE((page.*c.show)());
        // Only the prompt's own length is compared, so the rest of the row is left unchecked here.
        EXPECT_EQ(Data(c.row).substr(static_cast<std::size_t>(c.column), std::strlen(c.text)), c.text);
        if (c.colours != nullptr) {
            EXPECT_EQ(DataColours(c.row).substr(static_cast<std::size_t>(c.column), std::strlen(c.colours)),
                      c.colours);
        }
    }
    // The ten dots are the untouched cells between the prompts: columns 0 to 6 hold the white
    // RETURN, columns 17 to 23 the magenta INSERT.
    ASSERT_TRUE(page.ShowReturnAndInsert());
    EXPECT_EQ(DataColours(5).substr(0, 24), "WWWWWWW..........MMMMMMM");

    // Both keys are switched off first, so finding them enabled afterwards shows that drawing a
    // prompt also enables the key beside it.
    page.SetKeyEnabled(kL6, false);
    page.SetKeyEnabled(kR6, false);
    page.ShowErasePrompt();
    page.ShowInsertPrompt();
    EXPECT_TRUE(page.IsKeyEnabled(kL6));
    EXPECT_TRUE(page.IsKeyEnabled(kR6));

    ASSERT_TRUE(page.ShowDestHeader(2));
    EXPECT_EQ(Label(2), "DEST    TIME  DIST  EFOB ");
    EXPECT_EQ(LabelColours(2).substr(0, 4), "wwww");

    // A second page on side 1 with the secondary flag set in its links. The fix info prompt
    // answers false there and must leave row 0 of that side blank.
    TestPage secondary;
    ASSERT_TRUE(secondary.Initialise(shm.get(), Links(1, true)));
    EXPECT_FALSE(secondary.ShowFixInfoPrompt());
    EXPECT_EQ(Data(0, 1), std::string(25, ' '));
}

// With no alternate the method answers false and writes nothing. Once alternateAvailable is set it
// fills the label and data line of row 3.
TEST_F(Fields, AlternateEnableOnlyWhileAnAlternateExists)
{
    EXPECT_FALSE(page.ShowAlternateEnable());
    EXPECT_EQ(Data(3), std::string(25, ' '));
    fmc->alternateAvailable = 1;
    ASSERT_TRUE(page.ShowAlternateEnable());
    EXPECT_EQ(Label(3).substr(0, 7), " ENABLE");
    EXPECT_EQ(Data(3).substr(0, 5), "{ALTN");
    EXPECT_EQ(DataColours(3).substr(0, 5), "CCCCC");
}

// Checks zero fuel weight, gross weight and their CGs in three states: a value, amber-style boxes
// for a missing entry, and brackets for a missing entry on a secondary page.
TEST_F(Fields, WeightAndCgFieldsByEntryAndPlan)
{
    TestPage secondary;
    ASSERT_TRUE(secondary.Initialise(shm.get(), Links(1, true)));
    struct Case {
        const char* name;
        // One flag drives both zfwEntry and zfwCgEntry. The gross weight is filled in for all four
        // cases, so the boxes in its field come from the missing entries and not from a missing
        // weight.
        bool zfwEntered;
        double factor;
        bool secondaryPage;
        const char* zfw;
        const char* zfwColours;
        const char* cg;
        const char* gw;
        const char* gwCg;
    } cases[] = {
        {"entered kg", true, 1.0, false, " 140.5", "CCCCC", " 25.0", " 180.0", "/ 27.5"},
        {"entered lb", true, CMcduBasePage::kPoundsPerKilogram, false, " 309.7", "CCCCC", " 25.0", " 396.8", "/ 27.5"},
        {"missing", false, 1.0, false, "@@@.@", "MMMMM", "@@.@", "@@@.@", "/@@.@"},
        {"missing secondary", false, 1.0, true, "[   ]", "CCCCC", "[  ]", "[   ]", "/[  ]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two blocks are cleared because the cases draw on side 0 or on side 1.
        std::memset(shm->raw + kGsMcduScreens, 0, 2 * kMcduScreenBlockSize);
        // The factor is set through the class and not through a page, so it applies to both pages
        // and carries over to the next case unless it is set again.
        CMcduBasePage::SetWeightUnitFactor(c.factor);
        // The zero fuel weight is held in thousands, the gross weight in single kilograms. In
        // pounds 140.5 * 2.2046 gives 309.7, and 180000 gives 180.0 * 2.2046 = 396.8.
        fmc->zfwEntry = {static_cast<std::uint8_t>(c.zfwEntered), 0, 140.5};
        fmc->zfwCgEntry = {static_cast<std::uint8_t>(c.zfwEntered), 0, 25.0};
        fmc->weightsBlock.grossWeight = 180000.0;
        fmc->weightsBlock.grossWeightCg = 27.5;
        // Picks the page and the matching side together; reading the other side would compare
        // against a blank screen.
        TestPage& shown = c.secondaryPage ? secondary : page;
        const int side = c.secondaryPage ? 1 : 0;
        shown.ShowZfwField(0, 0);
        shown.ShowZfwCgField(1, 0);
        shown.ShowGrossWeightField(2, 0, kMcduComputedData);
        shown.ShowGwCgField(3, 0, kMcduComputedData);
        EXPECT_EQ(Data(0, side).substr(0, std::strlen(c.zfw)), c.zfw);
        EXPECT_EQ(mcdu_dump::LineColours(shm.get(), side, McduDataLineOffset(0)).substr(0, 5), c.zfwColours);
        EXPECT_EQ(Data(1, side).substr(0, std::strlen(c.cg)), c.cg);
        EXPECT_EQ(Data(2, side).substr(0, std::strlen(c.gw)), c.gw);
        EXPECT_EQ(Data(3, side).substr(0, std::strlen(c.gwCg)), c.gwCg);
    }
    // Gross weight and its CG use the large font only once entered.
    std::memset(shm->raw + kGsMcduScreens, 0, kMcduScreenBlockSize);
    CMcduBasePage::SetWeightUnitFactor(1.0);
    fmc->zfwEntry.valid = 1;
    fmc->zfwCgEntry.valid = 1;
    // With this flag set the weight reads back in upper-case colour letters and its CG in lower
    // case.
    fmc->weightsBlock.grossWeightEntered = 1;
    page.ShowGrossWeightField(2, 0, kMcduComputedData);
    page.ShowGwCgField(3, 0, kMcduComputedData);
    EXPECT_EQ(DataColours(2).substr(0, 5), "GGGGG");
    EXPECT_EQ(DataColours(3).substr(0, 5), "ggggg");
}

// Row n shows speed n of the chosen set, converted from metres per second to whole knots in
// columns 9 to 11.
TEST_F(Fields, SpeedsOfASetInKnots)
{
    // The extra 0.001 keeps the stored speed just above 130 kt, so a conversion that drops the
    // fraction cannot end at 129.
    fmc->speedSets[1][0] = 130.0 / 1.94384 + 0.001;
    // 0.2 m/s is about 0.4 kt, which leaves the field blank instead of showing a zero.
    fmc->speedSets[1][1] = 0.2;  // below 1 kt
    fmc->speedSets[2][2] = 250.0 / 1.94384 + 0.001;
    EXPECT_TRUE(page.ShowSetValueRow0(1));
    EXPECT_TRUE(page.ShowSetValueRow1(1));
    EXPECT_TRUE(page.ShowSetValueRow2(7));  // any other set is set 2
    EXPECT_EQ(Data(0).substr(9, 3), "130");
    EXPECT_EQ(Data(1).substr(9, 3), "   ");
    EXPECT_EQ(Data(2).substr(9, 3), "250");
    EXPECT_EQ(DataColours(0).substr(9, 3), "GGG");
    // Row 0 still shows 130 from set 1, so the blanks also prove that a value that is not a number
    // overwrites the old digits.
    fmc->speedSets[0][0] = std::nan("");
    EXPECT_TRUE(page.ShowSetValueRow0(0));
    EXPECT_EQ(Data(0).substr(9, 3), "   ");
}

// Covers two ident fields: one at column 18 of row 3, and one that is aligned to end at column 22.
TEST_F(Fields, IdentFields)
{
    // A three-letter ident gives empty brackets. With the same first argument of 0 a four-letter
    // ident is refused and the row stays blank; with 1 it is shown in green.
    EXPECT_TRUE(page.ShowIdentBoxesRow3(0, "ABC"));
    EXPECT_EQ(Data(3).substr(18, 6), "[    ]");
    std::memset(shm->raw + kGsMcduScreens, 0, kMcduScreenBlockSize);
    EXPECT_FALSE(page.ShowIdentBoxesRow3(0, "EDDM"));
    EXPECT_EQ(Data(3), std::string(25, ' '));
    EXPECT_TRUE(page.ShowIdentBoxesRow3(1, "EDDM"));
    EXPECT_EQ(Data(3).substr(18, 4), "EDDM");
    EXPECT_EQ(DataColours(3).substr(18, 4), "GGGG");

    // KIAD takes columns 19 to 22 and column 23 stays blank. The two-letter ident on row 2 is
    // replaced by brackets from column 17 to 23.
    EXPECT_TRUE(page.ShowIdentRightAligned(1, "KIAD"));
    EXPECT_EQ(Data(1).substr(19, 5), "KIAD ");
    EXPECT_TRUE(page.ShowIdentRightAligned(2, "AB"));
    EXPECT_EQ(Data(2).substr(17, 7), "[     ]");
    // The start column is 23 minus the length, so these 24 letters would begin at column -1.
    EXPECT_FALSE(page.ShowIdentRightAligned(4, "ABCDEFGHIJKLMNOPQRSTUVWX"));  // would start left of the screen
}

// The same line is drawn twice: as empty brackets while nothing is entered, then with a start
// text, a step and a count.
TEST_F(Fields, CrossingEntryLine)
{
    page.ShowLlXingEntry(1);
    EXPECT_EQ(Data(1).substr(8, 16), "[   ]^/[ ]^/[ ] ");
    std::memset(shm->raw + kGsMcduScreens, 0, kMcduScreenBlockSize);
    std::strcpy(fmc->xingStartText, "N50");
    // Single digits are padded with a zero, so step 5 reads 05 and count 3 reads 03.
    fmc->xingStep = 5;
    fmc->xingCount = 3;
    page.ShowLlXingEntry(1);
    EXPECT_EQ(Data(1).substr(8, 17), " N50^/ 05^/03    ");
    EXPECT_EQ(DataColours(1).substr(9, 5), "CCCCC");
}

// The prefix before the runway name depends on the record: ILS with a frequency and an ident, RNV
// with an ident but no frequency, none with neither. Green marks the line whose built name equals
// the selected one; RNV26R differs from the selected ILS26R and stays cyan.
TEST_F(Fields, RunwayLineNamesTheApproachKind)
{
    struct Case {
        const char* name;
        double frequency;
        const char* ilsIdent;
        const char* selected;
        const char* data;
        const char* label;
        char colour;
    } cases[] = {
        {"ils selected", 110.3, "IMUN", "ILS26R", "{ILS26R  3999m", "   258   IMUN/110.30", 'G'},
        {"rnav", 0.0, "RNV", "ILS26R", "{RNV26R  3999m", "   258", 'C'},
        {"plain", 0.0, "", "", "{26R     3999m", "   258", 'C'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(shm->raw + kGsMcduScreens, 0, kMcduScreenBlockSize);
        RunwayRecord runway{};
        // Three characters are copied without a terminator into a record that was zeroed just
        // above.
        std::memcpy(runway.runway, "26R", 3);
        std::strcpy(runway.ilsIdent, c.ilsIdent);
        runway.ilsFrequency = c.frequency;
        // Length and course are cut, not rounded: 3999.9 shows as 3999m and 258.7 as 258.
        runway.length = 3999.9;
        runway.course = 258.7;
        // One call fills data row 1 and the label of row 2 below it, which carries the course and,
        // for the ILS case, the ident and frequency.
        page.ShowRunwayLine(runway, c.selected, 1);
        EXPECT_EQ(Data(1).substr(0, std::strlen(c.data)), c.data);
        EXPECT_EQ(Label(2).substr(0, std::strlen(c.label)), c.label);
        EXPECT_EQ(DataColours(1)[0], c.colour);
    }
}

// Follows one destination line through its normal values, its dashes, the case without predictions
// and the case without a destination.
TEST_F(Fields, DestinationLineDistanceColumnsAndEfob)
{
    route.hasDestination = true;
    std::strcpy(route.destination.ident, "EDDM");
    // 13 * 3600 + 5 * 60 is 47100 seconds, shown as 13:05.
    route.destination.eta = 13 * 3600 + 5 * 60;
    fmc->destinationEfob = 12345.0;
    struct Case {
        double nm;
        const char* distance;
        // The distance is right-aligned to column 17, so its start moves with the number of
        // digits: 1234 starts at 14, 250 at 15. A negative distance fills all four columns with
        // dashes.
        int column;
    } cases[] = {{1234.2, "1234", 14}, {250.0, "250", 15}, {5.4, " 5", 16}, {-1.0, "----", 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nm);
        std::memset(shm->raw + kGsMcduScreens, 0, kMcduScreenBlockSize);
        // The fmc holds metres, so the nautical miles of the case are divided by the
        // miles-per-metre factor.
        fmc->distanceToDestination = c.nm / 0.0005400722438832728;
        ASSERT_TRUE(page.ShowDestTimeDistEfob());
        EXPECT_EQ(Data(5).substr(static_cast<std::size_t>(c.column), std::strlen(c.distance)), c.distance);
        EXPECT_EQ(Data(5).substr(0, 4), "EDDM");
        EXPECT_EQ(Data(5).substr(8, 5), "13:05");
        EXPECT_EQ(Data(5).substr(18, 2), "NM");
        EXPECT_EQ(DataColours(5).substr(18, 2), "gg");
        // From ten thousand up the EFOB drops its decimal, so 12345 reads 12. The 4560 used
        // further down keeps one decimal and rounds to 4.6.
        EXPECT_EQ(Data(5).substr(20, 4), "  12");
        EXPECT_EQ(Label(5).substr(0, 4), "DEST");
    }
    fmc->destinationEfob = 4560.0;
    // An ETA of zero counts as no ETA and is dashed, as is a distance that is not a number.
    route.destination.eta = 0;
    fmc->distanceToDestination = std::nan("");
    ASSERT_TRUE(page.ShowDestTimeDistEfob());
    EXPECT_EQ(Data(5).substr(8, 5), "-----");
    EXPECT_EQ(Data(5).substr(14, 4), "----");
    EXPECT_EQ(Data(5).substr(20, 4), " 4.6");

    // A plan that filled its table has no predictions: the EFOB left over
    // from the last ones is dashed, in the distance's colour.
    fmc->fromToEntry.valid = 1;
    fmc->cruiseAltitudeEntered = 1;
    fmc->costIndexEntered = 1;
    fmc->zfwEntry.valid = 1;
    fmc->predictionsUnavailable = 1;
    fmc->distanceToDestination = 250.0 / 0.0005400722438832728;
    std::memset(shm->raw + kGsMcduScreens, 0, kMcduScreenBlockSize);
    ASSERT_TRUE(page.ShowDestTimeDistEfob());
    EXPECT_EQ(Data(5).substr(15, 3), "250");
    EXPECT_EQ(Data(5).substr(20, 4), "----");
    // The dashes are compared with the colour actually found at column 15, so the check holds
    // whatever colour the distance has.
    EXPECT_EQ(DataColours(5).substr(20, 4), std::string(4, DataColours(5)[15]));
    // Only the flag changes between the two draws. The stored 4560 was never altered, so 4.6 comes
    // back and replaces the dashes.
    fmc->predictionsUnavailable = 0;
    ASSERT_TRUE(page.ShowDestTimeDistEfob());
    EXPECT_EQ(Data(5).substr(20, 4), " 4.6") << "predicted again";

    // Without a destination the method answers false and leaves the data line blank, yet it still
    // writes the label.
    route.hasDestination = false;
    std::memset(shm->raw + kGsMcduScreens, 0, kMcduScreenBlockSize);
    EXPECT_FALSE(page.ShowDestTimeDistEfob());
    EXPECT_EQ(Data(5), std::string(25, ' '));
    EXPECT_EQ(Label(5).substr(0, 4), "DEST");
}

// The formatters take seconds since midnight and differ only in which parts they print.
TEST_F(Fields, TimeFormats)
{
    const std::int64_t t = 23 * 3600 + 59 * 60 + 7;
    EXPECT_STREQ(page.FormatTimeText(t), "23:59");
    EXPECT_STREQ(page.FormatTimeHhmm(t), "2359");
    EXPECT_STREQ(page.FormatTimeMm_ss(t), "59:07");
    EXPECT_STREQ(page.FormatTimeHh_mm_ss(t), "23:59:07");
    char text[6];
    // One day and one minute wraps to 00:01. The buffer holds five characters and the terminator.
    page.FormatTimeHh_mm(text, 86400 + 60);
    EXPECT_STREQ(text, "00:01");
    // A time too large to format gives x characters in place of digits; the form with seconds
    // falls back to the shorter xx:xx.
    EXPECT_STREQ(page.FormatTimeText(INT64_MAX), "xx:xx");
    EXPECT_STREQ(page.FormatTimeHhmm(INT64_MAX), "xxxx");
    EXPECT_STREQ(page.FormatTimeHh_mm_ss(INT64_MAX), "xx:xx");
}

// The ETA is the time of day plus distance over ground speed: 120001 / 200 is 600 s, and 3600 +
// 600 = 4200 s reads 01:10. A time of day of zero, a ground speed of 4 or one that is not a number
// gives three dashes.
TEST_F(Fields, EtaFromDistance)
{
    char text[6];
    struct Case {
        std::int32_t now;
        float groundSpeed;
        double distance;
        const char* eta;
    } cases[] = {{0, 200.0f, 1000.0, "---"},
                 {3600, 4.0f, 1000.0, "---"},
                 {3600, 200.0f, 120001.0, "01:10"},
                 {3600, std::nanf(""), 1000.0, "---"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eta);
        fmc->fmsInputs.timeOfDay = c.now;
        fmc->fmsInputs.groundSpeed = c.groundSpeed;
        page.FormatEtaFromDistance(text, c.distance);
        EXPECT_STREQ(text, c.eta);
    }
}

// Wrap goes round at the ends of the range while clamp stops there. Both move the index kept for
// the side by one step per slew key and return the new index.
TEST_F(Fields, ScrollWrapAndClamp)
{
    // Points straight at the arrow byte in shared memory, so later reads see what the page wrote
    // without fetching it again.
    const unsigned char* arrows = shm->raw + McduScreenOffset(0) + kMcduScrollArrows;
    page.SetScrollIndex(3);
    EXPECT_EQ(page.ScrollWrap(kSlewDown, 0, 3), 0);
    EXPECT_EQ(*arrows, 1);
    EXPECT_EQ(page.ScrollWrap(kSlewUp, 0, 3), 3);
    // A key that is no slew key leaves the index where it was.
    EXPECT_EQ(page.ScrollWrap(5, 0, 3), 3);
    EXPECT_EQ(page.ScrollClamp(kSlewDown, 0, 3), 3);
    EXPECT_EQ(page.ScrollClamp(kSlewUp, 0, 3), 2);
    page.SetScrollIndex(0);
    EXPECT_EQ(page.ScrollClamp(kSlewUp, 0, 3), 0);

    // Each side scrolls alone; the centre MCDU has no scrolling.
    TestPage right;
    // This page shares the fmc with the first one. Its step to 1 must not move side 0, and the
    // reset of side 0 below must leave it at 1.
    ASSERT_TRUE(right.Initialise(shm.get(), 1, fmc.get()));
    EXPECT_EQ(right.ScrollWrap(kSlewDown, 0, 9), 1);
    EXPECT_EQ(page.GetScrollIndex(), 0);
    TestPage centre;
    centre.Initialise(shm.get(), 2, fmc.get());
    EXPECT_EQ(centre.ScrollWrap(kSlewDown, 0, 9), 0);
    // The centre page has no scroll record, so callers must test the pointer before using it.
    EXPECT_EQ(centre.GetScrollRecord(), nullptr);

    fmc->slewActive[0] = 1;
    page.ResetScrolling();
    EXPECT_EQ(*arrows, 0);
    EXPECT_EQ(page.GetScrollIndex(), 0);
    EXPECT_EQ(fmc->slewActive[0], 0);
    EXPECT_EQ(right.GetScrollIndex(), 1);
}

// The first line shown never passes the list length minus the five rows asked for: 10 - 5 stops at
// 5. After the list shrinks to 6 the limit is 1, applied even with no key pressed.
TEST_F(Fields, ScrollLinesFollowTheKeysWithinTheList)
{
    struct Step {
        int key;
        int length;
        int first;
    } steps[] = {
        {kSlewDown, 4, 0},   // no longer than the rows shown: always the top
        {kSlewDown, 10, 1},  {kSlewDown, 10, 2}, {kSlewDown, 10, 3}, {kSlewDown, 10, 4}, {kSlewDown, 10, 5}, {kSlewDown, 10, 5},
        {kSlewUp, 10, 4},    {kNoKey, 6, 1},      // the list shrank: its last rows stay shown
        {kSlewUp, 6, 0},     {kSlewUp, 6, 0},
    };
    for (const auto& s : steps) {
        page.SetScrollLines(s.key, 0, s.length, 5);
        const McduScrollRecord* record = page.GetScrollRecord();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->firstLine, s.first) << s.key << "/" << s.length;
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(record->rowLine[r], s.first + r);
    }
}

// The key and its equals sign are dropped, and the fields are set four to a line, right-aligned in
// six columns.
TEST_F(Fields, KeyValueListInLinesOfFourFields)
{
    page.ParseKeyValueList("WINDS=A|BB|CCC|DDDD|E|F|G|H|LONGFIELD");
    // Nine fields make lines of four, four and one. A field longer than six characters is kept
    // whole, and asking for a line past the end gives an empty string.
    ASSERT_EQ(page.GetTextListCount(), 3);
    EXPECT_STREQ(page.GetTextListLine(0), "     A    BB   CCC  DDDD");
    EXPECT_STREQ(page.GetTextListLine(1), "     E     F     G     H");
    EXPECT_STREQ(page.GetTextListLine(2), "LONGFIELD");
    EXPECT_STREQ(page.GetTextListLine(3), "");

    std::string many = "K=";
    // 300 fields would need 75 lines; the list stops at 20.
    for (int i = 0; i < 300; ++i)
        many += std::to_string(i % 10) + "|";
    page.ParseKeyValueList(many.c_str());
    EXPECT_EQ(page.GetTextListCount(), 20);

    page.ShowListLines(0, 2, 0);
    EXPECT_EQ(Data(0).substr(0, 6), "     0");
    EXPECT_EQ(Label(1).substr(0, 6), "     4");
    EXPECT_EQ(Data(1).substr(0, 6), "     8");
    EXPECT_EQ(Label(2).substr(0, 6), "     2");
    EXPECT_EQ(DataColours(0).substr(0, 6), "gggggg");
    // Refused are a first row after the last row, a row beyond the six on the screen, and a
    // negative list line.
    EXPECT_FALSE(page.ShowListLines(3, 2, 0));
    EXPECT_FALSE(page.ShowListLines(0, 6, 0));
    EXPECT_FALSE(page.ShowListLines(0, 2, -1));

    // A null list is accepted and empties what was parsed before.
    page.ParseKeyValueList(nullptr);
    EXPECT_EQ(page.GetTextListCount(), 0);
}

}  // namespace
