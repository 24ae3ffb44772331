#include "panels/NavPanel.h"

#include "foundation/BlockAccess.h"
#include "foundation/ShownValue.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "shm/PanelBlocks.h"

#include <cstdint>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% CockpitPanels QNP0019 NavPanel.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitPanels QNP0019 NavPanel.cpp $Revision: 1.1 $";

struct Spot {
    int x;
    int y;
};

const char* const kButtonNames[CNavPanel::kButtonCount] = {
    "Buttons\\Cstr", "Buttons\\Wpt", "Buttons\\VorD", "Buttons\\Ndb", "Buttons\\Aprt", "Buttons\\Fd", "Buttons\\Ls",
};

// Panel pixels before scaling, by side.
constexpr Spot kButtonAt[2][CNavPanel::kButtonCount] = {
    {{96, 28}, {142, 28}, {188, 28}, {234, 28}, {280, 28}, {10, 0}, {57, 0}},
    {{194, 28}, {148, 28}, {102, 28}, {56, 28}, {10, 28}, {283, 0}, {235, 0}},
};
constexpr int kRangeKnobX[2] = {243, 15};
constexpr int kModeKnobX[2] = {133, 130};
constexpr Spot kSwitch1At[2] = {{130, 150}, {15, 150}};
constexpr Spot kSwitch2At[2] = {{250, 150}, {130, 150}};
constexpr int kBaroX[2] = {16, 250};  // knob, and the window before the small-scale shift
constexpr int kBaroLightX[2] = {10, 250};
constexpr Spot kBlankAt[2] = {{10, 10}, {100, 10}};

constexpr int kBaroLightId = 43;
constexpr int kBlankId = 32;

constexpr int kStdHpa = 1013;
constexpr float kStdSetting = 1013.25f;
constexpr int kHpaMaximum = 1100;
constexpr int kHpaMinimum = 750;
constexpr int kInHgMaximum = 3500;
constexpr int kInHgMinimum = 2500;

// hPa to hundredths of an inch of mercury, and back: 1013 hPa is 2991,
// 2992 is 1013 hPa. Both are shown, so a result a hair below a whole step
// (870 hPa gives 2568.9969) is that step.
int InHgForHpa(int hPa)
{
    return TruncateShown(hPa * 100 * kInHgPerPascal * 100);
}

int HpaForInHg(int inHg)
{
    return TruncateShown(inHg / 100.0 * kPascalsPerInHg / 100);
}

}  // namespace

CNavPanel::CNavPanel() : CBasePanel(kRevisionHeader, kRevisionSource)
{
    SelectStd();
}

void CNavPanel::SelectStd()
{
    hPa_ = kStdHpa;
    inHgMode_ = 0;
    hPaKnob_.SetPosition(kStdHpa);
    std_ = 1;
}

bool CNavPanel::SelectAircraftFit()
{
    const std::size_t s = static_cast<std::size_t>(side_);
    if (!PointAtFitBlocks(kEfisCtlOutput + kEfisCtlOutputSize * s, kEfisCtlInput + kEfisCtlInputSize * s, output_,
                          input_, secondSet_))
        return false;
    const std::size_t other = kEfisCtlOutput + kEfisCtlOutputSize * (1 - s);
    otherOutput_ = SharedBytes() + other + (secondSet_ ? kPanelOutputShift : 0);
    return true;
}

bool CNavPanel::Initialise(const char* folder, int originY, int originX, int side)
{
    return Initialise(folder, originY, originX, side, 1.0);
}

