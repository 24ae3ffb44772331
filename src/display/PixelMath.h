// Host values (floats and doubles from shared memory) become pixel ints and
// shown numbers here and nowhere else: a NaN or an out-of-range value must
// never reach a plain float-to-int conversion, whose result would be
// undefined.
#pragma once

#include <climits>
#include <cmath>

// Truncates toward zero; NaN gives 0, values beyond the int range (the
// infinities included) give INT_MAX or INT_MIN.
constexpr int SaturateToInt(double x)
{
    if (x != x) {
        return 0;
    }
    // 2147483648.0 is exactly representable; anything at or above it overflows.
    if (x >= 2147483648.0) {
        return INT_MAX;
    }
    if (x <= -2147483649.0) {
        return INT_MIN;
    }
    return static_cast<int>(x);
}

// The form for callers that add 0.5 before truncating.
constexpr int SaturateToIntRounded(double x)
{
    return SaturateToInt(x + 0.5);
}

// A displayed number that is truncated takes a value a hair below the next
// whole step as that step: host values are floats and pass through unit
// conversions, so an exact 2,000 ft written in metres reads back as
// 1999.9999 ft and Mach 0.82 as 819.9999 thousandths. The value is given in
// units of the last digit shown (feet, tenths, thousandths of Mach); the
// tolerance, a hundredth of that digit, is far below what can be read.
constexpr double kShownValueTolerance = 0.01;

constexpr int TruncateShown(double value)
{
    return SaturateToInt(value < 0.0 ? value - kShownValueTolerance : value + kShownValueTolerance);
}

// Distance from one pixel value to another that cannot overflow.
constexpr int SaturatingSpan(int from, int to)
{
    const long long d = static_cast<long long>(to) - from;
    return d > INT_MAX ? INT_MAX : (d < INT_MIN ? INT_MIN : static_cast<int>(d));
}

// Sum of two pixel values that cannot overflow.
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
