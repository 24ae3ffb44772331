/*
 * Draws a number and, once a label is set, its units text. Layout fixes both positions and a
 * default style, SetFormat or SetLabel then replaces the style, and the draw methods pass style
 * and position to DrawNumber and DrawLabelAt, which hand an item to the display context. Without a
 * context nothing is drawn. Layout has to come before the setters, since it overwrites the style
 * and the label position.
 */
#include "ecam/items/DisplaySdValue.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% DisplaySdValue QN-P-0001-03-1150 DisplaySdValue.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% DisplaySdValue QN-P-0001-03-1150 DisplaySdValue.cpp $Revision: 1.1 $";

} // namespace

DisplaySdValue::DisplaySdValue() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

DisplaySdValue::~DisplaySdValue() = default;

void DisplaySdValue::Layout()
{
    DisplayPoint anchor;
    PercentToPoint(50, 0, anchor);
    valueX_ = anchor.x;
    valueY_ = anchor.y;
    DisplayRect box;
    CalcBoundingRect(box);
    labelX_ = box.right;
    labelY_ = box.top;
    style_ = kItemFont213;
    smallDx_ = ScaleLength(4);
    smallDy_ = ScaleLength(5);
}

void DisplaySdValue::SetFormat(const SdValueFormat& format)
{
    // The style is rebuilt from zero, so bits of an earlier format do not linger: tenths and
    // centred with large off leave kItemTenths, kItemCentre and kItemFont160.
    style_ = 0;
    if (format.tenths) {
        style_ |= kItemTenths;
    }
    style_ |= format.large ? kItemFont213 : kItemFont160;
    if (format.centred) {
        style_ |= kItemCentre;
    }
}

void DisplaySdValue::SetLabel(const char* text, const SdValueFormat& format)
{
    SetFormat(format);
    SafeStrCopy(label_, text ? text : "", kLabelLength);
    // A null text becomes an empty label, and the flag is set all the same, so HasLabel reports
    // true for it.
    labelFlag_ = 1;
}

void DisplaySdValue::SetLabelPosition(int x, int y)
{
    labelX_ = x;
    labelY_ = y;
}

DisplaySdValue& DisplaySdValue::SetHalfFrame(bool on)
{
    // Takes effect in DrawAtAltPosition alone; the other draw methods pass style_ as it is.
    halfFrame_ = on ? 1 : 0;
    return *this;
}

void DisplaySdValue::DrawNumber(float value, int status, COLORREF background, short style, int x, int y,
                                COLORREF line)
{
    if (context_ == nullptr) {
        return;
    }
    ValueItem item;
    item.x = x;
    item.y = y;
    item.value = value;
    item.status = status;
    item.background = background;
    item.flags = style;
    item.lineColour = line;
    context_->DrawValueOrCrosses(item);
}

void DisplaySdValue::DrawLabelAt(int x, int y, COLORREF background)
{
    if (context_ == nullptr || !labelFlag_) {
        return;
    }
    TextItem item;
    item.x = x;
    item.y = y;
    item.text = label_;
    item.background = background;
    item.textColour = kCyan;
    item.flags = kItemFont160;
    context_->DrawTextItem(item);
}

void DisplaySdValue::Draw(float value, int status)
{
    DrawNumber(value, status, kBlack, static_cast<short>(style_), valueX_, valueY_, kWhite);
    // The label sits ScaleLength(8) lower here than in DrawScaled and DrawOnBackground, which use
    // labelY_ unchanged.
    DrawLabelAt(labelX_, labelY_ + ScaleLength(8), kBlack);
}

void DisplaySdValue::DrawScaled(float value, int status, double factor)
{
    DrawNumber(static_cast<float>(factor * value), status, kBlack, static_cast<short>(style_), valueX_, valueY_,
               kWhite);
    DrawLabelAt(labelX_, labelY_, kBlack);
}

void DisplaySdValue::DrawOnBackground(float value, int status, COLORREF background)
{
    DrawNumber(value, status, background, static_cast<short>(style_), valueX_, valueY_, kWhite);
    DrawLabelAt(labelX_, labelY_, background);
}

void DisplaySdValue::DrawValueStyled(float value, int status)
{
    DrawNumber(value, status, kBlack, static_cast<short>(style_), valueX_, valueY_, kWhite);
}

void DisplaySdValue::DrawValue(float value)
{
    DrawNumber(value, 0, kBlack, static_cast<short>(style_), valueX_, valueY_, kWhite);
}

void DisplaySdValue::DrawAtAltPosition(float value, int status, bool small)
{
    // The stored font bits are not used: large at the anchor or small below right.
    int style = style_ & (kItemTenths | kItemCentre);
    if (halfFrame_) {
        style |= kItemBracket;
    }
    int x = valueX_;
    int y = valueY_;
    // The small figure is shifted by the scaled 4 and 5 from Layout; the additions saturate, so an
    // anchor near the int limits cannot wrap round.
    if (small) {
        x = SaturatingAdd(x, smallDx_);
        y = SaturatingAdd(y, smallDy_);
        style |= kItemFont160;
    } else {
        style |= kItemFont213;
    }
    DrawNumber(value, status, kBlack, static_cast<short>(style), x, y, kAmber);
}
