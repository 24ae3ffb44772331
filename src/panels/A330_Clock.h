// The panel around the clock in the centre of the main instrument panel:
// the clock's three windows, the DotsTrue and DotsOnGreen push buttons, the
// standby altimeter's baro knob, the standby attitude cage knob and the DMC
// and ECAM switching knobs. States go to the host through the clock output
// block; window texts and lamps come from the clock input block.
#pragma once

#include "panels/BasePanel.h"
#include "panels/CButtonClass.h"
#include "panels/KnobClass.h"
#include "panels/LightClass.h"
#include "panels/PanelDisplay.h"
#include "panels/RotaryKnobClass.h"

#include <cstddef>

class DeviceContext;

// Clock output block (the panel writes): byte offsets.
constexpr std::size_t kClockOutDotsOnGreen = 3;
constexpr std::size_t kClockOutDotsTrue = 4;
constexpr std::size_t kClockOutCagePulled = 5;
constexpr std::size_t kClockOutBaro = 8;  // int, hPa
constexpr std::size_t kClockOutDmcKnob = 12;
constexpr std::size_t kClockOutEcamKnob = 13;

// Clock input block (the host writes): byte offsets.
constexpr std::size_t kClockInDotsOnGreenLamp = 0;
// DotsTrue's bottom lamp; the panel writes the button's state back here.
constexpr std::size_t kClockInDotsTrueLamp = 1;
constexpr std::size_t kClockInUtcText = 2;    // 6 characters
constexpr std::size_t kClockInLeftText = 9;   // 2 characters
constexpr std::size_t kClockInRightText = 11;  // 2 characters
constexpr std::size_t kClockInLampTest = 14;
constexpr std::size_t kClockInCageReset = 16;

class CA330_Clock : public CBasePanel {
public:
    static constexpr int kBaroStart = 1013;

    CA330_Clock();
    CA330_Clock(const CA330_Clock&) = delete;
    CA330_Clock& operator=(const CA330_Clock&) = delete;

    bool Initialise(const char* folder, int originY, int originX);
    bool SelectAircraftFit() override;
    void Update(MouseRecord* mouse);
    void Draw(DeviceContext* dc);
    void UpdateLights() override;
    // Reports the cage knob pulled.
    void Reset() override;
    // The same as Reset; no caller in the front cockpit.
    void ResetCage();

    bool IsSecondSet() const { return secondSet_ != 0; }

private:
    unsigned char In(std::size_t offset) const { return input_[offset]; }
    void SetOut(std::size_t offset, unsigned char value) { output_[offset] = value; }

    CButtonClass dotsTrue_;
    CButtonClass dotsOnGreen_;
    CRotaryKnobClass baroKnob_;
    CRotaryKnobClass cageKnob_;
    CLightClass standbyAttitude_;  // loaded, never drawn
    CKnobClass dmcKnob_;
    CKnobClass ecamKnob_;
    CPanelDisplay leftWindow_;
    CPanelDisplay rightWindow_;
    CPanelDisplay utcWindow_;

    unsigned char* output_ = nullptr;
    unsigned char* input_ = nullptr;
    unsigned char secondSet_ = 0;
};
