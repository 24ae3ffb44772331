/*
 * Shows the host's two-column message area in the lower part of the E/WD, with its separators and
 * the overflow arrow, "STS" and "ADV" indications. Initialise converts the unit's area into pixel
 * positions once. After that, each new message block is copied in and triggers a redraw, which
 * packs the non-empty lines of each column and draws them from the top. The indication flags come
 * from the left block's header. Until Initialise has run with a context nothing is drawn, though
 * blocks are still stored.
 */
#include "ecam/items/DisplayEcam.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/BlockAccess.h"
#include "foundation/ConfigControl.h"
#include "shm/GenericSimLayout.h"
#include "shm/SharedBlocks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// The host's line records are the text line's own record.
static_assert(sizeof(EcamLineRecord) == EcamMessageBlock::kLineSize);
// CollectVisible copies raw bytes straight into these records, so a field that moved on either
// side would be read as another one; these checks turn that into a build error.
static_assert(offsetof(EcamLineRecord, text) == EcamMessageBlock::kLineText);
static_assert(sizeof(EcamLineRecord::text) == EcamMessageBlock::kLineTextSize);
static_assert(offsetof(EcamLineRecord, flags) == EcamMessageBlock::kLineFlags);
static_assert(offsetof(EcamLineRecord, colour) == EcamMessageBlock::kLineColour);

namespace {

const char* const kRevisionHeader = "%Z% DisplayEcam QN7302 DisplayEcam.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayEcam QN7302 DisplayEcam.cpp $Revision: 1.1 $";

constexpr int kStandardFont = kFontLarge;
constexpr int kLeftCharacters = 24;
constexpr int kRightCharacters = 12;
// Eight lines share the area's 30 %, so each text line is 3.75 % high.
constexpr double kLineHeightPercent = 30.0 / 8.0;
constexpr double kSeparatorPercent = 65.0;
// Added directly to pixel coordinates, so unlike most sizes here it doesn't follow the scale.
constexpr int kShaftLength = 20;

int Truncated(double v)
{
    return SaturateToInt(v);
}

} // namespace

DisplayEcam::DisplayEcam() = default;

DisplayEcam::~DisplayEcam() = default;

