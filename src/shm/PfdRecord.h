// One side's PFD record in the GenericSim block, written by the host. The
// host lays it out by offset: read fields with ReadAt/TextAt on raw.
// Floats are single precision; a status int follows its value (0 valid).
#pragma once

#include "shm/GenericSimLayout.h"

#include <cstddef>

// The tuned ILS station of a PFD record (PfdRecord::kStationData), as the
// station item reads it.
struct PfdStationRecord {
    static constexpr std::size_t kSize = 16;

    static constexpr std::size_t kReceived = 0;     // byte: 0 shows red "ILS" and "DME"
    static constexpr std::size_t kIdent = 1;        // char[5], no terminator needed
    static constexpr std::size_t kIdentSize = 5;
    static constexpr std::size_t kDmeDistance = 6;  // u16 hundredths of NM, 0 none
    static constexpr std::size_t kFrequency = 12;   // float MHz

    unsigned char raw[kSize];
};
static_assert(sizeof(PfdStationRecord) == PfdStationRecord::kSize);

struct PfdRecord {
    static constexpr std::size_t kSize = kGsPfdRecordSize;

    // Header shared by the display records.
    static constexpr std::size_t kUpdateFlag = kRecordUpdateFlag;
    static constexpr std::size_t kFormatShown = kRecordFormatShown;
    static constexpr std::size_t kPowerBits = kRecordPowerBits;

    static constexpr std::size_t kPitch = 16;               // float deg, status at 20
    static constexpr std::size_t kPitchStatus = 20;
    static constexpr std::size_t kRoll = 24;                // float deg, status at 28
    static constexpr std::size_t kRollStatus = 28;
    static constexpr std::size_t kHeading = 32;             // float deg, status at 36
    static constexpr std::size_t kHeadingStatus = 36;
    static constexpr std::size_t kAirspeed = 40;            // float m/s, status at 44
    static constexpr std::size_t kAirspeedStatus = 44;
    static constexpr std::size_t kAltitude = 48;            // float m, status at 52
    static constexpr std::size_t kAltitudeStatus = 52;
    static constexpr std::size_t kVerticalSpeed = 56;       // float m/s, status at 60
    static constexpr std::size_t kVerticalSpeedStatus = 60;
    static constexpr std::size_t kRadioAltitude = 64;       // float m, status at 68
    static constexpr std::size_t kRadioAltitudeStatus = 68;
    static constexpr std::size_t kTrendSpeed = 72;          // float m/s; int at 76 hides the arrow
    static constexpr std::size_t kTrendSpeedHidden = 76;
    static constexpr std::size_t kMach = 80;                // float, status at 84
    static constexpr std::size_t kMachStatus = 84;
    static constexpr std::size_t kHighSpeedLimit = 88;      // float m/s; int at 92 hides the band
    static constexpr std::size_t kHighSpeedHidden = 92;
    static constexpr std::size_t kLowSpeeds = 96;           // three floats m/s
    static constexpr std::size_t kLowSpeedA = kLowSpeeds;
    static constexpr std::size_t kLowSpeedC = kLowSpeeds + 4;
    static constexpr std::size_t kLowSpeedB = kLowSpeeds + 8;
    static constexpr std::size_t kFdPitch = 108;            // float
    static constexpr std::size_t kFdRoll = 112;             // float
    static constexpr std::size_t kFdYaw = 116;              // float
    static constexpr std::size_t kSideslip = 120;           // float
    static constexpr std::size_t kGroundElevation = 124;    // float m
    static constexpr std::size_t kMinimumAltitude = 128;    // float m
    static constexpr std::size_t kFdFlags = 140;            // u16
    static constexpr std::size_t kFlightPathAngle = 144;    // float deg
    static constexpr std::size_t kDrift = 148;              // float deg
    static constexpr std::size_t kFpvWanted = 152;          // byte
    static constexpr std::size_t kStationData = 156;        // PfdStationRecord, 156..171
    // Older names of bytes of the station record, from the record's first
    // table, which reads them otherwise; the station item reads them by
    // PfdStationRecord: the received byte and the ident from kStationIdent,
    // the DME distance (u16 hundredths of NM) at kStationFrequency and the
    // frequency (float MHz) at kDmeDistance.
    static constexpr std::size_t kStationIdent = kStationData;
    static constexpr std::size_t kStationIdentSize = 6;
    static constexpr std::size_t kStationFrequency = kStationData + PfdStationRecord::kDmeDistance;
    static constexpr std::size_t kCourse = 164;             // u16 deg
    static constexpr std::size_t kDmeDistance = kStationData + PfdStationRecord::kFrequency;

