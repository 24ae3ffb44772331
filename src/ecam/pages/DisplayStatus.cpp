/*
 * Draws the STATUS page from two retained copies of host records, one for the INOP SYS column and
 * one for the left-hand lines. Initialise turns the unit's placement into pixel positions and has
 * to run before Update, which draws nothing without a context. Each update refreshes at most one
 * copy, then draws the right column before the left, because the procedure section reads whether
 * an INOP entry was drawn. The left sections share row_ as a cursor that moves down the page, and
 * their canned lines pass through buffer_ and AddLine.
 */
#include "ecam/pages/DisplayStatus.h"

#include "display/CBaseDisplay.h"
#include "display/CBaseDisplayItem.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "shm/SdDataBlock.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

const char* const kRevisionClass = "%Z% DisplayStatus QN-P-0001-03-1533 DisplayStatus.cpp $Revision: 1.1 $";
const char* const kRevisionInit = "%Z% DisplayStatus QN-P-0001-03-1533 DisplayStatusInit.cpp $Revision: 1.1 $";
const char* const kRevisionUpdate = "%Z% DisplayStatus QN-P-0001-03-1533 DisplayStatusUpdate.cpp $Revision: 1.3 $";

// COLORREF holds blue in the high byte and red in the low one, so 0x0000FF is red and 0xFFE682 is
// red 0x82, green 0xE6, blue 0xFF.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kCyanText = 0xFFE682;
constexpr COLORREF kBlack = 0x000000;
constexpr int kArrowDown = 3;
constexpr int kArrowShaftLength = 20;
constexpr double kStripTop = 704; // design units: 88 % of the page

int Trunc(double value) { return static_cast<int>(value); }

COLORREF TopLineColour(int code)
{
    switch (code) {
    case 1: return kRed;
    case 2: return kAmber;
    default: return kCyanText;
    }
}

void DrawText213(CBaseDisplay* context, DisplayPoint at, const char* text, COLORREF colour)
{
    context->DrawTextItem({at.x, at.y, text, kBlack, colour, kItemFont213});
}

} // namespace

DisplayStatus::DisplayStatus() = default;
DisplayStatus::~DisplayStatus() = default;

void DisplayStatus::RegisterRevisions()
{
    ReportRevisionString(kRevisionClass);
    ReportRevisionString(kRevisionInit);
    ReportRevisionString(kRevisionUpdate);
    title_.RegisterRevisions();
}

void DisplayStatus::Initialise(const UnitAreaRecord& record)
{
    place_.Keep(record);
    context_ = place_.Context();
    // The placement's scale is clamped to 1, so the column geometry below
    // gives the scale-1 page on a larger unit too.
    const double scale = place_.Scale();
    const int left = place_.Left();
    const int top = place_.Top();

    title_.SetPosition(place_.Item(100, 10, 50, 0));

    LinePlacement separator;
    separator.scale = scale;
    separator.x1 = left + Trunc(570 * scale);
    separator.y1 = top + Trunc(100 * scale);
    separator.x2 = separator.x1;
    separator.y2 = top + Trunc(700 * scale);
    separator.vertical = 1;
    separator.context = context_;
    separator_.SetLine(separator);
    // The INOP heading, its rows and the arrow shaft are placed from the separator's top end, so
    // moving the separator moves them too.
    const int xs = separator.x1;
    const int ys = separator.y1;

    int h = 0;
    int w = 0;
    if (context_) {
        h = context_->TextHeight(kFontLarge, "ABCDE12349");
        w = context_->TextWidth(kFontLarge, "INOP SYS");
    }
    inopHeading_ = {xs + Trunc(25 * scale), ys - Trunc(25 * scale)};
    headingUnderline_ = {inopHeading_.x, inopHeading_.y + h, inopHeading_.x + w, inopHeading_.y + h};
    for (int i = 0; i < kInopRows; ++i) {
        // Row 0 sits one text height below the separator's top: with ys = 100 and h = 20, row 0 is
        // at 120 and row 15 at 420.
        inopRows_[i] = {xs + Trunc(10 * scale), ys + (i + 1) * h};
    }

    for (int i = 0; i < kRows; ++i) {
        lines_[i].SetLength(DisplayEcamLine::kMaxCharacters);
        lines_[i].SetPosition(place_.Item(65, 3.5, 2, 7 + 4 * i));
    }
    // The SD unit draws its TAT/SAT strip over the page's last 12 %; rows
    // that would run into it stay empty.
    const int stripTop = top + Trunc(kStripTop * scale);
    // The count stops at the first row that crosses the strip, which relies on the rows being
    // positioned already and running from top to bottom. A row ending exactly on the strip's edge
    // still counts.
    rowsAboveStrip_ = 0;
    while (rowsAboveStrip_ < kRows && lines_[rowsAboveStrip_].GetBoundingRect().bottom <= stripTop) {
        ++rowsAboveStrip_;
    }

    moreArrow_.SetPosition(place_.Item(3, 3, 69.75, 85));
    DisplayPoint head;
    moreArrow_.GetLeftCentre(head);
    arrowShaft_ = {xs, head.y, xs, head.y - kArrowShaftLength};
    arrowPenWidth_ = Trunc(15 * scale);

    topLineUsed_ = 0;
}

// Both records are copied from the same offset in the block, so these checks keep either memcpy in
// Update from reading past its end.
static_assert(SdStatusFields::kRecord + StatusInopRecord::kSize <= kGsSdDataBlockSize);
static_assert(SdStatusFields::kRecord + StatusContentRecord::kSize <= kGsSdDataBlockSize);

