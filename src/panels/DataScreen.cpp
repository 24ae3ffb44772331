#include "panels/DataScreen.h"

#include "shm/PanelBlocks.h"

namespace {

const char* const kRevisionHeader = "%Z% CockpitPanels QNP0019 DataScreen.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitPanels QNP0019 DataScreen.cpp $Revision: 1.1 $";

constexpr int kButtonY = 330;

}  // namespace

CDataScreen::CDataScreen() : CBasePanel(kRevisionHeader, kRevisionSource)
{
    upPressed_.SetBool(false);
    downPressed_.SetBool(false);
    leftPressed_.SetBool(false);
    rightPressed_.SetBool(false);
}

CDataScreen::~CDataScreen() = default;

bool CDataScreen::SelectAircraftFit()
{
    unsigned char* block = SharedBytes();
    PanelBlockPlace place;
    if (block == nullptr || !PanelBlocksForFit(aircraftFit_, kDataScreenOutput, 0, place))
        return false;
    input_ = block + place.output;
    input_[kDataScreenStep] = 0;
    return true;
}

bool CDataScreen::Initialise(const char* folder, int originY, int originX)
{
    SetErrorText("Initialising Data screen panel items");
    if (!PlaceOnSharedBlocks(originY, originX, "CDataScreen::Initialise --> SharedMemory ptr not set",
                             "CDataScreen::Initialise --> Incorrect aircraft fit"))
        return false;

    struct Button {
        std::unique_ptr<CButtonClass>& button;
        const char* name;
        int id;
        int x;
    };
    const Button buttons[] = {
        {up_, "Buttons\\McduUp", 0, 200},
        {down_, "Buttons\\McduDown", 1, 40},
        {left_, "Buttons\\McduLeft", 1, 100},
        {right_, "Buttons\\McduRight", 1, 150},
    };
    for (const Button& b : buttons) {
        b.button = std::make_unique<CButtonClass>();
        auto d = Placed<ButtonDescriptor>(folder ? folder : "", b.x, kButtonY);
        d.id = b.id;
        d.name = b.name;
        d.momentary = 1;
        d.oneLamp = 1;
        if (!b.button->Initialise(d))
            return ItemFailed(*b.button);
    }

    // Neither set starts with a step held.
    SharedBytes()[kDataScreenOutput + kDataScreenStep] = 0;
    SharedBytes()[kDataScreenOutput + kPanelOutputShift + kDataScreenStep] = 0;
    return true;
}

void CDataScreen::Update(MouseRecord* mouse)
{
    if (input_ == nullptr || !up_ || !down_ || !left_ || !right_)
        return;
    MouseRecord idle{0, 0, 0};
    if (mouse == nullptr)
        mouse = &idle;

    up_->UpdateOneLamp(mouse, true, false);
    upPressed_.SetBool(up_->IsPressed());
    Feed(pulses_[kDataScreenUp], kDataScreenUp, upPressed_.RisingEdge() ? 1 : 0, 0);

    down_->UpdateOneLamp(mouse, true, false);
    downPressed_.SetBool(down_->IsPressed());
    Feed(pulses_[kDataScreenDown], kDataScreenDown, downPressed_.RisingEdge() ? 1 : 0, 0);

    right_->UpdateOneLamp(mouse, true, false);
    left_->UpdateOneLamp(mouse, true, false);
    rightPressed_.SetBool(right_->IsPressed());
    leftPressed_.SetBool(left_->IsPressed());
    // The step byte holds its direction from the press until the release.
    unsigned char pressed = 0;
    if (rightPressed_.RisingEdge())
        pressed = kDataScreenStepRight;
    else if (leftPressed_.RisingEdge())
        pressed = kDataScreenStepLeft;
    unsigned char level = 0;
    if (right_->IsPressed())
        level = kDataScreenStepRight;
    else if (left_->IsPressed())
        level = kDataScreenStepLeft;
    Feed(pulses_[kDataScreenStep], kDataScreenStep, pressed, level);
}

void CDataScreen::Feed(Pulse& pulse, std::size_t byte, unsigned char pressed, unsigned char level)
{
    unsigned char& value = input_[byte];
    if (pressed != 0) {
        pulse.waiting = pressed;
        if (pulse.presses < 2)
            ++pulse.presses;
    }
    const bool ours = value == pulse.written;
    if (!ours) {
        // The host's value: a new press replaces it at once, a change the
        // display sees; otherwise it stays.
        if (pulse.presses == 0)
            return;
        pulse.shown = true;
        pulse.written = value;
    }
    if (!pulse.shown)
        return;
    unsigned char next = value;
    if (value == 0 || (pulse.presses > 0 && pulse.waiting != value)) {
        // Free, or another direction pressed: the press goes in.
        if (pulse.presses > 0) {
            next = pulse.waiting;
            --pulse.presses;
        }
    } else if (level != value) {
        // Shown and let go (or shown once, for up and down): back to 0.
        next = 0;
    }
    if (next != value) {
        value = next;
        pulse.written = next;
        pulse.shown = false;
    }
}

void CDataScreen::Draw(DeviceContext* dc)
{
    for (Pulse& pulse : pulses_)
        pulse.shown = true;
    if (dc == nullptr)
        return;
    for (CButtonClass* button : {up_.get(), down_.get(), left_.get(), right_.get()}) {
        if (button)
            button->Draw(dc);
    }
}
