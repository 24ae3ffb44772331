// A320-family pitch direct law: stick to elevator with pitch-rate damping. A
// second object flies the autopilot's pitch demand.
#pragma once

#include "fcc/BaseClaw.h"

class A320_PitchDirect : public BaseClaw {
public:
    A320_PitchDirect();

    void Initialise() override;

    double Compute(bool autopilot, const A320PitchLawInputs& in);
    double GetTimer() const { return timer_; }

private:
    double directStickGain_ = 1.0;
    double autopilotGain_ = 0.2;
    double timer_ = 0.0;
};
