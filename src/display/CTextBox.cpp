#include "display/CTextBox.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% TextBox QN2133 CTextBox.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% TextBox QN2133 CTextBox.cpp $Revision: 1.3 $";

// Where the framed text stands inside the anchor corner.
constexpr int kFrameTextX = 6;
constexpr int kFrameTextY = 2;

} // namespace

CTextBox::CTextBox() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CTextBox::~CTextBox() = default;

void CTextBox::KeepText(const char* text)
{
    if (text) {
        SafeStrCopy(text_, text, kTextLength);
    }
}

void CTextBox::Layout()
{
    PercentToPoint(0, 0, anchor_);
    int wc = 0;
    int hc = 0;
    if (context_) {
        wc = context_->TextWidth(kFontSmall, "C");
        hc = context_->TextHeight(kFontSmall, "C");
    }
    const int left = SaturatingAdd(anchor_.x, -wc);
    degreeBox_ = {left, anchor_.y, SaturatingAdd(left, wc / 2), SaturatingAdd(anchor_.y, hc / 2)};
}

void CTextBox::SetText(const char* text, int fontCode)
{
    KeepText(text);
    fontSize_ = fontCode;
    int w = 0;
    int h = 0;
    if (context_) {
        w = context_->TextWidth(fontSize_, text_);
        h = context_->TextHeight(fontSize_, text_);
    }
    textBox_ = {SaturatingAdd(anchor_.x, -(w / 2)), anchor_.y, SaturatingAdd(anchor_.x, w / 2),
                SaturatingAdd(anchor_.y, h)};
}

void CTextBox::Draw(COLORREF colour)
{
    if (context_) {
        context_->DrawTextCentred(anchor_, text_, kBlack, colour, fontSize_);
    }
}

void CTextBox::DrawText(const char* text, COLORREF colour)
{
    KeepText(text);
    Draw(colour);
}

void CTextBox::DrawBoxed(COLORREF colour, int lineWidth, COLORREF boxColour)
{
    if (!context_) {
        return;
    }
    Draw(colour);
    context_->DrawRectOutline(textBox_, lineWidth, boxColour);
}

void CTextBox::DrawInFrame(const char* text, COLORREF colour, int /*lineWidth*/, COLORREF frameColour)
{
    KeepText(text);
    if (!context_) {
        return;
    }
    context_->DrawTextXY(SaturatingAdd(anchor_.x, kFrameTextX), SaturatingAdd(anchor_.y, kFrameTextY), text_,
                         kBlack, colour, fontSize_);
    DrawPlacementOutline(frameColour);
}

void CTextBox::DrawCircledC(COLORREF colour)
{
    if (!context_) {
        return;
    }
    context_->DrawEllipse(degreeBox_, 1, colour);
    context_->DrawTextCentred(anchor_, "C", kBlack, colour, fontSize_);
}
