/*
 * Adds a damper term, made from the washed-out yaw input, to the demand and limits the sum.
 */
#include "fcc/YawCLaw.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/Units.h"

namespace {

const char* const kRevisionHeader = "%Z% QN-P-0001-02 QN-P-0001-02-7010:16 YawCLaw.h $Revision: 1.2 $";
const char* const kRevisionSource = "%Z% QN-P-0001-02 QN-P-0001-02-7010:17 YawCLaw.cpp $Revision: 1.4 $";

constexpr double kDamperGain = -2.0;

} // namespace

YawCLaw::YawCLaw()
{
    Initialise();
}

void YawCLaw::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, nullptr, {kRevisionHeader, kRevisionSource});
}

void YawCLaw::Initialise()
{
    timeStep_ = damperInput_ = damperWashout_ = damperTerm_ = 0.0;
    washout_.SetUp(kFilterWashout, 1.0, 1.0);
    washout_.SetState(0.0);
}

double YawCLaw::Compute(double demand, double timeStep, const FccAircraftState& state)
{
    timeStep_ = timeStep;
    // Converted before filtering so that the damper term is in degrees like the limits.
    damperInput_ = state.yawDamperInput * kRadToDeg;
    damperWashout_ = washout_.Filter(damperInput_, timeStep);
    damperTerm_ = kDamperGain * damperWashout_;
    // A washed-out input of 3 gives a term of -6, so a demand of 22 returns 16.
    return Limit(-25.0, damperTerm_ + demand, 25.0);
}
