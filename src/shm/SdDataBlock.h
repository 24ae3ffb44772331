// The SD page data in the GenericSim block, after the SD control block: one
// layout per page. Read fields by offset with the page's constants.
#pragma once

#include <cstddef>

constexpr std::size_t kGsSdDataBlock = 69592;
constexpr std::size_t kGsSdDataBlockSize = 432; // up to 70023

struct SdDataBlock {
    static constexpr std::size_t kSize = kGsSdDataBlockSize;
    unsigned char raw[kSize];
};
static_assert(sizeof(SdDataBlock) == SdDataBlock::kSize);

// The block's value conventions. A pair: {float value; int status code}.
struct SdValueStatus {
    static constexpr std::size_t kValue = 0;
    static constexpr std::size_t kStatus = 4;
    static constexpr std::size_t kSize = 8;
    float value = 0.0f;
    int status = 0;
};

// {uint8 normal (green when set, amber when clear); 3 bytes not read; float value}.
struct SdFlagValue {
    static constexpr std::size_t kFlag = 0;
    static constexpr std::size_t kValue = 4;
    static constexpr std::size_t kSize = 8;
    bool normal = false;
    float value = 0.0f;
};

// ENGINE (page 6); per engine n = 0, 1 at the given stride. Pairs unless noted.
struct SdEngineFields {
    static constexpr std::size_t kStartAirPressure = 0;       // float, Pa; stride 8
    static constexpr std::size_t kStartAirPressureStatus = 4; // int; non-zero blanks it
    static constexpr std::size_t kN2 = 16;                    // %, stride 8
    static constexpr std::size_t kFuelUsed = 32;              // stride 8
    static constexpr std::size_t kOilQuantity = 48;           // stride 24
    static constexpr std::size_t kOilPressure = 56;           // bar, stride 24
    static constexpr std::size_t kOilTemperature = 64;        // deg C, stride 24
    static constexpr std::size_t kN1Vibration = 96;           // stride 24
    static constexpr std::size_t kN2Vibration = 104;          // stride 24
    static constexpr std::size_t kN3Vibration = 112;          // stride 24
    static constexpr std::size_t kNacelleTemperature = 144;   // deg C, stride 8
    static constexpr std::size_t kStartValveOpen = 160;       // byte, stride 1
    static constexpr std::size_t kStartInProgress = 162;      // byte, stride 1
    static constexpr std::size_t kIgniters = 164;             // byte, stride 1: bit 0 A, 1 B, 2 both
    static constexpr std::size_t kN3VibrationShown = 166;     // byte
    static constexpr std::size_t kStride8 = 8;
    static constexpr std::size_t kStride24 = 24;
};

// APU (page 13).
struct SdApuFields {
    static constexpr std::size_t kEgtLimit = 0;            // float, deg C
    static constexpr std::size_t kEgtSpare = 4;            // int, passed on to the gauge
    static constexpr std::size_t kN1 = 8;                  // pair, %
    static constexpr std::size_t kEgt = 16;                // pair, deg C
    static constexpr std::size_t kBleedPressure = 24;      // pair, Pa
    static constexpr std::size_t kGenVoltage = 32;         // flag and value, V
    static constexpr std::size_t kGenLoad = 40;            // flag and value, %
    static constexpr std::size_t kGenFrequency = 48;       // flag and value, Hz
    static constexpr std::size_t kGenOnLine = 61;          // byte
    static constexpr std::size_t kFlapOpen = 64;           // byte
    static constexpr std::size_t kFuelLowPressure = 65;    // byte
    static constexpr std::size_t kLowOilLevel = 66;        // byte
    static constexpr std::size_t kBleedValveOpen = 67;     // byte
    static constexpr std::size_t kGenSwitchedOn = 68;      // byte
    static constexpr std::size_t kGenActive = 70;          // byte
};

// The CAB PRESS layout's fields read by the pressurisation outline; a byte
// is set when non-zero.
struct SdCabPressFields {
    static constexpr std::size_t kMode = 0x20;               // int; 0 manual
    static constexpr std::size_t kInletOpen = 0x2E;
    static constexpr std::size_t kInletLabelNormal = 0x2F;
    static constexpr std::size_t kOutletOpen = 0x31;
    static constexpr std::size_t kOutletLabelNormal = 0x32;
    static constexpr std::size_t kOutletPartlyOpen = 0x33;
    static constexpr std::size_t kVentLabelNormal = 0x34;
    static constexpr std::size_t kGroundCoolingOpen = 0x35;
    static constexpr std::size_t kSafetyValveOpen = 0x36;
    static constexpr std::size_t kSystem1Active = 0x37;
    static constexpr std::size_t kSystem1Fault = 0x38;
    static constexpr std::size_t kSystem2Active = 0x39;
    static constexpr std::size_t kSystem2Fault = 0x3A;
};

