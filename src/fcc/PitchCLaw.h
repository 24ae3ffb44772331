// Pitch law of the A330 flight control computer: turns a pitch demand into an
// elevator command in degrees (+-30, a nose-up demand giving a negative
// command), and runs the stabiliser trim.
#pragma once

#include "fcc/FccRecords.h"
#include "foundation/EngineeringFilter.h"

class PitchCLaw {
public:
    static constexpr int kRecordedCount = 14;

    PitchCLaw();

    static void RegisterRevisions();

    void Initialise();
    void Reset();

    // A load-factor-like demand bounded by the protection limits, attitude
    // hold at neutral stick, pitch-rate damping.
    double ComputeNormal(double stick, double timeStep, double upperLimit, double lowerLimit, double V,
                         double theta, double q, double phi, double r);
    // Stick or autopilot demand with pitch-rate damping and the touchdown bias.
    double ComputeDirect(double demand, double timeStep, const FccAircraftState& state, bool autopilotEngaged);
    double ComputeStabTrim(bool clean, double pitchCommand, double timeStep, double phi);

    void ResetIntegrator(double theta);
    void SetProtectionsEnabled(bool enabled) { protectionsEnabled_ = enabled; }
    void SetAutopilotLimits(double maximum, double minimum);
    double GetStickSync();
    void UpdateTouchdownBias(bool belowTenFeet, double timeStep);

    double GetTouchdownBias() const { return touchdownBias_; }
    double GetAttitudeIntegrator() const { return integrator_; }
    double GetAttitudeReference() const { return reference_; }
    bool IsUpperLimitActive() const { return upperLimitActive_; }
    bool IsSofteningActive() const { return softeningActive_; }
    const double* GetRecordedValues() const { return recorded_; }

private:
    double SpeedGain() const;
    double LowSpeedGain() const;
    double PitchAttitudeRate() const;
    double MinSelect(double x, double limit);
    double AttitudeLimitFactor(double maximum, double minimum, double demand) const;
    void Capture();
    void Hold();

    double recorded_[kRecordedCount] = {};
    double stickSync_ = 0.0;
    double maxAttitude_ = 30.0;
    double minAttitude_ = -15.0;
    double limitedCommand_ = 0.0;
    bool upperLimitActive_ = false;
    bool protectionsEnabled_ = false;
    double q_ = 0.0;
    double r_ = 0.0;
    double V_ = 0.0;
    double theta_ = 0.0;
    double phi_ = 0.0;
    FilterState washout_ = {};
    double autopilotMax_ = 30.0;
    double autopilotMin_ = -15.0;
    double reference_ = 0.0;
    double reference2_ = 0.0;
    double integrator_ = 0.0;
    double holdTerm_ = 0.0;
    double directTimer_ = 0.0;
    double touchdownTimer_ = 0.0;
    double touchdownBias_ = 0.0;
    bool softeningActive_ = false;

    // Stabiliser trim.
    int trimState_ = 1;  // 1 accumulating, 0 waiting after the upper bound, 2 after the lower
    double trimThreshold_ = 0.0;
    double trimRate_ = 0.0;
    double trimAccumulator_ = 0.0;
    bool trimResetRequest_ = false;
    double trimOutput_ = 0.0;
    double trimTimer_ = 0.0;
};
