// Characteristic low speeds from the table of 1-g stall speeds by
// configuration angle and weight.
#include "fcc/FlightControlComputer.h"

#include "arinc/ArincBus.h"
#include "foundation/BlockAccess.h"
#include "foundation/Limit.h"
#include "foundation/Table.h"
#include "foundation/Units.h"
#include "shm/FccBlock.h"
#include "shm/SdControlBlock.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaultWeight = 291000.0;  // kg, when the host's weight is invalid

constexpr int kLeftFlapSignal = 51;
constexpr int kRightFlapSignal = 52;
constexpr int kLeftSlatSignal = 53;
constexpr int kRightSlatSignal = 54;

// Configuration angle (deg) across, weight (t) down; knots.
const double kAngles[] = {0.0, 17.0, 22.0, 26.0, 32.0};
const double kWeights[] = {100.0, 125.0, 150.0, 175.0, 200.0, 225.0, 250.0};
// One row per weight and one column per angle: 150 t at 22 degrees gives 113 knots.
const double kStallSpeeds[] = {
    160.0, 122.0, 107.0, 105.0, 93.0,   //
    161.0, 123.0, 109.0, 105.0, 94.0,   //
    162.0, 124.0, 113.0, 106.0, 95.0,   //
    163.0, 125.0, 114.0, 107.0, 96.0,   //
    165.0, 125.0, 115.0, 109.0, 97.0,   //
    168.0, 129.0, 119.0, 111.0, 99.0,   //
    175.0, 122.0, 119.0, 113.0, 101.0,  //
};
// The counts are written by hand and have to follow the arrays: 5 angles times 7 weights make the
// 35 values.
const TableAxis kAngleAxis = {kAngles, 5};
const TableAxis kWeightAxis = {kWeights, 7};
const TableAxis kStallSpeedValues = {kStallSpeeds, 35};

// The corrections are fractions added to the stall speed, falling from 13% at input 0 to 0.5% at
// input 1.
const double kCorrectionInputs[] = {0.0, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
const double kCorrections[] = {0.13, 0.1, 0.09, 0.08, 0.07, 0.05, 0.03, 0.02, 0.01, 0.005};
const TableAxis kCorrectionAxis = {kCorrectionInputs, 10};
const TableAxis kCorrectionValues = {kCorrections, 10};

} // namespace

void QNP0001_02_FlightControlComputer::ResetAlphaSpeeds()
{
    alphaSpeeds_.reserved1 = alphaSpeeds_.reserved2 = alphaSpeeds_.reserved3 = -1.0;
    alphaSpeeds_.reserved4 = alphaSpeeds_.reserved5 = -1.0;
    // The old pair goes before the new one is built.
    DeleteAlphaSpeedTables();
    alphaSpeedTable_ = std::make_unique<Table>(&kAngleAxis, &kWeightAxis, &kStallSpeedValues);
    speedCorrectionTable_ = std::make_unique<Table>(&kCorrectionAxis, &kCorrectionValues);
}

void QNP0001_02_FlightControlComputer::DeleteAlphaSpeedTables()
{
    alphaSpeedTable_.reset();
    speedCorrectionTable_.reset();
}

// Takes kilograms and returns metres per second: 150000 kg at 22 degrees is 113 knots, about 58
// m/s. Gives 0 until ResetAlphaSpeeds has built the table.
double QNP0001_02_FlightControlComputer::LookupAlphaSpeed(double angle, double weightKg)
{
    if (!alphaSpeedTable_)
        return 0.0;
    const double x = std::isfinite(angle) ? angle : 0.0;
    const double y = std::isfinite(weightKg) ? weightKg : kDefaultWeight;
    return alphaSpeedTable_->Lookup2D(x, y / 1000.0) * kMetresPerSecondPerKnot;
}

// Derives the configuration from the mean flap angle, and from slatAngle_ when the flaps are at 17
// degrees or less, so it depends on ReadSlatAngle having run before it.
void QNP0001_02_FlightControlComputer::ReadFlapConfiguration()
{
    double left = 0.0;
    double right = 0.0;
    if (!flapBus_ || !ReadBusDouble(*flapBus_, kLeftFlapSignal, left) || !ReadBusDouble(*flapBus_, kRightFlapSignal, right)) {
        // GetConfigurationAngle returns 0 for configuration 1, so a flap angle left from an
        // earlier read does not reach the speeds.
        configuration_ = 1;
        return;
    }
    flapAngle_ = (left + right) / 2.0;
    if (flapAngle_ > 17.0) {
        // A boundary belongs to the higher configuration: 22 gives 3 and 32 gives 5.
        if (flapAngle_ < 22.0)
            configuration_ = 2;
        else if (flapAngle_ < 26.0)
            configuration_ = 3;
        else if (flapAngle_ < 32.0)
            configuration_ = 4;
        else
            configuration_ = 5;
    } else {
        configuration_ = slatAngle_ <= 0.1 ? 1 : 2;
    }
    clean_ = configuration_ == 1;
}

