// A320-family pitch alternate law: the normal law without the attitude and
// pitch-rate factors, with or without the protections.
#pragma once

#include "fcc/A320_PitchLaw.h"

class A320_PitchAlternate : public A320_PitchLaw {
public:
    A320_PitchAlternate();

    double Compute(const A320PitchLawInputs& in, bool withoutProtection);
};
