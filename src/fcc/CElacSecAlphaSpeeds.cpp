// Characteristic low speeds of the A320 family from the table of stall
// speeds by configuration angle and weight.
#include "fcc/CElacSec.h"

#include "foundation/Limit.h"
#include "foundation/Table.h"
#include "foundation/Units.h"
#include "shm/ElacSecBlock.h"
#include "shm/FccBlock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaultWeight = 60000.0;  // kg, when a weight is not a number

// Configuration angle (deg) across, weight (t) down; knots.
const double kAngles[] = {0.0, 10.0, 15.0, 20.0, 40.0};
const double kWeights[] = {30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0};
// Each row holds the five angles for one entry of kWeights, so 60 t at 15 deg reads 115 knots.
const double kStallSpeeds[] = {
    88.0,  80.0,  75.0,  69.0,  64.0,   //
    106.0, 100.0, 95.0,  90.0,  85.0,   //
    116.0, 110.0, 105.0, 101.0, 95.0,   //
    130.0, 120.0, 115.0, 110.0, 105.0,  //
    140.0, 125.0, 120.0, 117.0, 112.0,  //
    160.0, 135.0, 130.0, 126.0, 120.0,  //
    190.0, 145.0, 140.0, 135.0, 130.0,  //
};
// The counts are written by hand and must follow the arrays: 5 angles by 7 weights gives the 35
// stall speeds.
const TableAxis kAngleAxis = {kAngles, 5};
const TableAxis kWeightAxis = {kWeights, 7};
const TableAxis kStallSpeedValues = {kStallSpeeds, 35};

// Altitude (ft) to the stall-speed increment.
const double kAltitudes[] = {0.0, 10000.0, 20000.0, 30000.0, 35000.0, 40000.0};
const double kAltitudeIncrements[] = {0.0, 5.0, 18.0, 28.0, 29.0, 29.0};
const TableAxis kAltitudeAxis = {kAltitudes, 6};
const TableAxis kAltitudeValues = {kAltitudeIncrements, 6};

} // namespace

// Marks the speeds as not computed with -1 and rebuilds both tables. Until it has run,
// LookupAlphaSpeed returns 0 and StallSpeed adds no altitude increment.
void CElacSec::ResetAlphaSpeeds()
{
    alphaSpeeds_.normalVls = alphaSpeeds_.reserved1 = alphaSpeeds_.alternateVls = alphaSpeeds_.reserved2 = -1.0;
    alphaSpeeds_.stall110 = alphaSpeeds_.reserved3 = alphaSpeeds_.normalStall = alphaSpeeds_.reserved4 = -1.0;
    alphaSpeeds_.alternateStall = alphaSpeeds_.reserved5 = -1.0;
    alphaSpeeds_.computed = false;
    // The old pair goes before the new one is built.
    DeleteAlphaSpeedTables();
    alphaSpeedTable_ = std::make_unique<Table>(&kAngleAxis, &kWeightAxis, &kStallSpeedValues);
    altitudeTable_ = std::make_unique<Table>(&kAltitudeAxis, &kAltitudeValues);
}

void CElacSec::DeleteAlphaSpeedTables()
{
    alphaSpeedTable_.reset();
    altitudeTable_.reset();
}

// Takes kilograms but looks up in tonnes, and converts the table's knots to m/s: 10 deg and 60000
// kg read 120 knots and return about 61.7. A non-finite angle counts as 0 deg.
double CElacSec::LookupAlphaSpeed(double angle, double weightKg)
{
    if (!alphaSpeedTable_)
        return 0.0;
    const double x = std::isfinite(angle) ? angle : 0.0;
    const double y = std::isfinite(weightKg) ? weightKg : kDefaultWeight;
    return alphaSpeedTable_->Lookup2D(x, y / 1000.0) * kMetresPerSecondPerKnot;
}

// Besides returning the angle it refreshes vlsFactor_ and sets the computed flag, so it has to run
// before vlsFactor_ is used.
double CElacSec::GetConfigurationAngle()
{
    // Half the slat angle is the floor for the angle in configurations 2 to 5: slats at 22 with
    // flaps at 0 give 11 deg.
    const double a = std::max(slatAngle_ * 0.5, 0.0);
    alphaSpeeds_.computed = true;
    double angle = 0.0;
    switch (configuration_) {
    case 2:
        angle = Limit(a, std::max(flapAngle_, a), maxFlapAngle_);
        break;
    case 3:
    case 4:
    case 5:
        angle = Limit(a, flapAngle_, maxFlapAngle_);
        break;
    default:
        angle = 0.0;
        break;
    }
    // With the default limits the factor is 1.13 up to about 6.5 deg and 1.23 from just above 7
    // deg; 7 deg itself gives 1.225.
    vlsFactor_ = Limit(vlsFactorMin_, angle * 0.175, vlsFactorMax_);
    return angle;
}

double CElacSec::StallSpeed(double angle)
{
    const double altitudeFeet = HostDouble(kGsHostAltitude) * kFeetPerMetre;
    // The table's increment is added as it stands.
    const double altitude = altitudeTable_ ? altitudeTable_->Lookup(altitudeFeet) : 0.0;
    const double s1 = HostDouble(kGsSurfaceSpeedIncrementA);
    const double s2 = HostDouble(kGsSurfaceSpeedIncrementB);
    // Both increments must be non-zero to count, so 4 and 6 add 1.0 while 4 and 0 add nothing.
    const double surface = (s1 != 0.0 && s2 != 0.0) ? (s1 + s2) * 0.1 : 0.0;
    return LookupAlphaSpeed(angle, HostDouble(kGsHostGrossMass, kDefaultWeight)) + altitude + surface;
}

// The nested call settles vlsFactor_ before the products below use it. A stall speed of 60 m/s
// gives a stall110 of 66 and, at the factor 1.13, a Vls of 67.8.
double CElacSec::ComputeNormalAlphaSpeeds()
{
    const double stall = StallSpeed(GetConfigurationAngle());
    alphaSpeeds_.reserved4 = alphaSpeeds_.reserved3 = alphaSpeeds_.reserved1 = 0.0;
    alphaSpeeds_.normalStall = stall;
    alphaSpeeds_.stall110 = stall * stallFactor_;
    alphaSpeeds_.normalVls = stall * vlsFactor_;
    return stall;
}

// The 1.04 margin carries into both derived speeds: 60 m/s gives an alternate stall of 62.4 and a
// stall110 of 68.64. The return value stays the unraised 60.
double CElacSec::ComputeAlternateAlphaSpeeds()
{
    const double stall = StallSpeed(GetConfigurationAngle());
    alphaSpeeds_.reserved2 = 0.0;
    alphaSpeeds_.alternateStall = stall * 1.04;
    alphaSpeeds_.alternateVls = alphaSpeeds_.alternateStall * vlsFactor_;
    alphaSpeeds_.stall110 = alphaSpeeds_.alternateStall * stallFactor_;
    return stall;
}

double CElacSec::ComputeAlphaSpeeds()
{
    // Each branch writes stall110 but otherwise only its own law's speeds, so the other law's
    // fields keep their earlier values.
    activeStall_ = pitchLaw_ == kLawNormal ? ComputeNormalAlphaSpeeds() : ComputeAlternateAlphaSpeeds();
    return activeStall_;
}
