// The host's standby-instrument record (GenericSim 73776): an aligned
// struct, as the host writes it.
#pragma once

#include <cstddef>

struct StandbyRecord {
    unsigned char spare0[2];
    unsigned char altimeterValid; // 0: red flag on the drum
    unsigned char attitudeValid;  // 0: red flag
    unsigned char spare4[4];
    double pitch;    // degrees, nose up positive
    double roll;     // degrees, right wing down positive
    double altitude; // metres
    double airspeed; // indicated, m/s
    int baroSetting; // shown as the integer it is
};
static_assert(offsetof(StandbyRecord, altimeterValid) == 2);
static_assert(offsetof(StandbyRecord, attitudeValid) == 3);
static_assert(offsetof(StandbyRecord, pitch) == 8);
static_assert(offsetof(StandbyRecord, roll) == 16);
static_assert(offsetof(StandbyRecord, altitude) == 24);
static_assert(offsetof(StandbyRecord, airspeed) == 32);
static_assert(offsetof(StandbyRecord, baroSetting) == 40);
