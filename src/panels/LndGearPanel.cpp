#include "panels/LndGearPanel.h"

#include "foundation/TextFunctions.h"
#include "shm/PanelBlocks.h"

namespace {

const char* const kRevisionHeader = "%Z% CockpitPanels QNP0019 LndGearPanel.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitPanels QNP0019 LndGearPanel.cpp $Revision: 1.1 $";

constexpr int kLightId = 99;

struct GearButton {
    const char* name;
    bool momentary;
    int x;
    int y;
};

// Buttons 0 to 2 are the gear indications (nose, left, right), 3 to 5 the
// autobrake.
constexpr GearButton kButtons[CLndGearPanel::kButtonCount] = {
    {"Buttons\\LndgGear", true, 87, 67},   {"Buttons\\LndgGear", true, 33, 88},
    {"Buttons\\LndgGear", true, 138, 88},  {"Buttons\\DecelOn", true, 30, 167},
    {"Buttons\\DecelOn", true, 80, 167},   {"Buttons\\DecelOn", true, 140, 167},
    {"Buttons\\DotsOnGreen", false, 203, 217}, {"Buttons\\HotOn", false, 203, 50},
};

// The first button that writes a pressed byte.
constexpr int kFirstOutputButton = 3;

}  // namespace

CLndGearPanel::CLndGearPanel() : CBasePanel(kRevisionHeader, kRevisionSource) {}

bool CLndGearPanel::SelectAircraftFit()
{
    return PointAtFitBlocks(kLndGearOutput, kLndGearInput, output_, input_, secondSet_);
}

bool CLndGearPanel::Initialise(const char* folder, int originY, int originX)
{
    SetErrorText("Initialising Landing Gear Panel Items");
    if (!PlaceOnSharedBlocks(originY, originX, "CLndGearPanel::Initialise --> SharedMemory ptr not set",
                             "CLndGearPanel::Initialise --> Incorrect aircraft fit"))
        return false;

    const char* bitmaps = folder ? folder : "";
    auto toggle = [&](CSwitchClass& item, const char* first, const char* middle, const char* last, int x, int y) {
        SwitchDescriptor d{};
        d.folder = bitmaps;
        d.kind = 2;
        SafeStrCopy(d.images[0], first, kControlPathSize);
        SafeStrCopy(d.images[1], middle, kControlPathSize);
        SafeStrCopy(d.images[2], last, kControlPathSize);
        d.originX = originX_;
        d.originY = originY_;
        d.xOffset = x;
        d.yOffset = y;
        d.scale = scale_;
        return item.Initialise(d);
    };
    if (!toggle(lever_, "GearHandleUp.bmp", "GearHandleUp.bmp", "GearHandleDown.bmp", 60, 230))
        return ItemFailed(lever_);
    lever_.SetMouseAction(kLeverDown);
    if (!toggle(antiSkid_, "AsUp.bmp", "AsCenter.bmp", "AsDown.bmp", 203, 136))
        return ItemFailed(antiSkid_);

    auto light = [&](CLightClass& item, const char* name, int x, int y) {
        auto d = Placed<LightDescriptor>(bitmaps, x, y);
        d.id = kLightId;
        d.name = name;
        return item.Initialise(d);
    };
    if (!light(brakePressure_, "Lights\\BrkPrs", 160, 280))
        return ItemFailed(brakePressure_);
    if (!light(brakePressure2_, "Lights\\BrkPrs2", 190, 290))
        return ItemFailed(brakePressure2_);
    if (!light(leverLight_, "Lights\\UpDown", 90, 240))
        return ItemFailed(leverLight_);

    for (int i = 0; i < kButtonCount; ++i) {
        ButtonDescriptor d{};
        d.id = i;
        d.folder = bitmaps;
        d.name = kButtons[i].name;
        d.originX = originX_;
        d.originY = originY_;
        d.xOffset = kButtons[i].x;
        // The A320-family nose-gear indication sits level with the others.
        d.yOffset = (i == 0 && secondSet_) ? kButtons[1].y : kButtons[i].y;
        d.momentary = kButtons[i].momentary ? 1 : 0;
        d.oneLamp = 0;
        d.scale = scale_;
        if (!buttons_[i].Initialise(d))
            return ItemFailed(buttons_[i]);
    }
    return true;
}

