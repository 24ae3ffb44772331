#include "panels/A330_Clock.h"

#include "foundation/BlockAccess.h"
#include "foundation/TextFunctions.h"
#include "shm/PanelBlocks.h"

#include <cstdint>
#include <initializer_list>

namespace {

const char* const kRevisionHeader = "%Z% CockpitPanels QNP0019 A330_Clock.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitPanels QNP0019 A330_Clock.cpp $Revision: 1.1 $";

constexpr int kBaroMaximum = 1050;
constexpr int kBaroMinimum = 990;

// Window texts as the host lays them out, plus the terminator.
constexpr int kWindowTextSize = 3;
constexpr int kUtcTextSize = 7;

}  // namespace

CA330_Clock::CA330_Clock() : CBasePanel(kRevisionHeader, kRevisionSource) {}

bool CA330_Clock::SelectAircraftFit()
{
    return PointAtFitBlocks(kClockOutput, kClockInput, output_, input_, secondSet_);
}

bool CA330_Clock::Initialise(const char* folder, int originY, int originX)
{
    SetErrorText("Initialising Clock Panel Items");
    const char* bitmaps = folder ? folder : "";

    auto window = [&](CPanelDisplay& display, int count, int x, int y) {
        DigitDisplayDescriptor d{};
        d.count = count;
        d.folder = bitmaps;
        d.xOffset = x;
        d.yOffset = y;
        d.originX = originX;
        d.originY = originY;
        d.scale = scale_;
        return display.Initialise(d);
    };
    if (!window(leftWindow_, 2, 160, 340))
        return ItemFailed(leftWindow_);
    if (!window(rightWindow_, 2, 195, 340))
        return ItemFailed(rightWindow_);
    if (!window(utcWindow_, 6, 150, 290))
        return ItemFailed(utcWindow_);

    if (!PlaceOnSharedBlocks(originY, originX, "CA330_Clock::Initialise --> SharedMemory ptr not set",
                             "CA330_Clock::Initialise --> Incorrect aircraft fit"))
        return false;

    auto button = [&](CButtonClass& item, const char* name, int x, int y) {
        auto d = Placed<ButtonDescriptor>(bitmaps, x, y);
        d.id = 1;
        d.name = name;
        d.momentary = 0;
        d.oneLamp = 0;
        return item.Initialise(d);
    };
    if (!button(dotsTrue_, "Buttons\\DotsTrue", 43, 197))
        return ItemFailed(dotsTrue_);
    if (!button(dotsOnGreen_, "Buttons\\DotsOnGreen", 43, 140))
        return ItemFailed(dotsOnGreen_);

    auto rotary = [&](CRotaryKnobClass& item, const char* pulled, const char* pushed, const char* normal, int x,
                      int y) {
        auto d = Placed<RotaryKnobDescriptor>(bitmaps, x, y);
        d.pulledImage = pulled;
        d.pushedImage = pushed;
        d.normalImage = normal;
        d.step = 1;
        d.maximum = kBaroMaximum;
        d.minimum = kBaroMinimum;
        return item.Initialise(d);
    };
    if (!rotary(baroKnob_, "RmpKnob.bmp", "RmpKnob.bmp", "RmpKnob.bmp", 130, 80))
        return ItemFailed(baroKnob_);
    baroKnob_.SetPosition(kBaroStart);
    if (!rotary(cageKnob_, "CageOut.bmp", "CageIn.bmp", "CageIn.bmp", 223, 208))
        return ItemFailed(cageKnob_);

    auto light = Placed<LightDescriptor>(bitmaps, 150, 130);
    light.id = 0;
    light.name = "Lights\\StndbyAtt";
    if (!standbyAttitude_.Initialise(light))
        return ItemFailed(standbyAttitude_);

    auto knob = [&](CKnobClass& item, const char* name, std::initializer_list<int> positions, int x, int y) {
        KnobDescriptor d{};
        for (int p : positions)
            d.enabled[p] = 1;
        d.folder = bitmaps;
        d.name = name;
        d.xOffset = x;
        d.yOffset = y;
        d.originX = originX_;
        d.originY = originY_;
        d.scale = scale_;
        return item.Initialise(d);
    };
    if (!knob(dmcKnob_, "Knobs\\DmcSw", {0, 1, 3, 7}, 22, 253))
        return ItemFailed(dmcKnob_);
    if (!knob(ecamKnob_, "Knobs\\EcamSw", {0, 1, 7}, 22, 320))
        return ItemFailed(ecamKnob_);
    return true;
}

