// The A330 landing-gear and brakes system-display page: spoilers, the main
// and nose wheels with brake temperatures and tyre pressures, gear and door
// symbols, auto-brake mode and the brake and steering cautions.
#pragma once

#include "display/CTextBox.h"
#include "display/UnitRecords.h"
#include "ecam/pages/SdPagePlacement.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/Spoilers.h"
#include "ecam/items/UDoor.h"
#include "ecam/items/Wheel.h"
#include "ecam/items/WheelUnits.h"

#include <cstddef>

class CBaseDisplay;

class DisplayWheels {
public:
    static constexpr int kSpoilers = 12;

    DisplayWheels();
    ~DisplayWheels();

    void RegisterRevisions();
    void Initialise(const UnitAreaRecord& record);
    void Update();

    const Wheel& GetWheel(int n) const { return wheels_[n]; }
    const CTextBox& GetModeBox() const { return texts_[kMode]; }

    enum Text { kNormBrk, kNwStrg, kAntiSkid, kAutoBrake, kMode, kLgCtl };

private:
    void InitTitle();
    void InitSpoilers();
    void InitWheels();
    void InitUnits();
    void InitGearSymbols();
    void InitDoors();
    void InitTexts();

    void UpdateSpoilers();
    void UpdateWheels();
    void UpdateAutoBrake();
    void DrawLgCtl();
    void DrawNwStrg();
    void DrawNormBrk();
    void DrawAntiSkid();

    WheelValues WheelAt(std::size_t offset) const;
    bool Flag(std::size_t offset) const;
    int Int(std::size_t offset) const;

    SdTitle title_;
    Spoilers spoilers_;
    Wheel wheels_[10]; // main wheels 1..8, then the two nose wheels
    WheelUnits units_[5];
    UDoorA330 gears_[6];
    UDoor doors_[4];
    CTextBox texts_[6];

    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr; // the placement's, kept for the draws
};
