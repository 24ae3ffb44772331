#include "panels/LightClass.h"

#include "foundation/TextFunctions.h"
#include "platform/DeviceContext.h"

namespace {

const char* const kRevisionHeader = "%Z% CockpitControls QNP0019 LightClass.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitControls QNP0019 LightClass.cpp $Revision: 1.1 $";

const char* const kImages[4] = {"\\On.bmp", "\\Off.bmp", "\\On.bmp", "\\Off.bmp"};

}  // namespace

CLightClass::CLightClass() : CButtonClass(kRevisionHeader, kRevisionSource)
{
    static bool registered = false;
    RegisterRevisionsOnce(registered);
}

bool CLightClass::Initialise(const LightDescriptor& descriptor)
{
    SetScale(descriptor.scale);
    ControlRecord record;
    record.type = kControlLight;
    const char* folder = descriptor.folder ? descriptor.folder : "";
    const char* name = descriptor.name ? descriptor.name : "";
    for (int i = 0; i < 4; ++i)
        SafeFormat(record.file[i], kControlPathSize, "%s\\%s%s", folder, name, kImages[i]);

    record.x = descriptor.originX + ScaleLength(descriptor.xOffset);
    record.y = descriptor.originY + ScaleLength(descriptor.yOffset);
    momentary_ = 1;
    oneLamp_ = 1;
    record.fourImageStyle = 1;

    const bool result = CBaseCockpitControl::Initialise(record);
    if (!result)
        SetErrorText(GetErrorText());  // cut to 255 characters
    id_ = descriptor.id;
    return result;
}

void CLightClass::SetState(bool lit, bool lampTest)
{
    if (lit || lampTest) {
        lampCode_ = kTopLamp;
        state_ = 0;
    } else {
        lampCode_ = kNoLamp;
        state_ = 1;
    }
}

void CLightClass::SetStatePowered(bool powered, bool lit, bool lampTest)
{
    SetState(powered && lit, lampTest);
}

void CLightClass::DrawIf(bool visible, DeviceContext* dc)
{
    if (visible)
        Draw(dc);
}

void CLightClass::DrawAt(DeviceContext* dc, int x, int y)
{
    if (dc != nullptr && loaded_[0])
        dc->DrawImage(x, y, images_[0].bitmap);
}

void CLightClass::DrawButton(DeviceContext* dc)
{
    Draw(dc);
}
