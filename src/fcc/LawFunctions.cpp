/*
 * Stateless interpolation, fade and test helpers; the zero-duration cases are handled before any
 * division.
 */
#include "fcc/LawFunctions.h"

#include "foundation/Limit.h"

double Blend(double a, double b, double t, double duration)
{
    // Otherwise b fades into a: with a = 10, b = 0, t = 0.25 and duration 1, the result is 2.5.
    if (duration == 0.0)
        return a;
    const double k = Limit(0.0, t / duration, 1.0);
    return (1.0 - k) * b + k * a;
}

double FadeInFraction(double t, double duration)
{
    if (duration == 0.0)
        return 1.0;
    return Limit(0.0, t, duration) / duration;
}

double FadeOutFraction(double t, double duration)
{
    if (duration == 0.0)
        return 1.0;
    return 1.0 - FadeInFraction(t, duration);
}

bool BitTest(unsigned short word, unsigned short mask)
{
    return (word & mask) != 0;
}

bool InRange(double lower, double x, double upper)
{
    return lower <= x && x <= upper;
}
