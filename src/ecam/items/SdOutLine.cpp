/*
 * Draws the fin outline and its text from geometry that Layout computes once from the item's
 * rectangle. DrawOutline and Draw both use those stored lines, so Layout has to run first.
 */
#include "ecam/items/SdOutLine.h"

#include "display/CBaseDisplay.h"

namespace {

const char* const kRevisionHeader = "%Z% TailOutLine QN7301 SdOutLine.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SdOutLine QN7301 SdOutLine.cpp $Revision: 1.1 $";

} // namespace

SdOutLine::SdOutLine() : CBaseDisplayItem(kRevisionSource, kRevisionHeader)
{
    text_.text = textBuffer_;
    text_.background = kBlack;
    text_.textColour = kWhite;
    text_.flags = kItemCentre | kItemFont213;
    text_.lineColour = kWhite;
}

SdOutLine::~SdOutLine() = default;

void SdOutLine::Layout()
{
    const int l = rect_.left;
    const int t = rect_.top;
    const int r = rect_.right;
    const int b = rect_.bottom;
    const int w = r - l;
    const int h = b - t;
    DisplayPoint left;
    DisplayPoint top;
    GetLeftCentre(left);
    GetTopCentre(top);
    const int cy = left.y;
    frame_ = rect_;
    // For a box from (0, 0) to (120, 80), the left side rises to mid-height 40 and then slants to
    // (30, 0); the right mirrors it to (90, 0). The inner lines end at height 70, a third of the
    // width in.
    lines_[0] = {l, b, l, cy};
    lines_[1] = {l, cy, l + w / 4, t};
    lines_[2] = {r, b, r, cy};
    lines_[3] = {r, cy, r - w / 4, t};
    lines_[4] = {l, b, l + w / 3, b - h / 8};
    lines_[5] = {r, b, r - w / 3, b - h / 8};
    text_.x = top.x;
    // Dividing before doubling keeps the text exactly twice as high above the bottom as the inner
    // line ends.
    text_.y = b - 2 * (h / 8);
}

// Does not test the context, so callers must have done so.
void SdOutLine::DrawRud()
{
    context_->DrawTextItem(text_);
}

void SdOutLine::DrawOutline()
{
    if (context_ == nullptr) {
        return;
    }
    for (const DisplayLine& line : lines_) {
        context_->DrawLine(line, 1, kWhite);
    }
    DrawRud();
}

void SdOutLine::Draw(COLORREF colour)
{
    if (context_ == nullptr) {
        return;
    }
    for (int n = 0; n < 4; ++n) {
        context_->DrawLine(lines_[n], thinPenWidth_, colour);
    }
    context_->DrawLine(lines_[4], 1, colour);
    context_->DrawLine(lines_[5], 1, colour);
    DrawRud();
}
