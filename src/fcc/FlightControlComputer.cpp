/*
 * Builds one flight control computer and holds its start-up, identity, message and command-reset
 * code. The two-argument constructor checks its arguments, attaches three buses at fixed offsets
 * in the shared block, sets the start state and side, then prepares the signal sources, outputs
 * and speed-trend filter. It marks the object constructed as its very last step, so an early
 * return leaves that flag false. Revision reporting is separate and needs no object.
 */
#include "fcc/FlightControlComputer.h"

#include "arinc/ArincBus.h"
#include "foundation/ConfigControl.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/Table.h"
#include "shm/ArincBusBlock.h"
#include "startup/InitMessage.h"

namespace {

const char* const kRevisions[] = {
    "%Z% QN-P-0001-02 QN-P-0001-02-7010:01 FlightControlComputer.cpp $Revision: 1.12 $",
    "%Z% QN-P-0001-02 QN-P-0001-02-7010:02 FlightControlComputer.h $Revision: 1.9 $",
    "%Z% QN-P-0001-02 QN-P-0001-02-7010:03 FccInit.cpp $Revision: 1.5 $",
    "%Z% QN-P-0001-02 QN-P-0001-02-7010:04 FccMain.cpp $Revision: 1.8 $",
    "%Z% QN-P-0001-02 QN-P-0001-02-7010:05 NormalMode.cpp $Revision: 1.3 $",
    "%Z% QN-P-0001-02 QN-P-0001-02-7010:06 NormalMode.cpp $Revision: 1.3 $",
    "%Z% QN-P-0001-02 QN-P-0001-02-7010:07 AlphaSpeeds.cpp $Revision: 1.4 $",
    "%Z% QN-P-0001-02 QN-P-0001-02-7010:08 FccGains.h $Revision: 1.2 $",
    "%Z% QN-P-0001-02 QN-P-0001-02-7010:09 AlphaSpeedLfi.cpp $Revision: 1.2 $",
};

constexpr int kOutputBusModule = 2;  // init-message slot of the flight controls
const char* const kConstructorCaption = "QNP0001_02_FlightControlComputer::QNP0001_02_FlightControlComputer";

} // namespace

// Leaves the poster, buses, filter and tables null, so code reachable from such an object has to
// allow for that.
QNP0001_02_FlightControlComputer::QNP0001_02_FlightControlComputer() = default;

QNP0001_02_FlightControlComputer::QNP0001_02_FlightControlComputer(void* genericSim, int side)
{
    reporting_ = true;
    genericSim_ = static_cast<unsigned char*>(genericSim);
    // Made before the argument checks because each refusal is reported through it.
    poster_ = std::make_unique<QNP0001_02_InitMessage>(genericSim, kOutputBusModule);
    if (!genericSim_) {
        PostMessage(kConstructorCaption, "Failed to get valid shared memory pointer");
        return;
    }
    if (side < 0) {
        PostMessage(kConstructorCaption, "FCC Side invalid , Less than 0");
        return;
    }
    if (side > 2) {
        PostMessage(kConstructorCaption, "FCC Side invalid , Greater than actual FCCs");
        return;
    }
    PostMessage(kConstructorCaption, "Instansaited FlightControlComputer Model QN-P-0001-02-7010");
    // The offsets are added to the block pointer, so this must stay below the null check.
    sensorBus_ = std::make_unique<QNP0001_02_ArincBus>(1, genericSim_ + kGsArincBus1);
    outputBus_ = std::make_unique<QNP0001_02_ArincBus>(4, genericSim_ + kGsArincBus4);
    flapBus_ = std::make_unique<QNP0001_02_ArincBus>(3, genericSim_ + kGsArincBus3);

    // The state is zeroed and the side fixed before OutputOnBus is first called.
    InitialiseState();
    SetSideIdentity(side);
    SetUpSignalSources();
    SetArincBusOutputs();
    OutputOnBus();
    ResetAlphaSpeeds();
    speedTrendFilter_ = std::make_unique<EngineeringFilter>();
    speedTrendFilter_->SetUp(kFilterWashout, 1.0, 1.0);
    // The trend filter starts from zero.
    speedTrendFilter_->SetState(0.0);
    alphaProtectionTarget_ = 0.0;
    overspeedProtectionTarget_ = 0.0;

    previousAutopilot_ = false;
    reporting_ = false;
    constructed_ = true;
}

// Defined here, where the types held by unique_ptr are complete; the header only forward-declares
// them.
QNP0001_02_FlightControlComputer::~QNP0001_02_FlightControlComputer() = default;

void QNP0001_02_FlightControlComputer::ReportRevisions()
{
    // Shared by all three computers, so the list goes out once per process.
    static bool done = false;
    if (done)
        return;
    for (const char* revision : kRevisions)
        ReportRevisionString(revision);
    PitchCLaw::RegisterRevisions();
    RollCLaw::RegisterRevisions();
    YawCLaw::RegisterRevisions();
    done = true;
}

void QNP0001_02_FlightControlComputer::InitialiseState()
{
    // The start mode is alternate, although the requested law defaults to normal.
    mode_ = kFccAlternate;
    elevator_ = aileron_ = rudder_ = leftFlap_ = rightFlap_ = stabiliser_ = 0.0;
    lastPitch_ = lastRoll_ = lastYaw_ = 0.0;
    fadeTimer_ = 0.0;
    surfaceTolerance_ = 1.5;
}

void QNP0001_02_FlightControlComputer::SetSideIdentity(int side)
{
    slot_ = side;
    // Sides 0, 1 and 2 give 7, 8 and 9; the constructor has already checked the range.
    lri_ = 7 + side;
}

void QNP0001_02_FlightControlComputer::PostMessage(const char* caption, const char* text)
{
    if (poster_)
        poster_->Post(caption, text);
}

void QNP0001_02_FlightControlComputer::ResetCommands()
{
    trimRate_ = 0.0;
    trimFlag_ = false;
    // Restarting at the present pitch makes the held reference equal the attitude, so no old hold
    // error remains.
    pitchLaw_.ResetIntegrator(state_.pitch);
    rollLaw_.ResetIntegrator(state_.roll);
    lawPitch_ = lawRoll_ = lawYaw_ = 0.0;
    resetLatch_ = true;
}
