// A320-family pitch alternate law: the normal law without the attitude and
// pitch-rate factors, with or without the protections.
#pragma once

#include "fcc/BaseClaw.h"

class A320_PitchAlternate : public BaseClaw {
public:
    A320_PitchAlternate();

    void Initialise() override;

    double Compute(const A320PitchLawInputs& in, bool withoutProtection);
};
