#include "ecam/items/SdText.h"

#include "display/CBaseDisplay.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% SdText QN7302 SdText.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SdText QN7302 SdText.cpp $Revision: 1.1 $";

} // namespace

SdText::SdText() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

SdText::~SdText() = default;

void SdText::DrawOutline()
{
    CBaseDisplayItem::DrawOutline();
}

void SdText::Layout()
{
    DisplayPoint left;
    DisplayPoint bottom;
    DisplayPoint right;
    GetLeftCentre(left);
    GetBottomCentre(bottom);
    GetRightCentre(right);
    underlineX1_ = left.x;
    underlineY1_ = bottom.y;
    underlineX2_ = right.x;
    underlineY2_ = bottom.y;

    CalcBoundingRect(boundingRect_);
    anchorX_ = boundingRect_.left;
    anchorY_ = boundingRect_.top;
}

void SdText::SetText(const char* text, const SdTextFormat& options)
{
    SafeStrCopy(text_, text ? text : "", kTextLength);
    style_ = options.large ? kItemFont213 : kItemFont160;
    if (options.centred) {
        style_ |= kItemCentre;
    }
    if (options.boxed) {
        style_ |= kItemBox;
    }
    // Once asked for, the underline stays.
    if (options.underline) {
        underlineFlag_ = 1;
    }
}

void SdText::Draw(COLORREF colour)
{
    if (context_ == nullptr) {
        return;
    }
    DrawText(text_, static_cast<short>(style_ & 0xFFFF), colour);
    if (underlineFlag_) {
        context_->DrawLine({underlineX1_, underlineY1_, underlineX2_, underlineY2_}, thickPenWidth_, kWhite);
    }
}

void SdText::DrawText(const char* text, short style, COLORREF colour)
{
    if (context_ == nullptr || text == nullptr) {
        return;
    }
    context_->DrawLinedText(anchorX_, anchorY_, text, kBlack, colour, style);
}
