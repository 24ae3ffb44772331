#include "pfd/CPfdDev.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "foundation/Limit.h"

namespace {

const char* const kRevisionHeader = "%Z% PfdDev QN-P-0001-03-1715 CPfdDev.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% PfdDev QN-P-0001-03-1715 CPfdDev.cpp $Revision: 1.1 $";

} // namespace

CPfdDev::CPfdDev() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CPfdDev::~CPfdDev() = default;

void CPfdDev::SetScale(double minimum, double maximum, double divisions)
{
    minimum_ = minimum;
    maximum_ = maximum;
    span_ = maximum - minimum;
    divisions_ = Limit(1.0, divisions, 100.0);
    if (divisions_ != divisions_) {
        divisions_ = 1.0;
    }
    unitsPerDivision_ = span_ / divisions_;
    UpdatePixelsPerUnit();
}

// The scale may be set before or after the placement.
void CPfdDev::UpdatePixelsPerUnit()
{
    pixelsPerUnit_ = span_ > 0.0 ? length_ / span_ : 0.0;
}

void CPfdDev::Layout()
{
    DisplayRect box;
    CalcBoundingRect(box);
    const int d = ScaleLength(8);
    dotSize_ = d;
    pointerSize_ = d;
    DisplayPoint a;
    DisplayPoint b;
    if (IsVertical()) {
        GetLeftCentre(a);
        GetRightCentre(b);
        centreBar_ = {SaturatingAdd(a.x, d), a.y, SaturatingAdd(b.x, -d), b.y};
        length_ = box.Height();
        const int q = length_ / 4;
        pointerBase_ = SaturatingAdd(box.left, 2 * d);
        const int ys[4] = {a.y - 2 * q, a.y - q, a.y + q, a.y + 2 * q};
        for (int i = 0; i < 4; ++i) {
            dots_[i] = {pointerBase_ - d, ys[i] - d, pointerBase_ + d, ys[i] + d};
        }
        centre_ = a.y;
        circleCentreX_ = b.x;
    } else {
        GetTopCentre(a);
        GetBottomCentre(b);
        centreBar_ = {a.x, SaturatingAdd(a.y, d), b.x, SaturatingAdd(b.y, -d)};
        length_ = box.Width();
        const int q = length_ / 4;
        pointerBase_ = SaturatingAdd(box.top, 2 * d);
        const int xs[4] = {a.x - 2 * q, a.x - q, a.x + q, a.x + 2 * q};
        for (int i = 0; i < 4; ++i) {
            dots_[i] = {xs[i] - d, pointerBase_ - d, xs[i] + d, pointerBase_ + d};
        }
        centre_ = a.x;
    }
    UpdatePixelsPerUnit();
}

void CPfdDev::Draw(double value, bool showPointer)
{
    DrawScale();
    if (showPointer) {
        DrawPointer(value);
    }
}

void CPfdDev::DrawWithStatus(float value, int status, bool hideScale)
{
    if (status == 6) {
        return;
    }
    if (!hideScale) {
        DrawScale();
    }
    if (status != 1) {
        DrawPointer(value);
    }
}

void CPfdDev::DrawScaled(float value, int hidePointer, double factor)
{
    DrawScale();
    if (hidePointer == 0) {
        DrawPointer(value * factor);
    }
}

void CPfdDev::DrawScaleAndPointer(double value)
{
    Draw(value, true);
}

void CPfdDev::DrawScale()
{
    if (!context_) {
        return;
    }
    if (!circle_) {
        for (const DisplayRect& dot : dots_) {
            context_->DrawEllipseOutline(dot, thinPenWidth_, kWhite);
        }
    }
    context_->DrawLine(centreBar_, ScaleLength(10), kYellow);
}

void CPfdDev::DrawPointer(double value)
{
    // A value that is not a number has no place on the scale: as failed.
    if (!context_ || value != value) {
        return;
    }
    const int d = dotSize_;
    const int r = pointerSize_;
    const int w = thickPenWidth_;
    const int p = SaturatingAdd(centre_, SaturateToInt(Limit(minimum_, value, maximum_) * pixelsPerUnit_));
    const int b = pointerBase_;
    const bool belowMinimum = value < minimum_;
    const bool aboveMaximum = value > maximum_;
    const int r15 = static_cast<int>(1.5 * r);
    const int r20 = static_cast<int>(2.0 * r);
    const int r25 = static_cast<int>(2.5 * r);

    if (IsVertical()) {
        if (circle_) {
            context_->DrawEllipseOutline({circleCentreX_ - d, p - d, circleCentreX_ + d, p + d}, w, kMagenta);
        } else if (box_) {
            context_->DrawRectOutline({b - r25, p - r15, b + r25, p + r15}, w, kMagenta);
        } else {
            const DisplayPoint top{b, p - 3 * d};
            const DisplayPoint left{b - 2 * d, p};
            const DisplayPoint bottom{b, p + 3 * d};
            const DisplayPoint right{b + 2 * d, p};
            // Beyond an end only the half on that end's side stays.
            if (!aboveMaximum) {
                context_->DrawLine({left.x, left.y, top.x, top.y}, w, kMagenta);
                context_->DrawLine({top.x, top.y, right.x, right.y}, w, kMagenta);
            }
            if (!belowMinimum) {
                context_->DrawLine({left.x, left.y, bottom.x, bottom.y}, w, kMagenta);
                context_->DrawLine({bottom.x, bottom.y, right.x, right.y}, w, kMagenta);
            }
        }
        return;
    }

    if (box_ && !circle_) {
        context_->DrawRectOutline({p - r15, b - r20, p + r15, b + r20}, w, kMagenta);
        return;
    }
    const DisplayPoint left{p - 3 * d, b};
    const DisplayPoint top{p, b - 2 * d};
    const DisplayPoint right{p + 3 * d, b};
    const DisplayPoint bottom{p, b + 2 * d};
    if (!aboveMaximum) {
        context_->DrawLine({top.x, top.y, left.x, left.y}, w, kMagenta);
        context_->DrawLine({left.x, left.y, bottom.x, bottom.y}, w, kMagenta);
    }
    if (!belowMinimum) {
        context_->DrawLine({top.x, top.y, right.x, right.y}, w, kMagenta);
        context_->DrawLine({right.x, right.y, bottom.x, bottom.y}, w, kMagenta);
    }
}
