#include "ecam/items/DisplayN2.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayN2 QN7307 DisplayN2.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayN2 QN7307 DisplayN2.cpp $Revision: 1.1 $";
// Digits centred on the point in font 213, shown and coloured by the status.
void DrawDigits(CBaseDisplay* context, DisplayPoint at, float value, int status, bool tenths, COLORREF background)
{
    ValueItem item;
    item.x = at.x;
    item.y = at.y;
    item.value = value;
    item.status = status;
    item.background = background;
    item.flags = static_cast<short>(kItemCentre | kItemFont213 | (tenths ? kItemTenths : 0));
    item.lineColour = kWhite;
    context->DrawValue(item);
}

void DrawCentred(CBaseDisplay* context, DisplayPoint at, const char* text, COLORREF colour, short font)
{
    TextItem item;
    item.x = at.x;
    item.y = at.y;
    item.text = text;
    item.background = kBlack;
    item.textColour = colour;
    item.flags = static_cast<short>(kItemCentre | font);
    item.lineColour = colour;
    context->DrawTextItem(item);
}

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
    if (value <= greyUpTo) {
        background = kGrey;
        context_->FillRect(greyBox_, kGrey);
    }
    DrawDigits(context_, valuePoint_, value, status, true, background);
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
        DrawCentred(context_, valuePoint_, "XX", kAmber, kItemFont213);
        return;
    }
    DrawOnBackground(value, status, 56.0f);
}
