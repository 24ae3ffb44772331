/*
 * Draws a cyan caption in a blue box just inside the item's top left corner, with DrawOutline
 * passing the default left edge to DrawFrom.
 */
#include "nd/DisplayTru.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

#include <algorithm>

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
    DrawFrom(SaturatingAdd(rect_.left, 1));
}

void DisplayTru::DrawFrom(int left)
{
    if (!context_) {
        return;
    }
    TextItem item;
    // The caption can move right but not left of its own place: with rect_.left at 100, a left of
    // 90 gives 101 and a left of 130 gives 130.
    item.x = std::max(SaturatingAdd(rect_.left, 1), left);
    item.y = SaturatingAdd(rect_.top, 1);
    item.text = "TRU";
    item.background = kBlack;
    item.textColour = kCyan;
    item.flags = kItemBox | kItemFont213;
    item.lineColour = kBlue;
    context_->DrawTextItem(item);
}
