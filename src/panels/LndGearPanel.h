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

#include <cstddef>

class DeviceContext;

// Gear output block (the panel writes): byte offsets.
constexpr std::size_t kLndGearOutLeverUp = 3;        // copy of +14
constexpr std::size_t kLndGearOutCleared = 4;        // +4 to +6: 0 at every update
constexpr std::size_t kLndGearOutAutoBrake = 7;      // +7 to +9: buttons 3 to 5
constexpr std::size_t kLndGearOutButton6 = 10;
constexpr std::size_t kLndGearOutButton7 = 11;
constexpr std::size_t kLndGearOutAntiSkid = 12;      // 2 position bytes
constexpr std::size_t kLndGearOutLever = 14;         // 2 position bytes: up, down

// Gear input block (the host writes): byte offsets.
constexpr std::size_t kLndGearInBrakePressure2 = 0;
constexpr std::size_t kLndGearInBrakePressure = 1;
constexpr std::size_t kLndGearInLeverLight = 2;
constexpr std::size_t kLndGearInLeverHold = 3;
constexpr std::size_t kLndGearInButtonLamps = 4;  // top and bottom lamp of buttons 0 to 7
constexpr std::size_t kLndGearInLampTest = 20;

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
