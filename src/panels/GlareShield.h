// The glareshield panel in front of each pilot: side-stick priority,
// MASTER WARN, MASTER CAUT, an FCU push button, GPWS G/S and the autoland
// light. One class serves both sides. The host takes the panel over by
// writing a non-zero byte 0 into the panel's own output block.
#pragma once

#include "panels/BasePanel.h"
#include "panels/CButtonClass.h"
#include "panels/LightClass.h"

#include <cstddef>

class DeviceContext;

// Glareshield output block (the panel writes), per side.
constexpr std::size_t kGlareOutHostDrives = 0;  // the host's takeover byte
constexpr std::size_t kGlareOutSideStick = 3;
constexpr std::size_t kGlareOutMasterWarn = 4;
constexpr std::size_t kGlareOutMasterCaut = 5;
constexpr std::size_t kGlareOutFcuButton = 6;
constexpr std::size_t kGlareOutGpwsGs = 7;  // not written for fits 10 to 13

// Glareshield input block (the host writes), per side.
constexpr std::size_t kGlareInSideStickTop = 0;
constexpr std::size_t kGlareInSideStickBottom = 1;
constexpr std::size_t kGlareInMasterWarnTop = 2;
constexpr std::size_t kGlareInMasterWarnBottom = 3;
constexpr std::size_t kGlareInMasterCautTop = 4;
constexpr std::size_t kGlareInMasterCautBottom = 5;
constexpr std::size_t kGlareInFcuButtonLamp = 6;  // read while the host drives
constexpr std::size_t kGlareInGpwsGsTop = 8;
constexpr std::size_t kGlareInGpwsGsBottom = 9;
constexpr std::size_t kGlareInAutoLand = 10;
constexpr std::size_t kGlareInLampTest = 12;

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
