#include "ecam/items/SdTitle.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% SdTitle QN7301 SdTitle.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% SdTitle QN7301 SdTitle.cpp $Revision: 1.1 $";

// A single letter is never a title.
bool Drawable(const char* text)
{
    return text != nullptr && text[0] != '\0' && text[1] != '\0';
}

} // namespace

SdTitle::SdTitle() : CBaseDisplayItem(kRevisionSource, kRevisionHeader), colour_(kWhite) {}

SdTitle::~SdTitle() = default;

SdTitle& SdTitle::SetColour(COLORREF colour)
{
    colour_ = colour;
    return *this;
}

void SdTitle::Layout()
{
    titleHeight_ = context_ ? context_->CharHeight(kTitleFont) : 0;
    PercentToPoint(0, 0, titlePoint_);
    secondWordPoint_.x = titlePoint_.x;
    secondWordPoint_.y =
        SaturatingAdd(SaturatingAdd(titlePoint_.y, titleHeight_), titleHeight_ * 10 / 11);
}

void SdTitle::DrawWord(DisplayPoint at, const char* text, bool underline)
{
    if (context_ == nullptr || !Drawable(text)) {
        return;
    }
    if (underline) {
        context_->DrawUnderlinedText(at.x, at.y, text, kBlack, colour_, kTitleFont);
    } else {
        context_->DrawTextXY(at.x, at.y, text, kBlack, colour_, kTitleFont);
    }
}

void SdTitle::DrawTitle(const char* title, bool underline)
{
    DrawWord(titlePoint_, title, underline);
}

void SdTitle::DrawTitleAndSub(const char* title, const char* second)
{
    DrawWord(titlePoint_, title, true);
    DrawWord(secondWordPoint_, second, true);
}
