// A320-family pitch normal law: a load demand from the stick, bounded by the
// alpha and overspeed protections, attitude hold at neutral stick and
// pitch-rate damping. A second object serves as the flare law.
#pragma once

#include "fcc/A320_PitchLaw.h"

class A320_PitchNormal : public A320_PitchLaw {
public:
    A320_PitchNormal();

    // Elevator command in degrees, nose-up demand negative, not limited.
    double Compute(const A320PitchLawInputs& in);
    // The flare law: the attitude target follows the reference above 30 ft
    // and decays towards 2 degrees below it.
    double ComputeFlare(double reference, double radioAltitude, const A320PitchLawInputs& in);
};
