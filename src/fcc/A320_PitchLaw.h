// Shared body of the A320-family pitch normal and alternate laws. They hold
// the same gains and filters and differ in their attitude limits and in how
// the protections bound the load demand.
#pragma once

#include "fcc/BaseClaw.h"

// Pitch attitude limits of a law, degrees.
struct PitchAttitudeLimits {
    double maximum;
    double minimum;
};

class A320_PitchLaw : public BaseClaw {
public:
    void Initialise() override;

protected:
    // The stick of the cycle with the protections' bounds on its demand.
    struct StickDemand {
        double deflection; // deadbanded
        double upper;      // from SetProtectionData
        double lower;      // the input's lower limit, -1000 when not finite
    };

    explicit A320_PitchLaw(PitchAttitudeLimits limits);

    // Takes the cycle's state and protection data.
    StickDemand BeginCycle(const A320PitchLawInputs& in);
    // Elevator command in degrees for the bounded demand, nose-up negative;
    // the attitude hold and integrator follow the unbounded load.
    double Command(const A320PitchLawInputs& in, double load, double demand);

private:
    PitchAttitudeLimits limits_;
};
