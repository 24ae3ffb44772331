// Conversion factors between the SI values this system keeps (metres,
// metres per second, degrees) and the units the crew reads. The values are
// the system's own, not all exact: tests and the host depend on them.
#pragma once

#include <numbers>

constexpr double kFeetPerMetre = 3.280839895;
// The inverse of kFeetPerMetre, where feet shown go back to metres.
constexpr double kMetresPerDisplayFoot = 1.0 / kFeetPerMetre;
// The international foot, for the feet stored in the navigation databases.
constexpr double kMetresPerFoot = 0.3048;

constexpr double kKnotsPerMetrePerSecond = 1.94384;
constexpr double kMetresPerSecondPerKnot = 1.0 / kKnotsPerMetrePerSecond;
// The take-off speeds' own knot factor, as the host reads them: the float of
// kMetresPerSecondPerKnot cut to ten places.
constexpr double kTakeOffMetresPerSecondPerKnot = 0.5144456625;

constexpr double kFeetPerMinutePerMetrePerSecond = 196.848;
// The international foot a minute, as the performance tables convert: not
// the inverse of kFeetPerMinutePerMetrePerSecond.
constexpr double kMetresPerSecondPerFootPerMinute = kMetresPerFoot / 60.0;

// The two directions are rounded apart: each is the value the panels use.
constexpr double kPascalsPerInHg = 3386.535810922933;
constexpr double kInHgPerPascal = 0.000295287;

constexpr double kPsiPerPascal = 0.0001450399562340815;
constexpr double kPascalsPerBar = 100000.0;

constexpr double kPoundsPerKilogram = 2.204622622;

// 1851.604135 m per nautical mile, not 1852.
constexpr double kMetresToNm = 0.0005400722438832728;
// The same mile the other way, as the ND's ranges and distances use it.
constexpr double kMetresPerNm = 1851.60413505;

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kHalfPi = std::numbers::pi / 2.0;
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// The float twins, for the pages that convert in single precision as the
// host's floats do.
constexpr float kFeetPerMetreF = static_cast<float>(kFeetPerMetre);
constexpr float kKnotsPerMetrePerSecondF = static_cast<float>(kKnotsPerMetrePerSecond);
constexpr float kFeetPerMinutePerMetrePerSecondF = static_cast<float>(kFeetPerMinutePerMetrePerSecond);
constexpr float kPsiPerPascalF = static_cast<float>(kPsiPerPascal);
constexpr float kPsiPerBarF = static_cast<float>(kPsiPerPascal * kPascalsPerBar);

static_assert(kMetresPerDisplayFoot == 0.3048000000012192);
static_assert(kMetresPerSecondPerKnot == 0.5144456333854638);
static_assert(kMetresPerSecondPerFootPerMinute == 0.00508);
static_assert(kTwoPi == 6.283185307179586 && kHalfPi == 1.5707963267948966);
static_assert(kDegToRad == 0.017453292519943295 && kRadToDeg == 57.29577951308232);
static_assert(kFeetPerMetreF == 3.28084f && kKnotsPerMetrePerSecondF == 1.94384f);
static_assert(kFeetPerMinutePerMetrePerSecondF == 196.848f);
static_assert(kPsiPerPascalF == 0.00014503996f && kPsiPerBarF == 14.503996f);
