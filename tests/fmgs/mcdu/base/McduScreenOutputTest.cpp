/*
 * Sends text, titles, arrows and formatted fields through a page and checks the bytes left in the
 * shared-memory screen block of its side. A screen line is 25 cells of two bytes, character first
 * and attribute second, so column c has its character at byte 2*c of the line. Plain text may fill
 * columns 0 to 23, while the character of column 24 stays NUL. The tests go from positions and
 * refusals, through titles and arrows, to the field formatters that choose between value, boxes,
 * dashes or a default. Page and block live for a whole test, so loops clear whatever could mislead
 * the next case.
 */
#include "McduPageFixture.h"

#include <cstring>
#include <string>

namespace {

using ScreenOutput = McduPageFixture;

// Builds an item from a zeroed struct, so the members not set here, such as dashesWhenEmpty, start
// at 0.
McduTextItem Item(const std::string& text, int row, int column, bool label = false, std::uint8_t colour = kMcduEntry,
                  bool large = true)
{
    McduTextItem item{};
    // The terminator is not copied; for shorter texts it comes from the zeroed struct. A text of
    // 25 characters or more fills the field and leaves no NUL, which the "25 at 0" case needs.
    std::memcpy(item.text, text.data(), text.size() < 25 ? text.size() : 25);
    item.row = row;
    item.column = column;
    item.labelLine = label ? 1 : 0;
    item.colour = colour;
    item.largeFont = large ? 1 : 0;
    return item;
}

std::string Repeat(char c, int n)
{
    return std::string(static_cast<std::size_t>(n), c);
}

struct BoundCase {
    const char* name;
    int length;
    int column;
    int row;
    bool written;
    const char* error;  // part of the error text when refused
};

TEST_F(ScreenOutput, SendTextRefusesWhatLeavesTheLineAndWritesTheRest)
{
    // A text fits when column plus length is at most 24: 4 at 20 ends at 24 and passes, 5 at 20
    // gives 25 and is refused. With the last case a plain int sum of column and length would
    // overflow, so the refusal must not depend on it.
    const BoundCase cases[] = {
        {"24 at 0", 24, 0, 0, true, nullptr},
        {"25 at 0", 25, 0, 0, false, "String too Far over to right"},
        {"5 at 20", 5, 20, 1, false, "String too Far over to right"},
        {"4 at 20", 4, 20, 1, true, nullptr},
        {"negative column", 3, -1, 2, false, "String starts past left side"},
        {"row 6", 3, 0, 6, false, "Invalid Row"},
        {"row -1", 3, 0, -1, false, "Negative Row"},
        {"column far right", 1, 2147483647, 0, false, "String too Far over to right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the text of an accepted case would still be there when a later refused case
        // checks for zero bytes.
        std::memset(shm->raw, 0, sizeof shm->raw);
        const McduTextItem item = Item(Repeat('X', c.length), c.row, c.column);
        EXPECT_EQ(page.SendText(item), c.written);
        if (c.written) {
            const std::string line = Data(c.row);
            EXPECT_EQ(line.substr(static_cast<std::size_t>(c.column), static_cast<std::size_t>(c.length)),
                      Repeat('X', c.length));
            // Byte 48 is the character of column 24 (2 * 24), which must stay NUL even when the
            // text fills columns 0 to 23.
            EXPECT_EQ(shm->raw[McduScreenOffset(0) + McduDataLineOffset(c.row) + 48], 0);
        } else {
            EXPECT_NE(std::string(page.GetErrorText()).find(c.error), std::string::npos) << page.GetErrorText();
            // The range spans two screen blocks, so a refused text must not land on the other
            // side's screen either.
            for (std::size_t i = 0; i < 2 * kMcduScreenBlockSize; ++i)
                ASSERT_EQ(shm->raw[kGsMcduScreens + i], 0) << "byte " << i;
        }
    }
}

TEST_F(ScreenOutput, TextWithoutTerminatorIsMeasuredWithinItsField)
{
    McduTextItem item = Item("", 0, 0);
    // With the field full, the length has to come out as 25 from the field size alone. That is one
    // too many even at column 0, so both sends are refused.
    std::memset(item.text, 'Z', sizeof item.text);  // 25 characters, no NUL
    item.colour = 0xFF;                              // the bytes after the text are no terminator either
    EXPECT_FALSE(page.SendText(item));
    item.column = 3;
    EXPECT_FALSE(page.SendText(item));
}

// A line takes 25 * 2 = 50 bytes, so the row 5 label line runs from byte 650 to 699. Its column 24
// starts at 650 + 48 = 698.
TEST_F(ScreenOutput, RowFiveLabelLineIsTheLastFiftyBytesOfTheBlock)
{
    ASSERT_TRUE(page.SendText(Item(Repeat('L', 24), 5, 0, true, kMcduTitlePrompt, false)));
    const unsigned char* block = shm->raw + McduScreenOffset(0);
    for (int c = 0; c < 24; ++c) {
        EXPECT_EQ(block[650 + 2 * c], 'L');
        EXPECT_EQ(block[651 + 2 * c], kMcduTitlePrompt);
    }
    EXPECT_EQ(block[698], 0);
    // Nothing beyond the side's block.
    EXPECT_EQ(shm->raw[McduScreenOffset(1)], 0);
}

TEST_F(ScreenOutput, AttributeIsColourWithTheLargeFontBit)
{
    ASSERT_TRUE(page.SendText(Item("AB", 2, 3, false, kMcduMandatory, true)));
    ASSERT_TRUE(page.SendText(Item("CD", 2, 3, true, kMcduComputedData, false)));
    const unsigned char* block = shm->raw + McduScreenOffset(0);
    // Column 3 has its attribute at byte 2 * 3 + 1 = 7 of the line. The large font adds bit 2 to
    // the colour; the small font below leaves the colour alone.
    EXPECT_EQ(block[McduDataLineOffset(2) + 2 * 3 + 1], kMcduMandatory | 2);
    EXPECT_EQ(block[McduLabelLineOffset(2) + 2 * 3 + 1], kMcduComputedData);
    // The colour helpers give one letter per cell, a capital for the large font and a small letter
    // for the small one.
    EXPECT_EQ(DataColours(2).substr(3, 2), "MM");
    EXPECT_EQ(LabelColours(2).substr(3, 2), "gg");
}

TEST_F(ScreenOutput, LabelWriteLeavesTheDataLineButItsLastCharacter)
{
    ASSERT_TRUE(page.SendText(Item(Repeat('D', 24), 3, 0)));
    unsigned char* block = shm->raw + McduScreenOffset(0);
    // Planted by hand because SendText itself leaves this cell NUL; only a foreign value can show
    // that the label write clears it.
    block[McduDataLineOffset(3) + 48] = 'Q';  // as the host might leave it
    ASSERT_TRUE(page.SendText(Item("LBL", 3, 0, true)));
    // The dump shows the NUL of column 24 as a blank, hence the 25th character; the 24 data
    // characters survive the label write.
    EXPECT_EQ(Data(3), Repeat('D', 24) + " ");
    EXPECT_EQ(block[McduDataLineOffset(3) + 48], 0);
    EXPECT_EQ(Label(3).substr(0, 3), "LBL");
}

TEST_F(ScreenOutput, SideOneWritesItsOwnBlockAndTheCentreMcduNone)
{
    TestPage right;
    ASSERT_TRUE(right.Initialise(shm.get(), 1, fmc.get())) << right.GetErrorText();
    ASSERT_TRUE(right.SendText(Item("RIGHT", 0, 0)));
    EXPECT_EQ(Data(0, 1).substr(0, 5), "RIGHT");
    EXPECT_EQ(Data(0, 0).substr(0, 5), "     ");

    // Initialise fails for side 2 but still stores the shared memory pointer. The senders
    // therefore have to refuse by side, as a check for a missing block would let them through.
    TestPage centre;
    // The message handler serves sides 0 and 1 only; the links stay stored.
    EXPECT_FALSE(centre.Initialise(shm.get(), 2, fmc.get()));
    ASSERT_EQ(centre.sharedMemory, shm.get());
    // Snapshot of the whole shared block, not just the screens, so a stray write at an offset
    // computed for side 2 would show anywhere in it.
    std::vector<unsigned char> before(shm->raw, shm->raw + sizeof shm->raw);
    EXPECT_FALSE(centre.SendText(Item("MID", 0, 0)));
    EXPECT_FALSE(centre.SetScreenFlag(1, 1));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), shm->raw));
}

