// Pixel arithmetic on host values; the float-to-int conversions and shown
// values underneath live in foundation/ShownValue.h.
#pragma once

#include "foundation/ShownValue.h"

#include <climits>
#include <cmath>

// The form for callers that add 0.5 before truncating.
constexpr int SaturateToIntRounded(double x)
{
    return SaturateToInt(x + 0.5);
}

// Distance from one pixel value to another that cannot overflow.
constexpr int SaturatingSpan(int from, int to)
{
    const long long d = static_cast<long long>(to) - from;
    return d > INT_MAX ? INT_MAX : (d < INT_MIN ? INT_MIN : static_cast<int>(d));
}

// Sum of two pixel values that cannot overflow.
// (length x percent) / 100 in integers, truncated, for any length.
constexpr int PercentOf(int length, int percent)
{
    return static_cast<int>(static_cast<long long>(length) * percent / 100);
}

constexpr int SaturatingAdd(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) {
        return INT_MAX;
    }
    if (sum < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(sum);
}
