// What a simulator host writes for the flight-management model, by name: the
// FMS input block's fields (lower case with hyphens, in the block's units)
// and the MCDU keys of a side's key record. The FMGC test harness and the
// test host's fmgs commands share them.
//
// Keys: L1..L6 and R1..R6 (line-select keys), SLEW-BACK, SLEW-FORWARD,
// NEXT-PAGE, KEY-16; mode keys DIR, PROG, PERF, INIT, F-PLN, SEC-F-PLN,
// RAD-NAV, FUEL-PRED, MCDU-MENU, AIRPORT, DATA; the two CLR bytes CLR-A
// (clears a message) and CLR-B (CLR as an entry).
#pragma once

#include "foundation/BlockAccess.h"
#include "shm/FmsInputBlock.h"
#include "shm/GenericSimLayout.h"
#include "shm/McduKeyRecord.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace fmgc_inputs {

// ---- FMS input block ----------------------------------------------------

enum class FieldType { Byte, UShort, Int, Float, Double };

struct FmsInputField {
    const char* name;
    std::size_t offset;  // in the block
    FieldType type;
    const char* unit;
};

#define FMGC_IRS_FIELDS(n, record)                                                                    \
    {"irs-" #n "-speed", offsetof(FmsInputRecord, record) + offsetof(FmsIrsRecord, speed), FieldType::Float, "m/s"}, \
    {"irs-" #n "-angle-a", offsetof(FmsInputRecord, record) + offsetof(FmsIrsRecord, angleA), FieldType::Float, "deg"}, \
    {"irs-" #n "-angle-b", offsetof(FmsInputRecord, record) + offsetof(FmsIrsRecord, angleB), FieldType::Float, "deg"}, \
    {"irs-" #n "-nav-valid", offsetof(FmsInputRecord, record) + offsetof(FmsIrsRecord, navValid), FieldType::Byte, ""}, \
    {"irs-" #n "-speed-valid", offsetof(FmsInputRecord, record) + offsetof(FmsIrsRecord, speedValid), FieldType::Byte, ""}, \
    {"irs-" #n "-angles-valid", offsetof(FmsInputRecord, record) + offsetof(FmsIrsRecord, anglesValid), FieldType::Byte, ""}, \
    {"irs-" #n "-aligning", offsetof(FmsInputRecord, record) + offsetof(FmsIrsRecord, aligning), FieldType::Byte, ""}

inline constexpr FmsInputField kFmsInputFields[] = {
    {"true-ref", offsetof(FmsInputRecord, trueRef), FieldType::Byte, ""},
    {"mcdu-power-0", offsetof(FmsInputRecord, mcduPower), FieldType::Byte, ""},
    {"mcdu-power-1", offsetof(FmsInputRecord, mcduPower) + 1, FieldType::Byte, ""},
    {"mcdu-display-0", offsetof(FmsInputRecord, mcduDisplay), FieldType::Byte, ""},
    {"mcdu-display-1", offsetof(FmsInputRecord, mcduDisplay) + 1, FieldType::Byte, ""},
    {"on-ground", offsetof(FmsInputRecord, onGround), FieldType::Byte, ""},
    {"time-of-day", offsetof(FmsInputRecord, timeOfDay), FieldType::Int, "s"},
    {"fuel-value", offsetof(FmsInputRecord, fuelValue), FieldType::Float, ""},
    {"fuel-flow", offsetof(FmsInputRecord, fuelFlow), FieldType::Float, "kg/h"},
    {"auto-tune-index-0", offsetof(FmsInputRecord, autoTuneIndex), FieldType::Int, ""},
    {"auto-tune-index-1", offsetof(FmsInputRecord, autoTuneIndex) + 4, FieldType::Int, ""},
    {"present-latitude", offsetof(FmsInputRecord, presentLatitude), FieldType::Double, "deg"},
    {"present-longitude", offsetof(FmsInputRecord, presentLongitude), FieldType::Double, "deg"},
    {"input-weight", offsetof(FmsInputRecord, inputWeight), FieldType::Double, "%"},
    {"host-gross-weight", offsetof(FmsInputRecord, hostGrossWeight), FieldType::Double, "kg"},
    {"phase-of-flight", offsetof(FmsInputRecord, phaseOfFlight), FieldType::Int, "0..8"},
    {"airspeed", offsetof(FmsInputRecord, airspeed), FieldType::Float, "m/s"},
    {"input-value-72", offsetof(FmsInputRecord, inputValue72), FieldType::Float, "deg"},
    {"ground-speed", offsetof(FmsInputRecord, groundSpeed), FieldType::Float, "m/s"},
    {"altitude", offsetof(FmsInputRecord, altitude), FieldType::Float, "m"},
    {"guidance-altitude", offsetof(FmsInputRecord, guidanceAltitude), FieldType::Float, "m"},
    {"host-wind-speed", offsetof(FmsInputRecord, hostWindSpeed), FieldType::Float, ""},
    {"host-wind-direction", offsetof(FmsInputRecord, hostWindDirection), FieldType::Float, "deg"},
    {"host-temperature", offsetof(FmsInputRecord, hostTemperature), FieldType::Float, "deg C"},
    {"vertical-speed", offsetof(FmsInputRecord, verticalSpeed), FieldType::Float, "m/s"},
    {"input-value-104", offsetof(FmsInputRecord, inputValue104), FieldType::Float, ""},
    {"input-value-108", offsetof(FmsInputRecord, inputValue108), FieldType::Float, ""},
    {"host-true-airspeed", offsetof(FmsInputRecord, hostTrueAirspeed), FieldType::Float, "m/s"},
    FMGC_IRS_FIELDS(0, sensorRecord0),
    FMGC_IRS_FIELDS(1, sensorRecord1),
    FMGC_IRS_FIELDS(2, sensorRecord2),
    {"fcu-altitude", offsetof(FmsInputRecord, fcuAltitude), FieldType::UShort, "100 ft"},
    {"input-value-244", offsetof(FmsInputRecord, inputValue244), FieldType::Float, ""},
    {"input-value-248", offsetof(FmsInputRecord, inputValue248), FieldType::Float, ""},
    {"guidance-byte-0", offsetof(FmsInputRecord, guidanceBytes), FieldType::Byte, ""},
    {"guidance-byte-1", offsetof(FmsInputRecord, guidanceBytes) + 1, FieldType::Byte, ""},
    {"guidance-byte-2", offsetof(FmsInputRecord, guidanceBytes) + 2, FieldType::Byte, ""},
    {"guidance-byte-3", offsetof(FmsInputRecord, guidanceBytes) + 3, FieldType::Byte, ""},
    {"guidance-byte-4", offsetof(FmsInputRecord, guidanceBytes) + 4, FieldType::Byte, ""},
    {"speed-source", offsetof(FmsInputRecord, speedSource), FieldType::Int, ""},
    {"lateral-mode", offsetof(FmsInputRecord, lateralMode), FieldType::Int, ""},
    {"input-byte-268", offsetof(FmsInputRecord, inputByte268), FieldType::Byte, ""},
    {"input-byte-270", offsetof(FmsInputRecord, inputByte270), FieldType::Byte, ""},
    {"input-byte-271", offsetof(FmsInputRecord, inputByte271), FieldType::Byte, ""},
    {"input-byte-272", offsetof(FmsInputRecord, inputByte272), FieldType::Byte, ""},
};

#undef FMGC_IRS_FIELDS

inline const FmsInputField* FindFmsInput(const std::string& name)
{
    for (const FmsInputField& f : kFmsInputFields) {
        if (name == f.name)
            return &f;
    }
    return nullptr;
}

// Integer fields take the value saturated to their range (a NaN as 0).
template <typename T>
T SaturatedInteger(double value)
{
    if (std::isnan(value))
        return 0;
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double high = static_cast<double>(std::numeric_limits<T>::max());
    return static_cast<T>(std::clamp(value, low, high));
}

// Writes the field into the GenericSim block at gs.
inline void WriteFmsInput(unsigned char* gs, const FmsInputField& field, double value)
{
    const std::size_t at = kGsFmsInputBlock + field.offset;
    switch (field.type) {
    case FieldType::Byte: WriteAt(gs, at, SaturatedInteger<std::uint8_t>(value)); break;
    case FieldType::UShort: WriteAt(gs, at, SaturatedInteger<std::uint16_t>(value)); break;
    case FieldType::Int: WriteAt(gs, at, SaturatedInteger<std::int32_t>(value)); break;
    case FieldType::Float: WriteAt(gs, at, static_cast<float>(value)); break;
    case FieldType::Double: WriteAt(gs, at, value); break;
    }
}

inline double ReadFmsInput(const unsigned char* gs, const FmsInputField& field)
{
    const std::size_t at = kGsFmsInputBlock + field.offset;
    switch (field.type) {
    case FieldType::Byte: return ReadAt<std::uint8_t>(gs, at);
    case FieldType::UShort: return ReadAt<std::uint16_t>(gs, at);
    case FieldType::Int: return ReadAt<std::int32_t>(gs, at);
    case FieldType::Float: return ReadAt<float>(gs, at);
    case FieldType::Double: return ReadAt<double>(gs, at);
    }
    return 0.0;
}

// ---- MCDU key records -----------------------------------------------------

// The key record of a side (0 or 1): the second set for the A320 fits 10..13
// the host may set, else the first (fits 7..9, the model's construction fit).
inline std::size_t KeyRecordOffset(const unsigned char* gs, int side)
{
    return McduKeyRecordOffset(ReadAt<std::int32_t>(gs, kGsAircraftOption), side);
}

// Which field of the key record a key is pressed in, and the value it takes
// there while held.
enum class KeyField { Key, ModeKey, ClrA, ClrB };

struct McduKey {
    const char* name;
    KeyField field;
    int value;
};

inline constexpr McduKey kMcduKeys[] = {
    {"L1", KeyField::Key, 1},           {"L2", KeyField::Key, 2},
    {"L3", KeyField::Key, 3},           {"L4", KeyField::Key, 4},
    {"L5", KeyField::Key, 5},           {"L6", KeyField::Key, 6},
    {"R1", KeyField::Key, 7},           {"R2", KeyField::Key, 8},
    {"R3", KeyField::Key, 9},           {"R4", KeyField::Key, 10},
    {"R5", KeyField::Key, 11},          {"R6", KeyField::Key, 12},
    {"SLEW-BACK", KeyField::Key, 13},   {"SLEW-FORWARD", KeyField::Key, 14},
    {"NEXT-PAGE", KeyField::Key, 15},   {"KEY-16", KeyField::Key, 16},
    {"DIR", KeyField::ModeKey, 1},      {"PROG", KeyField::ModeKey, 2},
    {"PERF", KeyField::ModeKey, 3},     {"INIT", KeyField::ModeKey, 4},
    {"F-PLN", KeyField::ModeKey, 5},    {"SEC-F-PLN", KeyField::ModeKey, 6},
    {"RAD-NAV", KeyField::ModeKey, 7},  {"FUEL-PRED", KeyField::ModeKey, 8},
    {"MCDU-MENU", KeyField::ModeKey, 9}, {"AIRPORT", KeyField::ModeKey, 10},
    {"DATA", KeyField::ModeKey, 11},    {"CLR-A", KeyField::ClrA, 1},
    {"CLR-B", KeyField::ClrB, 1},
};

inline const McduKey* FindMcduKey(const std::string& name)
{
    for (const McduKey& k : kMcduKeys) {
        if (name == k.name)
            return &k;
    }
    return nullptr;
}

// Holds the key down (or lets it go) in the side's key record.
inline void WriteKey(unsigned char* gs, int side, const McduKey& key, bool down)
{
    const std::size_t record = KeyRecordOffset(gs, side);
    const int value = down ? key.value : 0;
    switch (key.field) {
    case KeyField::Key: WriteAt<std::int32_t>(gs, record + kMcduKeyCode, value); break;
    case KeyField::ModeKey: WriteAt<std::int32_t>(gs, record + kMcduKeyModeKey, value); break;
    case KeyField::ClrA: WriteAt<std::uint8_t>(gs, record + kMcduKeyClrA, static_cast<std::uint8_t>(value)); break;
    case KeyField::ClrB: WriteAt<std::uint8_t>(gs, record + kMcduKeyClrB, static_cast<std::uint8_t>(value)); break;
    }
}

// The crew's scratchpad text, cut to 24 characters and terminated.
inline void WriteScratchpad(unsigned char* gs, int side, const std::string& text)
{
    char* field = TextAt(gs, KeyRecordOffset(gs, side) + kMcduKeyScratchpadText);
    std::memset(field, 0, kMcduKeyScratchpadTextSize);
    std::memcpy(field, text.data(), std::min(text.size(), kMcduKeyScratchpadTextSize - 1));
}

// The key record's byte that empties the screen's scratchpad while set.
inline void WriteClearScratchpad(unsigned char* gs, int side, bool set)
{
    WriteAt<std::uint8_t>(gs, KeyRecordOffset(gs, side) + kMcduKeyClearScratchpad, set ? 1 : 0);
}

}  // namespace fmgc_inputs