void DisplayEcam::RegisterRevisions()
{
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

// Stores geometry only and doesn't draw; the area appears with the next message block or Redraw.
// Calling it again lays everything out anew but keeps the stored blocks.
void DisplayEcam::Initialise(const UnitAreaRecord& record)
{
    RegisterRevisions();
    context_ = record.context;
    genericSim_ = record.genericSim;
    // Placement clamps every item's scale to 0..1; the separators follow
    // the same scale (a NaN counts as 0).
    const double s = record.scale > 0.0 ? std::min(record.scale, 1.0) : 0.0;
    // Widening to double before subtracting keeps extreme coordinates from overflowing an int.
    const double w = static_cast<double>(record.right) - record.left;
    const double h = static_cast<double>(record.bottom) - record.top;
    ewdWidth_ = w;
    ewdHeight_ = h;
    // Taken from the width, like the area below: a width of 1000 puts the area from 700 to 1000
    // under the record's top, with the column separator 650 from its left.
    messageHeight_ = 0.3 * w;
    lineWidth_ = Truncated(15 * s);

    // The E/WD is square: the area is its lower 30 %.
    DisplayRect area;
    area.left = record.left;
    area.right = SaturatingAdd(record.left, Truncated(w));
    area.top = SaturatingAdd(record.top, Truncated(0.7 * w));
    area.bottom = SaturatingAdd(area.top, Truncated(0.3 * w));
    SetArea(area);
    SetClearRect(area);

    PlaceLines(record, s);

    separatorX_ = SaturatingAdd(record.left, Truncated(0.65 * w));
    separators_[0] = {area.left, area.top, area.right, area.top};
    separators_[1] = {separatorX_, area.top, separatorX_, area.bottom};
    // Continues the column separator upwards by one message height, from 700 to 400 in a unit 1000
    // wide. DrawSeparators uses it only when IsSecondFit holds.
    separators_[2] = {separatorX_, area.top, separatorX_, SaturatingAdd(area.top, -Truncated(messageHeight_))};

    const int junctionHalfWidth = Truncated(CBaseDisplay::Scale(30, s));
    const int junctionHalfHeight = Truncated(CBaseDisplay::Scale(15, s));
    junctionBox_ = {SaturatingAdd(separatorX_, -junctionHalfWidth), SaturatingAdd(area.top, -junctionHalfHeight),
                    SaturatingAdd(separatorX_, junctionHalfWidth), SaturatingAdd(area.top, junctionHalfHeight)};

    ItemPlacement head;
    head.width = 3;
    head.height = 3;
    // Half the head's width is taken off so that it is centred on the separator at 65 %.
    head.x = kSeparatorPercent - 3.0 / 2;
    head.y = 98;
    head.scale = s;
    head.originX = record.left;
    head.originY = record.top;
    head.context = context_;
    arrowHead_.SetOrientation(kArrowOrientation);
    arrowHead_.SetPosition(head);
    DisplayPoint top;
    arrowHead_.GetTopCentre(top);
    // When the arrow or "STS" is shown, the vertical separator ends at this height instead of
    // running through it.
    arrowTop_ = top.y;
    DisplayPoint leftCentre;
    arrowHead_.GetLeftCentre(leftCentre);
    arrowShaft_ = {separatorX_, leftCentre.y, separatorX_, SaturatingAdd(leftCentre.y, -kShaftLength)};

    const int raise = Truncated(CBaseDisplay::Scale(10, s));
    // Text heights need a context; without one they count as 0 and the texts would sit lower.
    const int stsHeight = context_ ? context_->TextHeight(kStandardFont, "STS") : 0;
    const int advHeight = context_ ? context_->TextHeight(kStandardFont, "ADV") : 0;
    stsText_ = TextItem{};
    stsText_.x = separatorX_;
    // Screen y grows downwards, so adding the scaled 10 moves the text down from where its height
    // alone would put it.
    stsText_.y = SaturatingAdd(SaturatingAdd(area.bottom, -stsHeight), raise);
    advText_ = TextItem{};
    advText_.x = separatorX_;
    advText_.y = SaturatingAdd(SaturatingAdd(area.top, -advHeight), raise);

    visibleCount_[0] = visibleCount_[1] = 0;
    initialised_ = true;
}

void DisplayEcam::PlaceLines(const UnitAreaRecord& record, double s)
{
    // One line's height in percent of the E/WD, plus half a percent, but
    // never so tall that the eighth line ends below 105 %.
    const double fitted = (35.0 - 6.0 * s) / 8.0;
    double p = fitted;
    if (ewdHeight_ > 0.0) {
        // On a square unit this gives 3.75 + 0.5 = 4.25. At scale 1 the cap is 29 / 8 = 3.625 and
        // wins, so lines are 0.5 + 3.625 = 4.125 % apart, starting at 72 %. With no height the
        // division is skipped and the cap is used.
        p = std::min(100.0 * (messageHeight_ / 8.0) / ewdHeight_ + 0.5, fitted);
    }
    for (int i = 0; i < kLinesPerColumn; ++i) {
        const double y = 70.0 + 2.0 * s + i * (0.5 * s + p);
        DisplayEcamLine& left = lines_[i];
        left.SetLength(kLeftCharacters);
        left.SetPosition(
            PlacementOn(context_, s, record.left, record.top, kSeparatorPercent - s, kLineHeightPercent, 0.0, y));
        // One array holds both columns, the left one first; DrawColumn relies on the same order.
        // Both columns share each y, so their rows line up.
        DisplayEcamLine& right = lines_[kLinesPerColumn + i];
        right.SetLength(kRightCharacters);
        right.SetPosition(PlacementOn(context_, s, record.left, record.top, 100.0 - kSeparatorPercent,
                                      kLineHeightPercent, kSeparatorPercent + 3.0 * s, y));
    }
}

// The block is copied, so the caller's memory isn't needed afterwards. A null block or a bad
// column changes nothing and leaves the old text showing.
void DisplayEcam::SetMessageBlock(int column, const EcamMessageBlock* block, DeviceContext* /*dc*/)
{
    if (column < 0 || column >= kColumns || block == nullptr) {
        return;
    }
    std::memcpy(blocks_[column].raw, block->raw, EcamMessageBlock::kSize);
    Redraw();
}

// A null side keeps its previous block, and the redraw happens even if both are null.
void DisplayEcam::SetMessageBlocks(const EcamMessageBlock* left, const EcamMessageBlock* right)
{
    if (left)
        std::memcpy(blocks_[0].raw, left->raw, EcamMessageBlock::kSize);
    if (right)
        std::memcpy(blocks_[1].raw, right->raw, EcamMessageBlock::kSize);
    Redraw();
}

const EcamMessageBlock& DisplayEcam::GetBlock(int column) const
{
    // Anything other than 1 returns the left block, so a bad column can't index outside the array.
    return blocks_[column == 1 ? 1 : 0];
}

const DisplayEcamLine& DisplayEcam::GetLine(int index) const
{
    return lines_[std::clamp(index, 0, kColumns * kLinesPerColumn - 1)];
}

int DisplayEcam::GetVisibleCount(int column) const
{
    return column == 0 || column == 1 ? visibleCount_[column] : 0;
}

const DisplayLine& DisplayEcam::GetSeparator(int index) const
{
    return separators_[std::clamp(index, 0, 2)];
}

unsigned char DisplayEcam::Header(std::size_t offset) const
{
    // The indications are read from the left column's block only.
    return blocks_[0].raw[offset];
}

void DisplayEcam::Redraw()
{
    if (!initialised_ || context_ == nullptr) {
        return;
    }
    DrawSeparators();
    DrawColumn(0);
    DrawColumn(1);
    // Clears the crossing of the separators after lines and text have been drawn there. "ADV" is
    // drawn later, so the black box can't wipe it out.
    context_->FillRect(junctionBox_, kBlack);
    // The arrow and "STS" share the foot of the separator, so only one is shown and the arrow
    // takes precedence.
    if (Header(EcamMessageBlock::kOverflowArrow) != 0) {
        DrawOverflowArrow();
    } else if (Header(EcamMessageBlock::kSts) != 0) {
        DrawSts();
    }
    if (Header(EcamMessageBlock::kAdv) != 0) {
        DrawAdv();
    }
}

void DisplayEcam::DrawSeparators()
{
    if (!initialised_ || context_ == nullptr) {
        return;
    }
    // The arrow or "STS" sits at the foot of the vertical separator.
    DisplayLine vertical = separators_[1];
    if (Header(EcamMessageBlock::kOverflowArrow) != 0 || Header(EcamMessageBlock::kSts) != 0) {
        vertical.y2 = arrowTop_;
    }
    context_->DrawLine(separators_[0], lineWidth_, kWhite);
    context_->DrawLine(vertical, lineWidth_, kWhite);
    if (IsSecondFit()) {
        context_->DrawLine(separators_[2], lineWidth_, kWhite);
    }
}

// Copies the records that have text, in order, to the front of visible_: with lines "A", empty,
// "B" the result is "A", "B" and a count of 2. A record is empty when its first text byte is zero,
// whatever its flags or colour hold.
void DisplayEcam::CollectVisible(int column)
{
    int n = 0;
    for (std::size_t i = 0; i < EcamMessageBlock::kLineCount; ++i) {
        const unsigned char* line = blocks_[column].raw + EcamMessageBlock::Line(i);
        if (line[EcamMessageBlock::kLineText] != '\0') {
            std::memcpy(&visible_[column][n++], line, EcamMessageBlock::kLineSize);
        }
    }
    visibleCount_[column] = n;
}

void DisplayEcam::DrawColumn(int column)
{
    if (!initialised_ || context_ == nullptr || column < 0 || column >= kColumns) {
        return;
    }
    CollectVisible(column);
    // Empty records leave no gap: the lines shown fill the positions from the top.
    const int shown = std::min(visibleCount_[column], kShownLines);
    for (int i = 0; i < shown; ++i) {
        lines_[column * kLinesPerColumn + i].Draw(&visible_[column][i]);
    }
}

void DisplayEcam::DrawOverflowArrow()
{
    if (!initialised_ || context_ == nullptr) {
        return;
    }
    arrowHead_.Draw(kGreen);
    context_->DrawLine(arrowShaft_, lineWidth_, kGreen);
}

// Fills in text and colours only; the position was set in Initialise and has to survive from
// there.
void DisplayEcam::DrawIndication(TextItem& item, const char* text)
{
    if (!initialised_ || context_ == nullptr) {
        return;
    }
    item.text = text;
    item.background = kBlack;
    item.textColour = kWhite;
    item.lineColour = kWhite;
    item.flags = kIndicationFlags;
    context_->DrawTextItem(item);
}

void DisplayEcam::DrawSts()
{
    DrawIndication(stsText_, "STS");
}

void DisplayEcam::DrawAdv()
{
    // Shown only while the host's second flag is raised.
    if (genericSim_ == nullptr || ReadAt<unsigned char>(genericSim_, kGsSecondSimFlag) == 0) {
        return;
    }
    DrawIndication(advText_, "ADV");
}
