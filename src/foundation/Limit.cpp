#include "foundation/Limit.h"

float Limit(float min, float value, float max)
{
    if (value >= max)
        return max;
    if (value >= min)
        return value;
    return min;
}

double Limit(double min, double value, double max)
{
    if (value >= max)
        return max;
    if (value >= min)
        return value;
    return min;
}

double Limit(double min, float value, double max)
{
    return Limit(min, static_cast<double>(value), max);
}

double Limit(float min, double value, double max)
{
    return Limit(static_cast<double>(min), value, max);
}

int LimitInt(int min, int value, int max)
{
    return static_cast<int>(Limit(static_cast<double>(min), static_cast<double>(value), static_cast<double>(max)));
}

double Backlash(double input, BacklashState& s)
{
    switch (s.state) {
    case 0:
        if (input < s.lowerEdge)
            s.state = 2;
        if (input > s.upperEdge)
            s.state = 3;
        break;
    case 1:
        if (input > s.upperEdge)
            s.state = 3;
        if (input < s.lowerEdge)
            s.state = 2;
        break;
    case 2:
        if (input > s.previousInput)
            s.state = 1;
        s.lowerEdge = input;
        s.upperEdge = input + s.width;
        s.output = (input + s.width / 2.0) * s.gain;
        break;
    case 3:
        if (input < s.previousInput)
            s.state = 0;
        s.upperEdge = input;
        s.lowerEdge = input - s.width;
        s.output = (input - s.width / 2.0) * s.gain;
        break;
    default:
        s.state = 1;
        break;
    }
    s.previousInput = input;
    return s.output;
}

double RateLimit(double target, double previous, const RateLimits& limits)
{
    if (limits.dt == 0.0)
        return 0.0;
    if (target > previous) {
        double step = limits.upRate * limits.dt;
        return target - previous > step ? previous + step : target;
    }
    double step = limits.downRate * limits.dt;
    return target - previous < step ? previous + step : target;
}

double AbsValue(double x)
{
    return x * (x < 0.0 ? -1.0 : 1.0);
}

double LimitValue(double x, double upper, double lower)
{
    if (x >= upper)
        return upper;
    if (x <= lower)
        return lower;
    return x;
}
