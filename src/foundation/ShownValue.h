// Host values (floats and doubles) become ints and shown numbers here, in
// every layer: a NaN or an out-of-range value must never reach a plain
// float-to-int conversion, whose result would be undefined.
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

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

// A host value that is no number (NaN, an infinity) counts as 0.
inline double FiniteOrZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

// A 16-bit host word: held at 0..65535 instead of wrapping.
constexpr std::uint16_t ClampToWord(int x)
{
    return static_cast<std::uint16_t>(x < 0 ? 0 : x > 65535 ? 65535 : x);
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
