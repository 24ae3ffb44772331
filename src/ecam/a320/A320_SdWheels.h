// The A320-family WHEEL system-display page: spoilers, gear indicators and
// doors, four main and two nose wheels, and the brake, anti-skid, steering,
// accumulator and auto-brake texts.
#pragma once

#include "display/CTextBox.h"
#include "display/UnitRecords.h"
#include "ecam/items/FltCtlsSysId.h"
#include "ecam/items/GearPosInd.h"
#include "ecam/items/SdTitle.h"
#include "ecam/items/Spoilers.h"
#include "ecam/items/UDoor.h"
#include "ecam/items/Wheel.h"
#include "ecam/items/WheelUnits.h"
#include "ecam/pages/SdPagePlacement.h"

#include <cstddef>

class A320_SdWheels {
public:
    static constexpr int kSpoilers = 10;
    static constexpr int kAutoBrakeHold = 20; // draws

    A320_SdWheels();
    ~A320_SdWheels();

    void RegisterRevisions();
    void Initialise(const UnitAreaRecord& record);
    void Update();

    enum Text { kSteering, kLgCtl, kAntiSkid, kChannel, kNormBrk, kAltnBrk, kAccuPr, kAccuOnly, kAutoBrk, kMode, kG, kY,
                kTextCount };
    const CTextBox& GetText(Text t) const { return texts_[t]; }
    int GetHoldCounter() const { return holdCounter_; }
    const DisplayLine& GetArrowLine(int arrow, int n) const { return arrows_[arrow][n]; }

private:
    void InitTitle();
    void InitGear();
    void InitDoors();
    void InitWheels();
    void InitSpoilers();
    void InitUnits();
    void InitTexts();

    void UpdateSpoilers();
    void UpdateWheel(std::size_t record, int wheel);
    void UpdateBrakeTexts();
    void UpdateSteering();
    void UpdateAlternateBrake();
    void DrawArrow(int arrow);

    bool Flag(std::size_t offset) const { return place_.Flag(offset); }
    int Int(std::size_t offset) const { return place_.Read<int>(offset); }

    SdTitle title_;
    UDoor doors_[4];
    GearPosInd gears_[6]; // nose, left main, right main; two each
    Wheel wheels_[4];
    Wheel noseWheels_[2];
    Wheel hotArcs_[4];
    Spoilers spoilers_;
    WheelUnits units_[2];
    CTextBox texts_[kTextCount];
    FltCtlsSysId steeringLetter_;

    SdPagePlacement place_;
    CBaseDisplay* context_ = nullptr; // the placement's, kept for the draws
    int holdCounter_ = 0;
    DisplayLine arrows_[2][4] = {};
};
