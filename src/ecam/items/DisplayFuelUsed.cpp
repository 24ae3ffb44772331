/*
 * Draws the fuel used by one engine in two ways that share the point set by Layout. Draw leaves
 * the look to DrawEngineDigits, while DrawRounded formats a whole number into text_ and picks the
 * colour itself.
 */
#include "ecam/items/DisplayFuelUsed.h"
#include "ecam/items/EngineValueText.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayFuelUsed QN7307 DisplayFuelUsed.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayFuelUsed QN7307 DisplayFuelUsed.cpp $Revision: 1.1 $";

} // namespace

DisplayFuelUsed::DisplayFuelUsed() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayFuelUsed::~DisplayFuelUsed() = default;

void DisplayFuelUsed::Layout()
{
    PercentToPoint(50, 0, valuePoint_);
}

void DisplayFuelUsed::Draw(float value, int status)
{
    if (context_ == nullptr) {
        return;
    }
    DrawEngineDigits(context_, valuePoint_, value, status, false, kBlack);
}

void DisplayFuelUsed::DrawRounded(float value, int status, bool small)
{
    if (context_ == nullptr) {
        return;
    }
    // A 32-bit int takes at most 11 characters and the terminator, so the 20 bytes of text_ hold
    // every result.
    SafeFormat(text_, sizeof text_, "%d", SaturateToInt(value));
    COLORREF colour = kGreen;
    switch (status) {
    case 0:
    case 3:
        break;
    case 4:
        colour = kAmber;
        break;
    case 5:
        colour = kRed;
        break;
    default:
        return;
    }
    TextItem item;
    item.x = valuePoint_.x;
    item.y = valuePoint_.y;
    item.text = text_;
    item.background = kBlack;
    item.textColour = colour;
    item.flags = kItemCentre;
    item.lineColour = colour;
    // Only status 3 may use the smaller font. The text then moves down by the height difference of
    // the fonts, as y grows downwards.
    if (status == 3 && small) {
        item.y = SaturatingAdd(item.y, context_->GetFontHeightDifference());
        item.flags |= kItemFont160;
    }
    context_->DrawTextItem(item);
}
