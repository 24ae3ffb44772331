// The acceleration-altitude lines of row 4 (THR RED/ACC on 5L, ENG OUT ACC
// on 5R), owned by PERF TAKE OFF (mode 0, over the origin) and PERF GO
// AROUND (mode 1, over the destination). The altitudes live in the plan
// record; they are held between 400 ft and 31,000 ft above the airport and
// move with it when a new city pair changes its elevation.
#pragma once

#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstdint>

struct AccelAltsLinks {
    RoutePageInterface* fmcBlock;
    std::uint8_t secondary;  // the owner is a SEC page
    GenericSimBlock* sharedMemory;
    std::int32_t side;
};

class CAccelAlts : public CMcduBasePage {
public:
    static constexpr int kTakeOffMode = 0;
    static constexpr int kGoAroundMode = 1;
    static constexpr double kDefaultHeight = 457.2;   // m, 1500 ft
    static constexpr double kLowerHeight = 121.92;    // m, 400 ft
    static constexpr double kUpperHeight = 9448.8;    // m, 31000 ft

    explicit CAccelAlts(int mode);

    // Binds the lines to the owner's plan record, block and side.
    bool Initialise(const AccelAltsLinks& links);
    // All three altitudes back to 1500 ft, none entered.
    void Reset() override;
    // One frame: the reference elevation, the entry of the key pressed, the limits.
    void Update(bool thrustReductionKey, bool engineOutKey, const char* scratchpadText);
    void ShowThrRedAcc();
    void ShowEngineOutAcc();

    int GetMode() const { return mode; }
    double GetLowerLimit() const { return lowerLimit; }
    double GetUpperLimit() const { return upperLimit; }
    // The three altitudes (m) and their entered flags; zeros before Initialise.
    double ThrustReduction() const;
    double Acceleration() const;
    double EngineOut() const;
    bool IsThrustReductionEntered() const;
    bool IsAccelerationEntered() const;
    bool IsEngineOutEntered() const;

private:
    void ReadThrRedAcc(const char* text);
    void ReadEngineOutAcc(const char* text);
    void ApplyLimits();

    std::int32_t mode;
    // The record: three altitudes and three entered flags, in the plan
    // record (the go-around flags are the page's own, the plan keeps none).
    double* altitude[3] = {};
    std::uint8_t* entered[3] = {};
    std::uint8_t ownEntered[3] = {};
    double lowerLimit = kLowerHeight;
    double upperLimit = kUpperHeight;
    double elevation = 0.0;
    double previousElevation = 0.0;
    std::uint8_t elevationChanged = 0;
};
