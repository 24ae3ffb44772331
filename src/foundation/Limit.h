// Clamp functions (minimum, value, maximum) and two small signal elements.
#pragma once

// The maximum is tested first: with min above max, a value at or above max gives max.
float Limit(float min, float value, float max);
double Limit(double min, double value, double max);
double Limit(double min, float value, double max);
double Limit(float min, double value, double max);
int LimitInt(int min, int value, int max);

// Play element: the output follows the input only once it has crossed the dead band.
struct BacklashState {
    double width = 0.0;
    double gain = 1.0;
    double previousInput = 0.0;
    double output = 0.0;
    double lowerEdge = 0.0;
    double upperEdge = 0.0;
    int state = 1;
};
double Backlash(double input, BacklashState& state);

struct RateLimits {
    double upRate = 0.0;   // units per second, positive
    double downRate = 0.0; // units per second, negative
    double dt = 0.0;       // seconds
};
double RateLimit(double target, double previous, const RateLimits& limits);

// Magnitude of x (-0 stays -0).
double AbsValue(double x);
// upper when x >= upper, else lower when x <= lower, else x.
double LimitValue(double x, double upper, double lower);
