// Yaw law of the A330 flight control computer: the pedal demand plus a
// washed-out yaw damper, +-25 degrees of rudder.
#pragma once

#include "fcc/FccRecords.h"
#include "foundation/EngineeringFilter.h"

class YawCLaw {
public:
    YawCLaw();

    static void RegisterRevisions();

    void Initialise();
    double Compute(double demand, double timeStep, const FccAircraftState& state);
    void ResetFilter() { washout_.SetState(0.0); }

private:
    double timeStep_ = 0.0;
    double damperInput_ = 0.0;  // degrees
    double damperWashout_ = 0.0;
    double damperTerm_ = 0.0;
    EngineeringFilter washout_;
};
