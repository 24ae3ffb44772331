#include "panels/RotaryKnobClass.h"

#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "platform/DeviceContext.h"

#include <climits>

namespace {

const char* const kRevisionHeader = "%Z% CockpitControls QNP0019 RotaryKnobClass.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitControls QNP0019 RotaryKnobClass.cpp $Revision: 1.1 $";

constexpr int kWheelRepeat = 5;
constexpr COLORREF kMarkRed = 0x0000FF;

// Counters that run for the whole session stop short of overflowing.
int SaturatingIncrement(int n)
{
    return n < INT_MAX ? n + 1 : n;
}

}  // namespace

CRotaryKnobClass::CRotaryKnobClass() : CBaseCockpitControl(kRevisionHeader, kRevisionSource)
{
    static bool registered = false;
    RegisterRevisionsOnce(registered);
}

bool CRotaryKnobClass::Initialise(const RotaryKnobDescriptor& descriptor)
{
    ControlRecord record;
    const char* folder = descriptor.folder ? descriptor.folder : "";
    const char* names[3] = {descriptor.pulledImage, descriptor.pushedImage, descriptor.normalImage};
    for (int k = 0; k < 3; ++k) {
        if (names[k] != nullptr && names[k][0] != '\0')
            SafeFormat(record.file[k], kControlPathSize, "%s\\RotaryKnobs\\%s", folder, names[k]);
    }
    record.type = kControlRotaryKnob;

    SetScale(descriptor.scale);
    record.x = descriptor.originX + ScaleLength(descriptor.xOffset);
    record.y = descriptor.originY + ScaleLength(descriptor.yOffset);
    xCopy_ = record.x;
    yCopy_ = record.y;

    initialised_ = CBaseCockpitControl::Initialise(record);
    if (initialised_) {
        const ViewRect size = GetSize();
        decreaseHalf_ = {0, 0, size.right / 2, size.bottom};
        increaseHalf_ = {size.right / 2, 0, size.right, size.bottom};
        step_ = descriptor.step;
        defaultStep_ = descriptor.step;
        maximum_ = descriptor.maximum;
        minimum_ = descriptor.minimum;
    }
    return initialised_;
}

bool CRotaryKnobClass::StepValue(const MouseRecord* mouse, long long& value)
{
    const bool leftHeld = mouse->state == kMouseLeftHeld;
    if (!leftHeld)
        heldCount_ = 0;
    // Only the parity of the update count matters.
    updateCount_ = updateCount_ < INT_MAX ? updateCount_ + 1 : 0;
    stepped_ = 0;

    if (pressState_ == 0) {
        if (!leftHeld)
            return false;
        pressState_ = 1;  // the press itself steps at once
    } else {
        if (!leftHeld) {
            pressState_ = 0;
            return false;
        }
        if (!everyUpdate_ && (updateCount_ & 1) != 0)
            return false;
    }

    const ViewPoint local = ToLocalPoint();
    const bool increase = StrictlyInside(increaseHalf_, local);
    const bool decrease = !increase && StrictlyInside(decreaseHalf_, local);
    long long delta = 0;
    if (plainStep_) {
        delta = step_;
    } else {
        // One step on the press, a pause, then steps growing every 8 calls.
        heldCount_ = SaturatingIncrement(heldCount_);
        if (heldCount_ < 2)
            delta = step_;
        else if (heldCount_ > 8)
            delta = static_cast<long long>(heldCount_ / 8) * step_;
    }
    if (increase) {
        value += delta;
        stepped_ = 1;
    } else if (decrease) {
        value -= delta;
        stepped_ = 1;
    }
    return true;
}

void CRotaryKnobClass::UpdateClamped(const MouseRecord* mouse)
{
    StepWithin(mouse, false);
}

void CRotaryKnobClass::UpdateWrapping(const MouseRecord* mouse)
{
    StepWithin(mouse, true);
}

void CRotaryKnobClass::StepWithin(const MouseRecord* mouse, bool wrap)
{
    if (mouse == nullptr)
        return;
    long long value = value_;
    if (!StepValue(mouse, value))
        return;
    if (value < minimum_)
        value = wrap ? maximum_ : minimum_;
    if (value > maximum_)
        value = wrap ? minimum_ : maximum_;
    value_ = static_cast<int>(value);
}

bool CRotaryKnobClass::OnMouseRepeat(const MouseRecord* mouse, bool& pulled, bool& pushed)
{
    if (!initialised_ || mouse == nullptr)
        return false;
    // Equivalent to counting down without end: only "above 0" matters.
    if (wheelCountdown_ > 0)
        --wheelCountdown_;
    if (wheelCountdown_ > 0)
        return false;
    pulled = false;
    pushed = false;
    imageIndex_ = kNormalImage;
    const ViewPoint local = ToLocalPoint();
    if (!StrictlyInside(decreaseHalf_, local) && !StrictlyInside(increaseHalf_, local))
        return false;
    if (mouse->state == kMouseWheelTowards) {
        pulled = true;
        imageIndex_ = kPulledImage;
        wheelCountdown_ = kWheelRepeat;
        return true;
    }
    if (mouse->state == kMouseWheelAway) {
        pushed = true;
        imageIndex_ = kPushedImage;
        wheelCountdown_ = kWheelRepeat;
        return true;
    }
    return false;
}

void CRotaryKnobClass::SetPosition(int n)
{
    value_ = LimitInt(minimum_, n, maximum_);
}

void CRotaryKnobClass::SetRange(int maximum, int minimum)
{
    maximum_ = maximum;
    minimum_ = minimum;
}

bool CRotaryKnobClass::Touched(const MouseRecord* mouse)
{
    (void)mouse;  // any mouse state
    const ViewPoint local = ToLocalPoint();
    touched_ = StrictlyInside(decreaseHalf_, local) || StrictlyInside(increaseHalf_, local) ? 1 : 0;
    return touched_ != 0;
}

bool CRotaryKnobClass::HitIncrease(const MouseRecord* mouse)
{
    if (mouse == nullptr || mouse->state != kMouseLeftHeld)
        return false;
    return StrictlyInside(increaseHalf_, ToLocalPoint());
}

bool CRotaryKnobClass::HitDecrease(const MouseRecord* mouse)
{
    if (mouse == nullptr || mouse->state != kMouseLeftHeld)
        return false;
    return StrictlyInside(decreaseHalf_, ToLocalPoint());
}

int CRotaryKnobClass::StepFromMouse(const MouseRecord* mouse)
{
    if (mouse == nullptr || mouse->state != kMouseLeftHeld) {
        heldCount_ = 0;
        return 0;
    }
    heldCount_ = SaturatingIncrement(heldCount_);
    int size = 0;
    if (heldCount_ <= 1)
        size = 1;
    else if (heldCount_ > 5)
        size = LimitInt(1, heldCount_ / 5, 5);
    const ViewPoint local = ToLocalPoint();
    if (StrictlyInside(increaseHalf_, local))
        return size;
    if (StrictlyInside(decreaseHalf_, local))
        return -size;
    return 0;
}

void CRotaryKnobClass::Draw(DeviceContext* dc)
{
    if (dc == nullptr)
        return;
    if (imageIndex_ >= 0 && imageIndex_ <= 2)
        DrawSlot(imageIndex_, dc);
    if (marker_) {
        const BrushDesc red = BrushDesc::Solid(kMarkRed);
        for (const ViewRect& half : {decreaseHalf_, increaseHalf_})
            dc->FrameRect({half.left + xCopy_, half.top + yCopy_, half.right + xCopy_, half.bottom + yCopy_}, red);
    }
}