// Both signals are needed; a failed read counts as slats in.
void QNP0001_02_FlightControlComputer::ReadSlatAngle()
{
    double left = 0.0;
    double right = 0.0;
    if (flapBus_ && ReadBusDouble(*flapBus_, kLeftSlatSignal, left) && ReadBusDouble(*flapBus_, kRightSlatSignal, right))
        slatAngle_ = (left + right) / 2.0;
    else
        slatAngle_ = 0.0;
}

// Besides returning the angle it sets vlsFactor_, so the speed computations call it before they
// form their VLS. Outside configuration 1, half the slat angle is the floor: slats at 20 with
// flaps at 0 give 10.
double QNP0001_02_FlightControlComputer::GetConfigurationAngle()
{
    const double a = std::max(slatAngle_ * 0.5, 0.0);
    alphaSpeeds_.computed = true;
    double angle = 0.0;
    switch (configuration_) {
    case 2:
        angle = Limit(a, std::max(flapAngle_, a), 32.0);
        break;
    case 3:
    case 4:
    case 5:
        angle = Limit(a, flapAngle_, 32.0);
        break;
    default:
        angle = 0.0;
        break;
    }
    // The factor stays at 1.13 up to about 6.4 degrees and reaches 1.23 just above 7.
    vlsFactor_ = Limit(1.13, angle * 0.175, 1.23);
    return angle;
}

// Both increments have to be non-zero, otherwise none is applied; 4 and 6 give 1.
double QNP0001_02_FlightControlComputer::GetSurfaceSpeedIncrement() const
{
    const double s1 = HostDouble(kGsSurfaceSpeedIncrementA);
    const double s2 = HostDouble(kGsSurfaceSpeedIncrementB);
    return (s1 != 0.0 && s2 != 0.0) ? (s1 + s2) * 0.1 : 0.0;
}

double QNP0001_02_FlightControlComputer::GrossWeight() const
{
    const std::size_t data = kGsSdControlBlock + SdControlBlock::kPermanentData;
    // A non-zero status marks the weight as unusable, and the default then takes its place.
    if (!genericSim_ || ReadAt<int>(genericSim_, data + SdPermanentData::kGrossWeightStatus) != 0)
        return kDefaultWeight;
    const float weight = ReadAt<float>(genericSim_, data + SdPermanentData::kGrossWeight);
    return std::isfinite(weight) ? weight : kDefaultWeight;
}

double QNP0001_02_FlightControlComputer::ComputeNormalAlphaSpeeds()
{
    const double angle = GetConfigurationAngle();
    alphaSpeeds_.reserved1 = alphaSpeeds_.reserved3 = alphaSpeeds_.reserved4 = 0.0;
    const double input = Limit(0.001, HostDouble(kGsFccSpeedCorrection, 0.001), 1.0);
    const double correction = speedCorrectionTable_ ? speedCorrectionTable_->Lookup(input) : 0.0;
    // With a table speed of 60 m/s, no increment and a correction of 0.005, stall is 60.3 and
    // stall110 is 66.33.
    const double stall = (1.0 + correction) * (GetSurfaceSpeedIncrement() + LookupAlphaSpeed(angle, GrossWeight()));
    alphaSpeeds_.normalStall = stall;
    alphaSpeeds_.stall110 = stall * 1.1;
    alphaSpeeds_.normalVls = stall * vlsFactor_;
    return stall;
}

// Three quarters of the table speed are fixed and one quarter scales with weight over 291 t: 60
// m/s at 145.5 t gives 45 + 7.5 = 52.5. The caller gets this value, while the stored
// alternateStall is 4% higher at 54.6.
double QNP0001_02_FlightControlComputer::ComputeAlternateAlphaSpeeds()
{
    const double angle = GetConfigurationAngle();
    const double weight = GrossWeight();
    const double base = LookupAlphaSpeed(angle, weight);
    const double s = GetSurfaceSpeedIncrement() + base * 0.75 + base * 0.25 * (weight / kDefaultWeight);
    alphaSpeeds_.reserved2 = 0.0;
    alphaSpeeds_.alternateStall = s * 1.04;
    alphaSpeeds_.alternateVls = alphaSpeeds_.alternateStall * vlsFactor_;
    // The normal computation writes this field too, so the one called last decides its value.
    alphaSpeeds_.stall110 = alphaSpeeds_.alternateStall * 1.1;
    return s;
}
