#include "panels/KnobClass.h"

#include "foundation/TextFunctions.h"
#include "platform/DeviceContext.h"

namespace {

const char* const kRevisionHeader = "%Z% CockpitControls QNP0019 KnobClass.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitControls QNP0019 KnobClass.cpp $Revision: 1.1 $";

const char* const kImages[CKnobClass::kPositionCount] = {
    "\\Knob000.bmp", "\\Knob045.bmp", "\\Knob090.bmp", "\\Knob135.bmp",
    "\\Knob180.bmp", "\\Knob225.bmp", "\\Knob270.bmp", "\\Knob315.bmp",
};

// Row and column of each position in the 3 x 3 grid over the knob:
// position 0 straight up, then clockwise.
constexpr int kRow[CKnobClass::kPositionCount] = {0, 0, 1, 2, 2, 2, 1, 0};
constexpr int kColumn[CKnobClass::kPositionCount] = {1, 2, 2, 2, 1, 0, 0, 0};

}  // namespace

CKnobClass::CKnobClass() : CBaseCockpitControl(kRevisionHeader, kRevisionSource)
{
    static bool registered = false;
    RegisterRevisionsOnce(registered);
}

bool CKnobClass::InitialiseWithMargins(const KnobDescriptor& descriptor)
{
    verticalMargin_ = descriptor.verticalMargin;
    horizontalMargin_ = descriptor.horizontalMargin;
    return Initialise(descriptor);
}

bool CKnobClass::Initialise(const KnobDescriptor& descriptor)
{
    ControlRecord record;
    const char* folder = descriptor.folder ? descriptor.folder : "";
    const char* name = descriptor.name ? descriptor.name : "";
    for (int i = 0; i < kPositionCount; ++i) {
        enabled_[i] = descriptor.enabled[i] ? 1 : 0;
        if (enabled_[i])
            SafeFormat(record.file[i], kControlPathSize, "%s\\%s%s", folder, name, kImages[i]);
    }
    record.type = kControlSelector;

    SetScale(descriptor.scale);
    record.x = descriptor.originX + ScaleLength(descriptor.xOffset);
    record.y = descriptor.originY + ScaleLength(descriptor.yOffset);

    initialised_ = CBaseCockpitControl::Initialise(record);
    if (initialised_) {
        sizeRect_ = GetSize();
        SetUpPositionRects();
    }
    return initialised_;
}

void CKnobClass::SetUpPositionRects()
{
    const int c = sizeRect_.right / 3;
    const int r = sizeRect_.bottom / 3;
    for (int i = 0; i < kPositionCount; ++i) {
        const int left = kColumn[i] * c;
        const int top = kRow[i] * r;
        positionRects_[i] = {left, top, left + c, top + r};
    }
    // The outer edges reach out by the margins.
    for (int i : {7, 0, 1})
        positionRects_[i].top -= verticalMargin_;
    for (int i : {3, 4, 5})
        positionRects_[i].bottom += verticalMargin_;
    for (int i : {1, 2, 3})
        positionRects_[i].right += horizontalMargin_;
    for (int i : {5, 6, 7})
        positionRects_[i].left -= horizontalMargin_;
}

void CKnobClass::HitPosition(const MouseRecord* mouse)
{
    if (mouse == nullptr || mouse->state == kMouseNone)
        return;
    const ViewPoint local = ToLocalPoint();
    for (int i = 0; i < kPositionCount; ++i) {
        if (StrictlyInside(positionRects_[i], local) && enabled_[i]) {
            state_ = i;
            return;
        }
    }
}

bool CKnobClass::IsEnabled(int n) const
{
    return n >= 0 && n < kPositionCount && enabled_[n] != 0;
}

void CKnobClass::SetPosition(int n)
{
    if (IsEnabled(n))
        state_ = n;
}

ViewRect CKnobClass::GetPositionRect(int n) const
{
    if (n < 0 || n >= kPositionCount)
        return {};
    return positionRects_[n];
}

void CKnobClass::DrawRects(DeviceContext* dc, bool enabledOnly)
{
    if (dc == nullptr)
        return;
    for (int i = 0; i < kPositionCount; ++i) {
        if (enabledOnly && !enabled_[i])
            continue;
        const ViewRect& r = positionRects_[i];
        dc->Rectangle({r.left + x_, r.top + y_, r.right + x_, r.bottom + y_});
    }
}

void CKnobClass::DrawPositionRects(DeviceContext* dc)
{
    DrawRects(dc, true);
}

void CKnobClass::DrawAllPositionRects(DeviceContext* dc)
{
    DrawRects(dc, false);
}
