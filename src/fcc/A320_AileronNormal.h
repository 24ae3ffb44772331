// A320-family roll laws: the normal roll law (roll rate demand with bank hold
// and bank protection) and the aileron law with its rate-and-bank and direct
// forms. Both return the roll command, a right-wing-down demand negative.
#pragma once

#include "fcc/BaseClaw.h"

class A320_RollNormal : public BaseClaw {
public:
    A320_RollNormal();

    void Initialise() override;
    // Also clears the roll-rate washout.
    void ResetBank(double phi);

    double Compute(double stick, const A320RollLawInputs& in);

private:
    EngineeringFilter rollWashout_;
    double washedRollRate_ = 0.0;
    bool firstCycle_ = true;
};

class A320_AileronNormal : public BaseClaw {
public:
    A320_AileronNormal();

    void Initialise() override;

    // Updates the washed-out roll rate the two compute forms use.
    double FilterRollRate(double p, double timeStep);
    double ComputeRateBank(double stick, const A320RollLawInputs& in);
    double ComputeDirect(double stick, const A320RollLawInputs& in);
    double GetIntegrator() const { return aileronIntegrator_; }

private:
    EngineeringFilter rollWashout_;
    double washedRollRate_ = 0.0;
    double rateGain_ = 2.0;
    double integratorGain_ = 0.002;
    double outputGain_ = 1.0;
    double aileronIntegrator_ = 0.0;
};
