/*
 * Turns a text record into one line of the message display. Layout divides the placed rectangle
 * into equal cells and keeps the pitch, text height and right limit; DrawRecord draws nothing
 * until that has run. DrawText and DrawTextFlagged build a temporary record and hand it to Draw,
 * which adds the second colour and calls DrawRecord. There the text is copied, given a start
 * offset, split at "..." if present, and then underlined or framed by measuring the same font.
 */
#include "ecam/items/DisplayEcamLine.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% DisplayEcamLine QN7301 DisplayEcamLine.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayEcamLine QN7301 DisplayEcamLine.cpp $Revision: 1.1 $";

constexpr int kTextSize = 24; // 23 characters and the terminator

// Pitch times a cell count, kept inside the int range.
int Cells(int pitch, long long count)
{
    // Multiplied in 64 bits, since the count can come from a character in the host's text and need
    // not be a small digit.
    const long long v = static_cast<long long>(pitch) * count;
    return SaturateToInt(static_cast<double>(v));
}

// The record's text as drawn: at most 23 characters, even when the host
// left the field without a terminator. A tab or other control byte has no
// glyph in the font: it is a blank.
void CopyStored(char (&out)[kTextSize], const char* text)
{
    std::size_t n = 0;
    // Stops at 23 characters so that the terminator fits. The unsigned comparison keeps bytes from
    // 0x80 up, which a signed char would make negative and so turn into blanks.
    while (n < kTextSize - 1 && text[n] != '\0') {
        out[n] = static_cast<unsigned char>(text[n]) < 0x20 ? ' ' : text[n];
        ++n;
    }
    out[n] = '\0';
}

} // namespace

DisplayEcamLine::DisplayEcamLine() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayEcamLine::~DisplayEcamLine() = default;

// An unknown code gives black, which is also the background that DrawRecord sets for its text, so
// such text does not stand out.
COLORREF DisplayEcamLine::TextColourOf(int colourCode)
{
    switch (colourCode) {
    case kEcamRed: return kRed;
    case kEcamAmber: return kAmber;
    case kEcamCyan: return kCyan;
    case kEcamGreen: return kGreen;
    case kEcamWhite: return kWhite;
    case kEcamMagenta: return kMagenta;
    default: return kBlack;
    }
}

COLORREF DisplayEcamLine::LineColourOf(int colourCode)
{
    // Cyan text is underlined and framed in blue.
    return colourCode == kEcamCyan ? kBlue : TextColourOf(colourCode);
}

void DisplayEcamLine::SetLength(int characters)
{
    // At least 1, because Layout divides by the count and reads the cell at count - 1; at most 24,
    // the size of cells_.
    characters_ = LimitInt(1, characters, kMaxCharacters);
}

void DisplayEcamLine::SetBackground(COLORREF colour)
{
    fillBackground_ = true;
    backgroundColour_ = colour;
}

DisplayPoint DisplayEcamLine::GetCell(int i) const
{
    if (i < 0 || i >= kMaxCharacters) {
        return {0, 0};
    }
    return cells_[i];
}

void DisplayEcamLine::Layout()
{
    DisplayRect box;
    CalcBoundingRect(box);
    lineWidth_ = SaturateToInt(static_cast<double>(rect_.right) - rect_.left);
    widthOfW_ = context_ ? context_->CharWidth(kFont, 'W') : 0;
    // Copied here so that a later SetLength cannot make drawing use a count that disagrees with
    // the pitch and cells.
    cellCount_ = characters_;
    // Whole-number division leaves the remainder unused at the right. A rectangle 245 wide with 24
    // cells has pitch 10; with its left edge at 10, the first cell is at 12 and the last at 12 +
    // 230 = 242.
    pitch_ = lineWidth_ / cellCount_;
    indent_ = pitch_;
    textHeight_ = context_ ? context_->TextHeight(kFont, "ABC") : 0;
    underlineOffset_ = textHeight_ * 9 / 10;
    for (int i = 0; i < kMaxCharacters; ++i) {
        const int x = i < cellCount_ ? SaturatingAdd(SaturatingAdd(rect_.left, 2), Cells(pitch_, i)) : 0;
        cells_[i] = {x, i < cellCount_ ? rect_.top : 0};
    }
    rightTextLimit_ = SaturatingAdd(cells_[cellCount_ - 1].x, widthOfW_);
    // Replaces the placed bottom edge, so a background fill is just as high as the text.
    rect_.bottom = SaturatingAdd(rect_.top, textHeight_);
    laidOut_ = true;
}

