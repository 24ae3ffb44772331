#include "pfd/CFma.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/TextFunctions.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% Fma QN-P-0001-03-1703 CFma.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% Fma QN-P-0001-03-1703 CFma.cpp $Revision: 1.5 $";

constexpr double kColumnPercent[CFma::kColumns] = {0.0, 20.0, 40.0, 60.0, 80.0};
constexpr double kRowPercent[CFma::kRows] = {0.0, 33.0, 66.0};

} // namespace

CFma::CFma() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CFma::~CFma() = default;

void CFma::Layout()
{
    const int p = thinPenWidth_;
    for (int c = 0; c < kColumns; ++c) {
        DisplayPoint point;
        PercentToPoint(kColumnPercent[c], 0.0, point);
        columnX_[c] = point.x;
    }
    for (int r = 0; r < kRows; ++r) {
        DisplayPoint point;
        PercentToPoint(0.0, kRowPercent[r], point);
        rowY_[r] = point.y;
    }
    rowHeight_ = rowY_[2] - rowY_[1];
    columnPitch_ = columnX_[1] - columnX_[0];
    for (int c = 0; c < kColumns; ++c) {
        textX_[c] = columnX_[c] + 2 * p;
    }
    columnWidth_ = columnPitch_ - 2 * p;
    normalFont_ = kFontLarge;
    smallFont_ = kFontSmall;
}

void CFma::Update(const FmaRecord* record)
{
    if (record == nullptr || context_ == nullptr) {
        return;
    }
    currentFont_ = normalFont_;
    std::memcpy(&record_, record, sizeof record_);

    DrawSeparators();
    DrawColumn0();
    if (record_.mergedFlags == 0) {
        DrawColumn1();
        DrawColumn2();
    }
    DrawColumn3();
    DrawColumn4();
    if (record_.mergedFlags != 0) {
        DrawMerged();
    }
    if (record_.secondMergedFlags != 0) {
        DrawSecondMerged();
    }
    DrawMessage();
}

void CFma::DrawSeparators()
{
    const int p = thinPenWidth_;
    for (int c : {1, 3, 4}) {
        context_->DrawLine({columnX_[c], rect_.top, columnX_[c], rect_.bottom}, p, kWhite);
    }
    if (record_.mergedFlags == 0) {
        context_->DrawLine({columnX_[2], rect_.top, columnX_[2], rect_.bottom - rowHeight_}, p, kWhite);
    }
}

void CFma::DrawColumn0()
{
    for (int r = 0; r < kRows; ++r) {
        DrawCell(record_.cells[0][r], r, 0);
    }
}

void CFma::DrawColumn1()
{
    DrawCell(record_.cells[1][0], 0, 1);
    DrawCell(record_.cells[1][1], 1, 1);
}

void CFma::DrawColumn2()
{
    DrawCell(record_.cells[2][0], 0, 2);
    DrawCell(record_.cells[2][1], 1, 2);
}

void CFma::DrawColumn3()
{
    DrawCell(record_.cells[3][0], 0, 3);
    DrawCell(record_.cells[3][1], 1, 3);
    currentFont_ = smallFont_;
    DrawCell(record_.cells[3][2], 2, 3);
    currentFont_ = normalFont_;
}

void CFma::DrawColumn4()
{
    for (int r = 0; r < kRows; ++r) {
        DrawCell(record_.cells[4][r], r, 4);
    }
}

void CFma::DrawMerged()
{
    SafeStrCopy(text_, record_.merged, sizeof record_.merged);
    const TextItem item{textX_[2], rowY_[0], text_, kBlack, TextColour(record_.mergedFlags),
                        kItemCentre | kItemFont213, kWhite};
    context_->DrawTextItem(item);
}

void CFma::DrawSecondMerged()
{
    SafeStrCopy(text_, record_.secondMerged, sizeof record_.secondMerged);
    const TextItem item{textX_[2], rowY_[2], text_, kBlack, TextColour(record_.secondMergedFlags),
                        kItemCentre | kItemFont160, kWhite};
    context_->DrawTextItem(item);
}

void CFma::DrawMessage()
{
    SafeStrCopy(text_, record_.message, sizeof record_.message);
    if (!record_.messageShown || text_[0] == '\0') {
        return;
    }
    const int p = thinPenWidth_;
    const DisplayRect area{columnX_[0], rowY_[2], columnX_[2] - 2 * p, rowY_[2] + rowHeight_ + 2 * p};
    context_->FillRect(area, kBlack);
    if (BoxColour(record_.messageFlags)) {
        context_->DrawRectOutline(area, p, boxColour_);
    }
    DrawSplitText(textX_[0], rowY_[2], text_, TextColour(record_.messageFlags), false);
}

