// The FMS input block the host writes for the flight-management model (280
// bytes). The model copies it whole into each plan's record every frame and
// reads it through that copy; every value in it is the host's and unchecked.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::size_t kGsFmsInputBlock = 72648;

// The read part of one IRS record. The records start 40 bytes apart, and
// the third one's unread tail lies under the FCU fields that follow it.
struct FmsIrsRecord {
    unsigned char unused0[4];
    float speed;   // m/s
    float angleA;  // deg
    float angleB;  // deg
    std::uint8_t navValid;
    std::uint8_t speedValid;
    std::uint8_t anglesValid;
    std::uint8_t aligning;
};
static_assert(sizeof(FmsIrsRecord) == 20);
constexpr int kFmsIrsStride = 40;

struct FmsInputRecord {
    std::uint8_t trueRef;
    std::uint8_t mcduPower[2];
    std::uint8_t unused3;
    std::uint8_t mcduDisplay[2];
    std::uint8_t unused6[2];
    std::uint8_t onGround;
    std::uint8_t unused9[3];
    std::int32_t timeOfDay;  // s
    float fuelValue;
    float fuelFlow;  // kg/h
    std::int32_t autoTuneIndex[2];
    double presentLatitude;
    double presentLongitude;
    double inputWeight;
    double hostGrossWeight;
    std::int32_t phaseOfFlight;  // 0..8
    float airspeed;
    float inputValue72;
    float groundSpeed;
    float altitude;
    float guidanceAltitude;
    float hostWindSpeed;
    float hostWindDirection;
    float hostTemperature;
    float verticalSpeed;
    float inputValue104;
    float inputValue108;
    float hostTrueAirspeed;
    unsigned char unused116[20];
    FmsIrsRecord sensorRecord0;
    unsigned char unused156[20];
    FmsIrsRecord sensorRecord1;
    unsigned char unused196[20];
    FmsIrsRecord sensorRecord2;
    unsigned char unused236[4];
    std::uint16_t fcuAltitude;  // hundreds of feet
    std::uint16_t unused242;
    float inputValue244;  // FCU Mach
    float inputValue248;  // FCU speed, m/s
    std::uint8_t guidanceBytes[5];  // [kFmsFcuSpeedManagedByte]: FCU speed managed
    std::uint8_t unused257[3];
    std::int32_t speedSource;
    std::int32_t lateralMode;
    std::uint8_t inputByte268;
    std::uint8_t unused269;
    std::uint8_t inputByte270;
    std::uint8_t inputByte271;
    std::uint8_t inputByte272;
    std::uint8_t unused273[7];
};

// RADIO NAV inhibit byte of MCDU side 0 or 1 (inputByte271, inputByte272):
// while set that side's radio tuning is not shown.
inline std::uint8_t RadioNavInhibit(const FmsInputRecord& in, int side)
{
    return side == 0 ? in.inputByte271 : in.inputByte272;
}

// The FCU values of the input block, by the names the PERF pages use.
constexpr int kFmsFcuSpeedManagedByte = 1;  // index into guidanceBytes

static_assert(sizeof(FmsInputRecord) == 280);
static_assert(offsetof(FmsInputRecord, onGround) == 8);
static_assert(offsetof(FmsInputRecord, timeOfDay) == 12);
static_assert(offsetof(FmsInputRecord, autoTuneIndex) == 24);
static_assert(offsetof(FmsInputRecord, presentLatitude) == 32);
static_assert(offsetof(FmsInputRecord, presentLongitude) == 40);
static_assert(offsetof(FmsInputRecord, phaseOfFlight) == 64);
static_assert(offsetof(FmsInputRecord, groundSpeed) == 76);
static_assert(offsetof(FmsInputRecord, hostWindSpeed) == 88);
static_assert(offsetof(FmsInputRecord, hostTrueAirspeed) == 112);
static_assert(offsetof(FmsInputRecord, sensorRecord0) == 136);
static_assert(offsetof(FmsInputRecord, sensorRecord1) == 136 + kFmsIrsStride);
static_assert(offsetof(FmsInputRecord, sensorRecord2) == 136 + 2 * kFmsIrsStride);
static_assert(offsetof(FmsInputRecord, fcuAltitude) == 240);
static_assert(offsetof(FmsInputRecord, guidanceBytes) == 252);
static_assert(offsetof(FmsInputRecord, speedSource) == 260);
static_assert(offsetof(FmsInputRecord, lateralMode) == 264);
static_assert(offsetof(FmsInputRecord, inputByte272) == 272);

// The whole IRS record as the navigation-sensor pages read it: its position
// lies in the 16 bytes before each record's read part.
struct FmsIrsFullRecord {
    double latitude;   // deg
    double longitude;  // deg
    float trueHeading;  // deg, -180..180
    float groundSpeed;  // m/s
    float trueTrack;    // deg, -180..180
    unsigned char spare[4];
    std::uint8_t positionValid;
    std::uint8_t irsValid;
    std::uint8_t trackValid;
    std::uint8_t aligning;
    unsigned char unused[4];
};
static_assert(sizeof(FmsIrsFullRecord) == kFmsIrsStride);
constexpr std::size_t kFmsIrsFullRecordOffset = offsetof(FmsInputRecord, sensorRecord0) - 16;
constexpr int kFmsIrsCount = 3;
static_assert(kFmsIrsFullRecordOffset + kFmsIrsCount * kFmsIrsStride <= sizeof(FmsInputRecord));
static_assert(offsetof(FmsIrsFullRecord, groundSpeed) == 16 + offsetof(FmsIrsRecord, speed));
static_assert(offsetof(FmsIrsFullRecord, positionValid) == 16 + offsetof(FmsIrsRecord, navValid));