// BLEED page (7). Pressures in pascals, temperatures in degrees Celsius;
// valve fields are int status codes, flags are bytes set when non-zero.
struct SdBleedFields {
    static constexpr std::size_t kSide1DuctPressure = 52;  // float
    static constexpr std::size_t kSide2DuctPressure = 64;  // float
    static constexpr std::size_t kOutletPressure = 100;    // float
    static constexpr std::size_t kPack1 = 108;             // 16-byte pack record
    static constexpr std::size_t kPack2 = 124;
    static constexpr std::size_t kPackFlow = 4;            // float in the pack record
    static constexpr std::size_t kEngine1Bleed = 140;      // SdEngineBleedRecord
    static constexpr std::size_t kEngine2Bleed = 152;
    static constexpr std::size_t kEngine1BleedValve = 164;
    static constexpr std::size_t kEngine2BleedValve = 168;
    static constexpr std::size_t kEngine1HpValve = 172;
    static constexpr std::size_t kEngine2HpValve = 176;
    static constexpr std::size_t kApuValve = 180;
    static constexpr std::size_t kCrossBleedValve = 184;
    static constexpr std::size_t kPack1Valve = 188;
    static constexpr std::size_t kPack2Valve = 192;
    static constexpr std::size_t kRamAirValve = 196;
    static constexpr std::size_t kApuShown = 202;
    static constexpr std::size_t kGroundShown = 203;
    static constexpr std::size_t kEngine1Normal = 205;
    static constexpr std::size_t kEngine2Normal = 206;
    static constexpr std::size_t kAntiIce1Shown = 207;
    static constexpr std::size_t kAntiIce2Shown = 208;
};

// One engine's bleed record of the BLEED page.
struct SdEngineBleedRecord {
    float temperature;
    float pressure;
    unsigned char temperatureNormal;
    unsigned char pressureNormal;
    unsigned char spare[2];
};
static_assert(sizeof(SdEngineBleedRecord) == 12);

// CAB PRESS page (8): the fields the page reads itself (the outline reads
// the bytes of SdCabPressFields). Lengths in metres, speeds in m/s,
// pressures in pascals; value-status pairs are {float; int status}.
struct SdCabPressPageFields {
    static constexpr std::size_t kLandingElevation = 0; // float
    static constexpr std::size_t kCabinAltitude = 4;    // pair
    static constexpr std::size_t kCabinVs = 12;         // pair
    static constexpr std::size_t kDeltaP = 20;          // pair
    static constexpr std::size_t kStatus = 4;           // of a pair
    static constexpr std::size_t kLandingElevationManual = 29;
    static constexpr std::size_t kOutflowAuto = 32;     // int; 0 manual
    static constexpr std::size_t kForwardOutflow = 36;  // float, fraction open
    static constexpr std::size_t kAftOutflow = 40;      // float, fraction open
    static constexpr std::size_t kPack1Flowing = 44;
    static constexpr std::size_t kPack2Flowing = 45;
};

// COND page (14). Temperatures in degrees Celsius; valve fields are int
// codes, the rest bytes set when non-zero.
struct SdCondFields {
    static constexpr std::size_t kCabinTemperatures = 0;   // float x 4: cockpit, forward, mid, aft
    static constexpr std::size_t kForwardCargoTemperature = 16;
    static constexpr std::size_t kBulkCargoTemperature = 20;
    static constexpr std::size_t kIndicators = 28;         // 9 records of two floats
    static constexpr std::size_t kIndicatorStride = 8;
    static constexpr std::size_t kIndicatorCount = 9;      // zones 0-6, forward cargo, bulk cargo
    static constexpr std::size_t kDuctTemperature = 0;     // in an indicator record
    static constexpr std::size_t kTrimValve = 4;           // 0-100, in an indicator record
    static constexpr std::size_t kHotAir1Normal = 109;
    static constexpr std::size_t kHotAir2Normal = 121;
    static constexpr std::size_t kHotAirValve1 = 124;
    static constexpr std::size_t kHotAirValve2 = 128;
    static constexpr std::size_t kManifoldValve = 132;
    static constexpr std::size_t kLowerManifold = 139;
    static constexpr std::size_t kUpperManifold = 140;
    static constexpr std::size_t kColdAirNormal = 141;
    static constexpr std::size_t kColdValveAcross = 142;
    static constexpr std::size_t kColdValveDiagonal = 143;
};

