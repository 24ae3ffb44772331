// The FMGS state file: the input restored into the model, which then runs a
// few powered frames (the plans stream to the ND, predictions run). Whatever
// the file holds, the restore either leaves the plans as they were or gives
// plans within their tables.
#include "FuzzSupport.h"

#include "fmgs/fmgc/CDualFmc.h"
#include "foundation/BlockAccess.h"
#include "foundation/SettingsFileClass.h"
#include "shm/FmsInputBlock.h"
#include "shm/GenericSimLayout.h"

#include <cstring>
#include <memory>

namespace {

struct Model {
    std::unique_ptr<GenericSimBlock> block = std::make_unique<GenericSimBlock>();
    std::unique_ptr<CDualFmc> fmc;

    Model()
    {
        std::strncpy(TextAt(block->raw, kGsFixFile), OSTREL_NAVDATA "/fixes.dat", kGsSettingsSlotSize - 1);
        std::strncpy(TextAt(block->raw, kGsNavDataPath), OSTREL_NAVDATA, kGsSettingsSlotSize - 1);
        fmc = std::make_unique<CDualFmc>(block.get(), 0);
    }
};

Model& TheModel()
{
    static Model* const model = new Model;
    return *model;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    Model& model = TheModel();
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
