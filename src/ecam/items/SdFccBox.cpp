/*
 * Draws an open frame, made of a bottom line, a right side and a short piece of the top, with a
 * number near its right edge and optionally a name at the left. Layout works out the lines and
 * text positions from the item's rectangle, so it must run before drawing. Draw colours the frame
 * and number by ok, and DrawNamed adds the name.
 */
#include "ecam/items/SdFccBox.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionHeader = "%Z% SdFccBox QN-P-0001-03-1157 SdFccBox.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SdFccBox QN-P-0001-03-1157 SdFccBox.cpp $Revision: 1.1 $";

TextItem LeftText213()
{
    TextItem item;
    item.background = kBlack;
    item.textColour = kWhite;
    item.flags = kItemFont213;
    item.lineColour = kWhite;
    return item;
}

} // namespace

SdFccBox::SdFccBox()
    : CBaseDisplayItem(kRevisionSource, kRevisionHeader), numberItem_(LeftText213()), nameItem_(LeftText213())
{
}

SdFccBox::~SdFccBox() = default;

void SdFccBox::Layout()
{
    frame_ = rect_;
    const int l = rect_.left;
    const int t = rect_.top;
    const int r = rect_.right;
    const int b = rect_.bottom;
    const int w = r - l;
    frameLines_[0] = {l, b, r, b};
    frameLines_[1] = {r, b, r, t};
    // Only the last tenth of the top is drawn: from 200 back to 180 for a box 200 wide.
    frameLines_[2] = {r, t, r - w * 10 / 100, t};
    // Both texts sit below the top edge by a share of the width, not the height.
    numberItem_.x = r - w * 15 / 100;
    numberItem_.y = t + w * 7 / 100;
    nameItem_.x = l;
    nameItem_.y = t + w * 7 / 100;
}

void SdFccBox::DrawOutline()
{
    DrawPlacementOutline(kRed);
}

void SdFccBox::Draw(char number, bool ok)
{
    if (context_ == nullptr) {
        return;
    }
    const COLORREF frameColour = ok ? kWhite : kAmber;
    for (const DisplayLine& line : frameLines_) {
        context_->DrawLine(line, thinPenWidth_, frameColour);
    }
    const char text[2] = {number, '\0'};
    // Works on a copy because the text points into a local array; stored in the member, that
    // pointer would dangle after the return.
    TextItem item = numberItem_;
    item.text = text;
    item.textColour = ok ? kGreen : kAmber;
    context_->DrawTextItem(item);
}

void SdFccBox::DrawNamed(const char* name, char number, bool ok)
{
    if (context_ == nullptr) {
        return;
    }
    Draw(number, ok);
    // The name keeps the white of its template whatever ok says.
    TextItem item = nameItem_;
    item.text = name;
    context_->DrawTextItem(item);
}
