// Small numeric helpers of the control laws, also used outside them. The
// clamps are in foundation/Limit.h.
#pragma once

// a when the duration is 0; otherwise (1 - k) x b + k x a with k = t / duration in 0..1.
double Blend(double a, double b, double t, double duration);
// t / duration in 0..1; 1 for a zero duration.
double FadeInFraction(double t, double duration);
// 1 minus the fade-in fraction; 1 for a zero duration.
double FadeOutFraction(double t, double duration);
// True when the 16-bit word and the mask share a bit.
bool BitTest(unsigned short word, unsigned short mask);
// True when lower <= x <= upper.
bool InRange(double lower, double x, double upper);