bool CNavPanel::Initialise(const char* folder, int originY, int originX, int side, double scale)
{
    SetErrorText("Initialising Nav Panel Items");
    // A side beyond the two would put the blocks onto another panel's.
    side_ = side == 0 ? 0 : 1;
    SetScale(scale);
    if (!PlaceOnSharedBlocks(originY, originX, "CNavPanel::Initialise --> SharedMemory ptr not set",
                             "CNavPanel::Initialise --> Incorrect aircraft fit"))
        return false;

    const char* bitmaps = folder ? folder : "";
    const int s = side_;
    const int knobRowY = scale_ > 0.9 ? 90 : 70;
    const int d = scale_ <= 0.9 ? 10 : 0;
    const int r = raised_ ? 15 : 0;
    const int k = raised_ ? 5 : 0;

    for (int i = 0; i < kButtonCount; ++i) {
        auto b = Placed<ButtonDescriptor>(bitmaps, kButtonAt[s][i].x, kButtonAt[s][i].y);
        b.id = i;
        b.name = kButtonNames[i];
        b.momentary = i < kFd ? 1 : 0;
        b.oneLamp = 1;
        if (!buttons_[i].Initialise(b))
            return Failed("CNavPanel::Initialise --> Could not set up panel buttons");
    }

    auto knob = [&](CKnobClass& item, const char* name, int x, bool a320) {
        KnobDescriptor kd{};
        for (int p : {0, 1, 2, 3, 6, 7})
            kd.enabled[p] = 1;
        if (a320)
            kd.enabled[3] = 0;
        kd.folder = bitmaps;
        kd.name = name;
        kd.xOffset = x;
        kd.yOffset = knobRowY;
        kd.originX = originX_;
        kd.originY = originY_;
        kd.scale = scale_;
        return item.Initialise(kd);
    };
    // A missing knob picture fails start-up like every other control's.
    if (!knob(rangeKnob_, "Knobs\\RangeKnob", kRangeKnobX[s], false))
        return Failed("CNavPanel::Initialise --> Could not set up panel range knob");
    const bool a320 = secondSet_ != 0;
    if (!knob(modeKnob_, a320 ? "Knobs\\A320NavDisplayKnob" : "Knobs\\NavDisplayKnob", kModeKnobX[s], a320))
        return Failed("CNavPanel::Initialise --> Could not set up mode knob");

    auto lever = [&](CSwitchClass& item, Spot at) {
        SwitchDescriptor sd{};
        sd.folder = bitmaps;
        sd.kind = 3;
        SafeStrCopy(sd.images[0], "SwitchAdf.bmp", kControlPathSize);
        SafeStrCopy(sd.images[1], "SwitchNoVorAdf.bmp", kControlPathSize);
        SafeStrCopy(sd.images[2], "SwitchVOR.bmp", kControlPathSize);
        sd.originX = originX_;
        sd.originY = originY_;
        sd.xOffset = at.x;
        sd.yOffset = at.y;
        sd.scale = scale_;
        return item.Initialise(sd);
    };
    if (!lever(switch1_, kSwitch1At[s]) || !lever(switch2_, kSwitch2At[s]))
        return Failed("CNavPanel::Initialise --> Could not set up switches");

    auto window = Placed<DigitDisplayDescriptor>(bitmaps, s == 0 ? kBaroX[0] - d : kBaroX[1] + d, s == 0 ? 40 - d + r : 40 - d);
    window.count = kWindowCells;
    if (!baroWindow_.Initialise(window))
        return Failed("CNavPanel::Initialise --> Could not set up Baro display");

    auto baroKnob = [&](CRotaryKnobClass& item, const char* face, int maximum, int minimum) {
        auto rd = Placed<RotaryKnobDescriptor>(bitmaps, kBaroX[s], 85 + k);
        rd.pulledImage = "BaroKnobPull.bmp";
        rd.pushedImage = face;
        rd.normalImage = face;
        rd.step = 1;
        rd.maximum = maximum;
        rd.minimum = minimum;
        return item.Initialise(rd);
    };
    hPaKnob_.SetPlainStep();
    if (!baroKnob(hPaKnob_, "BaroKnob.bmp", kHpaMaximum, kHpaMinimum) ||
        !baroKnob(inHgKnob_, "BaroKnobHg.bmp", kInHgMaximum, kInHgMinimum)) {
        SetErrorText("CNavPanel::Initialise --> Could not set up Baro knob");
        return false;
    }

    auto light = [&](CLightClass& item, const char* name, int id, Spot at) {
        auto ld = Placed<LightDescriptor>(bitmaps, at.x, at.y);
        ld.id = id;
        ld.name = name;
        return item.Initialise(ld);
    };
    if (!light(baroLight_, "Lights\\Baro", kBaroLightId, {kBaroLightX[s], 30 + r}))
        return Failed("CNavPanel::Initialise --> Could not set up Baro Text");
    blankLoaded_ = light(blank_, "Blanks\\NavPanel", kBlankId, kBlankAt[s]) ? 1 : 0;
    return true;
}

void CNavPanel::Update(MouseRecord* mouse)
{
    if (output_ == nullptr || mouse == nullptr)
        return;
    if (firstUpdate_) {
        // The knob takes 1013 only now that it has its range.
        SelectStd();
        firstUpdate_ = 0;
    }
    lightsOnly_ = output_[kNavOutHostDrives] != 0 ? 1 : 0;
    if (RefreshLightsOnly())
        return;

    const bool test = In(kNavInLampTest);
    for (int i = 0; i < kButtonCount; ++i) {
        buttons_[i].UpdateOneLamp(mouse, In(kNavInButtonLamps + 2 * static_cast<std::size_t>(i)), test);
        output_[kNavOutButtons + static_cast<std::size_t>(i)] = buttons_[i].IsPressed() ? 1 : 0;
    }

    rangeKnob_.HitPosition(mouse);
    WriteAt<int32_t>(output_, kNavOutRange, rangeKnob_.GetPosition());
    modeKnob_.HitPosition(mouse);
    WriteAt<int32_t>(output_, kNavOutMode, modeKnob_.GetPosition());

    switch1_.ProcessMouse(mouse);
    switch1_.GetOutput(output_ + kNavOutSwitch1);
    switch2_.ProcessMouse(mouse);
    switch2_.GetOutput(output_ + kNavOutSwitch2);

    UpdateBaroKnobs(mouse);

    float setting = 0.0f;
    if (std_) {
        // The update that ends STD still reports it.
        if (hPa_ != kStdHpa)
            std_ = 0;
        setting = kStdSetting;
    } else {
        setting = static_cast<float>(inHgMode_ ? inHg_ : hPa_);
    }
    WriteAt<float>(output_, kNavOutBaro, setting);

    // Dark while the window shows an inHg value.
    const char first = static_cast<char>(output_[kNavOutBaroText]);
    baroLight_.SetState(first != '2' && first != '3', test);
}