void CLndGearPanel::Update(MouseRecord* mouse)
{
    if (output_ == nullptr)
        return;
    if (RefreshLightsOnly())
        return;
    MouseRecord idle{kMouseNone, 0, 0};
    if (mouse == nullptr)
        mouse = &idle;

    const bool lampTest = Lamp(kLndGearInLampTest);

    // The gear indications always show pushed in.
    for (int i = 0; i < kFirstOutputButton; ++i)
        buttons_[i].SetPressed(true);

    for (int i = kFirstOutputButton; i < kButtonCount; ++i) {
        const std::size_t lamps = kLndGearInButtonLamps + 2 * i;
        buttons_[i].Update(mouse, Lamp(lamps), Lamp(lamps + 1), lampTest);
        SetOut(kLndGearOutAutoBrake + (i - kFirstOutputButton), buttons_[i].IsPressed() ? 1 : 0);
    }
    for (int i = 0; i < kFirstOutputButton; ++i) {
        const std::size_t lamps = kLndGearInButtonLamps + 2 * i;
        buttons_[i].Update(mouse, Lamp(lamps), Lamp(lamps + 1), lampTest);
    }
    for (int i = 0; i < 3; ++i)
        SetOut(kLndGearOutCleared + i, 0);

    antiSkid_.ProcessMouse(mouse);
    antiSkid_.GetOutput(output_ + kLndGearOutAntiSkid);

    if (In(kLndGearInLeverHold) && holdCounter_ < 0) {
        // Held down by the host: clicks on the lever do nothing, and the
        // down byte keeps what it last said.
        lever_.SetMouseAction(kLeverDown);
        SetOut(kLndGearOutLeverUp, 0);
        SetOut(kLndGearOutLever, 0);
    } else {
        lever_.ProcessMouse(mouse);
        lever_.GetOutput(output_ + kLndGearOutLever);
    }
    SetOut(kLndGearOutLeverUp, output_[kLndGearOutLever]);

    brakePressure_.SetState(Lamp(kLndGearInBrakePressure), false);
    brakePressure2_.SetState(Lamp(kLndGearInBrakePressure2), false);
    leverLight_.SetState(Lamp(kLndGearInLeverLight), lampTest);

    // Only "negative" matters once below zero; stop there rather than run
    // down for ever.
    if (holdCounter_ >= 0)
        --holdCounter_;
}

void CLndGearPanel::UpdateLights()
{
    if (output_ == nullptr)
        return;
    const bool lampTest = Lamp(kLndGearInLampTest);
    for (int i = 0; i < kButtonCount; ++i) {
        const std::size_t lamps = kLndGearInButtonLamps + 2 * i;
        buttons_[i].SetPressed(output_[kLndGearOutCleared + i] != 0);
        buttons_[i].Update(nullptr, Lamp(lamps), Lamp(lamps + 1), lampTest);
    }
    antiSkid_.SetFromBlock(output_[kLndGearOutAntiSkid], output_[kLndGearOutAntiSkid + 1]);
    lever_.SetFromBlock(output_[kLndGearOutLever], output_[kLndGearOutLever + 1]);
    brakePressure_.SetState(Lamp(kLndGearInBrakePressure), false);
    // As in the normal update, so that both brake lights follow the host.
    brakePressure2_.SetState(Lamp(kLndGearInBrakePressure2), false);
    leverLight_.SetState(Lamp(kLndGearInLeverLight), lampTest);
}

void CLndGearPanel::Reset()
{
    lever_.SetMouseAction(kLeverDown);
}

void CLndGearPanel::SetLeverDown()
{
    lever_.SetMouseAction(kLeverDown);
}

void CLndGearPanel::SetLeverUp()
{
    lever_.SetMouseAction(kLeverUp);
}

void CLndGearPanel::SetLever()
{
    lever_.SetMouseAction(kLeverUp);
    if (output_ != nullptr) {
        SetOut(kLndGearOutLeverUp, 1);
        SetOut(kLndGearOutLever, 1);
    }
    holdCounter_ = kLeverSetHold;
}

void CLndGearPanel::Draw(DeviceContext* dc)
{
    if (output_ == nullptr || dc == nullptr)
        return;
    antiSkid_.Draw(dc);
    lever_.Draw(dc);
    brakePressure_.Draw(dc);
    brakePressure2_.Draw(dc);
    leverLight_.Draw(dc);
    for (CButtonClass& button : buttons_)
        button.Draw(dc);
}