void CFma::DrawCell(const FmaCell& cell, int row, int column)
{
    SafeStrCopy(text_, cell.text, sizeof cell.text);
    if (text_[0] == '\0') {
        return;
    }
    const int x = textX_[column];
    const int y = rowY_[row];
    AlignCell(text_, cell.flags);
    DrawSplitText(x, y, aligned_, TextColour(cell.flags), (cell.flags & kFmaSplit) != 0);
    DrawBox(x, y, columnWidth_, row, cell.flags);
}

void CFma::DrawWideCell(const FmaCell& cell, int row, int column)
{
    SafeStrCopy(text_, cell.text, sizeof cell.text);
    if (text_[0] == '\0') {
        return;
    }
    const int x = textX_[column];
    const int y = rowY_[row];
    AlignWide(text_, cell.flags);
    DrawSplitText(x, y, alignedWide_, TextColour(cell.flags), (cell.flags & kFmaSplit) != 0);
    DrawBox(x, y, 2 * columnWidth_, row, cell.flags);
}

// Joined boxes of rows 0 and 1 lose their shared edge; bit 13 hides a box
// (for the host's flashing) unless the boxes are joined.
void CFma::DrawBox(int x, int y, int width, int row, unsigned short flags)
{
    if (!BoxColour(flags)) {
        return;
    }
    const int p = thinPenWidth_;
    const DisplayRect box{x + 2 * p, y - 2 * p, x - 2 * p + width, y - 2 * p + rowHeight_};
    if (flags & kFmaJoinBoxes) {
        context_->DrawRectOutline(box, 2, boxColour_);
        // The shared edge is painted out between the sides only: a wide line's
        // round caps would eat into the sides as well.
        if (row == 0 || row == 1) {
            const int edge = row == 0 ? box.bottom : box.top;
            context_->FillRect({box.left + 1, edge - p, box.right, edge + p + 1}, kBlack);
        }
    } else if (!(flags & kFmaHideBox)) {
        context_->DrawRectOutline(box, 2, boxColour_);
    }
}

void CFma::Align(const char* text, unsigned short flags, int width, char* out, int size)
{
    std::memset(out, 0, static_cast<std::size_t>(size));
    if (flags & kFmaCentre) {
        const int space = context_->TextWidth(currentFont_, " ");
        int n = 0;
        if (space >= 2) {
            n = ((width - context_->TextWidth(currentFont_, text)) / 2) / space;
        }
        if (n < 0) {
            n = 0;
        }
        if (n > size - 1) {
            n = size - 1;
        }
        std::memset(out, ' ', static_cast<std::size_t>(n));
        SafeStrCopy(out + n, text, size - n);
    } else if (flags & (kFmaLeft | kFmaLeftToo)) {
        SafeStrCopy(out, text, size);
    }
}

const char* CFma::AlignCell(const char* text, unsigned short flags)
{
    Align(text, flags, columnWidth_, aligned_, kCellBuffer);
    return aligned_;
}

const char* CFma::AlignWide(const char* text, unsigned short flags)
{
    Align(text, flags, 2 * columnWidth_, alignedWide_, kWideBuffer);
    return alignedWide_;
}

// The part after the first '@' is cyan and follows the first part.
void CFma::DrawSplitText(int x, int y, char* text, COLORREF colour, bool split)
{
    char* at = split ? std::strchr(text, '@') : nullptr;
    if (at == nullptr) {
        if (text[0] != '\0') {
            context_->DrawTextAt({x, y}, text, kBlack, colour, currentFont_);
        }
        return;
    }
    *at = '\0';
    if (text[0] != '\0') {
        context_->DrawTextAt({x, y}, text, kBlack, colour, currentFont_);
    }
    const char* rest = at + 1;
    if (rest[0] != '\0') {
        const int after = SaturatingAdd(SaturatingAdd(x, context_->TextWidth(currentFont_, text)), ScaleLength(4));
        context_->DrawTextAt({after, y}, rest, kBlack, kCyan, currentFont_);
    }
}

COLORREF CFma::TextColour(unsigned short flags)
{
    if ((flags & kFmaAmber) == kFmaAmber) {
        return kAmber;
    }
    if (flags & kFmaYellow) {
        return kYellow;
    }
    if (flags & kFmaGreen) {
        return kGreen;
    }
    if (flags & kFmaRed) {
        return kRed;
    }
    if (flags & kFmaWhite) {
        return kWhite;
    }
    if (flags & kFmaMagenta) {
        return kMagenta;
    }
    if (flags & kFmaCyan) {
        return kCyan;
    }
    return kRed;
}

bool CFma::BoxColour(unsigned short flags)
{
    if (flags & kFmaWhiteBox) {
        boxColour_ = kWhite;
    } else if (flags & kFmaAmberBox) {
        boxColour_ = kAmber;
    } else if (flags & kFmaGreenBox) {
        boxColour_ = kGreen;
    } else {
        return false;
    }
    return true;
}
