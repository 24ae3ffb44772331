#include "panels/FcuPanel.h"

#include "foundation/BlockAccess.h"
#include "foundation/CAtmosphere.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/GenericSimLayout.h"
#include "shm/PanelBlocks.h"

#include <climits>
#include <cstdint>

namespace {

const char* const kRevisionHeader = "%Z% CockpitPanels QNP0019 FcuPanel.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitPanels QNP0019 FcuPanel.cpp $Revision: 1.1 $";

// Selected speeds at and above this are Mach x 1000 on the wire.
constexpr int kMachThreshold = 400;

constexpr int kKnobYOffset = 100;
constexpr int kEventHold = 10;

// The host's time count may wrap: an expiry is a count modulo 2^32 and is
// still ahead while it lies less than half the range after the count.
bool IsAfter(int expiry, int count)
{
    return static_cast<int>(static_cast<unsigned>(expiry) - static_cast<unsigned>(count)) > 0;
}

struct FcuButton {
    const char* name;
    const char* secondSetName;  // fits 10 to 13
    int x;
    int y;
};

constexpr FcuButton kButtons[CFcuPanel::kButtonCount] = {
    {"Buttons\\AutoP1", "Buttons\\AutoP1", 240, 110},
    {"Buttons\\AutoP2", "Buttons\\AutoP2", 290, 110},
    {"Buttons\\AutoT", "Buttons\\AutoT", 265, 155},
    {"Buttons\\FcuLoc", "Buttons\\FcuLoc", 165, 165},
    {"Buttons\\FcuApp", "Buttons\\FcuApp", 465, 165},
    {"Buttons\\FcuAlt", "Buttons\\FcuExped", 355, 165},
    {"Buttons\\FcuButton", "Buttons\\FcuButton", 27, 70},   // SPD/MACH
    {"Buttons\\FcuButton", "Buttons\\FcuButton", 265, 70},  // HDG-V/S / TRK-FPA
    {"Buttons\\FcuButton", "Buttons\\FcuButton", 425, 70},
};

// Buttons with a lamp, in the order they are updated: button, lamp byte,
// pressed byte.
struct LampButton {
    int button;
    std::size_t lamp;
    std::size_t pressed;
};

constexpr LampButton kLampButtons[] = {
    {0, kFcuInAp1Lamp, kFcuOutAp1Button},     {1, kFcuInAp2Lamp, kFcuOutAp2Button},
    {2, kFcuInAthrLamp, kFcuOutAthrButton},   {4, kFcuInApprLamp, kFcuOutApprButton},
    {3, kFcuInLocLamp, kFcuOutLocButton},     {5, kFcuInAltExpedLamp, kFcuOutAltExpedButton},
};

constexpr LampButton kPlainButtons[] = {
    {6, 0, kFcuOutSpdMachButton},
    {7, 0, kFcuOutHdgTrkButton},
    {8, 0, kFcuOutThirdButton},
};

// Host values can be anything; NaN and values beyond int convert safely.
int ToInt(double value)
{
    if (!(value == value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

CFcuPanel::CFcuPanel() : CBasePanel(kRevisionHeader, kRevisionSource)
{
    windows_[kHeadingWindow].hold = 45;
    windows_[kSpeedWindow].hold = 10;
    windows_[kVsFpaWindow].hold = 45;
    windows_[kAltitudeWindow].hold = 10;
}

CFcuPanel::~CFcuPanel() = default;

bool CFcuPanel::SelectAircraftFit()
{
    return PointAtFitBlocks(kFcuOutput, kFcuInput, output_, input_, secondSet_);
}

bool CFcuPanel::Initialise(const char* folder, int originY, int originX)
{
    SetErrorText("Initialising FCU panel items");
    if (!PlaceOnSharedBlocks(originY, originX, "CFcuPanel::Initialise --> SharedMemory ptr not set",
                             "CFcuPanel::Initialise --> Incorrect aircraft fit"))
        return false;

    knobYOffset_ = kKnobYOffset;
    atmosphere_ = std::make_unique<CAtmosphere>();

    const char* bitmaps = folder ? folder : "";

    for (int i = 0; i < kButtonCount; ++i) {
        auto button = Placed<ButtonDescriptor>(bitmaps, kButtons[i].x, kButtons[i].y);
        button.id = i;
        button.name = secondSet_ ? kButtons[i].secondSetName : kButtons[i].name;
        button.momentary = 1;
        button.oneLamp = 1;
        if (!buttons_[i].Initialise(button))
            return ItemFailed(buttons_[i]);
    }

    // The table's y offsets are given with the knob y offset of 100.
    auto knob = [&](const char* pulled, const char* pushed, const char* normal, int x, int y, int step, int maximum,
                    int minimum) {
        auto d = Placed<RotaryKnobDescriptor>(bitmaps, x, knobYOffset_ + (y - kKnobYOffset));
        d.pulledImage = pulled;
        d.pushedImage = pushed;
        d.normalImage = normal;
        d.step = step;
        d.maximum = maximum;
        d.minimum = minimum;
        return d;
    };

    if (!speedKnob_.Initialise(knob("SpdKnobPull.bmp", "SpdKnobPush.bmp", "SpdKnob.bmp", 55, 100, 1, 1100, 100)))
        return ItemFailed(speedKnob_);
    speedKnob_.SetEveryUpdateOn();
    if (!headingKnob_.Initialise(knob("HdgKnobPull.bmp", "HdgKnobPush.bmp", "HdgKnob.bmp", 145, 100, 1, 359, 0)))
        return ItemFailed(headingKnob_);
    headingKnob_.SetEveryUpdateOn();
    if (!altitude1000Knob_.Initialise(
            knob("AltKnobPull.bmp", "AltKnobPush.bmp", "AltKnob.bmp", 345, 90, 1000, 50000, 1000)))
        return ItemFailed(altitude1000Knob_);
    altitude1000Knob_.SetRange(50000, 1000);
    // Start where the window does, so that the first step up is not lost to
    // the range limit.
    altitude1000Knob_.SetPosition(1000);
    if (!altitude100Knob_.Initialise(
            knob("AltKnobPull.bmp", "AltPush100.bmp", "AltKnob100.bmp", 345, 90, 100, 50000, 100)))
        return ItemFailed(altitude100Knob_);
    altitude100Knob_.SetRange(50000, 100);
    vsFpaKnob_.SetPlainStep();
    if (!vsFpaKnob_.Initialise(knob("VsKnobPull.bmp", "VsKnobPush.bmp", "VsKnob.bmp", 465, 100, 50, 6000, -6000)))
        return ItemFailed(vsFpaKnob_);

    auto row = [&](CPanelDisplay& display, int count, int x, int y) {
        auto d = Placed<DigitDisplayDescriptor>(bitmaps, x, y);
        d.count = count;
        return display.Initialise(d);
    };
    auto light = [&](CLightClass& item, const char* name, int id, int x, int y) {
        auto d = Placed<LightDescriptor>(bitmaps, x, y);
        d.id = id;
        d.name = name;
        return item.Initialise(d);
    };

    if (!row(speedRow_, 3, 52, 29))
        return ItemFailed(speedRow_);
    if (!light(spdLight_, "Lights\\FcuSpd", 0, 52, 14))
        return ItemFailed(spdLight_);
    if (!light(machPointLight_, "Lights\\MachPoint", 10, 72, 23))
        return ItemFailed(machPointLight_);
    if (!row(headingRow_, 3, 150, 29))
        return ItemFailed(headingRow_);
    if (!light(hdgTrkLight_, "Lights\\HdgTrk", 1, 150, 14))
        return ItemFailed(hdgTrkLight_);
    if (!light(latLight_, "Lights\\FcuLat", 8, 210, 14))
        return ItemFailed(latLight_);
    latLight_.SetState(true, false);
    if (!row(altitudeRow_, 5, 340, 29))
        return ItemFailed(altitudeRow_);
    if (!light(altLight_, "Lights\\FcuAlt", 5, 340, 14))
        return ItemFailed(altLight_);
    altLight_.SetState(false, false);
    if (!row(vsFpaRow_, 5, 440, 29))
        return ItemFailed(vsFpaRow_);
    if (!light(vsFpaLight_, "Lights\\VsFpa", 4, 490, 14))
        return ItemFailed(vsFpaLight_);
    if (!light(hdgTrkLight2_, "Lights\\HdgTrk", 6, 245, 30))
        return ItemFailed(hdgTrkLight2_);
    if (!light(vsFpaLight2_, "Lights\\VsFpa", 7, 275, 27))
        return ItemFailed(vsFpaLight2_);
    if (!light(dots_[0], "Lights\\FcuDot", 2, 102, 29))
        return ItemFailed(dots_[0]);
    if (!light(dots_[1], "Lights\\FcuDot", 3, 212, 33))
        return ItemFailed(dots_[1]);
    if (!light(dots_[2], "Lights\\FcuDot", 8, 425, 29))
        return ItemFailed(dots_[2]);

    // Without the overlay a blank panel still shows its lights.
    overlayLoaded_ = light(overlay_, "Blanks\\Fcu", 6, 40, 16) ? 1 : 0;

    WriteAt<uint16_t>(output_, kFcuOutSpeed, 100);
    return true;
}

unsigned char CFcuPanel::In(std::size_t offset) const
{
    return input_[offset];
}

int CFcuPanel::InInt(std::size_t offset) const
{
    return ReadAt<int32_t>(input_, offset);
}

float CFcuPanel::InFloat(std::size_t offset) const
{
    return ReadAt<float>(input_, offset);
}

unsigned char CFcuPanel::Out(std::size_t offset) const
{
    return output_[offset];
}

void CFcuPanel::SetOut(std::size_t offset, unsigned char value)
{
    output_[offset] = value;
}

int CFcuPanel::HostTimeCount() const
{
    return ReadAt<int32_t>(GetSharedMemory(), kGsHostTimeCount);
}

void CFcuPanel::Update(MouseRecord* mouse)
{
    if (output_ == nullptr)
        return;
    if (RefreshLightsOnly())
        return;
    MouseRecord idle{0, 0, 0};
    if (mouse == nullptr)
        mouse = &idle;

    const bool test = In(kFcuInLampTest) != 0;
    for (const LampButton& b : kLampButtons) {
        buttons_[b.button].UpdateOneLamp(mouse, In(b.lamp) != 0, test);
        SetOut(b.pressed, buttons_[b.button].IsPressed() ? 1 : 0);
    }
    for (const LampButton& b : kPlainButtons) {
        buttons_[b.button].UpdateOneLamp(mouse, false, test);
        SetOut(b.pressed, buttons_[b.button].IsPressed() ? 1 : 0);
    }

    UpdateKnobs(mouse);

    spdLight_.SetState(!machMode_, test);
    vsFpaLight_.SetState(!trkFpaMode_, test);

    spdMachButton_.SetBool(Out(kFcuOutSpdMachButton) != 0);
    if (spdMachButton_.RisingEdge(true))
        ToggleSpeedMach();
    hdgTrkButton_.SetBool(Out(kFcuOutHdgTrkButton) != 0);
    if (hdgTrkButton_.RisingEdge(true)) {
        trkFpaMode_ = trkFpaMode_ ? 0 : 1;
        vsFpaKnob_.SetPosition(0);
    }

    hdgTrkLight_.SetState(trkFpaMode_, test);
    hdgTrkLight2_.SetState(trkFpaMode_, test);
    vsFpaLight2_.SetState(!trkFpaMode_, test);
    for (int i = 0; i < 3; ++i)
        dots_[i].SetState(In(kFcuInSpeedManaged + i) != 0, test);

    SetOut(kFcuOutSpeedManaged, In(kFcuInSpeedManaged));
    SetOut(kFcuOutHeadingManaged, In(kFcuInHeadingManaged));
    SetOut(kFcuOutAltitudeManaged, In(kFcuInAltitudeManaged));
    SetOut(kFcuOutMachMode, machMode_);
    SetOut(kFcuOutTrkFpaMode, trkFpaMode_);
    SetOut(kFcuOutAltitude100Mode, altitude100Mode_);

    if (In(kFcuInLeaveMach) && machMode_) {
        machMode_ = 0;
        SwitchToSpeed();
    }
    if (In(kFcuInEnterMach) && !machMode_) {
        machMode_ = 1;
        SwitchToMach();
    }
}

void CFcuPanel::UpdateKnobs(MouseRecord* mouse)
{
    bool pulled = false;
    bool pushed = false;

    KnobWindowRecord& speed = windows_[kSpeedWindow];
    speedKnob_.SetStep(machMode_ ? 10 : 1);
    speedKnob_.UpdateClamped(mouse);
    speed.touchedBefore = speed.touched;
    speed.touched = speedKnob_.Stepped() ? 1 : 0;
    if (speedKnob_.OnMouseRepeat(mouse, pulled, pushed)) {
        if (pulled) {
            speedPull_ = 1;
            eventHold_ = kEventHold;
        }
        if (pushed) {
            speedPush_ = 1;
            eventHold_ = kEventHold;
        }
    }

    managedSpeed_ = InInt(kFcuInManagedSpeed);
    const bool showsSelected = speed.showSelected || !speed.managed;
    if (speed.touched && !speed.touchedBefore)
        pullSpeed_ = managedSpeed_;
    else if (showsSelected)
        pullSpeed_ = ReadAt<uint16_t>(output_, kFcuOutSpeed);
    else
        pullSpeed_ = InInt(kFcuInPullSpeed);

    if (speedPull_)
        SetSpeedTarget(pullSpeed_);

    int selected = speedKnob_.GetValue();
    if (machMode_)
        selected = (selected + 5) / 10 * 10;
    WriteAt<uint16_t>(output_, kFcuOutSpeed, static_cast<uint16_t>(selected));
    speedKnob_.SetEveryUpdateOn();

    const int value = speedKnob_.GetValue();
    speedKnob_.SetPosition(machMode_ ? LimitInt(10, value, 999) : LimitInt(100, value, kMachThreshold - 1));

    const int target = InInt(kFcuInSpeedTarget);
    if (target != 0)
        SetSpeedTarget(target);

    headingKnob_.UpdateWrapping(mouse);
    windows_[kHeadingWindow].touched = headingKnob_.Stepped() ? 1 : 0;
    if (headingKnob_.OnMouseRepeat(mouse, pulled, pushed)) {
        if (pulled) {
            headingPull_ = 1;
            eventHold_ = kEventHold;
        }
        if (pushed) {
            headingPush_ = 1;
            eventHold_ = kEventHold;
        }
    }
    WriteAt<uint16_t>(output_, kFcuOutHeading, static_cast<uint16_t>(headingKnob_.GetValue()));

    WriteAt<uint16_t>(output_, kFcuOutAltitude, static_cast<uint16_t>(UpdateAltitude(mouse) / 100));

    if (trkFpaMode_) {
        vsFpaKnob_.SetStep(1);
        vsFpaKnob_.SetRange(90, -90);
    } else {
        vsFpaKnob_.SetStep(100);
        vsFpaKnob_.SetRange(6000, -6000);
    }
    vsFpaKnob_.UpdateClamped(mouse);
    windows_[kVsFpaWindow].touched = vsFpaKnob_.Stepped() ? 1 : 0;
    if (vsFpaKnob_.OnMouseRepeat(mouse, pulled, pushed)) {
        if (pulled) {
            vsFpaPull_ = 1;
            eventHold_ = kEventHold;
        }
        if (pushed) {
            vsFpaPush_ = 1;
            eventHold_ = kEventHold;
        }
    }
    WriteAt<int16_t>(output_, kFcuOutVsFpa, static_cast<int16_t>(vsFpaKnob_.GetValue()));
    SetOut(kFcuOutTrkFpaMode, trkFpaMode_);

    // Turned, then pushed, then pulled: the later wins.
    auto event = [](bool touched, unsigned char push, unsigned char pull) -> unsigned char {
        unsigned char code = touched ? 4 : 0;
        if (push)
            code = 1;
        if (pull)
            code = 2;
        return code;
    };
    SetOut(kFcuOutSpeedEvent, event(speed.touched, speedPush_, speedPull_));
    SetOut(kFcuOutHeadingEvent, event(windows_[kHeadingWindow].touched, headingPush_, headingPull_));
    SetOut(kFcuOutVsFpaEvent, event(windows_[kVsFpaWindow].touched, vsFpaPush_, vsFpaPull_));
    SetOut(kFcuOutAltitudeEvent, event(false, altitudePush_, altitudePull_));

    // Stops at 0 rather than running down for ever.
    if (eventHold_ > 0)
        --eventHold_;
    if (eventHold_ < 1)
        ClearKnobEvents();
}

void CFcuPanel::ClearKnobEvents()
{
    speedPush_ = speedPull_ = 0;
    headingPush_ = headingPull_ = 0;
    altitudePush_ = altitudePull_ = 0;
    vsFpaPush_ = vsFpaPull_ = 0;
}

int CFcuPanel::UpdateAltitude(MouseRecord* mouse)
{
    if (In(kFcuInAltitudePresetSet)) {
        const int altitude = ToInt(InFloat(kFcuInAltitudePreset));
        if (altitude == 0) {
            altitude1000Knob_.SetPosition(1000);
            altitude100Knob_.SetPosition(100);
        } else {
            altitude1000Knob_.SetPosition(altitude);
            altitude100Knob_.SetPosition(altitude);
        }
    }

    bool pulled = false;
    bool pushed = false;
    CRotaryKnobClass& active = altitude100Mode_ ? altitude100Knob_ : altitude1000Knob_;
    active.UpdateClamped(mouse);
    if (active.OnMouseRepeat(mouse, pulled, pushed)) {
        if (pulled) {
            altitudePull_ = 1;
            eventHold_ = kEventHold;
        }
        if (pushed) {
            altitudePush_ = 1;
            eventHold_ = kEventHold;
        }
    }

    int value = 0;
    if (altitude100Mode_) {
        value = altitude100Knob_.GetValue();
        altitude1000Knob_.SetPosition(LimitInt(100, (value + 500) / 1000 * 1000, 50000));
    } else {
        value = LimitInt(1000, altitude1000Knob_.GetValue(), 50000);
        altitude100Knob_.SetPosition(value);
    }

    // A right click on the knob changes the step.
    if (mouse->state == kMouseRight && previousMouseState_ == kMouseNone && altitude1000Knob_.Touched(mouse))
        altitude100Mode_ = altitude100Mode_ ? 0 : 1;

    previousMouseState_ = mouse->state;
    return value;
}

void CFcuPanel::SetSpeedTarget(int v)
{
    speedKnob_.SetPosition(v);
    machMode_ = v > kMachThreshold - 1 ? 1 : 0;
}

double CFcuPanel::MachForCas(double cas)
{
    const double altitude = ReadAt<double>(GetSharedMemory(), kGsSpeedConversionAltitude);
    AirDataRecord air{};
    atmosphere_->GetAirData(altitude, atmosphere_->TasFromCas(cas, altitude), &air);
    return air.mach;
}

double CFcuPanel::CasForMach(double mach)
{
    const double altitude = ReadAt<double>(GetSharedMemory(), kGsSpeedConversionAltitude);
    AirDataRecord air{};
    atmosphere_->GetAirData(altitude, atmosphere_->TasFromMach(mach, altitude), &air);
    return air.calibratedAirspeed;
}

void CFcuPanel::ToggleSpeedMach()
{
    const int selected = ReadAt<uint16_t>(output_, kFcuOutSpeed);
    const double mach = MachForCas(selected * kMetresPerSecondPerKnot);
    if (machMode_) {
        machMode_ = 0;
        SwitchToSpeed();
    } else if (mach > 0.44) {
        machMode_ = 1;
        SwitchToMach();
    }
}

// The wire holds knots only below 400 and Mach only from 0.400 up, so each
// conversion stays inside its own mode's range.
void CFcuPanel::SwitchToSpeed()
{
    spdLight_.SetState(true, false);
    if (In(kFcuInSpeedManaged))
        return;
    const int selected = ReadAt<uint16_t>(output_, kFcuOutSpeed);
    const int knots = ToInt(CasForMach(selected / 1000.0) * kKnotsPerMetrePerSecond);
    SetSpeedTarget(LimitInt(110, knots, kMachThreshold - 1));
}

void CFcuPanel::SwitchToMach()
{
    spdLight_.SetState(false, false);
    if (In(kFcuInSpeedManaged))
        return;
    const int selected = ReadAt<uint16_t>(output_, kFcuOutSpeed);
    const int mach = ToInt(MachForCas(selected * kMetresPerSecondPerKnot) * 1000.0);
    SetSpeedTarget(LimitInt(kMachThreshold, mach, 999));
}

void CFcuPanel::UpdateKnobWindow(KnobWindowRecord& record, int value, bool managed)
{
    record.previousTouched = record.touched;
    record.value = value;
    if (managed) {
        if (!record.managed)
            record.expiry = WrappingAdd(HostTimeCount(), -1);
        else if (record.touched)
            record.expiry = WrappingAdd(HostTimeCount(), record.hold);
    }
    record.managed = managed ? 1 : 0;
}

void CFcuPanel::UpdateWindows(DeviceContext* dc)
{
    const char* fill = nullptr;
    if (In(kFcuInLampTest))
        fill = "888888";
    else if (In(kFcuInBlank))
        fill = "     ";

    if (fill) {
        for (char* text : {altitudeText_, vsFpaText_, headingText_, speedText_})
            SafeStrCopy(text, fill, kTextSize);
        vsFpaRow_.SetDisplay(vsFpaText_, dc);
        headingRow_.SetDisplay(headingText_, dc);
        speedRow_.SetDisplay(speedText_, dc);
        altitudeRow_.SetDisplay(altitudeText_, dc);
        return;
    }

    const int now = HostTimeCount();

    SafeFormat(altitudeText_, kTextSize, "%05d", ReadAt<uint16_t>(output_, kFcuOutAltitude) * 100);

    KnobWindowRecord& speed = windows_[kSpeedWindow];
    const int selected = ReadAt<uint16_t>(output_, kFcuOutSpeed);
    const bool speedManaged = In(kFcuInSpeedManaged) != 0;
    UpdateKnobWindow(speed, selected, speedManaged);
    speed.showSelected = IsAfter(speed.expiry, now) ? 1 : 0;
    if (!speed.showSelected && speedManaged) {
        SafeStrCopy(speedText_, "---", kTextSize);
        SetSpeedTarget(InInt(kFcuInManagedSpeed));
    } else if (selected < kMachThreshold) {
        SafeFormat(speedText_, kTextSize, "%03d", selected);
    } else {
        SafeFormat(speedText_, kTextSize, "@%02d", selected / 10);
    }
    machPointLight_.SetState(false, false);

    KnobWindowRecord& heading = windows_[kHeadingWindow];
    const int headingValue = ReadAt<uint16_t>(output_, kFcuOutHeading);
    UpdateKnobWindow(heading, headingValue, In(kFcuInHeadingManaged) != 0);
    if (!IsAfter(heading.expiry, now) && heading.managed)
        SafeStrCopy(headingText_, "---", kTextSize);
    else
        SafeFormat(headingText_, kTextSize, "%03d", headingValue);

    KnobWindowRecord& vsFpa = windows_[kVsFpaWindow];
    const int vsFpaValue = ReadAt<int16_t>(output_, kFcuOutVsFpa);
    UpdateKnobWindow(vsFpa, vsFpaValue, In(kFcuInAltitudeManaged) != 0);
    if (vsFpa.managed && !IsAfter(vsFpa.expiry, now)) {
        SafeStrCopy(vsFpaText_, "-----", kTextSize);
    } else {
        char digits[kTextSize];
        SafeFormat(digits, kTextSize, "%05d", vsFpaValue);
        if (trkFpaMode_) {
            // Tenths of a degree: "+1.2 ".
            vsFpaText_[0] = vsFpaValue >= 0 ? '+' : '-';
            vsFpaText_[1] = digits[3];
            vsFpaText_[2] = '.';
            vsFpaText_[3] = digits[4];
            vsFpaText_[4] = ' ';
        } else {
            // Hundreds of ft/min: "+12oo".
            vsFpaText_[0] = vsFpaValue >= 10 ? '+' : '-';
            vsFpaText_[1] = digits[1];
            vsFpaText_[2] = digits[2];
            vsFpaText_[3] = 'o';
            vsFpaText_[4] = 'o';
        }
        vsFpaText_[5] = '\0';
    }

    vsFpaRow_.SetDisplay(vsFpaText_, dc);
    headingRow_.SetDisplay(headingText_, dc);
    speedRow_.SetDisplay(speedText_, dc);
    altitudeRow_.SetDisplay(altitudeText_, dc);
    SafeStrCopy(TextAt(output_, kFcuOutVsFpaText), vsFpaText_, kTextSize);
    SafeStrCopy(TextAt(output_, kFcuOutHeadingText), headingText_, kTextSize);
    SafeStrCopy(TextAt(output_, kFcuOutSpeedText), speedText_, kTextSize);
    SafeStrCopy(TextAt(output_, kFcuOutAltitudeText), altitudeText_, kTextSize);
}

void CFcuPanel::DrawLights(DeviceContext* dc)
{
    spdLight_.Draw(dc);
    vsFpaLight_.Draw(dc);
    hdgTrkLight_.Draw(dc);
    altLight_.Draw(dc);
    latLight_.Draw(dc);
    hdgTrkLight2_.Draw(dc);
    vsFpaLight2_.Draw(dc);
}

void CFcuPanel::Draw(DeviceContext* dc)
{
    if (output_ == nullptr || dc == nullptr)
        return;
    if (lightsOnly_) {
        DrawLightsOnly(dc);
        return;
    }

    for (CButtonClass& button : buttons_)
        button.Draw(dc);
    speedKnob_.Draw(dc);
    headingKnob_.Draw(dc);
    vsFpaKnob_.Draw(dc);
    (altitude100Mode_ ? altitude100Knob_ : altitude1000Knob_).Draw(dc);

    UpdateWindows(dc);

    if (In(kFcuInBlank) && overlayLoaded_) {
        overlay_.Draw(dc);
        return;
    }
    DrawLights(dc);
    for (CLightClass& dot : dots_)
        dot.Draw(dc);
}

void CFcuPanel::DrawLightsOnly(DeviceContext* dc)
{
    if (In(kFcuInBlank) && overlayLoaded_) {
        overlay_.Draw(dc);
        return;
    }

    (Out(kFcuOutAltitude100Mode) ? altitude100Knob_ : altitude1000Knob_).Draw(dc);

    // The host writes these texts; take at most five characters of each.
    char text[kTextSize];
    SafeStrCopy(text, TextAt(output_, kFcuOutVsFpaText), kTextSize);
    vsFpaRow_.SetDisplay(text, dc);
    SafeStrCopy(text, TextAt(output_, kFcuOutHeadingText), kTextSize);
    headingRow_.SetDisplay(text, dc);
    SafeStrCopy(text, TextAt(output_, kFcuOutSpeedText), kTextSize);
    speedRow_.SetDisplay(text, dc);
    SafeStrCopy(text, TextAt(output_, kFcuOutAltitudeText), kTextSize);
    altitudeRow_.SetDisplay(text, dc);

    const bool test = In(kFcuInLampTest) != 0;
    for (int i = 0; i < 3; ++i) {
        dots_[i].SetState(In(kFcuInSpeedManaged + i) != 0, test);
        dots_[i].Draw(dc);
    }
    const bool trkFpa = Out(kFcuOutTrkFpaMode) != 0;
    hdgTrkLight_.SetState(trkFpa, test);
    hdgTrkLight2_.SetState(trkFpa, test);
    vsFpaLight2_.SetState(!trkFpa, test);
    spdLight_.SetState(Out(kFcuOutMachMode) == 0, false);
    vsFpaLight_.SetState(!trkFpa, false);

    for (CButtonClass& button : buttons_)
        button.Draw(dc);
    DrawLights(dc);
}

void CFcuPanel::UpdateLights()
{
    if (input_ == nullptr)
        return;
    const bool test = In(kFcuInLampTest) != 0;
    for (const LampButton& b : kLampButtons)
        buttons_[b.button].SetLampOnly(In(b.lamp) != 0, test);
}

void CFcuPanel::ApplyPresets()
{
    if (input_ == nullptr)
        return;
    if (In(kFcuInSpeedPresetSet)) {
        const float speed = InFloat(kFcuInSpeedPreset);
        machMode_ = speed < 1.0f ? 1 : 0;
        if (speed >= 1.0f)
            SetSpeedTarget(ToInt(speed));
        else
            SetSpeedTarget(ToInt(speed * 1000.0));
    }
    if (In(kFcuInHeadingPresetSet))
        headingKnob_.SetPosition(ToInt(InFloat(kFcuInHeadingPreset)));
    if (In(kFcuInAltitudePresetSet))
        altitude1000Knob_.SetPosition(ToInt(InFloat(kFcuInAltitudePreset) * 100.0));
    if (!trkFpaMode_ && In(kFcuInVsPresetSet))
        vsFpaKnob_.SetPosition(ToInt(InFloat(kFcuInVsPreset)));
    if (trkFpaMode_ && In(kFcuInFpaPresetSet))
        vsFpaKnob_.SetPosition(ToInt(InFloat(kFcuInFpaPreset)));
}

FcuKnobState CFcuPanel::SaveState() const
{
    FcuKnobState state;
    state.speed = speedKnob_.GetValue();
    state.heading = headingKnob_.GetValue();
    state.altitude1000 = altitude1000Knob_.GetValue();
    state.altitude100 = altitude100Knob_.GetValue();
    state.vsFpa = vsFpaKnob_.GetValue();
    state.machMode = machMode_;
    state.trkFpaMode = trkFpaMode_;
    state.altitude100Mode = altitude100Mode_;
    return state;
}

void CFcuPanel::RestoreState(const FcuKnobState& state)
{
    SetSpeedTarget(state.speed);
    headingKnob_.SetPosition(state.heading);
    vsFpaKnob_.SetPosition(state.vsFpa);
    if (altitude100Mode_)
        altitude1000Knob_.SetPosition(LimitInt(100, state.altitude1000, 49900));
    else
        altitude1000Knob_.SetPosition(LimitInt(1000, state.altitude1000, 49000));
    altitude100Knob_.SetPosition(state.altitude100);
    machMode_ = state.machMode;
    trkFpaMode_ = state.trkFpaMode;
    altitude100Mode_ = state.altitude100Mode;
}

void CFcuPanel::ResetKnobs()
{
    vsFpaKnob_.SetPosition(0);
    SetSpeedTarget(100);
    headingKnob_.SetPosition(0);
    altitude1000Knob_.SetPosition(1000);
    altitude100Knob_.SetPosition(altitude100Mode_ ? 100 : 0);
}
