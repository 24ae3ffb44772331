// The text output of the base page into its side's screen block.
#include "fmgs/mcdu/base/CMcduBasePage.h"

#include "foundation/TextFunctions.h"
#include "shm/McduScreenBlock.h"

#include <cstring>

namespace {

const char* const kRevisionSource = "%Z% QN-P-00001-02 QN-P-0001-02-7310:03 McduScreenOutput.cpp $Revision: 1.1 $";
// The title functions report their errors under this name too, so a message logged against
// SendText may come from WriteTitleLine or SendTitleItem.
const char* const kSendText = "CMcduBasePage::SendText";

// A text field of a record may fill its width without a terminator.
int BoundedLength(const char* text, int size)
{
    return text == nullptr ? 0 : static_cast<int>(strnlen(text, static_cast<std::size_t>(size)));
}

// Each screen column takes two bytes, the character and then its attribute, so column 3 lands in
// bytes 6 and 7. Nothing is checked here; callers have to keep the column within the line.
void WritePair(unsigned char* line, int column, char character, unsigned char attribute)
{
    line[2 * column] = static_cast<unsigned char>(character);
    line[2 * column + 1] = attribute;
}

// n copies of a character, terminated; n within 0..24.
void FillText(char* text, char character, int n)
{
    std::memset(text, character, static_cast<std::size_t>(n));
    text[n] = 0;
}

}  // namespace

const char* CMcduBasePage::GetScreenOutputRevision()
{
    return kRevisionSource;
}

// Gives null without shared memory or for a side outside 0 to kMcduScreenSides - 1, so every
// writer tests the result before adding an offset to it.
unsigned char* CMcduBasePage::ScreenBlock() const
{
    if (sharedMemory == nullptr || side < 0 || side >= kMcduScreenSides)
        return nullptr;
    return sharedMemory->raw + McduScreenOffset(side);
}

bool CMcduBasePage::SendText(const McduTextItem& item)
{
    if (sharedMemory == nullptr) {
        SetError(kSendText, "Shared Memory Not Yet Set");
        return false;
    }
    // The colour codes are multiples of 4 up to 28, and the font flag is ORed into the same byte.
    const unsigned char attribute = static_cast<unsigned char>(item.colour | (item.largeFont != 0 ? kMcduAttrLargeFont : 0));
    const int length = BoundedLength(item.text, kMcduTextSize);
    // Computed in 64 bits so that a huge column cannot wrap past the range check. Text must end
    // before the last column, whose character byte is kept for the terminator written below.
    const long long end = static_cast<long long>(length) + item.column;
    if (end >= kMcduScreenColumns) {
        SetError(kSendText, "String too Far over to right");
        return false;
    }
    if (item.column < 0) {
        SetError(kSendText, "String starts past left side");
        return false;
    }
    if (item.row > kMcduScreenRows - 1) {
        SetErrorCode(kSendText, "Invalid Row", item.row);
        return false;
    }
    if (item.row < 0) {
        SetErrorCode(kSendText, "Negative Row", item.row);
        return false;
    }
    unsigned char* block = ScreenBlock();
    if (block == nullptr)
        return false;  // the centre MCDU has no screen block
    unsigned char* data = block + McduDataLineOffset(item.row);
    unsigned char* label = block + McduLabelLineOffset(item.row);
    unsigned char* line = item.labelLine != 0 ? label : data;
    for (int c = item.column; c < end; ++c)
        WritePair(line, c, item.text[c - item.column], attribute);
    // The last column of both lines of the row is ended with a zero, whichever of the two was
    // written, so the host can read either one as a bounded line.
    data[2 * (kMcduScreenColumns - 1)] = 0;
    label[2 * (kMcduScreenColumns - 1)] = 0;
    return true;
}

bool CMcduBasePage::SendText(int arrowKind, std::uint8_t colour)
{
    if (sharedMemory == nullptr) {
        SetError(kSendText, "Shared Memory Not Yet Set");
        return false;
    }
    unsigned char* block = ScreenBlock();
    if (block == nullptr)
        return false;
    if (arrowKind == 2 || arrowKind == 3) {
        block[kMcduScrollArrows] = 1;
        return false;
    }
    if (arrowKind != 0 && arrowKind != 1)
        return false;
    // The arrow goes into column 23 of the title line. WriteTitleLine blanks that whole line, so
    // the arrow has to be sent after the title or it is lost.
    WritePair(block + kMcduTitleLine, 23, arrowKind == 0 ? '{' : '}', static_cast<unsigned char>(colour | kMcduAttrTitle));
    return true;
}