// CRUISE page (20). Pairs are {float value; int status}; fuel used in kg,
// lengths in metres, speeds in m/s, pressures in pascals, temperatures in
// degrees Celsius.
struct SdCruiseFields {
    static constexpr std::size_t kN3Shown = 0;          // byte
    static constexpr std::size_t kFuelUsed1 = 4;
    static constexpr std::size_t kFuelUsed2 = 12;
    static constexpr std::size_t kOil1 = 20;
    static constexpr std::size_t kOil2 = 44;
    static constexpr std::size_t kVibration1 = 68;      // N1, N2, N3 pairs
    static constexpr std::size_t kVibration2 = 92;      // N1, N2, N3 pairs
    static constexpr std::size_t kShaftStride = 8;
    static constexpr std::size_t kZoneTemperatures = 116; // float x 6
    static constexpr std::size_t kZoneCount = 6;
    static constexpr std::size_t kLandingElevation = 144; // float
    static constexpr std::size_t kCabinAltitude = 148;
    static constexpr std::size_t kCabinVs = 156;
    static constexpr std::size_t kDeltaP = 164;
    static constexpr std::size_t kStatus = 4;           // of a pair
    static constexpr std::size_t kLandingElevationManual = 173;
    static constexpr std::size_t kCabinVsArrow = 176;   // int; 0 gauge
};

// ELEC AC page: the generator and IDG records (shared with the A320 ELEC
// page) and the page's own fields. A byte is set when non-zero.
struct ElecGeneratorRecordFields {
    static constexpr std::size_t kSize = 32;
    static constexpr std::size_t kVoltsNormal = 0;
    static constexpr std::size_t kVolts = 4;          // float, V
    static constexpr std::size_t kLoadNormal = 8;
    static constexpr std::size_t kLoad = 12;          // float, percent
    static constexpr std::size_t kFrequencyNormal = 16;
    static constexpr std::size_t kFrequency = 20;     // float, Hz
    static constexpr std::size_t kGeneratorOff = 28;
    static constexpr std::size_t kTitleNormal = 29;
};

struct IdgRecordFields {
    static constexpr std::size_t kSize = 16;
    static constexpr std::size_t kOutletTemperature = 0; // float, degrees C
    static constexpr std::size_t kTemperatureRise = 4;   // float, degrees C
    static constexpr std::size_t kNumberNormal = 8;
    static constexpr std::size_t kLabelNormal = 9;
    static constexpr std::size_t kLowPressure = 10;
    static constexpr std::size_t kOverTemperature = 11;
    static constexpr std::size_t kDisconnected = 12;
};

struct SdElecAcFields {
    static constexpr std::size_t kContactors = 0; // uint16
    static constexpr std::size_t kAc1Powered = 2;
    static constexpr std::size_t kAc2Powered = 3;
    static constexpr std::size_t kAcEssPowered = 6;
    static constexpr std::size_t kApuGenOnLine = 17;
    static constexpr std::size_t kExtAOnLine = 18;
    static constexpr std::size_t kExtBOnLine = 19;
    static constexpr std::size_t kExtAShown = 20;
    static constexpr std::size_t kExtBShown = 21;
    static constexpr std::size_t kGalleyPartialShed = 23;
    static constexpr std::size_t kCommercialOff = 24;
    static constexpr std::size_t kTrFaultColour = 25;
    static constexpr std::size_t kStatInvOn = 26;
    static constexpr std::size_t kAcEssShed = 27;
    static constexpr std::size_t kLandRecovery = 28;
    static constexpr std::size_t kEmerGenNormal = 29;
    static constexpr std::size_t kGenerators = 32; // GEN 1, GEN 2, APU GEN records
    static constexpr std::size_t kIdgs = 128;      // IDG 1 and IDG 2 records
};
static_assert(SdElecAcFields::kIdgs + 2 * IdgRecordFields::kSize <= kGsSdDataBlockSize);