void DisplayStatus::Update()
{
    if (!context_) {
        return;
    }
    // The block carries one record kind at a time. The other copy keeps its last content, and both
    // stay as they are when there is no data or the selector is neither value.
    if (const SdDataBlock* data = place_.Data()) {
        const int selector = ReadAt<int>(data->raw, SdStatusFields::kSelector);
        if (selector == SdStatusFields::kInopSelector) {
            std::memcpy(inop_, data->raw + SdStatusFields::kRecord, sizeof inop_);
        } else if (selector == SdStatusFields::kContentSelector) {
            std::memcpy(content_, data->raw + SdStatusFields::kRecord, sizeof content_);
        }
    }

    title_.DrawTitle("STATUS", true);
    separator_.DrawWithPen(kWhite, true, true);
    DrawInopTopLine();
    DrawInopSys();

    // Each extra increment leaves a blank row between sections, even after an empty one: two
    // limitation lines end at row_ = 2 and the procedures start on row 3.
    row_ = 0;
    DrawLimitations(content_);
    ++row_;
    DrawProcedures(content_);
    ++row_;
    DrawInformation(content_);
    ++row_;
    DrawCancelledCautions(content_);
}

void DisplayStatus::AddLine(const EcamLineRecord& line)
{
    // Empty records and records of spaces alone take no row, so gaps in buffer_ close up on the
    // screen. Leading spaces of other lines are kept.
    std::size_t i = 0;
    while (i < sizeof line.text && line.text[i] == ' ') {
        ++i;
    }
    if (i == sizeof line.text || line.text[i] == 0 || row_ >= std::min(kLineRows, rowsAboveStrip_)) {
        return;
    }
    // Canned records are terminated; a full field is cut by the line item.
    EcamLineRecord copy = line;
    copy.text[sizeof copy.text - 1] = 0;
    lines_[row_].Draw(&copy);
    ++row_;
}

// row_ is left unchanged, so the caller decides whether the next line shares the heading's row or
// goes below it.
void DisplayStatus::DrawHeading(const char* text, uint8_t flags)
{
    // Past the last row there is no line item to draw on.
    if (row_ >= 0 && row_ < rowsAboveStrip_) {
        lines_[row_].DrawTextFlagged(text, flags, kEcamWhite);
    }
}

void DisplayStatus::DrawInopTopLine()
{
    if (ReadAt<int>(inop_, StatusInopRecord::kTopLineFlag) == 0) {
        topLineUsed_ = 0;
        return;
    }
    if (ReadAt<uint16_t>(inop_, StatusInopRecord::kShownPage) == 0) {
        const auto text = ReadTextAt<StatusInopRecord::kTextSize>(inop_, StatusInopRecord::kTopLineText);
        DrawText213(context_, inopRows_[0], text.data(),
                    TopLineColour(ReadAt<int>(inop_, StatusInopRecord::kTopLineColour)));
    }
    // The row stays reserved on later pages too, where the text itself is not drawn. DrawInopSys
    // adds this value to its row numbers, so it must run afterwards.
    topLineUsed_ = 1;
}

void DisplayStatus::DrawInopSys()
{
    DrawText213(context_, inopHeading_, "INOP SYS", kWhite);
    context_->DrawLine(headingUnderline_, 1, kWhite);

    inopDrawn_ = false;
    const int count = ReadAt<uint16_t>(inop_, StatusInopRecord::kCount);
    for (int i = 0; i < kInopRows && i < count; ++i) {
        const std::size_t entry = StatusInopRecord::kEntryStride * static_cast<std::size_t>(i);
        if (ReadAt<int>(inop_, StatusInopRecord::kEntryShown + entry) == 0) {
            continue;
        }
        // With a top line the last entry has no row left.
        const int row = i + topLineUsed_;
        if (row >= kInopRows) {
            continue;
        }
        const auto text = ReadTextAt<StatusInopRecord::kTextSize>(inop_, StatusInopRecord::kEntryText + entry);
        DrawText213(context_, inopRows_[row], text.data(), kAmber);
        inopDrawn_ = true;
    }

    const auto shownPage = ReadAt<uint16_t>(inop_, StatusInopRecord::kShownPage);
    const auto lastPage = ReadAt<uint16_t>(inop_, StatusInopRecord::kLastPage);
    if (shownPage != lastPage && count > 0 && inopDrawn_) {
        moreArrow_.SetOrientation(kArrowDown);
        moreArrow_.Draw(kGreen);
        context_->DrawLine(arrowShaft_, arrowPenWidth_, kGreen);
    }
}

void DisplayStatus::DrawCancelledCautions(const unsigned char* content)
{
    if (content[StatusContentRecord::kCancelledText] == 0) {
        return;
    }
    DrawHeading("CANCELLED CAUTION", 0);
    ++row_;
    // Unlike AddLine, this loop gives every text slot a row, even an empty one, until the rows run
    // out.
    for (int k = 0; k < StatusContentRecord::kCancelledTexts && row_ < std::min(kLineRows, rowsAboveStrip_); ++k) {
        const auto text = ReadTextAt<StatusContentRecord::kCancelledTextSize>(
            content, StatusContentRecord::kCancelledText + StatusContentRecord::kCancelledTextSize * k);
        lines_[row_].DrawText(text.data(), kEcamWhite);
        ++row_;
    }
}

void DisplayStatus::ClearBuffer() { std::memset(buffer_, 0, sizeof buffer_); }

void DisplayStatus::SetRecord(int index, const char* text, int colourCode, uint8_t flags)
{
    if (index < 0 || index >= kRows) {
        return;
    }
    EcamLineRecord& line = buffer_[index];
    // Clearing first and copying one byte less than the field keeps the text terminated however
    // long the source is.
    std::memset(&line, 0, sizeof line);
    std::strncpy(line.text, text, sizeof line.text - 1);
    line.flags = flags;
    line.colour = colourCode;
}