    const PfdStationRecord& Station() const { return *reinterpret_cast<const PfdStationRecord*>(raw + kStationData); }
    static constexpr std::size_t kBaroReference = 172;      // 4 chars
    static constexpr std::size_t kBaroReferenceSize = 4;
    static constexpr std::size_t kLowSpeedForm = 177;       // byte
    static constexpr std::size_t kLowSpeedBands = 178;      // byte
    static constexpr std::size_t kSpeedPhaseReset = 179;    // byte
    // The same byte, as the attitude indicator reads it: hides the flight-path vector.
    static constexpr std::size_t kNoFlightPath = kSpeedPhaseReset;
    static constexpr std::size_t kMetricAltitude = 180;     // byte
    static constexpr std::size_t kAltitudeFlash = 181;      // byte
    static constexpr std::size_t kDecisionHeight = 182;     // byte
    static constexpr std::size_t kRadioAltitudeAmber = 183; // byte
    static constexpr std::size_t kRadioAltitudeGreen = 184; // byte
    static constexpr std::size_t kMiddleMarker = 186;       // byte
    static constexpr std::size_t kOuterMarker = 187;        // byte
    static constexpr std::size_t kIlsLabel = 188;           // byte
    static constexpr std::size_t kApproachMode = 193;       // byte: 1, 2, 4 or 128
    static constexpr std::size_t kTrueHeading = 195;        // byte
    static constexpr std::size_t kManagedTarget1 = 196;     // u16
    static constexpr std::size_t kManagedTarget2 = 198;     // u16
    // The same two words, as the attitude indicator reads them: the sidestick
    // orders, 0..99 (111 and above: no order).
    static constexpr std::size_t kSidestickVertical = kManagedTarget1;
    static constexpr std::size_t kSidestickHorizontal = kManagedTarget2;
    static constexpr std::size_t kManagedTargetsShown = 200; // byte
    static constexpr std::size_t kSelectedMach = 202;       // u16 hundredths
    static constexpr std::size_t kSelectedSpeed = 206;      // u16 kt
    static constexpr std::size_t kSelectedSpeedValid = 208; // byte
    static constexpr std::size_t kSpeedTargetColour = 209;  // byte: 0 cyan, else magenta
    static constexpr std::size_t kSelectedAltitude = 210;   // u16 hundreds of ft
    static constexpr std::size_t kSelectedAltitudeColour = 213; // byte: 0 cyan, else magenta
    static constexpr std::size_t kSelectedHeading = 214;    // u16 deg
    static constexpr std::size_t kSelectedHeadingShown = 216; // byte
    static constexpr std::size_t kDeviation3 = 220;         // float, status at 224
    static constexpr std::size_t kDeviation3Status = 224;
    static constexpr std::size_t kVerticalDeviation = 228;  // float, status at 232
    static constexpr std::size_t kVerticalDeviationStatus = 232;
    static constexpr std::size_t kCharacteristicSpeeds = 236; // four floats m/s
    static constexpr std::size_t kCharacteristicSpeed1 = kCharacteristicSpeeds;
    static constexpr std::size_t kCharacteristicSpeed2 = kCharacteristicSpeeds + 4;
    static constexpr std::size_t kCharacteristicSpeed3 = kCharacteristicSpeeds + 8;
    static constexpr std::size_t kCharacteristicSpeed4 = kCharacteristicSpeeds + 12;
    static constexpr std::size_t kLateralDeviation = 252;   // float, status at 256
    static constexpr std::size_t kLateralDeviationStatus = 256;
    static constexpr std::size_t kVsFlags = 260;            // three bytes:
    static constexpr std::size_t kVsTcasLetters = kVsFlags;  //   letters shown
    static constexpr std::size_t kVsTargetMode = 261;       //   target bands instead of the masks
    static constexpr std::size_t kVsTargetSense = 262;      //   target direction
    static constexpr std::size_t kTargetVerticalSpeed = 264; // float m/s

    unsigned char raw[kSize];
};
static_assert(sizeof(PfdRecord) == PfdRecord::kSize);
static_assert(PfdRecord::kStationFrequency == 162 && PfdRecord::kDmeDistance == 168);
static_assert(PfdRecord::kStationData + PfdStationRecord::kSize == PfdRecord::kBaroReference);
