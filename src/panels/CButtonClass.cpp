#include "panels/CButtonClass.h"

#include "foundation/TextFunctions.h"

namespace {

const char* const kRevisionHeader = "%Z% CockpitControls QNP0019 CButtonClass.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitControls QNP0019 CButtonClass.cpp $Revision: 1.1 $";

// Slots 0 to 3 are the "In" images, 4 to 7 the "Out" ones, each in lamp-code
// order.
const char* const kEightImages[8] = {
    "\\TopIn.bmp", "\\BotIn.bmp", "\\BothIn.bmp", "\\NoneIn.bmp",
    "\\TopOut.bmp", "\\BotOut.bmp", "\\BothOut.bmp", "\\NoneOut.bmp",
};
const char* const kFourImages[4] = {"\\OnIn.bmp", "\\OffIn.bmp", "\\OnOut.bmp", "\\OffOut.bmp"};

// A one-lamp button's images.
constexpr int kOnIn = 0;
constexpr int kOffIn = 1;
constexpr int kOnOut = 2;
constexpr int kOffOut = 3;

}  // namespace

CButtonClass::CButtonClass() : CButtonClass(kRevisionHeader, kRevisionSource)
{
    static bool registered = false;
    RegisterRevisionsOnce(registered);
}

CButtonClass::CButtonClass(const char* headerRevision, const char* sourceRevision)
    : CBaseCockpitControl(headerRevision, sourceRevision)
{
}

bool CButtonClass::Initialise(const ButtonDescriptor& descriptor)
{
    SetScale(descriptor.scale);
    ControlRecord record;
    record.type = kControlButton;

    const char* folder = descriptor.folder ? descriptor.folder : "";
    const char* name = descriptor.name ? descriptor.name : "";
    const int count = descriptor.oneLamp ? 4 : 8;
    const char* const* files = descriptor.oneLamp ? kFourImages : kEightImages;
    for (int i = 0; i < count; ++i)
        SafeFormat(record.file[i], kControlPathSize, "%s\\%s%s", folder, name, files[i]);

    record.x = descriptor.originX + ScaleLength(descriptor.xOffset);
    record.y = descriptor.originY + ScaleLength(descriptor.yOffset);
    momentary_ = descriptor.momentary;
    oneLamp_ = descriptor.oneLamp;
    record.fourImageStyle = oneLamp_;

    const bool result = CBaseCockpitControl::Initialise(record);
    if (!result)
        SetErrorText(GetErrorText());  // cut to 255 characters
    id_ = descriptor.id;
    return result;
}

int CButtonClass::LampCode(bool top, bool bottom, bool lampTest)
{
    if (lampTest || (top && bottom))
        return kBothLamps;
    if (top)
        return kTopLamp;
    if (bottom)
        return kBottomLamp;
    return kNoLamp;
}

void CButtonClass::Update(const MouseRecord* mouse, bool topLamp, bool bottomLamp, bool lampTest)
{
    if (oneLamp_) {
        UpdateOneLamp(mouse, topLamp, lampTest);
        return;
    }
    lampCode_ = LampCode(topLamp, bottomLamp, lampTest);
    if (mouse == nullptr)
        return;
    // Chosen before the mouse is handled: a new press state shows at the
    // next update.
    state_ = pressState_ == kOut ? 4 + lampCode_ : lampCode_;
    ProcessMouse(mouse);
}

void CButtonClass::ShowOneLampImage()
{
    const bool lit = lampCode_ == kTopLamp;
    if (pressState_ == kOut)
        state_ = lit ? kOnOut : kOffOut;
    else
        state_ = lit ? kOnIn : kOffIn;
}

void CButtonClass::UpdateOneLamp(const MouseRecord* mouse, bool lamp, bool lampTest)
{
    lampCode_ = lamp || lampTest ? kTopLamp : kNoLamp;
    if (mouse == nullptr)
        return;
    ShowOneLampImage();
    ProcessMouse(mouse);
}

void CButtonClass::SetLampOnly(bool lamp, bool lampTest)
{
    lampCode_ = lamp || lampTest ? kTopLamp : kNoLamp;
    ShowOneLampImage();
}

void CButtonClass::ProcessMouse(const MouseRecord* mouse)
{
    if (mouseDisabled_ || mouse == nullptr)
        return;
    const ViewPoint local = ToLocalPoint();
    const ViewRect size = GetSize();
    // Both edges belong to the button.
    if (local.x < 0 || local.x > size.right || local.y < 0 || local.y > size.bottom) {
        if (momentary_)
            pressState_ = kOut;
        return;
    }
    const bool press = mouse->state == kMouseLeftHeld && previousMouseState_ != kMouseLeftHeld;
    const bool release = mouse->state != kMouseLeftHeld && previousMouseState_ == kMouseLeftHeld;
    switch (pressState_) {
    case kOut:
        if (press)
            pressState_ = kIn;
        break;
    case kIn:
        if (release)
            pressState_ = momentary_ ? kOut : kLatched;
        break;
    case kLatched:
        if (press)
            pressState_ = kOut;
        break;
    default:
        break;
    }
    previousMouseState_ = mouse->state;
}

void CButtonClass::SetPressed(bool in)
{
    pressState_ = in ? kIn : kOut;
    // A one-lamp button has no images 4 to 7: it keeps to its own four.
    if (oneLamp_)
        ShowOneLampImage();
    else
        state_ = in ? lampCode_ : 4 + lampCode_;
}

void CButtonClass::DrawButton(DeviceContext* dc)
{
    Draw(dc);
}