void CA330_Clock::Update(MouseRecord* mouse)
{
    if (output_ == nullptr)
        return;
    if (RefreshLightsOnly())
        return;
    MouseRecord idle{kMouseNone, 0, 0};
    if (mouse == nullptr)
        mouse = &idle;

    const bool dotsTrueLamp = In(kClockInDotsTrueLamp) != 0;

    baroKnob_.UpdateClamped(mouse);

    bool pulled = false;
    bool pushed = false;
    cageKnob_.OnMouseRepeat(mouse, pulled, pushed);
    SetOut(kClockOutCagePulled, pulled ? 1 : 0);

    WriteAt<int32_t>(output_, kClockOutBaro, baroKnob_.GetValue());

    const bool lampTest = In(kClockInLampTest) != 0;
    dotsTrue_.Update(mouse, false, dotsTrueLamp, lampTest);
    // The host reads the button back from its own lamp byte.
    input_[kClockInDotsTrueLamp] = dotsTrue_.IsPressed() ? 1 : 0;
    SetOut(kClockOutDotsTrue, In(kClockInDotsTrueLamp));

    dotsOnGreen_.Update(mouse, false, In(kClockInDotsOnGreenLamp) != 0, lampTest);
    SetOut(kClockOutDotsOnGreen, dotsOnGreen_.IsPressed() ? 1 : 0);

    dmcKnob_.HitPosition(mouse);
    SetOut(kClockOutDmcKnob, static_cast<unsigned char>(dmcKnob_.GetPosition()));
    ecamKnob_.HitPosition(mouse);
    SetOut(kClockOutEcamKnob, static_cast<unsigned char>(ecamKnob_.GetPosition()));

    if (In(kClockInCageReset))
        Reset();
}

void CA330_Clock::UpdateLights()
{
    if (output_ == nullptr)
        return;
    const bool lampTest = In(kClockInLampTest) != 0;
    const bool dotsTrue = output_[kClockOutDotsTrue] != 0;
    dotsTrue_.SetPressed(dotsTrue);
    dotsTrue_.Update(nullptr, false, dotsTrue, lampTest);
    const bool dotsOnGreen = output_[kClockOutDotsOnGreen] != 0;
    dotsOnGreen_.SetPressed(dotsOnGreen);
    dotsOnGreen_.Update(nullptr, false, dotsOnGreen, lampTest);
    dmcKnob_.SetPosition(output_[kClockOutDmcKnob]);
    ecamKnob_.SetPosition(output_[kClockOutEcamKnob]);
}

void CA330_Clock::Reset()
{
    if (output_ != nullptr)
        SetOut(kClockOutCagePulled, 1);
}

void CA330_Clock::ResetCage()
{
    Reset();
}

void CA330_Clock::Draw(DeviceContext* dc)
{
    if (output_ == nullptr || dc == nullptr)
        return;

    char text[kWindowTextSize];
    SafeStrCopy(text, TextAt(input_, kClockInLeftText), kWindowTextSize);
    leftWindow_.SetDisplay(text, dc);
    SafeStrCopy(text, TextAt(input_, kClockInRightText), kWindowTextSize);
    rightWindow_.SetDisplay(text, dc);

    // The seconds show as small text over blank cells.
    char utc[kUtcTextSize] = {};
    SafeStrCopy(utc, TextAt(input_, kClockInUtcText), kUtcTextSize);
    const char tens = utc[4];
    const char units = utc[5];
    utc[4] = ' ';
    utc[5] = ' ';
    utcWindow_.SetDisplay(utc, dc);
    utcWindow_.SetDisplayNumber(&tens, dc, 4);
    utcWindow_.SetDisplayNumber(&units, dc, 5);

    dotsTrue_.Draw(dc);
    dotsOnGreen_.Draw(dc);
    cageKnob_.Draw(dc);
    if (!secondSet_) {
        ecamKnob_.Draw(dc);
        dmcKnob_.Draw(dc);
    }
}
