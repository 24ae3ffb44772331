// The glareshield panel in front of each pilot: side-stick priority,
// MASTER WARN, MASTER CAUT, an FCU push button, GPWS G/S and the autoland
// light. One class serves both sides. The host takes the panel over by
// writing a non-zero byte 0 into the panel's own output block.
#pragma once

#include "panels/BasePanel.h"
#include "panels/CButtonClass.h"
#include "panels/LightClass.h"
#include "shm/PanelBlocks.h"

#include <cstddef>

class DeviceContext;

class CGlareShield : public CBasePanel {
public:
    static constexpr int kButtonCount = 5;
    enum ButtonIndex { kSideStick = 0, kMasterWarn = 1, kMasterCaut = 2, kFcuButton = 3, kGpwsGs = 4 };

    CGlareShield();
    CGlareShield(const CGlareShield&) = delete;
    CGlareShield& operator=(const CGlareShield&) = delete;

    // Side 0 left, 1 right.
    bool Initialise(const char* folder, int originY, int originX, int side);
    void Update(MouseRecord* mouse);
    void Draw(DeviceContext* dc);
    void UpdateLights() override;
    void Reset() override;
    // The blocks of the side given to Initialise.
    bool SelectAircraftFit() override;

    // Only MASTER WARN and MASTER CAUT are drawn from then on.
    void ShowWarningsOnly() { warningsOnly_ = 1; }

    int GetSide() const { return side_; }
    bool IsSecondSet() const { return secondSet_ != 0; }

private:
    // The side's blocks for the stored fit; false for a fit without them.
    bool SelectBlocks(int side);
    // The input byte of a lamp, as a flag.
    bool In(std::size_t offset) const { return input_[offset] != 0; }

    CButtonClass buttons_[kButtonCount];
    CLightClass autoLand_;
    CLightClass joyStick_;  // loaded, never updated or drawn
    unsigned char warningsOnly_ = 0;
    unsigned char secondSet_ = 0;
    unsigned char* output_ = nullptr;
    unsigned char* input_ = nullptr;
    int side_ = 0;
};
