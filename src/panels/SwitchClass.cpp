#include "panels/SwitchClass.h"

#include "foundation/TextFunctions.h"

#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% CockpitControls QNP0019 SwitchClass.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitControls QNP0019 SwitchClass.cpp $Revision: 1.1 $";

constexpr int kSpringUpdates = 10;

}  // namespace

CSwitchClass::CSwitchClass() : CBaseCockpitControl(kRevisionHeader, kRevisionSource)
{
    static bool registered = false;
    RegisterRevisionsOnce(registered);
}

bool CSwitchClass::Initialise(const SwitchDescriptor& descriptor)
{
    SetScale(descriptor.scale);
    const int x = descriptor.originX + ScaleLength(descriptor.xOffset);
    const int y = descriptor.originY + ScaleLength(descriptor.yOffset);
    return InitialiseAt(descriptor.folder, descriptor.kind, descriptor.images, x, y);
}

bool CSwitchClass::InitialiseWithId(const SwitchIdDescriptor& descriptor)
{
    id_ = descriptor.id;
    SetScale(descriptor.scale);
    const int x = ScaleLength(descriptor.originX + descriptor.xOffset);
    const int y = ScaleLength(descriptor.originY + descriptor.yOffset);
    return InitialiseAt(descriptor.folder, descriptor.kind, descriptor.images, x, y);
}

bool CSwitchClass::InitialiseAt(const char* folder, int kind, const char (*images)[kControlPathSize], int x, int y)
{
    ControlRecord record;
    if (folder == nullptr)
        folder = "";
    for (int k = 0; k < 3; ++k) {
        // The name field may fill its array without a terminator.
        const int length = static_cast<int>(strnlen(images[k], kControlPathSize));
        if (length > 0)
            SafeFormat(record.file[k], kControlPathSize, "%s\\Switches\\%.*s", folder, length, images[k]);
    }
    record.type = kControlSwitch;
    record.switchKind = kind;
    kind_ = kind;
    record.x = x;
    record.y = y;

    if (CBaseCockpitControl::Initialise(record)) {
        SetUpRegions();
        initialised_ = 1;
        return true;
    }
    initialised_ = 0;
    SetErrorText(GetErrorText());  // cut to 255 characters
    return false;
}

void CSwitchClass::SetUpRegions()
{
    const ViewRect size = GetSize();
    const int w = size.right;
    const int h = size.bottom;
    top_ = {};
    bottom_ = {};
    middle_ = {};
    left_ = {};
    right_ = {};
    switch (kind_) {
    case 1:
    case 5:
        top_ = {0, 0, w, h / 3};
        middle_ = {0, h / 3, w, 2 * (h / 3)};
        bottom_ = {0, 2 * (h / 3), w, h};
        break;
    case 2:
        top_ = {0, 0, w, h / 2};
        bottom_ = {0, h / 2, w, h};
        break;
    case 3:
    case 6:
        left_ = {0, 0, w / 3, h};
        middle_ = {w / 3, 0, 2 * (w / 3), h};
        right_ = {2 * (w / 3), 0, w, h};
        break;
    case 4:
        left_ = {0, 0, w / 2, h};
        right_ = {w / 2, 0, w, h};
        break;
    default:
        break;
    }
}

void CSwitchClass::ProcessMouse(const MouseRecord* mouse)
{
    const ViewPoint local = ToLocalPoint();
    if (mouse == nullptr || mouse->state != kMouseLeftHeld)
        return;
    switch (kind_) {
    case 1:
    case 5:
        if (StrictlyInside(top_, local))
            state_ = 0;
        else if (StrictlyInside(middle_, local))
            state_ = 1;
        else if (StrictlyInside(bottom_, local))
            state_ = 2;
        break;
    case 2:
        if (StrictlyInside(top_, local))
            state_ = 0;
        else if (StrictlyInside(bottom_, local))
            state_ = 2;
        break;
    case 3:
    case 6:
        if (StrictlyInside(left_, local))
            state_ = 0;
        else if (StrictlyInside(middle_, local))
            state_ = 1;
        else if (StrictlyInside(right_, local))
            state_ = 2;
        break;
    case 4:
        if (StrictlyInside(left_, local))
            state_ = 0;
        else if (StrictlyInside(right_, local))
            state_ = 2;
        break;
    default:
        break;
    }
}

void CSwitchClass::SetMouseAction(int code)
{
    if (initialised_ && code >= 0 && code <= 2)
        state_ = code;
}

void CSwitchClass::SetFromBlock(unsigned char first, unsigned char second)
{
    if (first)
        state_ = 0;
    else if (second)
        state_ = 2;
    else
        state_ = 1;
}

int CSwitchClass::GetCode()
{
    if (!initialised_)
        return -1;
    int code = -1;
    switch (kind_) {
    case 1:
    case 3:
    case 5:
    case 6:
        code = state_;
        break;
    case 2:
    case 4:
        if (state_ == 0 || state_ == 2)
            code = state_;
        break;
    default:
        break;
    }
    // An end position after the countdown has run down starts it again.
    if (state_ != 1 && SpringLoaded() && springCountdown_ < -1)
        springCountdown_ = kSpringUpdates;
    return code;
}

void CSwitchClass::GetOutput(unsigned char out[2])
{
    if (!initialised_)
        return;
    const int code = GetCode();
    out[0] = code == 0 ? 1 : 0;
    out[1] = code == 2 ? 1 : 0;
    // Below -2 nothing changes any more; stopping there keeps it in range.
    if (springCountdown_ > -2)
        --springCountdown_;
    if (springCountdown_ < 0 && SpringLoaded())
        state_ = 1;
}
