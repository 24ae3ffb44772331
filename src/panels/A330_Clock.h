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
#include "shm/PanelBlocks.h"

#include <cstddef>

class DeviceContext;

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
