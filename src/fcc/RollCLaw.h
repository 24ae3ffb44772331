// Roll law of the A330 flight control computer: a roll-rate demand with bank
// hold at neutral stick and bank protection (normal law), or a bank-angle
// target (direct law); the command in degrees, +-67.
#pragma once

#include "fcc/FccRecords.h"
#include "foundation/EngineeringFilter.h"

class RollCLaw {
public:
    static constexpr int kRecordedCount = 6;

    RollCLaw();

    static void RegisterRevisions();

    void Initialise();

    double ComputeNormal(double stick, double timeStep, const FccAircraftState& state);
    double ComputeDirect(double demand, double timeStep, const FccAircraftState& state);

    void ResetIntegrator(double phi);
    void ResetFilter() { washout_.SetState(0.0); }
    void SetProtectionsEnabled(bool enabled) { protectionsEnabled_ = enabled; }
    double GetStickSync() const { return stickSync_; }

    double GetBankReference() const { return reference2_; }
    double GetIntegrator() const { return integrator_; }
    const double* GetRecordedValues() const { return recorded_; }

private:
    void StoreInputs(double timeStep, const FccAircraftState& state);
    double MachGain() const;
    double BankProtectionFactor(double stick);

    double recorded_[kRecordedCount] = {};
    double maxBank_ = 30.0;
    double minBank_ = -30.0;
    double stickSync_ = 0.0;
    bool protectionsEnabled_ = false;
    double q_ = 0.0;
    double r_ = 0.0;
    double p_ = 0.0;
    double V_ = 0.0;
    double theta_ = 0.0;
    double phi_ = 0.0;
    double mach_ = 0.0;
    FilterState protectionLag_ = {};
    double reference_ = 0.0;
    double integrator_ = 0.0;
    double reference2_ = 0.0;
    double washedRollRate_ = 0.0;
    EngineeringFilter washout_;
};
