#include "panels/GlareShield.h"

#include "shm/PanelBlocks.h"

namespace {

const char* const kRevisionHeader = "%Z% CockpitPanels QNP0019 GlareShield.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitPanels QNP0019 GlareShield.cpp $Revision: 1.1 $";

struct Place {
    const char* name;
    int x;
    int y;
};

// Panel pixels before scaling, by side.
constexpr Place kButtons[2][CGlareShield::kButtonCount] = {
    {
        {"Buttons\\SideStickA", 540, 120},
        {"Buttons\\MasterWarn", 377, 60},
        {"Buttons\\MasterCaut", 377, 120},
        {"Buttons\\FcuButton", 535, 60},
        {"Buttons\\GpwsGs", 0, 120},
    },
    {
        {"Buttons\\SideStickB", 50, 120},
        {"Buttons\\MasterWarn", 240, 60},
        {"Buttons\\MasterCaut", 240, 120},
        {"Buttons\\FcuButton", 50, 60},
        {"Buttons\\GpwsGs", 610, 120},
    },
};

constexpr Place kAutoLand[2] = {{"Lights\\AutoLand", 100, 120}, {"Lights\\AutoLand", 510, 120}};
constexpr Place kJoyStick[2] = {{"Lights\\JoyStick", 246, 120}, {"Lights\\JoyStick", 300, 120}};

constexpr int kAutoLandId = 1;
constexpr int kJoyStickId = 2;

// The pressed byte of button i; the FCU button's is byte 6 = 3 + 3.
constexpr std::size_t PressedByte(int i)
{
    return kGlareOutSideStick + static_cast<std::size_t>(i);
}

}  // namespace

CGlareShield::CGlareShield() : CBasePanel(kRevisionHeader, kRevisionSource) {}

bool CGlareShield::SelectBlocks(int side)
{
    const std::size_t s = static_cast<std::size_t>(side);
    return PointAtFitBlocks(kGlareShieldOutput + kGlareShieldOutputSize * s, kGlareShieldInput + kGlareShieldInputSize * s,
                            output_, input_, secondSet_);
}

bool CGlareShield::SelectAircraftFit()
{
    return SelectBlocks(side_);
}

bool CGlareShield::Initialise(const char* folder, int originY, int originX, int side)
{
    SetErrorText("Initialising Glare Shield panel items");
    if (side < 0 || side > 1)
        return Failed("CGlareShield::Initialise --> Invalid Side given ");
    side_ = side;
    if (!PlaceOnSharedBlocks(originY, originX, "CGlareSheildLeft::Initialise --> SharedMemory ptr not set",
                             "CGlareShield::Initialise --> Incorrect aircraft fit"))
        return false;

    const char* bitmaps = folder ? folder : "";

    for (int i = 0; i < kButtonCount; ++i) {
        auto d = Placed<ButtonDescriptor>(bitmaps, kButtons[side_][i].x, kButtons[side_][i].y);
        d.id = i;
        d.name = kButtons[side_][i].name;
        d.momentary = 1;
        d.oneLamp = i == kFcuButton ? 1 : 0;
        if (!buttons_[i].Initialise(d))
            return Failed("CGlareSheildLeft::Initialise --> Failed to set up Buttons");
    }

    auto light = [&](CLightClass& item, const Place& place, int id) {
        auto d = Placed<LightDescriptor>(bitmaps, place.x, place.y);
        d.id = id;
        d.name = place.name;
        return item.Initialise(d);
    };
    if (!light(autoLand_, kAutoLand[side_], kAutoLandId))
        return Failed("CGlareSheildLeft::Initialise --> Failed to set up Lights");
    autoLand_.SetPressed(true);
    if (!light(joyStick_, kJoyStick[side_], kJoyStickId))
        return Failed("CGlareSheildLeft::Initialise --> Failed to set up Lights");
    return true;
}

void CGlareShield::Update(MouseRecord* mouse)
{
    if (output_ == nullptr)
        return;
    lightsOnly_ = output_[kGlareOutHostDrives] != 0 ? 1 : 0;
    if (RefreshLightsOnly())
        return;

    const bool test = In(kGlareInLampTest);
    for (int i = 0; i < kButtonCount; ++i) {
        if (i == kGpwsGs && secondSet_)
            continue;
        CButtonClass& button = buttons_[i];
        if (i == kFcuButton) {
            button.UpdateOneLamp(mouse, false, test);
        } else {
            const std::size_t top = kGlareInSideStickTop + 2 * static_cast<std::size_t>(i);
            button.Update(mouse, In(top), In(top + 1), test);
        }
        output_[PressedByte(i)] = button.IsPressed() ? 1 : 0;
    }
    autoLand_.SetState(In(kGlareInAutoLand), test);
}

void CGlareShield::UpdateLights()
{
    if (output_ == nullptr)
        return;
    const bool test = In(kGlareInLampTest);
    for (int i = 0; i < kButtonCount; ++i) {
        CButtonClass& button = buttons_[i];
        button.SetPressed(output_[PressedByte(i)] != 0);
        if (i == kFcuButton) {
            button.Update(nullptr, In(kGlareInFcuButtonLamp), false, test);
        } else {
            const std::size_t top = kGlareInSideStickTop + 2 * static_cast<std::size_t>(i);
            button.Update(nullptr, In(top), In(top + 1), test);
        }
    }
    // The host drives the panel's lamps, the autoland light among them.
    autoLand_.SetState(In(kGlareInAutoLand), test);
}

void CGlareShield::Reset() {}

void CGlareShield::Draw(DeviceContext* dc)
{
    if (output_ == nullptr || dc == nullptr)
        return;
    if (warningsOnly_) {
        buttons_[kMasterWarn].Draw(dc);
        buttons_[kMasterCaut].Draw(dc);
        return;
    }
    for (int i = 0; i < kButtonCount; ++i) {
        if (i == kGpwsGs && secondSet_)
            continue;
        buttons_[i].Draw(dc);
    }
    autoLand_.Draw(dc);
}
