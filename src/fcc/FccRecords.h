// Records the A330 flight control computer exchanges with its owner and its
// laws. Units: degrees, degrees per second, metres per second, metres, seconds.
#pragma once

enum FccMode : int {
    kFccDirect = 0,
    kFccAlternate = 1,
    kFccNormal = 2,
    kFccUnpowered = 3,
    kFccInvalid = 4,
};

// Filled by the caller of Update every frame.
struct FccInputs {
    double stickPitch = 0.0;
    double stickRoll = 0.0;
    double pedal = 0.0;
    double autopilotPitch = 0.0;
    double autopilotRoll = 0.0;
    double autopilotYaw = 0.0;  // added to the pedal demand
    double autopilotMaxPitch = 0.0;
    double autopilotMinPitch = 0.0;
    bool powered = false;
    bool discreteFlag = false;  // sent as bit 1 of the discrete word
    bool spareFlag = false;
    bool autopilotEngaged = false;
    int requestedLaw = 2;  // 0 direct, 1 alternate, 4 invalid, any other value normal
};
static_assert(sizeof(FccInputs) == 72);

// What the three laws read, filled by the computer each cycle.
struct FccAircraftState {
    double pitchRate = 0.0;
    double yawRate = 0.0;
    double rollRate = 0.0;
    double airspeed = 0.0;  // calibrated
    double pitch = 0.0;
    double roll = 0.0;
    double spare = 0.0;
    double mach = 0.0;
    double yawDamperInput = 0.0;  // radians
};

// Characteristic speeds, m/s; the reserved ones are -1 until a law computes them.
struct FccAlphaSpeeds {
    double normalVls = 0.0;
    double reserved1 = -1.0;
    double alternateVls = 0.0;
    double reserved2 = -1.0;
    double stall110 = 0.0;  // 1.1 x stall speed
    double reserved3 = -1.0;
    double normalStall = 0.0;
    double reserved4 = -1.0;
    double alternateStall = 0.0;
    double reserved5 = -1.0;
    bool computed = false;
};
