#include "ecam/items/SystemBox.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% SystemBox QN-P-0001-03-1106 SystemBox.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SystemBox QN-P-0001-03-1106 SystemBox.cpp $Revision: 1.1 $";

} // namespace

SystemBox::SystemBox() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

SystemBox::SystemBox(const char* sourceRevision, const char* headerRevision)
    : CBaseDisplayItem(sourceRevision, headerRevision)
{
}

SystemBox::~SystemBox() = default;

void SystemBox::Layout()
{
    CalcBoundingRect(frame_);
}

void SystemBox::SetColumnOffset(int mode, int n)
{
    columnOffset_ = mode == 0 ? -n : (mode == 1 ? n : 0);
}

void SystemBox::Setup(const SystemBoxSetup& setup)
{
    // Only four row sets exist.
    boxKind_ = setup.kind < 0 ? 0 : (setup.kind > kRowCount - 1 ? kRowCount - 1 : setup.kind);
    SafeStrCopy(title_, setup.title ? setup.title : "", kTextLength);
    valueColumn_ = setup.valueColumn;
    unitColumn_ = setup.unitColumn;
    boxFont_ = setup.fontCode;
    noTitle_ = title_[0] == '\0' ? 1 : 0;

    CalcBoundingRect(frame_);
    titleY_ = SaturatingAdd(frame_.top, 2 * thinPenWidth_);
    for (int i = 0; i <= boxKind_; ++i) {
        SafeStrCopy(units_[i], setup.units[i] ? setup.units[i] : "", kTextLength);
    }
    const int slots = boxKind_ + 1 + (noTitle_ ? 0 : 1);
    const int pitch = SaturatingSpan(frame_.top, frame_.bottom) / slots;
    for (int i = 0; i <= boxKind_; ++i) {
        const int y = SaturatingAdd(SaturatingAdd(frame_.top, SaturateToInt(static_cast<double>(pitch) * i)), (noTitle_ ? 1 : pitch) + 2);
        rows_[i].valueY = y;
        rows_[i].unitY = y;
    }
    unitColour_ = setup.unitColour;

    const int w = SaturatingSpan(frame_.left, frame_.right);
    titleX_ = SaturatingAdd(frame_.left, w / 2);
    for (int i = 0; i <= boxKind_; ++i) {
        rows_[i].valueX = SaturatingAdd(SaturatingAdd(frame_.left, SaturateToInt(w * valueColumn_ / 100.0)), columnOffset_);
        rows_[i].unitX = SaturatingAdd(SaturatingAdd(frame_.left, SaturateToInt(w * unitColumn_ / 100.0)), columnOffset_);
    }
    setUp_ = 1;
}

DisplayPoint SystemBox::GetValueAnchor(int row) const
{
    const int i = row < 0 ? 0 : (row >= kRowCount ? kRowCount - 1 : row);
    return {rows_[i].valueX, rows_[i].valueY};
}

DisplayPoint SystemBox::GetUnitAnchor(int row) const
{
    const int i = row < 0 ? 0 : (row >= kRowCount ? kRowCount - 1 : row);
    return {rows_[i].unitX, rows_[i].unitY};
}

void SystemBox::DrawValues(COLORREF frameColour, const SystemBoxValues* values)
{
    DrawValuesTitled(kBlack, frameColour, values);
}

void SystemBox::DrawValuesTitled(COLORREF background, COLORREF frameColour, const SystemBoxValues* values)
{
    DrawBox(background, kWhite, frameColour, values);
}

void SystemBox::DrawValuesWithTitleColour(COLORREF titleColour, COLORREF frameColour, const SystemBoxValues* values)
{
    DrawBox(kBlack, titleColour, frameColour, values);
}

void SystemBox::DrawBox(COLORREF background, COLORREF titleColour, COLORREF frameColour,
                        const SystemBoxValues* values)
{
    if (context_ == nullptr) {
        return;
    }
    if (!setUp_ || values == nullptr) {
        DrawFrameThin(frameColour);
        return;
    }
    context_->DrawText(titleX_, titleY_, title_, background, titleColour, boxFont_, true);
    for (int i = boxKind_; i >= 0; --i) {
        char text[16];
        SafeFormat(text, sizeof text, "%d", SaturateToInt(values->rows[i].value));
        context_->DrawText(rows_[i].valueX, rows_[i].valueY, text, background, values->rows[i].colour, boxFont_, true);
        context_->DrawText(rows_[i].unitX, rows_[i].unitY, units_[i], background, unitColour_, boxFont_, false);
    }
    DrawFrameThin(frameColour);
}

void SystemBox::DrawMessage(const char* text, COLORREF colour)
{
    if (!setUp_ || context_ == nullptr) {
        return;
    }
    context_->DrawText(titleX_, titleY_, title_, kBlack, kWhite, boxFont_, true);
    const int cx = frame_.left + (frame_.right - frame_.left) / 2;
    const int cy = frame_.top + (frame_.bottom - frame_.top) / 2;
    context_->DrawText(cx, cy, text, kBlack, colour, boxFont_, true);
    DrawFrameThin(colour);
}

void SystemBox::DrawCentredText(const char* text, COLORREF colour)
{
    if (context_ == nullptr) {
        return;
    }
    const int cx = frame_.left + (frame_.right - frame_.left) / 2;
    const int cy = frame_.top + (frame_.bottom - frame_.top) / 2;
    context_->DrawText(cx, cy - context_->TextWidth(kFontLarge, "X") / 2, text, kBlack, colour, kFontLarge, true);
    DrawFrameThin(colour);
}

void SystemBox::DrawRow(int row, COLORREF background, const char* text, COLORREF colour)
{
    if (context_ == nullptr || row < 0 || row >= kRowCount) {
        return;
    }
    context_->DrawText(rows_[row].valueX, rows_[row].valueY, text, background, colour, boxFont_, false);
    context_->DrawText(rows_[row].unitX, rows_[row].unitY, units_[row], background, unitColour_, boxFont_, false);
}

void SystemBox::DrawFrame(COLORREF colour, bool thick)
{
    if (context_ == nullptr) {
        return;
    }
    context_->DrawRectOutline(frame_, thick ? thickPenWidth_ : thinPenWidth_, colour);
}

void SystemBox::DrawFrameThin(COLORREF colour)
{
    DrawFrame(colour, false);
}

void SystemBox::DrawTitle(COLORREF colour)
{
    if (context_ != nullptr) {
        context_->DrawText(titleX_, titleY_, title_, kBlack, colour, boxFont_, true);
    }
}

void SystemBox::DrawTitleStd(COLORREF colour)
{
    if (context_ != nullptr) {
        context_->DrawText(titleX_, titleY_, title_, kBlack, colour, kFontLarge, true);
    }
}

void SystemBox::DrawTitleText(const char* text, COLORREF colour)
{
    if (context_ != nullptr) {
        context_->DrawText(titleX_, titleY_, text, kBlack, colour, kFontLarge, true);
    }
}

void SystemBox::GetTitlePoint(int out[2]) const
{
    out[0] = titleX_;
    out[1] = titleY_;
}