void CNavPanel::UpdateBaroKnobs(MouseRecord* mouse)
{
    bool pulled = false;
    bool pushed = false;
    if (!inHgMode_) {
        hPaKnob_.UpdateClamped(mouse);
        if (hPaKnob_.OnMouseRepeat(mouse, pulled, pushed) && pulled)
            SelectStd();
        hPa_ = hPaKnob_.GetValue();
        inHgKnob_.SetPosition(InHgForHpa(hPa_));
    } else {
        inHgKnob_.UpdateClamped(mouse);
        if (inHgKnob_.OnMouseRepeat(mouse, pulled, pushed) && pulled) {
            // Pulled for STD: the inHg setting must not overwrite 1013.
            SelectStd();
        } else {
            inHg_ = inHgKnob_.GetValue();
            hPa_ = HpaForInHg(inHg_);
            hPaKnob_.SetPosition(hPa_);
        }
    }

    // A right click on the knob changes the unit, once per press.
    if (mouse->state == kMouseRight && previousMouseState_ == kMouseNone && ActiveKnob().Touched(mouse))
        inHgMode_ = inHgMode_ ? 0 : 1;
    previousMouseState_ = mouse->state;
    output_[kNavOutInHgMode] = inHgMode_;
}

void CNavPanel::Draw(DeviceContext* dc)
{
    if (output_ == nullptr || dc == nullptr)
        return;
    for (CButtonClass& button : buttons_)
        button.Draw(dc);
    rangeKnob_.Draw(dc);
    modeKnob_.Draw(dc);
    switch1_.Draw(dc);
    switch2_.Draw(dc);
    ActiveKnob().Draw(dc);

    if (In(kNavInDark)) {
        baroWindow_.SetDisplay("      ", dc);
        baroLight_.Draw(dc);
        return;
    }

    char text[8];
    if (lightsOnly_) {
        // The host's text, at most the field's four characters.
        SafeStrCopy(text, TextAt(output_, kNavOutBaroText), kNavOutBaroTextSize);
        baroWindow_.SetDisplay(text, dc);
        return;
    }

    if (In(kNavInLampTest))
        SafeStrCopy(text, "88888", sizeof text);
    else if (std_)
        SafeStrCopy(text, " Std", kNavOutBaroTextSize);
    else if (hPa_ > 1)
        SafeFormat(text, kNavOutBaroTextSize, "%04d", inHgMode_ ? inHg_ : hPa_);
    else
        SafeStrCopy(text, "    ", kNavOutBaroTextSize);
    baroWindow_.SetDisplay(text, dc);
    baroLight_.Draw(dc);
    SafeStrCopy(TextAt(output_, kNavOutBaroText), text, kNavOutBaroTextSize);
}

void CNavPanel::UpdateLights()
{
    if (output_ == nullptr)
        return;
    const bool test = In(kNavInLampTest);
    for (int i = 0; i < kButtonCount; ++i)
        buttons_[i].SetLampOnly(In(kNavInButtonLamps + 2 * static_cast<std::size_t>(i)), test);
    rangeKnob_.SetPosition(ReadAt<int32_t>(output_, kNavOutRange));
    modeKnob_.SetPosition(ReadAt<int32_t>(output_, kNavOutMode));
    switch1_.SetFromBlock(output_[kNavOutSwitch1], output_[kNavOutSwitch1 + 1]);
    switch2_.SetFromBlock(output_[kNavOutSwitch2], output_[kNavOutSwitch2 + 1]);
}

void CNavPanel::Reset()
{
    switch1_.SetMouseAction(2);
    switch2_.SetMouseAction(2);
}

void CNavPanel::SetHpa(int hPa)
{
    hPa_ = hPa;
    std_ = 0;
    inHgMode_ = 0;
    // The knob too, or the next update would take its old value back.
    hPaKnob_.SetPosition(hPa);
}

void CNavPanel::Restore(const NavPanelSettings& settings)
{
    rangeKnob_.SetPosition(settings.rangePosition);
    modeKnob_.SetPosition(settings.modePosition);
    switch1_.SetMouseAction(settings.switch1Action);
    switch2_.SetMouseAction(settings.switch2Action);
    if (settings.pressButton >= 1 && settings.pressButton <= 6)
        buttons_[settings.pressButton].SetPressed(true);
    buttons_[kFd].SetPressed(settings.fd != 0);
    buttons_[kLs].SetPressed(settings.ls != 0);
    SetHpa(settings.hPa);
}

void CNavPanel::CopyToOtherSide()
{
    if (output_ == nullptr || otherOutput_ == nullptr)
        return;
    std::memmove(otherOutput_, output_, kEfisCtlOutputSize);
}

void CNavPanel::ToggleFd()
{
    CButtonClass& fd = buttons_[kFd];
    fd.SetPressed(!fd.IsPressed());
    if (output_ != nullptr)
        output_[kNavOutFd] = fd.IsPressed() ? 1 : 0;
}