// Replaces the whole title line: it is blanked in the title's attribute first, so nothing of a
// longer earlier title remains. Anything else meant for this line, such as an arrow or a
// SendTitleItem text, has to follow.
bool CMcduBasePage::WriteTitleLine(int startColumn, const McduTitleRecord& title)
{
    if (sharedMemory == nullptr) {
        SetError(kSendText, "Shared Memory Not Yet Set");
        return false;
    }
    const int length = BoundedLength(title.text, kMcduTextSize);
    if (startColumn < 0) {
        SetError(kSendText, "String starts past left side");
        return false;
    }
    if (static_cast<long long>(startColumn) + length > kMcduScreenColumns) {
        SetError(kSendText, "String too Far over to right");
        return false;
    }
    unsigned char* block = ScreenBlock();
    if (block == nullptr)
        return false;
    unsigned char* line = block + kMcduTitleLine;
    const unsigned char attribute = static_cast<unsigned char>(title.colour | kMcduAttrTitle);
    for (int c = 0; c < kMcduScreenColumns; ++c)
        WritePair(line, c, ' ', attribute);
    for (int i = 0; i < length; ++i)
        WritePair(line, startColumn + i, title.text[i], attribute);
    line[2 * (kMcduScreenColumns - 1)] = 0;
    return true;
}

bool CMcduBasePage::SendText(const McduTitleRecord& title)
{
    // A record's text holds at most 25 characters, so the centred title
    // always fits ("String too large" cannot arise from it).
    const int length = BoundedLength(title.text, kMcduTextSize);
    // Centres on column 12: a title of 12 characters starts at 6, one of 13 also at 6, and one of
    // 25 at 0.
    return WriteTitleLine(12 - length / 2, title);
}

bool CMcduBasePage::SendText(int startColumn, const McduTitleRecord& title)
{
    const int length = BoundedLength(title.text, kMcduTextSize);
    if (static_cast<long long>(startColumn) + length > kMcduScreenColumns - 1) {
        SetError(kSendText, "String too Far over to right");
        return false;
    }
    return WriteTitleLine(startColumn, title);
}

// Draws over part of the title line and leaves the other columns alone, so a second text in its
// own colour can stand beside a title already sent. Called before the title, it would be blanked.
bool CMcduBasePage::SendTitleItem(const McduTextItem& item)
{
    if (sharedMemory == nullptr) {
        SetError(kSendText, "Shared Memory Not Yet Set");
        return false;
    }
    const int length = BoundedLength(item.text, kMcduTextSize);
    if (item.column < 0) {
        SetError(kSendText, "String starts past left side");
        return false;
    }
    if (static_cast<long long>(item.column) + length > kMcduScreenColumns) {
        SetError(kSendText, "String too Far over to right");
        return false;
    }
    unsigned char* block = ScreenBlock();
    if (block == nullptr)
        return false;
    const unsigned char attribute = static_cast<unsigned char>(
        item.colour | kMcduAttrTitle | (item.largeFont != 0 ? kMcduAttrLargeFont : 0));
    for (int i = 0; i < length; ++i)
        WritePair(block + kMcduTitleLine, item.column + i, item.text[i], attribute);
    return true;
}

McduTextItem MakeMcduText(const char* text, int row, int column, std::uint8_t colour, bool largeFont, bool labelLine)
{
    McduTextItem item{};
    // The item is zero-filled first, so dashesWhenEmpty starts as 0 and a caller who wants dashes
    // for an empty field has to set it afterwards.
    SafeStrCopy(item.text, text != nullptr ? text : "", kMcduTextSize);
    item.row = row;
    item.column = column;
    item.colour = colour;
    item.largeFont = largeFont ? 1 : 0;
    item.labelLine = labelLine ? 1 : 0;
    return item;
}

bool CMcduBasePage::SendFormattedLine(int row, bool labelLine, const char* text, std::uint8_t colour)
{
    return SendText(MakeMcduText(text, row, 0, colour, !labelLine, labelLine));
}

bool CMcduBasePage::SendGreenText(int row, int column, const char* text)
{
    return SendText(MakeMcduText(text, row, column, kMcduComputedData));
}

bool CMcduBasePage::SendTwelveLines(const char (&lines)[12][kMcduTextSize], std::uint8_t colour)
{
    return SendTwelveLinesTwoColours(lines, colour, colour);
}

bool CMcduBasePage::SendTwelveLinesTwoColours(const char (&lines)[12][kMcduTextSize], std::uint8_t labelColour,
                                              std::uint8_t dataColour)
{
    bool all = true;
    for (int i = 0; i < 12; ++i) {
        // Padded to the whole line: a line left blank also clears what the
        // page shown before drew there (no one clears the screen between pages).
        char text[kMcduTextSize];
        std::memset(text, ' ', kMcduTextSize - 1);
        text[kMcduTextSize - 1] = 0;
        // At most 24 characters are laid over the blanks, which leaves the terminator in byte 24
        // untouched even when the source line fills its array.
        std::memcpy(text, lines[i], strnlen(lines[i], kMcduTextSize - 1));
        // Lines alternate label and data from the top: index 4 is the label of row 2 and index 5
        // its data line.
        const bool label = i % 2 == 0;
        // The send stands before "&& all" so that one failed line does not keep the later ones
        // from being drawn.
        all = SendFormattedLine(i / 2, label, text, label ? labelColour : dataColour) && all;
    }
    return all;
}

