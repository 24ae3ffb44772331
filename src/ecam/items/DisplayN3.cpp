/*
 * Draws an engine speed with a label, a percent sign and digits on a grey or black ground. Update
 * is Draw with the label N3; other labels share the layout, and a null label is left out. Layout
 * has to set the points and the grey box first.
 */
#include "ecam/items/DisplayN3.h"
#include "ecam/items/EngineValueText.h"

#include "display/CBaseDisplay.h"
#include "display/FontCodes.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayN3 QN7307 DisplayN3.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayN3 QN7307 DisplayN3.cpp $Revision: 1.1 $";

} // namespace

DisplayN3::DisplayN3() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayN3::~DisplayN3() = default;

void DisplayN3::Layout()
{
    PercentToPoint(50, 45, valuePoint_);
    PercentToPoint(40, 0, labelPoint_);
    PercentToPoint(80, 0, percentPoint_);
    // The box hangs on the value point: it reaches 20 scaled units to its left and, being 50 wide,
    // 30 to its right.
    greyBox_.left = valuePoint_.x - ScaleLength(20);
    greyBox_.right = greyBox_.left + ScaleLength(50);
    greyBox_.top = valuePoint_.y - ScaleLength(5);
    greyBox_.bottom = greyBox_.top + ScaleLength(40);
}

void DisplayN3::Update(float value, int status)
{
    Draw(value, status, "N3");
}

void DisplayN3::Draw(float value, int status, const char* label)
{
    if (context_ == nullptr) {
        return;
    }
    if (label != nullptr) {
        DrawEngineText(context_, labelPoint_, label, kWhite, kItemFont213);
    }
    DrawEngineText(context_, percentPoint_, "%", kCyan, kItemFont213);
    if (status == 1) {
        DrawEngineText(context_, valuePoint_, "XX", kAmber, kItemFont160);
        return;
    }
    // Label and percent sign are already drawn, so a low value leaves only the number out.
    if (value < 2.0f) {
        return;
    }
    COLORREF background = kBlack;
    if (value <= 36.0f) {
        background = kGrey;
        context_->FillRect(greyBox_, kGrey);
    }
    // The units digit keeps its column: a third digit grows to the left,
    // not into what lies right of the value.
    DisplayPoint at = valuePoint_;
    // From 99.95 on, rounding to tenths gives 100.0, one digit more than 99.9. A digit 16 pixels
    // wide moves the number 8 to the left.
    if (value >= 99.95f) {
        at.x = SaturatingAdd(at.x, -context_->CharWidth(kFontLarge, '8') / 2);
    }
    DrawEngineDigits(context_, at, value, status, true, background);
}
