/*
 * Draws one engine's N2 number, on a grey box while the value is low. DrawN2 and DrawN2A320 sort
 * out the statuses and pass their own grey limit to DrawOnBackground, which relies on them to have
 * checked the context.
 */
#include "ecam/items/DisplayN2.h"
#include "ecam/items/EngineValueText.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayN2 QN7307 DisplayN2.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayN2 QN7307 DisplayN2.cpp $Revision: 1.1 $";

} // namespace

DisplayN2::DisplayN2() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayN2::~DisplayN2() = default;

void DisplayN2::Layout()
{
    PercentToPoint(50, 0, valuePoint_);
    greyBox_ = {rect_.left, rect_.top, rect_.right, SaturatingAdd(rect_.top, ScaleLength(35))};
}

void DisplayN2::DrawOnBackground(float value, int status, float greyUpTo)
{
    COLORREF background = kBlack;
    // The limit itself is still grey. The box is filled before the digits, which would otherwise
    // be covered, and they take the same grey as background.
    if (value <= greyUpTo) {
        background = kGrey;
        context_->FillRect(greyBox_, kGrey);
    }
    DrawEngineDigits(context_, valuePoint_, value, status, true, background);
}

void DisplayN2::DrawN2(float value, int status)
{
    if (context_ == nullptr || value < 2.0f || status == 1) {
        return;
    }
    DrawOnBackground(value, status, 36.0f);
}

void DisplayN2::DrawN2A320(float value, int status)
{
    if (context_ == nullptr || status == 6) {
        return;
    }
    if (status == 1) {
        DrawEngineText(context_, valuePoint_, "XX", kAmber, kItemFont213);
        return;
    }
    DrawOnBackground(value, status, 56.0f);
}