void DisplayEcamLine::DrawRecord(const EcamLineRecord* line, COLORREF secondColour)
{
    if (!laidOut_ || line == nullptr || context_ == nullptr) {
        return;
    }
    if (fillBackground_) {
        context_->FillRect(rect_, backgroundColour_);
    }

    char stored[kTextSize];
    CopyStored(stored, line->text);
    // The limit to the cell count keeps the centring offset from going negative. Ten characters in
    // 24 cells start (24 - 10) / 2 = 7 cells in.
    const int n = LimitInt(0, static_cast<int>(std::strlen(stored)), cellCount_);
    const COLORREF textColour = TextColourOf(line->colour);
    const COLORREF lineColour = LineColourOf(line->colour);

    int offset = 0;
    // Indent wins when both flags are set; a leading "~" replaces either offset.
    if (line->flags & kEcamLineIndent) {
        offset = indent_;
    } else if (line->flags & kEcamLineCentre) {
        offset = Cells(pitch_, (cellCount_ - n) / 2);
    }
    const char* drawn = stored;
    // The character after "~" counts as its distance from '0': "~5ENG" at pitch 10 starts 50
    // pixels in and draws "ENG".
    if (stored[0] == '~') {
        // "~N": N cells in; a lone "~" has no N and draws nothing.
        offset = Cells(pitch_, static_cast<long long>(stored[1]) - '0');
        drawn = stored[1] != '\0' ? stored + 2 : stored + 1;
    }

    const int x0 = SaturatingAdd(cells_[0].x, offset);
    const int y0 = cells_[0].y;
    auto put = [&](int x, const char* text, COLORREF colour) {
        if (text[0] == '\0') {
            return;
        }
        textItem_.x = x;
        textItem_.y = y0;
        textItem_.text = text;
        textItem_.background = kBlack;
        textItem_.textColour = colour;
        textItem_.flags = kItemFont200;
        textItem_.lineColour = lineColour;
        context_->DrawTextItem(textItem_);
    };
    auto width = [&](const char* text) { return context_->TextWidth(kFont, text); };

    char left[kTextSize];
    SafeStrCopy(left, drawn, kTextSize);
    const char* underlined = left;
    // Keeps a large offset from starting the text beyond the last cell plus the width of a W.
    const int leftX = LimitInt(0, x0, rightTextLimit_);
    // Cutting the copy at the dots also confines the underline and frame to the left part.
    if (char* dots = std::strstr(left, "...")) {
        *dots = '\0';
        const char* right = dots + 3;
        put(leftX, left, textColour);
        const int rightWidth = width(right);
        const int rightX = SaturatingAdd(SaturatingAdd(rect_.right, -rightWidth), -ScaleLength(10));
        put(rightX, right, secondColour);
        const int step = ScaleLength(25);
        const int dotsEnd = SaturatingAdd(SaturatingAdd(rect_.right, -rightWidth), -ScaleLength(14));
        int x = SaturatingAdd(SaturatingAdd(x0, width(left)), step);
        // Fills the gap between the two parts. Unscaled, with a right edge of 400, a right part 60
        // wide and left text ending at 200, dotsEnd is 326 and dots go at 225, 250, 275, 300 and
        // 325. The count ends the loop even if the step scales to 0.
        for (int count = 0; x < dotsEnd && count < kMaxDots; ++count) {
            put(x, ".", secondColour);
            x = SaturatingAdd(x, step);
        }
    } else {
        put(leftX, left, textColour);
    }

    if (line->flags & kEcamLineUnderline) {
        char word[kTextSize];
        SafeStrCopy(word, underlined, kTextSize);
        if (char* space = std::strchr(word, ' ')) {
            *space = '\0';
        }
        const int y = SaturatingAdd(y0, underlineOffset_);
        context_->DrawLine({x0, y, SaturatingAdd(x0, width(word)), y}, thinPenWidth_, lineColour);
    }

    if (line->flags & kEcamLineFrame) {
        // Round the words after the first space where the text part drew
        // them; nothing to frame without a space.
        char word[kTextSize];
        SafeStrCopy(word, left, kTextSize);
        if (char* space = std::strchr(word, ' ')) {
            *space = '\0';
            DisplayRect frame;
            // Measured without the space, so the frame starts right behind the first word and the
            // space lies inside it.
            frame.left = SaturatingAdd(leftX, width(word));
            frame.top = y0;
            frame.right = SaturatingAdd(SaturatingAdd(leftX, width(left)), 2);
            frame.bottom = SaturatingAdd(y0, context_->TextHeight(kFont, word));
            context_->DrawRectOutline(frame, thinPenWidth_, lineColour);
        }
    }
}

void DisplayEcamLine::Draw(const EcamLineRecord* line)
{
    DrawRecord(line, kCyan);
}

void DisplayEcamLine::DrawText(const char* text, int colourCode)
{
    DrawTextFlagged(text, 0, colourCode);
}

void DisplayEcamLine::DrawTextFlagged(const char* text, uint8_t flags, int colourCode)
{
    EcamLineRecord record{};
    // A null text becomes an empty one.
    SafeStrCopy(record.text, text ? text : "", kTextSize);
    record.flags = flags;
    record.colour = colourCode;
    Draw(&record);
}

// Static, so an owner can space its lines before any of them is laid out.
int DisplayEcamLine::GetLineHeight(CBaseDisplay* context)
{
    return context ? context->TextHeight(kFont, "WAB12") : -1;
}
