// The EFIS display-management panel at each outer edge of the main
// instrument panel: a reset push button, two display-unit knobs that push
// in and out, the EFIS DMC selector knob and, in the A320-family layout, a
// GPWS G/S push button. One class serves both sides; the side picks the
// blocks, the knob's pictures and, with the aircraft fit, the layout.
#pragma once

#include "foundation/QN_Remember.h"
#include "panels/BasePanel.h"
#include "panels/CButtonClass.h"
#include "panels/KnobClass.h"
#include "shm/PanelBlocks.h"

#include <cstddef>

class DeviceContext;

class CA330_EfisDmc : public CBasePanel {
public:
    enum Control { kResetButton = 0, kFirstDuKnob, kSecondDuKnob, kDmcKnob, kGpwsGsButton, kControlCount };

    CA330_EfisDmc();
    CA330_EfisDmc(const CA330_EfisDmc&) = delete;
    CA330_EfisDmc& operator=(const CA330_EfisDmc&) = delete;

    // Side 0 left, 1 right; other values are limited to that range.
    bool Initialise(const char* folder, int originY, int originX, int side);
    // No caller in the front cockpit.
    void SetSide(int side);
    bool SelectAircraftFit() override;
    void Update(MouseRecord* mouse);
    void Draw(DeviceContext* dc);

    int GetSide() const { return side_; }
    bool IsSecondSet() const { return secondSet_ != 0; }
    // Panel pixels of a control for the side and the selected fit.
    ViewPoint GetControlOffset(int control) const;

private:
    CButtonClass resetButton_;
    CButtonClass firstDuKnob_;
    CButtonClass secondDuKnob_;
    CKnobClass dmcKnob_;
    CButtonClass gpwsGs_;
    QN_Remember resetEdge_;
    bool resetToggle_ = false;
    int side_ = 0;
    unsigned char* output_ = nullptr;
    unsigned char* input_ = nullptr;
    unsigned char secondSet_ = 0;
    // One position per control and side.
    ViewPoint layout_[2][kControlCount] = {};
};