TEST_F(ScreenOutput, NothingIsWrittenBeforeTheBlockIsLinked)
{
    // Never initialised, so it has no shared memory; each sender has to test for that before it
    // computes an address.
    TestPage loose;
    EXPECT_FALSE(loose.SendText(Item("X", 0, 0)));
    EXPECT_NE(std::string(loose.GetErrorText()).find("Shared Memory Not Yet Set"), std::string::npos);
    McduTitleRecord title{"TITLE", kMcduTitlePrompt};
    EXPECT_FALSE(loose.SendText(title));
    EXPECT_FALSE(loose.SendText(0, kMcduTitlePrompt));
    EXPECT_FALSE(loose.SetScreenFlag(0, 1));
}

// The start column is 12 minus half the length in whole numbers: "F-PLN" gives 12 - 5 / 2 = 10,
// the same as "INIT" with 12 - 4 / 2. 24 characters start at 0 and an empty title at 12.
TEST_F(ScreenOutput, CentredTitleClearsTheLineAndMarksEveryCharacter)
{
    struct Case {
        const char* text;
        int start;
    } cases[] = {{"INIT", 10}, {"ABCDEFGHIJKLMNOPQRSTUVWX", 0}, {"F-PLN", 10}, {"", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A visible filler instead of zeros, so that any cell the title sender fails to blank
        // shows up as '#'.
        std::memset(shm->raw + kGsMcduScreens, '#', kMcduScreenBlockSize);
        McduTitleRecord title{};
        std::strcpy(title.text, c.text);
        title.colour = kMcduTitlePrompt;
        ASSERT_TRUE(page.SendText(title));
        // Leading blanks, the text and padding are cut to 24 cells; the last blank stands for the
        // NUL in column 24.
        const std::string expected = (std::string(static_cast<std::size_t>(c.start), ' ') + c.text + Repeat(' ', 25)).substr(0, 24) + " ";
        EXPECT_EQ(Title(), expected);
        const unsigned char* line = shm->raw + McduScreenOffset(0) + kMcduTitleLine;
        // The attribute is set on all 25 cells, including column 24 whose character is NUL. Titles
        // carry bit 1 on top of the colour.
        for (int col = 0; col < 25; ++col)
            EXPECT_EQ(line[2 * col + 1], kMcduTitlePrompt | 1) << col;
        EXPECT_EQ(line[48], 0);
    }
}

TEST_F(ScreenOutput, TitleSendersKeepTheirTextOnTheLine)
{
    McduTitleRecord title{"PERF CLB", kMcduTitlePrompt};
    EXPECT_TRUE(page.SendText(16, title));   // ends at column 23
    EXPECT_EQ(Title().substr(16, 8), "PERF CLB");
    EXPECT_FALSE(page.SendText(17, title));  // would reach column 24
    EXPECT_FALSE(page.SendText(-1, title));
    McduTitleRecord full{};
    std::memset(full.text, 'T', sizeof full.text);  // 25 characters, no terminator
    EXPECT_FALSE(page.SendText(0, full));

    // Unlike SendText, SendTitleItem may use column 24: 22 + 3 = 25 is accepted and 23 + 3 = 26 is
    // refused. It also leaves the rest of the title in place.
    McduTextItem item = Item("1/2", 0, 22, false, kMcduTitlePrompt, true);
    EXPECT_TRUE(page.SendTitleItem(item));
    EXPECT_EQ(Title().substr(16, 9), "PERF C1/2");  // from column 22, the line kept
    item.column = 23;
    EXPECT_FALSE(page.SendTitleItem(item));
    item.column = -2;
    EXPECT_FALSE(page.SendTitleItem(item));
    const unsigned char* line = shm->raw + McduScreenOffset(0) + kMcduTitleLine;
    // The 3 is the title bit 1 together with the large font bit 2.
    EXPECT_EQ(line[2 * 22 + 1], kMcduTitlePrompt | 3);
}

// Kinds 0 and 1 write their glyph in column 23 of the title line, bytes 46 and 47. Kind 3 only
// sets the scroll arrow flag and, like the unknown kind 7, returns false, so false does not mean
// that nothing was changed.
TEST_F(ScreenOutput, ArrowKindsWriteGlyphsOrRaiseTheScrollArrows)
{
    const unsigned char* block = shm->raw + McduScreenOffset(0);
    EXPECT_TRUE(page.SendText(0, kMcduTitlePrompt));
    EXPECT_EQ(block[kMcduTitleLine + 46], '{');
    EXPECT_EQ(block[kMcduTitleLine + 47], kMcduTitlePrompt | 1);
    EXPECT_TRUE(page.SendText(1, kMcduEntry));
    EXPECT_EQ(block[kMcduTitleLine + 46], '}');
    EXPECT_EQ(block[kMcduScrollArrows], 0);
    EXPECT_FALSE(page.SendText(3, kMcduEntry));
    EXPECT_EQ(block[kMcduScrollArrows], 1);
    EXPECT_FALSE(page.SendText(7, kMcduEntry));
    EXPECT_EQ(block[kMcduTitleLine + 46], '}');
}

TEST_F(ScreenOutput, LineSendersFillTheirItems)
{
    // What a page shown before left on the screen.
    for (int r = 0; r < 6; ++r) {
        ASSERT_TRUE(page.SendFormattedLine(r, true, "XXXXXXXXXXXXXXXXXXXXXXXX", kMcduComputedData));
        ASSERT_TRUE(page.SendFormattedLine(r, false, "XXXXXXXXXXXXXXXXXXXXXXXX", kMcduComputedData));
    }
    // Labels and data alternate: row r takes its label from entry 2 * r and its data from entry 2
    // * r + 1.
    const char lines[12][25] = {"L0", "D0", "L1", "D1", "L2", "D2", "L3", "D3", "L4", "D4", "L5", "D5"};
    ASSERT_TRUE(page.SendTwelveLinesTwoColours(lines, kMcduTitlePrompt, kMcduEntry));
    for (int r = 0; r < 6; ++r) {
        // The fixed lines fill their whole lines, clearing the rest.
        EXPECT_EQ(Label(r).substr(0, 24), "L" + std::to_string(r) + std::string(22, ' '));
        EXPECT_EQ(Data(r).substr(0, 24), "D" + std::to_string(r) + std::string(22, ' '));
        // Labels go out in the small font and data in the large one, so the same call gives small
        // letters here and capitals below.
        EXPECT_EQ(LabelColours(r).substr(0, 2), "ww");
        EXPECT_EQ(DataColours(r).substr(0, 2), "CC");
    }
    ASSERT_TRUE(page.SendGreenText(4, 10, "GRN"));
    EXPECT_EQ(Data(4).substr(10, 3), "GRN");
    EXPECT_EQ(DataColours(4).substr(10, 3), "GGG");
    // A full 25-character line is cut to the 24 the line holds.
    EXPECT_TRUE(page.SendFormattedLine(1, false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", kMcduComputedData));
    // X is the 24th letter; the blank after it is the untouched column 24.
    EXPECT_EQ(Data(1), "ABCDEFGHIJKLMNOPQRSTUVWX ");
}

struct FieldCase {
    const char* name;
    std::uint8_t valid;
    const char* text;
    int width;
    std::uint8_t dashes;
    const char* shown;  // null: nothing sent
    std::uint8_t validAfter;
    std::uint8_t changedAfter;
};

// A valid field with empty text is shown as boxes and also loses its valid flag and gets its
// changed flag, so the call can alter the field. An already invalid field keeps its flags, and a
// refused width leaves both as they were.
TEST_F(ScreenOutput, TextFieldShowsTextBoxesOrDashes)
{
    const FieldCase cases[] = {
        {"valid", 1, "KIAD/EDDM", 9, 0, "KIAD/EDDM", 1, 0},
        {"valid cut", 1, "KIAD/EDDM", 4, 0, "KIAD", 1, 0},
        {"valid empty", 1, "", 4, 0, "@@@@", 0, 1},
        {"invalid boxes", 0, "OLD", 5, 0, "@@@@@", 0, 0},
        {"invalid dashes", 0, "OLD", 3, 1, "---", 0, 0},
        {"width 25", 1, "X", 25, 0, nullptr, 1, 0},
        {"width -1", 1, "X", -1, 0, nullptr, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::memset(shm->raw + kGsMcduScreens, 0, kMcduScreenBlockSize);
        McduTextField field{};
        field.valid = c.valid;
        std::strcpy(field.text, c.text);
        McduTextItem item = Item("", 1, 2);
        item.dashesWhenEmpty = c.dashes;
        const bool sent = page.ShowTextField(field, item, c.width);
        EXPECT_EQ(sent, c.shown != nullptr);
        if (c.shown != nullptr) {
            // One cell more than the text is compared, so a field sent wider than asked would
            // fail.
            EXPECT_EQ(Data(1).substr(2, std::strlen(c.shown) + 1), std::string(c.shown) + " ");
        } else {
            EXPECT_EQ(Data(1), Repeat(' ', 25));
        }
        EXPECT_EQ(field.valid, c.validAfter);
        EXPECT_EQ(field.changed, c.changedAfter);
    }
}

// The default is shown for an invalid field and for an empty one, and the empty one is marked
// invalid and changed. The screen needs no clearing between cases, as the three texts are all four
// cells long and overwrite each other.
TEST_F(ScreenOutput, ChooseEntryOrDefaultTakesTheDefaultForAnEmptyEntry)
{
    struct Case {
        std::uint8_t valid;
        const char* text;
        const char* shown;
        std::uint8_t validAfter, changedAfter;
    } cases[] = {{1, "EDDM", "EDDM", 1, 0}, {0, "EDDM", "[  ]", 0, 0}, {1, "", "[  ]", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        McduTextField field{};
        field.valid = c.valid;
        std::strcpy(field.text, c.text);
        McduTextItem item = Item("", 0, 1);
        ASSERT_TRUE(page.ChooseEntryOrDefault(field, item, "[  ]"));
        EXPECT_EQ(Data(0).substr(1, 4), c.shown);
        EXPECT_EQ(field.valid, c.validAfter);
        EXPECT_EQ(field.changed, c.changedAfter);
    }
}

TEST_F(ScreenOutput, IntegerFieldFormatsByWidth)
{
    struct Case {
        int width;
        std::uint8_t valid;
        int value;
        const char* shown;
    } cases[] = {{1, 1, 7, "7"},     {3, 1, 42, " 42"},        {6, 1, 123, "   123"},
                 {0, 1, 5, "      5"}, {9, 1, 5, "      5"}, {4, 0, 5, "@@@@"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        std::memset(shm->raw + kGsMcduScreens, 0, kMcduScreenBlockSize);
        McduIntegerField field{};
        field.valid = c.valid;
        field.value = c.value;
        McduTextItem item = Item("", 2, 0);
        ASSERT_TRUE(page.ShowIntegerField(field, item, c.width));
        EXPECT_EQ(Data(2).substr(0, std::strlen(c.shown) + 1), std::string(c.shown) + " ");
    }
}

TEST_F(ScreenOutput, FormatNumberFollowsTheWidthAndDecimalsTable)
{
    struct Case {
        int width, decimals;
        double value;
        const char* shown;
    } cases[] = {
        {1, 1, 2.25, "2.2"},  {1, 0, 2.6, "3"},       {2, 0, 7.0, " 7"},    {2, 1, 7.25, "7.2"},
        {2, 4, 7.0, "7.00"},  {3, 2, 1.5, "1.50"},    {3, 9, 1.5, "1.500"}, {4, 3, 2.0, "2.000"},
        {4, 7, 2.0, "2.0000"}, {5, 3, 9.5, "9.500"},  {5, 4, 9.5, "9.5000"}, {5, 5, 9.5, "9.50000"},
        {5, 6, 9.5, "9.5000"}, {6, 1, 12.0, "-"},     {0, 1, 12.0, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "/" + std::to_string(c.decimals));
        std::memset(shm->raw + kGsMcduScreens, 0, kMcduScreenBlockSize);
        McduRealField field{};
        field.valid = 1;
        field.value = c.value;
        McduTextItem item = Item("", 3, 0);
        ASSERT_TRUE(page.FormatNumber(field, item, c.width, c.decimals));
        EXPECT_EQ(Data(3).substr(0, std::strlen(c.shown) + 1), std::string(c.shown) + " ");
    }
    // For an empty field only the width counts: width 4 with 1 decimal gives four dashes, with no
    // room added for the decimal.
    McduRealField empty{};
    McduTextItem item = Item("", 4, 0);
    item.dashesWhenEmpty = 1;
    ASSERT_TRUE(page.FormatNumber(empty, item, 4, 1));
    EXPECT_EQ(Data(4).substr(0, 5), "---- ");
}

}  // namespace
