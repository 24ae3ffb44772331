#include "pfd/CScrollTape.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/TextFunctions.h"

#include <cmath>

namespace {

const char* const kRevisionHeader = "%Z% AltTape QN-P-0001-03-1712 CScrollTape.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% AltTape QN-P-0001-03-1712 CScrollTape.cpp $Revision: 1.1 $";

} // namespace

CScrollTape::CScrollTape() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CScrollTape::~CScrollTape() = default;

void CScrollTape::Layout()
{
    labelHalfHeight_ = context_ ? context_->TextHeight(kFontLarge, "80") / 2 : 0;
    Derive();
}

void CScrollTape::SetScale(double span, double step)
{
    span_ = span;
    step_ = step;
    Derive();
}

void CScrollTape::Derive()
{
    unitsPerPixel_ = pixelHeight_ > 0 ? span_ / pixelHeight_ : 0.0;
    labelSpacing_ = unitsPerPixel_ > 0.0 ? SaturateToInt(step_ / unitsPerPixel_) : 0;
    const int count = step_ > 0.0 ? SaturateToInt(span_ / step_) + 2 : 0;
    labelCount_ = count < kMaxLabels ? count : kMaxLabels;
}

void CScrollTape::Update(double value)
{
    if (!(step_ > 0.0) || !(unitsPerPixel_ > 0.0) || value != value) {
        return;
    }
    // From the label above the window's top downwards.
    const double first = step_ * std::floor((value + span_ / 2.0) / step_) + step_;
    const int centre = rect_.top + pixelHeight_ / 2;
    for (int i = 0; i < labelCount_; ++i) {
        const double v = first - i * step_;
        SafeFormat(labels_[i], kLabelLength, "%d", TruncateShown(v));
        labelY_[i] = SaturatingAdd(centre, SaturateToInt((value - v) / unitsPerPixel_) - labelHalfHeight_);
    }
}
