#include "pfd/CPfdCrs.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"

namespace {

const char* const kRevisionHeader = "%Z% HdgTape QN-P-0001-03-1713 CPfdCrs.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% HdgTape QN-P-0001-03-1713 CPfdCrs.cpp $Revision: 1.1 $";

} // namespace

CPfdCrs::CPfdCrs() : CBaseDisplayItem(kRevisionSource, kRevisionHeader) {}

CPfdCrs::~CPfdCrs() = default;

void CPfdCrs::Layout()
{
    DisplayRect box;
    CalcBoundingRect(box);
    crossbarY_ = SaturatingAdd(box.bottom, -SaturateToInt(0.3 * box.Height()));
    halfWidth_ = box.Width() / 2;
}

void CPfdCrs::Draw(int x)
{
    if (!context_) {
        return;
    }
    context_->DrawLine({x, rect_.top, x, rect_.bottom}, thickPenWidth_, kMagenta);
    context_->DrawLine({SaturatingAdd(x, -halfWidth_), crossbarY_, SaturatingAdd(x, halfWidth_), crossbarY_},
                       thickPenWidth_, kMagenta);
}
