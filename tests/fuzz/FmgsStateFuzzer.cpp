// The FMGS state file: the input restored into the model, which then runs a
// few powered frames (the plans stream to the ND, predictions run). Whatever
// the file holds, the restore either leaves the plans as they were or gives
// plans within their tables.
#include "FmgcFuzzModel.h"
#include "FuzzSupport.h"

#include "foundation/SettingsFileClass.h"
#include "shm/FmsInputBlock.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FmgcFuzzModel& model = FmgcFuzzModel::The();
    auto& inputs = *reinterpret_cast<FmsInputRecord*>(model.block->raw + kGsFmsInputBlock);
    model.fmc->ReInitialiseFmc();
    const std::string path = WriteScratch("state.qnf", data, size);
    SettingsFileClass file(path, SettingsFileClass::Read);
    const bool restored = model.fmc->RestoreFlightPlans(&file);
    FUZZ_CHECK(restored || model.fmc->GetWayPointCount() == 0, "a refused restore left a plan");
    for (int frame = 0; frame < 14; ++frame) {
        inputs.mcduPower[0] = 1;
        model.fmc->Update(0.05);
    }
    const int count = model.fmc->GetWayPointCount();
    FUZZ_CHECK(count >= 0 && count <= CRouteManager::kMaxWayPoints, "waypoint count outside the table");
    return 0;
}
