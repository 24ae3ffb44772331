#include "display/CCenterDash.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% CenterDash QN2135 CCenterDash.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CenterDash QN2135 CCenterDash.cpp $Revision: 1.2 $";

constexpr short kLabelFlags = kItemCentre | kItemFont213;
constexpr short kValueFlags = kItemCentre | kItemFont160;

bool IsBlank(const char* text)
{
    for (; *text != '\0'; ++text) {
        if (*text != ' ') {
            return false;
        }
    }
    return true;
}

} // namespace

CCenterDash::CCenterDash() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CCenterDash::~CCenterDash() = default;

void CCenterDash::SetText(const char* label, const char* value)
{
    if (label) {
        SafeStrCopy(label_, label, kTextLength);
    }
    if (value) {
        SafeStrCopy(value_, value, kTextLength);
    }
}

void CCenterDash::SetColours(COLORREF labelColour, COLORREF valueColour)
{
    labelColour_ = labelColour;
    valueColour_ = valueColour;
}

void CCenterDash::SetLabel(const char* label)
{
    if (label) {
        SafeStrCopy(label_, label, kTextLength);
    }
    singleText_ = true;
    box_ = true;
}

void CCenterDash::Layout()
{
    PercentToPoint(50, 5, labelPoint_);
    PercentToPoint(50, 50, valuePoint_);
    PercentToPoint(50, 30, singlePoint_);
    const int gap = ScaleLength(80);
    dash1_ = {SaturatingAdd(centreX_, -gap), centreY_, rect_.left, centreY_};
    dash2_ = {SaturatingAdd(centreX_, gap), centreY_, rect_.right, centreY_};
}

void CCenterDash::SetBox()
{
    box_ = true;
    const int s10 = ScaleLength(10);
    const int s15 = ScaleLength(15);
    const int s20 = ScaleLength(20);
    dash1_.x1 = SaturatingAdd(dash1_.x1, s15);
    dash2_.x1 = SaturatingAdd(dash2_.x1, -s15);
    dash1_.y1 = SaturatingAdd(dash1_.y1, s10);
    dash2_.y1 = SaturatingAdd(dash2_.y1, s10);
    dash1_.y2 = SaturatingAdd(dash1_.y2, s20);
    dash2_.y2 = SaturatingAdd(dash2_.y2, s20);
    dash1_.x2 = SaturatingAdd(dash1_.x2, s20);
    dash2_.x2 = SaturatingAdd(dash2_.x2, -s20);
}

void CCenterDash::Draw()
{
    if (!context_) {
        return;
    }
    // A blank text shows nothing but its black background, which would cut
    // into the row above.
    const auto draw = [this](const DisplayPoint& at, const char* text, COLORREF colour, short flags) {
        if (!IsBlank(text)) {
            context_->DrawTextItem({at.x, at.y, text, kBlack, colour, flags, kWhite});
        }
    };
    if (!singleText_) {
        draw(labelPoint_, label_, labelColour_, kLabelFlags);
        draw(valuePoint_, value_, valueColour_, kValueFlags);
    } else {
        draw(singlePoint_, label_, labelColour_, kLabelFlags);
    }
    if (box_) {
        context_->DrawLine(dash1_, thinPenWidth_, kWhite);
        context_->DrawLine(dash2_, thinPenWidth_, kWhite);
    }
}
