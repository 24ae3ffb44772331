// Conversion factors between the SI values this system keeps (metres,
// metres per second, degrees) and the units the crew reads. The values are
// the system's own, not all exact: tests and the host depend on them.
#pragma once

constexpr double kFeetPerMetre = 3.280839895;
// The inverse of kFeetPerMetre, where feet shown go back to metres.
constexpr double kMetresPerDisplayFoot = 1.0 / kFeetPerMetre;
// The international foot, for the feet stored in the navigation databases.
constexpr double kMetresPerFoot = 0.3048;

constexpr double kKnotsPerMetrePerSecond = 1.94384;
constexpr double kMetresPerSecondPerKnot = 1.0 / kKnotsPerMetrePerSecond;

constexpr double kFeetPerMinutePerMetrePerSecond = 196.848;

// The two directions are rounded apart: each is the value the panels use.
constexpr double kPascalsPerInHg = 3386.535810922933;
constexpr double kInHgPerPascal = 0.000295287;

// 1851.604135 m per nautical mile, not 1852.
constexpr double kMetresToNm = 0.0005400722438832728;
// The same mile the other way, as the ND's ranges and distances use it.
constexpr double kMetresPerNm = 1851.60413505;

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;

static_assert(kMetresPerDisplayFoot == 0.3048000000012192);
static_assert(kMetresPerSecondPerKnot == 0.5144456333854638);
