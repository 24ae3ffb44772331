#include "nd/DisplayTru.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplayTru QN6120 DisplayTru.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplayTru QN6120 DisplayTru.cpp $Revision: 1.1 $";

} // namespace

DisplayTru::DisplayTru() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplayTru::~DisplayTru() = default;

void DisplayTru::Layout()
{
    PercentToPoint(50, 0, anchor_);
    DisplayRect rect;
    CalcBoundingRect(rect);
}

void DisplayTru::DrawOutline()
{
    if (!context_) {
        return;
    }
    TextItem item;
    item.x = SaturatingAdd(rect_.left, 1);
    item.y = SaturatingAdd(rect_.top, 1);
    item.text = "TRU";
    item.background = kBlack;
    item.textColour = kCyan;
    item.flags = kItemBox | kItemFont213;
    item.lineColour = kBlue;
    context_->DrawTextItem(item);
}
