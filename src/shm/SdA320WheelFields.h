// The A320-family WHEEL page's layout of the SD data block (page 26).
#pragma once

#include <cstddef>

struct SdA320WheelFields {
    static constexpr std::size_t kWheel = 0; // 20-byte wheel records 0..3 (wheels 1, 3, 2, 4)
    static constexpr std::size_t kWheelSize = 20;
    static constexpr std::size_t kWheelHot = 17; // in a record: the brake-hot byte of its flag word
    static constexpr std::size_t kDoorState = 120; // int x 4: nose left, nose right, left main, right main
    static constexpr std::size_t kLeftMainGear = 132;  // int
    static constexpr std::size_t kRightMainGear = 136; // int
    static constexpr std::size_t kNoseGear = 140;      // int
    static constexpr std::size_t kSpoilerExtended = 144; // uint8, + kSpoilerStride x i
    static constexpr std::size_t kSpoilerValid = 145;
    static constexpr std::size_t kSpoilerStride = 2;
    static constexpr std::size_t kAutoBrakeMode = 168;  // int; 0 LO, 1 MED, 2 MAX, 3 fault
    static constexpr std::size_t kAutoBrakeState = 172; // int
    static constexpr std::size_t kGearControlFault = 178;
    static constexpr std::size_t kLeftIndicatorsValid = 179;
    static constexpr std::size_t kRightIndicatorsValid = 180;
    static constexpr std::size_t kAccumulatorLow = 181;
    static constexpr std::size_t kAutoBrakeAvailable = 182;
    static constexpr std::size_t kAlternateBrakeShown = 183;
    static constexpr std::size_t kAntiSkidNormal = 184;
    static constexpr std::size_t kBrakeChannel1 = 186; // char '1'
    static constexpr std::size_t kBrakeChannel2 = 187; // char '2'
    static constexpr std::size_t kNormalBrakeNormal = 189;
    static constexpr std::size_t kGreenNormal = 190;
    static constexpr std::size_t kAlternateBrakeNormal = 194;
    static constexpr std::size_t kYellowNormal = 195;
    static constexpr std::size_t kSteeringNormal = 199;
    static constexpr std::size_t kSteeringHydraulicNormal = 200;
};
