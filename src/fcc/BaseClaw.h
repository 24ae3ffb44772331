// Base of the A320-family control laws: the gains, limits, filter states and
// protection data the laws share, and the building blocks they are made of.
// Units: degrees, degrees per second, metres per second, seconds.
#pragma once

#include "fcc/FccRecords.h"
#include "foundation/EngineeringFilter.h"

// What the pitch laws read each cycle, filled by the computer.
struct A320PitchLawInputs {
    double stick = 0.0;
    double deadband = 0.001;
    double timeStep = 0.0;
    double lowerLimit = 0.0;
    double V = 0.0;
    double theta = 0.0;
    double q = 0.0;
    double phi = 0.0;
    double spare = 0.0;
    double r = 0.0;
    double maxAttitude = 50.0;
    double minAttitude = -50.0;
    FccAlphaSpeeds alphaSpeeds;
};

// What the roll laws read.
struct A320RollLawInputs {
    double stick = 0.0;
    double deadband = 0.001;
    double timeStep = 0.0;
    double V = 0.0;
    double phi = 0.0;
    double p = 0.0;
    double r = 0.0;
    double bankLimit = 67.0;
    bool resetBank = false;
};

class BaseClaw {
public:
    static constexpr int kRecordedCount = 10;

    BaseClaw();
    virtual ~BaseClaw() = default;

    static void RegisterRevisions();

    virtual void Initialise() {}
    virtual double FeedForward() { return 0.0; }

    void ResetIntegrator(double theta);
    void ResetBank(double phi);
    // Returns the upper limit of the load demand: the margin above 1.1 x
    // stall speed less the trend term; 0 and no protection while the record
    // holds no computed speeds.
    double SetProtectionData(double timeStep, const FccAlphaSpeeds& alphaSpeeds);
    void SetTrendTerm(double value);
    double GetRecordedLimit() const { return recordedLimit_; }
    void SetThresholds(double deadband, double threshold);

    // Building blocks.
    double Deadband(double stick, double deadband) const;
    double SpeedGain() const;
    double RollSpeedGain() const;
    double LowSpeedGain() const;
    double AttitudeProtectionFactor(double demand) const;
    double PitchRateFactor() const;
    // Caps x at the protection limit while the protection is valid; named
    // apart from the free three-argument clamps so no call can pick the wrong one.
    double LimitByProtection(double x, double limit);
    double MaxSelect(double x, double limit);
    double PitchAttitudeRate() const;
    void CaptureAttitude(bool follow);
    double AttitudeIntegrator(double demand, double timeStep);
    double AttitudeHoldTerm(double demand) const;
    double WashoutFilter(double q);
    double BankProtectionFactor(double stick);
    double BankIntegrator(double timeStep);
    double BankHoldTerm() const;

    bool IsProtectionActive() const { return protectionActive_; }
    bool IsLowerLimitActive() const { return lowerLimitActive_; }
    bool IsProtectionValid() const { return protectionValid_; }
    bool IsFlareActive() const { return flareActive_; }
    void SetFlareActive(bool active) { flareActive_ = active; }
    double GetFlareTarget() const { return flareTarget_; }
    double GetAttitudeReference() const { return reference_; }
    double GetAttitudeIntegrator() const { return integrator_; }
    double GetBankReference() const { return bankReference_; }
    double GetBankIntegrator() const { return bankIntegrator_; }
    const double* GetRecordedValues() const { return recorded_; }

    // The inputs of the cycle; a value that is not a number is taken as 0.
    void SetState(double V, double theta, double q, double phi, double r, double p);
    void SetTimeStep(double timeStep);

protected:
    double recorded_[kRecordedCount] = {};
    double q_ = 0.0;
    double r_ = 0.0;
    double p_ = 0.0;
    double V_ = 0.0;
    double theta_ = 0.0;
    double phi_ = 0.0;
    double timeStep_ = 0.1;

    FilterState washout_ = {};
    FilterState protectionLag_ = {};

    double maxAttitude_ = 30.0;
    double minAttitude_ = -15.0;
    bool protectionActive_ = false;
    double reference_ = 0.0;
    double reference2_ = 0.0;
    double integrator_ = 0.0;
    double holdTerm_ = 0.0;
    double integratorRate_ = 1.0;

    double errorGain_ = 2.0;
    double dampingGain_ = 0.4;
    double holdGain_ = 4.0;
    double gain4_ = 1.0;
    double stickGain_ = 0.2;
    double gain6_ = 0.15;
    double attitudeRateGain_ = 0.25;
    double pitchRateLimit_ = 12.0;

    bool lowerLimitActive_ = false;
    bool flareActive_ = false;
    double flareTarget_ = 0.0;

    double deadband_ = 0.001;
    double threshold_ = 0.001;

    double maxBank_ = 33.0;
    double minBank_ = -33.0;
    double bankReference_ = 0.0;
    double bankReference2_ = 0.0;
    double bankIntegrator_ = 0.0;
    double bankIntegratorGain_ = 0.0001;
    double bankErrorGain_ = 1.0;
    double rollRateGain_ = 0.2;

    FccAlphaSpeeds alphaSpeeds_;
    double protectionLimit_ = 0.0;
    double trendTerm_ = 0.0;
    double protectionGains_[3] = {-1.0, -8.0, 0.75};
    bool protectionValid_ = false;
    bool captured_ = false;
    double recordedLimit_ = 0.0;
};
