#include "panels/A330_EfisDmc.h"

#include "foundation/Limit.h"
#include "shm/PanelBlocks.h"

#include <algorithm>
#include <iterator>

namespace {

const char* const kRevisionHeader = "%Z% CockpitPanels QNP0019 A330_EfisDmc.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitPanels QNP0019 A330_EfisDmc.cpp $Revision: 1.1 $";

constexpr int kButtonId = 9;

// Panel pixels: [side][control], controls in the order of
// CA330_EfisDmc::Control.
constexpr ViewPoint kFirstSetLayout[2][CA330_EfisDmc::kControlCount] = {
    {{35, 140}, {30, 205}, {30, 275}, {10, 30}, {150, 5}},
    {{35, 140}, {30, 205}, {30, 275}, {10, 30}, {10, 5}},
};
constexpr ViewPoint kSecondSetLayout[2][CA330_EfisDmc::kControlCount] = {
    {{97, 72}, {25, 60}, {150, 60}, {15, 28}, {150, 5}},
    {{90, 85}, {17, 72}, {138, 72}, {10, 30}, {12, 8}},
};

}  // namespace

CA330_EfisDmc::CA330_EfisDmc() : CBasePanel(kRevisionHeader, kRevisionSource) {}

void CA330_EfisDmc::SetSide(int side)
{
    side_ = LimitInt(0, side, 1);
}

bool CA330_EfisDmc::SelectAircraftFit()
{
    const std::size_t s = static_cast<std::size_t>(side_);
    if (!PointAtFitBlocks(kEfisDmcOutput + kEfisDmcOutputSize * s, kEfisDmcInput + kEfisDmcInputSize * s, output_,
                          input_, secondSet_))
        return false;
    const auto& layout = secondSet_ ? kSecondSetLayout : kFirstSetLayout;
    for (int s = 0; s < 2; ++s)
        std::copy(std::begin(layout[s]), std::end(layout[s]), layout_[s]);
    return true;
}

ViewPoint CA330_EfisDmc::GetControlOffset(int control) const
{
    if (control < 0 || control >= kControlCount)
        return {};
    return layout_[side_][control];
}

bool CA330_EfisDmc::Initialise(const char* folder, int originY, int originX, int side)
{
    SetErrorText("Initialising EFIS DMC Items");
    SetSide(side);
    if (!PlaceOnSharedBlocks(originY, originX, "CA330_EfisDmc::Initialise --> SharedMemory ptr not set",
                             "CA330_EfisDmc::Initialise --> Incorrect aircraft fit"))
        return false;

    const char* bitmaps = folder ? folder : "";
    auto button = [&](CButtonClass& item, int control, const char* name, bool momentary, bool oneLamp) {
        const ViewPoint at = GetControlOffset(control);
        auto d = Placed<ButtonDescriptor>(bitmaps, at.x, at.y);
        d.id = kButtonId;
        d.name = name;
        d.momentary = momentary ? 1 : 0;
        d.oneLamp = oneLamp ? 1 : 0;
        return item.Initialise(d);
    };

    if (!button(resetButton_, kResetButton, "Buttons\\ResetButton", true, true))
        return ItemFailed(resetButton_);
    if (!button(firstDuKnob_, kFirstDuKnob, "Buttons\\DuKnob", false, true))
        return ItemFailed(firstDuKnob_);
    if (!button(secondDuKnob_, kSecondDuKnob, "Buttons\\DuKnob", false, true))
        return ItemFailed(secondDuKnob_);

    const ViewPoint knobAt = GetControlOffset(kDmcKnob);
    auto knob = Placed<KnobDescriptor>(bitmaps, knobAt.x, knobAt.y);
    knob.enabled[0] = 1;
    knob.enabled[1] = 1;
    knob.enabled[3] = 1;
    knob.name = side_ == 0 ? "Knobs\\EfisDmcL" : "Knobs\\EfisDmcR";
    if (!dmcKnob_.Initialise(knob))
        return ItemFailed(dmcKnob_);

    if (!button(gpwsGs_, kGpwsGsButton, "Buttons\\GpwsGs", true, false))
        return ItemFailed(gpwsGs_);

    resetEdge_.SetBool(false);
    resetEdge_.Accept();
    resetToggle_ = false;
    return true;
}

void CA330_EfisDmc::Update(MouseRecord* mouse)
{
    if (output_ == nullptr)
        return;
    // The host drives the panel while the manager's lights-only switch is
    // on; the panel has no lamps of its own to refresh.
    if (RefreshLightsOnly())
        return;
    MouseRecord idle{kMouseNone, 0, 0};
    if (mouse == nullptr)
        mouse = &idle;

    // A control the fit hides keeps reporting its state but takes no
    // clicks: in some layouts it lies under a control that is shown.
    const MouseRecord* knobMouse = secondSet_ ? nullptr : mouse;
    const MouseRecord* gpwsMouse = secondSet_ ? mouse : nullptr;

    dmcKnob_.HitPosition(knobMouse);
    output_[kEfisDmcOutKnob] = static_cast<unsigned char>(dmcKnob_.GetPosition());

    resetButton_.UpdateOneLamp(mouse, false, false);
    resetEdge_.SetBool(resetButton_.IsPressed());
    if (resetEdge_.RisingEdge(true))
        resetToggle_ = !resetToggle_;
    output_[kEfisDmcOutResetToggle] = resetToggle_ ? 1 : 0;

    firstDuKnob_.UpdateOneLamp(mouse, false, false);
    output_[kEfisDmcOutFirstDuOut] = firstDuKnob_.IsPressed() ? 0 : 1;
    secondDuKnob_.UpdateOneLamp(mouse, false, false);
    output_[kEfisDmcOutSecondDuOut] = secondDuKnob_.IsPressed() ? 0 : 1;

    gpwsGs_.Update(gpwsMouse, input_[kEfisDmcInGpwsTopLamp] != 0, input_[kEfisDmcInGpwsBottomLamp] != 0, false);
    output_[kEfisDmcOutGpwsGs] = gpwsGs_.IsPressed() ? 1 : 0;
}

void CA330_EfisDmc::Draw(DeviceContext* dc)
{
    if (output_ == nullptr || dc == nullptr)
        return;
    if (!secondSet_)
        dmcKnob_.Draw(dc);
    resetButton_.Draw(dc);
    firstDuKnob_.Draw(dc);
    secondDuKnob_.Draw(dc);
    if (secondSet_)
        gpwsGs_.Draw(dc);
}