// ELEC DC page. A byte is set when non-zero.
struct SdElecDcFields {
    static constexpr std::size_t kBat1Charging = 0;
    static constexpr std::size_t kBat2Charging = 1;
    static constexpr std::size_t kContactors = 4; // uint16
    static constexpr std::size_t kAc1Powered = 6;
    static constexpr std::size_t kAc2Powered = 7;
    static constexpr std::size_t kDc1Powered = 8;
    static constexpr std::size_t kDc2Powered = 9;
    static constexpr std::size_t kDcEssPowered = 12;
    static constexpr std::size_t kDcBatPowered = 14;
    static constexpr std::size_t kDcApuPowered = 15;
    static constexpr std::size_t kBatteries = 16;  // BAT 1, BAT 2, APU battery records
    static constexpr std::size_t kTrs = 64;        // TR 1, TR 2, ESS TR, APU TR records
    static constexpr std::size_t kDcEssShed = 130;
    static constexpr std::size_t kLandRecovery = 131;
    static constexpr std::size_t kStatInvOn = 132;
};

// A battery or TR record of the ELEC DC page.
struct DcBoxRecordFields {
    static constexpr std::size_t kSize = 16;
    static constexpr std::size_t kVolts = 0;         // float, V
    static constexpr std::size_t kCode = 4;          // int: battery off code, TR volts status
    static constexpr std::size_t kCurrent = 8;       // float, A
    static constexpr std::size_t kCurrentStatus = 12; // int
};
static_assert(SdElecDcFields::kTrs + 4 * DcBoxRecordFields::kSize <= SdElecDcFields::kDcEssShed);

// HYD page: two engine-number flags and four system records (GREEN left,
// BLUE, YELLOW, GREEN right); the page reads a record's pressure itself,
// the system column the rest.
struct SdHydFields {
    static constexpr std::size_t kEngine1NumberNormal = 0;
    static constexpr std::size_t kEngine2NumberNormal = 1;
    static constexpr std::size_t kSystems = 4;
    static constexpr std::size_t kSystemCount = 4;
};

struct HydSystemRecordFields {
    static constexpr std::size_t kSize = 28;
    static constexpr std::size_t kPressurised = 0;
    static constexpr std::size_t kElecPumpRunning = 1;
    static constexpr std::size_t kElecPumpNormal = 2;
    static constexpr std::size_t kEnginePumpOn = 3;
    static constexpr std::size_t kEnginePumpLowPressure = 4;
    static constexpr std::size_t kFireValveOpen = 5;
    static constexpr std::size_t kReservoirAirNormal = 6;
    static constexpr std::size_t kReservoirOverheat = 7;
    static constexpr std::size_t kReservoirLineNormal = 8;
    static constexpr std::size_t kPumpToValveLineNormal = 9;
    static constexpr std::size_t kSupplyLineNormal = 10; // the line above the engine pump
    static constexpr std::size_t kPressure = 12;       // float, bar
    static constexpr std::size_t kPressureStatus = 16; // int
    static constexpr std::size_t kLevel = 20;          // float, percent of the gauge
    static constexpr std::size_t kLevelStatus = 24;    // int
};
static_assert(SdHydFields::kSystems + SdHydFields::kSystemCount * HydSystemRecordFields::kSize <= kGsSdDataBlockSize);

// C/B page: ten tripped-breaker records; an empty name marks an empty record.
struct SdCbFields {
    static constexpr std::size_t kLines = 0;
    static constexpr std::size_t kLineCount = 10;
    static constexpr std::size_t kLineSize = 40;
    static constexpr std::size_t kName = 0;          // char[24]
    static constexpr std::size_t kNameSize = 24;
    static constexpr std::size_t kSecondText = 24;   // char[16]
    static constexpr std::size_t kSecondTextSize = 16;
};
static_assert(SdCbFields::kLines + SdCbFields::kLineCount * SdCbFields::kLineSize <= kGsSdDataBlockSize);

// DOOR page (A330). A byte is set when non-zero.
struct SdDoorFields {
    static constexpr std::size_t kCabinVerticalSpeed = 0; // double, m/s
    static constexpr std::size_t kOxygenPressure = 8;     // float, Pa
    static constexpr std::size_t kOxygenStatus = 12;      // int
    static constexpr std::size_t kDoorOpen = 16;          // byte per door
    static constexpr std::size_t kSlideArmed = 28;        // byte per door
    static constexpr std::size_t kDoorCount = 12;
    static constexpr std::size_t kVerticalSpeedHidden = 40;
    static constexpr std::size_t kOxygenStyle = 41;
};