// A valid field with an empty text counts as cleared: the default is shown, and the field is
// marked changed and no longer valid. A default of 25 characters or more is not substituted there,
// and the field then keeps its flags.
bool CMcduBasePage::ChooseEntryOrDefault(McduTextField& field, McduTextItem& item, const char* defaultText)
{
    const char* fallback = defaultText != nullptr ? defaultText : "";
    if (field.valid != 0) {
        SafeStrCopy(item.text, field.text, kMcduTextSize);
        if (item.text[0] == 0 && BoundedLength(fallback, kMcduTextSize) < kMcduTextSize) {
            SafeStrCopy(item.text, fallback, kMcduTextSize);
            field.changed = 1;
            field.valid = 0;
        }
    } else {
        SafeStrCopy(item.text, fallback, kMcduTextSize);
    }
    return SendText(item);
}

bool CMcduBasePage::ShowTextField(McduTextField& field, McduTextItem& item, int width)
{
    if (width < 0 || width > kMcduScreenColumns - 1)
        return false;
    if (field.valid != 0) {
        // One byte more than the width leaves room for the terminator: width 5 gives a bound of 6,
        // so a longer entry is cut to five characters.
        const int copied = width < kMcduTextSize ? width + 1 : kMcduTextSize;
        SafeStrCopy(item.text, field.text, copied);
        // An empty text in a valid field means it was cleared, so the change is recorded in the
        // field itself and not just on the screen.
        if (item.text[0] == 0) {
            FillText(item.text, '@', width);
            field.changed = 1;
            field.valid = 0;
        }
    } else {
        FillText(item.text, item.dashesWhenEmpty != 0 ? '-' : '@', width);
    }
    return SendText(item);
}

bool CMcduBasePage::ShowIntegerField(const McduIntegerField& field, McduTextItem& item, int width)
{
    if (width < 0 || width > kMcduScreenColumns - 1)
        return false;
    if (field.valid == 0) {
        FillText(item.text, item.dashesWhenEmpty != 0 ? '-' : '@', width);
        return SendText(item);
    }
    const int value = field.value;
    // The width is a minimum, not a limit: 42 at width 4 is padded to "  42", but 12345 at width 3
    // still takes five columns. Width 0 and widths above 6 are printed seven wide.
    switch (width) {
    case 1: SafeFormat(item.text, kMcduTextSize, "%1d", value); break;
    case 2: SafeFormat(item.text, kMcduTextSize, "%2d", value); break;
    case 3: SafeFormat(item.text, kMcduTextSize, "%3d", value); break;
    case 4: SafeFormat(item.text, kMcduTextSize, "%4d", value); break;
    case 5: SafeFormat(item.text, kMcduTextSize, "%5d", value); break;
    case 6: SafeFormat(item.text, kMcduTextSize, "%6d", value); break;
    default: SafeFormat(item.text, kMcduTextSize, "%7d", value); break;
    }
    return SendText(item);
}

namespace {

// The format of a number of the given width and decimals; null for a width
// outside 1..5.
const char* NumberFormat(int width, int decimals)
{
    // Decimals outside a table fall back to its last entry, so width 2 with 4 decimals gives
    // "%2.2f" and a negative count also gets the most decimals. Width 1 differs: anything but 1
    // means none. At width 5 only exactly 5 gives five decimals; 6 gives four.
    switch (width) {
    case 1:
        return decimals == 1 ? "%1.1f" : "%1.0f";
    case 2: {
        static const char* const formats[] = {"%2.0f", "%2.1f", "%2.2f"};
        return formats[decimals == 0 ? 0 : decimals == 1 ? 1 : 2];
    }
    case 3: {
        static const char* const formats[] = {"%3.0f", "%3.1f", "%3.2f", "%3.3f"};
        return formats[decimals >= 0 && decimals <= 2 ? decimals : 3];
    }
    case 4: {
        static const char* const formats[] = {"%4.0f", "%4.1f", "%4.2f", "%4.3f", "%4.4f"};
        return formats[decimals >= 0 && decimals <= 3 ? decimals : 4];
    }
    case 5: {
        static const char* const formats[] = {"%5.0f", "%5.1f", "%5.2f", "%5.3f", "%5.4f", "%5.5f"};
        if (decimals == 5)
            return formats[5];
        return formats[decimals >= 0 && decimals <= 3 ? decimals : 4];
    }
    default:
        return nullptr;
    }
}

}  // namespace

// An invalid field is filled with '-' or '@' over the width, and a width without a format shows a
// single dash. Otherwise the width is a minimum that counts the point: 12.34 at width 3 with 1
// decimal becomes "12.3", four columns.
bool CMcduBasePage::FormatNumber(const McduRealField& field, McduTextItem& item, int width, int decimals)
{
    if (width < 0 || width > kMcduScreenColumns - 1)
        return false;
    if (field.valid == 0) {
        FillText(item.text, item.dashesWhenEmpty != 0 ? '-' : '@', width);
        return SendText(item);
    }
    const char* format = NumberFormat(width, decimals);
    if (format == nullptr) {
        SafeStrCopy(item.text, "-", kMcduTextSize);
        return SendText(item);
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format is not a literal here, which is why the warning is switched off around this line.
    // Every string NumberFormat can return takes exactly one double, and a new one has to do the
    // same.
    SafeFormat(item.text, kMcduTextSize, format, field.value);
#pragma GCC diagnostic pop
    return SendText(item);
}
