#include "pfd/CAltDigit.h"

#include "display/CBaseDisplay.h"
#include "display/PixelMath.h"
#include "display/QnBitMap.h"
#include "pfd/AltitudeStrips.h"

CAltDigit::CAltDigit() = default;

CAltDigit::~CAltDigit()
{
    memoryDc_.Attach(nullptr);
}

void CAltDigit::SetResource(int id)
{
    resourceId_ = id;
    hasResource_ = id > 0;
}

bool CAltDigit::LoadBitmap(DeviceContext* /*target*/)
{
    if (!hasResource_) {
        return false;
    }
    memoryDc_.Attach(nullptr);
    loaded_ = QnBitMap::LoadResource(resourceId_, bitmap_) && !bitmap_.Empty();
    if (!loaded_) {
        width_ = height_ = 0;
        return false;
    }
    memoryDc_.Attach(&bitmap_);
    width_ = bitmap_.Width();
    height_ = bitmap_.Height();
    record_.source = &memoryDc_;
    record_.bitmap = &bitmap_;
    return true;
}

void CAltDigit::SetDrawingContext(CBaseDisplay* context)
{
    context_ = context;
    hasContext_ = context != nullptr;
}

void CAltDigit::Place(const DisplayRect& rect, double step, const ScrollStripRecord& strip, int originX, int originY)
{
    window_ = {SaturatingAdd(rect.left, originX), SaturatingAdd(rect.top, originY), SaturatingAdd(rect.right, originX),
               SaturatingAdd(rect.bottom, originY)};
    step_ = step;
    record_ = strip;
    record_.source = &memoryDc_;
    record_.bitmap = &bitmap_;
    record_.destination = window_;
    record_.digitStep = step;
}

void CAltDigit::Recolour(COLORREF colour)
{
    RecolourStrip(bitmap_, colour);
}

COLORREF CAltDigit::GetDigitColour() const
{
    return FindStripColour(bitmap_);
}

void CAltDigit::Draw(double value)
{
    if (IsReady()) {
        context_->BlitRollingDigit(value, record_);
    }
}
