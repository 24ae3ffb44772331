#include "ecam/items/DisplayEprFf.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayEprFf QN7307 DisplayEprFf.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayEprFf QN7307 DisplayEprFf.cpp $Revision: 1.1 $";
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

DisplayEprFf::DisplayEprFf() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayEprFf::~DisplayEprFf() = default;

void DisplayEprFf::Layout()
{
    PercentToPoint(50, 45, valuePoint_);
    PercentToPoint(35, 0, labelPoint_);
    PercentToPoint(94, 10, unitPoint_);
}

void DisplayEprFf::DrawFuelFlow(float value, int status)
{
    if (context_ == nullptr) {
        return;
    }
    DrawCentred(context_, labelPoint_, "FF", kWhite, kItemFont213);
    DrawCentred(context_, unitPoint_, "KG/H", kCyan, kItemFont160);
    if (status == 1) {
        DrawCentred(context_, valuePoint_, "XX", kAmber, kItemFont160);
    } else if (value > 1.0f) {
        DrawDigits(context_, valuePoint_, value, status, false, kBlack);
    }
}
