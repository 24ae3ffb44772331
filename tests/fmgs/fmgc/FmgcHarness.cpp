/*
 * Drives one model instance over a shared memory block. Setters write into the block without
 * running a frame, so the model sees their values only when Step calls Update. PowerUp and Press
 * do step, because they need the model to react. The text readers decode the screens from the same
 * block, so they show the state after the last frame.
 */
#include "FmgcHarness.h"

#include "support/FmgcInputNames.h"
#include "support/GenericSimBuilder.h"
#include "support/McduScreenDump.h"

#include "foundation/BlockAccess.h"
#include "shm/FmgcLayout.h"
#include "shm/GenericSimLayout.h"

#include <cstring>

namespace {

bool IsSide(int side)
{
    return side == 0 || side == 1;
}

// The model powers up once an input has been on for more than 0.5 s; two
// frames more let the pages draw.
constexpr int kPowerUpFrames = static_cast<int>(0.5 / FmgcHarness::kFrameTime) + 3;

}  // namespace

// The data paths go into the block before the model is constructed on it. Members are destroyed in
// reverse order, so the model goes before the block whose raw pointer it was given.
FmgcHarness::FmgcHarness(const std::string& navFolder) : block_(GenericSimBuilder::NewBlock())
{
    GenericSimBuilder(*block_).SetNavDataPaths((navFolder + "/fixes.dat").c_str(), navFolder.c_str());
    fmc_ = std::make_unique<CDualFmc>(block_.get(), 0);
}

FmgcHarness::~FmgcHarness() = default;

bool FmgcHarness::ModelInitialised()
{
    return fmc_->IsInitialised();
}

void FmgcHarness::PowerUp()
{
    for (const char* name : {"mcdu-power-0", "mcdu-power-1", "mcdu-display-0", "mcdu-display-1"})
        SetInput(name, 1.0);
    block_->raw[kGsMcduSupply] = 1;
    // 0.5 / 0.05 gives 10 frames, plus 3 makes 13, or 0.65 s of model time.
    Step(kPowerUpFrames);
}

void FmgcHarness::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
        fmc_->Update(kFrameTime);
}

// The name and side are checked before the first write, so a refused key leaves the block
// unchanged and runs no frame.
bool FmgcHarness::Press(int side, const std::string& key)
{
    const fmgc_inputs::McduKey* found = fmgc_inputs::FindMcduKey(key);
    if (!found || !IsSide(side))
        return false;
    fmgc_inputs::WriteKey(Raw(), side, *found, true);
    // Without this frame the release would overwrite the press before any Update had run with the
    // key down.
    Step();
    fmgc_inputs::WriteKey(Raw(), side, *found, false);
    Step();
    return true;
}

bool FmgcHarness::SetScratchpad(int side, const std::string& text)
{
    if (!IsSide(side))
        return false;
    fmgc_inputs::WriteScratchpad(Raw(), side, text);
    return true;
}

// The byte stays as written until the next call, so a caller who sets it must also reset it.
bool FmgcHarness::SetClearScratchpad(int side, bool set)
{
    if (!IsSide(side))
        return false;
    fmgc_inputs::WriteClearScratchpad(Raw(), side, set);
    return true;
}

// The value is converted to the field's own type: 1e6 into the 16-bit fcu-altitude stores 65535,
// and NaN into an integer field stores 0.
bool FmgcHarness::SetInput(const std::string& name, double value)
{
    const fmgc_inputs::FmsInputField* field = fmgc_inputs::FindFmsInput(name);
    if (!field)
        return false;
    fmgc_inputs::WriteFmsInput(Raw(), *field, value);
    return true;
}

void FmgcHarness::SelectAircraftFit(int fit)
{
    fmc_->SelectAircraftFit(fit);
}

CRouteManager& FmgcHarness::Route(bool secondary)
{
    return secondary ? fmc_->secRoute : fmc_->TheRoute;
}

CPerformanceManager& FmgcHarness::Perf(bool secondary)
{
    return secondary ? fmc_->secPerfManager : fmc_->perfManager;
}

RoutePageInterface& FmgcHarness::PlanPage(bool secondary)
{
    return secondary ? fmc_->secFmcData : fmc_->fmcData;
}

std::string FmgcHarness::Dump(int side) const
{
    return IsSide(side) ? mcdu_dump::DumpMcduScreen(block_.get(), side) : std::string();
}

std::string FmgcHarness::Title(int side) const
{
    return IsSide(side) ? mcdu_dump::TitleLine(block_.get(), side) : std::string();
}

std::string FmgcHarness::DataLine(int side, int row) const
{
    return IsSide(side) && row >= 0 && row < kMcduScreenRows ? mcdu_dump::DataLine(block_.get(), side, row)
                                                             : std::string();
}

std::string FmgcHarness::LabelLine(int side, int row) const
{
    return IsSide(side) && row >= 0 && row < kMcduScreenRows ? mcdu_dump::LabelLine(block_.get(), side, row)
                                                             : std::string();
}

std::string FmgcHarness::Scratchpad(int side) const
{
    return IsSide(side) ? mcdu_dump::ScratchpadText(block_.get(), side) : std::string();
}

double FmgcHarness::ModelTime() const
{
    return fmc_->fmcData.modelTime;
}

CRouteManager& FmgcHarness::ActiveRoute()
{
    return fmc_->TheRoute;
}

CRouteManager& FmgcHarness::SecondaryRoute()
{
    return fmc_->secRoute;
}

// Null slots are skipped without a placeholder, so positions in the text can differ from slot
// numbers: A, null, B gives "A B ".
std::string FmgcHarness::PlanIdents() const
{
    std::string idents;
    for (int slot = 0; slot < fmc_->GetWayPointCount(); ++slot) {
        if (CWayPoint* w = fmc_->CopyWayPoint(slot))
            idents += std::string(w->GetName()) + " ";
    }
    return idents;
}
