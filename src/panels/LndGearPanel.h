// The landing-gear panel: the gear lever, the anti-skid switch, the three
// gear indications (shown as push buttons that stay in), the autobrake and
// two further push buttons, the brake-pressure lights and the lever light.
// States go to the host through the gear output block; every lamp comes
// from the gear input block, where the host can also hold the lever down.
#pragma once

#include "panels/BasePanel.h"
#include "panels/CButtonClass.h"
#include "panels/LightClass.h"
#include "panels/SwitchClass.h"
#include "shm/PanelBlocks.h"

#include <cstddef>

class DeviceContext;

class CLndGearPanel : public CBasePanel {
public:
    static constexpr int kButtonCount = 8;
    // Lever positions (switch positions).
    static constexpr int kLeverUp = 0;
    static constexpr int kLeverDown = 2;
    static constexpr int kLeverSetHold = 200;

    CLndGearPanel();
    CLndGearPanel(const CLndGearPanel&) = delete;
    CLndGearPanel& operator=(const CLndGearPanel&) = delete;

    bool Initialise(const char* folder, int originY, int originX);
    bool SelectAircraftFit() override;
    void Update(MouseRecord* mouse);
    void Draw(DeviceContext* dc);
    void UpdateLights() override;
    // Puts the lever down.
    void Reset() override;

    // No caller in the front cockpit.
    void SetLeverDown();
    void SetLeverUp();
    // Lever up and reported up, with the host's hold ignored for 200 updates.
    void SetLever();

    bool IsSecondSet() const { return secondSet_ != 0; }
    int GetHoldCounter() const { return holdCounter_; }
    int GetLeverPosition() const { return lever_.GetPosition(); }

private:
    unsigned char In(std::size_t offset) const { return input_[offset]; }
    bool Lamp(std::size_t offset) const { return input_[offset] != 0; }
    void SetOut(std::size_t offset, unsigned char value) { output_[offset] = value; }

    CLightClass leverLight_;
    CLightClass brakePressure_;
    CLightClass brakePressure2_;
    CSwitchClass antiSkid_;
    CSwitchClass lever_;
    CButtonClass buttons_[kButtonCount];
    int holdCounter_ = 0;
    unsigned char secondSet_ = 0;
    unsigned char* output_ = nullptr;
    unsigned char* input_ = nullptr;
};
